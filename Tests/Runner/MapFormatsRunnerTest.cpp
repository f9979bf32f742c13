// A stage saved as the map editor's XML with zlib-compressed layers plays as
// its JSON form: the same fight on the .tmx and the .tmj copies of Stage1-1
// reports the same in every value but the frame times.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

void CollectDifferences(const json& a, const json& b, const std::string& at, std::vector<std::string>& out) {
  if (out.size() >= 8) return;
  if (a.type() != b.type()) {
    out.push_back(at + ": " + a.dump() + " vs " + b.dump());
  } else if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key()))
        out.push_back(at + "/" + it.key() + ": only in the first");
      else
        CollectDifferences(it.value(), b[it.key()], at + "/" + it.key(), out);
    }
    for (auto it = b.begin(); it != b.end(); ++it)
      if (!a.contains(it.key())) out.push_back(at + "/" + it.key() + ": only in the second");
  } else if (a.is_array()) {
    if (a.size() != b.size()) out.push_back(at + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size()));
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      CollectDifferences(a[i], b[i], at + "/" + std::to_string(i), out);
  } else if (a != b) {
    out.push_back(at + ": " + a.dump() + " vs " + b.dump());
  }
}

TEST(MapFormatsRunner, Stage1_1SavedAsTmxWithZlibLayersPlaysAsItsTmj) {
  // Content folders of their own whose Stage1-1 places the stage's copy kept for tests (the stage
  // itself changes as it is tuned), as JSON in one and XML with zlib layers in the other.
  auto contentPlacing = [](const runner::Scratch& scratch, const std::string& map) {
    const fs::path content = fs::path(scratch.path()) / "Content";
    fs::copy(fs::path(SHARDFALL_TEST_DATA) / ".." / ".." / "Content", content, fs::copy_options::recursive);
    const fs::path scene = content / "Scenes" / "Stage1-1.scene.json";
    std::ifstream in(scene);
    json sceneJson = json::parse(in);
    EXPECT_EQ(sceneJson["tiledMaps"][0]["file"], "Maps/Stage1-1.tmj");
    sceneJson["tiledMaps"][0]["file"] = map;
    std::ofstream(scene) << sceneJson.dump(1);
    return content.string();
  };
  runner::Scratch jsonScratch("tmx-stage-json"), xmlScratch("tmx-stage-xml");
  const std::string jsonContent = contentPlacing(jsonScratch, "Maps/Test/Stage1-1.tmj");
  const std::string xmlContent = contentPlacing(xmlScratch, "Maps/Test/Stage1-1.tmx");

  std::vector<std::string> args = {"--scene", "Stage1-1",   "--set",     "CharSelected=Character-Falchion",
                                   "--seed",  "5",          "--seconds", "12",
                                   "--dump",  "Player",     "--dump",    "Enemies",
                                   "--dump",  "GameManager"};
  const std::string fight = "3 press Right\n3-12/0.3 tap Attack\n6.5 tap Jump\n8-12/1.1 tap M1\n";
  std::vector<std::string> xmlArgs = args, jsonArgs = args;
  xmlArgs.insert(xmlArgs.end(), {"--content", xmlContent});
  jsonArgs.insert(jsonArgs.end(), {"--content", jsonContent});
  auto later = std::async(std::launch::async, [&] { return runner::RunGame(xmlScratch, xmlArgs, fight); });
  auto json_ = runner::RunGame(jsonScratch, jsonArgs, fight);
  auto xml = later.get();
  ASSERT_EQ(json_.exitCode, 0) << json_.dir;
  ASSERT_EQ(xml.exitCode, 0) << xml.dir;
  ASSERT_TRUE(json_.report.is_object()) << json_.dir;
  EXPECT_GE(json_.report["prefs"].value("KillCounterOneStage", 0), 1) << "the run must fight: " << json_.dir;

  json a = json_.report, b = xml.report;
  a.erase("frameMs");
  b.erase("frameMs");
  std::vector<std::string> differences;
  CollectDifferences(a, b, "", differences);
  std::string listed;
  for (const auto& d : differences) listed += "\n  " + d;
  EXPECT_TRUE(differences.empty()) << "the runs part at:" << listed << "\n(" << json_.dir << ", " << xml.dir << ")";
}

}  // namespace
