/*
 * Writes the frames and textures of an IMG, or the raw entries of an NPK, to files below an output
 * folder. A single frame or texture is checked, then decoded into memory, and only then are its
 * folders opened, so a refused item leaves no folder behind. The whole-IMG loops split that path:
 * startJob makes the checks shared by all steps and opens the folder once, jobStep produces one
 * file, and tally counts the result as written, skipped or passed. The parallel run does the same
 * with one JobState per job, which the workers share, loading the IMG on the first step and
 * dropping it after the last.
 */
#include "containers/extraction.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "codecs/palette_files.h"
#include "codecs/png_file.h"
#include "containers/parallel_steps.h"
#include "settings/path_helpers.h"

namespace vantor {

namespace {

// Both prefixes serve the writing code and the path functions further down, which keeps a path
// told to a caller equal to the file written when nothing is renamed.
constexpr std::string_view kFramePrefix = "帧号";
constexpr std::string_view kTexturePrefix = "DDS贴图";

// The number is not padded: frame 7 gives "帧号7.PNG" and frame 10 gives "帧号10.PNG", so a listing
// sorted as text puts 10 before 7.
std::string numbered(std::string_view prefix, std::int32_t n, std::string_view extension) {
    std::string name(prefix);
    name += std::to_string(n);
    name += extension;
    return name;
}

// The tag goes in front before the cleaning, so this component can never come out empty, "." or
// "..", whatever the path holds.
std::string npkComponent(const ExtractionPlace& place) {
    return safePathComponent("(NPK)" + fileNamePart(place.npkPath));
}

std::string imgComponent(const ExtractionPlace& place) {
    return safePathComponent("(IMG)" + fileNamePart(place.imgPath));
}

std::string paletteComponent(std::int32_t k) {
    return "(CID)Palette" + std::to_string(k);
}

// An entry name gets no tag, so here safePathComponent's rule for empty and dot names can matter;
// it runs last so that its guarantees hold for the final text.
std::string entryComponent(std::string_view entryName) {
    return safePathComponent(safeFileName(entryName));
}

// The switch has no default label, which lets a compiler warn when a new kind is added without a
// name here.
std::string fileName(ExtractionKind kind, std::int32_t n) {
    switch (kind) {
        case ExtractionKind::kFramePngs:
            return numbered(kFramePrefix, n, ".PNG");
        case ExtractionKind::kFramePids:
            return numbered(kFramePrefix, n, ".PID");
        case ExtractionKind::kTexturePngs:
            return numbered(kTexturePrefix, n, ".PNG");
        case ExtractionKind::kTextureDds:
            return numbered(kTexturePrefix, n, ".dds");
    }
    return {};
}

// `name` with " (number)" before its extension (or at its end when it has none).
std::string numberedName(const std::string& name, std::uint32_t number) {
    const std::string tag = " (" + std::to_string(number) + ")";
    // Only the last dot counts: "a.b.img" with 2 becomes "a.b (2).img". A name whose only dot is
    // its first character, such as ".img", has no extension and becomes ".img (2)".
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name + tag;
    return name.substr(0, dot) + tag + name.substr(dot);
}

// For refusals that have nothing to do with writing: the write outcome in the middle stays at its
// default.
ExtractionResult skip(SkipReason reason, std::string text) {
    return {reason, {}, std::move(text)};
}

ExtractionResult writeFailure(WriteOutcome outcome) {
    // The text has to be taken before the outcome is moved into the result on the next line.
    std::string text = describe(outcome);
    return {SkipReason::kWrite, std::move(outcome), std::move(text)};
}

// The decoding steps index img.frames with [] and no check of their own, so they rely on this
// having held for n.
bool validFrame(const ImgFile& img, std::int32_t n) {
    return n >= 0 && static_cast<std::uint64_t>(n) < img.frames.size();
}

bool validTexture(const ImgFile& img, std::int32_t n) {
    return n >= 0 && static_cast<std::uint64_t>(n) < img.textures.size();
}

// The range test stands before the format test because && stops at the first false, so a bad n
// never reaches the indexing. The format marks index colour only in versions 4 and 6; in other
// versions the same value does not count.
bool isIndexFrame(const ImgFile& img, std::int32_t n) {
    return (img.version == 4 || img.version == 6) && validFrame(img, n) &&
           img.frames[static_cast<std::size_t>(n)].format == kArgb1555;
}

// Refuses a colour scheme a version-6 IMG lacks, before anything is decoded or made.
ExtractionResult checkScheme(const ImgFile& img, ExtractionKind kind, std::int32_t k) {
    // k matters only for PNG files of version-6 frames; in all other cases any k passes, since it
    // is not used. With 3 palettes, 0 to 2 pass and -1 or 3 are refused; with none, every k is
    // refused.
    if (kind != ExtractionKind::kFramePngs || img.version != 6) return {};
    if (k >= 0 && static_cast<std::uint64_t>(k) < img.palettes.size()) return {};
    return skip(SkipReason::kPaletteOutOfRange, "colour scheme " + std::to_string(k) +
                                                    " out of range (the IMG has " +
                                                    std::to_string(img.palettes.size()) + ")");
}

// What step n of `kind` can write at all.
ExtractionResult checkStep(const ImgFile& img, ExtractionKind kind, std::int32_t n,
                           std::int32_t k) {
    // The index is tested first, so a false isIndexFrame further down can only mean a frame of
    // another sort. That difference matters to tally, which counts kNotApplicable as passed but
    // kInvalidIndex as skipped.
    const bool frames = kind == ExtractionKind::kFramePngs || kind == ExtractionKind::kFramePids;
    if (frames ? !validFrame(img, n) : !validTexture(img, n)) {
        return skip(SkipReason::kInvalidIndex,
                    (frames ? "no frame " : "no texture ") + std::to_string(n));
    }
    if (kind == ExtractionKind::kFramePids && !isIndexFrame(img, n)) {
        return skip(SkipReason::kNotApplicable,
                    "frame " + std::to_string(n) + " is not an index-colour frame");
    }
    return checkScheme(img, kind, k);
}

// A step's file, decoded before anything is made: a picture or plain bytes.
struct Encoded {
    PixelMatrix picture;
    ByteStream bytes;
    // Tells writeEncoded which of the two members to use; the other one is left empty. A picture
    // is still raw pixels here and becomes PNG data only while the file is being written.
    bool isPicture = false;
};

// Needs an n that isIndexFrame accepted. The stored bytes are fetched, inflated to one palette
// index per pixel and wrapped with the frame's width and height; no colours are looked up, so no
// colour scheme is involved.
bool encodeFramePid(const ImgFile& img, std::int32_t n, Encoded& out) {
    const FrameInfo& frame = img.frames[static_cast<std::size_t>(n)];
    ByteStream stored;
    if (!frameBytes(img, n, stored)) return false;
    // An index-colour frame holds one byte per pixel, so that is all the room inflation needs.
    ByteStream indices;
    // The width is widened before the multiplication so that the product is formed in 64 bits:
    // 70000 by 70000 is 4900000000, more than 32 bits hold.
    if (stored.decompressTo(frame.compression, indices,
                            std::uint64_t{frame.width} * frame.height) != 0) {
        return false;
    }
    out.bytes = encodePid(frame.width, frame.height, indices.bytes());
    return true;
}

bool encodeTextureDds(const ImgFile& img, std::int32_t n, Encoded& out) {
    return textureFile(img, n, out.bytes);
}

// Decodes step n, which checkStep allowed; false when the data cannot be decoded.
bool encodeStep(const ImgFile& img, ExtractionKind kind, std::int32_t n, std::int32_t k,
                DecodeCache* cache, Encoded& out) {
    // Only frame pictures depend on the colour scheme and use the cache; the other three kinds are
    // determined by n alone.
    switch (kind) {
        case ExtractionKind::kFramePngs:
            out.isPicture = true;
            // A picture with no pixels cannot be a PNG file.
            return framePixels(img, n, img.version == 6 ? k : 0, out.picture, cache) &&
                   !out.picture.isEmpty();
        case ExtractionKind::kFramePids:
            return encodeFramePid(img, n, out);
        case ExtractionKind::kTexturePngs:
            out.isPicture = true;
            return texturePixels(img, n, out.picture) && !out.picture.isEmpty();
        case ExtractionKind::kTextureDds:
            return encodeTextureDds(img, n, out);
    }
    return false;
}

ExtractionResult writeEncoded(const OpenFolder& folder, const std::string& name,
                              const Encoded& encoded, PngCompression compression) {
    // The producer refers to `encoded` without copying it, so it may be called only while this
    // function runs.
    const ByteProducer produce = [&encoded, compression](const ByteSink& sink) {
        return encoded.isPicture ? writePng(encoded.picture, sink, compression)
                                 : sink(encoded.bytes.bytes());
    };
    WriteOutcome outcome = writeFileIn(folder, name, produce);
    if (!outcome.ok()) return writeFailure(std::move(outcome));
    return {};
}

// The folders below the output folder that the files of `kind` go into.
std::vector<std::string> folderNames(const ImgFile& img, ExtractionKind kind, std::int32_t k,
                                     const ExtractionPlace& place, const std::string& imgName) {
    // The order is the nesting, outermost first, as in (NPK)a.npk, (IMG)b.img, (CID)Palette1. The
    // IMG's name is passed in rather than worked out here because a parallel run may have renamed
    // it.
    std::vector<std::string> names = {npkComponent(place), imgName};
    if (kind == ExtractionKind::kFramePngs && img.version == 6)
        names.push_back(paletteComponent(k));
    return names;
}

// The output folder is opened first and the names are then followed from it; `out` is meaningful
// only when the outcome is ok.
WriteOutcome openFolders(const ExtractionPlace& place, std::span<const std::string> names,
                         OpenFolder& out) {
    OpenFolder root;
    WriteOutcome outcome = openOutputFolder(place.outputFolder, root);
    if (!outcome.ok()) return outcome;
    return openSubfolder(root, names, out);
}

// The single extraction of step n, each check made before any folder is.
ExtractionResult extractOne(const ImgFile& img, ExtractionKind kind, std::int32_t n, std::int32_t k,
                            const ExtractionPlace& place, DecodeCache* cache) {
    ExtractionResult checked = checkStep(img, kind, n, k);
    if (!checked) return checked;
    Encoded encoded;
    if (!encodeStep(img, kind, n, k, cache, encoded))
        return skip(SkipReason::kNoData, "the data cannot be decoded");
    OpenFolder folder;
    WriteOutcome outcome =
        openFolders(place, folderNames(img, kind, k, place, imgComponent(place)), folder);
    if (!outcome.ok()) return writeFailure(std::move(outcome));
    return writeEncoded(folder, fileName(kind, n), encoded, place.pngCompression);
}

// Whether any step of `kind` has a file to write.
bool anythingToWrite(const ImgFile& img, ExtractionKind kind) {
    // For the other kinds every step is a candidate, so a nonzero count is enough. For PID files
    // the frames are searched up to the first index-colour one, so that an IMG without any gets no
    // empty folder.
    if (kind != ExtractionKind::kFramePids) return extractionSteps(img, kind) != 0;
    for (std::size_t n = 0; n < img.frames.size(); ++n) {
        if (isIndexFrame(img, static_cast<std::int32_t>(n))) return true;
    }
    return false;
}

// A job once its IMG is had: its folder open, or why none of its files can be written.
struct JobStart {
    // Left unopened when the start failed and also when there is nothing to write, so a job that
    // has not failed does not by itself mean an open folder.
    OpenFolder folder;
    ExtractionResult failure;

