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
// and never "", "." or ".." (see SafePathComponent).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "containers/frame_access.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"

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
};

// The folders, each with a trailing '/'. They are only computed here; the extractions below
// create every folder on the way (an existing folder is fine) before they write.
std::string OutputRoot(const ExtractionPlace& place);
// OutputRoot + "(NPK)" + FileNamePart(npkPath).
std::string NpkFolder(const ExtractionPlace& place);
// NpkFolder + "(IMG)" + FileNamePart(imgPath).
std::string ImgFolder(const ExtractionPlace& place);
// ImgFolder + "(CID)Palette" + k.
std::string PaletteFolder(const ExtractionPlace& place, std::int32_t k);

// `name` as a single path component: every '/' and NUL byte becomes '_', and a result that
// would be "", "." or ".." gets a leading '_' ("_", "_.", "_..") so it cannot address the
// folder itself or its parent.
std::string SafePathComponent(std::string_view name);

// Paths of the extracted files. n is the frame's or texture's list index; a frame picture of a
// version-6 IMG lies in PaletteFolder(k), every other file of an IMG in ImgFolder.
std::string framePngPath(const ImgFile& img, std::int32_t n, std::int32_t k,
                         const ExtractionPlace& place);                    // "帧号" n ".PNG"
std::string framePidPath(std::int32_t n, const ExtractionPlace& place);    // "帧号" n ".PID"
std::string texturePngPath(std::int32_t n, const ExtractionPlace& place);  // "DDS贴图" n ".PNG"
std::string textureDdsPath(std::int32_t n, const ExtractionPlace& place);  // "DDS贴图" n ".dds"
// NpkFolder + SafePathComponent(SafeFileName(entryName)); entryName in UTF-8.
std::string entryFilePath(std::string_view entryName, const ExtractionPlace& place);

// Single extractions; each creates its folders, writes its file crash-safe (an existing file is
// replaced) and returns true when the file was written. They return false, writing nothing, for
// an invalid index or data that cannot be decoded.

// Frame n's picture (a link frame gives its target's) with colour scheme k (used by version 6
// only) as a PNG file.
bool extractFramePng(const ImgFile& img, std::int32_t n, std::int32_t k,
                     const ExtractionPlace& place, TextureCache* cache = nullptr);
// Frame n's palette indices as a PID file; only for an index-colour frame (format 14) of a
// version-4 or version-6 IMG. Stored zlib data is inflated into at most width × height bytes.
bool extractFramePid(const ImgFile& img, std::int32_t n, const ExtractionPlace& place);
// Texture n of a version-5 IMG, decoded, as a PNG file.
bool extractTexturePng(const ImgFile& img, std::int32_t n, const ExtractionPlace& place);
// Texture n's stored DDS file, inflated (into at most what its own header's size can need)
// and written unchanged.
bool extractTextureDds(const ImgFile& img, std::int32_t n, const ExtractionPlace& place);
// The entry's bytes exactly as stored, to entryFilePath(entryName); entryName is the entry's
// name in UTF-8.
bool extractEntryFile(const NpkPack& pack, std::uint32_t index, std::string_view entryName,
                      const ExtractionPlace& place);

// Outcome of a loop over every frame or texture: written + skipped = the number of steps.
struct ExtractionCounts {
    std::uint32_t written = 0;
    std::uint32_t skipped = 0;

    bool operator==(const ExtractionCounts&) const = default;
};

// Called before the work of each step with the step's number (from 1) and the number of steps.
using ExtractionProgress = std::function<void(std::uint32_t step, std::uint32_t count)>;

// Every frame or texture of the IMG in order, each exactly as the single extraction; a step
// whose file is not written (no data, a write failure, or for index data a frame that is not an
// index-colour frame) is skipped and counts as done.
ExtractionCounts extractAllFramePngs(const ImgFile& img, std::int32_t k,
                                     const ExtractionPlace& place,
                                     const ExtractionProgress& progress = {});
ExtractionCounts extractAllFramePids(const ImgFile& img, const ExtractionPlace& place,
                                     const ExtractionProgress& progress = {});
ExtractionCounts extractAllTexturePngs(const ImgFile& img, const ExtractionPlace& place,
                                       const ExtractionProgress& progress = {});
ExtractionCounts extractAllTextureDds(const ImgFile& img, const ExtractionPlace& place,
                                      const ExtractionProgress& progress = {});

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

// The loop of `kind` (colour scheme k for frame pictures) over every job, on up to `threads`
// threads (0 counts as 1): the same files with the same bytes as the loops above run job after
// job, whatever the number of threads, and the counts of each job in job order. Work is handed
// out per step, so two threads share even a single large IMG. A job's source is called once,
// by the first worker that reaches the job, and its IMG is let go after its last step, so only
// the IMGs in work are held at a time. Jobs whose files land in the same folder are worked on
// step by step in job order, so a later job's file replaces an earlier one's as it would in
// sequence. `progress` is called after each finished piece of work with the steps finished so
// far and the steps of all jobs; its calls never overlap and the number never falls.
std::vector<ExtractionCounts> extractInParallel(std::span<const ExtractionJob> jobs,
                                                ExtractionKind kind, std::int32_t k,
                                                unsigned threads,
                                                const ExtractionProgress& progress = {});

// Each entry indices[i] as extractEntryFile with the name names[i] (UTF-8) would write it, on up
// to `threads` threads; an index without a name is skipped. Entries that would land in the same
// file are written one after the other in list order, so the last one's bytes remain, as in
// sequence. `progress` as for extractInParallel.
ExtractionCounts extractEntryFiles(const NpkPack& pack, std::span<const std::uint32_t> indices,
                                   std::span<const std::string> names, const ExtractionPlace& place,
                                   unsigned threads, const ExtractionProgress& progress = {});

}  // namespace vantor
