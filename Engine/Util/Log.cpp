#include "Engine/Util/Log.hpp"

#include <cstdio>

namespace eng {
namespace {
std::FILE* g_logFile = nullptr;
bool g_toStderr = true;
std::vector<std::string> g_errors;

void Write(std::string_view prefix, std::string_view line) {
  if (g_toStderr) {
    std::fprintf(stderr, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()), line.data());
  }
  if (g_logFile) {
    std::fprintf(g_logFile, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()), line.data());
    std::fflush(g_logFile);
  }
}
}  // namespace

void LogLine(std::string_view line) { Write("", line); }

void LogErrorLine(std::string_view line) {
  g_errors.emplace_back(line);
  Write("ERROR: ", line);
}

bool OpenLogFile(const std::string& path) {
  CloseLogFile();
  g_logFile = std::fopen(path.c_str(), "a");
  return g_logFile != nullptr;
}

void CloseLogFile() {
  if (g_logFile) std::fclose(g_logFile);
  g_logFile = nullptr;
}

const std::vector<std::string>& LoggedErrors() { return g_errors; }
void ClearLoggedErrors() { g_errors.clear(); }
void SetLogToStderr(bool enabled) { g_toStderr = enabled; }

}  // namespace eng