    bool failed() const { return failure.reason != SkipReason::kNone; }
};

// The tests run before the folders are opened, so a job refused as a whole leaves nothing on disk.
// `imgName` is the folder name already settled for this job, renamed or not.
JobStart startJob(const ImgFile* img, ExtractionKind kind, std::int32_t k,
                  const ExtractionPlace& place, const std::string& imgName) {
    JobStart start;
    if (img == nullptr) {
        start.failure = skip(SkipReason::kNoImg, "not an IMG file that can be read");
        return start;
    }
    start.failure = checkScheme(*img, kind, k);
    // Pictures beyond what the IMG's bytes can hold (one texture cut whole many times) would
    // make work without bound: the IMG is damaged.
    if (!start.failed() && kind == ExtractionKind::kFramePngs && !framesFitStoredBytes(*img)) {
        start.failure = skip(SkipReason::kNoData,
                             "the IMG is damaged: its frames claim far more pixels than its "
                             "bytes hold");
    }
    // Having nothing to write is not a failure. The job then runs with no folder, and jobStep
    // turns away each of its steps before the folder would be used.
    if (start.failed() || !anythingToWrite(*img, kind)) return start;
    WriteOutcome outcome =
        openFolders(place, folderNames(*img, kind, k, place, imgName), start.folder);
    if (!outcome.ok()) start.failure = writeFailure(std::move(outcome));
    return start;
}

// Step n of a started job; its PNG files compressed at `compression`.
ExtractionResult jobStep(const ImgFile* img, const JobStart& start, ExtractionKind kind,
                         std::int32_t n, std::int32_t k, PngCompression compression,
                         DecodeCache& cache) {
    // This comes before the test for a failed start so that frames which could never give a PID
    // file do not count as lost. If the folder of an IMG with 10 frames, 4 of them index-colour,
    // cannot be opened, the result is 4 skipped and 6 passed.
    if (img != nullptr && kind == ExtractionKind::kFramePids && !isIndexFrame(*img, n))
        return checkStep(*img, kind, n, k);
    // startJob marks a null img as failed, so past this line img is not null.
    if (start.failed()) return start.failure;
    // The index is checked again for each step because in a parallel run the step count comes with
    // the job, not from the loaded IMG, and may exceed what the IMG has.
    ExtractionResult checked = checkStep(*img, kind, n, k);
    if (!checked) return checked;
    Encoded encoded;
    if (!encodeStep(*img, kind, n, k, &cache, encoded))
        return skip(SkipReason::kNoData, "the data cannot be decoded");
    return writeEncoded(start.folder, fileName(kind, n), encoded, compression);
}

// Counts one step's result; a skipped file is logged unless its job could not start (that is
// one line for the whole job, added at the end).
template <typename Count>
void tally(const ExtractionResult& result, const JobStart& start, Count& written, Count& skipped,
           Count& passed, const std::function<void(ExtractionResult)>& logStep) {
    // Count is a plain number in the one-thread loop and a std::atomic in the parallel run; ++
    // works for both.
    if (result) {
        ++written;
    } else if (result.reason == SkipReason::kNotApplicable) {
        // Passed files are counted but not logged, as nothing went wrong with them.
        ++passed;
    } else {
        ++skipped;
        if (!start.failed() && logStep) logStep(result);
    }
}

// One IMG's loop of `kind`, each step exactly as the single extraction.
ExtractionCounts extractAll(const ImgFile& img, ExtractionKind kind, std::int32_t k,
                            const ExtractionPlace& place, const ExtractionProgress& progress,
                            ExtractionLog* log) {
    const JobStart start = startJob(&img, kind, k, place, imgComponent(place));
    // Frames of a version-5 IMG cut their pictures out of shared textures, and links show
    // other frames: decode each once.
    DecodeCache cache;
    ExtractionCounts counts;
    const std::uint32_t steps = extractionSteps(img, kind);
    for (std::uint32_t i = 0; i < steps; ++i) {
        // Reported before the step is done, so the first number is the step now being worked on,
        // from 1 to `steps`.
        if (progress) progress(i + 1, steps);
        const auto n = static_cast<std::int32_t>(i);
        tally(jobStep(&img, start, kind, n, k, place.pngCompression, cache), start, counts.written,
              counts.skipped, counts.passed, [&](ExtractionResult why) {
                  if (log) log->skipped.push_back({0, n, 1, std::move(why)});
              });
    }
    // Step -1 stands for the whole job, with the number of files lost as its count. The test on
    // the count keeps out a failed job that had no file to lose.
    if (log && start.failed() && counts.skipped != 0)
        log->skipped.push_back({0, -1, counts.skipped, start.failure});
    return counts;
}

// Names for targets that must not share a file: each target keeps its name when no earlier
// target took it first; a later one gets the lowest " (n)" name that no target takes.
struct WantedName {
    std::string group;   // targets that can clash: one output folder and parent folder
    std::string parent;  // the parent folder relative to the output folder
    std::string name;
    bool active = true;  // an inactive target writes nothing and takes no name
};

std::vector<std::string> distinctNames(const std::vector<WantedName>& wanted,
                                       std::vector<RenamedTarget>& renamed) {
    // Group, then name, to the index of the target holding that name.
    std::map<std::string, std::map<std::string, std::size_t>> taken;
    std::vector<std::string> given(wanted.size());
    std::vector<std::size_t> later;
    // All original names are claimed before any number is given out, so a renamed target cannot
    // take a name that a later one already has. For "a.img", "a.img", "a (2).img" the third keeps
    // its name and the second becomes "a (3).img".
    for (std::size_t j = 0; j < wanted.size(); ++j) {
        given[j] = wanted[j].name;
        if (!wanted[j].active) continue;
        if (!taken[wanted[j].group].try_emplace(wanted[j].name, j).second) later.push_back(j);
    }
    const auto relative = [&](std::size_t j, const std::string& name) {
        return wanted[j].parent + '/' + name;
    };
    // `later` is in rising order, so among several clashing targets the earlier one gets the lower
    // number.
    for (const std::size_t j : later) {
        auto& names = taken[wanted[j].group];
        for (std::uint32_t number = 2;; ++number) {
            std::string candidate = numberedName(wanted[j].name, number);
            // One call both tests and claims the name, so the next target with the same wish moves
            // on to a higher number. A failed try leaves the map as it was.
            if (names.try_emplace(candidate, j).second) {
                given[j] = std::move(candidate);
                break;
            }
        }
        // The wanted name is certain to be in the map, since finding it there is what put j into
        // `later`; its value is the target that kept the name.
        renamed.push_back(
            {j, names.at(wanted[j].name), relative(j, wanted[j].name), relative(j, given[j])});
    }
    return given;
}

// The IMG folder name of each job.
std::vector<std::string> plannedImgNames(std::span<const ExtractionJob> jobs,
                                         std::vector<RenamedTarget>& renamed) {
    std::vector<WantedName> wanted;
    for (const ExtractionJob& job : jobs) {
        const std::string parent = npkComponent(job.place);
        // The zero byte separates the two parts of the key: a cleaned component cannot contain
        // one, so different pairs cannot run together into the same key. outputRoot makes "out"
        // and "out/" the same group.
        wanted.push_back({outputRoot(job.place) + '\0' + parent, parent, imgComponent(job.place),
                          job.steps != 0});
    }
    return distinctNames(wanted, renamed);
}

}  // namespace

// Makes any text a single folder or file name: "a/b" becomes "a_b", ".." becomes "_.." and an
// empty name becomes "_". Different names can end up equal, which is why distinctNames is given
// names that have already been cleaned.
std::string safePathComponent(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        // Working byte by byte leaves UTF-8 text intact, because neither of these two values
        // occurs inside a multi-byte character.
        if (c == '/' || c == '\0') c = '_';
    }
    if (out.empty() || out == "." || out == "..") out.insert(0, 1, '_');
    return out;
}

