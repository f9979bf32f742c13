#include "Engine/Core/Asset.hpp"

#include "Engine/Util/Log.hpp"

namespace eng {

AssetCache& Assets() {
  static AssetCache cache;
  return cache;
}

void AssetCache::SetContentRoot(std::string root) {
  root_ = std::move(root);
  cache_.clear();
}

std::string AssetCache::FullPath(const std::string& path) const {
  if (!path.empty() && path[0] == '/') return path;
  return root_ + "/" + path;
}

std::shared_ptr<const Asset> AssetCache::Load(std::type_index type, const std::string& path, std::string& error) {
  std::string key = std::string(type.name()) + "|" + path;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    error = "no loader for this kind of asset";
    return nullptr;
  }
  if (path.empty()) {
    error = "empty asset path";
    return nullptr;
  }
  auto asset = loader->second(path, error);
  if (!asset) {
    if (error.empty()) error = "could not be loaded";
    return nullptr;
  }
  asset->path_ = path;
  cache_[key] = asset;
  return asset;
}

void LogAssetError(const std::string& path, const std::string& error) { LogError("Asset '{}': {}", path, error); }

}  // namespace eng
