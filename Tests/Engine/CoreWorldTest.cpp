// The world's lifecycle rules: creation order, deferred destroys, handles,
// timed routines and delayed calls against the time scale, scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"
#include "Tests/Engine/ContentTestSupport.hpp"

namespace {

// A log that components can write to without knowing the fixture. It outlives each test, so SetUp
// has to empty it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Writes its lifecycle steps to the journal, so a test can compare their exact order. Updates and
// pings are counted instead, which keeps per-frame calls out of that order.
class Probe : public eng::Component {
  ENG_COMPONENT(Probe)
 public:
  std::string label = "probe";
  int updates = 0;
  int pings = 0;
  // Filled from content by {"ref": id}, and goes empty when its target is destroyed.
  eng::Handle<eng::Object> buddy;
  void Awake() override { Journal().push_back("awake " + label); }
  void OnEnable() override { Journal().push_back("enable " + label); }
  void OnDisable() override { Journal().push_back("disable " + label); }
  void Start() override { Journal().push_back("start " + label); }
  void Update() override { ++updates; }
  void OnDestroy() override { Journal().push_back("destroy " + label); }
  void Ping() { ++pings; }
  void Add(int n) { pings += n; }
  static void Reflect(eng::TypeBuilder<Probe>& t) {
    // The names given to Op are what Invoke, InvokeRepeating and CallOperation look up. Without
    // these entries the delayed-call tests could not reach Ping.
    t.Field("label", &Probe::label).Field("buddy", &Probe::buddy).Op("Ping", &Probe::Ping).Op("Add", &Probe::Add);
  }
};

class CoreWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    // Content finds component kinds by their registered name, so this must come before any JSON
    // that says "Probe". The registry is global, so later tests register the same kind again.
    eng::Registry::Global().Register<Probe>();
    eng::SetCurrentWorld(&world);
  }
  void TearDown() override { eng::SetCurrentWorld(nullptr); }
  Probe* Make(const std::string& label, eng::Object* parent = nullptr) {
    eng::Object* o = world.CreateObject(label, parent);
    auto* p = o->AddComponent<Probe>();
    // Set only after AddComponent returns, so lines logged during that call carry the default
    // "probe". Tests using Make therefore look for later steps such as "start" and "destroy".
    p->label = label;
    return p;
  }
  // Tests count time in whole frames: at the default step, 6 frames make 0.1 s.
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  eng::World world;
};

TEST_F(CoreWorld, SceneCreationStepsAllRunBeforeAnyStart) {
  eng::Json scene = eng::Json::parse(R"([
    {"name": "A", "components": [{"type": "Probe", "fields": {"label": "A"}}]},
    {"name": "B", "components": [{"type": "Probe", "fields": {"label": "B"}}],
     "children": [{"name": "C", "components": [{"type": "Probe", "fields": {"label": "C"}}]}]}
  ])");
  // Stands in for the file-based loader. Returning false makes the world refuse the scene, so
  // errors in the JSON fail the load.
  world.SetSceneBuilder([&](eng::World& w, const std::string&, std::vector<std::shared_ptr<eng::Object>>& staged) {
    std::vector<std::string> errors;
    eng::BuildObjects(w, scene, "test.scene.json", staged, errors);
    return errors.empty();
  });
  ASSERT_TRUE(world.LoadSceneNow("Test"));
  Frames(1);
  // Objects go parent first, then children, so C follows B. Each step finishes for the whole scene
  // before the next begins, which lets an enable or start step rely on every object being awake.
  std::vector<std::string> expected = {"awake A",  "awake B", "awake C", "enable A", "enable B",
                                       "enable C", "start A", "start B", "start C"};
  EXPECT_EQ(Journal(), expected);
}

