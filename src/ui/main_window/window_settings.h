#pragma once
// The two folders the window starts with. Read from "profile.ini" once its reader exists;
// until then the defaults.

#include <QString>

namespace vantor::ui {

struct WindowSettings {
    QString outputFolder;  // root of every extracted file
    QString gameFolder;    // the game's resource folder
};

// The current folder + "/output", and "地下城与勇士/ImagePacks2" under the home folder.
WindowSettings DefaultWindowSettings();

}  // namespace vantor::ui
