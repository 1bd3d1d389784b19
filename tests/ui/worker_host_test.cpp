#include "ui/workers/worker_host.h"

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace vantor::ui {
namespace {

// Data built on a worker reaches the window's thread through Post alone, whole and in order
// (the sanitizer build checks the hand-off), and workers posting at once keep their own order.
TEST(WorkerHost, PostedActionsRunOnTheWindowThreadInTheOrderEachWorkerPosted) {
    QObject window;
    WorkerHost host(window);
    std::vector<std::vector<int>> seen(2);
    std::vector<std::string> texts;
    for (int w = 0; w < 2; ++w) {
        host.start([&, w](std::stop_token) {
            for (int i = 0; i < 200; ++i) {
                auto text = std::make_unique<std::string>(std::to_string(w * 1000 + i));
                host.post([&, w, i, text = std::shared_ptr<std::string>(std::move(text))] {
                    EXPECT_EQ(QThread::currentThread(), window.thread());
                    seen[w].push_back(i);
                    texts.push_back(*text);
                });
            }
        });
    }
    ASSERT_TRUE(test::PumpUntil([&] { return texts.size() == 400; }));
    for (const std::vector<int>& order : seen) {
        ASSERT_EQ(order.size(), 200u);
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    }
}

TEST(WorkerHost, ActionsStillQueuedWhenTheHostGoesAreDropped) {
    QObject window;
    int ran = 0;
    {
        WorkerHost host(window);
        host.post([&] { ++ran; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace vantor::ui
