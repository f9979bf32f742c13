// Sliders, filled images, the joystick and scroll views.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Input/InputBindings.hpp"
#include "Engine/UI/Joystick.hpp"
#include "Engine/UI/ScrollView.hpp"
#include "Engine/UI/Slider.hpp"
#include "UITestSupport.hpp"

namespace {

using eng::Vec2;
using uitest::Counts;

// Drives sliders, filled images, the joystick and scroll views through their public calls and
// through injected fingers, keys and wheel, then checks values, callbacks and laid-out rectangles.
// A test builds its widgets in code with Element and MakeButton or from JSON with Build, which
// also exercises the values content sets. Input reaches a widget when Frame clears the previous
// edges, injects the new ones and runs the world, so an expectation after a Frame sees that
// frame's result. Positions are screen pixels with y down, and expected numbers follow from the
// element's size and centre.
class UIWidget : public uitest::UIFixture {
 protected:
  // Builds content objects (a scene's "objects" list) and makes them live.
  void Build(const char* json) {
    std::vector<std::shared_ptr<eng::Object>> staged;
    std::vector<std::string> errors;
    eng::BuildObjects(world, eng::Json::parse(json), "test", staged, errors);
    // A content error leaves before Commit, so nothing from a faulty list goes live. The fatal
    // check ends only this helper, and the test that called it carries on.
    ASSERT_THAT(errors, testing::IsEmpty());
    world.Commit(staged);
  }
};

// Records what an event bound in content delivers, in order, so a test can tell a missing call
// from one with the wrong value.
class UITestValueSink : public eng::Component {
  ENG_COMPONENT(UITestValueSink)
 public:
  std::vector<float> values;
  void Take(float v) { values.push_back(v); }
  // The name given here is what the JSON's "operation" must match for a binding to reach the
  // method.
  static void Reflect(eng::TypeBuilder<UITestValueSink>& t) { t.Op("Take", &UITestValueSink::Take); }
};

// An announcement depends on the value actually stored, after clamping and rounding, and not on
// the number passed in.
TEST_F(UIWidget, SliderAnnouncesOnlyRealChanges) {
  auto* s = Element("Slider", {960, 540}, {400, 40})->AddComponent<eng::ui::Slider>();
  std::vector<float> seen;
  s->onValueChanged.Add([&](float v) { seen.push_back(v); });

  s->SetValue(0.5f);
  s->SetValue(0.5f);  // the same value: nothing
  s->SetValue(2);     // clamped to 1
  s->SetValue(7);     // still 1
  // This moves the value silently to 0.25. The NaN that follows then changes it to 0 and is
  // announced, so the list holds three entries and no 0.25.
  s->SetValueWithoutNotify(0.25f);
  s->SetValue(std::numeric_limits<float>::quiet_NaN());  // treated as the minimum
  EXPECT_THAT(seen, testing::ElementsAre(0.5f, 1.0f, 0.0f));
  EXPECT_EQ(s->value(), 0.0f);

  seen.clear();
  s->maxValue = 10;
  s->wholeNumbers = true;
  // With whole numbers on, 3.4 is stored and announced as 3, and 3.6 as 4.
  s->SetValue(3.4f);
  s->SetValue(3.2f);  // rounds to the 3 it already holds
  s->SetValue(3.6f);
  EXPECT_THAT(seen, testing::ElementsAre(3.0f, 4.0f));

  s->minValue = 10;  // limits the wrong way round still clamp between them
  s->maxValue = 0;
  s->wholeNumbers = false;
  // With the limits at 10 and 0, the allowed range is still 0 to 10, so 12 ends at 10.
  s->SetValue(12);
  EXPECT_EQ(s->value(), 10.0f);
}

// The slider spans x 760 to 1160, so a finger at 860 gives (860 - 760) / 400 = 0.25. The fill's
// right anchor takes the same fraction.
TEST_F(UIWidget, SliderFollowsTheFingerAndMovesItsFill) {
  eng::Object* o = Element("Slider", {960, 540}, {400, 40});
  auto* s = o->AddComponent<eng::ui::Slider>();
  auto* fill = Element("Fill", {960, 540}, {0, 0}, o)->GetComponent<eng::ui::RectTransform>();
  s->fillRect = fill;
  std::vector<float> seen;
  s->onValueChanged.Add([&](float v) { seen.push_back(v); });

  Frame([&] { input.InjectFingerDown(1, {860, 540}); });  // a quarter along
  EXPECT_FLOAT_EQ(s->value(), 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
  Frame([&] { input.InjectFingerMove(1, {2000, 700}); });  // far past the end
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  // A finger already past the end moves further without changing the clamped value, so no third
  // announcement follows.
  Frame([&] { input.InjectFingerMove(1, {2100, 700}); });
  Frame([&] { input.InjectFingerUp(1); });
  EXPECT_THAT(seen, testing::ElementsAre(0.25f, 1.0f));
}

TEST_F(UIWidget, SliderValueFromContentIsNotAnnouncedAndBindingsGetTheValue) {
  // The type has to be registered before Build, because the JSON refers to it only by name.
  eng::Registry::Global().Register<UITestValueSink>();
  Build(R"([
    {"name": "Sink", "id": "sink", "components": [{"type": "UITestValueSink"}]},
    {"name": "HUD", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
      {"name": "Transparency", "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "fields": {"value": 5, "maxValue": 1,
          "onValueChanged": [{"target": {"ref": "sink"}, "operation": "Take"}]}}]}]}])");
  auto* sink = world.Find("Sink")->GetComponent<UITestValueSink>();
  auto* slider = world.Find("Transparency")->GetComponent<eng::ui::Slider>();
  EXPECT_EQ(slider->value(), 1.0f);  // clamped when it woke, quietly
  EXPECT_THAT(sink->values, testing::IsEmpty());
  // The first call that changes the value runs the content binding, and the operation receives the
  // new value as its argument.
  slider->SetValue(0.5f);
  EXPECT_THAT(sink->values, testing::ElementsAre(0.5f));
}

