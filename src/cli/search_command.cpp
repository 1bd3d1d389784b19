// vantor-cli search: the IMG locator — every archive of one folder searched for the IMG
// entries whose name contains a keyword.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "cli/commands.h"
#include "cli/profile_folders.h"
#include "cli/progress_bar.h"
#include "io/byte_stream.h"
#include "io/native_path.h"
#include "lookup/img_locator.h"
#include "lookup/locator_csv.h"
#include "settings/json_text.h"
#include "settings/text_encoding.h"

namespace vantor::cli {

namespace {

struct Options {
    std::string folder, keyword, csv;
    bool json = false;
};

// Only the entry name is converted from GBK; the archive's name and path are printed as they come.
void printRow(const ImgHit& h) {
    std::cout << h.npkName << '\t' << gbkToUtf8(h.entryName) << '\t' << h.version << '\t'
              << h.npkPath << '\n';
}

void printJson(const Options& o, const std::vector<ImgHit>& hits) {
    Json found = Json::object();
    putSystemText(found, "folder", o.folder);
    putSystemText(found, "keyword", o.keyword);
    found["count"] = hits.size();
    // This points into `found`, whose other keys are therefore set before the rows are added.
    Json& rows = found["hits"] = Json::array();
    for (const ImgHit& h : hits) {
        Json row = Json::object();
        putSystemText(row, "npk", h.npkName);
        row["img"] = gbkToUtf8(h.entryName);
        row["version"] = h.version;
        putSystemText(row, "path", h.npkPath);
        rows.push_back(std::move(row));
    }
    std::cout << jsonText(found) << '\n';
}

int runSearch(const Options& o) {
    std::error_code ec;
    if (!std::filesystem::is_directory(nativePath(o.folder), ec))
        return fail(o.folder, "not a folder");
    std::vector<ImgHit> hits;
    std::size_t skipped = 0;
    {
        // The bar lives only as long as the search, so its line is gone before the JSON is printed
        // or a CSV failure is reported.
        ProgressBar bar("searching");
        // An archive that cannot be read is no archive without hits: named, and the status is 1.
        const auto unreadable = [&](const std::string& npkName) {
            bar.clear();
            fail(utf8Path(nativePath(o.folder) / nativePath(npkName)),
                 "cannot be read or is damaged (not an NPK archive, or its index is cut); skipped");
            ++skipped;
            bar.redraw();
        };
        const auto hit = [&](const ImgHit& h) {
            // Hits are collected in every mode, since the CSV needs them too. With --json no row
            // is printed on the way, as the document starts with the final count.
            hits.push_back(h);
            if (o.json) return;
            bar.clear();
            printRow(h);
            // The row must reach the terminal before the bar is drawn again on stderr; still
            // buffered, it would come out behind the bar.
            std::cout.flush();
            bar.redraw();
        };
        // Progress arrives in thousandths: 250 draws the bar a quarter full.
        searchImgs(o.folder, o.keyword, {}, {hit, [&](std::uint32_t p) { bar.show(p, 1000); }},
                   unreadable);
    }
    if (o.json) printJson(o, hits);
    // The CSV is written even without hits. When that fails, the rows or the JSON are already out,
    // and the status is that of the write failure.
    if (!o.csv.empty() && !ByteStream::fromText(locatorCsvText(hits)).saveToFile(o.csv)) {
        return fail(o.csv, writeFailure());
    }
    // A search without hits still returns 0, unlike find; only a skipped archive makes it 1.
    return skipped == 0 ? 0 : 1;
}

}  // namespace

void addSearchCommand(CLI::App& app, Action& action) {
    auto o = std::make_shared<Options>();
    CLI::App* search = app.add_subcommand(
        "search",
        "Find the IMG entries whose name contains a keyword in every archive (*.npk, any case) "
        "of a folder, not its subfolders; prints archive, entry, IMG version and archive path "
        "per hit, tab-separated");
    CLI::Option* folder = search->add_option(
        "FOLDER", o->folder,
        "folder of archives (default, when only KEYWORD is given: the game folder of the "
        "editor's settings)");
    CLI::Option* keyword = search->add_option(
        "KEYWORD", o->keyword, "case-sensitive part of the entry name; \"\" lists all");
    search->add_option("--csv", o->csv,
                       "also write the hits as the locator's CSV file (code page 936, CR LF)");
    search->add_flag("--json", o->json, "print JSON instead of rows");
    search->callback([o, search, folder, keyword, &action] {
        action = [o, search, folder, keyword] {
            // The counts are tested rather than the strings, because "" is a valid keyword.
            // Positionals fill in order, so a missing FOLDER means that no word was given at all.
            if (folder->count() == 0) return usageError("KEYWORD is required", "search");
            if (keyword->count() == 0) {
                // One word is the keyword: the folder comes from the settings.
                int status = 0;
                const auto game =
                    folderFromProfile(*search, ProfileFolder::kGame, "FOLDER", status);
                if (!game) return status;
                // For `search sword` the parser has put "sword" into `folder`. It must be moved to
                // `keyword` before the game folder takes its place.
                o->keyword = o->folder;
                o->folder = *game;
            }
            return runSearch(*o);
        };
    });
}

}  // namespace vantor::cli
