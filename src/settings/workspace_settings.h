#pragma once
// How the editor's workspace is laid out: which bars show, where successes are reported, the
// canvas's checkerboard and playing speed, and the sizes the splitters were left at. Kept in
// profile.ini in a section of its own ("[Workspace]"), every other line of the file unchanged.

#include <string>
#include <string_view>

namespace vantor {

struct WorkspaceSettings {
    bool menuBar = true;
    bool toolBar = true;
    // Successes that need no answer go to the status bar; false keeps them as message boxes.
    bool statusMessages = true;
    // A checkerboard behind transparent canvas pixels.
    bool checkerboard = true;
    // The width of the IMG list's column and the height of the frame list's row, in pixels.
    int sideWidth = 150;
    int listHeight = 140;
    // Frames a second while frames play.
    int playFps = 10;
    // Thumbnails in the IMG and frame lists, swatches in the colour list.
    bool thumbnails = true;
    // Deleting a frame, texture or colour and pasting a frame keep the links, the frames'
    // texture references and the picture's colours on what they showed.
    bool keepReferences = true;

    bool operator==(const WorkspaceSettings&) const = default;
};

// The limits the sizes and the speed are kept within.
inline constexpr int kMinSideWidth = 150;
inline constexpr int kMaxSideWidth = 800;
inline constexpr int kMinListHeight = 80;
inline constexpr int kMaxListHeight = 800;
inline constexpr int kMinPlayFps = 1;
inline constexpr int kMaxPlayFps = 60;

// The settings of a profile.ini's bytes; a missing or unreadable value keeps its default, a
// number out of its limits is brought within them.
WorkspaceSettings parseWorkspaceSettings(std::string_view fileBytes);

// Reads them from the profile at `path`; the defaults when it cannot be read.
WorkspaceSettings readWorkspaceSettings(const std::string& path);

// Stores them in the profile at `path`, crash-safe; false, the file unchanged, when it cannot be
// read or written.
bool writeWorkspaceSettings(const std::string& path, const WorkspaceSettings& settings);

}  // namespace vantor
