/*
 * Checks how loose grid cells merge into rectangles and how a Tiled map turns into object JSON
 * plus collider rectangles. The CellMerge tests call MergeCells directly; the TestRoom tests
 * import a map from the real content folder at an offset placement, and the SmallMaps tests write
 * small maps as JSON into a temporary one. The import path is LoadTiledMap and then
 * ImportTiledMap, sharing one error list. In the result, objects[0] is the map root, with tile
 * layers and collider groups as its children, and the placed map objects follow it. Map files
 * count y downwards and the result counts it upwards, so many expected numbers are flipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "Engine/Content/CellMerge.hpp"
#include "Engine/Content/Content.hpp"
#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Content/TileLayer.hpp"
#include "Engine/Content/TiledImport.hpp"
#include "Engine/Content/TiledMap.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Tests/Engine/ContentTestSupport.hpp"

using namespace eng;
using contenttest::ContentRootGuard;
using contenttest::RealContentRoot;
using contenttest::TempContent;

namespace {

// ---- Merging cells into rectangles ----

std::vector<GridCell> CellsFromArt(const std::vector<std::string>& rows) {
  // Top row first, as drawn; '#' is a cell.
  std::vector<GridCell> cells;
  // The result counts y upwards, so the last string is y 0: with two strings, rows[0] gives y 1
  // and rows[1] gives y 0. Each string is read to its own length, so rows may differ in width.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t x = 0; x < rows[r].size(); ++x)
      if (rows[r][x] == '#') cells.push_back({static_cast<int>(x), static_cast<int>(rows.size() - 1 - r)});
  return cells;
}

TEST(CellMerge, ShapesMergeIntoFewRectangles) {
  struct Case {
    const char* what;
    std::vector<std::string> art;
    size_t rects;
  };
  // The counts follow from which cells share an edge. The L is its bottom row of six plus the two
  // cells above it, so 2; the ring is two full rows plus two single side cells, so 4; the five
  // checkerboard cells touch at corners alone, so nothing merges.
  const Case cases[] = {
      {"a floor", {"##########"}, 1},
      {"a thick floor", {"######", "######", "######"}, 1},
      {"a wall column", {"#", "#", "#", "#"}, 1},
      {"an L", {"#.....", "#.....", "######"}, 2},
      {"a floor with a step", {"...###", "######"}, 2},
      {"a ring", {"####", "#..#", "####"}, 4},
      {"a checkerboard", {"#.#", ".#.", "#.#"}, 5},
      {"two islands", {"##..##"}, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(MergeCells(CellsFromArt(c.art)).size(), c.rects) << c.what;
  EXPECT_TRUE(MergeCells({}).empty());
}

TEST(CellMerge, FloorRunsBecomeOneWideRectangle) {
  // A floor with a single block on top: the floor must stay one piece so
  // nothing walking along it meets an inner edge.
  auto rects = MergeCells(CellsFromArt({"..#.....", "########"}));
  // The order is checked as well as the shapes: the floor comes first, then the block at column 2,
  // y 1. Merging upwards first would join that block to the floor cell under it and cut the floor
  // in two, giving three rectangles.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], (CellRect{0, 0, 8, 1}));
  EXPECT_EQ(rects[1], (CellRect{2, 1, 1, 1}));
}

TEST(CellMerge, RectanglesCoverExactlyTheCellsOnRandomGrids) {
  // A fixed seed gives the same grids on each run, so the round number in a failure message is
  // enough to find the grid again.
  std::mt19937 rng(1234);
  for (int round = 0; round < 200; ++round) {
    std::set<std::pair<int, int>> input;
    std::vector<GridCell> cells;
    int w = 1 + static_cast<int>(rng() % 12), h = 1 + static_cast<int>(rng() % 8);
    // The origin falls between -10 and 9 on each axis, so grids also lie at negative coordinates
    // or straddle zero.
    int ox = static_cast<int>(rng() % 20) - 10, oy = static_cast<int>(rng() % 20) - 10;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (rng() % 3 != 0) {
          // About two cells in three are filled. The set holds each cell once, while the vector
          // may hold it twice, which is how duplicates get into the input without changing the
          // expected cover.
          input.insert({ox + x, oy + y});
          cells.push_back({ox + x, oy + y});
          if (rng() % 10 == 0) cells.push_back({ox + x, oy + y});  // duplicates are harmless
        }
    // Three checks together prove an exact cover: each covered cell must be in the input,
    // inserting it must succeed so no two rectangles share it, and the final comparison finds
    // input cells that were left out.
    std::set<std::pair<int, int>> covered;
    for (const auto& r : MergeCells(cells))
      for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
          EXPECT_TRUE(input.count({x, y})) << "covers an empty cell, round " << round;
          EXPECT_TRUE(covered.insert({x, y}).second) << "rectangles overlap, round " << round;
        }
    EXPECT_EQ(covered, input) << "round " << round;
  }
}

// ---- The test room ----

class TestRoom : public ::testing::Test {
 protected:
  // Component types, the template loader and the layer settings are set up before the map is
  // loaded. A failed ASSERT here keeps the test body from running, so the tests can rely on a
  // filled `imported`. Reading errors.front() on failure relies on the loader having reported at
  // least one error.
  void SetUp() override {
    RegisterContentComponents();
    RegisterTemplateLoader();
    ASSERT_TRUE(LoadLayerSettings("Settings/Layers.json"));
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadTiledMap("Maps/Test/TestRoom.tmj", map, errors)) << errors.front();
    // An offset that is not zero shows which results include the placement: root object positions
    // do, while collider rectangles stay relative to the map root.
    placement.position = {10, -2, 0};
    ASSERT_TRUE(ImportTiledMap(map, placement, imported, errors)) << errors.front();
  }

  // Returns a pointer into `parent`, or null when no child has the name, so it is good as long as
  // the imported JSON is left unchanged. The parent must have a children array; children without a
  // name are passed over.
  const Json* ChildNamed(const Json& parent, const std::string& name) {
    for (const auto& c : parent["children"])
      if (c.value("name", "") == name) return &c;
    return nullptr;
  }
  // Looks through the top-level objects and not their children, so it finds the map root and the
  // placed objects but not layers or collider groups.
  const Json* RootNamed(const std::string& name) {
    for (const auto& o : imported.objects)
      if (o.value("name", "") == name) return &o;
    return nullptr;
  }

  // Members are built before SetUp runs and in this order, so the content root is in place when
  // SetUp asks for paths such as Maps/Test/TestRoom.tmj.
  ContentRootGuard guard{RealContentRoot()};
  TiledMap map;
  MapPlacement placement;
  ImportedMap imported;
};

TEST_F(TestRoom, SolidTilesMergeIntoRectanglesPerCollisionKind) {
  struct Expected {
    TileCollision kind;
    Vec2 min, size;
  };
  // Map-root units: the map is 16×8 tiles of 32 px, bottom-left at the root.
  const Expected expected[] = {
      {TileCollision::Ground, {0, 0}, {16, 2}},   // the two-row floor, one piece
      {TileCollision::Wall, {12, 2}, {1, 4}},     // the wall column, its top tile included
      {TileCollision::Platform, {3, 3}, {4, 1}},  // base64 layer
      {TileCollision::Ledge, {15, 2}, {1, 1}},    // the lone ledge tile (no ground under it)
      {TileCollision::Ledge, {12, 5}, {1, 1}},    // the wall's top tile, flagged "ledge"
  };
  // With the counts equal and the expected entries all different, finding each one makes an exact
  // match in whatever order they come. The wall's top tile is in two rectangles: the wall spans y
  // 2 to 6, and the ledge spans y 5 to 6 in the same column.
  ASSERT_EQ(imported.colliders.size(), std::size(expected));
  for (const auto& e : expected) {
    bool found = std::any_of(imported.colliders.begin(), imported.colliders.end(), [&](const MapColliderRect& r) {
      return r.kind == e.kind && r.min == e.min && r.size == e.size;
    });
    EXPECT_TRUE(found) << TileCollisionName(e.kind) << " at " << e.min.x << "," << e.min.y;
  }
}

TEST_F(TestRoom, ColliderObjectsCarryTagLayerAndShape) {
  // The placement sits on the map root alone, so the groups below it can keep rectangles in map
  // units.
  const Json& root = imported.objects[0];
  EXPECT_EQ(root["name"], "Map TestRoom");
  EXPECT_EQ(root["position"], Json::array({10, -2, 0}));
  struct Expected {
    const char* group;
    const char* tag;
    const char* layer;
    Json rectangles;
    const char* flag;  // the extra collider field it must set, if any
  };
  // Collider fields hold centre and size, where the test above has the bottom-left corner and
  // size. The wall at (12, 2) sized 1 by 4 therefore has its centre at (12.5, 4).
  auto rect = [](float cx, float cy, float w, float h) { return Json{{"center", {cx, cy}}, {"size", {w, h}}}; };
  // Tag and layer are set separately: a platform is tagged Ground like a floor, but sits on its
  // own Platform layer. Rectangles of one kind share a single collider, so the two ledges are in
  // one list.
  const Expected expected[] = {
      {"Colliders Ground", "Ground", "Ground", {rect(8, 1, 16, 2)}, nullptr},
      {"Colliders Wall", "Wall", "Wall", {rect(12.5, 4, 1, 4)}, nullptr},
      {"Colliders Platform", "Ground", "Platform", {rect(5, 3.5, 4, 1)}, "oneWay"},
      {"Colliders Ledge", "Ledge", "Ledge", {rect(15.5, 2.5, 1, 1), rect(12.5, 5.5, 1, 1)}, "isTrigger"},
  };
  for (const auto& e : expected) {
    const Json* group = ChildNamed(root, e.group);
    ASSERT_TRUE(group) << e.group;
    EXPECT_EQ((*group)["tag"], e.tag);
    EXPECT_EQ((*group)["layer"], e.layer);
    const Json& collider = (*group)["components"][0];
    EXPECT_EQ(collider["type"], "TilemapCollider2D");
    // Arrays compare in order, so the ledge at y 2 has to come before the one at y 5.
    EXPECT_EQ(collider["fields"]["rectangles"], e.rectangles) << e.group;
    if (e.flag) {
      EXPECT_EQ(collider["fields"][e.flag], true) << e.group;
    }
  }
}

TEST_F(TestRoom, TileLayersListTheirCellsBottomUpWithSheetFrames) {
  const Json& root = imported.objects[0];
  const Json* decor = ChildNamed(root, "Decor");
  const Json* ground = ChildNamed(root, "Ground");
  const Json* platforms = ChildNamed(root, "Platforms");
  ASSERT_TRUE(decor && ground && platforms);
  // The checks read component 0, so the TileLayer must be the first component of the layer's
  // object.
  const Json& decorFields = (*decor)["components"][0]["fields"];
  EXPECT_EQ((*decor)["components"][0]["type"], "TileLayer");
  EXPECT_EQ(decorFields["sortingOrder"], -1);  // set by the layer property
  EXPECT_EQ(decorFields["tileSize"], Json::array({1, 1}));
  EXPECT_EQ(decorFields["width"], 16);
  EXPECT_EQ(decorFields["height"], 8);
  // Row 5 from the top of an 8-row map is row 2 from the bottom.
  // Its ground and wall-top tiles are drawn but make no colliders: the layer says "none".
  Json groundTile = {{"x", 0}, {"y", 7}, {"sprite", "Maps/Test/TestRoom.sheet.json#tile_0"}};
  Json wallTop = {{"x", 1}, {"y", 7}, {"sprite", "Maps/Test/TestRoom.sheet.json#tile_2"}};
  Json mirrored = {{"x", 2}, {"y", 2}, {"sprite", "Maps/Test/TestRoom.sheet.json#sign"}, {"flipX", true}};
  Json plain = {{"x", 3}, {"y", 2}, {"sprite", "Maps/Test/TestRoom.sheet.json#sign"}};
  // Cells come in the order of the map's rows, top row first, although their y counts from the
  // bottom: the two tiles at y 7 are listed before the two at y 2. An unflipped cell has no flipX
  // key at all, and an extra false one would fail this comparison.
  EXPECT_EQ(decorFields["cells"], Json::array({groundTile, wallTop, mirrored, plain}));

  const Json& groundFields = (*ground)["components"][0]["fields"];
  EXPECT_EQ(groundFields["sortingOrder"], 1);  // its place among the tile layers
  // Gathered into a set because what matters here is which frames the layer uses, not how often or
  // in what order.
  std::set<std::string> sprites;
  for (const auto& c : groundFields["cells"]) sprites.insert(c["sprite"]);
  // Frames found by where each tile sits in the tileset image.
  EXPECT_EQ(sprites,
            (std::set<std::string>{"Maps/Test/TestRoom.sheet.json#tile_0", "Maps/Test/TestRoom.sheet.json#tile_1",
                                   "Maps/Test/TestRoom.sheet.json#tile_2", "Maps/Test/TestRoom.sheet.json#tile_5"}));
  // Merging affects the colliders alone: the platform is one 4 by 1 rectangle there, yet its four
  // tiles are still drawn one by one.
  EXPECT_EQ((*platforms)["components"][0]["fields"]["cells"].size(), 4u);
}

TEST_F(TestRoom, ObjectsBecomeRootsAtFlippedPositionsWithOverrides) {
  // Positions are pixels divided by 32, with y taken from the map height of 8, plus the placement
  // (10, -2). The Sign box has its centre at pixel (288, 112), which is (9, 4.5) in the map and
  // (19, 2.5) in the world. The flipped tile is anchored at the bottom, so its centre is half a
  // tile right of pixel 320: 10.5 + 10 = 20.5.
  const Json* spawn = RootNamed("SpawnPoint");
  const Json* sign = RootNamed("Sign");
  const Json* flipped = RootNamed("Sign Flipped");
  ASSERT_TRUE(spawn && sign && flipped);
  // Point at (64, 192) px in an 8-tile-high map: 2 units right, 2 up, plus the placement.
  EXPECT_EQ((*spawn)["position"], Json::array({12, 0, 0}));
  // An object that names no template is a bare marker, with a position and nothing to build from.
  EXPECT_FALSE(spawn->contains("template"));
  EXPECT_FALSE(spawn->contains("components"));
  // A 64×32 box at (256, 96) px: its centre.
  EXPECT_EQ((*sign)["position"], Json::array({19, 2.5, 0}));
  EXPECT_EQ((*sign)["template"], "Maps/Test/TestProp.template.json");  // file property, relative to the map
  EXPECT_EQ((*sign)["fields"]["TileLayer"]["sortingOrder"], 7);
  EXPECT_EQ((*sign)["fields"]["TileLayer"]["color"], "#ff000080");  // editor #AARRGGBB
  // A tile object at (320, 192) px: the middle of its bottom edge; mirrored, so it faces left.
  EXPECT_EQ((*flipped)["position"], Json::array({20.5, 0, 0}));
  // Mirroring is written as a half turn about the y axis instead of a negative scale.
  EXPECT_EQ((*flipped)["rotation"], Json::array({0, 180, 0}));
}

TEST_F(TestRoom, ImportedObjectsBuildWithTheirOverrides) {
  // The map root needs the physics collider kind (see the scene tests); its objects stand alone.
  Json objects = Json::array();
  // Starts at 1 to leave out the map root at index 0.
  for (size_t i = 1; i < imported.objects.size(); ++i) objects.push_back(imported.objects[i]);
  World world;
  std::vector<std::shared_ptr<Object>> staged;
  std::vector<std::string> errors;
  BuildObjects(world, objects, map.file, staged, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  // BuildObjects only stages the objects; they have to be committed before world.Find is used to
  // look them up.
  world.Commit(staged);
  Object* sign = world.Find("Sign");
  ASSERT_TRUE(sign);
  auto* tiles = sign->GetComponent<TileLayer>();
  ASSERT_TRUE(tiles);
  EXPECT_EQ(tiles->sortingOrder, 7);   // overridden by the map
  EXPECT_EQ(tiles->cells.size(), 1u);  // kept from the template
  // The map's alpha byte 0x80 is 128 of 255, about 0.502, hence the tolerance.
  EXPECT_NEAR(tiles->color.a, 128 / 255.0f, 1e-4);
  EXPECT_EQ(tiles->color.r, 1);
  // The override of 7 belongs to Sign alone and must not show up on the other object.
  EXPECT_EQ(world.Find("Sign Flipped")->GetComponent<TileLayer>()->sortingOrder, 1);
  EXPECT_TRUE(world.Find("Sign Flipped")->transform().IsMirrored());
  Object* spawn = world.Find("SpawnPoint");
  ASSERT_TRUE(spawn);
  EXPECT_EQ(spawn->transform().position(), (Vec3{12, 0, 0}));
}

// ---- Small maps written by the tests ----

Json Tileset(Json extraProperties = Json::array()) {
  // The sheet property is what ties the tileset to its frames; one test below empties this list to
  // see the problem reported.
  Json props = Json::array({{{"name", "sheet"}, {"type", "string"}, {"value", "Sheet.sheet.json"}}});
  for (auto& p : extraProperties) props.push_back(p);
  // Four 32 px tiles in one row, numbered from 1: tile number 1 is at x 0, number 2 at x 32 and
  // number 3 at x 64.
  return {{"firstgid", 1},  {"name", "Tiles"}, {"tilewidth", 32},      {"tileheight", 32},
          {"tilecount", 4}, {"columns", 4},    {"image", "Sheet.png"}, {"properties", props}};
}

Json MapWith(Json layers, bool infinite = false) {
  return {{"type", "map"},        {"orientation", "orthogonal"},
          {"width", 2},           {"height", 2},
          {"tilewidth", 32},      {"tileheight", 32},
          {"infinite", infinite}, {"tilesets", Json::array({Tileset()})},
          {"layers", layers}};
}

// Data runs row by row from the top, so in this 2 by 2 layer the first two entries land at y 1 and
// the last two at y 0. The name L is what the expected problem texts look for.
Json TileLayerJson(Json data, Json props = Json::array()) {
  return {{"type", "tilelayer"}, {"name", "L"}, {"width", 2}, {"height", 2}, {"data", data}, {"properties", props}};
}

Json Prop(const char* name, const char* type, Json value) { return {{"name", name}, {"type", type}, {"value", value}}; }

class SmallMaps : public ::testing::Test {
 protected:
  void SetUp() override {
    // Frames exist for the first two tiles alone: a at x 0 and b at x 32. Tile number 3 therefore
    // has no frame, which one of the problem cases depends on.
    content.Write("Sheet.sheet.json",
                  Json{{"image", "Sheet.png"},
                       {"frames", {{"a", {{"rect", {0, 0, 32, 32}}}}, {"b", {{"rect", {32, 0, 32, 32}}}}}}});
  }
  // Imports Maps/M.tmj; the problems found, joined.
  std::string Import(const Json& map, ImportedMap* out = nullptr) {
    content.Write("Maps/M.tmj", map);
    std::vector<std::string> errors;
    TiledMap parsed;
    ImportedMap imported;
    // Importing is tried only when loading succeeded, so problems from a failed load are not mixed
    // with later ones. The default placement adds no offset, which leaves positions in plain map
    // units.
    if (LoadTiledMap("Maps/M.tmj", parsed, errors)) ImportTiledMap(parsed, MapPlacement{}, imported, errors);
    // Filled even when problems were found, so a caller should look at the returned text before
    // trusting the contents.
    if (out) *out = imported;
    std::string joined;
    for (auto& e : errors) joined += e + "\n";
    return joined;
  }

  // The folder must come before the guard, which takes its root. Destruction runs the other way
  // round, so the guard is gone before the folder is.
  TempContent content{"tiled"};
  ContentRootGuard guard{content.root()};
};

TEST_F(SmallMaps, InfiniteMapsStartAtTheBottomLeftOfTheirChunks) {
  Json chunkFar = {{"x", -16}, {"y", -16}, {"width", 16}, {"height", 16}, {"data", Json::array()}};
  // Index 240 is row 15, column 0 of a chunk 16 tiles wide, and with the chunk starting at (-16,
  // -16) that is tile (-16, -1).
  for (int i = 0; i < 256; ++i) chunkFar["data"].push_back(i == 15 * 16 ? 1 : 0);              // tile (-16, -1)
  Json chunkNear = {{"x", 0}, {"y", 0}, {"width", 4}, {"height", 1}, {"data", {0, 0, 0, 2}}};  // tile (3, 0)
  Json layer = {{"type", "tilelayer"},
                {"name", "L"},
                {"chunks", {chunkFar, chunkNear}},
                {"properties", {Prop("collision", "string", "ground")}}};
  Json objects = {{"type", "objectgroup"},
                  {"name", "O"},
                  {"objects", {{{"id", 1}, {"name", "SpawnPoint"}, {"point", true}, {"x", 0}, {"y", 32}}}}};
  ImportedMap out;
  ASSERT_EQ(Import(MapWith({layer, objects}, true), &out), "");
  const Json& fields = out.objects[0]["children"][0]["components"][0]["fields"];
  // The size comes from the filled tiles and not from whole chunks: columns -16 to 3 make 20, and
  // rows -1 to 0 make 2, where the chunks themselves span 17 rows.
  EXPECT_EQ(fields["width"], 20);
  EXPECT_EQ(fields["height"], 2);
  // Tile (-16, -1) is in the upper of the two rows, so it becomes (0, 1); tile (3, 0) becomes (19,
  // 0).
  EXPECT_EQ(fields["cells"][0]["x"], 0);
  EXPECT_EQ(fields["cells"][0]["y"], 1);
  EXPECT_EQ(fields["cells"][1]["x"], 19);
  EXPECT_EQ(fields["cells"][1]["y"], 0);
  // Editor pixel (0, 32) is 16 tiles right of the left edge, on the bottom edge.
  EXPECT_EQ(out.objects[1]["position"], Json::array({16, 0, 0}));
  EXPECT_EQ(out.colliders.size(), 2u);
}

TEST_F(SmallMaps, FlipFlagsAreSplitFromTheTile) {
  // The top four bits of a tile number are flags and the rest is the tile. They need an unsigned
  // type, as the highest bit does not fit a 32-bit signed one. The hex bit must be stripped too,
  // or the third entry would not resolve to tile 2.
  const uint32_t h = 0x80000000u, v = 0x40000000u, d = 0x20000000u, hex = 0x10000000u;
  ImportedMap out;
  ASSERT_EQ(Import(MapWith({TileLayerJson({h | 2, v | d | 1, hex | 2, 0})}), &out), "");
  const Json& cells = out.objects[0]["children"][0]["components"][0]["fields"]["cells"];
  // Four entries give three cells, because 0 means no tile and is skipped.
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0], (Json{{"x", 0}, {"y", 1}, {"sprite", "Sheet.sheet.json#b"}, {"flipX", true}}));
  EXPECT_EQ(cells[1],
            (Json{{"x", 1}, {"y", 1}, {"sprite", "Sheet.sheet.json#a"}, {"flipY", true}, {"flipDiagonal", true}}));
  EXPECT_EQ(cells[2], (Json{{"x", 0}, {"y", 0}, {"sprite", "Sheet.sheet.json#b"}}));
}

TEST_F(SmallMaps, TheEditorsLayerTintAndOpacityBecomeTheLayersColour) {
  struct Case {
    const char* what;
    Json extra;
    Json color;  // null: no colour written
    std::string problem;
  };
  // Tiled writes alpha first and the result puts it last, so #80ff0000 becomes #ff000080 and a
  // tint without alpha gains ff. Once opacity is involved the colour is written as four numbers:
  // #ff0000ff is opaque blue, and at half opacity it becomes 0, 0, 1, 0.5.
  const Case cases[] = {
      {"untinted", Json::object(), nullptr, ""},
      {"tinted", {{"tintcolor", "#00ff00"}}, "#00ff00ff", ""},
      {"tinted with alpha", {{"tintcolor", "#80ff0000"}}, "#ff000080", ""},
      {"faded", {{"opacity", 0.5}}, {1, 1, 1, 0.5}, ""},
      {"tinted and faded", {{"tintcolor", "#ff0000ff"}, {"opacity", 0.5}}, {0, 0, 1, 0.5}, ""},
      {"a tint that is no colour", {{"tintcolor", "#zz0000"}}, nullptr, "layer 'L': tint '#zz0000' is not a colour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Json layer = TileLayerJson({1, 0, 0, 0});
    // Adds the case's keys to the layer itself, beside its data, since tint and opacity are layer
    // attributes and not custom properties.
    layer.update(c.extra);
    ImportedMap out;
    std::string problems = Import(MapWith({layer}), &out);
    if (!c.problem.empty()) {
      EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
      continue;
    }
    ASSERT_EQ(problems, "");
    const Json& fields = out.objects[0]["children"][0]["components"][0]["fields"];
    // A missing colour is read as null, so the untinted case can check that nothing was written
    // with the same comparison as the others.
    EXPECT_EQ(fields.contains("color") ? fields["color"] : Json(nullptr), c.color);
  }
}

TEST_F(SmallMaps, RotatedShapesAreAnchoredAtTheirTurnedCentre) {
  Json objects = {
      {"type", "objectgroup"},
      {"name", "O"},
      {"objects", {{{"id", 4}, {"name", "Box"}, {"x", 0}, {"y", 0}, {"width", 64}, {"height", 32}, {"rotation", 90}}}}};
  ImportedMap out;
  ASSERT_EQ(Import(MapWith({objects}), &out), "");
  // Turned a quarter clockwise about its top-left corner, the box's centre is
  // half a unit left of that corner and one unit below it.
  const Json& position = out.objects[1]["position"];
  // The corner is at (0, 2), the top left of a map two tiles high. Before turning, the centre is
  // (1, -0.5) from it; a clockwise quarter turn makes that (-0.5, -1), so the centre ends at
  // (-0.5, 1). The tolerance allows for rounding in the rotation.
  EXPECT_NEAR(position[0].get<float>(), -0.5f, 1e-5);
  EXPECT_NEAR(position[1].get<float>(), 1.0f, 1e-5);
  // The editor turns clockwise for positive angles, while here y points up and positive is
  // anticlockwise, so the sign changes.
  EXPECT_EQ(out.objects[1]["rotation"], Json::array({0, 0, -90}));
}

TEST_F(SmallMaps, ProblemsNameTheFileLayerObjectAndProperty) {
  // Wraps one object in layer O of an otherwise valid map, so that the properties passed in are
  // the one thing that varies.
  auto objectWith = [](Json props, Json extra = Json::object()) {
    Json o = {{"id", 1}, {"name", "Thing"}, {"x", 0}, {"y", 0}, {"properties", props}};
    o.update(extra);
    return MapWith({{{"type", "objectgroup"}, {"name", "O"}, {"objects", {o}}}});
  };
  Json noSheet = MapWith({TileLayerJson({1, 0, 0, 0})});
  noSheet["tilesets"][0]["properties"] = Json::array();
  Json iso = MapWith({});
  iso["orientation"] = "isometric";

  struct Case {
    const char* what;
    Json map;
    std::string expected;
  };
  // Tile indexes in messages count from 0 within the tileset: number 3 less the first number 1 is
  // tile 2, which lies at pixel 2 * 32 = 64.
  const Case cases[] = {
      {"an isometric map", iso, "Maps/M.tmj: only orthogonal maps are supported"},
      {"short tile data", MapWith({TileLayerJson({1, 0, 0})}), "layer 'L': tile data has 3 entries for 2x2 tiles"},
      {"an unknown collision", MapWith({TileLayerJson({1, 0, 0, 0}, {Prop("collision", "string", "lava")})}),
       "Maps/M.tmj: layer 'L': 'collision' must be one of"},
      {"a tileset with no sheet", noSheet, "layer 'L': tileset 'Tiles' names no sprite sheet"},
      {"a tile with no frame", MapWith({TileLayerJson({3, 0, 0, 0})}),
       "tile 2: sheet 'Sheet.sheet.json' has no frame at (64, 0)"},
      {"a loose property", objectWith({Prop("speed", "float", 2)}),
       "Maps/M.tmj: layer 'O' object 1 'Thing' property 'speed': not a setting"},
      {"a field on a marker", objectWith({Prop("EnemyHealth.maxHealth", "int", 3)}),
       "object 1 'Thing' property 'EnemyHealth.maxHealth': only copies of a template have component fields"},
      {"a template file outside the content", objectWith({Prop("template", "file", "../../x.template.json")}),
       "object 1 'Thing': template '../../x.template.json' is not a file under the content folder"},
  };
  for (const auto& c : cases) {
    std::string problems = Import(c.map);
    // Looks for the text anywhere in the joined problems, so a case passes even if further
    // problems are reported with it.
    EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ":\n" << problems;
  }
}

TEST_F(SmallMaps, ObjectPropertiesBecomeTypedFieldOverrides) {
  // A name with a dot sets a field on a component, and a plain one such as tag or active sets the
  // object itself. The declared type decides the conversion: a color moves its alpha to the end, a
  // file path is resolved from the map's folder, and an object number becomes a reference.
  Json props = {Prop("template", "string", "Templates/Goblin.template.json"),
                Prop("EnemyHealth.maxHealth", "int", 80),
                Prop("EnemyHealth.armour", "float", 0.5),
                Prop("EnemyHealth.boss", "bool", true),
                Prop("EnemyHealth.title", "string", "Big"),
                Prop("EnemyHealth.tint", "color", "#ff102030"),
                Prop("EnemyHealth.icon", "file", "../Sprites/Icon.png"),
                Prop("EnemyHealth.target", "object", 2),
                Prop("tag", "string", "Enemies"),
                Prop("active", "bool", false)};
  Json objects = {{"type", "objectgroup"},
                  {"name", "O"},
                  {"objects",
                   {{{"id", 1}, {"name", ""}, {"point", true}, {"x", 0}, {"y", 0}, {"properties", props}},
                    {{"id", 2}, {"name", "Eye"}, {"type", "Enemies/Eye"}, {"point", true}, {"x", 0}, {"y", 0}}}}};
  ImportedMap out;
  ASSERT_EQ(Import(MapWith({objects}), &out), "");
  const Json& goblin = out.objects[1];
  EXPECT_FALSE(goblin.contains("name"));  // a copy keeps its template's name
  EXPECT_EQ(goblin["tag"], "Enemies");
  EXPECT_EQ(goblin["active"], false);
  // The target is map object 2, which is listed after the goblin, so references must also work
  // forwards. They hold the id given to the imported object, not the number from the map.
  Json expected = {{"maxHealth", 80},
                   {"armour", 0.5},
                   {"boss", true},
                   {"title", "Big"},
                   {"tint", "#102030ff"},
                   {"icon", "Sprites/Icon.png"},
                   {"target", {{"ref", out.objects[2]["id"]}}}};
  EXPECT_EQ(goblin["fields"]["EnemyHealth"], expected);
  EXPECT_EQ(out.objects[2]["template"], "Templates/Enemies/Eye.template.json");  // class names a template
}

TEST(ContentPaths, RelativePathsResolveInsideTheContentFolder) {
  struct Case {
    const char* from;
    const char* relative;
    const char* expected;
  };
  // The file name in `from` is dropped and the rest is walked from its folder: from Maps/Jungle,
  // two dots lead to Maps, and Tilesets/Jungle.tsj follows. Single dots change nothing.
  const Case cases[] = {
      {"Maps/Jungle/Stage.tmj", "../Tilesets/Jungle.tsj", "Maps/Tilesets/Jungle.tsj"},
      {"Maps/Stage.tmj", "Jungle.tsj", "Maps/Jungle.tsj"},
      {"Maps/Stage.tmj", "./a/./b.tsj", "Maps/a/b.tsj"},
      {"Maps/Stage.tmj", "../../outside.tsj", ""},
      {"Maps/Stage.tmj", "/etc/passwd", ""},
      {"Maps/Stage.tmj", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveContentPath(c.from, c.relative), c.expected) << c.relative;
}

}  // namespace
