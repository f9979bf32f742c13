// A stage's position pool: each point used once before any is used again,
// shared by all its templates; a point listed twice can no longer hang the
// draw; a pool with nothing to place says so. And the content check's item
// rules: duplicate or coinciding spawn points and empty or mixed rarity pools
// are refused, naming the file and the object.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Items/ItemsContentCheck.hpp"
#include "Scripts/Items/ItemsPoolManager.hpp"
#include "Scripts/Items/ItemsPositionPoolManager.hpp"
#include "Scripts/Items/ItemsSpawnPoint.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::ItemsPositionPoolManager;

// Builds position pools from bare points and templates that consist of a name only, so a test can
// tell copies apart by name and read from their x which point each one took. Pool fills a
// switched-off holder, Start switches it on and runs the frame that does the placing, and Copies
// collects the outcome. The draw is random, so the tests check what holds for every order and not
// a particular one.
class ItemsPositionPoolTest : public gametest::GameWorldFixture {
 protected:
  // The least a template needs here is a name. Its copies then appear as "A(Clone)", which is what
  // Copies looks for.
  std::shared_ptr<eng::Template> Marker(const std::string& name) {
    return std::make_shared<eng::Template>(eng::Json{{"name", name}}, name + ".template.json");
  }
  eng::Object* Point(const std::string& name, float x, float y = 0) {
    eng::Object* point = world.CreateObject(name);
    point->transform().SetPosition({x, y, 0});
    return point;
  }
  ItemsPositionPoolManager* Pool(std::vector<eng::Object*> points,
                                 std::vector<std::shared_ptr<eng::Template>> templates,
                                 std::vector<std::int32_t> amounts) {
    eng::Object* holder = world.CreateObject("ItemsPositionPool");
    // Off while the lists are filled, so the pool cannot wake without its points. The amounts
    // belong to the templates by index, and a null template is allowed in.
    holder->SetActive(false);
    auto* pool = holder->AddComponent<ItemsPositionPoolManager>();
    for (eng::Object* p : points) pool->spawnPoints.emplace_back(p);
    for (auto& t : templates) pool->allObjectsToSpawned.push_back(t);
    pool->amountToSpawn = std::move(amounts);
    return pool;
  }
  void Start(ItemsPositionPoolManager* pool) {
    pool->object().SetActive(true);
    RunFrames(1);
  }
  // Where the copies stand: x of each copy, by the copy's name.
  std::map<std::string, std::vector<float>> Copies() const {
    // The positions stand in the order of the world's object list; the test with repeated points
    // reads that as the order in which copies were placed. A name with no copies gives an empty
    // list when looked up.
    std::map<std::string, std::vector<float>> out;
    for (const auto& o : world.objects())
      if (o->name().find("(Clone)") != std::string::npos) out[o->name()].push_back(o->transform().position().x);
    return out;
  }
};

TEST_F(ItemsPositionPoolTest, ThreePointsAndTwoTimesTwoCopiesFillEveryPointThenReuseOne) {
  ItemsPositionPoolManager* pool =
      Pool({Point("P0", 0), Point("P1", 1), Point("P2", 2)}, {Marker("A"), Marker("B")}, {2, 2});
  Start(pool);
  auto copies = Copies();
  ASSERT_EQ(copies["A(Clone)"].size() + copies["B(Clone)"].size(), 4u);
  std::vector<float> all = copies["A(Clone)"];
  all.insert(all.end(), copies["B(Clone)"].begin(), copies["B(Clone)"].end());
  // The first three copies (the shuffled first template's two, then one of the other's) take three points.
  std::multiset<float> places(all.begin(), all.end());
  // Four copies on three points: three different positions, one of them used twice.
  EXPECT_EQ(std::set<float>(all.begin(), all.end()).size(), 3u);
  for (float x : {0.f, 1.f, 2.f}) EXPECT_GE(places.count(x), 1u) << x;
  // The used list grows to three and is emptied, and the fourth copy puts one point back in it.
  EXPECT_EQ(pool->usedSpawnPoints.size(), 1u) << "cleared once all three were taken, then one taken again";
}

