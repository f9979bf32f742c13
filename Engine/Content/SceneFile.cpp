/*
 * Turns a scene file into staged objects, refusing the whole scene when any content error turns
 * up. BuildSceneObjects checks the name, reads the JSON and hands it to BuildScene, which builds
 * the scene's own objects and then takes each tiledMaps entry through ReadPlacement, LoadTiledMap,
 * ImportTiledMap and BuildObjects. These steps report by appending to one error list, so success
 * is judged by whether that list grew. Project settings have to be loaded beforehand, since each
 * placement takes its pixels per unit from Project().
 */
#include "Engine/Content/SceneFile.hpp"

#include "Engine/Content/ProjectSettings.hpp"
#include "Engine/Content/TiledImport.hpp"
#include "Engine/Content/TiledMap.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/JsonRead.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

// A read context for values that hold no references: each lookup finds nothing, and the errors a
// read leaves behind are picked up by ReadPlacement.
struct NoReferences : ReadContext {
  Object* FindLocalObject(const std::string&) override { return nullptr; }
  Component* FindLocalComponent(const std::string&) override { return nullptr; }
};

// Fills placement and mapFile from one tiledMaps entry, going on after a bad key so that all its
// problems are listed at once. The result is false if this entry added an error; the caller then
// skips the map.
bool ReadPlacement(const Json& entry, const std::string& file, size_t index, MapPlacement& placement,
                   std::string& mapFile, std::vector<std::string>& errors) {
  std::string where = file + ": tiledMaps[" + std::to_string(index) + "]";
  if (!entry.is_object()) {
    errors.push_back(where + ": must be an object");
    return false;
  }
  size_t before = errors.size();
  placement.pixelsPerUnit = Project().pixelsPerUnit;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key == "file") {
      if (it->is_string() && !IsContentPath(it->get<std::string>()))
        errors.push_back(where + " 'file': '" + it->get<std::string>() + "' is not a path under the content folder");
      else if (it->is_string())
        mapFile = it->get<std::string>();
      else
        errors.push_back(where + " 'file': expected a map path, not " + JsonTypeName(*it));
    } else if (key == "position") {
      NoReferences ctx;
      FieldCodec<Vec3>::Read(*it, placement.position, ctx);
      for (const auto& e : ctx.errors) errors.push_back(where + " 'position': " + e);
    } else if (key == "tilesetSprites") {
      if (!it->is_object()) {
        errors.push_back(where + " 'tilesetSprites': expected {\"<tileset name>\": \"<sheet path>\"}");
        continue;
      }
      for (auto s = it->begin(); s != it->end(); ++s) {
        if (s->is_string() && IsContentPath(s->get<std::string>()))
          placement.tilesetSheets[s.key()] = s->get<std::string>();
        else
          errors.push_back(where + " 'tilesetSprites' '" + s.key() +
                           "': expected a sheet path under the content folder");
      }
    } else {
      errors.push_back(where + ": '" + key + "' is not a map setting (file, position, tilesetSprites)");
    }
  }
  // Only said when nothing else was wrong, so a 'file' already refused above is not reported
  // twice.
  if (mapFile.empty() && errors.size() == before) errors.push_back(where + ": 'file' must name a map");
  return errors.size() == before;
}

void BuildScene(World& world, const std::string& sceneName, const std::string& file, const Json& scene,
                std::vector<std::shared_ptr<Object>>& staged, std::vector<std::string>& errors,
                std::vector<std::string>* mapsUsed);

}  // namespace

// Keeps the name a single plain file name once SceneFilePath has wrapped it: "Stage1-1" passes,
// while "", ".hidden", "a..b" and "maps/a" fail. The unsigned cast lets bytes of 0x80 and up
// through, as in UTF-8 names; as signed chars they would be negative and count as control
// characters.
bool IsValidSceneName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name[0] == '.') return false;
  if (name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::string SceneFilePath(const std::string& name) { return "Scenes/" + name + ".scene.json"; }

bool BuildSceneObjects(World& world, const std::string& sceneName, std::vector<std::shared_ptr<Object>>& staged,
                       std::vector<std::string>& errors, std::vector<std::string>* mapsUsed) {
  size_t before = errors.size();
  if (!IsValidSceneName(sceneName)) {
    errors.push_back("'" + sceneName + "' is not a scene name");
    return false;
  }
  std::string file = SceneFilePath(sceneName);
  Json scene;
  std::string readError;
  if (!ReadContentJson(file, scene, readError, /*allowComments=*/true)) {
    // Calling rfind from position 0 makes a prefix test; this one error gets the full path added,
    // to show where the file was looked for.
    bool missing = readError.rfind("file not found", 0) == 0;
    errors.push_back(file + ": " + (missing ? "no such scene file (" + Assets().FullPath(file) + ")" : readError));
    return false;
  }
  if (!scene.is_object()) {
    errors.push_back(file + ": not a JSON object");
    return false;
  }
  GuardContentReads(file, errors, [&] { BuildScene(world, sceneName, file, scene, staged, errors, mapsUsed); });
  if (errors.size() != before) {
    // BuildScene may have staged many objects before the error, so they are all dropped, along
    // with anything the caller had put in the list.
    staged.clear();
    return false;
  }
  return true;
}

namespace {
void BuildScene(World& world, const std::string& sceneName, const std::string& file, const Json& scene,
                std::vector<std::shared_ptr<Object>>& staged, std::vector<std::string>& errors,
                std::vector<std::string>* mapsUsed) {
  for (auto it = scene.begin(); it != scene.end(); ++it) {
    const std::string& key = it.key();
    if (key == "name") {
      if (!it->is_string() || it->get<std::string>() != sceneName)
        errors.push_back(file + ": 'name' must be \"" + sceneName + "\", the file's own name");
    } else if (key != "objects" && key != "tiledMaps") {
      errors.push_back(file + ": '" + key + "' is not part of a scene (name, objects, tiledMaps)");
    }
  }

  if (auto it = scene.find("objects"); it != scene.end()) BuildObjects(world, *it, file, staged, errors);

  if (auto it = scene.find("tiledMaps"); it != scene.end()) {
    if (!it->is_array()) {
      errors.push_back(file + ": 'tiledMaps' must be a list");
    } else {
      // An entry that fails is passed over and the next one still tried, so a single load lists
      // the errors of all maps.
      for (size_t i = 0; i < it->size(); ++i) {
        MapPlacement placement;
        std::string mapFile;
        if (!ReadPlacement((*it)[i], file, i, placement, mapFile, errors)) continue;
        // Noted before the map is read, so a map that fails to load is listed too.
        if (mapsUsed) mapsUsed->push_back(mapFile);
        TiledMap map;
        if (!LoadTiledMap(mapFile, map, errors)) continue;
        ImportedMap imported;
        if (!ImportTiledMap(map, placement, imported, errors)) continue;
        BuildObjects(world, imported.objects, mapFile, staged, errors);
      }
    }
  }
}
}  // namespace

SceneBuilder MakeContentSceneBuilder() {
  return [](World& world, const std::string& sceneName, std::vector<std::shared_ptr<Object>>& staged) {
    std::vector<std::string> errors;
    if (BuildSceneObjects(world, sceneName, staged, errors)) return true;
    for (const auto& e : errors) LogError("{}", e);
    LogError("Scene '{}' refused to load: {} content error{}", sceneName, errors.size(), errors.size() == 1 ? "" : "s");
    NoteContentError();
    return false;
  };
}

}  // namespace eng
