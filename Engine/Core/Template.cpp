#include "Engine/Core/Template.hpp"

#include <fstream>
#include <list>
#include <unordered_map>

#include "Engine/Core/Json.hpp"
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
  const std::string& file() const { return file_; }
  std::unordered_map<std::string, Object*> objects_;
  std::unordered_map<std::string, Component*> components_;

 private:
  std::string file_;
};

struct PendingFields {
  Component* component;
  const Json* fields;
  BuildScope* scope;
  std::string where;
};

class Builder {
 public:
  Builder(World& world, std::vector<std::shared_ptr<Object>>& staged, std::vector<std::string>& errors)
      : world_(world), staged_(staged), errors_(errors) {}

  Object* Node(const Json& j, Object* parent, BuildScope& scope, int depth) {
    if (!j.is_object()) {
      Error(scope.file(), "an object entry must be a JSON object");
      return nullptr;
    }
    if (depth > 64) {
      Error(scope.file(), "templates nest too deep (a template that contains itself?)");
      return nullptr;
    }
    Object* object = nullptr;
    if (j.contains("template")) {
      object = TemplateInstance(j, parent, scope, depth);
      if (!object) return nullptr;
    } else {
      std::string name = j.value("name", std::string("Object"));
      auto created = std::make_shared<Object>(world_, name);
      object = created.get();
      staged_.push_back(created);
      if (parent) object->SetParent(parent, false);
      for (const auto& c : ComponentsOf(j, scope, *object)) (void)c;
      if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array())
          Error(scope.file(), Where(*object) + ": 'children' must be a list");
        else
          for (const auto& child : *it) Node(child, object, scope, depth + 1);
      }
    }
    ApplyObjectSettings(j, *object, scope);
    if (auto it = j.find("id"); it != j.end() && it->is_string()) {
      if (scope.objects_.count(*it))
        Error(scope.file(), Where(*object) + ": duplicate id '" + it->get<std::string>() + "'");
      scope.objects_[*it] = object;
    }
    return object;
  }

  void ReadAllFields() {
    for (auto& p : pending_) {
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const FieldInfo* field = p.component->Type().FindField(it.key());
        if (!field) {
          Error(p.scope->file(), p.where + " field '" + it.key() + "': no such field");
          continue;
        }
        size_t before = p.scope->errors.size();
        field->read(p.component, it.value(), *p.scope);
        for (size_t i = before; i < p.scope->errors.size(); ++i)
          Error(p.scope->file(), p.where + " field '" + it.key() + "': " + p.scope->errors[i]);
        p.scope->errors.resize(before);
      }
    }
  }

  BuildScope& NewScope(std::string file) {
    scopes_.emplace_back(std::move(file));
    return scopes_.back();
  }

 private:
  std::vector<Component*> ComponentsOf(const Json& j, BuildScope& scope, Object& object) {
    std::vector<Component*> out;
    auto it = j.find("components");
    if (it == j.end()) return out;
    if (!it->is_array()) {
      Error(scope.file(), Where(object) + ": 'components' must be a list");
      return out;
    }
    for (const auto& cj : *it) {
      std::string typeName = cj.value("type", std::string());
      const ComponentType* type = Registry::Global().Find(typeName);
      if (!type) {
        Error(scope.file(), Where(object) + ": no component kind named '" + typeName + "'");
        continue;
      }
      Component* raw = object.AddComponent(typeName);
      raw->SetEnabled(cj.value("enabled", true));
      if (auto id = cj.find("id"); id != cj.end() && id->is_string()) scope.components_[*id] = raw;
      if (auto f = cj.find("fields"); f != cj.end()) {
        if (!f->is_object())
          Error(scope.file(), Where(object) + " component '" + typeName + "': 'fields' must be an object");
        else
          pending_.push_back({raw, &*f, &scope, Where(object) + " component '" + typeName + "'"});
      }
      out.push_back(raw);
    }
    return out;
  }

  Object* TemplateInstance(const Json& j, Object* parent, BuildScope& outer, int depth) {
    std::string path = j["template"].is_string() ? j["template"].get<std::string>() : "";
    std::string error;
    auto tmpl = Assets().Load<Template>(path, error);
    if (!tmpl) {
      Error(outer.file(), "template '" + path + "': " + error);
      return nullptr;
    }
    BuildScope& inner = NewScope(tmpl->sourceFile());
    Object* root = Node(tmpl->json(), parent, inner, depth + 1);
    if (!root) return nullptr;
    // Per-instance field overrides refer to the outer file's objects.
    if (auto f = j.find("fields"); f != j.end() && f->is_object()) {
      for (auto it = f->begin(); it != f->end(); ++it) {
        Component* target = root->GetComponent(it.key());
        if (!target) {
          Error(outer.file(), Where(*root) + ": override for missing component '" + it.key() + "'");
          continue;
        }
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

  void ApplyObjectSettings(const Json& j, Object& o, BuildScope& scope) {
    if (auto it = j.find("name"); it != j.end() && it->is_string()) o.SetName(*it);
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) o.SetTag(*it);
    if (auto it = j.find("layer"); it != j.end()) {
      if (it->is_number_integer())
        o.SetLayer(*it);
      else if (it->is_string()) {
        int layer = NameToLayer(it->get<std::string>());
        if (layer < 0)
          Error(scope.file(), Where(o) + ": no layer named '" + it->get<std::string>() + "'");
        else
          o.SetLayer(layer);
      }
    }
    if (auto it = j.find("active"); it != j.end() && it->is_boolean()) o.SetActive(*it);
    ReadContextNoRefs none;
    if (auto it = j.find("position"); it != j.end()) {
      Vec3 p;
      FieldCodec<Vec3>::Read(*it, p, none);
      o.transform().SetLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
      Vec3 r;
      if (it->is_number())
        r = {0, 0, it->get<float>()};
      else
        FieldCodec<Vec3>::Read(*it, r, none);
      o.transform().SetLocalEulerAngles(r);
    }
    if (auto it = j.find("scale"); it != j.end()) {
      Vec3 s{1, 1, 1};
      if (it->is_number())
        s = {it->get<float>(), it->get<float>(), 1};
      else
        FieldCodec<Vec3>::Read(*it, s, none);
      o.transform().SetLocalScale(s);
    }
    for (auto& e : none.errors) Error(scope.file(), Where(o) + ": " + e);
  }

  struct ReadContextNoRefs : ReadContext {
    Object* FindLocalObject(const std::string&) override { return nullptr; }
    Component* FindLocalComponent(const std::string&) override { return nullptr; }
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

std::string Template::rootName() const { return root_->value("name", std::string("Object")); }
bool Template::rootActive() const { return root_->value("active", true); }

Object* Template::Build(World& world, std::vector<std::shared_ptr<Object>>& staged) const {
  std::vector<std::string> errors;
  Builder builder(world, staged, errors);
  BuildScope& scope = builder.NewScope(sourceFile_);
  Object* root = builder.Node(*root_, nullptr, scope, 0);
  builder.ReadAllFields();
  if (!errors.empty() || !root) {
    for (auto& e : errors) LogError("{}", e);
    LogError("Template '{}' was not copied because of the errors above", sourceFile_);
    staged.clear();
    return nullptr;
  }
  return root;
}

std::shared_ptr<Template> Template::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(Assets().FullPath(path));
  if (!in) {
    error = "file not found (" + Assets().FullPath(path) + ")";
    return nullptr;
  }
  Json j = Json::parse(in, nullptr, false, true);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return nullptr;
  }
  if (!j.is_object()) {
    error = "a template file holds one object";
    return nullptr;
  }
  return std::make_shared<Template>(std::move(j), path);
}

void BuildObjects(World& world, const Json& objects, const std::string& sourceFile,
                  std::vector<std::shared_ptr<Object>>& staged, std::vector<std::string>& errors) {
  Builder builder(world, staged, errors);
  BuildScope& scope = builder.NewScope(sourceFile);
  if (!objects.is_array()) {
    errors.push_back(sourceFile + ": 'objects' must be a list");
    return;
  }
  for (const auto& o : objects) builder.Node(o, nullptr, scope, 0);
  builder.ReadAllFields();
}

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
  Json out = Json::object();
  for (const auto& f : component.Type().fields) out[f.name] = f.write(&component);
  return out;
}

}  // namespace eng

namespace eng {
void RegisterTemplateLoader() {
  Assets().RegisterLoader<Template>(
      [](const std::string& path, std::string& error) { return Template::LoadFile(path, error); });
}
}  // namespace eng
