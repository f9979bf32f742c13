// The shipped content, checked with every kind the app registers: the engine's
// modules and the game's folders.
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/App/Modules.hpp"
#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Content/SceneFile.hpp"
#include "Engine/Core/Asset.hpp"
#include "Scripts/GameRegistration.hpp"
#include "Scripts/SceneNames.hpp"
#include "Tests/Engine/ContentTestSupport.hpp"

using namespace eng;

namespace {

// Every kind of component and asset the shipped content may use.
void RegisterEverything() {
  RegisterEngineComponents();  // every engine module, as the app registers them
  game::RegisterGameComponents();
}

TEST(ContentCheck, TheShippedContentHasNoProblems) {
  RegisterEverything();
  ContentReport report;
  bool ok = CheckAllContent(contenttest::RealContentRoot(), report);
  EXPECT_TRUE(ok) << report.problems.size() << " content problems:\n" << report.Text();
  EXPECT_GT(report.filesChecked, 20);
}

TEST(ContentCheck, EverySceneOfTheCatalogueExists) {
  namespace scenes = game::scenes;
  contenttest::ContentRootGuard guard(contenttest::RealContentRoot());
  std::vector<std::string_view> catalogue = {scenes::kOpening,          scenes::kCutscene,        scenes::kMainMenu,
                                             scenes::kPreparationScene, scenes::kBluePortalFirst, scenes::kBluePortal,
                                             scenes::kVillage};
  for (const auto& list : {scenes::kJungleStages, scenes::kDesertStages, scenes::kSnowStages, scenes::kDungeons})
    catalogue.insert(catalogue.end(), list.begin(), list.end());
  EXPECT_EQ(catalogue.size(), 19u);
  for (auto scene : catalogue) {
    std::ifstream in(Assets().FullPath(SceneFilePath(std::string(scene))));
    EXPECT_TRUE(in.good()) << scene;
  }
}

}  // namespace
