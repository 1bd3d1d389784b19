#pragma once
// Extraction of frames, textures, index data and whole entries into the folder tree under the
// user's output folder:
//
//   <output>/(NPK)<archive file name>/                     entries as IMG files
//   <output>/(NPK)<archive file name>/(IMG)<IMG file name>/ 帧号<n>.PNG, 帧号<n>.PID,
//                                                          DDS贴图<n>.PNG, DDS贴图<n>.dds
//   .../(IMG)<IMG file name>/(CID)Palette<k>/               帧号<n>.PNG of a version-6 IMG
//
// Nothing is ever written outside the output folder, whatever the names: every folder and file
// name made from an archive path, IMG path or entry name is one path component (no '/', no NUL)
// and never "", "." or ".." (see safePathComponent), and no symbolic link below the output
// folder is followed (see output_folder.h). Files written by one extraction never replace each
// other.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codecs/png_compression.h"
#include "containers/frame_access.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "io/output_folder.h"

namespace vantor {

// Where an extraction writes, all as native (UTF-8) paths. Archive entry names are GBK bytes:
// convert them (gbkToUtf8) before they go in here.
struct ExtractionPlace {
    // The output folder; an empty one means the current folder.
    std::string outputFolder;
    // The archive's path; its file-name part names the NPK folder.
    std::string npkPath = "newNPK.npk";
    // The IMG's entry name, or the path of an IMG file opened on its own; its file-name part
    // names the IMG folder.
    std::string imgPath = "newIMG.img";
    // How the PNG files written there are compressed.
    PngCompression pngCompression = PngCompression::kDefault;
};

// The folders, each with a trailing '/'. They are only computed here; the extractions below
// create every folder on the way (an existing folder is fine) before they write.
std::string outputRoot(const ExtractionPlace& place);
// outputRoot + "(NPK)" + fileNamePart(npkPath).
std::string npkFolder(const ExtractionPlace& place);
// npkFolder + "(IMG)" + fileNamePart(imgPath).
std::string imgFolder(const ExtractionPlace& place);
// imgFolder + "(CID)Palette" + k.
std::string paletteFolder(const ExtractionPlace& place, std::int32_t k);

// Opens imgFolder(place) below the output folder, making the missing folders on the way, with
// the same guards as the extractions below (no link below the output folder followed). Other
// files of an IMG (its palettes) are written there with writeFileIn.
WriteOutcome openImgFolder(const ExtractionPlace& place, OpenFolder& out);

// `name` as a single path component: every '/' and NUL byte becomes '_', and a result that
// would be "", "." or ".." gets a leading '_' ("_", "_.", "_..") so it cannot address the
// folder itself or its parent.
std::string safePathComponent(std::string_view name);

// Paths of the extracted files. n is the frame's or texture's list index; a frame picture of a
// version-6 IMG lies in paletteFolder(k), every other file of an IMG in imgFolder.
std::string framePngPath(const ImgFile& img, std::int32_t n, std::int32_t k,
                         const ExtractionPlace& place);                    // "帧号" n ".PNG"
std::string framePidPath(std::int32_t n, const ExtractionPlace& place);    // "帧号" n ".PID"
std::string texturePngPath(std::int32_t n, const ExtractionPlace& place);  // "DDS贴图" n ".PNG"
std::string textureDdsPath(std::int32_t n, const ExtractionPlace& place);  // "DDS贴图" n ".dds"
// npkFolder + safePathComponent(safeFileName(entryName)); entryName in UTF-8.
std::string entryFilePath(std::string_view entryName, const ExtractionPlace& place);

// Why a step of an extraction wrote no file.
enum class SkipReason {
    kNone,               // the file was written
    kInvalidIndex,       // no such frame, texture or entry
    kNotApplicable,      // index data of a frame that is not an index-colour frame
    kNoData,             // the data cannot be decoded
    kPaletteOutOfRange,  // the IMG has no colour scheme of that number
    kNoImg,              // the IMG of a job could not be had
    kEntryCut,           // the archive ends inside the entry's bytes: a damaged entry
    kWrite,              // the file or a folder on its way could not be made; see `write`
};

// The outcome of one file of an extraction; true when it was written.
struct ExtractionResult {
    SkipReason reason = SkipReason::kNone;
    // Why the file or its folder could not be made (reason kWrite), with the path concerned.
    WriteOutcome write;
    // The reason as a short English phrase; "" when written.
    std::string text;