WriteOutcome openImgFolder(const ExtractionPlace& place, OpenFolder& out) {
    const std::string names[] = {npkComponent(place), imgComponent(place)};
    return openFolders(place, names, out);
}

std::string outputRoot(const ExtractionPlace& place) {
    // The empty case must come first, as back() is undefined on an empty string. Otherwise one
    // slash is ensured: "out" gives "out/", and "/" stays "/".
    if (place.outputFolder.empty()) return "./";
    std::string root = place.outputFolder;
    if (root.back() != '/') root += '/';
    return root;
}

// This and the path functions after it only build text and touch nothing on disk. They have to
// spell the components as npkComponent and its neighbours do, or the paths would no longer match
// what gets written.
std::string npkFolder(const ExtractionPlace& place) {
    return outputRoot(place) + safePathComponent("(NPK)" + fileNamePart(place.npkPath)) + '/';
}

std::string imgFolder(const ExtractionPlace& place) {
    return npkFolder(place) + safePathComponent("(IMG)" + fileNamePart(place.imgPath)) + '/';
}

std::string paletteFolder(const ExtractionPlace& place, std::int32_t k) {
    return imgFolder(place) + "(CID)Palette" + std::to_string(k) + '/';
}

// Only version 6 has the extra palette folder, the same rule as in folderNames. Neither n nor k is
// checked, so a path comes back even for a frame that does not exist.
std::string framePngPath(const ImgFile& img, std::int32_t n, std::int32_t k,
                         const ExtractionPlace& place) {
    const std::string folder = img.version == 6 ? paletteFolder(place, k) : imgFolder(place);
    return folder + numbered(kFramePrefix, n, ".PNG");
}

