#pragma once
// The content module: scenes from content files, maps from the Tiled editor,
// data assets, and the settings under Content/Settings. Start-up:
//
//   eng::InitContent(SHARDFALL_SOURCE_DIR "/Content");  // once per process
//   eng::RegisterContentComponents();
//   eng::InstallContent(world);                         // per world
//   world.LoadSceneNow(eng::Project().openingScene);
#include <string>

namespace eng {

class World;

// Points the asset cache at the content folder, registers the template
// loader, reads Settings/Project.json and Settings/Layers.json. Problems are
// logged; false when any setting file could not be read.
bool InitContent(const std::string& contentRoot);
// The component kinds this module's content uses (TileLayer).
void RegisterContentComponents();
// Makes the world load its scenes from scene files.
void InstallContent(World& world);

}  // namespace eng
