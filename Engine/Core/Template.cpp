/*
 * Turns content JSON into staged objects in two passes. Builder::Node first creates the tree,
 * files ids in a BuildScope and queues each component's fields; ReadAllFields then reads those
 * fields, when the ids they refer to are known. Template::Build empties the staged list on any
 * error, while BuildObjects leaves that to its caller. Nothing becomes live here: the staged
 * objects still have to be committed to the world.
 */
#include "Engine/Core/Template.hpp"

#include <list>
#include <unordered_map>

#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/JsonRead.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

// Ids are scoped: each template file (and each copy of one inside another) has its own.
class BuildScope : public ReadContext {
 public:
  explicit BuildScope(std::string file) : file_(std::move(file)) {}
  Object* FindLocalObject(const std::string& id) override {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
  }
  Component* FindLocalComponent(const std::string& id) override {
    auto it = components_.find(id);
    return it == components_.end() ? nullptr : it->second;
  }
  std::shared_ptr<const Asset> LoadAsset(std::type_index type, const std::string& path, std::string& error) override {
    return LoadContentAsset(type, path, error);
  }
  const std::string& file() const { return file_; }
  // Borrowed pointers, filled during the first pass and looked up by id during the second. The
  // staged list holds the objects.
  std::unordered_map<std::string, Object*> objects_;
  std::unordered_map<std::string, Component*> components_;

 private:
  std::string file_;
};

// One deferred read of a component's fields. The fields pointer refers to the parsed JSON, not a
// copy, so that JSON has to stay in place until ReadAllFields is done. The scope decides which
// file's ids the references resolve in.
struct PendingFields {
  Component* component;
  const Json* fields;
  BuildScope* scope;
  std::string where;
};

// Appends problems to errors_ and carries on where it can, so one attempt can report several
// mistakes at once.
class Builder {
 public:
  Builder(World& world, std::vector<std::shared_ptr<Object>>& staged, std::vector<std::string>& errors)
      : world_(world), staged_(staged), errors_(errors) {}

  // Builds one entry and, depth first, its children. A parent is staged ahead of its children, and
  // World::Commit depends on that order when it derives a child's active state from its parent's.
  // Returns null, with an error noted, when the entry is not an object, lies too deep or names a
  // template that could not be built.
  Object* Node(const Json& j, Object* parent, BuildScope& scope, int depth) {
    if (!j.is_object()) {
      Error(scope.file(), std::string("an object entry must be a JSON object, not ") + JsonTypeName(j));
      return nullptr;
    }
    // Children and template copies both raise the depth, so a template that contains itself stops
    // with an error at depth 65 instead of recursing without end.
    if (depth > 64) {
      Error(scope.file(), "templates nest too deep (a template that contains itself?)");
      return nullptr;
    }
    Object* object = nullptr;
    if (j.contains("template")) {
      object = TemplateInstance(j, parent, scope, depth);
      if (!object) return nullptr;
    } else {
      JsonReader read(scope.file(), "object");
      std::string name = read.Text(j, "name", "Object");
      auto created = std::make_shared<Object>(world_, name);
      object = created.get();
      staged_.push_back(created);
      if (parent) object->SetParent(parent, false);
      ComponentsOf(j, scope, *object);
      if (const Json* children = read.Inside(Where(*object)).List(j, "children"))
        for (const auto& child : *children) Node(child, object, scope, depth + 1);
    }
    // For a copy this is the second round: the inner Node call has applied the template's own
    // settings, and the copy's entry now goes on top.
    ApplyObjectSettings(j, *object, scope);
    JsonReader read(scope.file(), Where(*object));
    // A copy's id is filed in the scope of the file that holds the copy, while the id its template
    // gives the same object stays in the inner scope.
    if (j.contains("id")) {
      std::string id = read.Text(j, "id");
      if (scope.objects_.count(id)) Error(scope.file(), Where(*object) + ": duplicate id '" + id + "'");
      scope.objects_[id] = object;
    }
    return object;
  }