std::string framePidPath(std::int32_t n, const ExtractionPlace& place) {
    return imgFolder(place) + numbered(kFramePrefix, n, ".PID");
}

std::string texturePngPath(std::int32_t n, const ExtractionPlace& place) {
    return imgFolder(place) + numbered(kTexturePrefix, n, ".PNG");
}

std::string textureDdsPath(std::int32_t n, const ExtractionPlace& place) {
    return imgFolder(place) + numbered(kTexturePrefix, n, ".dds");
}

// Gives the name before any renaming; extractEntryFiles may add a number when several entries want
// the same one.
std::string entryFilePath(std::string_view entryName, const ExtractionPlace& place) {
    return npkFolder(place) + safePathComponent(safeFileName(entryName));
}

ExtractionResult extractFramePng(const ImgFile& img, std::int32_t n, std::int32_t k,
                                 const ExtractionPlace& place, DecodeCache* cache) {
    return extractOne(img, ExtractionKind::kFramePngs, n, k, place, cache);
}

// The 0 for the colour scheme has no effect, since only frame PNGs look at it.
ExtractionResult extractFramePid(const ImgFile& img, std::int32_t n, const ExtractionPlace& place) {
    return extractOne(img, ExtractionKind::kFramePids, n, 0, place, nullptr);
}