    explicit operator bool() const { return reason == SkipReason::kNone; }
};

// Single extractions. Each creates its folders below the output folder and writes its file
// crash-safe (an earlier file of that name is replaced once the new one is complete). Nothing
// below the output folder is followed if it is a symbolic link: a link in the way is reported
// and the file is not written. An invalid index, data that cannot be decoded or a colour scheme
// the IMG lacks is refused before any folder is made.

// Frame n's picture (a link frame gives its target's) with colour scheme k (used by version 6
// only) as a PNG file.
ExtractionResult extractFramePng(const ImgFile& img, std::int32_t n, std::int32_t k,
                                 const ExtractionPlace& place, DecodeCache* cache = nullptr);
// Frame n's palette indices as a PID file; only for an index-colour frame (format 14) of a
// version-4 or version-6 IMG. Stored zlib data is inflated into at most width × height bytes.
ExtractionResult extractFramePid(const ImgFile& img, std::int32_t n, const ExtractionPlace& place);
// Texture n of a version-5 IMG, decoded, as a PNG file.
ExtractionResult extractTexturePng(const ImgFile& img, std::int32_t n,
                                   const ExtractionPlace& place);
// Texture n's stored DDS file, inflated (into at most what its own header's size can need)
// and written unchanged.
ExtractionResult extractTextureDds(const ImgFile& img, std::int32_t n,
                                   const ExtractionPlace& place);
// The entry's bytes exactly as stored, to entryFilePath(entryName); entryName is the entry's
// name in UTF-8.
ExtractionResult extractEntryFile(const NpkPack& pack, std::uint32_t index,
                                  std::string_view entryName, const ExtractionPlace& place);

// Outcome of a loop over every frame or texture: written + skipped + passed = the number of
// steps. `passed` counts steps with nothing of the kind to write (index data of a frame that is
// not an index-colour frame); `skipped` counts files that should have been written and were not.
struct ExtractionCounts {
    std::uint32_t written = 0;
    std::uint32_t skipped = 0;
    std::uint32_t passed = 0;

