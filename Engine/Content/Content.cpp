/*
 * Start-up glue: gives the asset cache its root, loads the settings through it, and later hands a
 * world its scene builder.
 */
#include "Engine/Content/Content.hpp"

#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Content/ProjectSettings.hpp"
#include "Engine/Content/SceneFile.hpp"
#include "Engine/Content/TileLayer.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {

bool InitContent(const std::string& contentRoot) {
  // The root goes first because the settings paths below are relative to it.
  Assets().SetContentRoot(contentRoot);
  RegisterTemplateLoader();
  std::vector<std::string> errors;
  // Both loaders add to one list, so a broken project file does not keep the layers from being
  // read.
  LoadProjectSettings("Settings/Project.json", errors);
  LoadLayerSettings("Settings/Layers.json", errors);
  LogContentErrorLines(errors);
  return errors.empty();
}

void RegisterContentComponents() {
  Registry::Global().RegisterArea("Content", [](Registry& r) { r.Register<TileLayer>(); });
}

void InstallContent(World& world) { world.SetSceneBuilder(MakeContentSceneBuilder()); }

}  // namespace eng
