// vantor-cli list, info and resave: looking into archives, mix plans and IMG files.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>

#include "cli/archive_args.h"
#include "cli/commands.h"
#include "cli/edit_lock.h"
#include "cli/input.h"
#include "cli/standard_streams.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "io/atomic_file.h"
#include "pixels/colour_text.h"
#include "settings/json_text.h"
#include "settings/text_encoding.h"

namespace vantor::cli {

namespace {

// Loads the IMG a command works on: the archive's entry named by `entry` (index or name), or a
// single IMG file.
// Returns the exit status of a failure, or nothing on success.
std::optional<int> loadInputImg(const std::string& path, const std::string& entry, ImgFile& img) {
    // Filled by whichever step fails first: kindOf when the file cannot be read, resolveEntry when
    // the entry is not found.
    std::string error;
    // The kind is settled before a loader runs, so an unreadable file, a foreign file and an IMG
    // of an unsupported version each get their own message.
    switch (kindOf(path, error)) {
        case FileKind::kUnreadable:
            return fail(path, error);
        case FileKind::kOther:
            return fail(path, "not an NPK archive, mix plan or IMG file");
        // A single IMG file has no entries, so `entry` is not looked at and an --entry given with
        // it has no effect.
        case FileKind::kImg:
            if (!loadImgFile(path, img)) return fail(path, "unsupported IMG version");
            return std::nullopt;
        // Only archives and mix plans go on below the switch; the other kinds listed have
        // returned.
        case FileKind::kArchive:
            break;
    }
    NpkPack pack;
    OpenError opened = OpenError::kNone;
    if (!openFile(pack, path, &opened)) return fail(path, openErrorText(opened));
    // The command's default entry is "0", so an archive given without --entry shows its first
    // entry.
    const std::optional<std::uint32_t> index = resolveEntry(pack, entry, error);
    if (!index) return fail(path, error);
    if (!pack.loadEntryImg(*index, img)) {
        return fail(path, "entry " + std::to_string(*index) + " is not an IMG file");
    }
    return std::nullopt;
}

// The format's name; code 14 of a palette-indexed IMG marks an indexed frame.
const char* formatName(std::uint32_t format, std::uint32_t version) {
    // Must come before the switch, because the same code has two names: kArgb1555 in version 4
    // gives "indexed", in version 2 "ARGB1555".
    if (format == kArgb1555 && (version == 4 || version == 6)) return "indexed";
    switch (format) {
        case kArgb1555:
            return "ARGB1555";
        case kArgb4444:
            return "ARGB4444";
        case kArgb8888:
            return "ARGB8888";
        case kLink:
            return "link";
        case kDxt1:
            return "DXT1";
        case kDxt3:
            return "DXT3";
        case kDxt5:
            return "DXT5";
        // The code comes straight from a file and may be one not listed here. The callers print
        // the number beside the name, so it is not lost.
        default:
            return "undefined";
    }
}

// Reads only what scanFile collects and never opens an NpkPack. Both output forms number the rows
// from 0, the same decimal index that --entry accepts, and decode the stored GBK names for
// display.
int listEntries(const std::string& path, bool json) {
    std::vector<NpkScanEntry> entries;
    std::string error;
    // Only the unreadable case is sorted out here, for its more exact reason. Anything else goes
    // to scanFile, whose refusal gives the message below.
    if (kindOf(path, error) == FileKind::kUnreadable) return fail(path, error);
    if (!scanFile(path, entries)) return fail(path, "not an NPK archive or mix plan");
    if (json) {
        Json list = Json::object();
        putSystemText(list, "path", path);
        list["count"] = entries.size();
        // `rows` refers to the array inside `list`, so the loop fills the document in place. Add
        // further keys to `list` only after the loop, since adding one might move the stored
        // values.
        Json& rows = list["entries"] = Json::array();
        GbkDecoder decode;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            rows.push_back({{"index", i},
                            {"name", decode(e.entry.name)},
                            {"offset", e.entry.offset},
                            {"length", e.entry.length},
                            {"version", e.version}});
        }
        std::cout << jsonText(list) << '\n';
        return 0;
    }
    // The widths 8, 7 and 10 are repeated in the row format below; change both together or the
    // columns no longer line up.
    std::printf("%8s  %7s  %10s  %s\n", "index", "version", "length", "name");
    GbkDecoder decode;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // The decoded string has to live until printf returns; as a temporary of this same call it
        // does, but a c_str() kept from an earlier statement would dangle.
        std::printf("%8zu  %7u  %10u  %s\n", i, e.version, e.entry.length,
                    decode(e.entry.name).c_str());
    }
    return 0;
}