    bool operator==(const ExtractionCounts&) const = default;
};

// Files that were skipped: one file (step ≥ 0), or every skipped file of a job that could not
// start at all (step −1: its IMG could not be had, its folder could not be made, its colour
// scheme does not exist).
struct SkippedFiles {
    // The job (0 for the loops over one IMG; the position in the list for entry files).
    std::size_t job = 0;
    // The frame's or texture's number, or −1 for the whole job.
    std::int32_t step = -1;
    std::uint32_t files = 1;
    ExtractionResult why;
};

// A job whose folder (or entry file) would have been one an earlier job of the same extraction
// writes: it went to another name instead. Paths are relative to the output folder.
struct RenamedTarget {
    std::size_t job = 0;
    std::size_t earlierJob = 0;
    std::string wanted;
    std::string given;
};

// What an extraction tells beside its counts, in job order and step order within a job.
struct ExtractionLog {
    std::vector<SkippedFiles> skipped;
    std::vector<RenamedTarget> renamed;
};

// Called before the work of each step with the step's number (from 1) and the number of steps.
using ExtractionProgress = std::function<void(std::uint32_t step, std::uint32_t count)>;

// Every frame or texture of the IMG in order, each exactly as the single extraction. A step
// whose file is not written is counted and, when `log` is given, reported there; the rest go
// on.
ExtractionCounts extractAllFramePngs(const ImgFile& img, std::int32_t k,
                                     const ExtractionPlace& place,
                                     const ExtractionProgress& progress = {},
                                     ExtractionLog* log = nullptr);
ExtractionCounts extractAllFramePids(const ImgFile& img, const ExtractionPlace& place,
                                     const ExtractionProgress& progress = {},
                                     ExtractionLog* log = nullptr);
ExtractionCounts extractAllTexturePngs(const ImgFile& img, const ExtractionPlace& place,
                                       const ExtractionProgress& progress = {},
                                       ExtractionLog* log = nullptr);
ExtractionCounts extractAllTextureDds(const ImgFile& img, const ExtractionPlace& place,
                                      const ExtractionProgress& progress = {},
                                      ExtractionLog* log = nullptr);

// The files of one of the loops above.
enum class ExtractionKind {
    kFramePngs,    // extractAllFramePngs
    kFramePids,    // extractAllFramePids
    kTexturePngs,  // extractAllTexturePngs
    kTextureDds,   // extractAllTextureDds
};

// The loop's number of steps for the IMG: its frames, or its textures.
std::uint32_t extractionSteps(const ImgFile& img, ExtractionKind kind);

// Gives the IMG of a job; nullptr when it cannot be had (every step of the job is then skipped).
// It may run on any worker thread, at the same time as the sources of other jobs.
using ImgSource = std::function<std::shared_ptr<const ImgFile>()>;

// One IMG of an extraction over many IMGs.
struct ExtractionJob {
    ExtractionPlace place;
    // extractionSteps of the IMG the source gives.
    std::uint32_t steps = 0;
    ImgSource source;
};

// The IMG folder each job with steps writes into, relative to its output folder, in job order:
// the job's imgFolder, except that a job whose folder an earlier job already takes gets the
// name with " (2)", " (3)"… before its extension (the lowest number no other job takes), and a
// RenamedTarget in `renamed`. No file of one job can then replace a file of another.
std::vector<std::string> plannedImgFolders(std::span<const ExtractionJob> jobs,
                                           std::vector<RenamedTarget>& renamed);

// The loop of `kind` (colour scheme k for frame pictures) over every job, on up to `threads`
// threads (0 counts as 1), each job in its folder of plannedImgFolders: the same files with the
// same bytes, the same counts (per job, in job order) and the same log whatever the number of
// threads. Work is handed out per step, so two threads share even a single large IMG. A job's
// source is called once, by the first worker that reaches the job, and its IMG is let go after
// its last step, so only the IMGs in work are held at a time. `progress` is called after each
// finished step with the steps finished so far and the steps of all jobs; its calls never
// overlap and the number never falls.
std::vector<ExtractionCounts> extractInParallel(std::span<const ExtractionJob> jobs,
                                                ExtractionKind kind, std::int32_t k,
                                                unsigned threads,
                                                const ExtractionProgress& progress = {},
                                                ExtractionLog* log = nullptr);

// Each entry indices[i] as extractEntryFile with the name names[i] (UTF-8) would write it, on up
// to `threads` threads; an index without a name is skipped. An entry whose file an earlier
// entry of the list takes gets the name with " (2)", " (3)"… before its extension (a
// RenamedTarget in the log), so every entry written is a file of its own. `progress` as for
// extractInParallel.
ExtractionCounts extractEntryFiles(const NpkPack& pack, std::span<const std::uint32_t> indices,
                                   std::span<const std::string> names, const ExtractionPlace& place,
                                   unsigned threads, const ExtractionProgress& progress = {},
                                   ExtractionLog* log = nullptr);

// Writes the file `name` into imgFolder(place) (folders made as for the extractions above, no
// link followed, crash-safe) with the bytes `produce` gives. Fails with kWrite when a folder or
// the file cannot be made.
ExtractionResult writeImgFolderFile(const ExtractionPlace& place, const std::string& name,
                                    const ByteProducer& produce);

}  // namespace vantor
