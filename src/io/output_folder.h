#pragma once
// Writing files below an output folder without ever leaving it. Folders are opened and created
// one name at a time by descriptor and no symbolic link below the output folder is followed;
// a file is written under a temporary name in its folder and renamed into place there, so a
// link standing at its name is never written through.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vantor {

// Why a file or folder below the output folder could not be made.
enum class WriteProblem {
    kNone,
    kOutputFolder,  // the output folder cannot be opened or made (a link to nothing, a file…)
    kLinkInTree,    // a symbolic link stands where a folder or the file goes
    kNotAFolder,    // something other than a folder stands where a folder goes
    kNotAFile,      // something other than a regular file stands where the file goes
    kNameTooLong,   // a name is too long for the file system
    kFailed,        // any other failure of the file system (see `error`)
};

// The outcome of making a folder or file; `where` names the path concerned relative to the
// output folder ("" for the output folder itself), `error` the errno behind it (0 when none).
struct WriteOutcome {
    WriteProblem problem = WriteProblem::kNone;
    int error = 0;
    std::string where;

    bool ok() const { return problem == WriteProblem::kNone; }
};

// The outcome as a short English phrase, e.g. "a symbolic link is in the way at (NPK)a.npk".
std::string describe(const WriteOutcome& outcome);

// Receives a file's bytes in order, in pieces; false stops the writing.
using ByteSink = std::function<bool(std::span<const std::uint8_t>)>;
// Hands the whole file to the sink; false when it cannot be made or the sink refused.
using ByteProducer = std::function<bool(const ByteSink&)>;

// An open folder below (or at) the output folder with its path relative to it; closed when it
// goes.
class OpenFolder {
  public:
    OpenFolder() = default;
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool isOpen() const { return handle_ != kNone; }
    // "" for the output folder, else its names joined by '/', with no trailing '/'.
    const std::string& path() const { return path_; }

  private:
    friend WriteOutcome openOutputFolder(const std::string&, OpenFolder&);
    friend WriteOutcome openSubfolder(const OpenFolder&, std::span<const std::string>, OpenFolder&);
    friend WriteOutcome writeFileIn(const OpenFolder&, const std::string&, const ByteProducer&);
    // The folder's descriptor (Linux) or handle (Windows).
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
    std::string path_;
};

// Opens the output folder (an empty path is the current folder), making it and the folders
// above it when it is missing. A link there is followed: the user chose the folder. A link to
// nothing is reported (kOutputFolder), not made into a folder.
WriteOutcome openOutputFolder(const std::string& path, OpenFolder& out);

// Opens the folders `names` one inside the other below `base`, making the missing ones. Each
// name is one path component; a link, a file or "."/".." in the way is reported and `out`
// stays closed.
WriteOutcome openSubfolder(const OpenFolder& base, std::span<const std::string> names,
                           OpenFolder& out);

// Writes the file `name` in `folder` with the bytes `produce` gives, replacing an earlier
// regular file of that name (its mode is kept) only once the new one is complete. A link,
// folder or other non-file at the name is reported and left as it is.
WriteOutcome writeFileIn(const OpenFolder& folder, const std::string& name,
                         const ByteProducer& produce);

}  // namespace vantor
