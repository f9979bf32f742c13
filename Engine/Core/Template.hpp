#pragma once
// Templates: an object tree described in content, copied into the world at
// run time. References inside a template to its own objects and components
// point into each copy.
//
// An object in content (a template file is one object; a scene file lists
// several under "objects"):
//   { "name": "Goblin", "tag": "Enemies", "layer": "Enemies", "active": true,
//     "id": "root", "position": [0, 0, 0], "rotation": [0, 180, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "EnemyHealth", "id": "health", "enabled": true,
//                       "fields": { "maxHealth": 40, "target": {"ref": "eye"} } } ],
//     "children": [ ... ] }
// A copy of another template inside a template or scene:
//   { "template": "Templates/Enemies/Goblin.template.json", "name": "Goblin (2)",
//     "position": [4, 1, 0], "fields": { "EnemyHealth": { "maxHealth": 80 } } }
// A copy may also list "children" of its own, added under the copy's root
// after the template's own children (a variant: the same enemy with a trap);
// their ids and references belong to the file that holds the copy.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Reflection.hpp"

namespace eng {

class Object;
class World;

class Template : public Asset {
 public:
  Template(Json root, std::string sourceFile);

  const Json& json() const { return *root_; }
  const std::string& sourceFile() const { return sourceFile_; }
  std::string rootName() const;
  bool rootActive() const;

  // Builds the objects, staged (not yet live in the world); returns the root, or null
  // with the errors logged.
  Object* Build(World& world, std::vector<std::shared_ptr<Object>>& staged) const;

  static std::shared_ptr<Template> LoadFile(const std::string& path, std::string& error);

 private:
  JsonValue root_;
  std::string sourceFile_;
};

// Builds a list of content objects (a scene's "objects") into staged objects.
// Every problem is appended to `errors` as "<file>: object '<name>' ... : <what>";
// on any error nothing should be committed.
void BuildObjects(World& world, const Json& objects, const std::string& sourceFile,
                  std::vector<std::shared_ptr<Object>>& staged, std::vector<std::string>& errors);

// Reads one component's fields from content (also used by tests and tools).
void ReadComponentFields(Component& component, const Json& fields, ReadContext& ctx);
// Every registered field of a component, as content would write it.
Json WriteComponentFields(const Component& component);

}  // namespace eng

namespace eng {
// Registers the template loader with the asset cache (paths end in .template.json).
void RegisterTemplateLoader();
}  // namespace eng