TEST_F(CoreWorld, CopyRunsItsCreationStepInsideTheCopyCall) {
  eng::Template tmpl(
      eng::Json::parse(R"({"name": "Goblin", "components": [{"type": "Probe", "fields": {"label": "g"}}]})"),
      "Goblin.template.json");
  eng::Object* copy = world.Instantiate(tmpl, {3, 4, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Goblin(Clone)");
  EXPECT_EQ(copy->transform().position(), eng::Vec3(3, 4, 0));
  // Checked before any frame has run: awake and enable belong to the copy call itself, while start
  // waits for the next frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"awake g", "enable g"}));
  Frames(1);
  EXPECT_EQ(Journal().back(), "start g");
}

// The reference is stored as an id and resolved anew for each copy. Were it resolved once for the
// template, both copies would point at the same Eye.
TEST_F(CoreWorld, TemplateReferencesPointIntoEachCopy) {
  eng::Template tmpl(eng::Json::parse(R"({"name": "Pair", "id": "root",
      "components": [{"type": "Probe", "fields": {"buddy": {"ref": "eye"}}}],
      "children": [{"name": "Eye", "id": "eye"}]})"),
                     "Pair.template.json");
  eng::Object* a = world.Instantiate(tmpl, {});
  eng::Object* b = world.Instantiate(tmpl, {});
  EXPECT_EQ(a->GetComponent<Probe>()->buddy.Get(), a->FindChild("Eye"));
  EXPECT_EQ(b->GetComponent<Probe>()->buddy.Get(), b->FindChild("Eye"));
}

// A variant: a copy of a template with a child of its own, whose references
// point into the file that adds it.
TEST_F(CoreWorld, ACopyInsideATemplateCanAddChildrenOfItsOwn) {
  contenttest::TempContent content("variant");
  contenttest::ContentRootGuard guard(content.root());
  eng::RegisterTemplateLoader();
  // The explicit std::string picks the Write overload for raw text; a bare literal could convert
  // to either std::string or Json and would be ambiguous.
  content.Write("Pair.template.json", std::string(R"({"name": "Pair", "children": [{"name": "Eye"}]})"));
  std::vector<std::shared_ptr<eng::Object>> staged;
  std::vector<std::string> errors;
  // The id "holder" exists only in this outer JSON, not in the Pair template, so Tail's reference
  // has to be resolved against the file that adds Tail.
  eng::Json variant = eng::Json::parse(R"([{"name": "Holder", "id": "holder", "children": [
      {"template": "Pair.template.json", "name": "PairWithTail",
       "children": [{"name": "Tail", "components": [{"type": "Probe", "fields": {"buddy": {"ref": "holder"}}}]}]}]}])");
  eng::BuildObjects(world, variant, "variant.scene.json", staged, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  // The staged list owns the objects, so it has to stay alive while these raw pointers are in use.
  eng::Object* holder = staged.front().get();
  eng::Object* copy = holder->FindChild("PairWithTail");
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->children().size(), 2u);
  // Children from the template come first and added ones follow, so existing child positions stay
  // the same in a variant.
  EXPECT_EQ(copy->children()[0]->name(), "Eye");
  EXPECT_EQ(copy->children()[1]->name(), "Tail");
  EXPECT_EQ(copy->children()[1]->GetComponent<Probe>()->buddy.Get(), holder);
}

TEST_F(CoreWorld, CopyOfInactiveTemplateIsInactiveAndNotAwoken) {
  eng::Template tmpl(eng::Json::parse(R"({"name": "Off", "active": false, "components": [{"type": "Probe"}]})"),
                     "Off.json");
  eng::Object* copy = world.Instantiate(tmpl, {});
  EXPECT_FALSE(copy->activeInHierarchy());
  // An object that starts inactive gets no awake step until it is first activated, and then awake
  // and enable run together inside SetActive.
  EXPECT_TRUE(Journal().empty());
  copy->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"awake probe", "enable probe"}));
}

