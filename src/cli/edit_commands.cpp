// vantor-cli new, add, remove, replace, rename and move: editing archives entry by entry.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>

#include "cli/archive_args.h"
#include "cli/commands.h"
#include "cli/edit_lock.h"
#include "cli/standard_streams.h"
#include "containers/entry_commands.h"
#include "containers/img_conversion.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "io/native_path.h"
#include "settings/path_helpers.h"
#include "settings/text_encoding.h"

namespace vantor::cli {

namespace {

// Compares the last four bytes in lower case, so "A.IMG" matches too. The unsigned char parameter
// keeps std::tolower defined for bytes above 127, which occur in UTF-8 paths.
bool endsWithImg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".img";
}

// Three outcomes: an empty archive for "npk" and "mpl", a bare IMG file when a version is asked
// for and the path ends in .img, and otherwise an archive holding that IMG as "new.img".
int createNew(const std::string& kind, const std::string& path, bool force) {
    // An existing file holds work of its own: replaced only when asked.
    std::error_code ec;
    // exists() follows links and is false for a link whose target is gone, so is_symlink() is
    // asked as well; such a link also counts as an existing file.
    if (!force && (std::filesystem::exists(nativePath(path), ec) ||
                   std::filesystem::is_symlink(nativePath(path), ec)))
        return fail(path, "already exists; nothing written (--force replaces it)");
    NpkPack pack;
    pack.create();
    if (kind != "npk" && kind != "mpl") {
        ImgFile img;
        // The digit after the "v" is the version: "v4" gives '4' - '0' = 4. This relies on the
        // option check on KIND, which lets through only v2, v4, v5 and v6 here.
        createImg(img, static_cast<std::uint32_t>(kind[1] - '0'));
        if (endsWithImg(path)) {
            ByteStream bytes;
            serialize(img, bytes);
            return bytes.saveToFile(path) ? 0 : fail(path, writeFailure());
        }
        pack.appendImg(img, "new.img");
    }
    ArchiveLock lock;  // the file may be an archive another program is editing
    if (auto rc = lockEditTarget(path, "", lock)) return *rc;
    return saveArchive(pack, path, "");
}

// A name given in UTF-8 as it is stored in the archive (GBK); nullopt, reported, when GBK cannot
// hold one of its characters or the name does not fit the index's name field.
std::optional<std::string> storedName(const std::string& archive, const std::string& utf8) {
    GbkEncoding name = encodeGbkStrict(utf8);
    if (!name.ok) {
        // The encoder's description of the offender tells the two cases apart: text starting with
        // "byte" means the input was not valid UTF-8, anything else is a character that GBK lacks.
        const bool invalid = name.offender.starts_with("byte");
        fail(archive, "the entry name holds " + name.offender +
                          (invalid ? ", which is not UTF-8" : ", which GBK cannot store") +
                          "; nothing written");
        return std::nullopt;
    }
    // The limit counts GBK bytes, not characters, and a Chinese character takes two of them. A
    // name of exactly kNpkNameSize bytes is still accepted.
    if (name.gbk.size() > kNpkNameSize) {
        fail(archive, "the entry name takes " + std::to_string(name.gbk.size()) +
                          " bytes in GBK, more than the " + std::to_string(kNpkNameSize) +
                          " that fit; nothing written");
        return std::nullopt;
    }
    return std::move(name.gbk);
}

// Reads an IMG file to be added to an archive, its bytes as they stand (nothing the loader
// cannot place is lost); false (reported) when it is not a readable IMG.
bool readImgFile(const std::string& path, ByteStream& bytes) {
    // Parsed only to prove that the file loads; the caller receives the raw bytes, and this object
    // is dropped.
    ImgFile img;
    if (!bytes.loadFromFile(path) || !loadImg(bytes, img)) {
        fail(path, "not a readable IMG file");
        return false;
    }
    return true;
}

// Adds the files as consecutive entries. Every check that needs no archive comes first, then the
// lock, the opening and the reading of all files, and the save is reached only when every
// insertion succeeded.
int addImgs(const std::string& archive, const std::vector<std::string>& files,
            std::optional<std::int64_t> at, const std::string& name, const std::string& out) {
    if (!name.empty() && files.size() > 1)
        return usageError("--name needs exactly one IMG file", "add");
    // Converted before the archive is locked or opened, so a name that cannot be stored ends the
    // command early. names[i] belongs to files[i].
    std::vector<std::string> names;
    for (const std::string& file : files) {
        auto entryName =
            storedName(archive, name.empty() ? entryNameFromFile(fileNamePart(file)) : name);
        if (!entryName) return 1;
        names.push_back(std::move(*entryName));
    }
    NpkPack pack;
    ArchiveLock lock;
    if (auto rc = lockEditTarget(archive, out, lock)) return *rc;
    if (auto rc = openArchive(archive, pack)) return *rc;
    // Every file is read before anything is added: one bad file adds nothing.
    std::vector<ByteStream> imgs(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!readImgFile(files[i], imgs[i])) return 1;
    }
    // The default is known only once the archive is open. A position equal to the count is valid
    // and appends: with 5 entries, 0 to 5 are accepted.
    std::int64_t position = at.value_or(pack.count());
    if (position < 0 || position > pack.count()) {
        return fail(archive, "position " + std::to_string(position) + " out of range (0.." +
                                 std::to_string(pack.count()) + ")");
    }
    {
        // The inner scope matters: the batch must end, and the layout be done, before saveArchive
        // writes the pack.
        NpkBatchEdit batch(pack);  // laid out once, when the scope ends
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Advancing the position keeps the files in command-line order: --at 3 with two files
            // puts them at 3 and 4. The bytes are moved out, so imgs[i] must not be read
            // afterwards.
            if (!pack.insertContent(position++, EntryContent::fromBytes(std::move(imgs[i])),
                                    names[i])) {
                return fail(archive, "the archive would pass 4 GiB");
            }
        }
    }
    return saveArchive(pack, archive, out);
}

