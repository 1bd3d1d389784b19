#pragma once
// MainWindow: the editor's main window. It holds the editor document (the open archive, the
// current and the comparison IMG, the flags and selections; ui/document) and presents it: the
// controls, the lists and texts refreshed on the document's signals, the canvas's display
// flags and the operation-running flags. All format work is done by the core library.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "ui/actions/action_table.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/context/selection.h"
#include "ui/context/view_options.h"
#include "ui/document/editor_document.h"
#include "ui/widgets/row_list.h"
#include "ui/workers/busy_flags.h"
#include "ui/workers/worker_host.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace vantor::ui {

class NewDocumentDialog;
class SettingsDialog;
class FittingRoomWindow;
class ImgLocatorWindow;
class PictureFinderWindow;
class NpkDictionaryWindow;
class CanvasController;
class ImgListCommands;
class Platform;
class RecentFilesMenu;
class PictureControl;
class UpDownControl;
class SplitHandle;
class ThumbnailLoader;
class WorkspaceBars;

class MainWindow : public QDialog, public EditorShell {
    Q_OBJECT

  public:
    // The window with its initial state and the folders of the settings; created, laid out
    // and filled with its initial texts, not yet shown.
    MainWindow(Platform& platform, const EditorSettings& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

  private:
    // Declared first: the views below are bound to them.
    EditorDocument document_;
    ViewOptions view_;
    Selection selection_;
    EditorSettings settings_;
    BusyFlags busy_;

  public:
    // ---- The document ----
    // Every edit goes through the document (one undoable step each).
    EditorDocument& document() { return document_; }
    const EditorDocument& document() const { return document_; }

    // What dialogs, tools, commands and the canvas reach.
    EditorContext& context() { return *context_; }

    // ---- Presentation state ----
    // The folders, the undo budget and the DXT5 quality of profile.ini, as the settings dialog
    // last applied them.
    EditorSettings& settings() { return settings_; }
    const EditorSettings& settings() const { return settings_; }
    // How the canvas shows the document.
    ViewOptions& view() { return view_; }
    // The size of the room between the bars the controls were last laid out for.
    QSize clientSize() const { return {clientWidth_, clientHeight_}; }
    // The height the bars take at the top and at the bottom of the window.
    int topBarsHeight() const;
    int bottomBarHeight() const;
    // The ticks of 10 ms left before an arrow key in a list draws again; 0 when it draws at once.
    int keyThrottle() const { return keyThrottle_; }

    // ---- Refresh operations ----

    // Places the bars the workspace settings show (the menu bar and toolbar at the top, the
    // status bar at the bottom) and every control of the classic window between them for a client
    // size; ignored when the room between the bars is below 700 × 500.
    void layoutControls(int width, int height);
    // updateNpkInfo, then one row per archive entry.
    void updateImgList();
    // A new or reloaded document shown whole: the IMG list, the frame, colour and texture
    // lists, both info boxes and the path line.
    void updateDocumentViews();
    // Sets what the canvas shows (0: the selected frame, 1: the selected texture) and starts a
    // canvas draw.
    void redraw(int content);
    // Makes archive entry `index` the current IMG, asking first about an unconfirmed change.
    void selectImg(int index);
    // Writes currentImg back into the selected archive entry (one undoable step) and reports
    // it; nothing without a selection.
    void confirmImg() override;
    // Undoes or redoes the latest step of the document's history; nothing when there is none.
    void undo();
    void redo();

    // ---- Input handlers (what clicks, keys and selections in the controls do) ----
    void onFrameListClick(int row);
    void onColorListClick(int row);
    void onTextureListClick(int row);
    void onImgListKey(int row);
    void onFrameListKey(int row);
    void onPaletteBoxChanged();
    // An up-down step for originX (`vertical` false) or originY.
    void onOriginStep(bool vertical, int step);

    // ---- Commands and menus ----
    ActionTable& actionTable() { return actions_; }
    // Runs command `id` as its menu item does; false when it has no handler yet.
    bool triggerCommand(int id) { return actions_.trigger(id); }
    // Pop-up `index` with its items greyed and checked for the state.
    std::unique_ptr<QMenu> buildPopup(int index);
    // The menu bar and the toolbar.
    WorkspaceBars& bars() { return *bars_; }
    // The status bar: successes, the zoom and the frame being played.
    QStatusBar& statusBar() { return *statusBar_; }

    // ---- File commands ----
    // Asks once, when there is unsaved work (an unconfirmed currentImg or archive edits not
    // yet saved), whether to save it first; true when the document may be replaced or closed
    // (saved, discarded or nothing to save), false when the person cancelled or saving failed.
    bool guardUnsavedWork() override;
    // Closes the window without the unsaved-work question: the program was told to stop and
    // cannot ask (the work is kept in a recovery copy).
    void closeWithoutAsking();
    // What dropping these files (UTF-8 paths) onto the window does.
    void onDropFiles(const QStringList& paths);
    // Opens an archive as Open does once a path is chosen (the unsaved-work question first,
    // then "读取完毕！" or "读取失败！") and makes its first entry named `entryName` (raw bytes)
    // the current IMG, entry 0 when none is. False when the person cancelled or it cannot load.
    bool openArchiveAt(const QString& path, const std::string& entryName) override;
    bool openArchiveEntry(const QString& path, std::uint32_t entry) override;
    // Opens an archive, mix plan or IMG file as Open does once a path is chosen (the kind told
    // by the last character, as there); any other path reports "读取失败！".
    void openPath(const QString& path);
    // "最近打开的文件".
    RecentFilesMenu& recentFiles() { return *recentFiles_; }
    // The tool windows, created hidden by their first command; nullptr before that.
    ImgLocatorWindow* imgLocator();
    PictureFinderWindow* pictureFinder();
    NpkDictionaryWindow* npkDictionary();
    FittingRoomWindow* fittingRoom();
    NewDocumentDialog& newDocumentDialog() { return *newDocumentDialog_; }
    SettingsDialog& settingsDialog() { return *settingsDialog_; }
    // The IMG-list commands and their dialogs.
    ImgListCommands& imgCommands() { return *imgCommands_; }
    // Where a modeless dialog of the window goes: 100 pixels right of and below the client
    // origin, in global coordinates.
    QPoint dialogPosition() const override;
    QWidget* dialogParent() override { return this; }
    void reportSuccess(const QString& text, const QString& caption) override;
    void applyWorkspace() override;
    void showNote(const QString& text) override;

    // ---- Workers ----
    WorkerHost& workers() { return workers_; }
    ProgressDialog& progress() { return *progress_; }
    CanvasController& canvas() { return *canvas_; }
    // Which long operations run now.
    BusyFlags& busy() { return busy_; }

    // ---- Controls ----
    RowList& imgList() { return *imgList_; }
    RowList& frameList() { return *frameList_; }
    RowList& colorList() { return *colorList_; }
    RowList& textureList() { return *textureList_; }
    QComboBox& paletteBox() { return *paletteBox_; }
    // The palette scheme chosen in the palette-scheme box; -1 for none.
    int paletteChoice() const;
    // Shows a pop-up at a global position and runs the chosen command.
    void showPopup(int index, const QPoint& globalPosition) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Shows the lists, columns and palette-scheme box that suit an IMG version (2 to 6), the
    // box on `scheme` when a version-6 IMG has it, else on its first.
    void arrangeForVersion(int version, int scheme = 0);
    // One row per frame of currentImg; selects the first row and redraws.
    void updateFrameList();
    // One row per colour of the chosen palette scheme.
    void updateColorList();
    // One row per texture of currentImg.
    void updateTextureList();
    void updateNpkInfo();
    void updateImgInfo();
    void updatePathLine();
    void updateStatus();
    // "Vantor.3.2)" with nothing open; else the archive's file name, marked while anything is
    // unsaved ("name.npk* — Vantor").
    void updateTitle();
    void onImgListClick(int row);
    void onColorListKey(int row);
    void onTextureListKey(int row);
    // "撤销(&Z)" / "重做(&Y)" of a menu named after the step they would undo or redo, greyed
    // when there is none.
    void showHistorySteps(QMenu& menu);
    // Greys and checks a menu's items for the state, whichever menu holds them.
    void markMenu(QMenu& menu);
    // markMenu for a menu of the menu bar, which also greys what needs a row no list has marked.
    void markMenuBarMenu(QMenu& menu);
    // The toolbar's buttons greyed and checked for the state.
    void updateToolBar();
    // The menu bar, toolbar, status bar and the splitters' handles.
    void createBars();
    // Shows the bars the workspace settings ask for and places them for a client size.
    void placeBars(int width, int height);
    // layoutControls for the room between the bars last laid out, with the bars as they are now.
    void relayout();
    // Where the canvas goes, in client coordinates.
    QRect canvasArea() const;
    // Thumbnails in the IMG and frame lists and swatches in the colour list, as the workspace
    // settings ask; made anew for the rows the lists now hold.
    void showListPictures();
    void forgetImgThumbnails();
    void forgetFrameThumbnails();
    // The status bar's zoom and playing readouts.
    void showZoom(double zoom);
    void showPlaying(int frame, int count);
    // The splitters' handles dragged by `offset` from where the drag started.
    void dragSide(int offset);
    void dragLists(int offset);
    void createControls();
    void connectControls();
    void registerCommands();
    void registerFileCommands();
    void registerHistoryCommands();
    // The views follow the document's signals.
    void connectDocument();
    // The lists' own keys: Delete and Insert, and Copy and Paste in the frame list.
    void installListKeys();
    void onOpen();
    void onSave();
    void onSaveAs();
    // Asks for a path and writes the archive there; false when cancelled or not written.
    bool saveAsChosenPath();
    // Opens an archive (`mixPlan`: as a mix plan) or an IMG file; `dropped` picks the
    // messages of a drop.
    bool openArchive(const QString& path, bool mixPlan, bool dropped);
    void openImgFile(const QString& path, bool dropped);
    // "读取完毕！", or a drop's wording when `dropped`.
    void reportRead(bool dropped);
    // After a file was opened: the lists on the selected IMG, the file first among the recent.
    void showOpened(const QString& path);
    // Appends the dropped IMG files to the archive; `single` reports a failure.
    void appendDroppedImgs(const QStringList& paths, bool single);
    // Save and Save as step 1: Yes confirms currentImg, No leaves it unconfirmed.
    void askToConfirmBeforeSave();
    // Writes the archive to `path` and reports it; true on success.
    bool writeNpk(const QString& path);
    void setKeyThrottle(int ticks);
    // Selects frame `row` alone in the frame list (-1: none) and draws it: what a refilled
    // list shows first.
    void showFrameRow(int row);
    // The selected frame's record when it is a frame of currentImg.
    bool selectedFrameInfo(vantor::FrameInfo& info) const;
    // selectImg steps 2 to 4: make entry `index` the current IMG.
    void loadSelectedImg(int index);
    // The views of the current IMG: lists for its version, info, path line.
    void showCurrentImg();
    void askToSaveImg();
    // The canvas draw (filled in by the canvas).
    void startCanvasDraw();
    // The origin fields, the blend mode's name and the colour list's state follow the view
    // options.
    void showViewOptions();

    Platform& platform_;
    ActionTable actions_;
    int clientWidth_ = 800;
    int clientHeight_ = 600;
    int keyThrottle_ = 0;  // counted down every 10 ms while above 0
    QTimer keyTicker_;

    PictureControl* picture_ = nullptr;
    QPushButton* menuButton_ = nullptr;
    QPushButton* confirmButton_ = nullptr;
    QPlainTextEdit* npkInfo_ = nullptr;
    RowList* imgList_ = nullptr;
    QLineEdit* pathLine_ = nullptr;
    RowList* frameList_ = nullptr;
    RowList* colorList_ = nullptr;
    RowList* textureList_ = nullptr;
    QPlainTextEdit* imgInfo_ = nullptr;
    QComboBox* paletteBox_ = nullptr;
    // The entry whose IMG the views show (-2: none since the document was replaced): an edit of
    // that IMG keeps the colour scheme in view, another IMG starts at scheme 0.
    int shownImgEntry_ = -2;
    // Set while the window itself fills or sets the palette-scheme box.
    bool fillingPaletteBox_ = false;
    // Runs `fill` on the palette-scheme box, then gives the selection the scheme it ends on.
    void fillPaletteBox(const std::function<void()>& fill);
    QLineEdit* status_[4] = {};  // saved, IMG, frame, colour or texture
    QLineEdit* mousePosition_ = nullptr;
    QLineEdit* mouseColor_ = nullptr;
    QLineEdit* blendModeName_ = nullptr;
    QLineEdit* originXEdit_ = nullptr;
    UpDownControl* originXUpDown_ = nullptr;
    QLineEdit* originYEdit_ = nullptr;
    UpDownControl* originYUpDown_ = nullptr;
    WorkspaceBars* bars_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QLabel* playLabel_ = nullptr;
    SplitHandle* sideHandle_ = nullptr;
    SplitHandle* listHandle_ = nullptr;
    std::unique_ptr<ThumbnailLoader> imgThumbnails_;
    std::unique_ptr<ThumbnailLoader> frameThumbnails_;
    // The IMG the frame list's thumbnails are made from, as it was when the list was filled;
    // copied when the first row asks.
    std::shared_ptr<const vantor::ImgFile> thumbnailImg_;
    // The splitter's size when its drag started; -1 while none is dragged.
    int dragFrom_ = -1;
    ProgressDialog* progress_ = nullptr;
    std::unique_ptr<EditorContext> context_;
    CanvasController* canvas_ = nullptr;  // a child: lives as long as the window
    // The last arrow key that came inside the throttle window, handled when the window closes.
    std::function<void()> throttledKey_;
    NewDocumentDialog* newDocumentDialog_ = nullptr;
    SettingsDialog* settingsDialog_ = nullptr;
    ImgListCommands* imgCommands_ = nullptr;  // a child of the window
    RecentFilesMenu* recentFiles_ = nullptr;  // a child of the window
    bool recentFilesKept_ = false;            // stored in profile.ini
    // After opening: the entry whose frames are shown is the one highlighted row, in view.
    void highlightSelectedImg();
    // A typed origin (then Tab or Enter) takes effect like an up-down step.
    void onOriginTyped(bool vertical);

    // Set by closeWithoutAsking.
    bool closingWithoutAsking_ = false;

    // Last: its destructor stops and joins the workers before anything they post to goes.
    WorkerHost workers_{*this};
};

}  // namespace vantor::ui
