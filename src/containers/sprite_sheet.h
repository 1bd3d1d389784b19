#pragma once
// Exporting chosen frames of an IMG as one sprite-sheet picture and a JSON atlas ("JSON hash"
// layout: frames by name with frame, spriteSourceSize, sourceSize, pivot, duration; meta with
// image and size) whose pivot is the frames' common base point.

#include <cstdint>
#include <string>

#include "containers/frame_sequence.h"
#include "pixels/pixel_matrix.h"

namespace vantor {

struct SpriteSheetOptions {
    std::uint32_t columns = 8;           // frames per row; 0 counts as 1
    std::uint32_t delayMs = 100;         // each frame's duration in the atlas
    std::string imageName;               // the sheet picture's file name, as the atlas names it
    std::string framePrefix = "frame_";  // frame n is named framePrefix + n
};

struct SpriteSheet {
    PixelMatrix image;
    std::string atlasJson;
};

// Lays the frames' own pictures out in rows of `columns` cells (each cell as large as the
// largest picture) and describes each in the atlas: its rectangle on the sheet, its place on
// the common canvas and the base point as the pivot (a fraction of the canvas). A frame without
// a picture gets an empty rectangle. False with `error` set for an empty sequence or a sheet
// larger than kMaxPixelsFromFile.
bool exportSpriteSheet(const FrameSequence& sequence, const SpriteSheetOptions& options,
                       SpriteSheet& out, std::string& error);

}  // namespace vantor