// Writes formats as their bare numbers, where the text form adds names, and gives each frame the
// same set of keys.
void printImgJson(const ImgFile& img) {
    Json info{{"version", img.version},
              {"frameCount", img.frameCount},
              {"textureCount", img.textureCount},
              {"indexSize", img.indexSize},
              {"totalSize", img.totalSize}};
    // The references into `info` are each filled before the next key is added, so it does not
    // matter whether adding a key moves the values already there. Keep that order when adding
    // sections.
    Json& palettes = info["palettes"] = Json::array();
    for (const Palette& p : img.palettes) {
        Json colours = Json::array();
        for (const Argb c : p)
            colours.push_back(colorListText(c));
        palettes.push_back(std::move(colours));
    }
    Json& textures = info["textures"] = Json::array();
    for (const TextureInfo& t : img.textures) {
        textures.push_back({{"format", t.format},
                            {"index", t.index},
                            {"compressedSize", t.compressedSize},
                            {"rawSize", t.rawSize},
                            {"width", t.width},
                            {"height", t.height}});
    }
    // Link and texture fields are written for every frame, whatever its format. A reader of the
    // JSON has to look at "format" to know which of them apply.
    Json& frames = info["frames"] = Json::array();
    for (const FrameInfo& f : img.frames) {
        frames.push_back({{"format", f.format},
                          {"compression", f.compression},
                          {"dataSize", f.dataSize},
                          {"baseX", f.baseX},
                          {"baseY", f.baseY},
                          {"width", f.width},
                          {"height", f.height},
                          {"frameWidth", f.frameWidth},
                          {"frameHeight", f.frameHeight},
                          {"linkTarget", f.linkTarget},
                          {"textureIndex", f.textureIndex},
                          {"left", f.left},
                          {"top", f.top},
                          {"right", f.right},
                          {"bottom", f.bottom}});
    }
    std::cout << jsonText(info) << '\n';
}

// Unlike the JSON form, it leaves out frame fields that do not apply to the frame's format.
void printImgText(const ImgFile& img) {
    std::printf("version %u  frameCount %u  textureCount %u  indexSize %u  totalSize %u\n",
                img.version, img.frameCount, img.textureCount, img.indexSize, img.totalSize);
    for (std::size_t p = 0; p < img.palettes.size(); ++p) {
        std::printf("palette %zu: %zu colours\n", p, img.palettes[p].size());
        for (std::size_t i = 0; i < img.palettes[p].size(); ++i) {
            std::printf("  %4zu  %s\n", i, colorListText(img.palettes[p][i]).c_str());
        }
    }
    for (std::size_t i = 0; i < img.textures.size(); ++i) {
        const TextureInfo& t = img.textures[i];
        std::printf("texture %zu: %s (%u)  index %u  compressedSize %u  rawSize %u  %ux%u\n", i,
                    formatName(t.format, img.version), t.format, t.index, t.compressedSize,
                    t.rawSize, t.width, t.height);
    }
    for (std::size_t i = 0; i < img.frames.size(); ++i) {
        const FrameInfo& f = img.frames[i];
        // For a link only the target frame is shown; its sizes and offsets are skipped, and the
        // line ends here because the shared newline below is not reached.
        if (f.format == kLink) {
            std::printf("frame %zu: link -> %d\n", i, f.linkTarget);
            continue;
        }
        std::printf(
            "frame %zu: %s (%u)  compression %u  dataSize %u  base (%d, %d)  size %ux%u  "
            "frame %ux%u",
            i, formatName(f.format, img.version), f.format, f.compression, f.dataSize, f.baseX,
            f.baseY, f.width, f.height, f.frameWidth, f.frameHeight);
        // This relies on the numeric order of the format codes: any code above kLink is taken to
        // lie in a texture. An unknown code above it is therefore shown as "undefined" together
        // with its texture index and rectangle.
        if (f.format > kLink) {
            std::printf("  texture %u [%u, %u, %u, %u]", f.textureIndex, f.left, f.top, f.right,
                        f.bottom);
        }
        // The line is built from one or two printf calls, so its end is written separately.
        std::printf("\n");
    }
}

