// vantor-cli index and find: the picture index of a folder of archives, and finding which
// archive, IMG and frame hold a picture.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/jobs_option.h"
#include "cli/progress_bar.h"
#include "codecs/png_file.h"
#include "io/native_path.h"
#include "picture_index/index_update.h"
#include "picture_index/picture_index.h"
#include "picture_index/picture_search.h"
#include "pixels/pixel_matrix.h"
#include "settings/json_text.h"
#include "settings/text_encoding.h"

namespace vantor::cli {

namespace {

// Shared by both commands, each with an instance of its own; index leaves `picture`, `maxDistance`
// and `limit` unused.
struct Options {
    std::string folder, picture, indexFile;
    int maxDistance = kDefaultMaxDistance;
    std::size_t limit = 100;
    unsigned jobs = allCores();
    bool json = false;
};

// The index names archives relative to the searched folder; this joins the two with the platform's
// own separators for output.
std::string archivePath(const Options& o, const std::string& relative) {
    return utf8Path((nativePath(o.folder) / nativePath(relative)).make_preferred());
}

// Opening the index and reporting its errors both go through here, so a message names the file
// that was really used.
std::string indexFileOf(const Options& o) {
    return o.indexFile.empty() ? pictureIndexPath(o.folder) : o.indexFile;
}

// Opens the folder's index and brings it up to date; nullopt (reported) when it cannot.
std::optional<IndexSummary> updateIndex(const Options& o, PictureIndex& index) {
    std::error_code ec;
    // The error_code overload keeps a missing or unreachable folder from throwing; it simply
    // counts as no folder.
    if (!std::filesystem::is_directory(nativePath(o.folder), ec)) {
        fail(o.folder, "not a folder");
        return std::nullopt;
    }
    std::string error;
    if (!index.open(indexFileOf(o), error)) {
        fail(indexFileOf(o), "cannot open the picture index: " + error);
        return std::nullopt;
    }
    IndexSummary s;
    {
        // The inner block ends the bar's life, and its destructor wipes the line before any
        // failure below is reported.
        ProgressBar bar("indexing");
        s = updatePictureIndex(
            o.folder, index, o.jobs, {},
            [&](const IndexStep& at) { bar.show(at.bytesDone, at.bytes); });
    }
    // An archive that fails does not stop the command, so the status fail returns is dropped here.
    // The summary still carries the failures: runIndex turns them into exit status 1, while
    // runFind goes on to search what is indexed.
    for (const auto& [archive, reason] : s.failures)
        fail(archivePath(o, archive), "cannot be indexed (" + std::string(reason) + "); skipped");
    // Unlike a single archive's failure, an error of the index itself ends the command, as the
    // caller gets no summary.
    if (!s.error.empty()) {
        fail(indexFileOf(o), "cannot write the picture index: " + s.error);
        return std::nullopt;
    }
    return s;
}

// The picture count comes separately because the callers take it from different places: runIndex
// asks the index, runFind the catalog it has loaded.
std::string summaryText(const IndexSummary& s, std::uint64_t pictures) {
    return "archives: " + std::to_string(s.read) + " read, " + std::to_string(s.unchanged) +
           " unchanged, " + std::to_string(s.failed) + " failed, " + std::to_string(s.removed) +
           " removed; " + std::to_string(pictures) + " pictures indexed";
}

Json summaryJson(const Options& o, const IndexSummary& s, std::uint64_t pictures) {
    Json j = Json::object();
    putSystemText(j, "folder", o.folder);
    j["read"] = s.read;
    j["unchanged"] = s.unchanged;
    j["failed"] = s.failed;
    j["removed"] = s.removed;
    j["pictures"] = pictures;
    // The reference leads into `j`, so no further key is added to `j` while the loop fills the
    // array.
    Json& failures = j["failures"] = Json::array();
    for (const auto& [archive, reason] : s.failures) {
        Json f = Json::object();
        putSystemText(f, "archive", archivePath(o, archive));
        f["reason"] = reason;
        failures.push_back(std::move(f));
    }
    return j;
}

// Exit status 1 means either that the index could not be updated, with nothing printed on stdout,
// or that at least one archive failed, with the summary still printed.
int runIndex(const Options& o) {
    PictureIndex index;
    const std::optional<IndexSummary> s = updateIndex(o, index);
    if (!s) return 1;
    const std::uint64_t pictures = index.pictureCount();
    if (o.json) {
        std::cout << jsonText(summaryJson(o, *s, pictures)) << '\n';
    } else {
        std::cout << summaryText(*s, pictures) << '\n';
    }
    return s->failed == 0 ? 0 : 1;
}

int runFind(const Options& o) {
    PixelMatrix picture;
    // The picture is read first, so a wrong file name is reported before a possibly long index
    // update begins.
    if (!readPng(o.picture, picture)) return fail(o.picture, "not a PNG picture that can be read");
    PictureIndex index;
    const std::optional<IndexSummary> s = updateIndex(o, index);
    if (!s) return 1;
    PictureCatalog catalog;
    // The catalog is loaded after the update, so that the search also sees the pictures just
    // indexed.
    if (!catalog.load(index))
        return fail(indexFileOf(o), "cannot read the picture index: " + index.lastError());
    const std::vector<PictureMatch> matches =
        findPicture(index, catalog, picture, o.maxDistance, o.limit);
    if (o.json) {
        Json j = Json::object();
        putSystemText(j, "picture", o.picture);
        j["index"] = summaryJson(o, *s, catalog.size());
        Json& hits = j["hits"] = Json::array();
        for (const PictureMatch& m : matches) {
            Json h = Json::object();
            putSystemText(h, "archive", archivePath(o, m.archive));
            h["entry"] = gbkToUtf8(m.entryName);
            h["entryIndex"] = m.place.entry;
            // The key itself tells the two kinds apart: number 2 is written as "texture": 2 for a
            // texture and as "frame": 2 for a frame.
            h[m.place.texture ? "texture" : "frame"] = m.place.number;
            h["distance"] = m.distance;
            h["exact"] = m.exact;
            h["width"] = m.place.width;
            h["height"] = m.place.height;
            hits.push_back(std::move(h));
        }
        std::cout << jsonText(j) << '\n';
    } else {
        // The summary goes to stderr, so stdout holds nothing but hit rows. It is left out when no
        // archive was read and none failed, even if some were removed from the index.
        if (!s->failures.empty() || s->read > 0)
            std::cerr << summaryText(*s, catalog.size()) << '\n';
        for (const PictureMatch& m : matches) {
            // Seven tab-separated columns without the entry index, which only the JSON gives. A
            // frame shows its bare number, as in "2", and a texture shows "texture 2". The last
            // column tells an exact copy from a near one.
            std::cout << archivePath(o, m.archive) << '\t' << gbkToUtf8(m.entryName) << '\t'
                      << (m.place.texture ? "texture " : "") << m.place.number << '\t' << m.distance
                      << '\t' << m.place.width << 'x' << m.place.height << '\t'
                      << (m.exact ? "exact" : "near") << '\n';
        }
    }
    // No match gives 1, the same status as an error. Archives that failed do not change the status
    // here; they are only reported.
    return matches.empty() ? 1 : 0;
}

// CLI11 keeps a reference to the field and writes it while parsing, so `o` must live at least that
// long.
void addIndexFileOption(CLI::App& command, Options& o) {
    command.add_option("--index", o.indexFile,
                       "the index file to use (default: the folder's own, in the user's cache "
                       "folder)");
}

}  // namespace

// Each callback only stores the work in `action`, to be run by the caller later. The lambdas hold
// the shared_ptr by value, which keeps the options alive after this function returns; `action` is
// held by reference and must outlive the parsing.
void addPictureCommands(CLI::App& app, Action& action) {
    auto o = std::make_shared<Options>();
    CLI::App* index = app.add_subcommand(
        "index",
        "Bring the picture index of a folder up to date: every frame and texture of every IMG "
        "of every archive (*.npk, any case) in it and its subfolders; archives unchanged "
        "since the last time (size and modification time) are not read again. Prints how many "
        "archives were read, unchanged, failed and removed");
    index->add_option("FOLDER", o->folder, "folder of archives")->required();
    addIndexFileOption(*index, *o);
    addJobsOption(*index, o->jobs, "number of threads reading archives (default: all cores)");
    index->add_flag("--json", o->json, "print the summary as JSON");
    index->callback([o, &action] { action = [o] { return runIndex(*o); }; });

    auto f = std::make_shared<Options>();
    CLI::App* find = app.add_subcommand(
        "find",
        "Find which archives, IMGs and frames of a folder hold a picture: exact copies first, "
        "then near ones (re-encoded, recoloured, touched up, on another canvas) by distance; "
        "indexes what is new or changed first. Prints archive, entry, frame, distance, size "
        "and exact|near per hit, tab-separated; exit status 1 when nothing matches");
    find->add_option("FOLDER", f->folder, "folder of archives")->required();
    find->add_option("PICTURE", f->picture, "the picture to look for (PNG)")->required();
    // The check keeps the distance within the 64 bits being compared; both ends, 0 and 64, are
    // accepted.
    find->add_option("--max-distance", f->maxDistance,
                     "how different a near match may be, in bits of 64 (default " +
                         std::to_string(kDefaultMaxDistance) + "; 0: only the same shape)")
        ->check(CLI::Range(0, 64));
    find->add_option("--limit", f->limit, "most hits listed (default 100)")
        ->check(CLI::Range(1, 1000000));
    addIndexFileOption(*find, *f);
    addJobsOption(*find, f->jobs, "number of threads reading archives (default: all cores)");
    find->add_flag("--json", f->json, "print JSON instead of rows");
    find->callback([f, &action] { action = [f] { return runFind(*f); }; });
}

}  // namespace vantor::cli