// Resolves every --entry; the indices come back in descending order.
std::optional<std::vector<std::uint32_t>> resolveAll(const NpkPack& pack,
                                                     const std::string& archive,
                                                     const std::vector<std::string>& arguments) {
    // The set drops repeats, as when one entry is named by index and again by name, and its
    // comparator sorts the highest index first: arguments 1, 4, 1 give 4, 1.
    std::set<std::uint32_t, std::greater<>> indices;
    for (const auto& argument : arguments) {
        std::string error;
        const auto i = resolveEntry(pack, argument, error);
        if (!i) {
            // The first argument that names no entry ends the search, so an edit never runs on
            // only part of what was asked.
            fail(archive, error);
            return std::nullopt;
        }
        indices.insert(*i);
    }
    return std::vector<std::uint32_t>(indices.begin(), indices.end());
}

// One object serves every subcommand of this file, which works because a run chooses exactly one
// of them. Some fields therefore change meaning with the command: `name` is the name for new
// entries in add and the new name in rename.
struct Options {
    std::string kind, path, out, name, file;
    std::vector<std::string> files, entries;
    std::string entry;  // of the commands that take one
    // Optional, because an absent --at means the end while 0 means the front.
    std::optional<std::int64_t> at;
    // The new index for move, the target version for convert. Signed, so that move can recognise a
    // negative value and refuse it.
    std::int64_t to = 0;
    bool reduceColours = false, noDither = false;  // of convert
    bool force = false;                            // of new
    std::string quality = "fast";                  // of convert
};

using EntryEdit = std::function<int(NpkPack&, const std::vector<std::uint32_t>&)>;

