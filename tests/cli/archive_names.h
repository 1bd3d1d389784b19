#pragma once
// The entry names of an archive file written by a command, for the CLI tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "containers/npk_pack.h"

namespace vantor::test {

// Entry names of an archive file, in order; none (and a failed expectation) when it does not open.
inline std::vector<std::string> namesIn(const std::string& path) {
    NpkPack p;
    EXPECT_TRUE(openFile(p, path)) << path;
    std::vector<std::string> names;
    for (const auto& e : p.entries())
        names.push_back(e.name);
    return names;
}

}  // namespace vantor::test
