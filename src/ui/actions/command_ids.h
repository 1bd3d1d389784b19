#pragma once
// Menu command ids. An id is the identity of a command: the action table maps it to its
// caption and handler, and every menu and test triggers the command through it. The numbers
// mean nothing and are never stored; only the two ranges below are counted on.

namespace vantor::ui {

enum CommandId : int {
    // Main menu
    kCmdNew = 1,
    kCmdOpen,
    kCmdSave,
    kCmdSaveAs,
    kCmdUndo,
    kCmdRedo,
    kCmdImgLocator,
    kCmdPictureFinder,
    kCmdFittingRoom,
    kCmdNpkDictionary,
    kCmdSettings,
    kCmdAbout,
    kCmdWiki,
    kCmdExit,

    // IMG list
    kCmdExtractImg,
    kCmdInsertImg,
    kCmdInsertImgBlank,
    kCmdDeleteImg,
    kCmdReplaceImg,
    kCmdRenameImg,
    kCmdMoveImgUp,
    kCmdMoveImgDown,
    kCmdBlankImg,
    kCmdConvertImg,
    kCmdSelectAllImgs,
    kCmdInvertImgSelection,
    kCmdDeleteSelectedImgs,
    kCmdBlankSelectedImgs,
    kCmdExtractSelectedImgs,
    kCmdSortByAvatarNames,
    kCmdMerge,
    kCmdCompareWithImg,
    kCmdConfirmImg,
    kCmdConfirmAndExtractImg,

    // Frame list
    kCmdExtractFramePng,
    kCmdExtractAllFramePngs,
    kCmdExtractFramePid,
    kCmdExtractAllFramePids,
    kCmdExportGif,
    kCmdExportWebp,
    kCmdExportSheet,
    kCmdAddFrame,
    kCmdAddFrameBlank,
    kCmdDeleteFrame,
    kCmdReplaceFrame,
    kCmdFrameParameters,
    kCmdQuickBasePoint,
    kCmdBlankFrame,
    kCmdExpandFrames,

    // Texture list
    kCmdExtractTexturePng,
    kCmdExtractAllTexturePngs,
    kCmdExtractTextureDds,
    kCmdExtractAllTextureDds,
    kCmdAddTexture,
    kCmdAddTextureBlank,
    kCmdDeleteTexture,
    kCmdReplaceTexture,

    // Colour list
    kCmdColorTable,
    kCmdAddColor,
    kCmdAddColorBlank,
    kCmdDeleteColor,
    kCmdReplaceColor,
    kCmdImportCid,
    kCmdImportCidBlank,
    kCmdExportCid,
    kCmdImportAct,
    kCmdExportAct,
    kCmdExportAllCids,
    kCmdAddPalette,
    kCmdAddPaletteBlank,
    kCmdAdjustColors,

    // Canvas
    kCmdRelativeDisplay,
    kCmdAutoOrigin,
    kCmdIndexDisplay,
    kCmdDdsRefDisplay,
    kCmdCompareDisplay,
    kCmdLoadCompareImg,
    // Blend mode m is chosen by kCmdBlendMode0 + m (0 "覆盖", 1 "变暗", … 16 "差值").
    kCmdBlendMode0,
    kCmdBlendModeLast = kCmdBlendMode0 + 16,
    kCmdPlayFrames,
    kCmdMixRelativeDisplay,
    kCmdMixAutoOrigin,
    kCmdMixDisplay,
    kCmdZoomFit,
    kCmdZoomActual,
    kCmdZoomIn,
    kCmdZoomOut,
    // Playing speed s is chosen by kCmdPlaySpeed0 + s (the speeds of kPlaySpeeds).
    kCmdPlaySpeed0,
    kCmdPlaySpeedLast = kCmdPlaySpeed0 + 4,
    kCmdCheckerboard,

    // "最近打开的文件": entry i of the list is kCmdRecentFile0 + i
    kCmdRecentFile0,
    kCmdRecentFileLast = kCmdRecentFile0 + 9,

    // Colour-table dialog
    kCmdColorTableSelectAll,
    kCmdColorTableSelectNone,
    kCmdColorTableInvert,
    kCmdColorTableImportAct,
    kCmdColorTableImportCid,
    kCmdColorTableExportAct,
    kCmdColorTableExportCid,
};

}  // namespace vantor::ui