// What every entry edit does around its own step: the target locked, the archive opened and
// `entries` resolved (descending), then `edit` run on them and, when it returns 0, the archive
// saved. The exit code of the first step that fails (each reports itself).
int editEntries(const Options& o, const std::vector<std::string>& entries, const EntryEdit& edit) {
    // Both objects live until the function returns, so the lock is held from before the archive is
    // read until after it is saved. What is written thus rests on what was read under the same
    // lock.
    NpkPack pack;
    ArchiveLock lock;
    if (auto rc = lockEditTarget(o.path, o.out, lock)) return *rc;
    if (auto rc = openArchive(o.path, pack)) return *rc;
    const auto indices = resolveAll(pack, o.path, entries);
    if (!indices) return 1;
    // A non-zero status returns before the save. The pack may already be partly edited by then,
    // but those changes exist only in memory and are dropped with it.
    if (const int rc = edit(pack, *indices)) return rc;
    return saveArchive(pack, o.path, o.out);
}

// Converts entry d to the version convert names; 0, or the exit code once the failure is reported.
int convertEntryOf(const Options& o, NpkPack& pack, std::uint32_t d) {
    // A separate copy of the entry as it was before the conversion. The damage message and the
    // version-6 report below still need it after convertEntry has worked on the pack.
    ImgFile source;
    if (!pack.loadEntryImg(d, source))
        return fail(o.path, "entry " + std::to_string(d) + " is not an IMG file");
    const auto version = static_cast<std::uint32_t>(o.to);
    // Refused rather than treated as done, so a conversion that would change nothing exits with 1
    // and saves nothing.
    if (source.version == version) {
        return fail(o.path, "entry " + std::to_string(d) + " is already version " +
                                std::to_string(version));
    }
    // Passed by address to convertEntry; the palette overflow and unreadable frame messages print
    // it.
    std::int32_t frame = -1;
    // The quality is dereferenced unchecked, relying on --quality having accepted only "fast" or
    // "high".
    const ConversionOptions options{.dxt5Quality = *parseDxt5Quality(o.quality),
                                    .reduceColours = o.reduceColours,
                                    .dither = !o.noDither};
    // Each result other than kDone returns through fail(), and that status keeps editEntries from
    // saving.
    switch (convertEntry(pack, d, version, options, {}, &frame)) {
        case ConversionResult::kDone:
            break;
        case ConversionResult::kPaletteOverflow:
            return fail(o.path,
                        "conversion failed: palette overflow, the frames hold more than 256 "
                        "colours (at frame " +
                            std::to_string(frame) + ")");
        case ConversionResult::kUnreadableFrame:
            return fail(o.path,
                        "conversion failed: frame " + std::to_string(frame) + " cannot be decoded");
        case ConversionResult::kNoPalettes:
            return fail(o.path, "conversion failed: the IMG has no palette");
        case ConversionResult::kNotAnImg:
            return fail(o.path, "entry " + std::to_string(d) + " is not an IMG file");
        case ConversionResult::kTooLarge:
            return fail(o.path, "the archive would pass 4 GiB");
        case ConversionResult::kDamagedSource:
            return fail(o.path, "entry " + std::to_string(d) + ": " +
                                    defectText(imgDefect(source)) +
                                    ", which a conversion would drop; nothing written");
        case ConversionResult::kTooManyPixels:
            return fail(o.path, "entry " + std::to_string(d) +
                                    " is damaged: its frames claim far more pixels than its "
                                    "bytes hold; nothing written");
    }
    // Counted from the copy read earlier, one IMG for each palette: entry 5 with three palettes
    // converted to version 2 prints "entry 5 split into 3 version-2 IMGs".
    if (source.version == 6) {
        std::cout << "entry " << d << " split into " << source.palettes.size() << " version-"
                  << version << " IMGs\n";
    }
    return 0;
}

}  // namespace

