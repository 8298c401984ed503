#pragma once
// What every fuzz target shares: the input as text, and a quiet log (error lines still reach the
// captures, but the console and files stay out of the way of millions of runs).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"

namespace hideout::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

inline void Quiet() {
    Log::SetConsole(false);
    Log::SetFile("");
}

// Stops the run the way libFuzzer reports a finding when an invariant does not hold.
inline void Check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace hideout::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hideout::fuzz::Quiet();
    return 0;
}
