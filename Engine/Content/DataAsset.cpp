/*
 * Keeps a process-wide table of data asset types and turns a JSON file into an asset through it.
 * LoadDataAssetFile checks the file's outer shape, finds the type by the name in the file,
 * compares it with the type the caller expects, and only then lets that type's create function
 * read the fields.
 */
#include "Engine/Content/DataAsset.hpp"

#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/JsonRead.hpp"

namespace eng {
namespace {

std::vector<DataAssetType>& Types() {
  static std::vector<DataAssetType> types;
  return types;
}

// Data assets stand alone: they hold values and asset paths, never references to objects.
struct DataAssetContext : ReadContext {
  // Both lookups answer null, so a field in a data asset cannot resolve to an object or component.
  Object* FindLocalObject(const std::string&) override { return nullptr; }
  Component* FindLocalComponent(const std::string&) override { return nullptr; }
  std::shared_ptr<const Asset> LoadAsset(std::type_index type, const std::string& path, std::string& error) override {
    return LoadContentAsset(type, path, error);
  }
};

}  // namespace

const std::vector<DataAssetType>& DataAssetTypes() { return Types(); }

const DataAssetType* FindDataAssetType(std::string_view name) {
  for (const auto& t : Types())
    if (t.name == name) return &t;
  return nullptr;
}

// A known name is overwritten in place. A new one may move the whole vector, so pointers from
// FindDataAssetType must not be kept across a registration.
void AddDataAssetType(DataAssetType type) {
  for (auto& t : Types())
    if (t.name == type.name) {
      t = std::move(type);
      return;
    }
  Types().push_back(std::move(type));
}

std::shared_ptr<Asset> LoadDataAssetFile(const std::string& path, std::type_index expected, std::string& error) {
  Json j;
  if (!ReadContentJson(path, j, error, /*allowComments=*/true)) return nullptr;
  if (!j.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  const Json* typeJson = j.contains("type") ? &j["type"] : nullptr;
  if (typeJson && !typeJson->is_string()) {
    error = std::string("'type' must name a kind of data asset, not ") + JsonTypeName(*typeJson);
    return nullptr;
  }
  std::string typeName = typeJson ? typeJson->get<std::string>() : std::string();
  const DataAssetType* type = FindDataAssetType(typeName);
  if (!type) {
    error = typeName.empty() ? "no \"type\" naming the kind of data asset"
                             : "'" + typeName + "' is not a registered kind of data asset";
    return nullptr;
  }
  // `want` serves only the message: it finds the registered name of the expected C++ type and
  // stays null if there is none.
  if (expected != typeid(void) && type->type != expected) {
    const DataAssetType* want = nullptr;
    for (const auto& t : DataAssetTypes())
      if (t.type == expected) want = &t;
    error = "holds a " + typeName + ", not a " + (want ? want->name : std::string("different kind of asset"));
    return nullptr;
  }
  // Unknown keys are refused, so a misspelt "field" is reported instead of quietly leaving every
  // value at its default.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "type" && it.key() != "fields") {
      error = "'" + it.key() + "' is not part of a data asset (type, fields)";
      return nullptr;
    }
  // A file without "fields" is read as if it had an empty object. It is static so that the
  // reference below can bind to it.
  static const Json kNoFields = Json::object();
  const Json& fields = j.contains("fields") ? j["fields"] : kNoFields;
  if (!fields.is_object()) {
    error = std::string("'fields' must be an object, not ") + JsonTypeName(fields);
    return nullptr;
  }
  DataAssetContext ctx;
  std::shared_ptr<Asset> asset;
  std::vector<std::string> thrown;
  GuardContentReads(path, thrown, [&] { asset = type->create(fields, ctx); });
  for (auto& e : thrown) ctx.errors.push_back(std::move(e));
  // One error is enough to refuse the asset, even if create returned an object; all errors are
  // joined with "; ".
  if (!ctx.errors.empty() || !asset) {
    error.clear();
    for (const auto& e : ctx.errors) error += (error.empty() ? "" : "; ") + e;
    return nullptr;
  }
  return asset;
}

}  // namespace eng