TEST_F(CoreWorld, ContentErrorsNameFileObjectAndField) {
  // Two faults in one component: a number where text belongs and a field that does not exist. Both
  // have to be reported.
  eng::Template tmpl(
      eng::Json::parse(R"({"name": "Bad", "components": [{"type": "Probe", "fields": {"label": 5, "nope": 1}}]})"),
      "Bad.template.json");
  eng::ClearLoggedErrors();
  eng::SetLogToStderr(false);
  EXPECT_EQ(world.Instantiate(tmpl, {}), nullptr);
  eng::SetLogToStderr(true);
  const auto& errors = eng::LoggedErrors();
  // Fatal because the next lines index the list. More than two lines are allowed.
  ASSERT_GE(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Bad.template.json: object 'Bad' component 'Probe' field 'label'"), std::string::npos);
  EXPECT_NE(errors[1].find("field 'nope'"), std::string::npos);
  EXPECT_EQ(world.Find("Bad"), nullptr);
}

TEST_F(CoreWorld, DestroyTakesEffectAtEndOfFrameAndHandlesGoEmpty) {
  Probe* p = Make("victim");
  // Both handles are taken while the object lives. After the commit p itself dangles, so the later
  // checks go through the handles.
  eng::Handle<eng::Object> handle(&p->object());
  eng::Handle<Probe> component(p);
  Frames(1);
  world.Destroy(&p->object());
  world.Destroy(&p->object());  // twice is harmless
  EXPECT_TRUE(handle);
  EXPECT_EQ(world.Find("victim"), &p->object());  // still live and found
  // Runs only the end-of-frame step, which shows that this is the point where pending destroys are
  // carried out.
  world.CommitEndOfFrame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(component);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(world.Find("victim"), nullptr);
  EXPECT_EQ(Journal().back(), "destroy victim");
}

TEST_F(CoreWorld, DestroyingParentTakesChildrenAndSingleComponentsGoAlone) {
  Probe* parent = Make("parent");
  Probe* child = Make("child", &parent->object());
  eng::Handle<eng::Object> childObject(&child->object());
  Probe* other = Make("other");
  eng::Handle<Probe> otherProbe(other);
  eng::Handle<eng::Object> otherObject(&other->object());
  Frames(1);
  world.Destroy(&parent->object());
  // Destroying a component leaves its object in place, unlike the call above, which takes the
  // object and everything below it.
  world.Destroy(other);
  Frames(1);
  EXPECT_FALSE(childObject);
  EXPECT_FALSE(otherProbe);
  EXPECT_TRUE(otherObject);
}

TEST_F(CoreWorld, DelayedDestroyFreezesWhilePaused) {
  Probe* p = Make("late");
  eng::Handle<eng::Object> h(&p->object());
  world.Destroy(&p->object(), 0.5f);
  Frames(20);  // 0.33 s
  world.SetTimeScale(0);
  // 120 frames are 2 s of unscaled time, far past the 0.5 s delay, so the object survives only if
  // the delay follows scaled time.
  Frames(120);
  EXPECT_TRUE(h);
  world.SetTimeScale(1);
  // 20 + 12 unpaused frames make about 0.53 s, just over the delay.
  Frames(12);
  EXPECT_FALSE(h);
}

// Holds routines that leave marks as they pass each wait. Positive marks are frame counts; -1 and
// -2 are the start and end of Outer.
class Waiter : public eng::Component {
  ENG_COMPONENT(Waiter)
 public:
  std::vector<int64_t> marks;
  eng::Routine Scaled(float s) {
    co_await eng::WaitSeconds{s};
    marks.push_back(eng::Time().frameCount);
  }
  eng::Routine Frame() {
    co_await eng::NextFrame();
    marks.push_back(eng::Time().frameCount);
  }
  eng::Routine Outer() {
    marks.push_back(-1);
    // Waits for the inner routine to finish, so its mark must land between -1 and -2.
    co_await Scaled(0.05f);
    marks.push_back(-2);
  }
};

TEST_F(CoreWorld, ScaledWaitStandsStillAtTimeScaleZeroButFrameWaitGoesOn) {
  auto* w = world.CreateObject("w")->AddComponent<Waiter>();
  Frames(1);
  world.SetTimeScale(0);
  w->StartRoutine(w->Scaled(0.1f));
  w->StartRoutine(w->Frame());
  Frames(30);
  ASSERT_EQ(w->marks.size(), 1u);  // only the one-frame wait went on
  // The routine started after frame 1, so a one-frame wait resumes in frame 2.
  EXPECT_EQ(w->marks[0], 2);
  world.SetTimeScale(1);
  // 0.1 s is 6 frames; the seventh leaves room for rounding in the summed frame times.
  Frames(7);
  EXPECT_EQ(w->marks.size(), 2u);
}

TEST_F(CoreWorld, ZeroWaitLastsOneFrameAndNestedRoutinesRunInOrder) {
  auto* w = world.CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Scaled(0));
  // Even a wait of zero seconds gives up control, so nothing is marked until the next frame.
  EXPECT_TRUE(w->marks.empty());
  Frames(1);
  ASSERT_EQ(w->marks.size(), 1u);
  w->marks.clear();
  w->StartRoutine(w->Outer());
  // A routine runs at once up to its first wait, so -1 is there before any frame has passed.
  EXPECT_EQ(w->marks, std::vector<int64_t>{-1});
  // The inner wait of 0.05 s takes 3 frames, plus one for rounding.
  Frames(4);
  ASSERT_EQ(w->marks.size(), 3u);
  EXPECT_EQ(w->marks[2], -2);
}

