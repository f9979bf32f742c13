// Rect layout, canvas scaling and world-space canvases; rich text markup;
// web addresses; the content check of button bindings.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "ContentTestSupport.hpp"
#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/UI/OpenURL.hpp"
#include "Engine/UI/RichText.hpp"
#include "Engine/Util/Log.hpp"
#include "UITestSupport.hpp"

namespace {

using eng::RectF;
using eng::Vec2;
using eng::ui::RectTransform;

class UILayoutTest : public uitest::UIFixture {
 protected:
  // Leaves the component at its defaults: anchors and pivot in the centre of the parent, which is
  // the canvas if none is given. Tests set only what they are about.
  RectTransform* Rect(const char* name, eng::Object* parent = nullptr) {
    return world.CreateObject(name, parent ? parent : canvas)->AddComponent<RectTransform>();
  }
  // Relayout comes first so that fields set just before the call count. The result of Find is
  // dereferenced unchecked, so the element must be part of the layout.
  RectF Laid(RectTransform* rt) { return ui().Relayout().Find(&rt->object())->screenRect; }
};

TEST_F(UILayoutTest, AnchorsPivotSizeAndScale) {
  RectTransform* inset = Rect("Inset");
  inset->anchorMin = {0, 0};
  inset->anchorMax = {1, 1};
  // With the anchors apart, sizeDelta is added to the anchored size: 1920 - 20 = 1900 and 1080 -
  // 40 = 1040. The centred pivot splits the difference evenly, 10 at the left and right, 20 at the
  // top and bottom.
  inset->sizeDelta = {-20, -40};
  EXPECT_EQ(Laid(inset), (RectF{10, 20, 1900, 1040}));

  RectTransform* corner = Rect("TopLeft");  // the health bar's first placement
  // y = 1 is the top edge in canvas units, while screenRect has its origin at the top left with y
  // running down.
  corner->anchorMin = corner->anchorMax = corner->pivot = {0, 1};
  corner->sizeDelta = {300, 60};
  corner->anchoredPosition = {0, 0};
  EXPECT_EQ(Laid(corner), (RectF{0, 0, 300, 60}));
  corner->anchoredPosition = {15, -5};  // up in canvas units is down the screen
  EXPECT_EQ(Laid(corner), (RectF{15, 5, 300, 60}));

  RectTransform* scaled = Rect("Scaled");
  // The pivot is the lower left corner and sits at {960, 540}. Doubled to 200 × 100, the rect
  // grows right and up from there, so its top is 540 - 100 = 440.
  scaled->pivot = {0, 0};
  scaled->sizeDelta = {100, 50};
  scaled->object().transform().SetLocalScale({2, 2, 1});  // about the pivot, at the canvas centre
  EXPECT_EQ(Laid(scaled), (RectF{960, 440, 200, 100}));
  RectTransform* child = Rect("Child", &scaled->object());
  child->StretchToParent();
  EXPECT_EQ(Laid(child), (RectF{960, 440, 200, 100}));  // the parent's scale carries over
  EXPECT_EQ(child->pixelsPerUnit(), (Vec2{2, 2}));

  RectTransform* offsets = Rect("Offsets");
  offsets->anchorMin = {0, 0};
  offsets->anchorMax = {1, 1};
  // Offsets run from each anchor to the matching corner, lower left for min and upper right for
  // max. The right edge is 1920 - 30 = 1890, which leaves a width of 1880. Setting the max must
  // not disturb the min, so both are read back below.
  offsets->SetOffsetMin({10, 10});
  offsets->SetOffsetMax({-30, -10});
  EXPECT_EQ(Laid(offsets), (RectF{10, 10, 1880, 1060}));
  EXPECT_EQ(offsets->offsetMin(), (Vec2{10, 10}));
  EXPECT_EQ(offsets->offsetMax(), (Vec2{-30, -10}));
}

TEST_F(UILayoutTest, CanvasScalesItsReferenceToTheScreen) {
  eng::ui::Canvas c;
  struct Case {
    Vec2 screen;
    float match, expected;
  };
  // At 3840 × 1080 the width ratio is 2 and the height ratio 1. Match 0 takes the width, 1 the
  // height, and 0.5 the geometric mean, √(2 × 1) ≈ 1.414, not the average 1.5.
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1},
      {{960, 540}, 0.5f, 0.5f},
      {{3840, 1080}, 0, 2},
      {{3840, 1080}, 1, 1},
      {{3840, 1080}, 0.5f, std::sqrt(2.0f)},  // halfway in proportion
      {{2340, 1080}, 1, 1},                   // a 19.5:9 phone matched on height keeps the HUD's size
  };
  for (const Case& k : cases) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.ScaleFor(k.screen), k.expected, 1e-4) << k.screen.x << "x" << k.screen.y << " match " << k.match;
  }
  c.scaleWithScreenSize = false;
  EXPECT_EQ(c.ScaleFor({3840, 2160}), 1.0f);

  // On a wider screen matched on height, a bottom-right button stays in the bottom-right corner.
  ui().SetScreen({2340, 1080}, 160);
  canvas->GetComponent<eng::ui::Canvas>()->matchWidthOrHeight = 1;
  RectTransform* jump = Rect("Jump");
  // Anchors and pivot share the lower right corner, so the rect ends at the screen's edges: 2340 -
  // 100 = 2240 and 1080 - 100 = 980.
  jump->anchorMin = jump->anchorMax = jump->pivot = {1, 0};
  jump->sizeDelta = {100, 100};
  EXPECT_EQ(Laid(jump), (RectF{2240, 980, 100, 100}));
}

