// The editor's program from outside: its command line, and where a first start keeps its files.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"
#include "vantor_version.h"

namespace vantor {
namespace {

using test::runCli;

#ifdef VANTOR_EDITOR

// The editor with no display at all: whatever it answers, it answers without a window.
std::vector<std::string> withoutDisplay(std::vector<std::string> args) {
    std::vector<std::string> line{"-u", "DISPLAY",         "-u",         "WAYLAND_DISPLAY",
                                  "-u", "QT_QPA_PLATFORM", VANTOR_EDITOR};
    line.insert(line.end(), args.begin(), args.end());
    return line;
}

TEST(EditorProgram, HelpAndVersionPrintAndUsageErrorsAreOneLineWithStatus2) {
    const std::string version(kVersion);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;  // what the output starts with; "" for none
        std::string err;  // a part of the one error line; "" for none
    } cases[] = {
        {{"--help"}, 0, "Usage: vantor [options] [FILE]\n", ""},
        {{"-h"}, 0, "Usage: vantor [options] [FILE]\n", ""},
        {{"--version"}, 0, "vantor " + version + "\n", ""},
        {{"--bogus"}, 2, "", "Unknown option 'bogus'"},
        {{"a.npk", "b.npk"}, 2, "", "only one FILE"},
        {{"--profile"}, 2, "", "profile"},
    };
    for (const Case& c : cases) {
        const auto r = runCli("env", withoutDisplay(c.args));
        const std::string what = c.args.front();
        EXPECT_EQ(r.status, c.status) << what << "\n" << r.err;
        if (c.out.empty()) {
            EXPECT_EQ(r.out, "") << what;
        } else {
            EXPECT_TRUE(r.out.starts_with(c.out)) << what << "\n" << r.out;
        }
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "") << what;
        } else {
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << "\n" << r.err;
            EXPECT_NE(r.err.find(c.err), std::string::npos) << what << "\n" << r.err;
        }
    }
    const auto help = runCli("env", withoutDisplay({"--help"}));
    EXPECT_NE(help.out.find("--profile <FILE>"), std::string::npos) << help.out;
}

// Starts the editor in `workingDir` with a home and XDG folders of its own under `home`, waits
// until `waitFor` exists, then asks it to stop as the desktop would (SIGTERM); its exit status.
int startAndStop(const std::string& workingDir, const std::string& home,
                 const std::vector<std::string>& args, const std::string& waitFor) {
    using test::shellQuote;
    std::string editor = shellQuote(VANTOR_EDITOR);
    for (const std::string& a : args)
        editor += " " + shellQuote(a);
    const std::string script =
        "cd " + shellQuote(workingDir) + " && HOME=" + shellQuote(home) +
        " XDG_CONFIG_HOME=" + shellQuote(home + "/config") +
        " XDG_DATA_HOME=" + shellQuote(home + "/data") + " " + editor +
        " >/dev/null 2>&1 & pid=$!; i=0; while [ ! -e " + shellQuote(waitFor) +
        " ] && [ $i -lt 300 ]; do sleep 0.05; i=$((i+1)); done; sleep 0.3; kill -TERM $pid; "
        "wait $pid";
    const auto r = runCli("sh", {"-c", script});
    return r.status;
}

TEST(EditorProgram, AFirstStartKeepsItsSettingsInTheUsersFoldersAndNothingInTheWorkingDirectory) {
    test::TempDir dir;
    const std::string work = dir.file("work");
    std::filesystem::create_directories(work);
    std::filesystem::permissions(
        work, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string profile = dir.file("config/vantor/profile.ini");
    EXPECT_EQ(startAndStop(work, dir.path(), {}, profile), 0);
    ASSERT_TRUE(std::filesystem::is_regular_file(profile));
    const std::string text = test::readWhole(profile);
    EXPECT_TRUE(text.starts_with(dir.path() + "/")) << text;
    EXPECT_EQ(text.find(work), std::string::npos) << text;
    EXPECT_NE(text.find("/Vantor\r\n"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::is_empty(work));

    // --profile picks another file; the usual one is left alone.
    std::filesystem::remove(profile);
    const std::string chosen = dir.file("stick/my.ini");
    EXPECT_EQ(startAndStop(work, dir.path(), {"--profile", chosen}, chosen), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(chosen));
    EXPECT_FALSE(std::filesystem::exists(profile));
    EXPECT_TRUE(std::filesystem::is_empty(work));
    std::filesystem::permissions(work, std::filesystem::perms::owner_all);
}

#endif

}  // namespace
}  // namespace vantor
