#pragma once
// What the log keeps over a long run. A run that logs an error every frame
// for an hour must not grow without end, in memory or on disk:
//   - the first kMaxKeptErrors error lines are kept for the report; later ones
//     are still written out, and only counted;
//   - the log file takes at most kMaxLogFileBytes a run (one line says when it
//     is full); standard error takes everything.
#include <cstddef>

namespace eng {

inline constexpr std::size_t kMaxKeptErrors = 1000;
inline constexpr std::size_t kMaxLogFileBytes = std::size_t(16) * 1024 * 1024;

// Error lines logged beyond kMaxKeptErrors since start (or ClearLoggedErrors).
std::size_t DroppedLoggedErrorCount();

}  // namespace eng
