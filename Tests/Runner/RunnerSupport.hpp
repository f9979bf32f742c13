#pragma once
// Runs the game headless and reads its report.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace runner {

struct Run {
  int exitCode = -1;
  nlohmann::json report;
  std::string dir;  // scratch folder of this run (prefs, report, screenshot)
};

inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// `args` are passed one by one; the run gets its own preference store unless the caller passes --prefs.
inline Run RunGame(const std::string& name, std::vector<std::string> args, const std::string& scratch = "") {
  Run run;
  run.dir =
      scratch.empty() ? (std::filesystem::temp_directory_path() / ("shardfall-runner-" + name)).string() : scratch;
  if (scratch.empty()) std::filesystem::remove_all(run.dir);
  std::filesystem::create_directories(run.dir);
  std::string report = run.dir + "/report.json";
  std::filesystem::remove(report);
  bool hasPrefs = false;
  for (auto& a : args) hasPrefs = hasPrefs || a == "--prefs";
  // Built by appending only: gcc 12 warns (-Wrestrict) about a literal put in front of a temporary string.
  std::string cmd = Quote(SHARDFALL_EXE);
  cmd += " --headless --report ";
  cmd += Quote(report);
  if (!hasPrefs) {
    cmd += " --prefs ";
    cmd += Quote(run.dir + "/prefs.db");
  }
  for (auto& a : args) {
    cmd += ' ';
    cmd += Quote(a);
  }
  cmd += " >";
  cmd += Quote(run.dir + "/stderr.txt");
  cmd += " 2>&1";
  int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(report);
  if (in) run.report = nlohmann::json::parse(in, nullptr, false);
  return run;
}

// The dumped objects named or tagged `tagOrName`, in creation order.
inline std::vector<nlohmann::json> Dumped(const nlohmann::json& report, const std::string& tagOrName) {
  std::vector<nlohmann::json> out;
  for (const auto& o : report["dump"])
    if (o["name"] == tagOrName || o["tag"] == tagOrName) out.push_back(o);
  return out;
}

// A component's fields as the dump lists them (null when the object has no such component).
inline nlohmann::json FieldsOf(const nlohmann::json& object, const std::string& kind) {
  for (const auto& c : object["components"])
    if (c["type"] == kind) return c["fields"];
  return nlohmann::json();
}

}  // namespace runner