TEST_F(CoreWorld, RoutinesEndWithTheirComponentOrDeactivation) {
  auto* w = world.CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Outer());
  // Going inactive ends the running routine for good; reactivating does not pick it up again. Ten
  // frames are well past the 0.05 s wait, and -2 still does not appear.
  w->object().SetActive(false);
  w->object().SetActive(true);
  Frames(10);
  EXPECT_EQ(w->marks, std::vector<int64_t>{-1});
  w->StartRoutine(w->Outer());
  world.Destroy(w);
  Frames(10);  // the frame is gone with the component; ASan checks nothing dangles
}

TEST_F(CoreWorld, DelayedCallsRunOnceOrRepeatAndFreezeWhilePaused) {
  Probe* p = Make("inv");
  p->Invoke("Ping", 0.1f);
  p->InvokeRepeating("Ping", 0.5f, 0.25f);
  // Five frames are about 0.083 s, just short of the first call.
  Frames(5);
  EXPECT_EQ(p->pings, 0);
  Frames(1);  // 0.1 s reached
  EXPECT_EQ(p->pings, 1);
  world.SetTimeScale(0);
  Frames(100);
  EXPECT_EQ(p->pings, 1);
  world.SetTimeScale(1);
  // 6 + 57 unpaused frames make 1.05 s. The single call and the three repeats give 4 pings; the
  // 100 paused frames add none.
  Frames(57);  // to 1.05 s: repeats at 0.5, 0.75, 1.0
  EXPECT_EQ(p->pings, 4);
  p->CancelInvoke("Ping");
  // A full second would hold four more repeats if the cancel had not worked.
  Frames(60);
  EXPECT_EQ(p->pings, 4);
  EXPECT_FALSE(p->IsInvoking());
}

