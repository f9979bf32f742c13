#pragma once
// Read-only content loaded from files under Content/: templates, sprites,
// sounds, animation controllers, fonts and data assets. Every asset is loaded
// once per path and shared; fields that hold one keep an AssetRef.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace eng {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& path() const { return path_; }

 private:
  friend class AssetCache;
  std::string path_;
};

template <typename T>
using AssetRef = std::shared_ptr<const T>;

// Loads each asset type through the loader registered for it. Paths are
// relative to the content root ("Sprites/UI/Buttons.sheet.json").
class AssetCache {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const std::string& path, std::string& error)>;

  void SetContentRoot(std::string root);
  const std::string& contentRoot() const { return root_; }
  // The file a content path names; empty for a relative path that climbs out
  // of the content root (see NormalContentPath). An absolute path, which only
  // code may name (content paths are checked with IsContentPath where content
  // is read), stays as it is.
  std::string FullPath(const std::string& path) const;

  template <typename T>
  void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path, std::string& error)> fn) {
    loaders_[typeid(T)] = [fn](const std::string& p, std::string& e) -> std::shared_ptr<Asset> { return fn(p, e); };
  }
  bool HasLoader(std::type_index type) const { return loaders_.count(type) != 0; }

  // Null (with `error` set) when the file is missing or malformed, or a
  // relative path climbs out of the root; a failure counts as a content error.
  std::shared_ptr<const Asset> Load(std::type_index type, const std::string& path, std::string& error);

  template <typename T>
  AssetRef<T> Load(const std::string& path, std::string& error) {
    return std::dynamic_pointer_cast<const T>(Load(typeid(T), path, error));
  }
  template <typename T>
  AssetRef<T> Load(const std::string& path);  // logs the error

  void Clear() { cache_.clear(); }

 private:
  std::string root_ = "Content";
  std::unordered_map<std::type_index, Loader> loaders_;
  std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;  // key: type name + path
};

// The process-wide cache.
AssetCache& Assets();

// True when a path written in content names a file under the content root: a
// relative path that stays inside it (a sprite's "#frame" aside). Every place
// that takes a path from content asks this before loading.
bool IsContentPath(const std::string& path);

void LogAssetError(const std::string& path, const std::string& error);

template <typename T>
AssetRef<T> AssetCache::Load(const std::string& path) {
  std::string error;
  auto asset = Load<T>(path, error);
  if (!asset) LogAssetError(path, error);
  return asset;
}

}  // namespace eng
