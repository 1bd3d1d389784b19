// vantor-cli extract: frames, textures, index data or whole entries into the editor's folder
// tree under an output folder.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "cli/commands.h"
#include "cli/entry_spec.h"
#include "cli/input.h"
#include "containers/extraction.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "settings/path_helpers.h"
#include "settings/text_encoding.h"

namespace vantor::cli {

namespace {

struct Options {
    std::string path, out;
    std::vector<std::string> entries;
    std::string what = "png";
    std::int32_t palette = 0;
};

// What the editor holds after opening the input: an archive as it is, or a single IMG file
// as the only entry of a new archive "newNPK.npk".
struct Input {
    NpkPack pack;
    std::string npkPath;
    // Entry names in UTF-8, as they name files and folders.
    std::vector<std::string> names;
    // The path of a single IMG file, which names its IMG folder; empty for an archive.
    std::string imgFilePath;

    std::string imgPath(std::uint32_t i) const {
        return imgFilePath.empty() ? names[i] : imgFilePath;
    }
};

std::optional<int> loadInput(const std::string& path, Input& in) {
    std::string error;
    switch (kindOf(path, error)) {
        case FileKind::kUnreadable:
            return fail(path, error);
        case FileKind::kOther:
            return fail(path, "not an NPK archive, mix plan or IMG file");
        case FileKind::kArchive:
            if (!openFile(in.pack, path)) return fail(path, "cannot read the archive");
            in.npkPath = path;
            for (const NpkEntry& e : in.pack.entries())
                in.names.push_back(gbkToUtf8(e.name));
            return std::nullopt;
        case FileKind::kImg:
            break;
    }
    ImgFile img;
    if (!loadImgFile(path, img)) return fail(path, "unsupported IMG version");
    const std::string name = EntryNameFromFile(FileNamePart(path));
    in.pack.create();
    if (!in.pack.appendImg(img, utf8ToGbk(name))) return fail(path, "IMG file too large");
    in.npkPath = "newNPK.npk";
    in.names = {name};
    in.imgFilePath = path;
    return std::nullopt;
}

// The entries the --entry arguments name, in archive order without repeats; every entry when
// there are none.
std::optional<int> selectEntries(const Options& o, const Input& in,
                                 std::vector<std::uint32_t>& selected) {
    if (o.entries.empty()) {
        for (std::uint32_t i = 0; i < in.pack.count(); ++i)
            selected.push_back(i);
        return std::nullopt;
    }
    for (const std::string& arg : o.entries) {
        std::string error;
        const auto index = resolveEntry(in.pack, arg, error);
        if (!index) return fail(o.path, error);
        selected.push_back(*index);
    }
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    return std::nullopt;
}

void report(const std::string& folder, const ExtractionCounts& counts) {
    std::printf("%s: %u files written", folder.c_str(), counts.written);
    if (counts.skipped != 0) std::printf(", %u skipped", counts.skipped);
    std::printf("\n");
}

void add(ExtractionCounts& total, const ExtractionCounts& counts) {
    total.written += counts.written;
    total.skipped += counts.skipped;
}

// Extracts from one IMG what --what names; prints its folder when there was anything to do.
ExtractionCounts extractFromImg(const Options& o, const ImgFile& img,
                                const ExtractionPlace& place) {
    ExtractionCounts counts;
    std::string folder = ImgFolder(place);
    if (o.what == "png") {
        counts = extractAllFramePngs(img, o.palette, place);
        if (img.version == 6) folder = PaletteFolder(place, o.palette);
    } else if (o.what == "pid") {
        counts = extractAllFramePids(img, place);
    } else if (o.what == "texture-png") {
        counts = extractAllTexturePngs(img, place);
    } else {
        counts = extractAllTextureDds(img, place);
    }
    if (counts.written + counts.skipped != 0) report(folder, counts);
    return counts;
}

int extract(const Options& o) {
    Input in;
    if (auto rc = loadInput(o.path, in)) return *rc;
    std::vector<std::uint32_t> selected;
    if (auto rc = selectEntries(o, in, selected)) return *rc;
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (!std::filesystem::is_directory(o.out, ec)) {
        return fail(o.out, "cannot create the output folder");
    }

    ExtractionCounts total;
    if (o.what == "img") {
        const ExtractionPlace place{o.out, in.npkPath, ""};
        for (const std::uint32_t i : selected) {
            const bool written = extractEntryFile(in.pack, i, in.names[i], place);
            add(total, {written ? 1u : 0u, written ? 0u : 1u});
        }
        report(NpkFolder(place), total);
        return 0;
    }
    for (const std::uint32_t i : selected) {
        ImgFile img;
        if (!in.pack.loadEntryImg(i, img)) {
            const std::string what = "entry " + std::to_string(i) + " (" + in.names[i] + ")";
            // Archives may hold other files beside IMGs; only a named entry must be one.
            if (!o.entries.empty()) return fail(o.path, what + " is not an IMG file");
            std::cerr << "vantor-cli: " << o.path << ": " << what
                      << " is not an IMG file, skipped\n";
            continue;
        }
        add(total, extractFromImg(o, img, {o.out, in.npkPath, in.imgPath(i)}));
    }
    std::printf("%u files written", total.written);
    if (total.skipped != 0) std::printf(", %u skipped", total.skipped);
    std::printf("\n");
    return 0;
}

}  // namespace

void addExtractCommand(CLI::App& app, Action& action) {
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "extract",
        "Extract frames, textures, index data or entries into the editor's folder tree: "
        "DIR/(NPK)<archive>/(IMG)<IMG>/帧号<n>.PNG and so on");
    cmd->add_option("FILE", o->path, "archive, mix plan or IMG file")->required();
    cmd->add_option("--out", o->out, "output folder DIR (created when missing)")->required();
    cmd->add_option("--entry", o->entries,
                    "entry to extract, by index or exact full name; repeatable (default: all)")
        ->allow_extra_args(false);
    cmd->add_option("--what", o->what,
                    "png: frames as PNG (default); pid: index data of index-colour frames; "
                    "texture-png, dds: textures of version-5 IMGs; img: entries as IMG files")
        ->check(CLI::IsMember({"png", "pid", "texture-png", "dds", "img"}));
    cmd->add_option("--palette", o->palette, "colour scheme of version-6 IMGs for png (default 0)")
        ->check(CLI::NonNegativeNumber);
    cmd->callback([o, &action] { action = [o] { return extract(*o); }; });
}

}  // namespace vantor::cli