TEST_F(CoreWorld, SceneLoadKeepsSurvivorsAndDestroysTheRest) {
  // Builds one object named after the scene, so a lookup by name tells which scene's content is
  // present.
  world.SetSceneBuilder([](eng::World& w, const std::string& name, std::vector<std::shared_ptr<eng::Object>>& staged) {
    if (name == "Broken") return false;
    staged.push_back(std::make_shared<eng::Object>(w, "Thing of " + name));
    return true;
  });
  ASSERT_TRUE(world.LoadSceneNow("One"));
  Probe* keeper = Make("keeper");
  Make("child of keeper", &keeper->object());
  // Only the parent is marked; its child survives because it hangs below it.
  world.DontDestroyOnLoad(&keeper->object());
  eng::Handle<eng::Object> oneThing(world.Find("Thing of One"));
  // LoadScene queues the change for the end of the frame, unlike LoadSceneNow, which has already
  // switched when it returns.
  world.LoadScene("Two");
  EXPECT_EQ(world.activeSceneName(), "One");  // not before the frame ends
  Frames(1);
  EXPECT_EQ(world.activeSceneName(), "Two");
  EXPECT_FALSE(oneThing);
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_NE(world.Find("child of keeper"), nullptr);
  eng::SetLogToStderr(false);
  EXPECT_FALSE(world.LoadSceneNow("Broken"));
  eng::SetLogToStderr(true);
  EXPECT_EQ(world.activeSceneName(), "Two");  // a refused scene leaves the current one
  EXPECT_NE(world.Find("Thing of Two"), nullptr);
  // The refused scene leaves no entry, so this is the history of successful loads in order.
  EXPECT_EQ(world.scenesLoaded(), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(CoreWorld, LookupsByTagFindInactiveObjectsInCreationOrder) {
  eng::Object* a = world.CreateObject("a");
  eng::Object* b = world.CreateObject("b");
  // b is tagged before a, so the expected order {a, b} can only come from creation order and not
  // from the order of tagging.
  b->SetTag("FadeInFadeOut");
  a->SetTag("FadeInFadeOut");
  b->SetActive(false);
  EXPECT_EQ(world.FindWithTag("FadeInFadeOut"), a);
  EXPECT_EQ(world.FindAllWithTag("FadeInFadeOut"), (std::vector<eng::Object*>{a, b}));
  a->SetTag("Untagged");
  EXPECT_EQ(world.FindWithTag("FadeInFadeOut"), b);
  EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);

  // Below one object: any depth, hidden branches included, the first in child order.
  eng::Object* canvas = world.CreateObject("Canvas");
  eng::Object* hidden = world.CreateObject("Hidden", canvas);
  hidden->SetActive(false);
  eng::Object* deep = world.CreateObject("Panel", world.CreateObject("Row", hidden));
  world.CreateObject("Panel", canvas);
  // Two descendants are called Panel. The deeper one wins because its branch, Hidden, was added to
  // the canvas first and is searched to the bottom before the next child.
  EXPECT_EQ(canvas->FindDescendant("Panel"), deep);
  // The search covers what lies below an object and leaves out the object itself.
  EXPECT_EQ(canvas->FindDescendant("Canvas"), nullptr);
  EXPECT_EQ(hidden->FindDescendant("Missing"), nullptr);
}

// The name and tag indexes against a plain walk of the world, through every way a
// key can change: creation, rename, retag, a parent's destroy taking its subtree, and a
// wave of destroys large enough to close up the world's lists.
TEST_F(CoreWorld, LookupsStayTrueThroughRenamesRetagsAndDestroyWaves) {
  // The slow but plain answer: the first match in the world's own object order. The indexed
  // lookups have to agree with it.
  auto walkFind = [&](const std::string& name) -> eng::Object* {
    for (const auto& o : world.objects())
      if (o->name() == name) return o.get();
    return nullptr;
  };
  auto walkTag = [&](const std::string& tag) {
    std::vector<eng::Object*> out;
    for (const auto& o : world.objects())
      if (o->tag() == tag) out.push_back(o.get());
    return out;
  };
  // Compares names and tags that are present, gone or not yet in use. The trace text tells which
  // stage a failure belongs to.
  auto expectAgree = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const char* name : {"Enemy(Clone)", "Body", "Crystal-Portal", "Renamed", "Tile"})
      EXPECT_EQ(world.Find(name), walkFind(name)) << name;
    for (const char* tag : {"Enemies", "EnemiesBody", "Ground", "Untagged"}) {
      EXPECT_EQ(world.FindAllWithTag(tag), walkTag(tag)) << tag;
      EXPECT_EQ(world.FindWithTag(tag), walkTag(tag).empty() ? nullptr : walkTag(tag).front()) << tag;
    }
  };

  std::vector<eng::Object*> enemies;
  // Each round makes an enemy, its Body child and a Tile, 600 objects in all, so names and tags
  // are interleaved and the indexes hold long lists.
  for (int i = 0; i < 200; ++i) {
    eng::Object* e = world.CreateObject("Enemy(Clone)");
    e->SetTag("Enemies");
    e->AddComponent<Probe>();
    world.CreateObject("Body", e)->SetTag("EnemiesBody");
    if (i % 10 == 0) e->SetActive(false);  // inactive ones are found too
    enemies.push_back(e);
    world.CreateObject("Tile")->SetTag("Ground");
  }
  world.CreateObject("Crystal-Portal");
  Frames(1);
  expectAgree("created");

  enemies[0]->SetName("Renamed");   // the first of its name goes to another name
  enemies[5]->SetTag("Untagged");   // and one leaves its tag
  enemies[150]->SetTag("Ground");   // joins another tag in the middle of its order
  enemies[150]->SetTag("Enemies");  // and comes back to its place in creation order
  expectAgree("renamed and retagged");

  // Takes every second enemy together with its Body, which removes 200 objects and leaves holes
  // spread through the lists.
  for (int i = 0; i < 200; i += 2) world.Destroy(enemies[size_t(i)]);
  EXPECT_EQ(world.Find("Renamed"), enemies[0]);  // pending: still found until the frame ends
  expectAgree("destroys pending");
  Frames(1);
  expectAgree("half destroyed");
  EXPECT_EQ(world.Find("Renamed"), nullptr);
  // enemies[0] was destroyed with the even ones, so the next in creation order takes the front.
  EXPECT_EQ(world.FindWithTag("Enemies"), enemies[1]);

  eng::Object* late = world.CreateObject("Enemy(Clone)");
  late->SetTag("Enemies");
  EXPECT_EQ(world.FindAllWithTag("Enemies").back(), late);
  expectAgree("created after the holes");
  // The count must match a full walk, so destroyed entries may appear in neither.
  EXPECT_EQ(world.objectCount(), size_t(std::distance(world.objects().begin(), world.objects().end())));

  // Components still run in creation order after their lists closed up.
  Journal().clear();
  for (int i = 0; i < 3; ++i) Make("order " + std::to_string(i));
  Frames(1);
  std::vector<std::string> starts;
  // Keeps only the start lines, because Make's objects also log awake and enable steps.
  std::copy_if(Journal().begin(), Journal().end(), std::back_inserter(starts),
               [](const std::string& line) { return line.rfind("start", 0) == 0; });
  EXPECT_EQ(starts, (std::vector<std::string>{"start order 0", "start order 1", "start order 2"}));
}

