#pragma once
// VantorApplication: the application object. It has no state of its own; it runs the one main
// window until it closes.

#include <QString>

namespace vantor::ui {

class VantorApplication {
  public:
    // Shows the main window (on Qt's platform services) with the settings of `profile` (empty:
    // the usual profile.ini), opens `startFile` in it when one is given (an archive, mix plan or
    // IMG: "open with" of the desktop), and runs until the window closes; the process's exit
    // code. Needs a QApplication.
    int run(const QString& startFile = QString(), const QString& profile = QString());
};

}  // namespace vantor::ui
