#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "io/atomic_file.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using Temp = AtomicFile::Temp;

std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(nativePath(dir)))
        names.insert(utf8Path(e.path().filename()));
    return names;
}

bool save(const std::string& path, const std::string& text, Temp temp, bool commit = true) {
    AtomicFile file(path, temp);
    if (!file.isOpen()) return false;
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    return file.write({p, text.size()}) && (!commit || file.commit());
}

TEST(AtomicFile, ReplacesCreatesOrKeepsTheTargetAndLeavesNothingElse) {
    for (Temp temp : {Temp::kUnnamedIfPossible, Temp::kNamed}) {
        SCOPED_TRACE(temp == Temp::kNamed ? "named" : "unnamed");
        test::TempDir dir;
        const std::string a = dir.file("a.npk");
        ASSERT_TRUE(save(a, "first", temp));  // a new file
        EXPECT_EQ(test::readWhole(a), "first");

#ifdef _WIN32
        ASSERT_TRUE(save(a, "third", temp));  // replaced
        const std::string chinese = dir.file("\xe8\xa7\x92\xe8\x89\xb2.npk");
        ASSERT_TRUE(save(chinese, "x", temp));
        EXPECT_EQ(test::readWhole(chinese), "x");
        const std::set<std::string> left{"a.npk", chinese.substr(dir.path().size() + 1)};
#else
        chmod(a.c_str(), 0604);
        ASSERT_TRUE(save(a, "second", temp));  // replaced, mode kept
        struct stat st {};
        ASSERT_EQ(stat(a.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0604u);
        EXPECT_EQ(test::readWhole(a), "second");

        ASSERT_EQ(symlink("a.npk", dir.file("link").c_str()), 0);
        ASSERT_TRUE(save(dir.file("link"), "third", temp));  // the link's target replaced
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
        EXPECT_EQ(test::readWhole(a), "third");
        const std::set<std::string> left{"a.npk", "link"};
#endif

        EXPECT_TRUE(save(a, "never", temp, /*commit=*/false));  // abandoned
        EXPECT_EQ(test::readWhole(a), "third");
        EXPECT_FALSE(save(dir.file("no/such/folder/x"), "x", temp));
        EXPECT_FALSE(save(dir.path(), "x", temp));

        EXPECT_EQ(namesIn(dir.path()), left);
    }
}

#ifndef _WIN32
// Owners, modes, errno and signals are the POSIX system's.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(AtomicFile, KeepsOwnerGroupAndModeTakesAnyNameAndTellsWhyItFailed) {
    for (Temp temp : {Temp::kUnnamedIfPossible, Temp::kNamed}) {
        SCOPED_TRACE(temp == Temp::kNamed ? "named" : "unnamed");
        test::TempDir dir;
        // A name of 250 bytes: the temporary file's name must not grow past the 255 allowed.
        std::string name(246, 'n');
        name += ".npk";
        const std::string a = dir.file(name);
        ASSERT_TRUE(save(a, "first", temp));
        // Owned by someone else (where this process may give files away: as root).
        const bool root = geteuid() == 0;
        if (root) {
            ASSERT_EQ(chown(a.c_str(), 65534, 65534), 0);
        }
        chmod(a.c_str(), 0640);
        ASSERT_TRUE(save(a, "second", temp));
        struct stat st {};
        ASSERT_EQ(stat(a.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        if (root) {
            EXPECT_EQ(st.st_uid, 65534u);
            EXPECT_EQ(st.st_gid, 65534u);
        }
        EXPECT_EQ(test::readWhole(a), "second");

        // The system's reason of a failure.
        AtomicFile missing(dir.file("no/such/folder/x"), temp);
        EXPECT_FALSE(missing.isOpen());
        EXPECT_EQ(missing.error(), ENOENT);
        writeFile(dir.file("file"), "x");
        AtomicFile under(dir.file("file/x"), temp);
        EXPECT_EQ(under.error(), ENOTDIR);
        EXPECT_EQ(namesIn(dir.path()).size(), 2u);  // nothing left beside the two files
    }
}

// A child process saves an 8 MiB file over a small one, in paced chunks so that the save lasts a
// while on any machine, and is stopped at varying moments after its temporary file exists: the
// target is the old file or the complete new one, and no temporary file stays in the folder.
// (SIGKILL cannot be caught, so a named temporary file would stay: the kill case is the unnamed
// file's.) A program that ignores a signal, as under nohup, keeps ignoring it and saves.
TEST(AtomicFile, AStoppedSaveLeavesTheOldFileOrTheNewOneAndNothingElse) {
    constexpr std::size_t kChunk = 128 << 10, kChunks = 64;
    const std::vector<std::uint8_t> chunk(kChunk, 'n');
    struct Case {
        Temp temp;
        int signal;
        bool ignored = false;
    } cases[] = {{Temp::kUnnamedIfPossible, SIGKILL},
                 {Temp::kUnnamedIfPossible, SIGTERM},
                 {Temp::kNamed, SIGTERM},
                 {Temp::kNamed, SIGINT},
                 {Temp::kNamed, SIGHUP},
                 {Temp::kNamed, SIGHUP, true}};
    int stoppedMidway = 0;
    for (const Case& c : cases) {
        for (int delayMs : {0, 5, 30, 80, 400}) {
            SCOPED_TRACE(
                "signal " + std::to_string(c.signal) + " after " + std::to_string(delayMs) + " ms" +
                (c.temp == Temp::kNamed ? ", named" : "") + (c.ignored ? ", ignored" : ""));
            test::TempDir dir;
            const std::string target = dir.file("a.npk");
            writeFile(target, "old");
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(ready[0]);
                if (c.ignored) signal(c.signal, SIG_IGN);
                AtomicFile file(target, c.temp);
                if (!file.isOpen() || ::write(ready[1], "r", 1) != 1) _exit(2);
                for (std::size_t i = 0; i < kChunks; ++i) {
                    if (!file.write(chunk)) _exit(3);
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                _exit(file.commit() ? 0 : 4);
            }
            close(ready[1]);
            char byte = 0;
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
            close(ready[0]);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            kill(child, c.signal);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            if (WIFEXITED(status) || c.ignored) {
                ASSERT_TRUE(WIFEXITED(status));
                ASSERT_EQ(WEXITSTATUS(status), 0);
            } else {
                ASSERT_TRUE(WIFSIGNALED(status));
                EXPECT_EQ(WTERMSIG(status), c.signal);
                ++stoppedMidway;
            }
            const auto size = std::filesystem::file_size(target);
            if (size == 3) {
                EXPECT_EQ(test::readWhole(target), "old");
            } else {
                EXPECT_EQ(size, kChunk * kChunks);
                EXPECT_EQ(test::readWhole(target), std::string(kChunk * kChunks, 'n'));
            }
            EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"a.npk"});
        }
    }
    EXPECT_GT(stoppedMidway, 0);  // the delays do reach into the save
}
#endif

}  // namespace
}  // namespace vantor