TEST_F(UIWidget, FillAmountStaysWithinZeroAndOne) {
  auto* image = Element("Bar", {960, 540}, {400, 40})->AddComponent<eng::ui::Image>();
  struct Case {
    float set, expected;
  };
  // NaN ends at 0 and infinity at 1. A value already in range must come back exactly, hence the
  // plain equality.
  for (Case c : {Case{1.5f, 1},
                 {-0.2f, 0},
                 {0.4f, 0.4f},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 1}}) {
    image->SetFillAmount(c.set);
    EXPECT_EQ(image->fillAmount(), c.expected) << c.set;
  }
  // The limit also holds for a value that comes from content: 3 is read as 1. The outer "type"
  // picks the component, while the one inside "fields" is the image's own field.
  Build(R"([{"name": "Health", "components": [{"type": "Image", "fields": {"type": "filled", "fillAmount": 3}}]}])");
  auto* health = world.Find("Health")->GetComponent<eng::ui::Image>();
  EXPECT_EQ(health->fillAmount(), 1.0f);
  EXPECT_EQ(health->type, eng::ui::ImageType::Filled);
}

TEST_F(UIWidget, JoystickReportsTheFingerAndRecentres) {
  eng::Object* o = Element("Joystick", {300, 800}, {200, 200});
  auto* joy = o->AddComponent<eng::ui::FixedJoystick>();
  auto* handle = Element("Handle", {300, 800}, {80, 80}, o)->GetComponent<eng::ui::RectTransform>();
  // Element anchors to the parent's bottom-left corner. Anchoring the handle to the middle instead
  // makes its anchoredPosition the offset from the joystick's centre, which the checks below read.
  handle->anchorMin = handle->anchorMax = {0.5f, 0.5f};
  handle->anchoredPosition = {0, 0};
  joy->handle = handle;
  // Keeps the keys' axis out of the finger checks; it is turned on again at the end.
  joy->followControls = false;

  Frame([&] { input.InjectFingerDown(1, {330, 800}); });
  EXPECT_NEAR(joy->Horizontal(), 0.3f, 1e-4);  // 30 pixels of a 100-pixel radius
  EXPECT_NEAR(handle->anchoredPosition.x, 30, 1e-3);
  Frame([&] { input.InjectFingerMove(1, {900, 800}); });
  EXPECT_NEAR(joy->Horizontal(), 1.0f, 1e-4);  // never more than the radius
  // The range scales how far the handle is drawn from the centre: full deflection of 1 × 100
  // pixels × 0.5 gives 50. It takes effect at once, without another frame.
  joy->SetHandleRange(0.5f);
  EXPECT_NEAR(handle->anchoredPosition.x, 50, 1e-3);

  joy->SetHandleRange(0);  // the game's reset: 0 and back to 0.5
  joy->SetHandleRange(0.5f);
  EXPECT_EQ(joy->Horizontal(), 0.0f);
  EXPECT_EQ(handle->anchoredPosition.x, 0.0f);
  // The finger never lifted, so its next move takes hold again after the reset. It is 100 pixels
  // left of the centre, which reads as -1 even though the handle range is 0.5.
  Frame([&] { input.InjectFingerMove(1, {200, 800}); });
  EXPECT_NEAR(joy->Horizontal(), -1.0f, 1e-4);
  Frame([&] { input.InjectFingerUp(1); });
  EXPECT_EQ(joy->Horizontal(), 0.0f);

  joy->deadZone = 0.2f;
  // 15 pixels of 100 is 0.15, inside the dead zone of 0.2, so it reads as zero.
  Frame([&] { input.InjectFingerDown(2, {315, 800}); });
  EXPECT_EQ(joy->Horizontal(), 0.0f);
  Frame([&] { input.InjectFingerUp(2); });

  joy->followControls = true;  // without a finger: the keys' axis
  Frame([&] { input.InjectKeyDown(eng::KeycodeFromName("Left")); });
  EXPECT_EQ(joy->Horizontal(), -1.0f);
}

