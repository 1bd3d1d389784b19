#pragma once
// The editor's settings: the folders, the undo budget and the DXT5 quality of "profile.ini".

#include <cstdint>

#include <QString>

#include "settings/settings_file.h"

namespace vantor::ui {

struct EditorSettings {
    QString outputFolder;                                         // root of every extracted file
    QString gameFolder;                                           // the game's resource folder
    std::uint64_t undoBudgetMiB = vantor::kDefaultUndoBudgetMiB;  // of the undo history
    // How new DXT5 textures are encoded.
    vantor::Dxt5Quality dxt5Quality = vantor::Dxt5Quality::kFast;
    // Read from profile.ini in this folder (empty: the working directory); the window keeps its
    // recent files there. Settings made by hand keep them in memory only.
    bool fromProfile = false;
    QString profileFolder = QString();
};

// The current folder + "/output", "地下城与勇士/ImagePacks2" under the home folder, and the
// default undo budget.
EditorSettings defaultEditorSettings();

// The settings of `folder`/profile.ini (empty: the working directory), which is created with
// the defaults when missing; the defaults when it can be neither read nor created.
EditorSettings readEditorSettings(const QString& folder);

}  // namespace vantor::ui