// Destroying a component ends its own timed routines and delayed calls, and only those.
TEST_F(CoreWorld, DestroyEndsOnlyTheDestroyedComponentsRoutinesAndCalls) {
  Probe* goner = Make("goner");
  Probe* keeper = Make("keeper");
  int gonerTicks = 0, keeperTicks = 0;
  // The counter is a parameter and not a capture: a coroutine keeps its parameters in its own
  // frame, while captures live in the lambda object. The integers themselves must outlive both
  // routines.
  auto ticking = [](int& ticks) -> eng::Routine {
    for (;;) {
      ++ticks;
      co_await eng::NextFrame{};
    }
  };
  goner->StartRoutine(ticking(gonerTicks));
  keeper->StartRoutine(ticking(keeperTicks));
  goner->InvokeRepeating("Ping", 0, 0.02f);
  keeper->InvokeRepeating("Ping", 0, 0.02f);
  Frames(3);
  // Takes effect at the end of the next frame, so goner still ticks in that frame: one tick at the
  // start and four frames give 5 for both.
  world.Destroy(goner);
  Frames(1);
  int gonerAtDestroy = gonerTicks;
  Frames(3);
  EXPECT_EQ(gonerTicks, gonerAtDestroy);
  // keeper goes on for the last three frames, from 5 to 8, while goner stays at 5.
  EXPECT_EQ(keeperTicks, gonerAtDestroy + 3);
  EXPECT_TRUE(keeper->IsInvoking("Ping"));
  int pings = keeper->pings;
  // Two frames last about 0.033 s, longer than the 0.02 s period, so at least one more ping is
  // due.
  Frames(2);
  EXPECT_GT(keeper->pings, pings);
  keeper->CancelInvoke();
  EXPECT_FALSE(keeper->IsInvoking());
}

