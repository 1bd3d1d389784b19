#pragma once
// Menu command ids. An id is the identity of a command: the action table maps it to its
// caption and handler, and every menu and test triggers the command through it.

namespace vantor::ui {

enum CommandId : int {
    // Main menu
    kCmdNew = 32913,
    kCmdOpen = 32912,
    kCmdSave = 32914,
    kCmdSaveAs = 33002,
    kCmdUndo = 57643,  // the platform's usual ids for undo and redo
    kCmdRedo = 57644,
    kCmdImgLocator = 33072,
    kCmdFittingRoom = 33073,
    kCmdNpkDictionary = 33074,
    kCmdSettings = 33077,
    kCmdAbout = 32915,
    kCmdWiki = 33078,
    kCmdExit = 32916,

    // IMG list
    kCmdExtractImg = 32917,
    kCmdInsertImg = 32918,
    kCmdInsertImgBlank = 32927,
    kCmdDeleteImg = 32919,
    kCmdReplaceImg = 32920,
    kCmdRenameImg = 32921,
    kCmdMoveImgUp = 32922,
    kCmdMoveImgDown = 32923,
    kCmdBlankImg = 32924,
    kCmdConvertImg = 32925,
    kCmdSelectAllImgs = 32983,
    kCmdInvertImgSelection = 32984,
    kCmdDeleteSelectedImgs = 32985,
    kCmdBlankSelectedImgs = 32986,
    kCmdExtractSelectedImgs = 32988,
    kCmdSortByAvatarNames = 33080,
    kCmdMerge = 32990,
    kCmdCompareWithImg = 33010,
    kCmdConfirmImg = 33083,
    kCmdConfirmAndExtractImg = 33084,

    // Frame list
    kCmdExtractFramePng = 32928,
    kCmdExtractAllFramePngs = 32929,
    kCmdExtractFramePid = 32930,
    kCmdExtractAllFramePids = 32931,
    kCmdExportGif = 33100,  // the frame exports are this editor's own
    kCmdExportWebp = 33101,
    kCmdExportSheet = 33102,
    kCmdAddFrame = 32932,
    kCmdAddFrameBlank = 32967,
    kCmdDeleteFrame = 32933,
    kCmdReplaceFrame = 32934,
    kCmdFrameParameters = 32935,
    kCmdQuickBasePoint = 33004,
    kCmdBlankFrame = 32937,
    kCmdExpandFrames = 33016,

    // Texture list
    kCmdExtractTexturePng = 32940,
    kCmdExtractAllTexturePngs = 32941,
    kCmdExtractTextureDds = 32942,
    kCmdExtractAllTextureDds = 32943,
    kCmdAddTexture = 32944,
    kCmdAddTextureBlank = 32948,
    kCmdDeleteTexture = 32945,
    kCmdReplaceTexture = 32946,

    // Colour list
    kCmdColorTable = 33055,
    kCmdAddColor = 32950,
    kCmdAddColorBlank = 32955,
    kCmdDeleteColor = 32951,
    kCmdReplaceColor = 32952,
    kCmdImportCid = 32972,
    kCmdImportCidBlank = 32974,
    kCmdExportCid = 32953,
    kCmdImportAct = 33013,
    kCmdExportAct = 33014,
    kCmdExportAllCids = 32954,
    kCmdAddPalette = 32973,
    kCmdAddPaletteBlank = 32975,
    kCmdAdjustColors = 32977,

    // Canvas
    kCmdRelativeDisplay = 32958,
    kCmdAutoOrigin = 32959,
    kCmdIndexDisplay = 32960,
    kCmdDdsRefDisplay = 32961,
    kCmdCompareDisplay = 33007,
    kCmdLoadCompareImg = 33008,
    kCmdBlendDarken = 33035,  // the blend-mode commands run from kCmdBlendDarken to kCmdBlendDiffer
    kCmdBlendLay = 33036,
    kCmdBlendDiffer = 33051,
    kCmdPlayFrames = 33053,
    kCmdMixRelativeDisplay = 32998,
    kCmdMixAutoOrigin = 32999,
    kCmdMixDisplay = 33000,
    kCmdZoomFit = 34190,  // the view's zoom: not in the original menus, ids of their own
    kCmdZoomActual = 34191,
    kCmdZoomIn = 34192,
    kCmdZoomOut = 34193,

    // "最近打开的文件": entry i of the list is kCmdRecentFile0 + i
    kCmdRecentFile0 = 34200,
    kCmdRecentFileLast = 34209,

    // Colour-table dialog
    kCmdColorTableSelectAll = 33059,
    kCmdColorTableSelectNone = 33060,
    kCmdColorTableInvert = 33061,
    kCmdColorTableImportAct = 33067,
    kCmdColorTableImportCid = 33068,
    kCmdColorTableExportAct = 33069,
    kCmdColorTableExportCid = 33070,
};

}  // namespace vantor::ui