ExtractionResult extractTexturePng(const ImgFile& img, std::int32_t n,
                                   const ExtractionPlace& place) {
    return extractOne(img, ExtractionKind::kTexturePngs, n, 0, place, nullptr);
}

ExtractionResult extractTextureDds(const ImgFile& img, std::int32_t n,
                                   const ExtractionPlace& place) {
    return extractOne(img, ExtractionKind::kTextureDds, n, 0, place, nullptr);
}

namespace {

// Writes entry `index` as the file `name` in the open NPK folder.
ExtractionResult writeEntry(const NpkPack& pack, std::uint32_t index, const OpenFolder& folder,
                            const std::string& name) {
    // Written as if whole, a cut entry would pass for a good IMG file.
    if (!pack.entryWhole(index))
        return skip(SkipReason::kEntryCut,
                    "damaged entry: its bytes run past the end of the archive");
    // Piece by piece: a large entry never sits in memory whole.
    const EntryContent content = pack.entryContent(index);
    WriteOutcome outcome = writeFileIn(folder, name, [&content](const ByteSink& sink) {
        // 4 MiB. An entry of 10 MiB is written as pieces of 4, 4 and 2; the last readRange returns
        // just what is left.
        constexpr std::uint64_t kPiece = 4 << 20;
        ByteStream piece;
        // An entry of length 0 skips the loop and gives an empty file, which counts as a success.
        for (std::uint64_t at = 0; at < content.length(); at += kPiece) {
            // Each readRange fills `piece` afresh instead of appending. The first failed read or
            // refused piece ends the production with false.
            if (!content.readRange(at, kPiece, piece) || !sink(piece.bytes())) return false;
        }
        return true;
    });
    if (!outcome.ok()) return writeFailure(std::move(outcome));
    return {};
}

ExtractionResult noEntry(std::uint32_t index) {
    return skip(SkipReason::kInvalidIndex, "no entry " + std::to_string(index));
}

}  // namespace

