#pragma once
// Runs the game headless and reads its report.
//
// Every run works in a scratch folder of its own, made fresh under the
// system's temporary folder (so two test runs at once never share a file):
// the preference store, the analytics events, the report, the game's log,
// the input script and anything the test asks the game to write there. The
// folder goes when the last run using it is gone, unless the test failed:
// then it stays for a look (the failure messages name it).
//
//   auto run = runner::RunGame("jump", {"--scene", "Stage1-1", "--seconds", "4"}, "3 tap Jump\n");
//   runner::Scratch shared("persist");          // runs that share one store
//   runner::RunGame(shared, {...});
//   runner::RunGame(shared, {"--screenshot", shared.File("shot.png")});
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace runner {

// A scratch folder shared by the copies of one Scratch.
class Scratch {
 public:
  explicit Scratch(const std::string& name) : folder_(std::make_shared<Folder>(name)) {}
  const std::string& path() const { return folder_->path; }
  std::string File(const std::string& name) const { return folder_->path + "/" + name; }

 private:
  struct Folder {
    explicit Folder(const std::string& name) {
      std::string pattern =
          (std::filesystem::temp_directory_path() / ("shardfall-runner-" + name + "-XXXXXX")).string();
      if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder for " + pattern);
      path = pattern;
    }
    ~Folder() {
      if (::testing::Test::HasFailure()) return;
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string path;
  };
  std::shared_ptr<Folder> folder_;
};

struct Run {
  int exitCode = -1;
  nlohmann::json report;
  std::string dir;  // the scratch folder (prefs, report, log, stderr.txt)
  Scratch scratch;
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

// `args` are passed one by one; a non-empty `script` becomes the run's --input. The run uses the
// scratch folder's preference store unless the caller passes --prefs, and seed 1 unless it passes
// --seed: a test run never depends on the clock.
inline Run RunGame(const Scratch& scratch, std::vector<std::string> args, const std::string& script = "") {
  Run run{-1, nlohmann::json(), scratch.path(), scratch};
  const std::string report = scratch.File("report.json");
  std::filesystem::remove(report);
  if (!script.empty()) {
    std::ofstream(scratch.File("input.txt")) << script;
    args.push_back("--input");
    args.push_back(scratch.File("input.txt"));
  }
  bool hasPrefs = false, hasSeed = false;
  for (auto& a : args) {
    hasPrefs = hasPrefs || a == "--prefs";
    hasSeed = hasSeed || a == "--seed";
  }
  // The game keeps its log in the user's data folder: the run's own folder here.
  // Built by appending only: gcc 12 warns (-Wrestrict) about a literal put in front of a temporary string.
  std::string cmd = "XDG_DATA_HOME=";
  cmd += Quote(scratch.path());
  cmd += ' ';
  cmd += Quote(SHARDFALL_EXE);
  cmd += " --headless --report ";
  cmd += Quote(report);
  if (!hasPrefs) {
    cmd += " --prefs ";
    cmd += Quote(scratch.File("prefs.db"));
  }
  if (!hasSeed) cmd += " --seed 1";
  for (auto& a : args) {
    cmd += ' ';
    cmd += Quote(a);
  }
  cmd += " >";
  cmd += Quote(scratch.File("stderr.txt"));
  cmd += " 2>&1";
  int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(report);
  if (in) run.report = nlohmann::json::parse(in, nullptr, false);
  return run;
}

// A run in a scratch folder of its own, named after `name`.
inline Run RunGame(const std::string& name, std::vector<std::string> args, const std::string& script = "") {
  return RunGame(Scratch(name), std::move(args), script);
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
