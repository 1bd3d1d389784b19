#pragma once
// The window's menu bar and toolbar. The menu bar holds every command of the main menu and the
// pop-ups (menuBarLayouts); each menu is filled anew as it opens, so its items are greyed and
// checked for the state of that moment. The toolbar holds the most used commands. Both run their
// commands through the action table, as the pop-ups do.

#include <functional>

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace vantor::ui {

class ActionTable;

class WorkspaceBars : public QObject {
  public:
    // Both bars as children of `window`; `mark` greys and checks a menu's items as it opens.
    WorkspaceBars(QWidget& window, const ActionTable& table, std::function<void(QMenu&)> mark);

    QMenuBar& menuBar() { return *menuBar_; }
    QToolBar& toolBar() { return *toolBar_; }
    // Buttons show their captions beside the pictures when the toolbar has `width` pixels for
    // them, only the pictures (the captions in their tooltips) when it has not.
    void fitToolBar(int width);
    // The toolbar's button of command `id`; nullptr when it has none.
    QAction* toolAction(int id) const;
    // Greys each toolbar button whose command `enabled` refuses, and checks those `checked` says.
    void updateToolBar(const std::function<bool(int)>& enabled,
                       const std::function<bool(int)>& checked);

  private:
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    int wideToolBarWidth_ = 0;  // the toolbar's width with captions, once measured
};

}  // namespace vantor::ui
