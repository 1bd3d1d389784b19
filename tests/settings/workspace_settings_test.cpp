/*
 * Checks the workspace settings in two ways: by parsing profile text held in memory, and by a
 * round trip through a real profile file. The file test interleaves writes of the general
 * settings, the recent files and the workspace settings, then reads all three back. Each writer
 * must therefore leave the others' data in place.
 */
#include "settings/workspace_settings.h"

#include <gtest/gtest.h>

#include "settings/recent_files.h"
#include "settings/settings_file.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

TEST(WorkspaceSettings, ValuesOutOfRangeAreClampedAndUnreadableOnesKeepTheirDefaults) {
    const struct {
        const char* section;
        // Members left out of a row keep their defaults: the third row gives seven values, so the
        // last two are not changed by its text.
        WorkspaceSettings expected;
    } cases[] = {
        {"", WorkspaceSettings{}},
        {"[Workspace]\r\nmenubar=0\r\ntoolbar=0\r\nmessages=boxes\r\ncheckerboard=0\r\n"
         "sidewidth=260\r\nlisteight=9\r\nlistheight=300\r\nplayfps=24\r\nthumbnails=0\r\n"
         "keepreferences=0\r\n",
         {false, false, false, false, 260, 300, 24, false, false}},
        {"[Workspace]\nmenubar=yes\nsidewidth=9000\nlistheight=1\nplayfps=-3\n",
         {true, true, true, true, kMaxSideWidth, kMinListHeight, kMinPlayFps}},
        {"[Workspace]\nsidewidth=2x0\nmessages=statusbar\n", WorkspaceSettings{}},
        // Another section's keys are not the workspace's.
        {"[Other]\nmenubar=0\n", WorkspaceSettings{}},
    };
    for (const auto& c : cases) {
        // Two path lines precede every section, so the first case is a profile with no sections at
        // all.
        const std::string bytes = std::string("/out\r\n/game\r\n") + c.section;
        EXPECT_EQ(parseWorkspaceSettings(bytes), c.expected) << c.section;
    }
}

TEST(WorkspaceSettings, WrittenBesideTheOtherSettingsWithoutDisturbingThem) {
    vantor::test::TempDir dir;
    const std::string profile = dir.file("profile.ini");
    // Nothing has been written yet, so reading must fall back to the defaults.
    EXPECT_EQ(readWorkspaceSettings(profile), WorkspaceSettings{});
    ASSERT_TRUE(writeSettings(profile, {"/out", "/game"}));
    ASSERT_TRUE(writeRecentFiles(profile, {"/x/角色.npk"}));
    // The numbers must lie within the clamping limits, or the values read back would differ from
    // those written.
    const WorkspaceSettings chosen{false, true, false, true, 321, 222, 15, false, false};
    ASSERT_TRUE(writeWorkspaceSettings(profile, chosen));
    ASSERT_TRUE(writeWorkspaceSettings(profile, chosen));  // replaced, not repeated
    Settings settings{"/out2", "/game"};
    settings.undoBudgetMiB = 64;
    // Saving the general settings last shows that this rewrite keeps the sections already there.
    ASSERT_TRUE(writeSettings(profile, settings));
    EXPECT_EQ(readWorkspaceSettings(profile), chosen);
    EXPECT_EQ(readRecentFiles(profile), std::vector<std::string>{"/x/角色.npk"});
    EXPECT_EQ(readSettings(profile, {}), settings);
}

}  // namespace
}  // namespace vantor
