#pragma once
// SettingsDialog ("软件设置"): edits the output folder, the game's resource folder, the DXT5
// encoding quality, the PNG compression and the workspace (bars, where successes go, the
// checkerboard), and writes them to profile.ini. Created hidden with the window, shown modeless by
// the settings command.

#include <QDialog>

#include "settings/workspace_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vantor::ui {

class EditorContext;

class SettingsDialog : public QDialog {
    Q_OBJECT

  public:
    explicit SettingsDialog(EditorContext& context);

    // Fills the edits from the window's folders, places the dialog and shows it.
    void present();
    // "浏览" of the output folder (`game` false) or of the game's folder: the folder chooser; a
    // path of more than one character replaces the edit's text, a shorter one is refused with a
    // message.
    void browse(bool game);
    // "恢复默认": the default folders into both edits and "fast" into the quality; nothing is
    // saved.
    void restoreDefaults();
    // "确定": writes profile.ini in the window's settings folder, takes the folders, the
    // quality and the compression into the window and hides; when the file cannot be written, says
    // so and changes nothing.
    void onOk();
    // "取消": hides; the edits keep their texts until the next opening.
    void onCancel() { hide(); }

    QLineEdit& outputEdit() { return *output_; }
    QLineEdit& gameEdit() { return *game_; }
    // "DXT5编码质量": item 0 fast, item 1 high.
    QComboBox& qualityBox() { return *quality_; }
    // "PNG压缩": item 0 fast, item 1 default, item 2 small.
    QComboBox& compressionBox() { return *compression_; }
    // "界面语言": item 0 automatic, 1 Chinese, 2 English; taken at the next start.
    QComboBox& languageBox() { return *language_; }
    // "工作区": the bars, where successes go, the checkerboard, the lists' pictures, whether
    // deleting and pasting keep references.
    QCheckBox& menuBarBox() { return *menuBar_; }
    QCheckBox& toolBarBox() { return *toolBar_; }
    QCheckBox& statusMessagesBox() { return *statusMessages_; }
    QCheckBox& checkerboardBox() { return *checkerboard_; }
    QCheckBox& thumbnailsBox() { return *thumbnails_; }
    QCheckBox& keepReferencesBox() { return *keepReferences_; }

  private:
    EditorContext& context_;
    QLineEdit* output_ = nullptr;
    QLineEdit* game_ = nullptr;
    QComboBox* quality_ = nullptr;
    QComboBox* compression_ = nullptr;
    QComboBox* language_ = nullptr;
    QCheckBox* menuBar_ = nullptr;
    QCheckBox* toolBar_ = nullptr;
    QCheckBox* statusMessages_ = nullptr;
    QCheckBox* checkerboard_ = nullptr;
    QCheckBox* thumbnails_ = nullptr;
    QCheckBox* keepReferences_ = nullptr;
    void showWorkspace(const vantor::WorkspaceSettings& workspace);
};

}  // namespace vantor::ui