ExtractionResult extractEntryFile(const NpkPack& pack, std::uint32_t index,
                                  std::string_view entryName, const ExtractionPlace& place) {
    // Checked before the folder is opened, so an index past the end creates nothing.
    if (index >= pack.count()) return noEntry(index);
    OpenFolder folder;
    const std::string npk = npkComponent(place);
    // The span makes a list of one name out of `npk` without owning it, so the string needs a
    // variable that outlives the call.
    WriteOutcome outcome = openFolders(place, std::span(&npk, 1), folder);
    if (!outcome.ok()) return writeFailure(std::move(outcome));
    return writeEntry(pack, index, folder, entryComponent(entryName));
}

ExtractionCounts extractAllFramePngs(const ImgFile& img, std::int32_t k,
                                     const ExtractionPlace& place,
                                     const ExtractionProgress& progress, ExtractionLog* log) {
    return extractAll(img, ExtractionKind::kFramePngs, k, place, progress, log);
}

// Frames that are not index-colour still count as steps for the progress, but end up in the passed
// count and not in the log.
ExtractionCounts extractAllFramePids(const ImgFile& img, const ExtractionPlace& place,
                                     const ExtractionProgress& progress, ExtractionLog* log) {
    return extractAll(img, ExtractionKind::kFramePids, 0, place, progress, log);
}

ExtractionCounts extractAllTexturePngs(const ImgFile& img, const ExtractionPlace& place,
                                       const ExtractionProgress& progress, ExtractionLog* log) {
    return extractAll(img, ExtractionKind::kTexturePngs, 0, place, progress, log);
}

ExtractionCounts extractAllTextureDds(const ImgFile& img, const ExtractionPlace& place,
                                      const ExtractionProgress& progress, ExtractionLog* log) {
    return extractAll(img, ExtractionKind::kTextureDds, 0, place, progress, log);
}

// Both frame kinds count every frame, so for PID files this is an upper limit on the files
// written, not their number.
std::uint32_t extractionSteps(const ImgFile& img, ExtractionKind kind) {
    const std::size_t steps =
        kind == ExtractionKind::kFramePngs || kind == ExtractionKind::kFramePids
            ? img.frames.size()
            : img.textures.size();
    return static_cast<std::uint32_t>(steps);
}

// Uses the same naming as extractInParallel, so the same jobs in the same order give the folders
// that run will write to. The paths are relative to each job's output folder and leave out the
// palette folder of version 6.
std::vector<std::string> plannedImgFolders(std::span<const ExtractionJob> jobs,
                                           std::vector<RenamedTarget>& renamed) {
    std::vector<std::string> folders = plannedImgNames(jobs, renamed);
    for (std::size_t j = 0; j < jobs.size(); ++j)
        folders[j] = npkComponent(jobs[j].place) + '/' + folders[j];
    return folders;
}

