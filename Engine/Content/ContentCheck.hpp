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
//     checks of their own, e.g. that a button's bound operation exists).
// Every component kind the content may use must be registered beforehand.
#include <functional>
#include <set>
#include <string>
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

// Checks everything under `contentRoot` (a folder path). The asset cache's
// content root is pointed there while checking and put back afterwards; the
// layer names are loaded from its Settings/Layers.json. True when no problem was found.
bool CheckAllContent(const std::string& contentRoot, ContentReport& report);

}  // namespace eng