TEST_F(ItemsPositionPoolTest, APointListedTwiceCountsOnceAndTheDrawEnds) {
  struct Case {
    const char* name;
    // {0, 1, 0, 0} is four entries but two points, so waiting for four different points to be used
    // would never end.
    std::vector<int> listing;  // indexes into the points, repeats allowed
    std::int32_t copies;
  };
  const Case cases[] = {
      {"one point listed twice", {0, 0}, 3},
      {"two points, the first listed three times", {0, 1, 0, 0}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Points and copies of the previous case would otherwise be found by Copies and counted again.
    world.Clear();
    std::vector<eng::Object*> distinct = {Point("P0", 0), Point("P1", 1)};
    std::vector<eng::Object*> listed;
    for (int i : c.listing) listed.push_back(distinct[static_cast<std::size_t>(i)]);
    ItemsPositionPoolManager* pool = Pool(listed, {Marker("A")}, {c.copies});
    Start(pool);
    std::vector<float> xs = Copies()["A(Clone)"];
    ASSERT_EQ(xs.size(), static_cast<std::size_t>(c.copies));
    std::set<int> usedDistinct;
    for (int i : c.listing) usedDistinct.insert(i);
    // Every distinct point is taken before any is taken again.
    std::set<float> firstRound(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(usedDistinct.size()));
    // As many copies as there are different points must all stand apart. In the second case the
    // first two copies take x = 0 and x = 1 in either order, and the other three may repeat.
    EXPECT_EQ(firstRound.size(), usedDistinct.size());
  }
}

TEST_F(ItemsPositionPoolTest, NothingToPlaceOrNowhereToPlaceItWritesTheErrorLine) {
  struct Case {
    const char* name;
    bool points;
    bool tmpl;
    std::int32_t count;
  };
  const Case cases[] = {
      {"no spawn points", false, true, 2},
      {"an empty template", true, false, 2},
      {"a count of 0", true, true, 0},
      {"a negative count", true, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.Clear();
    // The log is shared between cases, and the check below counts its lines.
    eng::ClearLoggedErrors();
    std::vector<eng::Object*> points;
    if (c.points) points.push_back(Point("P0", 0));
    ItemsPositionPoolManager* pool = Pool(points, {c.tmpl ? Marker("A") : nullptr}, {c.count});
    Start(pool);
    EXPECT_TRUE(Copies().empty());
    // One line for the whole template, not one for each of the two copies asked for.
    ASSERT_EQ(eng::LoggedErrors().size(), 1u);
    EXPECT_NE(eng::LoggedErrors()[0].find(ItemsPositionPoolManager::kSetUpError), std::string::npos);
  }
}

TEST_F(ItemsPositionPoolTest, AmountsShorterThanTheTemplatesGiveTheRestNone) {
  ItemsPositionPoolManager* pool = Pool({Point("P0", 0), Point("P1", 1)}, {Marker("A"), Marker("B")}, {1});
  eng::ClearLoggedErrors();
  Start(pool);
  auto copies = Copies();
  // Only the sum is checked, so the test holds whichever template the single count goes to. The
  // other is treated as having a count of nothing.
  EXPECT_EQ(copies["A(Clone)"].size() + copies["B(Clone)"].size(), 1u);
  EXPECT_EQ(eng::LoggedErrors().size(), 1u) << "the template with no count says so";
}

TEST_F(ItemsPositionPoolTest, MarkersJoinTheNamedPoolOrTheScenesOnlyOne) {
  ItemsPositionPoolManager* pool = Pool({}, {Marker("A")}, {2});
  // No frame may run before the markers have joined: the pool has no points of its own and would
  // report an error instead of placing its copies.
  pool->object().SetActive(true);  // created first, as a map's pool object would be
  for (float x : {4.f, 5.f}) {
    eng::Object* marker = Point("ItemSpawnPoint", x);
    // These two markers name no pool and so join the only one in the scene.
    marker->AddComponent<game::ItemsSpawnPoint>();
  }
  eng::Object* named = Point("ItemSpawnPoint", 6);
  // Switched off so that the pool can be named before the marker wakes, since it joins on waking.
  named->SetActive(false);
  named->AddComponent<game::ItemsSpawnPoint>()->positionPool = &pool->object();
  named->SetActive(true);
  // All three have joined although no frame has run yet, so the pool has its points in time for
  // its first one.
  EXPECT_EQ(pool->spawnPoints.size(), 3u);
  RunFrames(1);
  EXPECT_EQ(Copies()["A(Clone)"].size(), 2u);
}

// ---- The content check's item rules ----

class ItemsContentRulesTest : public gametest::GameWorldFixture {
 public:  // the case table builds through these
  // Treats the whole world as the content of one file and returns the problems as text. The file
  // name is only a label that the problems must repeat; nothing is read from it.
  std::vector<std::string> Check(const std::string& file) {
    std::vector<eng::Object*> objects;
    for (const auto& o : world.objects()) objects.push_back(o.get());
    eng::ContentUnit unit{file, world, objects, sceneNames};
    eng::ContentReport report;
    game::CheckItemsContent(unit, report);
    return report.problems;
  }
  eng::Object* Point(const std::string& name, float x, float y = 0) {
    eng::Object* point = world.CreateObject(name);
    point->transform().SetPosition({x, y, 0});
    return point;
  }
  // As the content check sees one: built, never awake, so it has not joined its pool yet.
  void Marker(const std::string& name, float x, float y = 0) {
    eng::Object* marker = Point(name, x, y);
    marker->SetActive(false);
    marker->AddComponent<game::ItemsSpawnPoint>();
  }
  ItemsPositionPoolManager* PositionPool(std::vector<eng::Object*> points) {
    // This name is what the cases look for when a problem has to say which object is at fault.
    eng::Object* holder = world.CreateObject("Stage Items");
    holder->SetActive(false);  // built, never started: as the content check sees it
    auto* pool = holder->AddComponent<ItemsPositionPoolManager>();
    for (eng::Object* p : points) pool->spawnPoints.emplace_back(p);
    return pool;
  }
  // Gives a manager with nothing wrong, all three pools and all three capsules, so a test can
  // spoil one part at a time and know that each problem comes from its own change.
  game::ItemsPoolManager* PoolManager() {
    eng::Object* holder = world.CreateObject("GameManager");
    holder->SetActive(false);
    auto* manager = holder->AddComponent<game::ItemsPoolManager>();
    manager->itemPoolCommon = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Common.asset.json");
    manager->itemPoolUncommon = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Uncommon.asset.json");
    manager->itemPoolRare = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Rare.asset.json");
    manager->itemsBallCommon = eng::Assets().Load<eng::Template>("Templates/Items/ItemsBall-Common.template.json");
    manager->itemsBallUncommon = eng::Assets().Load<eng::Template>("Templates/Items/ItemsBall-Uncommon.template.json");
    manager->itemsBallRare = eng::Assets().Load<eng::Template>("Templates/Items/ItemsBall-Rare.template.json");
    return manager;
  }
  // All the words must stand in the same problem; words spread over two problems do not count.
  static bool Mentions(const std::vector<std::string>& problems, const std::vector<std::string>& words) {
    for (const std::string& p : problems) {
      bool all = true;
      for (const std::string& w : words) all = all && p.find(w) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  std::set<std::string> sceneNames;
};

TEST_F(ItemsContentRulesTest, DuplicateOrCoincidingSpawnPointsAreRefusedByFileAndObject) {
  struct Case {
    const char* name;
    std::vector<std::string> words;  // what the one problem must name; empty: no problem
    // A plain function pointer, so the builders capture nothing and are handed the fixture
    // instead.
    void (*build)(ItemsContentRulesTest&);
  };
  const Case cases[] = {
      {"distinct points",
       {},
       [](ItemsContentRulesTest& t) {
         t.PositionPool({t.Point("A", 0), t.Point("B", 1)});
       }},
      {"one point listed twice",
       {"Stage Items", "'A' twice"},
       [](ItemsContentRulesTest& t) {
         // Kept in a variable so that the same object is listed twice. Two points made with equal
         // names would be a different case.
         eng::Object* a = t.Point("A", 0);
         t.PositionPool({a, t.Point("B", 1), a});
       }},
      {"two points at one place",
       {"Stage Items", "'A' and 'B' are at the same place"},
       [](ItemsContentRulesTest& t) {
         t.PositionPool({t.Point("A", 3, 2), t.Point("B", 3, 2)});
       }},
      {"a marker on a listed point",
       {"Stage Items", "'A' and 'ItemSpawnPoint'"},
       [](ItemsContentRulesTest& t) {
         t.PositionPool({t.Point("A", 3)});
         t.Marker("ItemSpawnPoint", 3);
       }},
      {"two markers at one place",
       {"Stage Items", "the same place"},
       [](ItemsContentRulesTest& t) {
         // The pool lists nothing itself, yet the clash is reported under it, because unassigned
         // markers count as points of the scene's only pool.
         t.PositionPool({});
         t.Marker("M1", 7, 1);
         t.Marker("M2", 7, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.Clear();
    c.build(*this);
    std::vector<std::string> problems = Check("Scenes/Stage9-9.scene.json");
    if (c.words.empty()) {
      // The message is built only if the check fails, and then the list has a first entry to show.
      EXPECT_TRUE(problems.empty()) << problems.front();
      continue;
    }
    // Exactly one: a point listed twice also shares a place with itself, and that must not be
    // reported a second time.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("Scenes/Stage9-9.scene.json: ", 0), 0u) << problems[0];
    EXPECT_TRUE(Mentions(problems, c.words)) << problems[0];
  }
}

TEST_F(ItemsContentRulesTest, EmptyOrMixedRarityPoolsAreRefused) {
  game::ItemsPoolManager* manager = PoolManager();
  EXPECT_TRUE(Check("Templates/Canvas/GameplayCanvas.template.json").empty()) << "the shipped pools pass";

  auto empty = std::make_shared<game::ItemsPool>();
  // The rarity is filled in, so the missing items are the only thing wrong with this pool.
  empty->rarity = "Uncommon";
  manager->itemPoolUncommon = empty;
  // A copy, so that adding the common item leaves the loaded rare pool as it was.
  auto mixed = std::make_shared<game::ItemsPool>(*manager->itemPoolRare);
  mixed->items.push_back(manager->itemPoolCommon->items.front());
  manager->itemPoolRare = mixed;
  manager->itemsBallCommon = nullptr;
  std::vector<std::string> problems = Check("Templates/Canvas/GameplayCanvas.template.json");
  // Three faults give three problems, so the check carries on after the first one it finds.
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_TRUE(Mentions(problems, {"GameplayCanvas", "GameManager", "Uncommon pool", "is empty"}));
  EXPECT_TRUE(Mentions(problems, {"Rare pool", "'Item-", "is a Common item"}));
  EXPECT_TRUE(Mentions(problems, {"no common capsule"}));
}

}  // namespace
