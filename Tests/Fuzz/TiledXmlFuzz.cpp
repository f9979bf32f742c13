// Fuzz target: one file read as a map saved by the map editor as XML, with
// the shipped XML tileset beside it, imported and built into scene objects as
// a scene that places it would. Compressed layers reach the decompressors.
#include <cstddef>
#include <cstdint>

#include "Engine/Content/TiledImport.hpp"
#include "Engine/Content/TiledMap.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Tests/Fuzz/FuzzContent.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScratchContent();
  fuzz::WriteContentFile("Maps/Fuzz.tmx", data, size);
  std::vector<std::string> errors;
  eng::TiledMap map;
  eng::ImportedMap imported;
  if (eng::LoadTiledMap("Maps/Fuzz.tmx", map, errors) &&
      eng::ImportTiledMap(map, eng::MapPlacement{}, imported, errors)) {
    eng::World world;
    std::vector<std::shared_ptr<eng::Object>> staged;
    eng::BuildObjects(world, imported.objects, "Maps/Fuzz.tmx", staged, errors);
  }
  fuzz::ForgetRun();
  return 0;
}
