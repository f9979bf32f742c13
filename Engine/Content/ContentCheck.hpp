#pragma once
// The content check: builds every scene, template, map and data asset under a
// content folder into a scratch world (nothing is made live, so no component
// code runs) and lists every problem it finds:
//   - anything the object builder refuses (unknown component kinds or fields,
//     wrong value types, broken references, assets that are missing, do not
//     load, or have no loader registered);
//   - tags not listed in Settings/Tags.json, layers without a name;
//   - tile sprites whose sheet or frame does not exist;
//   - scene names held by fields registered with RegisterSceneNameField that
//     name no scene file, and the opening scene of Settings/Project.json;
//   - field and operation names that code reaches by name (Core/MemberNames.hpp)
//     that the registry does not hold (reported against "code");
//   - whatever the registered content validators report (other modules add
//     checks of their own, e.g. that a button's bound operation exists);
//   - the settings files as the game reads them at start-up: Project.json,
//     Layers.json, Tags.json, SortingLayers.json (when there is one; and
//     every "sortingLayer" field names one of its layers), and each file a
//     module registers with RegisterSettingsCheck (Physics.json);
//   - every content path named anywhere: it must lie under the content
//     folder, and be a file (not a folder) the file system can name.
// Every component kind the content may use must be registered beforehand.
#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

class Object;
class World;

struct ContentReport {
  std::vector<std::string> problems;  // "<file>: <where>: <what>"
  int filesChecked = 0;

  void Add(const std::string& file, const std::string& message) { problems.push_back(file + ": " + message); }
  bool ok() const { return problems.empty(); }
  std::string Text() const;  // one problem per line
};

// One content file, built (staged, never live) into a scratch world.
struct ContentUnit {
  std::string file;  // content path, e.g. "Scenes/MainMenu.scene.json"
  World& world;
  std::vector<Object*> objects;             // every object built from it, parents before children
  const std::set<std::string>& sceneNames;  // every scene that exists as content
};

// "object 'Canvas/Pause Menu/Resume'": how reports name an object.
std::string DescribeObject(const Object& object);

using ContentValidator = std::function<void(const ContentUnit& unit, ContentReport& report)>;
void RegisterContentValidator(ContentValidator validator);
// Declares that field `field` of component kind `kind` holds a scene name (or
// a list of them); every non-empty one must name a scene file.
void RegisterSceneNameField(std::string kind, std::string field);

// A settings file the game reads at start-up, checked the way the game reads
// it: `check` appends each problem ("<path>: <what>") to `errors` and leaves
// no trace of what it read.
using SettingsCheck = std::function<void(const std::string& path, std::vector<std::string>& errors)>;
void RegisterSettingsCheck(std::string path, SettingsCheck check);

// The asset type tile sprites load as when drawn (the render module's
// sprite): the check loads each tile sprite the same way, so it reports what
// drawing the map would.
void SetTileSpriteAssetType(std::type_index type);

// Settings/SortingLayers.json: {"layers": [names]}, each a distinct name and
// "Default" among them. Problems go to `errors`; `names` receives the layers.
bool CheckSortingLayerSettings(const std::string& path, std::vector<std::string>& errors,
                               std::vector<std::string>* names = nullptr);
// Every number in a settings file must be finite and within ±1000000 (a
// gravity of 1e300 would reach the physics engine as infinity).
void CheckSettingsNumbers(const std::string& path, std::vector<std::string>& errors);

// Checks everything under `contentRoot` (a folder path). The asset cache's
// content root is pointed there while checking and put back afterwards; the
// layer names are loaded from its Settings/Layers.json. True when no problem was found.
bool CheckAllContent(const std::string& contentRoot, ContentReport& report);

}  // namespace eng
