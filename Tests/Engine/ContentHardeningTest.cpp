// Content a designer got wrong: every mistake refuses the load with the file,
// the object and the field named, and nothing is built from half a file. Each
// row is one finding of the fuzz runs, cut down to the one value that broke.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Engine/Content/Content.hpp"
#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Content/DataAsset.hpp"
#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Content/ProjectSettings.hpp"
#include "Engine/Content/SceneFile.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/PhysicsModule.hpp"
#include "Engine/Render/Image.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Tests/Engine/ContentTestSupport.hpp"

using namespace eng;

namespace {

// Its int field is used to try a number that does not fit, and the chest below refers to it from a
// scene.
struct HardeningLoot : Asset {
  ENG_DATA_ASSET(HardeningLoot)
  int gold = 0;
  float weight = 0;
  static void Reflect(RecordBuilder<HardeningLoot>& r) {
    r.Field("gold", &HardeningLoot::gold).Field("weight", &HardeningLoot::weight);
  }
};

// Gives a scene object a field that holds an asset path, so that paths leading out of the content
// folder can be tried there as well.
class HardeningChest : public Component {
  ENG_COMPONENT(HardeningChest)
 public:
  AssetRef<HardeningLoot> loot;
  static void Reflect(TypeBuilder<HardeningChest>& t) { t.Field("loot", &HardeningChest::loot); }
};

// Puts all messages into one string, so a row passes when any of them contains the expected text,
// and a failing row prints them all.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// A valid tileset whose sheet property points at the sheet that SetUp writes. The keys in extra
// replace or add to the top level, so a row states just the value it breaks.
Json Tileset(Json extra = Json::object()) {
  Json ts = {
      {"firstgid", 1},   {"name", "T"},
      {"tilewidth", 32}, {"tileheight", 32},
      {"columns", 1},    {"properties", {{{"name", "sheet"}, {"type", "string"}, {"value", "Sprites/T.sheet.json"}}}}};
  ts.update(extra);
  return ts;
}

// A valid map of two cells by one. As update swaps whole top-level values, a row that breaks the
// tileset passes a complete new tilesets list.
Json Map(Json layers, Json extra = Json::object()) {
  Json m = {{"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 2},
            {"height", 1},
            {"tilewidth", 32},
            {"tileheight", 32},
            {"infinite", false},
            {"tilesets", {Tileset()}},
            {"layers", std::move(layers)}};
  m.update(extra);
  return m;
}

// The data holds two tile ids, one for each cell of the 2x1 layer. Both are 1, the first id of the
// tileset.
Json Ground(Json extra = Json::object()) {
  Json l = {{"type", "tilelayer"}, {"name", "Ground"}, {"width", 2}, {"height", 1}, {"data", {1, 1}}};
  l.update(extra);
  return l;
}

// A piece of an infinite map's layer: a single tile placed at column x and row y.
Json Chunk(int x, int y) { return {{"x", x}, {"y", y}, {"width", 1}, {"height", 1}, {"data", {1}}}; }

// Lays out a small content folder that is correct in itself, so the one value a row breaks is the
// reason for the refusal. The Build helpers write the broken file, expect the load to fail and
// hand back the messages.
class ContentHardening : public ::testing::Test {
 protected:
  // The kinds and loaders are registered here because the rows use them by name. With an unknown
  // kind, a row would fail for that reason and not for the value it is about.
  void SetUp() override {
    RegisterContentComponents();
    RegisterPhysicsComponents();
    RegisterRenderAssetLoaders();
    RegisterTemplateLoader();
    RegisterDataAssetType<HardeningLoot>();
    Registry::Global().RegisterArea("HardeningTest", [](Registry& r) { r.Register<HardeningChest>(); });
    content.Write("Settings/Layers.json", Json{{"layers", {"Default", "Ground"}}});
    // Stops the setup at once if the correct layer file does not load, since the results after
    // that would mean little.
    ASSERT_TRUE(LoadLayerSettings("Settings/Layers.json"));
    // The picture is saved straight to disk, so its folder has to exist first.
    std::filesystem::create_directories(content.root() + "/Sprites");
    uint8_t px[32 * 32 * 4] = {};
    Image::FromRGBA(32, 32, px)->SavePNG(content.root() + "/Sprites/T.png");
    // The single frame covers the whole 32x32 picture, which matches the tile size in Tileset and
    // Map.
    content.Write("Sprites/T.sheet.json", Json{{"image", "T.png"}, {"frames", {{"a", {{"rect", {0, 0, 32, 32}}}}}}});
    content.Write("Templates/Prop.template.json", Json{{"name", "Prop"}, {"components", {{{"type", "TileLayer"}}}}});
  }

  // Builds scene "S" whose objects are `objects`, or which places map "Maps/M.tmj".
  std::vector<std::string> BuildScene(const Json& scene) {
    content.Write("Scenes/S.scene.json", scene);
    std::vector<std::shared_ptr<Object>> staged;
    std::vector<std::string> errors;
    // The failure is checked here for every caller, so the tests themselves only look at the
    // messages.
    EXPECT_FALSE(BuildSceneObjects(world, "S", staged, errors));
    EXPECT_TRUE(staged.empty()) << "a refused scene keeps nothing it built";
    return errors;
  }
  std::vector<std::string> BuildObject(const Json& object) { return BuildScene(Json{{"objects", {object}}}); }
  // The map is loaded through a scene that places it, so its errors travel the same way as those
  // of any other scene content.
  std::vector<std::string> BuildMap(const Json& map) {
    content.Write("Maps/M.tmj", map);
    return BuildScene(Json{{"tiledMaps", {{{"file", "Maps/M.tmj"}}}}});
  }

  // The order of these members matters: guard is built from content.root(), so content must come
  // first. Destruction runs backwards, so the world goes before the guard and the folder.
  contenttest::TempContent content{"hardening"};
  contenttest::ContentRootGuard guard{content.root()};
  World world;
};

// Each row breaks one value. When the broken value is the very name or type a message would use,
// the message falls back on what is left: a component without a readable type is called
// components[0]. The layer 10000000000 does not fit in 32 bits, so its range must be checked
// before it is narrowed to an int. Template and asset paths that leave the content folder are
// refused for their form, not as missing files.
TEST_F(ContentHardening, WrongTypesInScenesAndTemplatesNameTheFileObjectAndField) {
  // Wraps one component in an object named 'Board', the name the expected messages carry.
  auto tile = [](Json component) { return Json{{"name", "Board"}, {"components", {std::move(component)}}}; };
  struct Case {
    const char* what;
    Json object;
    std::string expected;
  } cases[] = {
      {"enabled as text", tile({{"type", "TileLayer"}, {"enabled", "yes"}}),
       "Scenes/S.scene.json: object 'Board' component 'TileLayer' 'enabled': expected true or false, not text"},
      {"type as a number", tile({{"type", 7}}),
       "Scenes/S.scene.json: object 'Board' components[0] 'type': expected text, not a number"},
      {"a component that is not an object", tile(3),
       "Scenes/S.scene.json: object 'Board' components[0]: a component must be an object, not a number"},
      {"fields as a list", tile({{"type", "TileLayer"}, {"fields", {1, 2}}}),
       "object 'Board' component 'TileLayer' 'fields': expected an object, not a list"},
      {"a name that is a number", Json{{"name", 5}}, "Scenes/S.scene.json: object 'name': expected text, not a number"},
      {"children as an object", Json{{"name", "P"}, {"children", {{"a", 1}}}},
       "object 'P' 'children': expected a list, not an object"},
      {"a layer out of range", Json{{"name", "L"}, {"layer", 10000000000}},
       "object 'L' 'layer': expected a whole number from 0 to 31"},
      {"a tag that is a list", Json{{"name", "T"}, {"tag", {1}}}, "object 'T' 'tag': expected text, not a list"},
      {"a huge position", Json{{"name", "Far"}, {"position", {-1e300, 0, 0}}},
       "object 'Far': expected [x, y, z], numbers from -1000000 to 1000000"},
      {"an int field of 1e20", tile({{"type", "TileLayer"}, {"fields", {{"width", 1e20}}}}),
       "object 'Board' component 'TileLayer' field 'width': expected a whole number from -2147483648 to 2147483647"},
      {"a collider offset of -1e300", tile({{"type", "BoxCollider2D"}, {"fields", {{"offset", {-1e300, 0}}}}}),
       "object 'Board' component 'BoxCollider2D' field 'offset': expected [x, y]"},
      {"an override that is not an object",
       Json{{"template", "Templates/Prop.template.json"}, {"fields", {{"TileLayer", 1}}}},
       "object 'Prop' 'fields': the override of 'TileLayer' must be an object, not a number"},
      {"a template path outside the content", Json{{"template", "/etc/passwd"}},
       "template '/etc/passwd': not a path under the content folder"},
      {"a template path climbing out", Json{{"template", "../../x.template.json"}},
       "template '../../x.template.json': not a path under the content folder"},
      {"a template that is a folder", Json{{"template", "Templates"}}, "template 'Templates': is a folder, not a file"},
      {"an asset outside the content", tile({{"type", "HardeningChest"}, {"fields", {{"loot", "/etc/passwd"}}}}),
       "object 'Board' component 'HardeningChest' field 'loot': asset '/etc/passwd': not a path under the content"},
  };
  for (const auto& c : cases) {
    // Adds the row's description to any failure inside the loop, including those raised in the
    // Build helpers.
    SCOPED_TRACE(c.what);
    auto errors = BuildObject(c.object);
    EXPECT_NE(Joined(errors).find(c.expected), std::string::npos) << Joined(errors);
  }
}

TEST_F(ContentHardening, MapsOutOfShapeOrRangeNameTheMapLayerAndField) {
  // The chunks sit at columns -9000 and 9000, which span 9000 + 9000 + 1 = 18001 columns. Two
  // tiles would thus ask for a grid of 18001x1, so the spread has to be limited and not just the
  // number of tiles.
  Json farChunks = Ground({{"chunks", {Chunk(-9000, 0), Chunk(9000, 0)}}});
  // A layer made of chunks has no data list of its own, so the one from Ground is taken out.
  farChunks.erase("data");
  // Just 47 below the largest 32-bit int. The position still fits, but sums made with it could
  // overflow, so the number itself is refused.
  Json nearLimitChunk = Ground({{"chunks", {Chunk(2147483600, 0)}}});
  nearLimitChunk.erase("data");
  // Several numbers here would fit an int and are refused all the same: a height of 2e9, and a
  // spacing of 2147483647 where 4096 is the most allowed. Added to a tile width of 32, that
  // spacing would overflow. The 1e20 rows cannot be held by an int at all, so they must be caught
  // while still in their JSON form.
  struct Case {
    const char* what;
    Json map;
    std::string expected;
  } cases[] = {
      {"orientation as a number", Map({Ground()}, {{"orientation", 5}}),
       "Maps/M.tmj: 'orientation': expected text, not a number"},
      {"infinite as text", Map({Ground()}, {{"infinite", "no"}}), "Maps/M.tmj: 'infinite': expected true or false"},
      {"a height of 2e9", Map({Ground()}, {{"height", 2e9}}), "Maps/M.tmj: 'height': expected a whole number from 0"},
      {"a width of 1e20", Map({Ground()}, {{"width", 1e20}}), "Maps/M.tmj: 'width': expected a whole number"},
      {"a layer name that is a number", Map({Ground({{"name", 3}})}), "Maps/M.tmj: layer 'name': expected text"},
      {"visible as a number", Map({Ground({{"visible", 1}})}),
       "Maps/M.tmj: layer 'Ground' 'visible': expected true or false, not a number"},
      {"a property type that is a number", Map({Ground({{"properties", {{{"name", "p"}, {"type", 3}}}}})}),
       "layer 'Ground' property 'p' 'type': expected text"},
      {"a tileset spacing near the int limit", Map({Ground()}, {{"tilesets", {Tileset({{"spacing", 2147483647}})}}}),
       "tileset 'T' 'spacing': expected a whole number from 0 to 4096"},
      {"a chunk near the int limit", Map({nearLimitChunk}, {{"infinite", true}}),
       "layer 'Ground' chunks[0] 'x': expected a whole number"},
      {"two chunks far apart", Map({farChunks}, {{"infinite", true}}), "Maps/M.tmj: the tiles spread over 18001x1"},
      {"a gid of 1e20", Map({Ground({{"data", {1e20, 1}}})}), "layer 'Ground' 'data': tile data must be whole numbers"},
      {"an object gid of 1e20",
       Map({{{"type", "objectgroup"}, {"name", "O"}, {"objects", {{{"id", 1}, {"gid", 1e20}}}}}}),
       "layer 'O' object 1 'gid': expected a whole number"},
      {"an object x of -1e300",
       Map({{{"type", "objectgroup"}, {"name", "O"}, {"objects", {{{"id", 2}, {"x", -1e300}}}}}}),
       "layer 'O' object 2 'x': expected a number"},
      {"a tileset frame that is not an object", Map({Ground()}, {{"tilesets", {Tileset({{"tilecount", "x"}})}}}),
       "tileset 'T' 'tilecount': expected a number, not text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Map errors have to name the map file and not the scene that placed it, which is why most
    // expected texts start with Maps/M.tmj.
    auto errors = BuildMap(c.map);
    EXPECT_NE(Joined(errors).find(c.expected), std::string::npos) << Joined(errors);
  }
}

TEST_F(ContentHardening, FilesThatCannotBeReadAreRefusedBeforeParsing) {
  // The brackets match, so this is well-formed JSON. A parser that calls itself for each level
  // would need 100,000 nested calls and could run out of stack, so the depth has to be limited
  // before or during parsing.
  std::string deep(100000, '[');
  deep += std::string(100000, ']');
  content.Write("Templates/Deep.template.json", "{\"name\": \"D\", \"children\": " + deep + "}");
  // A folder with a map's name exists on disk, so a test for existence alone would let it through
  // to the reader.
  std::filesystem::create_directories(content.root() + "/Maps/Folder.tmj");
  // The byte c3 opens a two-byte UTF-8 character, but a quotation mark follows in place of its
  // second byte. The content is passed as a std::string so that this byte reaches the file as it
  // stands.
  content.Write("Templates/Bytes.template.json", std::string("{\"name\": \"caf\xc3\"}"));
  struct Case {
    const char* what;
    Json scene;
    std::string expected;
  } cases[] = {
      {"100,000 levels deep", Json{{"objects", {{{"template", "Templates/Deep.template.json"}}}}},
       "template 'Templates/Deep.template.json': nests more than 128 lists and objects deep"},
      {"a map that is a folder", Json{{"tiledMaps", {{{"file", "Maps/Folder.tmj"}}}}},
       "Maps/Folder.tmj: is a folder, not a file"},
      {"a map path outside the content", Json{{"tiledMaps", {{{"file", "/etc/hostname"}}}}},
       "tiledMaps[0] 'file': '/etc/hostname' is not a path under the content folder"},
      {"text that is not UTF-8", Json{{"objects", {{{"template", "Templates/Bytes.template.json"}}}}},
       "template 'Templates/Bytes.template.json': not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto errors = BuildScene(c.scene);
    EXPECT_NE(Joined(errors).find(c.expected), std::string::npos) << Joined(errors);
  }
}

// The rect row with 2147483647 fits an int on its own, but adding its width of 2 would overflow.
// The pixelsPerUnit row is positive and still refused: dividing by 1e-30 would give enormous
// sizes, so the lower limit is 0.01 and not just above zero.
TEST_F(ContentHardening, AssetsAndSettingsRefuseNumbersTheyCannotHold) {
  struct Case {
    const char* what;
    std::string file;
    Json text;
    std::string expected;
  } cases[] = {
      {"a data-asset int of -1e20", "Data/L.asset.json", Json{{"type", "HardeningLoot"}, {"fields", {{"gold", -1e20}}}},
       "'gold': expected a whole number from -2147483648 to 2147483647"},
      {"a data-asset type that is a number", "Data/L.asset.json", Json{{"type", 4}},
       "'type' must name a kind of data asset, not a number"},
      {"fields as a list", "Data/L.asset.json", Json{{"type", "HardeningLoot"}, {"fields", {1}}},
       "'fields' must be an object, not a list"},
      {"a sprite rect near the int limit", "Sprites/B.sheet.json",
       Json{{"image", "T.png"}, {"frames", {{"a", {{"rect", {2147483647, 0, 2, 2}}}}}}}, "\"rect\" must hold whole"},
      {"a sprite rect of -1e300", "Sprites/B.sheet.json",
       Json{{"image", "T.png"}, {"frames", {{"a", {{"rect", {-1e300, 0, 2, 2}}}}}}}, "\"rect\" must hold whole"},
      {"a frame that is not an object", "Sprites/B.sheet.json", Json{{"image", "T.png"}, {"frames", {{"a", 3}}}},
       "frame 'a': \"rect\" must be"},
      {"a pixelsPerUnit of 1e-30", "Sprites/B.sheet.json", Json{{"image", "T.png"}, {"pixelsPerUnit", 1e-30}},
       "\"pixelsPerUnit\" must be a number from 0.01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    content.Write(c.file, c.text);
    // Several rows write to the same path, so the cache is emptied to make each row read its own
    // file.
    Assets().Clear();
    std::string error;
    // The folder at the start of the path decides which type is asked for: Data/ means the loot
    // asset, anything else a sprite sheet.
    bool loaded = c.file.rfind("Data/", 0) == 0 ? bool(Assets().Load<HardeningLoot>(c.file, error))
                                                : bool(Assets().Load<SpriteSheet>(c.file, error));
    EXPECT_FALSE(loaded);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // Project settings are read by their own function and not through the asset cache, so they are
  // tried apart from the table. Their range is also narrower at the bottom: 1 here, against 0.01
  // for a sheet.
  content.Write("Settings/Project.json", Json{{"pixelsPerUnit", 1e-30}});
  ProjectSettings project;
  std::vector<std::string> errors;
  EXPECT_FALSE(ReadProjectSettings("Settings/Project.json", project, errors));
  EXPECT_NE(Joined(errors).find("Settings/Project.json: 'pixelsPerUnit' must be a number from 1 to 10000"),
            std::string::npos)
      << Joined(errors);
}

// A path is first reduced: "." parts and doubled or trailing slashes go, and ".." takes away the
// part before it. "Maps/../Templates/./A.json" becomes "Templates/A.json". It is refused if it
// starts at the root, climbs above the content folder, or has nothing left, as with "." and
// "a/..". Backslashes and line breaks are refused too. Only parts that are exactly "." or ".." are
// special, so ".hidden" and "..b" stay.
TEST(ContentPaths, OnlyPathsUnderTheContentRootAreContentPaths) {
  // One part of 256 characters is too long even though the whole path is short. The row of 1100
  // characters is far longer still.
  const std::string longPart(256, 'a');
  struct Case {
    std::string path;
    std::string normal;  // empty: refused
  } cases[] = {{"Templates/A.template.json", "Templates/A.template.json"},
               {"Maps/../Templates/./A.json", "Templates/A.json"},
               {"a//b/", "a/b"},
               {"/etc/passwd", ""},
               {"../x", ""},
               {"Maps/../../x", ""},
               {"a\\b", ""},
               {"a\nb", ""},
               {"", ""},
               {"Sprites/" + longPart + ".png", ""},
               {std::string(1100, 'a'), ""},
               {".", ""},
               {"a/.", "a"},
               {"a/..", ""},
               {"./a/b", "a/b"},
               {"a/.hidden/..b", "a/.hidden/..b"},
               {"a/b/", "a/b"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(NormalContentPath(c.path), c.normal);
    // Ties the two functions together: a path counts as a content path exactly when its reduced
    // form is not empty.
    EXPECT_EQ(IsContentPath(c.path), !c.normal.empty());
  }
  // A reference to a frame inside a sheet is accepted as well, even when the frame's name after
  // the # contains slashes.
  EXPECT_TRUE(IsContentPath("Sprites/T.sheet.json#frame/with/slashes"));
}

}  // namespace
