/*
 * Checks how JSON content becomes live engine state: scenes with their tile maps, layer names,
 * project settings and data assets, including the messages given for bad input. The scene fixture
 * writes a small content tree to a temporary folder, points the asset root at it and loads through
 * the world, while the error cases call BuildSceneObjects directly to read its staged objects and
 * error list. Asset root, layer names, current world and logged errors are shared by the whole
 * process, so guards and teardown steps put them back. Types must be registered and layer settings
 * loaded before a scene that uses them is built.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Content/Content.hpp"
#include "Engine/Content/DataAsset.hpp"
#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Content/ProjectSettings.hpp"
#include "Engine/Content/SceneFile.hpp"
#include "Engine/Content/TileLayer.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/PhysicsModule.hpp"
#include "Engine/Util/Log.hpp"
#include "Tests/Engine/ContentTestSupport.hpp"

using namespace eng;
using contenttest::ContentRootGuard;
using contenttest::RealContentRoot;
using contenttest::TempContent;

namespace {

// Matches a fragment anywhere in a line, so a test can pin the telling part of a message without
// fixing the other errors or their order.
bool AnyLineHas(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Offers one good scene, "Room", whose map draws on a sheet, a template and the layer settings.
// The tests add their own broken files beside it.
class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterContentComponents();
    RegisterTemplateLoader();
    content.Write("Settings/Layers.json", Json{{"layers", {"Default", "Ground"}}});
    // A fatal failure here makes gtest skip the test body, so no test runs against half-prepared
    // settings.
    ASSERT_TRUE(LoadLayerSettings("Settings/Layers.json"));
    content.Write("Sprites/T.sheet.json",
                  Json{{"image", "T.png"}, {"frames", {{"grass", {{"rect", {0, 0, 32, 32}}}}}}});
    // The template sets sortingOrder to 1 while the map object made from it asks for 4, so the
    // value read later tells which of the two won.
    content.Write("Templates/Prop.template.json",
                  Json{{"name", "Prop"}, {"components", {{{"type", "TileLayer"}, {"fields", {{"sortingOrder", 1}}}}}}});
    // With firstgid 1, tile number 1 in the map data means this tileset's first tile, and 0 means
    // an empty cell.
    Json tileset = {{"firstgid", 1},
                    {"name", "T"},
                    {"tilewidth", 32},
                    {"tileheight", 32},
                    {"columns", 1},
                    {"properties", {{{"name", "sheet"}, {"type", "string"}, {"value", "Sprites/T.sheet.json"}}}}};
    // Tiled measures in pixels with y pointing down from the top edge. SpawnPoint at (32, 32) in
    // this 64 by 64 map is therefore one tile from the left and one tile up from the bottom.
    Json objects = {{"type", "objectgroup"},
                    {"name", "Objects"},
                    {"objects",
                     {{{"id", 1}, {"name", "SpawnPoint"}, {"point", true}, {"x", 32}, {"y", 32}},
                      {{"id", 2},
                       {"name", "Crate"},
                       {"type", "Prop"},
                       {"point", true},
                       {"x", 0},
                       {"y", 64},
                       {"properties", {{{"name", "TileLayer.sortingOrder"}, {"type", "int"}, {"value", 4}}}}}}}};
    // The data runs row by row from the top, so {0, 0, 1, 1} leaves the upper row empty and fills
    // the lower one.
    Json map = {
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"width", 2},
        {"height", 2},
        {"tilewidth", 32},
        {"tileheight", 32},
        {"tilesets", {tileset}},
        {"layers",
         {{{"type", "tilelayer"}, {"name", "Back"}, {"width", 2}, {"height", 2}, {"data", {0, 0, 1, 1}}}, objects}}};
    content.Write("Maps/Room.tmj", map);
    content.Write("Scenes/Room.scene.json",
                  Json{{"name", "Room"},
                       {"objects", {{{"name", "Main Camera"}, {"tag", "MainCamera"}}}},
                       {"tiledMaps", {{{"file", "Maps/Room.tmj"}, {"position", {5, 1, 0}}}}}});
    InstallContent(world);
    SetCurrentWorld(&world);
    // Several tests provoke errors on purpose. Silencing stderr keeps the test output readable,
    // and LoggedErrors still collects the lines for the checks.
    SetLogToStderr(false);
    ClearLoggedErrors();
  }
  // Runs before the fixture's members are destroyed, so the global current-world pointer is
  // cleared while the world it points to still exists.
  void TearDown() override {
    SetLogToStderr(true);
    SetCurrentWorld(nullptr);
  }

  // Declaration order matters: the guard needs the folder's path when it is built. Destruction
  // runs backwards, so the world goes first, then the old asset root returns, and the folder is
  // deleted last.
  TempContent content{"scenes"};
  ContentRootGuard guard{content.root()};
  World world;
};

TEST_F(SceneFiles, ASceneBuildsItsObjectsAndItsMaps) {
  ASSERT_TRUE(world.LoadSceneNow("Room")) << (LoggedErrors().empty() ? "" : LoggedErrors().front());
  EXPECT_EQ(world.activeSceneName(), "Room");
  Object* camera = world.FindWithTag("MainCamera");
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->name(), "Main Camera");
  Object* spawn = world.Find("SpawnPoint");
  ASSERT_TRUE(spawn);
  EXPECT_EQ(spawn->transform().position(), (Vec3{6, 2, 0}));  // one tile in, one up, from the map's corner
  Object* crate = world.Find("Crate");
  ASSERT_TRUE(crate);
  // Pixel y 64 is the map's bottom edge, so the crate is (64 - 64) / 32 = 0 units up and lands
  // exactly on the map's position.
  EXPECT_EQ(crate->transform().position(), (Vec3{5, 1, 0}));
  // The object's "TileLayer.sortingOrder" property beats the template's 1.
  EXPECT_EQ(crate->GetComponent<TileLayer>()->sortingOrder, 4);
  Object* back = world.Find("Back");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->parent()->name(), "Map Room");
  EXPECT_EQ(back->transform().position(), (Vec3{5, 1, 0}));
  // Only filled cells are stored: two of the four entries in the layer data are non-zero.
  EXPECT_EQ(back->GetComponent<TileLayer>()->cells.size(), 2u);
}

// Room is loaded first so that there is a current scene to lose. The broken scene mixes one good
// object with two faulty ones.
TEST_F(SceneFiles, AnySceneErrorRefusesTheWholeSceneAndKeepsTheCurrentOne) {
  ASSERT_TRUE(world.LoadSceneNow("Room"));
  content.Write("Scenes/Broken.scene.json",
                Json{{"objects",
                      {{{"name", "Ok"}},
                       {{"name", "Board"}, {"components", {{{"type", "TileLayer"}, {"fields", {{"sortingOrdr", 2}}}}}}},
                       {{"name", "Ghost"}, {"components", {{{"type", "NoSuchKind"}}}}}}}});
  // Drops whatever the first load logged, so the lines checked below come from the broken scene.
  ClearLoggedErrors();
  EXPECT_FALSE(world.LoadSceneNow("Broken"));
  EXPECT_EQ(world.activeSceneName(), "Room");
  EXPECT_TRUE(world.Find("SpawnPoint"));
  EXPECT_FALSE(world.Find("Ok"));  // nothing of the broken scene went live
  const auto& errors = LoggedErrors();
  EXPECT_TRUE(AnyLineHas(
      errors, "Scenes/Broken.scene.json: object 'Board' component 'TileLayer' field 'sortingOrdr': no such field"));
  EXPECT_TRUE(AnyLineHas(errors, "Scenes/Broken.scene.json: object 'Ghost': no component kind named 'NoSuchKind'"));
  // A count of 2 shows that building goes on after the first bad object and reports both problems
  // in one attempt.
  EXPECT_TRUE(AnyLineHas(errors, "Scene 'Broken' refused to load: 2 content errors"));
}

// Calls BuildSceneObjects without going through the world's load, which gives direct access to the
// staged list and the unformatted errors.
TEST_F(SceneFiles, ProblemsInTheSceneFileItselfAreNamed) {
  struct Case {
    const char* what;
    Json scene;
    std::string expected;
  };
  // Brace depth decides the JSON shape here: {{"name", "x"}} is an object, and one more pair of
  // braces makes it a list holding an object. The "objects not a list" case depends on that
  // difference.
  const Case cases[] = {
      {"a wrong name", Json{{"name", "Elsewhere"}}, "Scenes/S.scene.json: 'name' must be \"S\""},
      {"an unknown key", Json{{"objcts", Json::array()}}, "Scenes/S.scene.json: 'objcts' is not part of a scene"},
      {"objects not a list", Json{{"objects", {{"name", "x"}}}}, "Scenes/S.scene.json: 'objects' must be a list"},
      {"a map with no file", Json{{"tiledMaps", {{{"position", {0, 0}}}}}}, "tiledMaps[0]: 'file' must name a map"},
      {"a missing map", Json{{"tiledMaps", {{{"file", "Maps/None.tmj"}}}}}, "Maps/None.tmj: file not found"},
      {"a bad map setting", Json{{"tiledMaps", {{{"file", "Maps/Room.tmj"}, {"scale", 2}}}}},
       "tiledMaps[0]: 'scale' is not a map setting"},
  };
  // The same path is rewritten for every case, so the test also relies on the scene file being
  // read afresh on each build.
  for (const auto& c : cases) {
    content.Write("Scenes/S.scene.json", c.scene);
    std::vector<std::shared_ptr<Object>> staged;
    std::vector<std::string> errors;
    EXPECT_FALSE(BuildSceneObjects(world, "S", staged, errors)) << c.what;
    // A failed build must hand back nothing, or a caller could put part of a scene into the world.
    EXPECT_TRUE(staged.empty()) << c.what;
    EXPECT_TRUE(AnyLineHas(errors, c.expected)) << c.what << ": " << (errors.empty() ? "" : errors.front());
  }
}

TEST_F(SceneFiles, AMissingSceneNamesThePathItLookedFor) {
  std::vector<std::shared_ptr<Object>> staged;
  std::vector<std::string> errors;
  EXPECT_FALSE(BuildSceneObjects(world, "Stage9-9", staged, errors));
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test. The message must give both the content path and the full path on disk.
  EXPECT_EQ(
      errors[0].rfind(
          "Scenes/Stage9-9.scene.json: no such scene file (" + content.root() + "/Scenes/Stage9-9.scene.json)", 0),
      0u)
      << errors[0];
  EXPECT_FALSE(world.LoadSceneNow("Stage9-9"));
}

TEST_F(SceneFiles, NamesThatCouldLeaveTheScenesFolderAreNotSceneNames) {
  // A file the name would reach if it were taken as a path.
  content.Write("Settings/Evil.scene.json", Json{{"objects", {{{"name", "Evil"}}}}});
  // Covers parent steps, both kinds of slash, an empty name, a leading dot, a drive-style colon
  // and a control character. The world's load must refuse them as well as the name check.
  for (const char* bad : {"../Settings/Evil", "..", "a/b", "a\\b", "", ".hidden", "C:Evil", "Stage\n1"}) {
    EXPECT_FALSE(IsValidSceneName(bad)) << bad;
    EXPECT_FALSE(world.LoadSceneNow(bad)) << bad;
  }
  // The file written above really exists, so following "../Settings/Evil" out of the Scenes folder
  // would have produced this object.
  EXPECT_FALSE(world.Find("Evil"));
  for (const char* good : {"Stage-Blue Portal First", "Stage1-1", "MainMenu", "Stage-Village-Jungle"})
    EXPECT_TRUE(IsValidSceneName(good)) << good;
}

// Loads the real test map and layer settings through a scene made here, then asks the physics
// world what stands at chosen points.
TEST(ContentScenes, TheTestRoomStandsInThePhysicsWorldWhereItWasPlaced) {
  TempContent content("room");
  namespace fs = std::filesystem;
  // Target folders are made first because copying a file does not create its parent folder.
  fs::create_directories(content.root() + "/Maps/Test");
  fs::copy(RealContentRoot() + "/Maps/Test", content.root() + "/Maps/Test", fs::copy_options::recursive);
  fs::create_directories(content.root() + "/Settings");
  fs::copy(RealContentRoot() + "/Settings/Layers.json", content.root() + "/Settings/Layers.json");
  content.Write("Scenes/Test Room.scene.json",
                Json{{"tiledMaps", {{{"file", "Maps/Test/TestRoom.tmj"}, {"position", {10, -2, 0}}}}}});
  ContentRootGuard guard(content.root());
  RegisterContentComponents();
  RegisterPhysicsComponents();
  RegisterTemplateLoader();
  ASSERT_TRUE(LoadLayerSettings("Settings/Layers.json"));
  World world;
  SetCurrentWorld(&world);
  InstallPhysics(world);
  InstallContent(world);
  ASSERT_TRUE(world.LoadSceneNow("Test Room"));
  // Start steps run in a component's first frame, so the probes see the room after them.
  world.Frame(1.0f / 60);

  // One point in the world with the tag and layer expected of the first collider found there.
  struct Probe {
    Vec2 point;
    const char* tag;  // null: nothing there
    const char* layer;
  };
  // The map's corner is at (10, -2), so half-unit offsets such as (10.5, -1.5) keep the points
  // away from the edges between whole units, where two neighbours could both answer.
  const Probe probes[] = {
      {{10.5f, -1.5f}, "Ground", "Ground"},   // the floor's far left
      {{25.5f, -0.5f}, "Ground", "Ground"},   // and far right
      {{22.5f, 1.5f}, "Wall", "Wall"},        // the wall column
      {{15.5f, 1.5f}, "Ground", "Platform"},  // the one-way platform
      {{25.5f, 0.5f}, "Ledge", "Ledge"},      // the lone ledge (a trigger)
      {{22.5f, 3.5f}, "Wall", "Wall"},        // the wall's top tile is wall...
      {{12.5f, 0.5f}, nullptr, nullptr},      // open air
      {{10.5f, 5.5f}, nullptr, nullptr},      // the backdrop's ground tile does not collide
  };
  for (const auto& p : probes) {
    std::vector<Collider2D*> hits = Physics2D::OverlapPointAll(p.point);
    if (!p.tag) {
      EXPECT_TRUE(hits.empty()) << p.point.x << "," << p.point.y;
      continue;
    }
    // Must be fatal, since the next lines read hits[0].
    ASSERT_FALSE(hits.empty()) << p.point.x << "," << p.point.y;
    EXPECT_EQ(hits[0]->object().tag(), p.tag) << p.point.x << "," << p.point.y;
    // Layer is checked apart from tag because the two can differ: the one-way platform is tagged
    // Ground but sits on layer Platform.
    EXPECT_EQ(hits[0]->object().layer(), NameToLayer(p.layer)) << p.point.x << "," << p.point.y;
  }
  // ...and a ledge as well, hung from above.
  auto atWallTop = Physics2D::OverlapPointAll({22.5f, 3.5f});
  EXPECT_TRUE(std::any_of(atWallTop.begin(), atWallTop.end(),
                          [](Collider2D* c) { return c->isTrigger() && c->object().CompareTag("Ledge"); }));
  EXPECT_TRUE(Physics2D::OverlapPoint({15.5f, 1.5f})->oneWay());
  SetCurrentWorld(nullptr);
}

// ---- Settings ----

TEST(ContentSettings, TheGameLayersAreNamedWhereTheCollidersExpectThem) {
  ContentRootGuard guard(RealContentRoot());
  ASSERT_TRUE(LoadLayerSettings("Settings/Layers.json"));
  EXPECT_EQ(NameToLayer("Default"), 0);
  // Asks only that each name has a slot other than 0, not which slot, so reordering the names in
  // the settings file keeps this passing.
  for (const char* name :
       {"TransparentFX", "Ignore Raycast", "Water",        "UI",         "Platform",     "Ground",
        "Wall",          "Ledge",          "Player",       "PlayerBody", "PlayerAttack", "PlayerProjectiles",
        "Enemies",       "EnemiesBody",    "EnemyWeapons", "Items",      "Troops",       "Trampoline",
        "Interactable",  "Projectiles"})
    EXPECT_GE(NameToLayer(name), 1) << name;
}

TEST(ContentSettings, ABrokenLayerFileChangesNoName) {
  TempContent content("layers");
  ContentRootGuard guard(content.root());
  // A marker for detecting partial changes. The guard above saved the names before this line, so
  // its destructor also undoes the marker.
  SetLayerName(5, "Kept");
  struct Case {
    const char* what;
    std::string file;
    std::string expected;
  };
  // Raw text lets a case hold any shape of file. The limits tested are 32 names, with 33 as the
  // first count refused, and slot 0 reserved for "Default".
  const Case cases[] = {
      {"a duplicate", R"({"layers": ["Default", "Ground", "Ground"]})", "layer name 'Ground' is used twice"},
      {"layer 0 renamed", R"({"layers": ["Floor"]})", "layer 0 must be \"Default\""},
      {"too many", Json{{"layers", std::vector<std::string>(33, "")}}.dump(), "33 layers named; there are only 32"},
      {"not a list", R"({"layer": []})", "expected {\"layers\": [...]}"},
      {"a number", R"({"layers": ["Default", 3]})", "layer 1 must be a name"},
  };
  for (const auto& c : cases) {
    content.Write("Settings/Layers.json", c.file);
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadLayerSettings("Settings/Layers.json", errors)) << c.what;
    EXPECT_TRUE(AnyLineHas(errors, "Settings/Layers.json: " + c.expected)) << c.what;
    EXPECT_EQ(LayerToName(5), "Kept") << c.what;
  }
}

TEST(ContentSettings, ProjectSettingsNameTheOpeningScene) {
  ContentRootGuard guard(RealContentRoot());
  ProjectSettings settings;
  std::vector<std::string> errors;
  // gtest evaluates the streamed message only when the check fails, so front() is not called on
  // the empty list of a successful read.
  ASSERT_TRUE(ReadProjectSettings("Settings/Project.json", settings, errors)) << errors.front();
  EXPECT_EQ(settings.openingScene, "Opening");
  EXPECT_EQ(settings.pixelsPerUnit, 32);
}

// ---- Data assets ----

struct TestLoot : Asset {
  ENG_DATA_ASSET(TestLoot)
  int gold = 0;
  float chance = 0;
  std::vector<std::string> names;
  // Ties the JSON field names to members. A name not listed here is reported as an unknown field,
  // as the 'gld' case below shows.
  static void Reflect(RecordBuilder<TestLoot>& r) {
    r.Field("gold", &TestLoot::gold).Field("chance", &TestLoot::chance).Field("names", &TestLoot::names);
  }
};
// A second registered kind, so a file can be valid in itself and still be the wrong type for the
// caller.
struct TestOtherData : Asset {
  ENG_DATA_ASSET(TestOtherData)
  int value = 0;
  static void Reflect(RecordBuilder<TestOtherData>& r) { r.Field("value", &TestOtherData::value); }
};

// Lets a component field name an asset by its content path, which the loader turns into a
// reference to the loaded asset.
class TestLootHolder : public Component {
  ENG_COMPONENT(TestLootHolder)
 public:
  AssetRef<TestLoot> loot;
  static void Reflect(TypeBuilder<TestLootHolder>& t) { t.Field("loot", &TestLootHolder::loot); }
};

TEST(DataAssets, FieldsLoadFromTheFileTheContentNames) {
  TempContent content("data");
  ContentRootGuard guard(content.root());
  RegisterDataAssetType<TestLoot>();
  RegisterDataAssetType<TestOtherData>();
  Registry::Global().Register<TestLootHolder>();
  content.Write("Data/Chest.asset.json",
                Json{{"type", "TestLoot"}, {"fields", {{"gold", 12}, {"chance", 0.25}, {"names", {"a", "b"}}}}});
  auto loot = Assets().Load<TestLoot>("Data/Chest.asset.json");
  ASSERT_TRUE(loot);
  EXPECT_EQ(loot->gold, 12);
  // 0.25 has an exact binary form, so comparing floats for equality is sound here.
  EXPECT_EQ(loot->chance, 0.25f);
  EXPECT_EQ(loot->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(loot, Assets().Load<TestLoot>("Data/Chest.asset.json"));  // loaded once, shared

  World world;
  std::vector<std::shared_ptr<Object>> staged;
  std::vector<std::string> errors;
  Json objects = {{{"name", "Chest"},
                   {"components", {{{"type", "TestLootHolder"}, {"fields", {{"loot", "Data/Chest.asset.json"}}}}}}}};
  // The scene path only labels error messages; the objects come from the JSON passed in.
  BuildObjects(world, objects, "Scenes/X.scene.json", staged, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  // Equality with the earlier pointer shows that the field got the shared asset and not a second
  // copy of it.
  EXPECT_EQ(staged[0]->GetComponent<TestLootHolder>()->loot, loot);
}

TEST(DataAssets, ProblemsNameTheFieldOrTheWrongType) {
  TempContent content("databad");
  ContentRootGuard guard(content.root());
  RegisterDataAssetType<TestLoot>();
  RegisterDataAssetType<TestOtherData>();
  struct Case {
    const char* what;
    Json file;
    std::string expected;
  };
  const Case cases[] = {
      {"an unknown field", Json{{"type", "TestLoot"}, {"fields", {{"gld", 1}}}}, "no field 'gld' in this TestLoot"},
      {"a wrong value", Json{{"type", "TestLoot"}, {"fields", {{"gold", "many"}}}}, "'gold': expected a number"},
      {"another type", Json{{"type", "TestOtherData"}, {"fields", {{"value", 1}}}},
       "holds a TestOtherData, not a TestLoot"},
      {"no type", Json{{"fields", {{"gold", 1}}}}, "no \"type\" naming the kind of data asset"},
      {"an unknown type", Json{{"type", "Nope"}}, "'Nope' is not a registered kind of data asset"},
  };
  // Loads are shared by path, so each case gets a file of its own, from Data/Bad0.asset.json to
  // Data/Bad4.asset.json, and cannot be answered by an earlier one.
  int i = 0;
  for (const auto& c : cases) {
    std::string path = "Data/Bad" + std::to_string(i++) + ".asset.json";
    content.Write(path, c.file);
    std::string error;
    EXPECT_FALSE(Assets().Load<TestLoot>(path, error)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
