/*
 * Runs workers through startProgressWorker of a MainWindow and checks the order in which progress,
 * completion message, hiding of the dialog and clearing of the busy flag follow each other. The
 * work function receives a ProgressContext, walks its steps with forEachStep and returns a
 * WorkerOutcome: a callable to run before the message, the text and caption, and a callable to run
 * once the dialog is hidden. ScriptedPlatform stands in for the user and can keep a message open,
 * which holds a worker in its last stage. Since the outcome arrives later than the start, the
 * tests wait with PumpUntil for a flag or a message count before they check anything that depends
 * on it.
 */
#include "ui/workers/progress_worker.h"

#include <future>
#include <string>
#include <vector>

#include <QProgressBar>

#include <gtest/gtest.h>

#include "scripted_platform.h"
#include "ui/main_window/main_window.h"
#include "ui/workers/progress_dialog.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using test::PumpUntil;
using test::RecordedMessage;
using test::ScriptedPlatform;

// The platform is declared before the window that is built on it. Members are destroyed in reverse
// order, so the window and its workers go while the platform still exists.
class ProgressWorkerTest : public ::testing::Test {
  protected:
    ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
};

TEST_F(ProgressWorkerTest, StepsThenMessageThenHideThenFlagCleared) {
    std::vector<std::pair<QString, int>> steps;
    // The step text is read inside the handler, so the pairs match only if the text is set before
    // the bar's value. An emission for any other value, such as a reset in between, would add a
    // pair and break the exact comparison.
    QObject::connect(
        &mainWindow.progress().bar(), &QProgressBar::valueChanged, &mainWindow,
        [&](int value) { steps.emplace_back(mainWindow.progress().stepText(), value); });
    std::vector<std::string> events;
    platform.OnMessage([&](const RecordedMessage&) {
        // The completion message comes while the dialog still shows and the flag is set.
        events.push_back("message");
        EXPECT_TRUE(mainWindow.progress().isVisible());
        EXPECT_TRUE(mainWindow.busy().extract.load());
    });
    // Filled by the work function off the test's thread, so it is read only after the busy flag
    // has cleared.
    std::vector<int> done;
    const bool started = mainWindow.context().startProgressWorker(
        WorkerKind::kExtract, [&](const ProgressContext& c) {
            forEachStep(c, 3, [&](int i) { done.push_back(i); });
            return WorkerOutcome{[&] { events.push_back("apply"); },
                                 QStringLiteral("已保存到文件夹/out/里了。"),
                                 QStringLiteral("提示喵"),
                                 [&] {
                                     events.push_back("done");
                                     EXPECT_FALSE(mainWindow.progress().isVisible());
                                 }};
        });
    ASSERT_TRUE(started);
    // Checked before any pumping: the start itself must show the dialog, not the first step.
    EXPECT_TRUE(mainWindow.progress().isVisible());
    EXPECT_EQ(mainWindow.progress().titleText(), QStringLiteral("提取中"));
    ASSERT_TRUE(PumpUntil([&] { return !mainWindow.busy().extract.load(); }));

    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
    // The values fit a bar of 1000 units with the fraction dropped: 1000*1/3 = 333, 1000*2/3 =
    // 666, 1000*3/3 = 1000. The texts count from 1 although the step index starts at 0.
    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("正在提取第1个,总3个"), 333},
        {QStringLiteral("正在提取第2个,总3个"), 666},
        {QStringLiteral("正在提取第3个,总3个"), 1000}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(events, (std::vector<std::string>{"apply", "message", "done"}));
    // The last field is the notice mark, so the message must come through showNotice and not
    // through showMessage.
    EXPECT_EQ(
        platform.Messages(),
        (std::vector<RecordedMessage>{{QStringLiteral("已保存到文件夹/out/里了。"),
                                       QStringLiteral("提示喵"), MessageButtons::kOk, true}}));
    EXPECT_FALSE(mainWindow.progress().isVisible());
}

