/*
 * Supplies the default thread count and the -j/--jobs option, whose text is checked in full before
 * CLI11 stores it.
 */
#include "cli/jobs_option.h"

#include <algorithm>
#include <charconv>
#include <thread>

namespace vantor::cli {

namespace {

// Accepts a whole number of threads from 1 up to far more than any processor has cores.
CLI::Validator jobCount() {
    constexpr unsigned kMost = 1024;
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            unsigned value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text must be digits: "4x" stops at the x, "-1" has no digit to start with,
            // and a number too big for unsigned sets `error`.
            if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
                value > kMost) {
                return "must be a number of threads from 1 to " + std::to_string(kMost);
            }
            return {};
        },
        "1.." + std::to_string(kMost));
}

}  // namespace

unsigned allCores() {
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

void addJobsOption(CLI::App& command, unsigned& target, const std::string& help) {
    command.add_option("-j,--jobs", target, help)->check(jobCount());
}

}  // namespace vantor::cli
