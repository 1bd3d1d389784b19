#pragma once
// What every fuzz target asserts with: a broken promise aborts, which libFuzzer reports as a
// finding with the input that caused it.

#include <cstdlib>

namespace vantor::fuzz {

inline void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace vantor::fuzz
