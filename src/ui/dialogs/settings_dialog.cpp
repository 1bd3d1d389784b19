/*
 * Edits the editor settings through widgets that act as a scratch copy. present() fills them from
 * the shared settings and the profile, browse() and restoreDefaults() change only the widgets, and
 * onOk() carries them back. The combo boxes stand for enum values by item position, so the item
 * order here and the enum order must change together. onOk() writes the profile, updates the
 * shared settings even when that fails, reports the outcome, hides and lets the shell apply the
 * workspace. After a cancel the next present() overwrites whatever was left in the widgets.
 */
#include "ui/dialogs/settings_dialog.h"

#include <cerrno>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings/language_settings.h"
#include "settings/settings_file.h"
#include "ui/context/editor_context.h"
#include "ui/context/editor_settings.h"
#include "ui/context/editor_shell.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "SettingsDialog".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(SettingsDialog)
};
}  // namespace

namespace vantor::ui {

namespace {

// Meant for a failed write only. The system error code is looked at just when the cause is not a
// character the profile's encoding lacks.
QString whyNotWritten(const vantor::ProfileWrite& written) {
    if (written.problem == vantor::ProfileWrite::Problem::kNotStorable)
        return Tr::tr("路径里有GBK编码无法表示的字符");
    return systemErrorText(written.error);
}

}  // namespace

SettingsDialog::SettingsDialog(EditorContext& context)
    : QDialog(context.shell().dialogParent()), context_(context) {
    setWindowTitle(Tr::tr("软件设置"));
    auto* layout = new QGridLayout(this);
    output_ = new QLineEdit(this);
    output_->setObjectName(QStringLiteral("outputFolder"));
    game_ = new QLineEdit(this);
    game_->setObjectName(QStringLiteral("gameFolder"));
    auto* browseOutput = new QPushButton(Tr::tr("浏览"), this);
    browseOutput->setObjectName(QStringLiteral("browseOutput"));
    auto* browseGame = new QPushButton(Tr::tr("浏览"), this);
    browseGame->setObjectName(QStringLiteral("browseGame"));
    auto* defaults = new QPushButton(Tr::tr("恢复默认"), this);
    defaults->setObjectName(QStringLiteral("defaults"));
    // Nobody can type into the two folder edits, so a path picked by the user has to pass the
    // length check in browse().
    output_->setReadOnly(true);
    game_->setReadOnly(true);
    output_->setMinimumWidth(320);
    layout->addWidget(new QLabel(Tr::tr("输出目录"), this), 0, 0);
    layout->addWidget(output_, 0, 1);
    layout->addWidget(browseOutput, 0, 2);
    layout->addWidget(new QLabel(Tr::tr("IMPACK2目录"), this), 1, 0);
    layout->addWidget(game_, 1, 1);
    layout->addWidget(browseGame, 1, 2);
    // Item order follows Dxt5Quality: 0 fast, 1 high.
    quality_ = new QComboBox(this);
    quality_->setObjectName(QStringLiteral("quality"));
    quality_->addItem(Tr::tr("快速"));
    quality_->addItem(Tr::tr("高质量（较慢，失真更少）"));
    quality_->setAccessibleName(Tr::tr("DXT5编码质量"));
    layout->addWidget(new QLabel(Tr::tr("DXT5编码质量"), this), 2, 0);
    layout->addWidget(quality_, 2, 1);
    // Item order follows PngCompression: 0 fast, 1 default, 2 small.
    compression_ = new QComboBox(this);
    compression_->setObjectName(QStringLiteral("pngCompression"));
    compression_->addItem(Tr::tr("快速（文件较大）"));
    compression_->addItem(Tr::tr("默认"));
    compression_->addItem(Tr::tr("最小（较慢）"));
    compression_->setAccessibleName(Tr::tr("PNG压缩"));
    layout->addWidget(new QLabel(Tr::tr("PNG压缩"), this), 3, 0);
    layout->addWidget(compression_, 3, 1);
    // Item order follows UiLanguage; each language is named in its own words.
    language_ = new QComboBox(this);
    language_->setObjectName(QStringLiteral("language"));
    language_->addItem(Tr::tr("自动（跟随系统）"));
    language_->addItem(QStringLiteral("中文"));
    language_->addItem(QStringLiteral("English"));
    language_->setAccessibleName(Tr::tr("界面语言"));
    layout->addWidget(new QLabel(Tr::tr("界面语言"), this), 4, 0);
    layout->addWidget(language_, 4, 1);
    // The workspace: with every box cleared the window is the classic one.
    const std::pair<QCheckBox**, const char*> boxes[] = {
        {&menuBar_, QT_TRANSLATE_NOOP("SettingsDialog", "显示菜单栏")},
        {&toolBar_, QT_TRANSLATE_NOOP("SettingsDialog", "显示工具栏")},
        {&statusMessages_,
         QT_TRANSLATE_NOOP("SettingsDialog", "成功消息显示在状态栏（不弹出对话框）")},
        {&checkerboard_, QT_TRANSLATE_NOOP("SettingsDialog", "透明处显示棋盘格")},
        {&thumbnails_, QT_TRANSLATE_NOOP("SettingsDialog", "列表显示缩略图和色块")},
        {&keepReferences_,
         QT_TRANSLATE_NOOP("SettingsDialog", "删除和粘贴时保持链接帧、贴图引用和画面颜色")},
    };
    // Rows 0 to 4 are taken by the settings above. The six boxes get rows 5 to 10, which leaves
    // `row` at 11 for the buttons; another box in the table moves them down by itself.
    int row = 5;
    // The table holds the addresses of the member pointers, so this loop is what fills them in.
    // Until it has run they are null, which is why the object names are set afterwards.
    for (const auto& [box, text] : boxes) {
        *box = new QCheckBox(Tr::tr(text), this);
        layout->addWidget(*box, row++, 1, 1, 2);
    }
    menuBar_->setObjectName(QStringLiteral("showMenuBar"));
    toolBar_->setObjectName(QStringLiteral("showToolBar"));
    statusMessages_->setObjectName(QStringLiteral("statusMessages"));
    checkerboard_->setObjectName(QStringLiteral("checkerboard"));
    thumbnails_->setObjectName(QStringLiteral("thumbnails"));
    keepReferences_->setObjectName(QStringLiteral("keepReferences"));
    // Shares row 5 with the first check box and so heads the whole group.
    layout->addWidget(new QLabel(Tr::tr("工作区"), this), 5, 0);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(defaults, QDialogButtonBox::ResetRole);
    buttons->addButton(Tr::tr("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Tr::tr("取消"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons, row, 0, 1, 3);
    // Push buttons in a QDialog are auto-default, so Enter could open a folder chooser or reset
    // the fields instead of confirming. These three are taken out of that choice.
    for (QPushButton* b : {browseOutput, browseGame, defaults})
        b->setAutoDefault(false);
    connect(browseOutput, &QPushButton::clicked, this, [this] { browse(false); });
    connect(browseGame, &QPushButton::clicked, this, [this] { browse(true); });
    connect(defaults, &QPushButton::clicked, this, [this] { restoreDefaults(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { onOk(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { onCancel(); });
}

void SettingsDialog::present() {
    output_->setText(context_.settings().outputFolder);
    game_->setText(context_.settings().gameFolder);
    quality_->setCurrentIndex(context_.settings().dxt5Quality == vantor::Dxt5Quality::kHigh ? 1
                                                                                            : 0);
    // The enum value is used directly as the item index, so an enum value without an item at the
    // same position would not be shown.
    compression_->setCurrentIndex(static_cast<int>(context_.settings().pngCompression));
    showWorkspace(context_.settings().workspace);
    // The language comes from the profile file and not from the shared settings, so the box shows
    // what is saved there for the next start.
    language_->setCurrentIndex(static_cast<int>(
        vantor::readLanguageSetting(context_.settings().profilePath.toStdString())));
    move(context_.shell().dialogPosition());
    show();
}

void SettingsDialog::browse(bool game) {
    Platform& platform = context_.platform();
    const std::optional<QString> folder = platform.chooseFolder(this, Tr::tr("选择文件夹"));
    if (!folder) return;
    // An empty path or a single character such as "/" is refused, while "D:" with its two
    // characters passes. Leaving the chooser without a folder returned above, without a message.
    if (folder->size() > 1) {
        (game ? game_ : output_)->setText(*folder);
        return;
    }
    platform.showMessage(this, Tr::tr("并不是有效的文件夹喵！"), Tr::tr("提示喵"));
}

void SettingsDialog::restoreDefaults() {
    // Taken from the same defaults function for folders, compression and workspace; the quality
    // and the language are set by hand below, as item 0 and the automatic value.
    const EditorSettings defaults = defaultEditorSettings();
    output_->setText(defaults.outputFolder);
    game_->setText(defaults.gameFolder);
    quality_->setCurrentIndex(0);
    compression_->setCurrentIndex(static_cast<int>(defaults.pngCompression));
    showWorkspace(defaults.workspace);
    language_->setCurrentIndex(static_cast<int>(vantor::UiLanguage::kAutomatic));
}

// Shared by present() and restoreDefaults(). A new workspace flag needs a line here and its
// counterpart in onOk(), or the box would not follow the setting.
void SettingsDialog::showWorkspace(const vantor::WorkspaceSettings& workspace) {
    menuBar_->setChecked(workspace.menuBar);
    toolBar_->setChecked(workspace.toolBar);
    statusMessages_->setChecked(workspace.statusMessages);
    checkerboard_->setChecked(workspace.checkerboard);
    thumbnails_->setChecked(workspace.thumbnails);
    keepReferences_->setChecked(workspace.keepReferences);
}

void SettingsDialog::onOk() {
    // The reverse of the mapping in present(): item 1 is high, and any other index counts as fast.
    const vantor::Dxt5Quality quality =
        quality_->currentIndex() == 1 ? vantor::Dxt5Quality::kHigh : vantor::Dxt5Quality::kFast;
    const auto compression = static_cast<vantor::PngCompression>(compression_->currentIndex());
    // The undo budget has no widget here, so the current value is passed along to be written with
    // the rest.
    const vantor::Settings settings{output_->text().toStdString(), game_->text().toStdString(),
                                    context_.settings().undoBudgetMiB, quality, compression};
    const QString profile = context_.settings().profilePath;
    vantor::ProfileWrite written = vantor::writeSettings(profile.toStdString(), settings);
    // This is a reference into the shared settings, so the boxes take effect for the session at
    // once, whether or not the writes succeed.
    vantor::WorkspaceSettings& workspace = context_.settings().workspace;
    workspace.menuBar = menuBar_->isChecked();
    workspace.toolBar = toolBar_->isChecked();
    workspace.statusMessages = statusMessages_->isChecked();
    workspace.checkerboard = checkerboard_->isChecked();
    workspace.thumbnails = thumbnails_->isChecked();
    workspace.keepReferences = keepReferences_->isChecked();
    const auto language = static_cast<vantor::UiLanguage>(language_->currentIndex());
    // Must be read before writeLanguageSetting() below; afterwards the file would already hold the
    // new language and the comparison would find no change.
    const bool languageChanged = language != vantor::readLanguageSetting(profile.toStdString());
    // The writes run in sequence and stop at the first failure: if the main settings were not
    // written, workspace and language are not tried and the first error is kept. A failure of the
    // later two is reported as a system error, with EIO standing in when errno is 0.
    if (written && (!vantor::writeWorkspaceSettings(profile.toStdString(), workspace) ||
                    !vantor::writeLanguageSetting(profile.toStdString(), language)))
        written = {vantor::ProfileWrite::Problem::kSystem, errno != 0 ? errno : EIO};
    // Kept or not, the choice holds for this session: a read-only profile must not lock the
    // person out of changing the output folder.
    context_.settings().outputFolder = output_->text();
    context_.settings().gameFolder = game_->text();
    context_.settings().dxt5Quality = quality;
    context_.settings().pngCompression = compression;
    // Three outcomes. A saved language change gets a message box because it shows no effect before
    // the next start; any other success goes through the shell's success report; a failure names
    // the profile path and the reason.
    if (written && languageChanged)
        context_.platform().showMessage(
            this, Tr::tr("已保存设置喵！界面语言在下次启动Vantor时生效。"), Tr::tr("提示喵"));
    else if (written)
        context_.shell().reportSuccess(Tr::tr("已保存设置喵！"), Tr::tr("提示喵"));
    else
        context_.platform().showMessage(
            this,
            Tr::tr("设置保存失败喵！\n%1\n%2\n新的设置只在这次运行中有效。")
                .arg(profile, whyNotWritten(written)),
            Tr::tr("提示喵"));
    hide();
    // Runs after a failed save too, since the shared workspace flags have changed in either case.
    context_.shell().applyWorkspace();
}

}  // namespace vantor::ui