  // Must run after the last Node call, so that a reference can name an id that appears later in
  // the file. Reads happen in queue order, which puts a copy's overrides after the template's own
  // fields: a maxHealth of 40 from the template and 80 from the copy ends as 80.
  void ReadAllFields() {
    for (auto& p : pending_) {
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const FieldInfo* field = p.component->Type().FindField(it.key());
        if (!field) {
          Error(p.scope->file(), p.where + " field '" + it.key() + "': no such field");
          continue;
        }
        // Field readers report into the scope's shared error list. Only the entries added by this
        // read are taken, given the component and field as a prefix, and cut off again.
        size_t before = p.scope->errors.size();
        field->read(p.component, it.value(), *p.scope);
        for (size_t i = before; i < p.scope->errors.size(); ++i)
          Error(p.scope->file(), p.where + " field '" + it.key() + "': " + p.scope->errors[i]);
        p.scope->errors.resize(before);
      }
    }
  }

  // The returned reference outlives later calls because scopes_ is a list; pending_ keeps pointers
  // to these scopes until the second pass.
  BuildScope& NewScope(std::string file) {
    scopes_.emplace_back(std::move(file));
    return scopes_.back();
  }

 private:
  // Adds the components at once but only queues their fields. An unknown type is reported and
  // skipped, and the rest of the list is still gone through.
  void ComponentsOf(const Json& j, BuildScope& scope, Object& object) {
    JsonReader read(scope.file(), Where(object));
    const Json* list = read.List(j, "components");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const Json& cj = (*list)[i];
      JsonReader entry = read.Inside(Where(object) + " components[" + std::to_string(i) + "]");
      entry.Object(cj, "a component");
      std::string typeName = entry.Text(cj, "type");
      const ComponentType* type = Registry::Global().Find(typeName);
      if (!type) {
        Error(scope.file(), Where(object) + ": no component kind named '" + typeName + "'");
        continue;
      }
      JsonReader component = read.Inside(Where(object) + " component '" + typeName + "'");
      bool enabled = component.Bool(cj, "enabled", true);
      std::string id = cj.contains("id") ? component.Text(cj, "id") : std::string();
      const Json* fields = component.Members(cj, "fields");
      Component* raw = object.AddComponent(typeName);
      raw->SetEnabled(enabled);
      if (!id.empty()) scope.components_[id] = raw;
      if (fields) pending_.push_back({raw, fields, &scope, Where(object) + " component '" + typeName + "'"});
    }
  }

  // Builds the template in a new scope, then adds the copy's overrides and extra children in the
  // outer one. Two copies in one file therefore each have their own "eye", and a reference inside
  // a copy finds that copy's object.
  Object* TemplateInstance(const Json& j, Object* parent, BuildScope& outer, int depth) {
    JsonReader read(outer.file(), "copy");
    std::string path = read.Text(j, "template");
    std::string error;
    // Loading is tried only for a path that passes the content check; the check is repeated below
    // to choose the message.
    auto tmpl = IsContentPath(path) ? Assets().Load<Template>(path, error) : nullptr;
    if (!IsContentPath(path)) error = "not a path under the content folder";
    if (!tmpl) {
      Error(outer.file(), "template '" + path + "': " + error);
      return nullptr;
    }
    BuildScope& inner = NewScope(tmpl->sourceFile());
    Object* root = Node(tmpl->json(), parent, inner, depth + 1);
    if (!root) return nullptr;
    // Per-instance field overrides refer to the outer file's objects.
    if (const Json* f = read.Inside(Where(*root)).Members(j, "fields")) {
      for (auto it = f->begin(); it != f->end(); ++it) {
        // Looked up on the copy's root, so an override cannot reach components on the template's
        // children.
        Component* target = root->GetComponent(it.key());
        if (!target) {
          Error(outer.file(), Where(*root) + ": override for missing component '" + it.key() + "'");
          continue;
        }
        read.Inside(Where(*root) + " 'fields'").Object(it.value(), "the override of '" + it.key() + "'");
        pending_.push_back({target, &it.value(), &outer, Where(*root) + " component '" + it.key() + "'"});
      }
    }
    // Children added to the copy belong to the outer file, references and all.
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array())
        Error(outer.file(), Where(*root) + ": 'children' must be a list");
      else
        for (const auto& child : *it) Node(child, root, outer, depth + 1);
    }
    return root;
  }

  // Touches only the settings whose keys are present, which is what lets a copy that gives just a
  // name and position keep the template's tag, layer and scale.
  void ApplyObjectSettings(const Json& j, Object& o, BuildScope& scope) {
    JsonReader read(scope.file(), Where(o));
    if (j.contains("name")) o.SetName(read.Text(j, "name"));
    // Made after the rename, so the messages that follow carry the object's new name.
    JsonReader named(scope.file(), Where(o));
    if (j.contains("tag")) o.SetTag(named.Text(j, "tag"));
    if (auto it = j.find("layer"); it != j.end()) {
      if (it->is_string()) {
        int layer = NameToLayer(it->get<std::string>());
        if (layer < 0)
          Error(scope.file(), Where(o) + ": no layer named '" + it->get<std::string>() + "'");
        else
          o.SetLayer(layer);
      } else {
        // A layer that is not text is read as a number, with 0 and kLayerCount - 1 as its bounds.
        o.SetLayer(named.Int(j, "layer", 0, 0, kLayerCount - 1));
      }
    }
    if (j.contains("active")) o.SetActive(named.Bool(j, "active", true));
    // The vector readers need a context to report into; what they add is passed on, with the
    // object's name, at the end.
    ReadContextNoRefs none;
    if (auto it = j.find("position"); it != j.end()) {
      Vec3 p;
      FieldCodec<Vec3>::Read(*it, p, none);
      o.transform().SetLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
      Vec3 r;
      // A single number is a turn about z: 90 becomes (0, 0, 90).
      if (it->is_number())
        r = {0, 0, named.Float(j, "rotation", 0)};
      else
        FieldCodec<Vec3>::Read(*it, r, none);
      o.transform().SetLocalEulerAngles(r);
    }
    if (auto it = j.find("scale"); it != j.end()) {
      Vec3 s{1, 1, 1};
      if (it->is_number()) {
        // A single number scales x and y and leaves z at 1: 2 becomes (2, 2, 1).
        float uniform = named.Float(j, "scale", 1);
        s = {uniform, uniform, 1};
      } else {
        FieldCodec<Vec3>::Read(*it, s, none);
      }
      o.transform().SetLocalScale(s);
    }
    for (auto& e : none.errors) Error(scope.file(), Where(o) + ": " + e);
  }

  // Finds no objects or components, as object settings hold no references, but still loads assets.
  struct ReadContextNoRefs : ReadContext {
    Object* FindLocalObject(const std::string&) override { return nullptr; }
    Component* FindLocalComponent(const std::string&) override { return nullptr; }
    std::shared_ptr<const Asset> LoadAsset(std::type_index type, const std::string& path, std::string& error) override {
      return LoadContentAsset(type, path, error);
    }
  };

  static std::string Where(const Object& o) { return "object '" + o.name() + "'"; }
  void Error(const std::string& file, const std::string& msg) { errors_.push_back(file + ": " + msg); }

  World& world_;
  std::vector<std::shared_ptr<Object>>& staged_;
  std::vector<std::string>& errors_;
  std::list<BuildScope> scopes_;  // stable addresses
  std::vector<PendingFields> pending_;
};

}  // namespace

