#pragma once
// What the fuzz targets share: a scratch content folder that sees the shipped
// content (every top-level folder linked, the folders a target writes into
// made of links to the shipped files), and component kinds that cover every
// sort of field codec, so mutated content reaches every reader.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Content/Content.hpp"
#include "Engine/Content/DataAsset.hpp"
#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Util/Log.hpp"

namespace fuzz {

namespace fs = std::filesystem;

struct FuzzRecord {
  int count = 0;
  float weight = 0;
  std::string label;
  eng::Vec2 offset;
  std::vector<int> list;
  static void Reflect(eng::RecordBuilder<FuzzRecord>& r) {
    r.Field("count", &FuzzRecord::count)
        .Field("weight", &FuzzRecord::weight)
        .Field("label", &FuzzRecord::label)
        .Field("offset", &FuzzRecord::offset)
        .Field("list", &FuzzRecord::list);
  }
};

struct FuzzAsset : eng::Asset {
  ENG_DATA_ASSET(FuzzAsset)
  int gold = 0;
  double chance = 0;
  unsigned short level = 0;
  std::vector<FuzzRecord> rows;
  eng::AssetRef<FuzzAsset> next;
  static void Reflect(eng::RecordBuilder<FuzzAsset>& r) {
    r.Field("gold", &FuzzAsset::gold)
        .Field("chance", &FuzzAsset::chance)
        .Field("level", &FuzzAsset::level)
        .Field("rows", &FuzzAsset::rows)
        .Field("next", &FuzzAsset::next);
  }
};

enum class FuzzMode { Off, On };

// Stands for any component: one field of every codec the registry has.
class FuzzComponent : public eng::Component {
  ENG_COMPONENT(FuzzComponent)
 public:
  int number = 0;
  float speed = 0;
  bool flag = false;
  FuzzMode mode = FuzzMode::Off;
  std::string text;
  eng::Vec2 offset;
  eng::Vec3 point;
  eng::Color tint;
  std::vector<FuzzRecord> records;
  std::array<float, 3> three{};
  std::vector<bool> bits;
  eng::Handle<eng::Object> target;
  eng::Handle<FuzzComponent> buddy;
  eng::AssetRef<FuzzAsset> data;
  eng::AssetRef<eng::Template> prefab;
  static void Reflect(eng::TypeBuilder<FuzzComponent>& t) {
    t.Field("number", &FuzzComponent::number)
        .Field("speed", &FuzzComponent::speed)
        .Field("flag", &FuzzComponent::flag)
        .Field("mode", &FuzzComponent::mode)
        .Field("text", &FuzzComponent::text)
        .Field("offset", &FuzzComponent::offset)
        .Field("point", &FuzzComponent::point)
        .Field("tint", &FuzzComponent::tint)
        .Field("records", &FuzzComponent::records)
        .Field("three", &FuzzComponent::three)
        .Field("bits", &FuzzComponent::bits)
        .Field("target", &FuzzComponent::target)
        .Field("buddy", &FuzzComponent::buddy)
        .Field("data", &FuzzComponent::data)
        .Field("prefab", &FuzzComponent::prefab);
  }
};

// What map imports write: merged collider rectangles.
struct FuzzRect {
  eng::Vec2 center, size;
  static void Reflect(eng::RecordBuilder<FuzzRect>& r) {
    r.Field("center", &FuzzRect::center).Field("size", &FuzzRect::size);
  }
};
class TilemapCollider2D : public eng::Component {
  ENG_COMPONENT(TilemapCollider2D)
 public:
  std::vector<FuzzRect> rectangles;
  bool isTrigger = false, oneWay = false;
  static void Reflect(eng::TypeBuilder<TilemapCollider2D>& t) {
    t.Field("rectangles", &TilemapCollider2D::rectangles)
        .Field("isTrigger", &TilemapCollider2D::isTrigger)
        .Field("oneWay", &TilemapCollider2D::oneWay);
  }
};

// A folder linked to the shipped one entry by entry, so files written into it never reach the sources.
inline void LinkEntries(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) fs::create_symlink(entry.path(), to / entry.path().filename());
}

// Sets up once: the scratch content root, the kinds, the layer names. Returns the root.
inline const std::string& ScratchContent() {
  static const std::string root = [] {
    eng::SetLogToStderr(false);
    std::string pattern = (fs::temp_directory_path() / "shardfall-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path shipped = fs::path(SHARDFALL_SOURCE_DIR) / "Content";
    for (const auto& entry : fs::directory_iterator(shipped)) {
      const std::string name = entry.path().filename().string();
      if (name == "Scenes" || name == "Templates" || name == "Data" || name == "Maps" || name == "Settings")
        LinkEntries(entry.path(), fs::path(pattern) / name);
      else
        fs::create_symlink(entry.path(), fs::path(pattern) / name);
    }
    eng::InitContent(pattern);
    eng::RegisterContentComponents();
    eng::Registry::Global().RegisterArea("Fuzz", [](eng::Registry& r) {
      r.Register<FuzzComponent>();
      r.Register<TilemapCollider2D>();
    });
    eng::RegisterDataAssetType<FuzzAsset>();
    // Kept apart from `root`, which is gone by the time exit handlers run.
    static const std::string* scratch = new std::string(pattern);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(*scratch, ec);
    });
    return pattern;
  }();
  return root;
}

inline void WriteContentFile(const std::string& path, const uint8_t* data, size_t size) {
  const fs::path full = fs::path(ScratchContent()) / path;
  std::error_code ec;
  fs::remove(full, ec);  // a link to a shipped file is replaced, never written through
  std::ofstream(full, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// The run keeps memory flat: nothing a mutated file made stays cached, and the error log starts afresh.
inline void ForgetRun() {
  eng::Assets().Clear();
  eng::ClearLoggedErrors();
}

}  // namespace fuzz
