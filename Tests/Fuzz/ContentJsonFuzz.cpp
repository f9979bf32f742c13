// Fuzz target: one JSON file read as every kind of content the game loads
// (a scene, a template and its copy, a data asset, the settings files). Any
// input must end in objects built or a content error, never a crash.
#include <array>
#include <cstddef>
#include <cstdint>

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Content/DataAsset.hpp"
#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Content/ProjectSettings.hpp"
#include "Engine/Content/SceneFile.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Tests/Fuzz/FuzzContent.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScratchContent();
  fuzz::WriteContentFile("Scenes/Fuzz.scene.json", data, size);
  fuzz::WriteContentFile("Templates/Fuzz.template.json", data, size);
  fuzz::WriteContentFile("Data/Fuzz.asset.json", data, size);
  fuzz::WriteContentFile("Settings/Fuzz.json", data, size);
  {
    eng::World world;
    std::vector<std::shared_ptr<eng::Object>> staged;
    std::vector<std::string> errors;
    eng::BuildSceneObjects(world, "Fuzz", staged, errors);
    staged.clear();
    std::string error;
    if (auto tmpl = eng::Assets().Load<eng::Template>("Templates/Fuzz.template.json", error)) {
      tmpl->rootName();
      tmpl->Build(world, staged);
    }
    staged.clear();
    eng::LoadDataAssetFile("Data/Fuzz.asset.json", typeid(void), error);
  }
  std::vector<std::string> errors;
  eng::ProjectSettings project;
  eng::ReadProjectSettings("Settings/Fuzz.json", project, errors);
  std::array<std::string, eng::kLayerCount> layers;
  for (int i = 0; i < eng::kLayerCount; ++i) layers[size_t(i)] = eng::LayerToName(i);
  eng::LoadLayerSettings("Settings/Fuzz.json", errors);
  for (int i = 0; i < eng::kLayerCount; ++i) eng::SetLayerName(i, layers[size_t(i)]);
  eng::CheckSortingLayerSettings("Settings/Fuzz.json", errors);
  eng::CheckSettingsNumbers("Settings/Fuzz.json", errors);
  fuzz::ForgetRun();
  return 0;
}
