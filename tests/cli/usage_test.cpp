// How vantor-cli reads its arguments: every command in the README's order and in others, --entry
// by index and by name, and one line with status 2 for each kind of usage error.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "containers/npk_pack.h"
#include "test_support/img_builder.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"
#include "vantor_version.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::runCli;
const std::string kCli = VANTOR_CLI;

// Gives each test a fresh folder with an archive of three IMGs, a loose IMG and a DDS file. The
// tests either compare what several spellings of one command do, through outcome(), or check the
// message of a wrong one.
class CliUsage : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(dir.file("in"));
        NpkPack pack;
        pack.create();
        // The order matters: the tests name these entries both by index and by name, so 0 must be
        // a.img, 1 b.img and 2 c.img.
        pack.insertBytes(0, test::sampleV2Img().stream(), "a.img");
        pack.insertBytes(1, test::sampleV4Img().stream(), "b.img");
        pack.insertBytes(2, test::sampleV6Img().stream(), "c.img");
        ASSERT_TRUE(saveFile(pack, dir.file("in/x.npk")));
        // Kept out of the archive, as the file that add and replace put into it.
        test::sampleV5Img().stream().saveToFile(dir.file("d.img"));
        ByteStream dds;
        for (const std::uint8_t b : test::sampleDxt5Dds())
            dds.appendByte(b);
        dds.saveToFile(dir.file("t.dds"));
    }

    // Runs the command with the placeholders A (archive), I (IMG file), S (DDS file), F (the
    // archive's folder), O (output file) and D (output folder) filled in, O and D fresh. Returns
    // what it did: exit status, stdout, the bytes of O and the files under D.
    std::string outcome(std::vector<std::string> args) {
        const std::map<std::string, std::string> places = {
            {"A", dir.file("in/x.npk")}, {"I", dir.file("d.img")}, {"S", dir.file("t.dds")},
            {"F", dir.file("in")},       {"O", dir.file("out")},   {"D", dir.file("tree")}};
        // Only an argument that equals a placeholder is replaced, so "A" becomes the archive's
        // path while "a.img" and "--at" stay as they are. For the same reason no command may use
        // one of these six letters as a real value.
        for (std::string& a : args) {
            if (const auto p = places.find(a); p != places.end()) a = p->second;
        }
        // Cleared before the run and not after it, so that no result of an earlier command is
        // taken for this one's, and the output of the last command stays for the caller.
        fs::remove_all(dir.file("out"));
        fs::remove_all(dir.file("tree"));
        const auto r = runCli(kCli, args);
        EXPECT_EQ(r.status, 0) << testing::PrintToString(args) << "\n" << r.err;
        std::string result = std::to_string(r.status) + "\n" + r.out + "\n" +
                             test::readWhole(dir.file("out")) + "\n";
        // Only some commands write to D, and a recursive_directory_iterator throws when its folder
        // does not exist.
        if (fs::exists(nativePath(dir.file("tree")))) {
            for (const auto& e : fs::recursive_directory_iterator(nativePath(dir.file("tree"))))
                result += test::relativeName(e.path(), dir.file("tree")) + "\n";
        }
        return result;
    }

    test::TempDir dir;
};

// The groups also pin down defaults and rules. "info A" equals the run with "--entry a.img", and
// extract without --what equals "--what png". The number of threads changes nothing. Indexes count
// in the archive as it was given: removing 0 and 2 equals removing a.img and c.img, although after
// the first removal only two entries are left. Commands that edit write to O, so the same archive
// serves every run.
TEST_F(CliUsage, OptionsInAnyOrderAndEntriesByIndexOrName) {
    // Each group: the README's order first, then other orders and the other way of naming the
    // entry; all must do the same.
    const std::vector<std::vector<std::vector<std::string>>> groups = {
        {{"list", "A", "--json"}, {"list", "--json", "A"}},
        {{"info", "A", "--entry", "1", "--json"},
         {"info", "--json", "--entry", "b.img", "A"},
         {"info", "--entry", "1", "A", "--json"}},
        {{"info", "A"}, {"info", "A", "--entry", "a.img"}},
        {{"resave", "A", "--out", "O"}, {"resave", "--out", "O", "A"}},
        {{"extract", "A", "--out", "D", "--entry", "2", "--what", "png", "--palette", "1", "-j",
          "1"},
         {"extract", "-j", "2", "--palette", "1", "--entry", "c.img", "--out", "D", "A"},
         {"extract", "--what", "png", "A", "--entry", "c.img", "--palette", "1", "--out", "D"}},
        {{"extract", "A", "--out", "D", "--entry", "0", "--entry", "1", "--what", "img"},
         {"extract", "--what", "img", "--entry", "b.img", "A", "--entry", "a.img", "--out", "D"}},
        {{"new", "v6", "O"}},
        {{"add", "A", "I", "--at", "1", "--name", "n.img", "--out", "O"},
         {"add", "--out", "O", "--name", "n.img", "A", "I", "--at", "1"},
         {"add", "A", "--at", "1", "I", "--out", "O", "--name", "n.img"}},
        {{"add", "A", "I", "I", "--out", "O"}, {"add", "--out", "O", "A", "I", "I"}},
        {{"remove", "A", "--entry", "0", "--entry", "2", "--out", "O"},
         {"remove", "--out", "O", "--entry", "c.img", "A", "--entry", "a.img"}},
        {{"replace", "A", "--entry", "1", "I", "--out", "O"},
         {"replace", "--entry", "b.img", "--out", "O", "A", "I"},
         {"replace", "A", "I", "--out", "O", "--entry", "1"}},
        {{"rename", "A", "--entry", "0", "z.img", "--out", "O"},
         {"rename", "--out", "O", "A", "z.img", "--entry", "a.img"},
         {"rename", "A", "z.img", "--entry", "0", "--out", "O"}},
        {{"move", "A", "--entry", "0", "--to", "2", "--out", "O"},
         {"move", "--to", "2", "--out", "O", "--entry", "a.img", "A"}},
        {{"blank", "A", "--entry", "0", "--entry", "1", "--out", "O"},
         {"blank", "--out", "O", "--entry", "b.img", "A", "--entry", "a.img"}},
        {{"convert", "A", "--entry", "2", "--to", "4", "--out", "O"},
         {"convert", "--to", "4", "--out", "O", "A", "--entry", "c.img"},
         {"convert", "A", "--out", "O", "--entry", "2", "--to", "4"}},
        {{"merge", "A", "--out", "O"}, {"merge", "--out", "O", "A"}},
        {{"sort-avatar", "A", "--out", "O"}, {"sort-avatar", "--out", "O", "A"}},
        {{"search", "F", "img", "--csv", "O", "--json"},
         {"search", "--json", "F", "--csv", "O", "img"},
         {"search", "--csv", "O", "F", "--json", "img"}},
        {{"dds2png", "S", "O"}},
    };
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // The first spelling is the reference for the others. A group with a single spelling has
        // nothing to compare, but outcome() still checks that it exits with 0.
        const std::string first = outcome(groups[g][0]);
        for (std::size_t v = 1; v < groups[g].size(); ++v) {
            EXPECT_EQ(outcome(groups[g][v]), first)
                << testing::PrintToString(groups[g][v]) << " differs from "
                << testing::PrintToString(groups[g][0]);
        }
    }
    // png2dds reads what dds2png wrote (the last run).
    fs::rename(dir.file("out"), dir.file("t.png"));
    // Relies on dds2png being the last group, since its PNG is what outcome() left at O; a group
    // added after it would put another file here.
    EXPECT_EQ(runCli(kCli, {"png2dds", dir.file("t.png"), dir.file("back.dds")}).status, 0);
}

