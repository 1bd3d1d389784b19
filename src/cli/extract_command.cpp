// vantor-cli extract: frames, textures, index data or whole entries into the editor's folder
// tree under an output folder.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/archive_args.h"
#include "cli/commands.h"
#include "cli/input.h"
#include "cli/jobs_option.h"
#include "cli/png_option.h"
#include "cli/profile_folders.h"
#include "cli/progress_bar.h"
#include "containers/extraction.h"
#include "containers/img_file.h"
#include "containers/npk_pack.h"
#include "io/output_folder.h"
#include "settings/path_helpers.h"
#include "settings/text_encoding.h"

namespace vantor::cli {

namespace {

struct Options {
    std::string path, out;
    std::vector<std::string> entries;
    std::string what = "png";
    std::int32_t palette = 0;
    unsigned jobs = allCores();
    PngCompression compression = PngCompression::kDefault;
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
        case FileKind::kArchive: {
            OpenError opened = OpenError::kNone;
            if (!openFile(in.pack, path, &opened)) return fail(path, openErrorText(opened));
            in.npkPath = path;
            for (const NpkEntry& e : in.pack.entries())
                in.names.push_back(gbkToUtf8(e.name));
            return std::nullopt;
        }
        case FileKind::kImg:
            break;
    }
    ImgFile img;
    if (!loadImgFile(path, img)) return fail(path, "unsupported IMG version");
    const std::string name = entryNameFromFile(fileNamePart(path));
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

// The summary line and the exit status: 1 when any file was skipped.
int finish(const ExtractionCounts& total) {
    std::printf("%u files written", total.written);
    if (total.skipped != 0) std::printf(", %u skipped", total.skipped);
    std::printf("\n");
    std::fflush(stdout);
    return total.skipped != 0 ? 1 : 0;
}

// The extraction's progress callback for the bar; empty when nothing is shown.
ExtractionProgress progressOf(ProgressBar& bar) {
    if (!bar.shown()) return {};
    return [&bar](std::uint32_t done, std::uint32_t total) { bar.show(done, total); };
}

ExtractionKind kindOf(const std::string& what) {
    if (what == "pid") return ExtractionKind::kFramePids;
    if (what == "texture-png") return ExtractionKind::kTexturePngs;
    if (what == "dds") return ExtractionKind::kTextureDds;
    return ExtractionKind::kFramePngs;
}

std::string entryLabel(const Input& in, std::uint32_t i) {
    return "entry " + std::to_string(i) + " (" + in.names[i] + ")";
}

// One warning line for each entry that went to another name than the one an earlier entry
// took, and one line for each skipped file (or each entry none of whose files could be
// written), all on stderr.
void tell(const Options& o, const ExtractionLog& log,
          const std::function<std::string(std::size_t)>& labelOf,
          const std::function<std::string(const SkippedFiles&)>& whatOf) {
    std::fflush(stdout);
    for (const RenamedTarget& r : log.renamed) {
        std::cerr << "vantor-cli: warning: " << labelOf(r.earlierJob) << " and " << labelOf(r.job)
                  << " both map to " << r.wanted << "; the second goes to " << r.given << "\n";
    }
    for (const SkippedFiles& s : log.skipped) {
        std::cerr << "vantor-cli: " << o.path << ": " << labelOf(s.job) << ": " << whatOf(s)
                  << " skipped: " << s.why.text << "\n";
    }
}

int extractEntries(const Options& o, const Input& in, const std::vector<std::uint32_t>& selected) {
    const ExtractionPlace place{o.out, in.npkPath, ""};
    std::vector<std::string> names;
    for (const std::uint32_t i : selected)
        names.push_back(in.names[i]);
    ProgressBar bar("extracting");
    ExtractionLog log;
    const ExtractionCounts total =
        extractEntryFiles(in.pack, selected, names, place, o.jobs, progressOf(bar), &log);
    bar.clear();
    tell(
        o, log, [&](std::size_t j) { return entryLabel(in, selected[j]); },
        [](const SkippedFiles&) { return std::string("file"); });
    report(npkFolder(place), total);
    return finish(total);
}

// "frame 3", "texture 0", or "2 files" for a line that stands for a whole entry.
std::string stepLabel(ExtractionKind kind, const SkippedFiles& s) {
    if (s.step < 0) return std::to_string(s.files) + (s.files == 1 ? " file" : " files");
    const bool frames = kind == ExtractionKind::kFramePngs || kind == ExtractionKind::kFramePids;
    return (frames ? "frame " : "texture ") + std::to_string(s.step);
}

int extract(const Options& o) {
    Input in;
    if (auto rc = loadInput(o.path, in)) return *rc;
    std::vector<std::uint32_t> selected;
    if (auto rc = selectEntries(o, in, selected)) return *rc;
    {
        OpenFolder out;
        const WriteOutcome opened = openOutputFolder(o.out, out);
        if (!opened.ok()) return fail(o.out, describe(opened));
    }
    if (o.what == "img") return extractEntries(o, in, selected);

    // Every entry is checked before anything is written; the IMGs are let go again and loaded
    // by the workers as they reach them, so memory holds only the IMGs in work.
    const ExtractionKind kind = kindOf(o.what);
    std::vector<ExtractionJob> jobs;
    std::vector<std::uint32_t> entryOf;  // the entry of each job
    std::vector<bool> inPalette;         // whether a job's files go into a colour-scheme folder
    std::uint32_t damaged = 0;
    for (const std::uint32_t i : selected) {
        // An entry the archive cuts short is damaged, not something else than an IMG.
        if (!in.pack.entryWhole(i)) {
            std::cerr << "vantor-cli: " << o.path << ": " << entryLabel(in, i)
                      << " is damaged (its bytes run past the end of the archive), skipped\n";
            ++damaged;
            continue;
        }
        ImgFile img;
        if (!in.pack.loadEntryImg(i, img)) {
            // Archives may hold other files beside IMGs; only a named entry must be one.
            if (!o.entries.empty()) return fail(o.path, entryLabel(in, i) + " is not an IMG file");
            std::cerr << "vantor-cli: " << o.path << ": " << entryLabel(in, i)
                      << " is not an IMG file, passed over\n";
            continue;
        }
        inPalette.push_back(kind == ExtractionKind::kFramePngs && img.version == 6);
        entryOf.push_back(i);
        const NpkPack& pack = in.pack;
        jobs.push_back({{o.out, in.npkPath, in.imgPath(i), o.compression},
                        extractionSteps(img, kind),
                        [&pack, i]() -> std::shared_ptr<const ImgFile> {
                            auto entry = std::make_shared<ImgFile>();
                            if (!pack.loadEntryImg(i, *entry)) return nullptr;
                            return entry;
                        }});
    }

    ProgressBar bar("extracting");
    ExtractionLog log;
    const std::vector<ExtractionCounts> counts =
        extractInParallel(jobs, kind, o.palette, o.jobs, progressOf(bar), &log);
    bar.clear();
    tell(
        o, log, [&](std::size_t j) { return entryLabel(in, entryOf[j]); },
        [kind](const SkippedFiles& s) { return stepLabel(kind, s); });
    // Reports in entry order, whatever order the work finished in, naming each job's folder
    // as the extraction planned it.
    std::vector<RenamedTarget> renamed;
    const std::vector<std::string> folders = plannedImgFolders(jobs, renamed);
    ExtractionCounts total;
    total.skipped = damaged;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        std::string folder = outputRoot(jobs[j].place) + folders[j] + '/';
        if (inPalette[j]) folder += "(CID)Palette" + std::to_string(o.palette) + '/';
        if (counts[j].written + counts[j].skipped != 0) report(folder, counts[j]);
        total.written += counts[j].written;
        total.skipped += counts[j].skipped;
    }
    return finish(total);
}

}  // namespace

