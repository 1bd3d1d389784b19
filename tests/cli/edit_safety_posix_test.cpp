#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "archive_names.h"
#include "containers/npk_pack.h"
#include "io/archive_lock.h"
#include "test_support/img_builder.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;
const std::string kCli = VANTOR_CLI;

// Starts vantor-cli without waiting for it; its stderr goes to `errFile`.
pid_t startCli(const std::vector<std::string>& args, const std::string& errFile) {
    std::vector<std::string> all{kCli};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_WRONLY);
        if (err < 0 || null < 0 || dup2(err, 2) < 0 || dup2(null, 1) < 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::set<std::string> filesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// An archive of `entries` entries of `entrySize` bytes each (the edits below do not read them
// as IMGs).
void writeArchive(const std::string& path, int entries, std::size_t entrySize) {
    NpkPack pack;
    pack.create();
    for (int i = 0; i < entries; ++i) {
        ByteStream bytes = ByteStream::fromBytes(
            std::vector<std::uint8_t>(entrySize, static_cast<std::uint8_t>('a' + i)));
        pack.insertBytes(i, bytes, "e" + std::to_string(i) + ".img");
    }
    ASSERT_TRUE(saveFile(pack, path));
}

// Two programs add an entry to one archive at the same moment: each ends with its entry in the
// archive, or fails with the busy message and changes nothing. No entry is ever lost.
TEST(CliEditSafety, TwoWritersAtOnceLoseNoEdit) {
    test::TempDir dir;
    const std::string archive = dir.file("a.npk");
    const std::string img = dir.file("x.img");
    ASSERT_TRUE(test::sampleV2Img().stream().saveToFile(img));
    int bothDone = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        writeArchive(archive, 4, 1 << 20);
        const pid_t a = startCli({"add", archive, img, "--name", "one.img"}, dir.file("err1"));
        const pid_t b = startCli({"add", archive, img, "--name", "two.img"}, dir.file("err2"));
        const int statusA = waitFor(a), statusB = waitFor(b);
        const auto names = test::namesIn(archive);
        const auto has = [&](const char* n) {
            return std::find(names.begin(), names.end(), n) != names.end();
        };
        for (auto [status, name, err] :
             {std::tuple{statusA, "one.img", "err1"}, std::tuple{statusB, "two.img", "err2"}}) {
            if (status == 0) {
                EXPECT_TRUE(has(name)) << name << " was lost";
            } else {
                EXPECT_EQ(status, 1);
                EXPECT_NE(test::readWhole(dir.file(err)).find(kArchiveBusyMessage),
                          std::string::npos);
                EXPECT_FALSE(has(name));
            }
        }
        EXPECT_EQ(names.size(), 4u + (statusA == 0) + (statusB == 0));
        bothDone += statusA == 0 && statusB == 0;
    }
    EXPECT_GT(bothDone, 0);  // a second writer normally waits for the first one
}