// The content is 900 tall in a viewport of 300, so it can travel 600 pixels: its top runs from 390
// down to -210. The steps share one finger and one scroll position, so their order matters.
TEST_F(UIWidget, ScrollViewTakesTheDragAndKeepsItsContentInBounds) {
  eng::Object* view = Element("View", {960, 540}, {400, 300});  // screen y 390..690
  auto* scroll = view->AddComponent<eng::ui::ScrollView>();
  eng::Object* content = world.CreateObject("Content", view);
  auto* crt = content->AddComponent<eng::ui::RectTransform>();
  // Anchored along the viewport's top edge with its pivot at the top, the content matches the
  // view's width and hangs down from y 390.
  crt->anchorMin = {0, 1};
  crt->anchorMax = {1, 1};
  crt->pivot = {0.5f, 1};
  crt->sizeDelta = {0, 900};
  scroll->content = crt;
  // Made after the content's rectangle is set, because Element works out the button's offset from
  // the parent's current layout.
  MakeButton("Entry", {960, 450}, {120, 60}, false, content);
  auto contentTop = [&] { return ui().Relayout().Find(content)->screenRect.y; };
  ASSERT_FLOAT_EQ(contentTop(), 390);

  Frame([&] { input.InjectFingerDown(1, {960, 450}); });
  EXPECT_EQ(counts["Entry"], (Counts{1, 0, 0}));
  Frame([&] { input.InjectFingerMove(1, {960, 350}); });  // 100 pixels up: a drag, not a tap
  // When the drag takes over, the pressed button gets its release but no click.
  EXPECT_EQ(counts["Entry"], (Counts{1, 1, 0}));
  EXPECT_FLOAT_EQ(contentTop(), 290);
  Frame([&] { input.InjectFingerMove(1, {960, 1000}); });  // far down: the top stays at the viewport's top
  EXPECT_FLOAT_EQ(contentTop(), 390);
  Frame([&] { input.InjectFingerMove(1, {960, -2000}); });  // far up: the bottom stays at the viewport's bottom
  EXPECT_FLOAT_EQ(contentTop(), 690 - 900);
  Frame([&] { input.InjectFingerUp(1); });
  EXPECT_EQ(counts["Entry"], (Counts{1, 1, 0}));

  // The entry is now far above the viewport: a touch where it is drawn is clipped away.
  eng::RectF entry = ui().Relayout().Find(world.Find("Entry"))->screenRect;
  ASSERT_LT(entry.bottom(), 390);
  // The entry's centre started 60 below the content's top, so it is now at -210 + 60 = -150,
  // outside the viewport.
  Frame([&] { input.InjectClick({960, entry.y + entry.h / 2}); });
  Frame();
  EXPECT_EQ(counts["Entry"], (Counts{1, 1, 0}));

  Frame([&] { input.InjectWheel({0, 1}, {960, 540}); });  // one notch up: 40 units towards the top
  EXPECT_FLOAT_EQ(contentTop(), 690 - 900 + 40);
  scroll->ScrollToTop();
  EXPECT_FLOAT_EQ(contentTop(), 390);
}

// Counterpart of the drag test: a press that stays close to where it began still belongs to the
// button.
TEST_F(UIWidget, TapInsideAScrollViewStillClicks) {
  eng::Object* view = Element("View", {960, 540}, {400, 300});
  auto* scroll = view->AddComponent<eng::ui::ScrollView>();
  eng::Object* content = world.CreateObject("Content", view);
  auto* crt = content->AddComponent<eng::ui::RectTransform>();
  crt->anchorMin = {0, 1};
  crt->anchorMax = {1, 1};
  crt->pivot = {0.5f, 1};
  crt->sizeDelta = {0, 900};
  scroll->content = crt;
  MakeButton("Entry", {960, 450}, {120, 60}, false, content);
  Frame([&] { input.InjectFingerDown(1, {960, 450}); });
  // A move of 3 and 4 pixels is 5 in all, too short to start a drag, so the button keeps its press
  // and the lift clicks.
  Frame([&] { input.InjectFingerMove(1, {963, 454}); });  // a finger's jitter is not a drag
  Frame([&] { input.InjectFingerUp(1); });
  EXPECT_EQ(counts["Entry"], (Counts{1, 1, 1}));
}

}  // namespace