void addExtractCommand(CLI::App& app, Action& action) {
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "extract",
        "Extract frames, textures, index data or entries into the editor's folder tree: "
        "DIR/(NPK)<archive>/(IMG)<IMG>/帧号<n>.PNG and so on");
    cmd->add_option("FILE", o->path, "archive, mix plan or IMG file")->required();
    cmd->add_option("--out", o->out,
                    "output folder DIR (created when missing; default: the output folder of the "
                    "editor's settings)");
    cmd->add_option("--entry", o->entries,
                    "entry to extract, by index or exact full name; repeatable (default: all)")
        ->allow_extra_args(false);
    cmd->add_option("--what", o->what,
                    "png: frames as PNG (default); pid: index data of index-colour frames; "
                    "texture-png, dds: textures of version-5 IMGs; img: entries as IMG files")
        ->check(CLI::IsMember({"png", "pid", "texture-png", "dds", "img"}));
    cmd->add_option("--palette", o->palette, "colour scheme of version-6 IMGs for png (default 0)")
        ->check(CLI::NonNegativeNumber);
    addJobsOption(*cmd, o->jobs,
                  "number of threads extracting at once (default: all processor cores); the "
                  "files and the report are the same for any number");
    addPngCompressionOption(*cmd, o->compression);
    cmd->callback([o, cmd, &action] {
        action = [o, cmd] {
            if (o->out.empty()) {
                int status = 0;
                const auto folder =
                    folderFromProfile(*cmd, ProfileFolder::kOutput, "--out", status);
                if (!folder) return status;
                o->out = *folder;
            }
            return extract(*o);
        };
    });
}

}  // namespace vantor::cli
