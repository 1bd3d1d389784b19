#pragma once
// CVantorApp: the application object. It has no state of its own; it runs the one main window
// until it closes.

class CVantorApp {
  public:
    // Shows the main window (on Qt's platform services) and runs until the window closes;
    // the process's exit code. Needs a QApplication.
    int Run();
};