TEST_F(CoreWorld, HalfTurnMirrorsChildren) {
  eng::Object* body = world.CreateObject("body");
  eng::Object* hand = world.CreateObject("hand", body);
  hand->transform().SetLocalPosition({0.5f, 0, 0});
  body->transform().SetPosition({2, 0, 0});
  EXPECT_NEAR(hand->transform().position().x, 2.5f, 1e-5);
  // Half a turn about y flips the child's local x, so the hand moves from 2 + 0.5 to 2 - 0.5. The
  // tolerance covers rounding in the rotation.
  body->transform().SetEulerAngles({0, 180, 0});
  EXPECT_NEAR(hand->transform().position().x, 1.5f, 1e-5);
  EXPECT_TRUE(hand->transform().IsMirrored());
  EXPECT_EQ(body->transform().eulerAngles(), eng::Vec3(0, 180, 0));
}

TEST_F(CoreWorld, NamedOperationsTakeFittingArgumentsAndRefuseOthersWithoutThrowing) {
  Probe* p = Make("ops");
  EXPECT_TRUE(p->object().CallOperation("Add", 3));
  EXPECT_EQ(p->pings, 3);
  eng::ClearLoggedErrors();
  eng::SetLogToStderr(false);
  // Text does not fit the int parameter. The operation still runs, with 0 in its place, and the
  // mismatch is logged as one error.
  EXPECT_NO_THROW(p->object().CallOperation("Add", "three"));
  eng::SetLogToStderr(true);
  EXPECT_EQ(p->pings, 3);  // called with the default 0
  EXPECT_EQ(eng::LoggedErrors().size(), 1u);
  EXPECT_FALSE(p->object().CallOperation("Missing"));
}

namespace other {
// Shares its registered name with the Probe above but is a separate C++ type.
class Probe : public eng::Component {
  ENG_COMPONENT(Probe)
 public:
  int value = 7;
};
}  // namespace other

TEST_F(CoreWorld, ASecondKindUnderATakenNameIsReportedAndBothStayUsable) {
  eng::ClearLoggedErrors();
  eng::SetLogToStderr(false);
  // SetUp has already registered the first Probe, so the name is taken here. The call still
  // returns a usable type, which objects made from C++ carry.
  const eng::ComponentType& second = eng::Registry::Global().Register<other::Probe>();
  eng::SetLogToStderr(true);
  EXPECT_EQ(eng::LoggedErrors().size(), 1u);
  EXPECT_EQ(eng::Registry::Global().Find("Probe"), &eng::TypeOf<Probe>());  // content keeps the first
  auto* made = world.CreateObject("x")->AddComponent<other::Probe>();
  EXPECT_EQ(&made->Type(), &second);
  EXPECT_EQ(made->value, 7);
}

TEST_F(CoreWorld, StartWaitsForEnable) {
  Probe* p = Make("sleepy");
  // Disabled before its first frame, so the start step is still owed when it is enabled later.
  p->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(p->updates, 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "start sleepy"), 0);
  p->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "start sleepy"), 1);
  // Start and the first Update fall in the same frame.
  EXPECT_EQ(p->updates, 1);
}

}  // namespace

