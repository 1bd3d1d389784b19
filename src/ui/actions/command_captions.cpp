// The captions of every menu command, by id.

#include <QCoreApplication>

#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"

namespace {
// The texts of this file, translated in the context "CommandCaptions".
struct Tr {
    // Gives Tr a static tr() that looks texts up under this one context. The QT_TRANSLATE_NOOP
    // rows of the table spell the same context name by hand, so renaming it here without renaming
    // it there makes each lookup miss, and a missed lookup shows the Chinese source text.
    Q_DECLARE_TR_FUNCTIONS(CommandCaptions)
};
}  // namespace

namespace vantor::ui {

namespace {

// One row of the table below. It is a plain literal type, so the table can be constexpr: no
// constructor runs at start-up, and the rows hold source texts rather than translated strings,
// which could not exist before a translator is installed.
struct CaptionEntry {
    // A value of CommandId, or a range's first id plus an offset. It should occur once in the
    // table, since a second row with the same id renames the command and the later caption wins.
    int id;
    // Points at a string literal, which lives as long as the program, so nothing owns or frees it.
    // The text is also the key of the translation lookup: changing a single character, even a
    // mnemonic's ampersand, detaches the row from its existing translations.
    const char* caption;  // UTF-8
};

// QT_TRANSLATE_NOOP marks a text for Qt's extraction tool and yields the bare literal, so nothing
// is translated here. Row order is free, because the table is read by id. A new CommandId outside
// the recent-file range needs a row, or setHandler refuses it and menus show it without a caption.
// Rows in a range must follow its numbering: kCmdBlendMode0 + 3 is blend mode 3, color burn, and
// the speed captions must name the rates that kPlaySpeeds holds at the same offsets. Twins such as
// kCmdAddFrame and kCmdAddFrameBlank share a caption but are separate commands.
constexpr CaptionEntry kCaptions[] = {
    // Main menu
    {kCmdNew, QT_TRANSLATE_NOOP("CommandCaptions", "新建(&N)...")},
    {kCmdOpen, QT_TRANSLATE_NOOP("CommandCaptions", "打开(&O)...")},
    {kCmdSave, QT_TRANSLATE_NOOP("CommandCaptions", "保存(&S)")},
    {kCmdSaveAs, QT_TRANSLATE_NOOP("CommandCaptions", "另存为(&U)...")},
    {kCmdUndo, QT_TRANSLATE_NOOP("CommandCaptions", "撤销(&Z)")},
    {kCmdRedo, QT_TRANSLATE_NOOP("CommandCaptions", "重做(&Y)")},
    {kCmdImgLocator, QT_TRANSLATE_NOOP("CommandCaptions", "IMG定位器(&I)")},
    {kCmdPictureFinder, QT_TRANSLATE_NOOP("CommandCaptions", "以图找IMG(&P)")},
    {kCmdFittingRoom, QT_TRANSLATE_NOOP("CommandCaptions", "试衣间(&T)")},
    {kCmdNpkDictionary, QT_TRANSLATE_NOOP("CommandCaptions", "NPK辞典(&D)")},
    {kCmdSettings, QT_TRANSLATE_NOOP("CommandCaptions", "设置(&E)...")},
    {kCmdAbout, QT_TRANSLATE_NOOP("CommandCaptions", "关于(&A)...")},
    {kCmdWiki, QT_TRANSLATE_NOOP("CommandCaptions", "WIKI页面(&W)...")},
    {kCmdExit, QT_TRANSLATE_NOOP("CommandCaptions", "退出(&Q)")},
    // IMG list
    {kCmdExtractImg, QT_TRANSLATE_NOOP("CommandCaptions", "提取选定IMG文件(&E)...")},
    {kCmdInsertImg, QT_TRANSLATE_NOOP("CommandCaptions", "插入外部IMG文件(&I)...")},
    {kCmdInsertImgBlank, QT_TRANSLATE_NOOP("CommandCaptions", "插入外部IMG文件(&I)...")},
    {kCmdDeleteImg, QT_TRANSLATE_NOOP("CommandCaptions", "删除选定IMG文件(&R)")},
    {kCmdReplaceImg, QT_TRANSLATE_NOOP("CommandCaptions", "替换外部IMG文件(&M)...")},
    {kCmdRenameImg, QT_TRANSLATE_NOOP("CommandCaptions", "重设选定IMG文件的全路径(&N)...")},
    {kCmdMoveImgUp, QT_TRANSLATE_NOOP("CommandCaptions", "选定IMG文件上移(&U)")},
    {kCmdMoveImgDown, QT_TRANSLATE_NOOP("CommandCaptions", "选定IMG文件下移(&D)")},
    {kCmdBlankImg, QT_TRANSLATE_NOOP("CommandCaptions", "隐藏贴图数据(&H)")},
    {kCmdConvertImg, QT_TRANSLATE_NOOP("CommandCaptions", "转换IMG版本(&C)...")},
    {kCmdSelectAllImgs, QT_TRANSLATE_NOOP("CommandCaptions", "全选(&A)")},
    {kCmdInvertImgSelection, QT_TRANSLATE_NOOP("CommandCaptions", "反选(&S)")},
    {kCmdDeleteSelectedImgs, QT_TRANSLATE_NOOP("CommandCaptions", "删除所有选定IMG文件(&L)")},
    {kCmdBlankSelectedImgs, QT_TRANSLATE_NOOP("CommandCaptions", "隐藏所有选定IMG数据(&T)")},
    {kCmdExtractSelectedImgs, QT_TRANSLATE_NOOP("CommandCaptions", "提取所有选定IMG文件(&F)")},
    {kCmdSortByAvatarNames, QT_TRANSLATE_NOOP("CommandCaptions", "按IMG装扮名自动排序(&V)")},
    {kCmdMerge, QT_TRANSLATE_NOOP("CommandCaptions", "执行拼合(&X)")},
    {kCmdCompareWithImg, QT_TRANSLATE_NOOP("CommandCaptions", "将选定IMG作为对比(&O)")},
    {kCmdConfirmImg, QT_TRANSLATE_NOOP("CommandCaptions", "确认当前修改(&C)")},
    {kCmdConfirmAndExtractImg,
     QT_TRANSLATE_NOOP("CommandCaptions", "确认当前修改并将IMG另存为(&S)...")},
    // Frame list
    {kCmdExtractFramePng, QT_TRANSLATE_NOOP("CommandCaptions", "提取PNG贴图(&E)")},
    {kCmdExtractAllFramePngs, QT_TRANSLATE_NOOP("CommandCaptions", "提取所有PNG图片(&X)")},
    {kCmdExtractFramePid, QT_TRANSLATE_NOOP("CommandCaptions", "提取索引数据(&N)")},
    {kCmdExtractAllFramePids, QT_TRANSLATE_NOOP("CommandCaptions", "提取所有索引数据(&D)")},
    {kCmdExportGif, QT_TRANSLATE_NOOP("CommandCaptions", "导出GIF动画…")},
    {kCmdExportWebp, QT_TRANSLATE_NOOP("CommandCaptions", "导出WebP动画…")},
    {kCmdExportSheet, QT_TRANSLATE_NOOP("CommandCaptions", "导出精灵表…")},
    {kCmdAddFrame, QT_TRANSLATE_NOOP("CommandCaptions", "添加贴图(&I)...")},
    {kCmdAddFrameBlank, QT_TRANSLATE_NOOP("CommandCaptions", "添加贴图(&I)...")},
    {kCmdDeleteFrame, QT_TRANSLATE_NOOP("CommandCaptions", "删除贴图(&R)")},
    {kCmdReplaceFrame, QT_TRANSLATE_NOOP("CommandCaptions", "替换贴图(&P)...")},
    {kCmdFrameParameters, QT_TRANSLATE_NOOP("CommandCaptions", "修改贴图坐标和帧域(&M)...")},
    {kCmdQuickBasePoint, QT_TRANSLATE_NOOP("CommandCaptions", "快速修改贴图坐标(&A)...")},
    {kCmdBlankFrame, QT_TRANSLATE_NOOP("CommandCaptions", "清空贴图数据(&H)")},
    {kCmdExpandFrames, QT_TRANSLATE_NOOP("CommandCaptions", "扩充、裁切与修整(&C)...")},
    // Texture list
    {kCmdExtractTexturePng, QT_TRANSLATE_NOOP("CommandCaptions", "提取PNG贴图")},
    {kCmdExtractAllTexturePngs, QT_TRANSLATE_NOOP("CommandCaptions", "提取所有PNG图片")},
    {kCmdExtractTextureDds, QT_TRANSLATE_NOOP("CommandCaptions", "提取DDS贴图")},
    {kCmdExtractAllTextureDds, QT_TRANSLATE_NOOP("CommandCaptions", "提取所有DDS贴图")},
    {kCmdAddTexture, QT_TRANSLATE_NOOP("CommandCaptions", "添加DDS贴图...")},
    {kCmdAddTextureBlank, QT_TRANSLATE_NOOP("CommandCaptions", "添加DDS贴图...")},
    {kCmdDeleteTexture, QT_TRANSLATE_NOOP("CommandCaptions", "删除DDS贴图")},
    {kCmdReplaceTexture, QT_TRANSLATE_NOOP("CommandCaptions", "替换DDS贴图...")},
    // Colour list
    {kCmdColorTable, QT_TRANSLATE_NOOP("CommandCaptions", "颜色表...")},
    {kCmdAddColor, QT_TRANSLATE_NOOP("CommandCaptions", "添加颜色...")},
    {kCmdAddColorBlank, QT_TRANSLATE_NOOP("CommandCaptions", "添加颜色...")},
    {kCmdDeleteColor, QT_TRANSLATE_NOOP("CommandCaptions", "删除颜色")},
    {kCmdReplaceColor, QT_TRANSLATE_NOOP("CommandCaptions", "替换颜色...")},
    {kCmdImportCid, QT_TRANSLATE_NOOP("CommandCaptions", "导入调色板信息...")},
    {kCmdImportCidBlank, QT_TRANSLATE_NOOP("CommandCaptions", "导入调色板信息")},
    {kCmdExportCid, QT_TRANSLATE_NOOP("CommandCaptions", "存储调色板信息")},
    {kCmdImportAct, QT_TRANSLATE_NOOP("CommandCaptions", "导入ACT...")},
    {kCmdExportAct, QT_TRANSLATE_NOOP("CommandCaptions", "导出ACT")},
    {kCmdExportAllCids, QT_TRANSLATE_NOOP("CommandCaptions", "存储所有颜色方案")},
    {kCmdAddPalette, QT_TRANSLATE_NOOP("CommandCaptions", "新建一个颜色方案")},
    {kCmdAddPaletteBlank, QT_TRANSLATE_NOOP("CommandCaptions", "新建一个颜色方案")},
    {kCmdAdjustColors, QT_TRANSLATE_NOOP("CommandCaptions", "颜色调整(旧)...")},
    // Canvas
    {kCmdRelativeDisplay, QT_TRANSLATE_NOOP("CommandCaptions", "相对坐标显示(&A)")},
    {kCmdAutoOrigin, QT_TRANSLATE_NOOP("CommandCaptions", "自动调整显示坐标(&U)")},
    {kCmdIndexDisplay, QT_TRANSLATE_NOOP("CommandCaptions", "索引模式显示(&I)")},
    {kCmdDdsRefDisplay, QT_TRANSLATE_NOOP("CommandCaptions", "DDS引用模式显示(&D)")},
    {kCmdCompareDisplay, QT_TRANSLATE_NOOP("CommandCaptions", "IMG对比模式(&C)")},
    {kCmdLoadCompareImg, QT_TRANSLATE_NOOP("CommandCaptions", "设置对比img文件(&S)...")},
    {kCmdBlendMode0, QT_TRANSLATE_NOOP("CommandCaptions", "覆盖(lay)")},
    {kCmdBlendMode0 + 1, QT_TRANSLATE_NOOP("CommandCaptions", "变暗(darken)")},
    {kCmdBlendMode0 + 2, QT_TRANSLATE_NOOP("CommandCaptions", "正片叠底(multiply)")},
    {kCmdBlendMode0 + 3, QT_TRANSLATE_NOOP("CommandCaptions", "颜色加深(color burn)")},
    {kCmdBlendMode0 + 4, QT_TRANSLATE_NOOP("CommandCaptions", "线性加深(linear burn)")},
    {kCmdBlendMode0 + 5, QT_TRANSLATE_NOOP("CommandCaptions", "变亮(lighten)")},
    {kCmdBlendMode0 + 6, QT_TRANSLATE_NOOP("CommandCaptions", "滤色(screen)")},
    {kCmdBlendMode0 + 7, QT_TRANSLATE_NOOP("CommandCaptions", "颜色减淡(color dodge)")},
    {kCmdBlendMode0 + 8, QT_TRANSLATE_NOOP("CommandCaptions", "线性减淡(linear dodge)")},
    {kCmdBlendMode0 + 9, QT_TRANSLATE_NOOP("CommandCaptions", "叠加(over lay)")},
    {kCmdBlendMode0 + 10, QT_TRANSLATE_NOOP("CommandCaptions", "强光(hard light)")},
    {kCmdBlendMode0 + 11, QT_TRANSLATE_NOOP("CommandCaptions", "柔光(soft light)")},
    {kCmdBlendMode0 + 12, QT_TRANSLATE_NOOP("CommandCaptions", "亮光(vivid light)")},
    {kCmdBlendMode0 + 13, QT_TRANSLATE_NOOP("CommandCaptions", "线性光(linear light)")},
    {kCmdBlendMode0 + 14, QT_TRANSLATE_NOOP("CommandCaptions", "点光(pin light)")},
    {kCmdBlendMode0 + 15, QT_TRANSLATE_NOOP("CommandCaptions", "实色混合(hard mix)")},
    {kCmdBlendMode0 + 16, QT_TRANSLATE_NOOP("CommandCaptions", "差值(differ)")},
    {kCmdPlayFrames, QT_TRANSLATE_NOOP("CommandCaptions", "播放帧(&P)")},
    {kCmdMixRelativeDisplay, QT_TRANSLATE_NOOP("CommandCaptions", "相对坐标显示")},
    {kCmdMixAutoOrigin, QT_TRANSLATE_NOOP("CommandCaptions", "自动调整显示坐标")},
    {kCmdMixDisplay, QT_TRANSLATE_NOOP("CommandCaptions", "显示拼合后效果")},
    {kCmdZoomFit, QT_TRANSLATE_NOOP("CommandCaptions", "适合窗口(&F)")},
    {kCmdZoomActual, QT_TRANSLATE_NOOP("CommandCaptions", "100%显示(&1)")},
    {kCmdZoomIn, QT_TRANSLATE_NOOP("CommandCaptions", "放大(&+)")},
    {kCmdZoomOut, QT_TRANSLATE_NOOP("CommandCaptions", "缩小(&-)")},
    {kCmdPlaySpeed0, QT_TRANSLATE_NOOP("CommandCaptions", "每秒5帧")},
    {kCmdPlaySpeed0 + 1, QT_TRANSLATE_NOOP("CommandCaptions", "每秒10帧")},
    {kCmdPlaySpeed0 + 2, QT_TRANSLATE_NOOP("CommandCaptions", "每秒15帧")},
    {kCmdPlaySpeed0 + 3, QT_TRANSLATE_NOOP("CommandCaptions", "每秒24帧")},
    {kCmdPlaySpeed0 + 4, QT_TRANSLATE_NOOP("CommandCaptions", "每秒30帧")},
    {kCmdCheckerboard, QT_TRANSLATE_NOOP("CommandCaptions", "透明处显示棋盘格(&B)")},
    // Colour-table dialog
    {kCmdColorTableSelectAll, QT_TRANSLATE_NOOP("CommandCaptions", "全选(&A)")},
    {kCmdColorTableSelectNone, QT_TRANSLATE_NOOP("CommandCaptions", "全不选(&U)")},
    {kCmdColorTableInvert, QT_TRANSLATE_NOOP("CommandCaptions", "反选(&R)")},
    {kCmdColorTableImportAct, QT_TRANSLATE_NOOP("CommandCaptions", "Photoshop颜色表(*.act)")},
    {kCmdColorTableImportCid, QT_TRANSLATE_NOOP("CommandCaptions", "IMGV4颜色表(*.cid)")},
    {kCmdColorTableExportAct, QT_TRANSLATE_NOOP("CommandCaptions", "Photoshop颜色表(*.act)")},
    {kCmdColorTableExportCid, QT_TRANSLATE_NOOP("CommandCaptions", "IMGV4颜色表(*.cid)")},
};

}  // namespace

// Fills the table in two passes: the fixed captions from kCaptions, then placeholders for the
// recent-file range, which has no rows there. A placeholder is the entry's position as a mnemonic
// digit: the first id gives (0 + 1) % 10 = 1 and so &1, the ninth &9, and the tenth (9 + 1) % 10 =
// 0 and so &0, which keeps it to a single key. Install the translators before calling this,
// because the captions are translated once, here; after a change of language they must be defined
// again.
ActionTable ActionTable::withCommandCaptions() {
    // Starts with neither commands nor guard. A handler can be attached once define has run for
    // its id, which is why the captions come first and handlers are registered on the finished
    // table.
    ActionTable table;
    // The one place where the stored literals become QStrings. Where no translation is found, tr
    // returns the source text, so a missing translation still gives a readable caption and not an
    // empty one.
    for (const CaptionEntry& e : kCaptions)
        table.define(e.id, Tr::tr(e.caption));
    // The recent files' items are named after their files once there are any.
    for (int id = kCmdRecentFile0; id <= kCmdRecentFileLast; ++id)
        table.define(id, u'&' + QString::number((id - kCmdRecentFile0 + 1) % 10));
    // The caller receives its own table by value. Menus built by addItems keep a reference to the
    // table they were given, so let it settle where it will stay before building menus from it; a
    // later move would leave their items pointing at the old object.
    return table;
}

}  // namespace vantor::ui
