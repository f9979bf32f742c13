#pragma once
// Plain and error log lines. Both go to standard error and, once a log file
// is opened, to that file too. Error lines are also kept in memory so the
// headless runner can list them in its report.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng {

void LogLine(std::string_view line);
void LogErrorLine(std::string_view line);

template <typename... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
  LogLine(fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  LogErrorLine(fmt::format(format, std::forward<Args>(args)...));
}

// Opens (appends to) the log file; lines logged before are not repeated there.
bool OpenLogFile(const std::string& path);
void CloseLogFile();

// Error lines logged since start (or since ClearLoggedErrors).
const std::vector<std::string>& LoggedErrors();
void ClearLoggedErrors();

// Tests silence standard error for expected noise.
void SetLogToStderr(bool enabled);

}  // namespace eng
