#pragma once
// Data assets: read-only records authored as content (base stats, enemy base
// values, item definitions...), one per file, named "*.asset.json":
//
//   { "type": "BaseStatContainer", "fields": { "maxHealth": 100, "moveSpeed": 4.5 } }
//
// A data asset type derives from eng::Asset, names itself with
// ENG_DATA_ASSET(Type) and lists its fields in a record Reflect:
//
//   struct BaseStatContainer : eng::Asset {
//     ENG_DATA_ASSET(BaseStatContainer)
//     int maxHealth = 0;
//     static void Reflect(eng::RecordBuilder<BaseStatContainer>& r) { r.Field("maxHealth",
//     &BaseStatContainer::maxHealth); }
//   };
//   eng::RegisterDataAssetType<BaseStatContainer>();   // at start-up
//
// Fields of type AssetRef<BaseStatContainer> then load from a path in content.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Reflection.hpp"

#define ENG_DATA_ASSET(T) \
 public:                  \
  static constexpr const char* kTypeName = #T;

namespace eng {

struct DataAssetType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Asset>(const Json& fields, ReadContext& ctx)> create;
};

// Every data asset type registered so far (the content check loads each
// "*.asset.json" through the type its file names).
const std::vector<DataAssetType>& DataAssetTypes();
const DataAssetType* FindDataAssetType(std::string_view name);

// Reads a data asset file of type `expected` (any registered type when void).
std::shared_ptr<Asset> LoadDataAssetFile(const std::string& path, std::type_index expected, std::string& error);

void AddDataAssetType(DataAssetType type);

template <typename T>
void RegisterDataAssetType() {
  static_assert(std::is_base_of_v<Asset, T>, "a data asset derives from eng::Asset");
  DataAssetType type;
  type.name = T::kTypeName;
  type.type = typeid(T);
  type.create = [](const Json& fields, ReadContext& ctx) -> std::shared_ptr<Asset> {
    auto asset = std::make_shared<T>();
    ReadRecordFields(RecordFields<T>(), asset.get(), fields, ctx, std::string(T::kTypeName));
    return asset;
  };
  AddDataAssetType(std::move(type));
  Assets().RegisterLoader<T>([](const std::string& path, std::string& error) -> std::shared_ptr<T> {
    return std::static_pointer_cast<T>(LoadDataAssetFile(path, typeid(T), error));
  });
}

}  // namespace eng