// Archives go through NpkPack and are locked; a single IMG is parsed and serialized again without
// a lock. Load failures name `path` and write failures name `out`, so the message points at the
// file concerned.
int resave(const std::string& path, const std::string& out) {
    std::string error;
    switch (kindOf(path, error)) {
        case FileKind::kUnreadable:
            return fail(path, error);
        case FileKind::kOther:
            return fail(path, "not an NPK archive, mix plan or IMG file");
        case FileKind::kArchive: {
            NpkPack pack;
            // Lives to the end of this case, so the lock is held over both the load and the save.
            ArchiveLock lock;
            // Taken before the archive is read. If `out` is the input itself, another program
            // could otherwise save between the load and the save, and its work would be
            // overwritten.
            if (auto rc = lockEditTarget(path, out, lock)) return *rc;
            OpenError opened = OpenError::kNone;
            if (!openFile(pack, path, &opened)) return fail(path, openErrorText(opened));
            SaveError why = SaveError::kNone;
            // Inside this case `error` is the number saveFile reports, passed on to
            // saveFailureText, and not the text declared at the top.
            int error = 0;
            if (!saveFile(pack, out, &why, &error)) return fail(out, saveFailureText(why, error));
            return 0;
        }
        case FileKind::kImg: {
            ImgFile img;
            if (!loadImgFile(path, img)) return fail(path, "unsupported IMG version");
            ByteStream bytes;
            serialize(img, bytes);
            // writeFailure reads errno, so it has to follow the failed write directly, with no
            // other call in between that could change it.
            if (!bytes.saveToFile(out)) return fail(out, writeFailure());
            return 0;
        }
    }
    // Reached only if kindOf returns a kind without a case above; it counts as a failure.
    return 1;
}

}  // namespace

// The callbacks run during the parse and only store work in `action`, which the caller runs later.
// They hold `action` by reference, so it must outlive the parse.
void addArchiveCommands(CLI::App& app, Action& action) {
    struct Options {
        std::string path, out;
        std::string entry = "0";
        bool json = false;
    };
    // Shared by the three commands, which works because one command is chosen per run. The lambdas
    // hold it by shared_ptr, since this function has returned long before they run.
    auto o = std::make_shared<Options>();

    CLI::App* list = app.add_subcommand("list", "List the entries of an NPK archive or mix plan");
    list->add_option("ARCHIVE", o->path, "archive file (- reads standard input)")->required();
    list->add_flag("--json", o->json, "print JSON");
    list->callback([o, &action] {
        action = [o] {
            // The null pointer stands for the output, as this command has no output option. The
            // inner lambda reads o->path only when called, so it sees the string as
            // withStandardStreams leaves it.
            return withStandardStreams(&o->path, nullptr,
                                       [o] { return listEntries(o->path, o->json); });
        };
    });

    CLI::App* info = app.add_subcommand(
        "info",
        "Show the header, palettes, textures and frames of an IMG (an archive's entry or "
        "a single IMG file)");
    info->add_option("FILE", o->path, "archive, mix plan or IMG file (- reads standard input)")
        ->required();
    info->add_option("--entry", o->entry,
                     "entry of the archive, by index or exact full name (default 0)");
    info->add_flag("--json", o->json, "print JSON");
    info->callback([o, &action] {
        action = [o] {
            return withStandardStreams(&o->path, nullptr, [o] {
                // Printing starts only after the load has succeeded, so a failure leaves no
                // partial listing on standard output.
                ImgFile img;
                if (auto rc = loadInputImg(o->path, o->entry, img)) return *rc;
                o->json ? printImgJson(img) : printImgText(img);
                return 0;
            });
        };
    });

    CLI::App* re =
        app.add_subcommand("resave", "Load an archive or IMG file and save it unchanged");
    re->add_option("FILE", o->path, "archive, mix plan or IMG file (- reads standard input)")
        ->required();
    // Required, so leaving it out is a usage error and never means writing over FILE.
    re->add_option("--out", o->out, "output file (- writes standard output)")->required();
    re->callback([o, &action] {
        action = [o] {
            return withStandardStreams(&o->path, &o->out, [o] { return resave(o->path, o->out); });
        };
    });
}

}  // namespace vantor::cli
