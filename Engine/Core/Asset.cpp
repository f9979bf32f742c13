#include "Engine/Core/Asset.hpp"

#include "Engine/Core/ContentFile.hpp"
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
  // Code (tools, tests) may name a file anywhere by its absolute path; content names paths under the root,
  // and what content names is refused before it gets here (IsContentPath).
  if (!path.empty() && path[0] == '/') return path;
  std::string normal = NormalContentPath(path);
  // Nothing can be opened at an empty path: a relative path that climbs out of the root reads as missing.
  return normal.empty() ? std::string() : root_ + "/" + normal;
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
  // A frame of a sheet ("<sheet>#<frame>") names the sheet's file.
  if (path[0] != '/' && NormalContentPath(path.substr(0, path.find('#'))).empty()) {
    error = "not a path under the content folder";
    NoteContentError();
    return nullptr;
  }
  auto asset = loader->second(path, error);
  if (!asset) {
    if (error.empty()) error = "could not be loaded";
    NoteContentError();
    return nullptr;
  }
  asset->path_ = path;
  cache_[key] = asset;
  return asset;
}

bool IsContentPath(const std::string& path) {
  return !path.empty() && !NormalContentPath(path.substr(0, path.find('#'))).empty();
}

void LogAssetError(const std::string& path, const std::string& error) { LogError("Asset '{}': {}", path, error); }

}  // namespace eng
