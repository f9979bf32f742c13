#pragma once
#include <unistd.h>
// Shared by the content and map tests: a throw-away content folder, and a
// guard that puts the asset root and layer names back.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Reflection.hpp"

namespace contenttest {

inline std::string RealContentRoot() { return SHARDFALL_SOURCE_DIR "/Content"; }

class ContentRootGuard {
 public:
  explicit ContentRootGuard(const std::string& root) : previous_(eng::Assets().contentRoot()) {
    for (int i = 0; i < eng::kLayerCount; ++i) layers_[i] = eng::LayerToName(i);
    eng::Assets().SetContentRoot(root);
  }
  ~ContentRootGuard() {
    eng::Assets().SetContentRoot(previous_);
    for (int i = 0; i < eng::kLayerCount; ++i) eng::SetLayerName(i, layers_[i]);
  }

 private:
  std::string previous_;
  std::array<std::string, eng::kLayerCount> layers_;
};

// A fresh folder under the system's temporary directory, removed afterwards.
class TempContent {
 public:
  explicit TempContent(const std::string& name)
      : root_(std::filesystem::temp_directory_path() /
              // The process id keeps parallel test processes apart: addresses repeat between them.
              ("shardfall-" + name + "-" + std::to_string(::getpid()) + "-" +
               std::to_string(reinterpret_cast<uintptr_t>(this)))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string root() const { return root_.string(); }
  void Write(const std::string& path, const std::string& text) const {
    auto full = root_ / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full) << text;
  }
  void Write(const std::string& path, const eng::Json& j) const { Write(path, j.dump(1)); }

 private:
  std::filesystem::path root_;
};

}  // namespace contenttest