namespace {

// Kinds with something to do in some frame phases and not others.
class FixedOnly : public eng::Component {
  ENG_COMPONENT(FixedOnly)
 public:
  void FixedUpdate() override { Journal().push_back("fixed " + object().name()); }
};
class UpdateAndLate : public eng::Component {
  ENG_COMPONENT(UpdateAndLate)
 public:
  // Optional hook that lets a test change the world in the middle of the update phase. It is empty
  // by default, hence the check before the call.
  std::function<void()> onUpdate;
  void Update() override {
    Journal().push_back("update " + object().name());
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Journal().push_back("late " + object().name()); }
};
// Overrides nothing itself, so its frame work must be recognised through its base class.
class InheritsUpdateAndLate : public UpdateAndLate {
  ENG_COMPONENT(InheritsUpdateAndLate)
};
// Has no frame work at all; it sits on every numbered object below to show that it adds nothing to
// a phase.
class Idle : public eng::Component {
  ENG_COMPONENT(Idle)
};

}  // namespace

TEST_F(CoreWorld, EachFramePhaseRunsTheKindsThatHaveWorkInItInCreationOrder) {
  using eng::kFixedUpdatePhase, eng::kUpdatePhase, eng::kLateUpdatePhase;
  // frameHooks holds one bit per phase, set when the kind overrides that phase's method.
  EXPECT_EQ(eng::TypeOf<FixedOnly>().frameHooks, 1u << kFixedUpdatePhase);
  EXPECT_EQ(eng::TypeOf<UpdateAndLate>().frameHooks, (1u << kUpdatePhase) | (1u << kLateUpdatePhase));
  EXPECT_EQ(eng::TypeOf<InheritsUpdateAndLate>().frameHooks, (1u << kUpdatePhase) | (1u << kLateUpdatePhase));
  EXPECT_EQ(eng::TypeOf<Idle>().frameHooks, 0u);

  std::vector<eng::Object*> objects;
  // Mixes the kinds: even numbers get fixed work, multiples of 3 the derived kind, and 1, 4 and 7
  // the base kind. Objects 2 and 5 have no update work.
  for (int i = 0; i < 8; ++i) {
    eng::Object* o = world.CreateObject("o" + std::to_string(i));
    if (i % 2 == 0) o->AddComponent<FixedOnly>();
    o->AddComponent<Idle>();
    if (i % 3 == 0) o->AddComponent<InheritsUpdateAndLate>();
    if (i % 3 == 1) o->AddComponent<UpdateAndLate>();
    objects.push_back(o);
  }
  // Returns a copy of the journal for a single frame, so the next call can clear it without
  // touching the result.
  auto play = [&] {
    Journal().clear();
    world.Frame(0.02f);  // one physics step
    return Journal();
  };
  play();  // start steps
  // Phases follow one another, and within a phase the order is by creation across kinds: o0 has
  // the derived kind and o1 the base kind, yet they run side by side.
  EXPECT_EQ(play(), (std::vector<std::string>{"fixed o0", "fixed o2", "fixed o4", "fixed o6", "update o0", "update o1",
                                              "update o3", "update o4", "update o6", "update o7", "late o0", "late o1",
                                              "late o3", "late o4", "late o6", "late o7"}));

  // Destroys leave holes, disabled and inactive ones sit out, a copy made
  // during the phase waits for the next frame, and order holds throughout.
  for (int i : {0, 1, 2, 4}) world.Destroy(objects[static_cast<size_t>(i)]);
  // The lookup by base type finds the derived component that object 3 carries.
  objects[3]->GetComponent<UpdateAndLate>()->SetEnabled(false);
  objects[6]->SetActive(false);
  UpdateAndLate* adder = objects[7]->GetComponent<UpdateAndLate>();
  adder->onUpdate = [&] {
    adder->onUpdate = nullptr;
    world.CreateObject("late-comer")->AddComponent<UpdateAndLate>();
  };
  play();
  // The frame before this one still ran the objects awaiting destruction and created the newcomer.
  // Now only o7 and the newcomer have work: o3 is disabled, o6 is inactive and o5 is idle, so no
  // fixed line appears either.
  EXPECT_EQ(play(), (std::vector<std::string>{"update o7", "update late-comer", "late o7", "late late-comer"}));
}
