#include "Engine/Content/DataAsset.hpp"

#include <fstream>

#include "Engine/Core/Json.hpp"

namespace eng {
namespace {

std::vector<DataAssetType>& Types() {
  static std::vector<DataAssetType> types;
  return types;
}

// Data assets stand alone: they hold values and asset paths, never references to objects.
struct DataAssetContext : ReadContext {
  Object* FindLocalObject(const std::string&) override { return nullptr; }
  Component* FindLocalComponent(const std::string&) override { return nullptr; }
};

}  // namespace

const std::vector<DataAssetType>& DataAssetTypes() { return Types(); }

const DataAssetType* FindDataAssetType(std::string_view name) {
  for (const auto& t : Types())
    if (t.name == name) return &t;
  return nullptr;
}

void AddDataAssetType(DataAssetType type) {
  for (auto& t : Types())
    if (t.name == type.name) {
      t = std::move(type);
      return;
    }
  Types().push_back(std::move(type));
}

std::shared_ptr<Asset> LoadDataAssetFile(const std::string& path, std::type_index expected, std::string& error) {
  std::ifstream in(Assets().FullPath(path));
  if (!in) {
    error = "file not found (" + Assets().FullPath(path) + ")";
    return nullptr;
  }
  Json j = Json::parse(in, nullptr, false, true);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  std::string typeName = j.value("type", std::string());
  const DataAssetType* type = FindDataAssetType(typeName);
  if (!type) {
    error = typeName.empty() ? "no \"type\" naming the kind of data asset"
                             : "'" + typeName + "' is not a registered kind of data asset";
    return nullptr;
  }
  if (expected != typeid(void) && type->type != expected) {
    const DataAssetType* want = nullptr;
    for (const auto& t : DataAssetTypes())
      if (t.type == expected) want = &t;
    error = "holds a " + typeName + ", not a " + (want ? want->name : std::string("different kind of asset"));
    return nullptr;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "type" && it.key() != "fields") {
      error = "'" + it.key() + "' is not part of a data asset (type, fields)";
      return nullptr;
    }
  DataAssetContext ctx;
  auto asset = type->create(j.value("fields", Json::object()), ctx);
  if (!ctx.errors.empty()) {
    error.clear();
    for (const auto& e : ctx.errors) error += (error.empty() ? "" : "; ") + e;
    return nullptr;
  }
  return asset;
}

}  // namespace eng