namespace {

// What the workers share about one job.
struct JobState {
    // Guards the loading of img: the first step of the job to arrive loads it, the others
    // wait. A source that throws leaves it unloaded. (Not std::call_once: a throwing callable
    // leaves the waiters of some pthread_once implementations, ThreadSanitizer's among them,
    // waiting forever.)
    std::mutex loading;
    // A plain bool is enough, as it is read and set only with `loading` held.
    bool loaded = false;
    // Set under the lock together with `start`. Afterwards the steps read both without it, which
    // works because each step has passed through the lock first and nothing changes them until the
    // last step is over.
    std::shared_ptr<const ImgFile> img;
    JobStart start;
    // Steps of this job not yet finished; the one that brings it to zero releases the IMG and the
    // folder.
    std::atomic<std::uint32_t> remaining{0};
    std::atomic<std::uint32_t> written{0};
    std::atomic<std::uint32_t> skipped{0};
    std::atomic<std::uint32_t> passed{0};
};

// What one worker keeps to itself: the job it is in and that job's decode cache. A worker's
// items rise, so it never comes back to a job it has left.
struct ExtractionWorker {
    std::size_t job = 0;
    // Tells a worker that has not begun from one already in job 0, since `job` is 0 in both cases.
    bool started = false;
    std::optional<DecodeCache> cache;
};

void reportProgress(const ExtractionProgress& progress, std::uint64_t done, std::uint64_t total) {
    if (progress) progress(static_cast<std::uint32_t>(done), static_cast<std::uint32_t>(total));
}

// Puts the log's lines in job order, and in step order within a job (the whole-job line
// first), whatever order the workers finished in.
void sortLog(std::vector<SkippedFiles>& skipped) {
    // The whole-job line comes first because its step is -1.
    std::stable_sort(skipped.begin(), skipped.end(), [](const auto& a, const auto& b) {
        return a.job != b.job ? a.job < b.job : a.step < b.step;
    });
}

}  // namespace

// Returns one set of counts for each job, in the order of `jobs`. The folder names are settled
// before any worker starts, so they do not depend on which thread is faster.
std::vector<ExtractionCounts> extractInParallel(std::span<const ExtractionJob> jobs,
                                                ExtractionKind kind, std::int32_t k,
                                                unsigned threads,
                                                const ExtractionProgress& progress,
                                                ExtractionLog* log) {
    std::vector<RenamedTarget> renamed;
    const std::vector<std::string> imgNames = plannedImgNames(jobs, renamed);
    // Built at its final size because a JobState, holding a mutex and atomics, can be neither
    // copied nor moved.
    std::vector<JobState> states(jobs.size());
    // The end of each job's items in the run of all items; item i is one step of one job.
    std::vector<std::uint64_t> ends;
    std::uint64_t total = 0;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        states[j].remaining.store(jobs[j].steps, std::memory_order_relaxed);
        // Running totals: jobs of 3, 0 and 2 steps give ends 3, 3 and 5, so items 0 to 2 belong to
        // the first job and items 3 and 4 to the third.
        ends.push_back(total += jobs[j].steps);
    }
    std::mutex logLock;
    std::vector<SkippedFiles> skipped;

    const auto step = [&](std::uint64_t item, ExtractionWorker& worker) {
        std::size_t j = worker.job;
        // Goes on from the worker's last job, as its items only rise. With ends 3, 3 and 5, item 3
        // moves past the first two jobs, and the empty one is never loaded.
        while (item >= ends[j])
            ++j;
        if (!worker.started || j != worker.job) {
            worker.started = true;
            worker.job = j;
            // A new cache for each job, so pictures decoded from one IMG are not carried over to
            // the next.
            worker.cache.emplace();
        }
        // The end of the previous job is the start of this one: item 3 with ends 3, 3 and 5 is
        // step 0 of the third job.
        const auto n = static_cast<std::int32_t>(item - (j == 0 ? 0 : ends[j - 1]));
        const ExtractionJob& job = jobs[j];
        JobState& state = states[j];
        {
            // Held while the IMG is read and its folder opened, so workers of the same job wait
            // here; each job has its own lock, so the others go on.
            const std::lock_guard lock(state.loading);
            if (!state.loaded) {
                // A job without a source is treated like one whose IMG cannot be read: startJob
                // gets null and all its steps are skipped.
                state.img = job.source ? job.source() : nullptr;
                state.start = startJob(state.img.get(), kind, k, job.place, imgNames[j]);
                state.loaded = true;
            }
        }
        tally(jobStep(state.img.get(), state.start, kind, n, k, job.place.pngCompression,
                      *worker.cache),
              state.start, state.written, state.skipped, state.passed, [&](ExtractionResult why) {
                  const std::scoped_lock guard(logLock);
                  skipped.push_back({j, n, 1, std::move(why)});
              });
        // Every other step of the job ended before this count reached zero.
        if (state.remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            // Frees memory and the folder while other jobs still run. start.failure is left alone
            // because the whole-job log line is made from it after the run.
            state.img.reset();
            state.start.folder = OpenFolder();
        }
        return std::uint64_t{1};
    };
    runParallelSteps<ExtractionWorker>(
        total, threads, step, [&](std::uint64_t done) { reportProgress(progress, done, total); });

    std::vector<ExtractionCounts> counts;
    counts.reserve(jobs.size());
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        const JobState& state = states[j];
        counts.push_back({state.written.load(), state.skipped.load(), state.passed.load()});
        // A job with no steps was never started, so its start has not failed and it adds no line.
        if (state.start.failed() && counts.back().skipped != 0)
            skipped.push_back({j, -1, counts.back().skipped, state.start.failure});
    }
    if (log) {
        sortLog(skipped);
        // Added after whatever the log already holds; only the lines of this run were sorted.
        log->skipped.insert(log->skipped.end(), skipped.begin(), skipped.end());
        log->renamed.insert(log->renamed.end(), renamed.begin(), renamed.end());
    }
    return counts;
}