TEST_F(ProgressWorkerTest, WithoutStepsTheMessageFollowsAtOnce) {
    ASSERT_TRUE(
        mainWindow.context().startProgressWorker(WorkerKind::kTrim, [](const ProgressContext& c) {
            // With a count of 0 the step callable must not run at all. The outcome below also has
            // both callables empty, which the worker has to accept.
            forEachStep(c, 0, [](int) { ADD_FAILURE() << "no step expected"; });
            return WorkerOutcome{
                {}, QStringLiteral("修整完成了喵！"), QStringLiteral("提示喵"), {}};
        }));
    // The trim is waited for on the expand flag, not on a flag of its own.
    ASSERT_TRUE(PumpUntil([&] { return !mainWindow.busy().expand.load(); }));
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QStringLiteral("修整完成了喵！")});
    EXPECT_EQ(mainWindow.progress().titleText(), QStringLiteral("修整中"));
}

TEST_F(ProgressWorkerTest, ASecondWorkerOfAKindIsRefusedUntilTheFirstIsDismissed) {
    // Held notices keep the first worker unfinished after its work is done, which separates
    // "working" from "message open" below.
    platform.HoldNotices(true);
    // The promise keeps the first worker inside its only step until the test lets go. A
    // shared_future is used because the lambda can copy it, while a plain future would make the
    // lambda move-only.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(mainWindow.context().startProgressWorker(
        WorkerKind::kExtract, [released](const ProgressContext& c) {
            forEachStep(c, 1, [&](int) { released.wait(); });
            return WorkerOutcome{
                {}, QStringLiteral("已保存到文件夹A里了。"), QStringLiteral("提示喵"), {}};
        }));

    // While the first works: the other extractions are refused, a conversion may run.
    const auto refusedWork = [](const ProgressContext&) {
        ADD_FAILURE() << "a refused worker ran";
        return WorkerOutcome{};
    };
    EXPECT_FALSE(mainWindow.context().startProgressWorker(WorkerKind::kExtract, refusedWork));
    // Another kind is accepted while the extraction is blocked, so the refusal goes by kind and
    // not by whether anything is running.
    EXPECT_TRUE(
        mainWindow.context().startProgressWorker(WorkerKind::kConvert, [](const ProgressContext&) {
            return WorkerOutcome{{}, QStringLiteral("转换完毕！"), QStringLiteral("提示喵"), {}};
        }));
    release.set_value();

    // Its message is open: still refused, and the dialog still shows.
    ASSERT_TRUE(PumpUntil([&] { return platform.Messages().size() == 3; }));
    // The three messages are the first refusal and the two held notices. The notices may come in
    // either order, so only entry 0 is checked by position; the second refusal then adds a fourth
    // message, which back() reads.
    EXPECT_TRUE(mainWindow.busy().extract.load());
    EXPECT_FALSE(mainWindow.context().startProgressWorker(WorkerKind::kExtract, refusedWork));
    const RecordedMessage busy{QStringLiteral("上一个提取操作进行中。"), QStringLiteral("提示喵"),
                               MessageButtons::kOk, false};
    EXPECT_EQ(platform.Messages()[0], busy);
    EXPECT_EQ(platform.Messages().back(), busy);
    EXPECT_TRUE(mainWindow.progress().isVisible());

    // Dismisses both notices at once, so the wait covers the flags of both workers.
    platform.DismissNotices();
    ASSERT_TRUE(PumpUntil(
        [&] { return !mainWindow.busy().extract.load() && !mainWindow.busy().convert.load(); }));
    EXPECT_FALSE(mainWindow.progress().isVisible());
}

TEST_F(ProgressWorkerTest, ClosingTheWindowEndsAWorkerWaitingForItsMessage) {
    platform.HoldNotices(true);
    {
        // A window of its own, so that its destruction happens inside the test while the platform
        // lives on with the held callback.
        MainWindow window(platform, EditorSettings{});
        ASSERT_TRUE(
            window.context().startProgressWorker(WorkerKind::kExpand, [](const ProgressContext&) {
                return WorkerOutcome{
                    {}, QStringLiteral("处理完成了喵！"), QStringLiteral("提示喵"), {}};
            }));
        ASSERT_TRUE(PumpUntil([&] { return !platform.Messages().empty(); }));
        // A worker whose message is still open counts as running.
        EXPECT_EQ(window.workers().running(), 1);
    }                           // joins the worker without the message being dismissed
    platform.DismissNotices();  // a late dismissal touches nothing that is gone
}

}  // namespace
}  // namespace vantor::ui
