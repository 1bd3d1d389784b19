// export-anim and export-sheet: an IMG's frames as an animated GIF or WebP, or as a sprite sheet
// with a JSON atlas, every frame placed by its base point on one common canvas.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/archive_args.h"
#include "cli/commands.h"
#include "cli/input.h"
#include "cli/output_guard.h"
#include "cli/png_option.h"
#include "cli/progress_bar.h"
#include "cli/standard_streams.h"
#include "codecs/png_file.h"
#include "containers/animation_export.h"
#include "containers/frame_sequence.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "containers/sprite_sheet.h"
#include "io/atomic_file.h"
#include "settings/path_helpers.h"

namespace vantor::cli {

namespace {

// Holds the arguments of either command. Each command binds its own instance, so fields meant for
// the other, such as columns for an animation, keep their defaults.
struct Options {
    std::string path, out, entry, frames;
    std::int32_t step = 1;
    std::int32_t palette = 0;
    double fps = 10;
    bool noDither = false;
    // Optional, so that an explicit --quality 0 still differs from no option at all: exportAnim
    // refuses the first for a GIF and turns the second into -1.
    std::optional<int> quality;
    std::uint32_t columns = 8;
    PngCompression compression = PngCompression::kDefault;
};

// "A-B", "A-" (to the last frame) or "A"; nothing for any other text.
std::optional<FrameRange> parseFrames(const std::string& text, std::int32_t step) {
    // Starts from FrameRange's own bounds, which stay in force wherever the text names none: both
    // for empty text, last for "A-". With "3-7", first becomes 3, parsing stops at the dash, and
    // last becomes 7.
    FrameRange range;
    range.step = step;
    if (text.empty()) return range;
    const char* p = text.data();
    const char* end = p + text.size();
    auto [afterFirst, e1] = std::from_chars(p, end, range.first);
    if (e1 != std::errc() || afterFirst == p) return std::nullopt;
    if (afterFirst == end) {
        range.last = range.first;
        return range;
    }
    if (*afterFirst != '-') return std::nullopt;
    if (afterFirst + 1 == end) return range;
    auto [afterLast, e2] = std::from_chars(afterFirst + 1, end, range.last);
    // Trailing text, such as the x of "2-5x", leaves afterLast short of end. A second minus, as in
    // "2--5", parses as last = -5 and is refused by the sign test.
    if (e2 != std::errc() || afterLast != end || range.last < 0) return std::nullopt;
    return range;
}

// Loads the IMG the options name: the --entry of an archive, or an IMG file itself.
std::optional<int> loadImg(const Options& o, ImgFile& img) {
    std::string error;
    switch (kindOf(o.path, error)) {
        case FileKind::kUnreadable:
            return fail(o.path, error);
        case FileKind::kOther:
            return fail(o.path, "not an NPK archive, mix plan or IMG file");
        case FileKind::kImg:
            if (!loadImgFile(o.path, img)) return fail(o.path, "unsupported IMG version");
            return std::nullopt;
        case FileKind::kArchive:
            break;
    }
    NpkPack pack;
    if (auto rc = openArchive(o.path, pack)) return rc;
    // Tested after openArchive, so an archive that cannot be opened is reported as such even when
    // --entry is missing too.
    if (o.entry.empty()) return fail(o.path, "an archive needs --entry");
    const auto index = resolveEntry(pack, o.entry, error);
    if (!index) return fail(o.path, error);
    if (!pack.loadEntryImg(*index, img))
        return fail(o.path, "entry " + o.entry + " is not an IMG file");
    return std::nullopt;
}

// Decodes and places the chosen frames; reports failures through fail().
std::optional<int> collect(const Options& o, const std::string& command, FrameSequence& sequence,
                           ImgFile& img, const ExportLimits& limits) {
    // Parsed before the input is touched, so a mistyped range is a usage error and costs no
    // loading. Matching the range against the IMG has to wait for framesInRange, after loadImg.
    const std::optional<FrameRange> range = parseFrames(o.frames, o.step);
    if (!range) return usageError("--frames: \"" + o.frames + "\" is not A-B, A- or A", command);
    if (auto rc = loadImg(o, img)) return rc;
    std::vector<std::int32_t> indices;
    std::string error;
    if (!framesInRange(img, *range, indices, error)) return fail(o.path, error);
    ProgressBar bar("decoding");
    // The limits come from the caller because the two outputs are bounded differently: exportAnim
    // caps the canvas pixels, exportSheet passes its column count.
    if (!collectFrames(
            img, indices, o.palette, sequence, error,
            [&bar](std::size_t done, std::size_t total) { bar.show(done, total); }, limits)) {
        return fail(o.path, error);
    }
    return std::nullopt;
}

// Milliseconds per frame, rounded to the nearest whole number: 10 fps gives 100, 30 gives 33 and
// 60 gives 17. At the --fps limits of 0.1 and 1000 the delay is 10000 and 1, so rounding does not
// bring it down to zero there.
std::uint32_t delayOf(double fps) {
    return static_cast<std::uint32_t>(std::lround(1000.0 / fps));
}

// False, with errno the system's reason, when the file cannot be written.
bool writeWhole(const std::string& path, std::span<const std::uint8_t> bytes) {
    AtomicFile file(path);
    // The chain stops at the first step that fails, so commit runs only after the open and the
    // whole write have succeeded.
    if (file.isOpen() && file.write(bytes) && file.commit()) return true;
    errno = file.error();
    return false;
}

// Goes from cheap checks to costly work: the options and the output path are settled before a
// frame is decoded. The animation is then encoded fully in memory, so a failed encoding returns
// before writeWhole touches the output.
int exportAnim(const Options& o) {
    AnimationOptions options;
    // Also sets options.format from the file name, which the two checks below depend on.
    if (!animationFormatOf(o.out, options.format))
        return usageError("--out must name a .gif or .webp file", "export-anim");
    if (options.format == AnimationFormat::kGif && o.quality)
        return usageError("--quality applies to WebP only", "export-anim");
    if (options.format == AnimationFormat::kWebp && o.noDither)
        return usageError("--no-dither applies to GIF only", "export-anim");
    if (auto rc = refuseOverwrite(o.out, {o.path})) return *rc;
    FrameSequence sequence;
    ImgFile img;
    if (auto rc = collect(o, "export-anim", sequence, img,
                          ExportLimits{.canvasPixels = kMaxAnimationPixels}))
        return *rc;
    options.delayMs = delayOf(o.fps);
    options.dither = !o.noDither;
    // -1 stands for "not given" and cannot clash with a real value, since --quality accepts 0 to
    // 100.
    options.quality = o.quality.value_or(-1);
    std::vector<std::uint8_t> bytes;
    std::string error;
    ProgressBar bar("encoding");
    const bool encoded =
        exportAnimation(sequence, options, bytes, error,
                        [&bar](std::size_t done, std::size_t total) { bar.show(done, total); });
    // Cleared whether or not encoding succeeded, before fail can report anything.
    bar.clear();
    if (!encoded) return fail(o.out, error);
    if (!writeWhole(o.out, bytes)) return fail(o.out, writeFailure());
    return 0;
}

// OUT.json beside OUT.png (the extension replaced, or added when there is none).
std::string atlasPathOf(const std::string& png) {
    const std::size_t slash = png.find_last_of('/');
    const std::size_t dot = png.find_last_of('.');
    // A dot before the last slash belongs to a folder, not to an extension: "out.d/sheet" becomes
    // "out.d/sheet.json", while "out.d/sheet.png" has its extension replaced and gives the same
    // path.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return png + ".json";
    return png.substr(0, dot) + ".json";
}

int exportSheet(const Options& o) {
    const std::string atlas = atlasPathOf(o.out);
    // The atlas path is derived, so it can coincide with the image's: --out sheet.json yields
    // sheet.json again. Hence the image is checked against the atlas as well as the source, and
    // the atlas against the source.
    if (auto rc = refuseOverwrite(o.out, {o.path, atlas})) return *rc;
    if (auto rc = refuseOverwrite(atlas, {o.path})) return *rc;
    FrameSequence sequence;
    ImgFile img;
    if (auto rc = collect(o, "export-sheet", sequence, img,
                          ExportLimits{.sheetColumns = std::max(o.columns, 1u)}))
        return *rc;
    SpriteSheetOptions options;
    options.columns = o.columns;
    options.delayMs = delayOf(o.fps);
    // The name without its folders, because the atlas is written beside the image.
    options.imageName = fileNamePart(o.out);
    SpriteSheet sheet;
    std::string error;
    if (!exportSpriteSheet(sequence, options, sheet, error)) return fail(o.out, error);
    // The image goes first: if it fails, no atlas is written, and if the atlas fails, the image is
    // already in place.
    if (!writePng(sheet.image, o.out, o.compression)) return fail(o.out, writeFailure());
    const auto* text = reinterpret_cast<const std::uint8_t*>(sheet.atlasJson.data());
    if (!writeWhole(atlas, {text, sheet.atlasJson.size()})) return fail(atlas, writeFailure());
    return 0;
}

// The options both commands share.
void addCommon(CLI::App* cmd, Options& o) {
    // Options are bound by reference, so o must stay alive until parsing has filled it in.
    cmd->add_option("FILE", o.path, "archive, mix plan or IMG file (- reads standard input)")
        ->required();
    cmd->add_option("--entry", o.entry,
                    "the IMG entry, by index or exact full name (needed for an archive)");
    cmd->add_option("--frames", o.frames, "frames A-B, A- (to the last) or A (default: all)");
    cmd->add_option("--step", o.step, "take every n-th frame of the range (default 1)")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--palette", o.palette, "colour scheme of a version-6 IMG (default 0)")
        ->check(CLI::NonNegativeNumber);
    cmd->add_option("--fps", o.fps, "frames per second (default 10: 100 ms a frame)")
        ->check(CLI::Range(0.1, 1000.0));
}

}  // namespace

void addExportCommands(CLI::App& app, Action& action) {
    // Shared, because the bound fields are written during parsing, after this function has
    // returned. The copies held by the callback and the action keep the instance alive until the
    // command has run.
    auto anim = std::make_shared<Options>();
    CLI::App* a = app.add_subcommand(
        "export-anim",
        "Export an IMG's frames as an animated GIF or WebP, each placed by its base point on "
        "their common canvas");
    addCommon(a, *anim);
    a->add_option("--out", anim->out, "OUT.gif or OUT.webp")->required();
    a->add_flag("--no-dither", anim->noDither, "GIF: no dithering when reducing colours");
    a->add_option("--quality", anim->quality, "WebP: lossy at quality 0-100 (default: lossless)")
        ->check(CLI::Range(0, 100));
    // Parsing only stores the action; the export starts when the caller invokes it. The callback
    // holds action by reference, so that object must outlive the parse.
    a->callback([anim, &action] {
        action = [anim] {
            return withStandardStreams(&anim->path, nullptr, [anim] { return exportAnim(*anim); });
        };
    });

    auto sheet = std::make_shared<Options>();
    CLI::App* s = app.add_subcommand(
        "export-sheet",
        "Export an IMG's frames as one sprite-sheet PNG and a JSON atlas (OUT.json, JSON-hash "
        "layout, the base point as each frame's pivot)");
    addCommon(s, *sheet);
    s->add_option("--out", sheet->out, "OUT.png")->required();
    s->add_option("--columns", sheet->columns, "frames per row (default 8)")
        ->check(CLI::Range(1, 100000));
    addPngCompressionOption(*s, sheet->compression);
    s->callback([sheet, &action] {
        action = [sheet] {
            return withStandardStreams(&sheet->path, nullptr,
                                       [sheet] { return exportSheet(*sheet); });
        };
    });
}

}  // namespace vantor::cli
