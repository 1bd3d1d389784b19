#pragma once
// The editor's settings: the folders, the undo budget, the DXT5 quality, the PNG compression and
// the workspace of "profile.ini".

#include <cstdint>

#include <QString>

#include "settings/language_settings.h"
#include "settings/settings_file.h"
#include "settings/workspace_settings.h"

namespace vantor::ui {

struct EditorSettings {
    QString outputFolder;                                         // root of every extracted file
    QString gameFolder;                                           // the game's resource folder
    std::uint64_t undoBudgetMiB = vantor::kDefaultUndoBudgetMiB;  // of the undo history
    // How new DXT5 textures are encoded.
    vantor::Dxt5Quality dxt5Quality = vantor::Dxt5Quality::kFast;
    // How extracted and exported PNG files are compressed.
    vantor::PngCompression pngCompression = vantor::PngCompression::kDefault;
    // Read from the profile at this path; the window keeps its recent files there. Settings
    // made by hand keep them in memory only.
    bool fromProfile = false;
    QString profilePath = QString();
    // The bars, the messages, the checkerboard, the playing speed and the splitters.
    vantor::WorkspaceSettings workspace = {};
    // The language the editor speaks this session (the settings' choice takes effect at the next
    // start).
    vantor::UiLanguage language = vantor::UiLanguage::kChinese;
};

// Stores the workspace settings in the profile the settings were read from; nothing for settings
// made by hand. False when the file could not be written.
bool storeWorkspace(const EditorSettings& settings);

// "Vantor" in the user's pictures folder, "地下城与勇士/ImagePacks2" under the home folder, and
// the default undo budget.
EditorSettings defaultEditorSettings();

// The profile.ini the editor uses: `chosen` when not empty (--profile), else one beside the
// program, else the one in the user's configuration folder.
QString editorProfilePath(const QString& chosen);

// The settings of the profile at `path`, which is created with the defaults when missing; the
// defaults when it can be neither read nor created.
EditorSettings readEditorSettings(const QString& path);

}  // namespace vantor::ui
