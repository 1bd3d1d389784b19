#pragma once
// Runs numbered work items on several threads. Items are handed out one at a time from a shared
// counter in rising order, so one large job keeps every thread busy and each worker sees its
// items in rising order (it can keep state per job, such as a decode cache).

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vantor {

// Calls step(item, state) for every item 0 .. count − 1 on up to `threads` threads, the calling
// thread being one of them (0 counts as 1). Each worker has its own default-constructed State.
// step returns the number of units it finished; after each item, done(units so far) is called
// under a lock, so the calls never overlap and the number never falls. A thread that cannot be
// started leaves its share to the others. An exception from a step or from done stops the
// handing out of items and is rethrown here once every worker has ended.
template <typename State, typename Step, typename Done>
void runParallelSteps(std::uint64_t count, unsigned threads, Step&& step, Done&& done) {
    std::atomic<std::uint64_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex lock;  // guards units, error and the done calls
    std::uint64_t units = 0;
    std::exception_ptr error;

    const auto work = [&] {
        try {
            State state{};
            while (!stop.load(std::memory_order_relaxed)) {
                const std::uint64_t item = next.fetch_add(1, std::memory_order_relaxed);
                if (item >= count) break;
                const std::uint64_t finished = step(item, state);
                const std::scoped_lock guard(lock);
                units += finished;
                done(units);
            }
        } catch (...) {
            const std::scoped_lock guard(lock);
            if (!error) error = std::current_exception();
            stop.store(true, std::memory_order_relaxed);
        }
    };

    const auto workers = static_cast<unsigned>(
        std::clamp<std::uint64_t>(threads, 1, std::max<std::uint64_t>(count, 1)));
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(workers - 1);
        for (unsigned i = 1; i < workers; ++i) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break;
            }
        }
        work();
    }  // the helpers join here
    if (error) std::rethrow_exception(error);
}

}  // namespace vantor