TEST_F(UILayoutTest, WorldSpaceCanvasFollowsTheCamera) {
  eng::Object* cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>()->orthographicSize = 5;  // 1280×720 output: 72 pixels per unit
  eng::Object* bar = world.CreateObject("EnemyHealthBar");
  auto* c = bar->AddComponent<eng::ui::Canvas>();
  c->renderMode = eng::ui::Canvas::RenderMode::WorldSpace;
  auto* rt = bar->AddComponent<RectTransform>();
  rt->sizeDelta = {100, 50};
  bar->transform().SetLocalScale({0.01f, 0.01f, 1});  // 1 × 0.5 units
  bar->transform().SetPosition({2, 1, 0});
  RectF r = Laid(rt);
  // The centre is {2, 1} units from the middle of the screen, at 640 + 144 and 360 - 72, since up
  // in the world is down on the screen. Half of the 72 × 36 pixel size is then taken off to reach
  // the top left corner.
  EXPECT_NEAR(r.x, 640 + 2 * 72 - 36, 1e-3);
  EXPECT_NEAR(r.y, 360 - 72 - 18, 1e-3);
  EXPECT_NEAR(r.w, 72, 1e-3);
  EXPECT_NEAR(r.h, 36, 1e-3);
}

// The layout is kept while nothing it was made from changes, and each kind of change
// lays it out afresh, with what a layout made from nothing gives.
TEST_F(UILayoutTest, KeptUntilSomethingItDependsOnChangesThenSameAsAFreshLayout) {
  eng::ui::Canvas* canvasComponent = canvas->GetComponent<eng::ui::Canvas>();
  RectTransform* panel = Rect("Panel");
  panel->sizeDelta = {400, 300};
  RectTransform* icon = Rect("Icon", &panel->object());
  icon->sizeDelta = {50, 50};
  auto* image = icon->object().AddComponent<eng::ui::Image>();
  // Starts inactive, so that showing it is one of the changes below.
  RectTransform* hidden = Rect("Hidden", &panel->object());
  hidden->object().SetActive(false);
  RectTransform* spare = Rect("Spare");

  // A layout of the test's own, apart from the fixture's, so only the calls to update() here move
  // its counters.
  eng::ui::UILayout layout;
  eng::ui::LayoutScreen screen;
  screen.size = {kScreenW, kScreenH};
  // Returns true if the layout was built again and false if the old one was kept. The screen is
  // captured by reference, so changes to its size and flags reach the next call.
  auto update = [&] { return layout.Update({canvasComponent}, {}, screen); };
  // Builds a second layout from nothing and compares element by element, order included. A partial
  // or outdated result in the kept layout shows up as a difference.
  auto expectSameAsFresh = [&] {
    eng::ui::UILayout fresh;
    fresh.Build({canvasComponent}, {}, screen);
    // Sizes are asserted first because the loop indexes both lists by the same number. A failure
    // here leaves only this lambda, and the test goes on to the next change.
    ASSERT_EQ(layout.elements().size(), fresh.elements().size());
    for (std::size_t i = 0; i < fresh.elements().size(); ++i) {
      const auto& a = layout.elements()[i];
      const auto& b = fresh.elements()[i];
      EXPECT_EQ(a.object, b.object) << i;
      EXPECT_EQ(a.screenRect, b.screenRect) << b.object->name();
      EXPECT_EQ(a.stopsTouches, b.stopsTouches) << b.object->name();
      EXPECT_EQ(a.hidden, b.hidden) << b.object->name();
    }
  };
  // The first update has nothing to keep and builds; the second sees no change, so the count stays
  // at one.
  EXPECT_TRUE(update());
  EXPECT_FALSE(update());
  EXPECT_EQ(layout.builds(), 1u);

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes add up, and their order matters: the icon is hidden before it is shown again, and
  // the hidden child is shown before it is destroyed. No entry after "destroyed" may touch that
  // child, as its pointer is dead by then.
  const Change changes[] = {
      {"anchored position",
       [&] {
         icon->anchoredPosition = {10, 0};
       }},
      {"size",
       [&] {
         panel->sizeDelta = {500, 300};
       }},
      {"anchors",
       [&] {
         icon->anchorMax = {1, 1};
       }},
      {"pivot",
       [&] {
         icon->pivot = {0, 0};
       }},
      {"scale",
       [&] {
         panel->object().transform().SetLocalScale({2, 2, 1});
       }},
      {"a child shown", [&] { hidden->object().SetActive(true); }},
      {"a child hidden", [&] { icon->object().SetActive(false); }},
      {"shown again", [&] { icon->object().SetActive(true); }},
      {"touch flag", [&] { image->raycastTarget = false; }},
      {"component disabled", [&] { image->SetEnabled(false); }},
      {"component added", [&] { spare->object().AddComponent<eng::ui::Button>(); }},
      {"new child", [&] { Rect("Late", &panel->object()); }},
      {"moved under another parent", [&] { spare->object().SetParent(&panel->object(), false); }},
      {"destroyed",
       [&] {
         world.Destroy(&hidden->object());
         // Commits the destruction at once, since no world frame runs in this test to do it.
         world.CommitEndOfFrame();
       }},
      {"screen size",
       [&] {
         screen.size = {1280, 720};
       }},
      {"touch controls hidden", [&] { screen.hideTouchControls = true; }},
      {"canvas order", [&] { canvasComponent->sortingOrder = 3; }},
      {"canvas scaling",
       [&] {
         canvasComponent->referenceResolution = {1280, 1080};
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    EXPECT_TRUE(update());
    expectSameAsFresh();
    // Nothing happened to the hierarchy since that layout: kept without walking it.
    const uint64_t walks = layout.walks();
    EXPECT_FALSE(update());
    EXPECT_EQ(layout.walks(), walks);
  }

  // A hierarchy change elsewhere in the world makes the next check walk the
  // tree once, and keeps the layout.
  world.CreateObject("Far from any canvas");
  const uint64_t walks = layout.walks(), builds = layout.builds();
  EXPECT_FALSE(update());
  EXPECT_FALSE(update());
  EXPECT_EQ(layout.walks(), walks + 1);
  EXPECT_EQ(layout.builds(), builds);
}

// Moves its element in the frame's update, as game code does.
class UITestMover : public eng::Component {
  // A test gives it a function to run inside Update, so the layout is changed in the middle of a
  // frame and not between frames.
  ENG_COMPONENT(UITestMover)
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
  static void Reflect(eng::TypeBuilder<UITestMover>&) {}
};

TEST_F(UILayoutTest, AChangeIsLaidOutInItsOwnFrameAndAQuietFrameWalksNothing) {
  eng::Registry::Global().Register<UITestMover>();
  RectTransform* bar = Rect("Bar");
  bar->anchorMin = bar->anchorMax = bar->pivot = {0, 1};
  bar->sizeDelta = {100, 20};
  auto* mover = bar->object().AddComponent<UITestMover>();
  // Lets the new element settle, so that the work of its first layout is not counted below.
  Frame();
  Frame();
  // The counters are read after this Relayout, so its own work is left out. The reference stays on
  // the fixture's layout and shows what later frames add.
  const eng::ui::UILayout& layout = ui().Relayout();
  const uint64_t walks = layout.walks(), builds = layout.builds();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(layout.walks(), walks);
  EXPECT_EQ(layout.builds(), builds);

  struct Case {
    const char* what;
    std::function<void()> change;
    RectF expected;
  };
  eng::Object* overlay = nullptr;
  // Each case starts from the result of the one before, so the moved bar is still 250 wide and the
  // reparented one keeps its {10, -30} position.
  const Case cases[] = {
      {"grown",
       [&] {
         bar->sizeDelta = {250, 20};
       },
       {0, 0, 250, 20}},
      {"moved",
       [&] {
         bar->anchoredPosition = {10, -30};
       },
       {10, 30, 250, 20}},
      {"reparented under a scaled panel",
       [&] {
         overlay = world.CreateObject("Overlay", canvas);
         auto* rt = overlay->AddComponent<RectTransform>();
         rt->StretchToParent();
         // The overlay fills the canvas and is halved about its centre, which puts its top left
         // corner at {480, 270}. The bar's offset of 10 and 30 becomes 5 and 15 there, and its 250
         // × 20 size becomes 125 × 10.
         overlay->transform().SetLocalScale({0.5f, 0.5f, 1});
         bar->object().SetParent(overlay, false);
       },
       {480 + 5, 270 + 15, 125, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mover->onUpdate = c.change;
    Frame();
    // Cleared so that the change is made in one frame only. The check below reads screenRect() and
    // not Laid(), whose Relayout() could bring an outdated layout up to date and hide a frame that
    // failed to do so.
    mover->onUpdate = nullptr;
    // Laid out after the late updates of the frame that made the change.
    EXPECT_EQ(bar->screenRect(), c.expected);
  }
}

TEST(UIRichText, MarkupSplitsIntoStyledRuns) {
  using eng::ui::ParseRichText;
  using eng::ui::TextRun;
  TextRun base;
  base.size = 20;
  // Writes each run as its text followed by only what differs from plain: b, i, a size other than
  // 20, a colour other than white as 0 to 255 channels. "<size=40>Big</size>" gives "[Big s40]",
  // and no runs at all give an empty string.
  auto describe = [&](const std::string& text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text, base)) {
      out += "[" + r.text + (r.bold ? " b" : "") + (r.italic ? " i" : "");
      if (r.size != 20) out += " s" + std::to_string(int(r.size));
      if (!(r.color == eng::Color::White()))
        out += " c" + std::to_string(std::lround(r.color.r * 255)) + "," +
               std::to_string(std::lround(r.color.g * 255)) + "," + std::to_string(std::lround(r.color.b * 255)) + "," +
               std::to_string(std::lround(r.color.a * 255));
      out += "]";
    }
    return out;
  };
  struct Case {
    const char* text;
    const char* runs;
  };
  // Tags may close out of order: in the "overlap" case bold ends while red goes on, so "ping" is
  // red but not bold. An unclosed tag lasts to the end of the text. What does not parse stays as
  // visible text: an unknown tag, a bad colour along with its closing tag, a size of zero, a
  // closing tag with nothing open.
  const Case cases[] = {
      {"plain", "[plain]"},
      {"Deal <color=#ff0000>50</color> damage", "[Deal ][50 c255,0,0,255][ damage]"},
      {"<b>Rare</b> item", "[Rare b][ item]"},
      {"<size=40>Big</size>", "[Big s40]"},
      {"<color=#00ff0080>half</color>", "[half c0,255,0,128]"},
      {"<color=yellow><b>gold</b></color>", "[gold b c255,255,0,255]"},
      {"<b>over<color=red>lap</b>ping</color>", "[over b][lap b c255,0,0,255][ping c255,0,0,255]"},
      {"<i>unclosed", "[unclosed i]"},
      {"a < b and </b> stray", "[a < b and </b> stray]"},
      {"<color=#zzzzzz>x</color>", "[<color=#zzzzzz>x</color>]"},
      {"<size=0>x", "[<size=0>x]"},
      {"<unknown>tag", "[<unknown>tag]"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.text), c.runs) << c.text;
}

TEST(UIOpenURL, OnlyWebAddressesAndNeverOpenedHeadless) {
  eng::SetLogToStderr(false);
  eng::ClearOpenedURLs();
  // Accepted addresses are noted in a list and no browser is started. The list and both switches
  // are global, hence the clearing above and the restoring at the end, which keep other tests in
  // the process unaffected.
  eng::SetOpenURLRecordOnly(true);
  struct Case {
    const char* url;
    bool accepted;
  };
  // The scheme is matched without regard to case and something must follow it. Other schemes, a
  // space or line break inside the address, and an empty string are turned down.
  const Case cases[] = {
      {"https://example.com/game", true}, {"HTTP://example.com", true},   {"http://", false},
      {"file:///etc/passwd", false},      {"javascript:alert(1)", false}, {"intent://x#Intent;end", false},
      {"https://a.com/x y", false},       {"https://a.com/\n", false},    {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::OpenURL(c.url), c.accepted) << c.url;
  // The list holds exactly the two accepted addresses, in call order and with their spelling kept,
  // so a refused one is not recorded either.
  EXPECT_THAT(eng::OpenedURLs(), testing::ElementsAre("https://example.com/game", "HTTP://example.com"));
  eng::SetOpenURLRecordOnly(false);
  eng::SetLogToStderr(true);
}

class UITestTarget : public eng::Component {
  ENG_COMPONENT(UITestTarget)
 public:
  void Resume() {}
  void SetupButtonHUDPosition(int) {}
  void Say(std::string) {}
  // The three operations take nothing, an int and a string, which covers the argument checks
  // below. Their bodies are empty because only their names and parameter types matter here.
  static void Reflect(eng::TypeBuilder<UITestTarget>& t) {
    t.Op("Resume", &UITestTarget::Resume)
        .Op("SetupButtonHUDPosition", &UITestTarget::SetupButtonHUDPosition)
        .Op("Say", &UITestTarget::Say);
  }
};

TEST(UIContentCheck, ReportsBindingsThatCannotBeCalled) {
  // The scene names its component types as strings, so the types and their operations have to be
  // registered before the content is checked.
  eng::RegisterUIComponents();
  eng::Registry::Global().Register<UITestTarget>();
  contenttest::TempContent content("ui-bindings");
  content.Write("Settings/Tags.json", std::string(R"({"tags": ["Untagged"]})"));
  // "Good" binds an existing operation without an argument and one with a matching number. "Bad"
  // has an unknown control, a misspelt operation, text where an int is needed and a missing
  // argument. "Volume" gives no arguments, as a slider passes its own value.
  content.Write("Scenes/Menu.scene.json", std::string(R"({"objects": [
    {"name": "Menu", "id": "menu", "components": [{"type": "UITestTarget"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
      {"name": "Good", "components": [{"type": "Button", "fields": {"control": "Pause", "onClick": [
        {"target": {"ref": "menu"}, "operation": "Resume"},
        {"target": {"ref": "menu"}, "operation": "SetupButtonHUDPosition", "argument": 2}]}}]},
      {"name": "Bad", "components": [{"type": "Button", "fields": {"control": "Jumpp", "onClick": [
        {"target": {"ref": "menu"}, "operation": "Resum"},
        {"target": {"ref": "menu"}, "operation": "SetupButtonHUDPosition", "argument": "two"},
        {"target": {"ref": "menu"}, "operation": "Say"}]}}]},
      {"name": "Volume", "components": [{"type": "Slider", "fields": {"onValueChanged": [
        {"target": {"ref": "menu"}, "operation": "SetupButtonHUDPosition"},
        {"target": {"ref": "menu"}, "operation": "Say"}]}}]}]}]})"));
  eng::ContentReport report;
  eng::CheckAllContent(content.root(), report);
  // Keeps only problems that mention a button or a slider; whatever else the check reports about
  // this tiny content folder is not the subject here.
  std::vector<std::string> ours;
  for (const std::string& p : report.problems)
    if (p.find("Button") != std::string::npos || p.find("Slider") != std::string::npos) ours.push_back(p);
  const std::string file = "Scenes/Menu.scene.json: object 'Canvas/";
  // Order is free, but the list must be complete, so a complaint about "Good" would fail the test.
  // The slider's first binding is absent too: its value 0.0 fits an int parameter, but not the
  // string that Say takes.
  EXPECT_THAT(
      ours, testing::UnorderedElementsAre(
                file + "Bad': Button.control 'Jumpp' names no control",
                file + "Bad': Button.onClick[0]: object 'Menu' has no operation 'Resum'",
                file + "Bad': Button.onClick[1]: UITestTarget.SetupButtonHUDPosition cannot take the argument \"two\"",
                file + "Bad': Button.onClick[2]: UITestTarget.Say needs an \"argument\"",
                file + "Volume': Slider.onValueChanged[1]: UITestTarget.Say cannot take the argument 0.0"));
}

}  // namespace