// Covers errors of different kinds: no command or an unknown one, unknown options, too many or too
// few arguments, an option without its value, and values of the right form that are not accepted,
// such as "--to 3" or "-j 0". One --name for two added files is refused too.
TEST_F(CliUsage, UsageErrorsAreOneLineWithStatusTwo) {
    const std::string a = dir.file("in/x.npk");
    const struct {
        std::vector<std::string> args;
        std::string says;  // a part of the line
    } cases[] = {
        {{}, "subcommand is required"},
        {{"frobnicate", a}, "unknown command \"frobnicate\""},
        {{"--bogus", "list", a}, "unknown option --bogus"},
        {{"list", a, "--bogus"}, "--bogus"},
        {{"remove", a, "--entry", "0", "1"}, "1"},  // one value per --entry
        {{"list", a, "extra"}, "extra"},
        {{"rename", a, "--entry", "0"}, "NAME"},
        {{"--profile", dir.file("none.ini"), "extract", a}, "--out"},
        {{"info", a, "--entry"}, "--entry"},
        {{"convert", a, "--entry", "0", "--to", "3"}, "--to"},
        {{"move", a, "--entry", "0", "--to", "two"}, "two"},
        {{"extract", a, "--out", dir.file("tree"), "-j", "0"}, "threads"},
        {{"new", "v3", dir.file("out")}, "v3"},
        {{"add", a, dir.file("d.img"), dir.file("d.img"), "--name", "n.img"}, "--name"},
    };
    // Each case must fail before it prints any result, so stdout has to be empty.
    for (const auto& c : cases) {
        const auto r = runCli(kCli, c.args);
        const std::string what = testing::PrintToString(c.args);
        EXPECT_EQ(r.status, 2) << what << "\n" << r.err;
        EXPECT_EQ(r.out, "") << what;
        // rfind with position 0 can match only at the start, which makes this a test of the
        // prefix.
        EXPECT_EQ(r.err.rfind("vantor-cli: ", 0), 0u) << what << "\n" << r.err;
        // The first line break must be the last character, which means exactly one line. On an
        // empty text both sides would be npos, because 0 - 1 wraps round, but the prefix check
        // above fails then.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << what << "\n" << r.err;
        // The line also has to point the user to the help.
        EXPECT_NE(r.err.find("--help"), std::string::npos) << what << "\n" << r.err;
    }
    // The "new v3" case names this path as its output; a refused command must not leave a file
    // there.
    EXPECT_FALSE(fs::exists(dir.file("out")));
}

// Both programs are held to the same constant, each with its own name in front. The editor is
// checked only in builds that define VANTOR_EDITOR; it has to print its version and exit with 0,
// like the command-line program.
TEST(CliVersion, BothProgramsPrintTheOneVersion) {
    const std::string version(kVersion);
    const auto cli = runCli(kCli, {"--version"});
    EXPECT_EQ(cli.status, 0);
    EXPECT_EQ(cli.out, "vantor-cli " + version + "\n");
#ifdef VANTOR_EDITOR
    const auto editor = runCli(VANTOR_EDITOR, {"--version"});
    EXPECT_EQ(editor.status, 0);
    EXPECT_EQ(editor.out, "vantor " + version + "\n");
#endif
}

}  // namespace
}  // namespace vantor
