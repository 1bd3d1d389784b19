// The captions of every menu command, by id.

#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"

namespace vantor::ui {

namespace {

// One row of the table below. It holds an int and a pointer to a literal because the table is
// constexpr, which an array of QString could not be; the text becomes a QString when
// withCommandCaptions defines the command.
struct CaptionEntry {
    int id;
    const char* caption;  // UTF-8
};

// Every command id has a row here except the recent files, which are numbered in code. A new id
// needs its row too: without one setHandler refuses it, and a menu shows it with an empty caption.
// The ranges are written as first id plus offset, so blend modes need offsets 0 to 16 and playing
// speeds 0 to 4 without a gap, because the menus walk those ranges from first to last. An "&"
// makes the next character the item's mnemonic. Ids ending in Blank repeat a caption on purpose:
// they are commands of their own with their own handlers.
constexpr CaptionEntry kCaptions[] = {
    // Main menu
    {kCmdNew, "新建(&N)..."},
    {kCmdOpen, "打开(&O)..."},
    {kCmdSave, "保存(&S)"},
    {kCmdSaveAs, "另存为(&U)..."},
    {kCmdUndo, "撤销(&Z)"},
    {kCmdRedo, "重做(&Y)"},
    {kCmdImgLocator, "IMG定位器(&I)"},
    {kCmdFittingRoom, "试衣间(&T)"},
    {kCmdNpkDictionary, "NPK辞典(&D)"},
    {kCmdSettings, "设置(&E)..."},
    {kCmdAbout, "关于(&A)..."},
    {kCmdWiki, "WIKI页面(&W)..."},
    {kCmdExit, "退出(&Q)"},
    // IMG list
    {kCmdExtractImg, "提取选定IMG文件(&E)..."},
    {kCmdInsertImg, "插入外部IMG文件(&I)..."},
    {kCmdInsertImgBlank, "插入外部IMG文件(&I)..."},
    {kCmdDeleteImg, "删除选定IMG文件(&R)"},
    {kCmdReplaceImg, "替换外部IMG文件(&M)..."},
    {kCmdRenameImg, "重设选定IMG文件的全路径(&N)..."},
    {kCmdMoveImgUp, "选定IMG文件上移(&U)"},
    {kCmdMoveImgDown, "选定IMG文件下移(&D)"},
    {kCmdBlankImg, "隐藏贴图数据(&H)"},
    {kCmdConvertImg, "转换IMG版本(&C)..."},
    {kCmdSelectAllImgs, "全选(&A)"},
    {kCmdInvertImgSelection, "反选(&S)"},
    {kCmdDeleteSelectedImgs, "删除所有选定IMG文件(&L)"},
    {kCmdBlankSelectedImgs, "隐藏所有选定IMG数据(&T)"},
    {kCmdExtractSelectedImgs, "提取所有选定IMG文件(&F)"},
    {kCmdSortByAvatarNames, "按IMG装扮名自动排序(&V)"},
    {kCmdMerge, "执行拼合(&X)"},
    {kCmdCompareWithImg, "将选定IMG作为对比(&O)"},
    {kCmdConfirmImg, "确认当前修改(&C)"},
    {kCmdConfirmAndExtractImg, "确认当前修改并将IMG另存为(&S)..."},
    // Frame list
    {kCmdExtractFramePng, "提取PNG贴图(&E)"},
    {kCmdExtractAllFramePngs, "提取所有PNG图片(&X)"},
    {kCmdExtractFramePid, "提取索引数据(&N)"},
    {kCmdExtractAllFramePids, "提取所有索引数据(&D)"},
    {kCmdExportGif, "导出GIF动画…"},
    {kCmdExportWebp, "导出WebP动画…"},
    {kCmdExportSheet, "导出精灵表…"},
    {kCmdAddFrame, "添加贴图(&I)..."},
    {kCmdAddFrameBlank, "添加贴图(&I)..."},
    {kCmdDeleteFrame, "删除贴图(&R)"},
    {kCmdReplaceFrame, "替换贴图(&P)..."},
    {kCmdFrameParameters, "修改贴图坐标和帧域(&M)..."},
    {kCmdQuickBasePoint, "快速修改贴图坐标(&A)..."},
    {kCmdBlankFrame, "清空贴图数据(&H)"},
    {kCmdExpandFrames, "扩充、裁切与修整(&C)..."},
    // Texture list
    {kCmdExtractTexturePng, "提取PNG贴图"},
    {kCmdExtractAllTexturePngs, "提取所有PNG图片"},
    {kCmdExtractTextureDds, "提取DDS贴图"},
    {kCmdExtractAllTextureDds, "提取所有DDS贴图"},
    {kCmdAddTexture, "添加DDS贴图..."},
    {kCmdAddTextureBlank, "添加DDS贴图..."},
    {kCmdDeleteTexture, "删除DDS贴图"},
    {kCmdReplaceTexture, "替换DDS贴图..."},
    // Colour list
    {kCmdColorTable, "颜色表..."},
    {kCmdAddColor, "添加颜色..."},
    {kCmdAddColorBlank, "添加颜色..."},
    {kCmdDeleteColor, "删除颜色"},
    {kCmdReplaceColor, "替换颜色..."},
    {kCmdImportCid, "导入调色板信息..."},
    {kCmdImportCidBlank, "导入调色板信息"},
    {kCmdExportCid, "存储调色板信息"},
    {kCmdImportAct, "导入ACT..."},
    {kCmdExportAct, "导出ACT"},
    {kCmdExportAllCids, "存储所有颜色方案"},
    {kCmdAddPalette, "新建一个颜色方案"},
    {kCmdAddPaletteBlank, "新建一个颜色方案"},
    {kCmdAdjustColors, "颜色调整(旧)..."},
    // Canvas
    {kCmdRelativeDisplay, "相对坐标显示(&A)"},
    {kCmdAutoOrigin, "自动调整显示坐标(&U)"},
    {kCmdIndexDisplay, "索引模式显示(&I)"},
    {kCmdDdsRefDisplay, "DDS引用模式显示(&D)"},
    {kCmdCompareDisplay, "IMG对比模式(&C)"},
    {kCmdLoadCompareImg, "设置对比img文件(&S)..."},
    {kCmdBlendMode0, "覆盖(lay)"},
    {kCmdBlendMode0 + 1, "变暗(darken)"},
    {kCmdBlendMode0 + 2, "正片叠底(multiply)"},
    {kCmdBlendMode0 + 3, "颜色加深(color burn)"},
    {kCmdBlendMode0 + 4, "线性加深(linear burn)"},
    {kCmdBlendMode0 + 5, "变亮(lighten)"},
    {kCmdBlendMode0 + 6, "滤色(screen)"},
    {kCmdBlendMode0 + 7, "颜色减淡(color dodge)"},
    {kCmdBlendMode0 + 8, "线性减淡(linear dodge)"},
    {kCmdBlendMode0 + 9, "叠加(over lay)"},
    {kCmdBlendMode0 + 10, "强光(hard light)"},
    {kCmdBlendMode0 + 11, "柔光(soft light)"},
    {kCmdBlendMode0 + 12, "亮光(vivid light)"},
    {kCmdBlendMode0 + 13, "线性光(linear light)"},
    {kCmdBlendMode0 + 14, "点光(pin light)"},
    {kCmdBlendMode0 + 15, "实色混合(hard mix)"},
    {kCmdBlendMode0 + 16, "差值(differ)"},
    {kCmdPlayFrames, "播放帧(&P)"},
    {kCmdMixRelativeDisplay, "相对坐标显示"},
    {kCmdMixAutoOrigin, "自动调整显示坐标"},
    {kCmdMixDisplay, "显示拼合后效果"},
    {kCmdZoomFit, "适合窗口(&F)"},
    {kCmdZoomActual, "100%显示(&1)"},
    {kCmdZoomIn, "放大(&+)"},
    {kCmdZoomOut, "缩小(&-)"},
    {kCmdPlaySpeed0, "每秒5帧"},
    {kCmdPlaySpeed0 + 1, "每秒10帧"},
    {kCmdPlaySpeed0 + 2, "每秒15帧"},
    {kCmdPlaySpeed0 + 3, "每秒24帧"},
    {kCmdPlaySpeed0 + 4, "每秒30帧"},
    {kCmdCheckerboard, "透明处显示棋盘格(&B)"},
    // Colour-table dialog
    {kCmdColorTableSelectAll, "全选(&A)"},
    {kCmdColorTableSelectNone, "全不选(&U)"},
    {kCmdColorTableInvert, "反选(&R)"},
    {kCmdColorTableImportAct, "Photoshop颜色表(*.act)"},
    {kCmdColorTableImportCid, "IMGV4颜色表(*.cid)"},
    {kCmdColorTableExportAct, "Photoshop颜色表(*.act)"},
    {kCmdColorTableExportCid, "IMGV4颜色表(*.cid)"},
};

}  // namespace

// Builds the table in two passes, the fixed captions and then the numbered recent files. The
// commands are only named here: until setHandler is called for an id, has is true for it, but
// hasHandler and trigger return false.
ActionTable ActionTable::withCommandCaptions() {
    ActionTable table;
    // The order of the rows does not matter, since the table is keyed by id; if an id stood in two
    // rows, the later caption would win.
    for (const CaptionEntry& e : kCaptions)
        table.define(e.id, QString::fromUtf8(e.caption));
    // The recent files' items are named after their files once there are any.
    for (int id = kCmdRecentFile0; id <= kCmdRecentFileLast; ++id)
        table.define(id, u'&' + QString::number((id - kCmdRecentFile0 + 1) % 10));
    // Menus keep a reference to the table they are built from, so the result has to be in its
    // final place before buildMenu or fillMenu gets it. For the recent files it holds "&1" to "&9"
    // and then "&0": the tenth has offset 9, and (9 + 1) % 10 is 0, which keeps each mnemonic to a
    // single digit.
    return table;
}

}  // namespace vantor::ui