// names[i] is the wanted file name for entry indices[i]. Every index yields a result of its own,
// so one that fails does not stop the rest.
ExtractionCounts extractEntryFiles(const NpkPack& pack, std::span<const std::uint32_t> indices,
                                   std::span<const std::string> names, const ExtractionPlace& place,
                                   unsigned threads, const ExtractionProgress& progress,
                                   ExtractionLog* log) {
    const std::string npk = npkComponent(place);
    std::vector<WantedName> wanted;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const bool named = i < names.size();
        // The group is empty because all entries go into the same NPK folder. An entry without a
        // name or with a bad index is inactive, so it does not force a number onto another one.
        wanted.push_back({"", npk, named ? entryComponent(names[i]) : std::string(),
                          named && indices[i] < pack.count()});
    }
    std::vector<RenamedTarget> renamed;
    const std::vector<std::string> given = distinctNames(wanted, renamed);

    // The NPK folder is opened by the first entry that needs it.
    std::mutex folderLock;
    bool opened = false;
    OpenFolder folder;
    WriteOutcome folderOutcome;
    std::mutex logLock;
    std::vector<SkippedFiles> skipped;
    std::atomic<std::uint32_t> written{0};

    // The workers need no memory of their own, so their state is an unused int.
    const auto step = [&](std::uint64_t item, const int&) {
        const std::size_t i = item;
        ExtractionResult result;
        if (i >= names.size()) {
            result =
                skip(SkipReason::kInvalidIndex, "no name for entry " + std::to_string(indices[i]));
        } else if (indices[i] >= pack.count()) {
            result = noEntry(indices[i]);
        } else {
            {
                // The folder is tried once. If that fails, the stored outcome is reported for each
                // entry that needs the folder, with no second attempt.
                const std::scoped_lock guard(folderLock);
                if (!opened) {
                    folderOutcome = openFolders(place, std::span(&npk, 1), folder);
                    opened = true;
                }
            }
            // folderOutcome is copied here, not moved, since other workers still read it.
            result = folderOutcome.ok() ? writeEntry(pack, indices[i], folder, given[i])
                                        : writeFailure(folderOutcome);
        }
        if (result) {
            written.fetch_add(1, std::memory_order_relaxed);
        } else {
            const std::scoped_lock guard(logLock);
            // The job field holds the position in `indices`, not the entry's own index, so the log
            // is sorted in the order the caller asked for.
            skipped.push_back({i, -1, 1, std::move(result)});
        }
        return std::uint64_t{1};
    };
    runParallelSteps<int>(indices.size(), threads, step, [&](std::uint64_t done) {
        reportProgress(progress, done, indices.size());
    });
    if (log) {
        sortLog(skipped);
        log->skipped.insert(log->skipped.end(), skipped.begin(), skipped.end());
        log->renamed.insert(log->renamed.end(), renamed.begin(), renamed.end());
    }
    const auto all = static_cast<std::uint32_t>(indices.size());
    // Whatever was not written counts as skipped: 5 entries with 3 written give 3, 2 and 0.
    // Nothing is passed over here, as every entry asked for should give a file.
    return {written.load(), all - written.load(), 0};
}

ExtractionResult writeImgFolderFile(const ExtractionPlace& place, const std::string& name,
                                    const ByteProducer& produce) {
    const std::vector<std::string> names = {npkComponent(place), imgComponent(place)};
    OpenFolder folder;
    WriteOutcome outcome = openFolders(place, names, folder);
    // `produce` is handed over only once the folders are open, and a failure of either step leaves
    // through the same writeFailure.
    if (outcome.ok()) outcome = writeFileIn(folder, name, produce);
    if (!outcome.ok()) return writeFailure(std::move(outcome));
    return {};
}

}  // namespace vantor
