#pragma once
// EditorShell: what only the editor's window can do for a dialog, tool or command — be the
// parent of their windows and messages, ask about unsaved work, open an archive the way Open
// does, write the current IMG back, show a pop-up menu. The main window implements it; tests
// give a small stand-in.

#include <cstdint>
#include <string>

#include <QPoint>
#include <QString>

class QWidget;

namespace vantor::ui {

class EditorShell {
  public:
    virtual ~EditorShell() = default;

    // The window dialogs and messages belong to.
    virtual QWidget* dialogParent() = 0;
    // Where a modeless dialog goes, in global coordinates.
    virtual QPoint dialogPosition() const = 0;
    // Asks once, when there is unsaved work, whether to save it first; true when the document
    // may be replaced (saved, discarded or nothing to save), false when the person cancelled or
    // saving failed.
    virtual bool guardUnsavedWork() = 0;
    // Opens an archive as Open does once a path is chosen and makes its first entry named
    // `entryName` (raw bytes) the current IMG, entry 0 when none is; false when the person
    // cancelled or it cannot load.
    virtual bool openArchiveAt(const QString& path, const std::string& entryName) = 0;
    // The same with entry number `entry` made the current IMG (entry 0 when there is no such
    // entry).
    virtual bool openArchiveEntry(const QString& path, std::uint32_t entry) = 0;
    // Writes the current IMG back into its archive entry (one undoable step) and reports it.
    virtual void confirmImg() = 0;
    // Shows pop-up menu `index` at a global position and runs the chosen command.
    virtual void showPopup(int index, const QPoint& globalPosition) = 0;
    // Reports a success that needs no answer: in the status bar, or as a message box under
    // `caption` when the settings keep successes as boxes.
    virtual void reportSuccess(const QString& text, const QString& caption) = 0;
    // Says in the status bar what an edit did beside what was asked (references it re-pointed);
    // nothing when the status bar is hidden.
    virtual void showNote(const QString& text) = 0;
    // The workspace settings changed: the window shows its bars and lays itself out anew.
    virtual void applyWorkspace() = 0;
};

}  // namespace vantor::ui
