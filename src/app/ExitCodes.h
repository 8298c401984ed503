#pragma once
// Exit codes of the hideout binary (documented in docs/running.md).
namespace hideout::exitcode {
inline constexpr int Ok = 0;
inline constexpr int ExpectationFailed = 1;    // a script's expect / until / tap failed
inline constexpr int BadUsage = 2;             // unknown option, bad value, bad or missing script
inline constexpr int DataDirUnusable = 3;      // the data directory cannot be created or written
inline constexpr int BadGameData = 4;          // a catalogue or map is missing or invalid
inline constexpr int GraphicsUnavailable = 5;  // no window or GL context could be created
}  // namespace hideout::exitcode