void addEditCommands(CLI::App& app, Action& action) {
    // The callbacks and the actions each hold a share of the options, which therefore outlive this
    // function. `action` itself is captured by reference and belongs to the caller.
    auto o = std::make_shared<Options>();
    auto outOption = [o](CLI::App* c) {
        c->add_option(
            "--out", o->out,
            "write the result here instead of over the archive (- writes standard output)");
    };

    CLI::App* create = app.add_subcommand(
        "new",
        "Create an empty archive or mix plan, or a new empty IMG of a version (inside a "
        "new archive as \"new.img\", or standalone when FILE ends in .img)");
    // createNew reads the version from the second character of KIND without checking it, so a new
    // kind added to this list needs a matching case there.
    create->add_option("KIND", o->kind, "npk, mpl, v2, v4, v5 or v6")
        ->required()
        ->check(CLI::IsMember({"npk", "mpl", "v2", "v4", "v5", "v6"}));
    create->add_option("FILE", o->path, "file to create (- writes standard output)")->required();
    create->add_flag("--force", o->force, "replace FILE when it exists");
    create->callback([o, &action] {
        // The callback runs during the parse and only stores the work. Creating the file happens
        // later, when the caller invokes the action.
        action = [o] {
            return withStandardStreams(nullptr, &o->path,
                                       [o] { return createNew(o->kind, o->path, o->force); });
        };
    });

    CLI::App* add = app.add_subcommand("add", "Add IMG files to an archive");
    add->add_option("ARCHIVE", o->path, "archive or mix plan")->required();
    add->add_option("IMGFILE", o->files, "IMG files to add")->required();
    add->add_option("--at", o->at, "position of the first new entry (default: the end)");
    add->add_option("--name", o->name, "entry name (default: from the file name, '_' as '/')");
    outOption(add);
    // Does not go through editEntries, since add names no existing entry; addImgs does its own
    // locking, opening and saving.
    add->callback([o, &action] {
        action = [o] { return addImgs(o->path, o->files, o->at, o->name, o->out); };
    });

    CLI::App* remove = app.add_subcommand("remove", "Remove entries from an archive");
    remove->add_option("ARCHIVE", o->path, "archive or mix plan")->required();
    // An option backed by a vector would otherwise go on taking the words that follow. With extra
    // arguments off, each --entry takes one value, and in "--entry 3 a.npk" the archive stays a
    // positional argument.
    remove->add_option("--entry", o->entries, "index or full name of an entry; repeatable")
        ->required()
        ->allow_extra_args(false);
    outOption(remove);
    remove->callback([o, &action] {
        action = [o] {
            // All indices go in one call, so each of them refers to the archive as it was opened
            // and none has to be adjusted for entries already removed.
            return editEntries(*o, o->entries, [o](NpkPack& pack, const auto& indices) {
                return pack.removeEntries(indices) ? 0
                                                   : fail(o->path, "the archive would pass 4 GiB");
            });
        };
    });

    CLI::App* replace = app.add_subcommand("replace", "Replace an entry by an IMG file");
    replace->add_option("ARCHIVE", o->path, "archive or mix plan")->required();
    replace->add_option("--entry", o->entry, "index or full name of the entry")->required();
    replace->add_option("IMGFILE", o->file, "the new IMG")->required();
    outOption(replace);
    replace->callback([o, &action] {
        action = [o] {
            // One argument resolves to exactly one index or ends the command, so indices.front()
            // is valid here and in the other single-entry commands.
            return editEntries(*o, {o->entry}, [o](NpkPack& pack, const auto& indices) {
                ByteStream img;
                if (!readImgFile(o->file, img)) return 1;
                return pack.replaceBytes(indices.front(), img)
                           ? 0
                           : fail(o->path, "the archive would pass 4 GiB");
            });
        };
    });

    CLI::App* rename = app.add_subcommand("rename", "Rename an entry");
    rename->add_option("ARCHIVE", o->path, "archive or mix plan")->required();
    rename->add_option("--entry", o->entry, "index or full name of the entry")->required();
    rename->add_option("NAME", o->name, "the new full entry name")->required();
    outOption(rename);
    rename->callback([o, &action] {
        action = [o] {
            // Checked before editEntries, so a name that cannot be stored fails without locking or
            // opening the archive. The edit may hold it by reference because it runs before this
            // function returns.
            const auto name = storedName(o->path, o->name);
            if (!name) return 1;
            return editEntries(*o, {o->entry}, [o, &name](NpkPack& pack, const auto& indices) {
                return pack.renameEntry(indices.front(), *name)
                           ? 0
                           : fail(o->path, "the archive would pass 4 GiB");
            });
        };
    });

    CLI::App* move = app.add_subcommand("move", "Move an entry to another position");
    move->add_option("ARCHIVE", o->path, "archive or mix plan")->required();
    move->add_option("--entry", o->entry, "index or full name of the entry")->required();
    move->add_option("--to", o->to, "its new index")->required();
    outOption(move);
    move->callback([o, &action] {
        action = [o] {
            return editEntries(*o, {o->entry}, [o](NpkPack& pack, const auto& indices) {
                // The count itself is out of range, unlike for --at of add: the entry already
                // occupies a place, so with 5 entries the valid targets are 0 to 4.
                if (o->to < 0 || o->to >= pack.count()) {
                    return fail(o->path, "position " + std::to_string(o->to) + " out of range");
                }
                return moveEntry(pack, indices.front(), static_cast<std::uint32_t>(o->to))
                           ? 0
                           : fail(o->path, "the archive would pass 4 GiB");
            });
        };
    });

    CLI::App* blank = app.add_subcommand(
        "blank", "Blank out every frame of entries (each becomes its version's 1x1 placeholder)");
    blank->add_option("ARCHIVE", o->path, "archive or mix plan")->required();
    blank->add_option("--entry", o->entries, "index or full name of an entry; repeatable")
        ->required()
        ->allow_extra_args(false);
    outOption(blank);
    blank->callback([o, &action] {
        action = [o] {
            return editEntries(*o, o->entries, [o](NpkPack& pack, const auto& indices) {
                // The batch ends when this lambda returns, which is before editEntries saves the
                // pack.
                NpkBatchEdit batch(pack);  // laid out once, when the scope ends
                for (std::uint32_t i : indices) {
                    ImgFile img;
                    // The damage check must precede blankEntry, which overwrites the frames. An
                    // entry that does not load as an IMG passes this test and is reported by the
                    // blankEntry call below.
                    if (pack.loadEntryImg(i, img) && !editableInPlace(img)) {
                        return fail(o->path, "entry " + std::to_string(i) + ": " +
                                                 defectText(imgDefect(img)) +
                                                 ", which blanking would lose; nothing written");
                    }
                    if (!blankEntry(pack, i)) {
                        // Entries blanked earlier in the loop are not saved either, since the
                        // non-zero status makes editEntries stop before writing.
                        return fail(o->path, "entry " + std::to_string(i) + " is not an IMG file");
                    }
                }
                return 0;
            });
        };
    });

    CLI::App* convert = app.add_subcommand(
        "convert",
        "Convert an entry to another IMG version (a version-6 entry becomes one IMG "
        "per colour scheme)");
    convert->add_option("ARCHIVE", o->path, "archive or mix plan")->required();
    convert->add_option("--entry", o->entry, "index or full name of the entry")->required();
    // convertEntryOf casts this value to an unsigned version without a range check, so this list
    // is what keeps other numbers out.
    convert->add_option("--to", o->to, "the target version")
        ->required()
        ->check(CLI::IsMember({2, 4, 5, 6}));
    // Kept in a variable so that --no-dither can require it: dithering matters only while colours
    // are reduced, and --no-dither alone is a usage error.
    CLI::Option* reduce = convert->add_flag(
        "--reduce-colours", o->reduceColours,
        "versions 4 and 6: bring frames with more than 256 colours together down to one "
        "palette (transparency kept exactly) instead of failing");
    convert->add_flag("--no-dither", o->noDither, "reduce colours without dithering")
        ->needs(reduce);
    convert->add_option("--quality", o->quality, "version 5: DXT5 encoder quality, fast or high")
        ->check(CLI::IsMember({"fast", "high"}));
    outOption(convert);
    convert->callback([o, &action] {
        action = [o] {
            return editEntries(*o, {o->entry}, [o](NpkPack& pack, const auto& indices) {
                return convertEntryOf(*o, pack, indices.front());
            });
        };
    });
}

}  // namespace vantor::cli
