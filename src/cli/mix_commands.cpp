// vantor-cli merge and sort-avatar: the mix-plan commands of the editor's IMG list.

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "avatar/avatar_sort.h"
#include "cli/archive_args.h"
#include "cli/commands.h"
#include "cli/edit_lock.h"
#include "containers/npk_pack.h"
#include "editing/mix_merge.h"
#include "settings/text_encoding.h"

namespace vantor::cli {

namespace {

// One object serves both subcommands. out stays empty when --out is not given, and both paths go
// unchanged to lockEditTarget and saveArchive.
struct Options {
    std::string path, out;
};

// The switch has no default, so a compiler's switch warning can point out an enumerator added
// later; the return after it covers a value outside the enumeration.
const char* reasonText(MergePlaceholder::Reason reason) {
    switch (reason) {
        case MergePlaceholder::Reason::kTooLarge:
            return "its size is beyond what a picture can have";
        case MergePlaceholder::Reason::kUnreadable:
            return "its picture cannot be decoded";
        case MergePlaceholder::Reason::kBrokenLink:
            return "it links to no picture";
    }
    return "";
}

int mergeCommand(const Options& o) {
    NpkPack pack;
    ArchiveLock lock;
    // The lock comes before the read and its object lives until the function returns, so it spans
    // loading, merging and saving. A value in rc is an exit status to pass on; an empty one means
    // go on.
    if (auto rc = lockEditTarget(o.path, o.out, lock)) return *rc;
    if (auto rc = openArchive(o.path, pack)) return *rc;
    // Filled in by appendMixedImg and read below just for kPictureTooLarge, to name the merged
    // frame.
    std::int32_t frame = -1;
    std::vector<MergePlaceholder> placeholders;
    const MergeResult result = appendMixedImg(pack, {}, &frame, &placeholders);
    // The merge went on without these layer frames; each is named so nothing is lost silently.
    for (const MergePlaceholder& p : placeholders) {
        // This runs before the result is looked at, so the placeholders are named even when the
        // merge then fails. p.layer indexes the pack's entries, whose names are converted from GBK
        // for the terminal.
        std::cerr << "vantor-cli: " << o.path << ": frame " << p.frame << " of entry " << p.layer
                  << " (" << gbkToUtf8(pack.entry(p.layer).name)
                  << ") merged as a 1x1 placeholder: " << reasonText(p.reason) << '\n';
    }
    // Each failure returns here, ahead of saveArchive, so a failed merge writes no archive.
    switch (result) {
        case MergeResult::kDone:
            break;
        case MergeResult::kNoEntries:
            return fail(o.path, "nothing to merge: the archive has no entries");
        case MergeResult::kPictureTooLarge:
            return fail(o.path,
                        "merged frame " + std::to_string(frame) + " would be too large a picture");
        case MergeResult::kArchiveTooLarge:
            return fail(o.path, "the archive would pass 4 GiB");
    }
    // The merge is written, but what it had to leave out was damaged input: not a clean run.
    const int saved = saveArchive(pack, o.path, o.out);
    // The && binds tighter than the ?:, so a save status other than 0 is returned as it is. A good
    // save with two placeholders gives 1, and with none gives 0.
    return saved == 0 && !placeholders.empty() ? 1 : saved;
}

int sortCommand(const Options& o) {
    NpkPack pack;
    ArchiveLock lock;
    if (auto rc = lockEditTarget(o.path, o.out, lock)) return *rc;
    if (auto rc = openArchive(o.path, pack)) return *rc;
    // The sort changes the pack in memory; when it fails, the return skips the save and the file
    // keeps its old order.
    if (!sortByAvatarNames(pack)) return fail(o.path, "the archive could not be rebuilt");
    return saveArchive(pack, o.path, o.out);
}

}  // namespace

// Parsing fills the options after this function has returned, so the callbacks share ownership of
// them. A callback just stores the command in action, to be run later; action is held by reference
// and must outlive parsing.
void addMixCommands(CLI::App& app, Action& action) {
    auto o = std::make_shared<Options>();

    CLI::App* merge = app.add_subcommand(
        "merge",
        "Merge the layers of a mix plan frame by frame into one version-2 IMG, appended as "
        "\"mixed.img\"");
    merge->add_option("MIXPLAN", o->path, "mix plan (or archive) whose entries are the layers")
        ->required();
    merge->add_option(
        "--out", o->out,
        "write the result here instead of over the mix plan (- writes standard output)");
    merge->callback([o, &action] { action = [o] { return mergeCommand(*o); }; });

    // Bound to the same Options object as merge; the callback of the subcommand given decides
    // which command reads it.
    CLI::App* sort = app.add_subcommand(
        "sort-avatar",
        "Order the entries by the layer priority of their avatar names (names that are no "
        "avatar names go last, in their order)");
    sort->add_option("MIXPLAN", o->path, "mix plan (or archive)")->required();
    sort->add_option(
        "--out", o->out,
        "write the result here instead of over the mix plan (- writes standard output)");
    sort->callback([o, &action] { action = [o] { return sortCommand(*o); }; });
}

}  // namespace vantor::cli
