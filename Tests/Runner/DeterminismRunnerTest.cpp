// One seed, one game: two headless runs of the same fight with the same seed
// report the same in every value but the frame times they measured. The
// fights walk into Stage1-1's enemies swinging, so critical rolls, drops,
// enemy choices and the physics all have a say in what the report holds.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

// Where two reports part, as JSON pointers (at most a few).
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

// Melee, healers and archers spawned one after another in front of the
// player, who then fights its way through them and back.
std::string CrowdWithHealers() {
  const char* kinds[] = {"Melee", "Healer", "Melee", "Ranged", "Melee", "Healer"};
  std::string script;
  for (int i = 0; i < 12; ++i) script += std::to_string(1 + 0.2 * i) + " spawn Enemy-Jungle-" + kinds[i % 6] + "\n";
  return script + "3-14/0.3 tap Attack\n5 press Right\n9 release Right\n9 press Left\n";
}

struct Fight {
  const char* what;
  std::vector<std::string> args;
  std::string script;
};

TEST(DeterminismRunner, TwoRunsWithOneSeedReportTheSameButForFrameTimes) {
  const Fight fights[] = {
      {"the first group, swinging",
       {"--scene", "Stage1-1", "--set", "CharSelected=Character-Falchion", "--seed", "11", "--seconds", "14", "--dump",
        "Player", "--dump", "Enemies", "--dump", "GameManager"},
       "3 press Right\n3-14/0.3 tap Attack\n6.5 tap Jump\n9-14/1.1 tap M1\n"},
      // Healers find their allies by queries and give them auras: whom they
      // follow and heal must not hang on where the allies lie in memory.
      {"a crowd with healers",
       {"--scene", "Stage1-1", "--set", "CharSelected=Character-Falchion", "--seed", "3", "--seconds", "14", "--dump",
        "Player", "--dump", "Enemies", "--dump", "EnemiesBody"},
       CrowdWithHealers()},
  };
  for (const Fight& fight : fights) {
    SCOPED_TRACE(fight.what);
    // At the same time, too: two runs share nothing.
    auto later =
        std::async(std::launch::async, [&] { return runner::RunGame("same-seed-b", fight.args, fight.script); });
    auto first = runner::RunGame("same-seed-a", fight.args, fight.script);
    auto second = later.get();
    ASSERT_EQ(first.exitCode, 0) << first.dir;
    ASSERT_EQ(second.exitCode, 0) << second.dir;
    ASSERT_TRUE(first.report.is_object()) << first.dir;
    EXPECT_GE(first.report["prefs"].value("KillCounterOneStage", 0), 1) << "the run must fight: " << first.dir;

    json a = first.report, b = second.report;
    a.erase("frameMs");
    b.erase("frameMs");
    std::vector<std::string> differences;
    CollectDifferences(a, b, "", differences);
    std::string listed;
    for (const auto& d : differences) listed += "\n  " + d;
    EXPECT_TRUE(differences.empty()) << "the runs part at:" << listed << "\n(" << first.dir << ", " << second.dir
                                     << ")";
  }
}

}  // namespace
