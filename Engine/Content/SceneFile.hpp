#pragma once
// Scene files: Content/Scenes/<Scene Name>.scene.json, one per scene name.
//
//   { "name": "Stage1-1",
//     "objects": [ ...content objects, as in Engine/Core/Template.hpp... ],
//     "tiledMaps": [ { "file": "Maps/Stage1-1.tmj",
//                      "position": [0, 0, 0],
//                      "tilesetSprites": { "Jungle": "Sprites/Tiles/Desert.sheet.json" } } ] }
//
// "name", when given, must match the file name. Each map is imported as
// TiledImport.hpp describes: "position" places its bottom-left corner,
// "tilesetSprites" swaps the sprite sheet of a tileset (by tileset name) for
// this scene only. The scene's own objects are built first, then each map's;
// ids and references are scoped per file, so a map's objects refer only to
// each other.
//
// A scene with any content error is refused as a whole: it never runs half built.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.hpp"

namespace eng {

// Scene names come from content and from the command line: a name that could
// leave the scenes folder ("/", "\", "..") or is empty is not a scene name.
bool IsValidSceneName(const std::string& name);
// "Scenes/<name>.scene.json", a path under the content root.
std::string SceneFilePath(const std::string& name);

// Builds the scene's objects, staged. Every problem is appended to `errors`
// (naming file, object, component and field); true when there were none.
// `mapsUsed`, when given, receives the content paths of the maps imported.
bool BuildSceneObjects(World& world, const std::string& sceneName, std::vector<std::shared_ptr<Object>>& staged,
                       std::vector<std::string>& errors, std::vector<std::string>* mapsUsed = nullptr);

// The world's scene builder for scenes stored as content: logs every error,
// then "Scene '<name>' refused to load: <n> content errors", and refuses.
SceneBuilder MakeContentSceneBuilder();

}  // namespace eng
