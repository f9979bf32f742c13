/*
 * Both kinds of line go through Write, which prints to standard error if that is on and then hands
 * the line to the file. Error lines are first copied into a capped list.
 */
#include "Engine/Util/Log.hpp"

#include <cstdio>

#include "Engine/Util/LogLimits.hpp"

namespace eng {
namespace {
std::FILE* g_logFile = nullptr;
bool g_toStderr = true;
std::size_t g_logFileBytes = 0;
bool g_logFileFull = false;
std::vector<std::string> g_errors;
std::size_t g_droppedErrors = 0;

void WriteToFile(std::string_view prefix, std::string_view line) {
  if (!g_logFile || g_logFileFull) return;
  // The 1 counts the newline.
  std::size_t bytes = prefix.size() + line.size() + 1;
  // A line that lands exactly on the limit is still written. The first one past it is replaced by
  // the notice, and from then on the flag turns away even lines short enough to fit.
  if (g_logFileBytes + bytes > kMaxLogFileBytes) {
    g_logFileFull = true;
    std::fputs("Log file full for this run: later lines go to standard error only\n", g_logFile);
  } else {
    g_logFileBytes += bytes;
    std::fprintf(g_logFile, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()), line.data());
  }
  std::fflush(g_logFile);
}

void Write(std::string_view prefix, std::string_view line) {
  if (g_toStderr) {
    std::fprintf(stderr, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()), line.data());
  }
  WriteToFile(prefix, line);
}
}  // namespace

void LogLine(std::string_view line) { Write("", line); }

void LogErrorLine(std::string_view line) {
  if (g_errors.size() < kMaxKeptErrors) {
    g_errors.emplace_back(line);
  } else {
    ++g_droppedErrors;
  }
  Write("ERROR: ", line);
}

bool OpenLogFile(const std::string& path) {
  CloseLogFile();
  g_logFile = std::fopen(path.c_str(), "a");
  // Append mode keeps older content, but only bytes written since this opening count.
  g_logFileBytes = 0;
  g_logFileFull = false;
  return g_logFile != nullptr;
}

void CloseLogFile() {
  if (g_logFile) std::fclose(g_logFile);
  g_logFile = nullptr;
}

const std::vector<std::string>& LoggedErrors() { return g_errors; }
void ClearLoggedErrors() {
  g_errors.clear();
  g_droppedErrors = 0;
}
std::size_t DroppedLoggedErrorCount() { return g_droppedErrors; }
void SetLogToStderr(bool enabled) { g_toStderr = enabled; }

}  // namespace eng