// Another program (here: this test) holds the lock. An edit waits for it; when the holder keeps
// it past the wait, the edit fails with the busy message and the archive stays as it was.
TEST(CliEditSafety, AnEditWaitsForTheLockOrGivesUpWithAMessage) {
    test::TempDir dir;
    const std::string archive = dir.file("a.npk");
    writeArchive(archive, 3, 16);
    ArchiveLock other;
    ASSERT_EQ(other.lock(archive), ArchiveLock::Result::kLocked);
    const pid_t waiting = startCli({"remove", archive, "--entry", "0"}, dir.file("err"));
    std::this_thread::sleep_for(300ms);
    other.release();
    EXPECT_EQ(waitFor(waiting), 0);
    EXPECT_EQ(test::namesIn(archive), (std::vector<std::string>{"e1.img", "e2.img"}));

    const std::string before = test::readWhole(archive);
    ASSERT_EQ(other.lock(archive), ArchiveLock::Result::kLocked);
    const auto r = test::runCli(kCli, {"rename", archive, "--entry", "0", "z.img"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vantor-cli: " + archive + ": " + kArchiveBusyMessage + "\n");
    EXPECT_EQ(test::readWhole(archive), before);
}

// True while the process has a file open in `dir` other than the archive `archiveName`: the
// new archive it is writing, named or not.
bool writesNewFile(pid_t pid, const std::string& dir, const std::string& archiveName) {
    std::error_code ec;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (!ec && target.rfind(dir + "/", 0) == 0 && target.rfind(dir + "/" + archiveName, 0) != 0)
            return true;
    }
    return false;
}

// An edit of a 12 MiB archive is killed at several moments (at once; as soon as its new file
// exists; 2 and 10 ms later): the archive is the original or the complete edited one, and
// nothing else is left in its folder but, after SIGKILL, the edit's own hidden file.
TEST(CliEditSafety, AKilledEditLeavesTheOriginalOrTheResultAndNoTemporaryFile) {
    test::TempDir dir, reference;
    const std::string original = reference.file("original.npk");
    const std::string edited = reference.file("edited.npk");
    writeArchive(original, 6, 2 << 20);
    ASSERT_EQ(test::runCli(kCli, {"remove", original, "--entry", "0", "--out", edited}).status, 0);
    const std::string originalBytes = test::readWhole(original);
    const std::string editedBytes = test::readWhole(edited);
    const std::string archive = dir.file("a.npk");
    int killedWhileWriting = 0;
    for (int signal : {SIGKILL, SIGTERM}) {
        for (int afterMs : {-1, 0, 2, 10}) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " at " + std::to_string(afterMs));
            std::filesystem::copy_file(original, archive,
                                       std::filesystem::copy_options::overwrite_existing);
            const pid_t edit = startCli({"remove", archive, "--entry", "0"}, reference.file("err"));
            bool seen = false, ended = false;
            int raw = 0;
            while (afterMs >= 0 && !seen && !ended) {
                ended = waitpid(edit, &raw, WNOHANG) == edit;
                seen = !ended && writesNewFile(edit, dir.path(), "a.npk");
                if (!seen) std::this_thread::sleep_for(200us);
            }
            if (seen) std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
            if (!ended) kill(edit, signal);
            const int status = ended ? (WIFEXITED(raw) ? WEXITSTATUS(raw) : -1) : waitFor(edit);
            EXPECT_TRUE(status == 0 || status == 128 + signal) << status;
            killedWhileWriting += seen && status == 128 + signal;
            const std::string now = test::readWhole(archive);
            EXPECT_TRUE(now == originalBytes || now == editedBytes);
            // A stop signal is caught and the new file removed. SIGKILL cannot be: landing in
            // the instant between naming the complete new file and renaming it over the
            // archive, it leaves that file under the edit's own hidden name, and nothing else.
            std::set<std::string> left = filesIn(dir.path());
            const std::string ownTemp = ".vantor-" + std::to_string(edit) + "-0.tmp";
            if (signal == SIGKILL && left.erase(ownTemp) == 1)
                std::filesystem::remove(dir.file(ownTemp));
            EXPECT_EQ(left, std::set<std::string>{"a.npk"});
        }
    }
    EXPECT_GT(killedWhileWriting, 0);  // some kills did land while the new file was written
}

// An extraction of 12 MiB of entries is stopped (SIGTERM, SIGINT) at several moments: whatever
// it had written stays, but no temporary file is left anywhere in the tree.
TEST(CliEditSafety, AStoppedExtractionLeavesNoTemporaryFile) {
    test::TempDir dir, reference;
    const std::string archive = reference.file("a.npk");
    writeArchive(archive, 6, 2 << 20);
    for (int signal : {SIGTERM, SIGINT}) {
        for (int afterMs : {0, 2, 5, 10, 20}) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " at " + std::to_string(afterMs));
            const std::string out =
                dir.file("out" + std::to_string(signal) + "-" + std::to_string(afterMs));
            const pid_t run = startCli({"extract", archive, "--what", "img", "--out", out},
                                       reference.file("err"));
            std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
            kill(run, signal);
            const int status = waitFor(run);
            EXPECT_TRUE(status == 0 || status == 128 + signal) << status;
            if (!std::filesystem::exists(out)) continue;
            for (const auto& e : std::filesystem::recursive_directory_iterator(out))
                EXPECT_FALSE(e.path().filename().string().starts_with(".vantor-")) << e.path();
        }
    }
}

}  // namespace
}  // namespace vantor