Template::Template(Json root, std::string sourceFile) : root_(std::move(root)), sourceFile_(std::move(sourceFile)) {}

// The default covers a missing name; LoadFile has already refused a file whose name is not text.
std::string Template::rootName() const { return root_->value("name", std::string("Object")); }
bool Template::rootActive() const { return root_->value("active", true); }

// All or nothing: after any error the whole staged list is emptied, along with anything the caller
// had put in it beforehand, and the result is null.
Object* Template::Build(World& world, std::vector<std::shared_ptr<Object>>& staged) const {
  std::vector<std::string> errors;
  Object* root = nullptr;
  GuardContentReads(sourceFile_, errors, [&] {
    Builder builder(world, staged, errors);
    BuildScope& scope = builder.NewScope(sourceFile_);
    root = builder.Node(*root_, nullptr, scope, 0);
    builder.ReadAllFields();
  });
  if (!errors.empty() || !root) {
    for (auto& e : errors) LogError("{}", e);
    LogError("Template '{}' was not copied because of the errors above", sourceFile_);
    NoteContentError();
    staged.clear();
    return nullptr;
  }
  return root;
}

std::shared_ptr<Template> Template::LoadFile(const std::string& path, std::string& error) {
  Json j;
  if (!ReadContentJson(path, j, error, /*allowComments=*/true)) return nullptr;
  if (!j.is_object()) {
    error = "a template file holds one object";
    return nullptr;
  }
  // What is read of the root before any copy is built (its name and whether it starts active) must read cleanly.
  for (const char* key : {"name", "active"})
    if (auto it = j.find(key); it != j.end() && !(key[0] == 'n' ? it->is_string() : it->is_boolean())) {
      // The first letter tells the two keys apart: 'n' is name, which must be text, and the other
      // is active, which must be a boolean.
      error = std::string("the root object's '") + key + "' must be " + (key[0] == 'n' ? "text" : "true or false");
      return nullptr;
    }
  return std::make_shared<Template>(std::move(j), path);
}

// All entries share one scope and are created before any field is read, so objects in the list can
// refer to each other in either direction. After an error the staged list may be partly filled.
void BuildObjects(World& world, const Json& objects, const std::string& sourceFile,
                  std::vector<std::shared_ptr<Object>>& staged, std::vector<std::string>& errors) {
  if (!objects.is_array()) {
    errors.push_back(sourceFile + ": 'objects' must be a list");
    return;
  }
  GuardContentReads(sourceFile, errors, [&] {
    Builder builder(world, staged, errors);
    BuildScope& scope = builder.NewScope(sourceFile);
    for (const auto& o : objects) builder.Node(o, nullptr, scope, 0);
    builder.ReadAllFields();
  });
}

// Reads straight away, without a second pass, so ctx must already be able to resolve the
// references. An unknown field is reported through ctx and the others are still read.
void ReadComponentFields(Component& component, const Json& fields, ReadContext& ctx) {
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldInfo* field = component.Type().FindField(it.key());
    if (!field) {
      ctx.Fail("no field '" + it.key() + "'");
      continue;
    }
    field->read(&component, it.value(), ctx);
  }
}

Json WriteComponentFields(const Component& component) {
  // Starts as an empty object, so a component without fields gives {} and not null.
  Json out = Json::object();
  for (const auto& f : component.Type().fields) out[f.name] = f.write(&component);
  return out;
}

}  // namespace eng

namespace eng {
// Makes LoadFile the way the asset cache obtains a Template, which is also how nested copies get
// theirs.
void RegisterTemplateLoader() {
  Assets().RegisterLoader<Template>(
      [](const std::string& path, std::string& error) { return Template::LoadFile(path, error); });
}
}  // namespace eng
