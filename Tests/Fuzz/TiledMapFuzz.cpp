// Fuzz target: one file read as a map from the map editor, imported and built
// into scene objects as a scene that places it would.
#include <cstddef>
#include <cstdint>

#include "Engine/Content/TiledImport.hpp"
#include "Engine/Content/TiledMap.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Tests/Fuzz/FuzzContent.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScratchContent();
  fuzz::WriteContentFile("Maps/Fuzz.tmj", data, size);
  std::vector<std::string> errors;
  eng::TiledMap map;
  eng::ImportedMap imported;
  if (eng::LoadTiledMap("Maps/Fuzz.tmj", map, errors) &&
      eng::ImportTiledMap(map, eng::MapPlacement{}, imported, errors)) {
    eng::World world;
    std::vector<std::shared_ptr<eng::Object>> staged;
    eng::BuildObjects(world, imported.objects, "Maps/Fuzz.tmj", staged, errors);
  }
  fuzz::ForgetRun();
  return 0;
}
