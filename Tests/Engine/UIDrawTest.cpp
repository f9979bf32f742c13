// The UI drawn through the renderer's screen pass: panels, labels, outlines
// and shadows, scroll view clipping, touch controls hidden for a gamepad,
// floating texts.
#include <gmock/gmock.h>

#include "Engine/Render/Camera.hpp"
#include "Engine/Render/Image.hpp"
#include "Engine/Render/Renderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/UI/ScrollView.hpp"
#include "Engine/UI/Text.hpp"
#include "RenderTestSupport.hpp"
#include "UITestSupport.hpp"

namespace {

using eng::Color32;
using eng::Vec2;
using render_test::kBlack;
using render_test::kGreen;
using render_test::kRed;

// 320×180 pixels: one pixel is six canvas units of the 1920×1080 reference.
class UIDraw : public uitest::UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // The base fixture has set up the world by now, so the renderer can be attached to it. A
    // renderer that could not be created ends SetUp at the assertion, before the next line would
    // dereference null.
    renderer = eng::Renderer::CreateOffscreen(320, 180);
    ASSERT_TRUE(renderer);
    eng::AttachUIRenderer(world, *renderer);
  }
  void TearDown() override {
    // Detached while the renderer still exists: it is a member of this class, so it is destroyed
    // after TearDown but before the members of the base fixture.
    eng::DetachUIRenderer(world);
    UIFixture::TearDown();
  }
  // Anchors are fractions of the parent with y running up, and a zero sizeDelta makes the image
  // fill exactly the anchored area: {0, 0} to {0.5, 1} is the left 160 of 320 pixels. A null
  // parent means the canvas.
  eng::ui::Image* Panel(const char* name, Vec2 anchorMin, Vec2 anchorMax, eng::Color color,
                        eng::Object* parent = nullptr) {
    eng::Object* o = world.CreateObject(name, parent ? parent : canvas);
    auto* rt = o->AddComponent<eng::ui::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = {0, 0};
    auto* image = o->AddComponent<eng::ui::Image>();
    image->color = color;
    return image;
  }
  // Runs one world frame before drawing, so changes a test has just made are in the picture. The
  // probe is in pixels with y running down. Later PixelOf and CaptureLastFrame calls read this
  // same picture until the next Render.
  Color32 Render(Vec2 probe) {
    world.Frame(1.0f / 60);
    renderer->RenderFrame(world);
    return render_test::PixelOf(*renderer, probe);
  }
  std::unique_ptr<eng::Renderer> renderer;
};

TEST_F(UIDraw, PanelsAndLabelsDrawWhereTheyAreLaidOut) {
  Panel("Left Half", {0, 0}, {0.5f, 1}, {1, 0, 0, 1});
  eng::Object* label = world.CreateObject("Label", canvas);
  label->AddComponent<eng::ui::RectTransform>()->StretchToParent();
  auto* text = label->AddComponent<eng::ui::Text>();
  text->text = "<b>GAME</b> <color=#00ff00>OVER</color>";
  text->fontSize = 240;  // 40 pixels on this screen
  text->alignment = eng::ui::TextAnchor::MiddleCenter;

  // {40, 20} is inside the red half, left of x = 160; {300, 10} is above the centred line of text
  // and outside the panel, so it keeps the black background.
  EXPECT_EQ(Render({40, 20}), kRed);
  EXPECT_EQ(render_test::PixelOf(*renderer, {300, 10}), kBlack);
  ASSERT_TRUE(text->renderedImage());
  EXPECT_NEAR(text->renderedImage()->height(), 47, 10);  // one line of a 40-pixel font
  EXPECT_GT(text->renderedImage()->width(), 150);
  EXPECT_LT(text->renderedImage()->width(), 320);
  // The green word is on the right half, over black.
  auto frame = renderer->CaptureLastFrame();
  bool greenSeen = false;
  for (int x = 170; x < 320 && !greenSeen; ++x)
    for (int y = 60; y < 120 && !greenSeen; ++y) {
      Color32 c = frame->PixelAt(x, y);
      greenSeen = c.g > 200 && c.r < 60;
    }
  EXPECT_TRUE(greenSeen);
}

TEST_F(UIDraw, AnOutlineOrAShadowShowsPaleLettersOverAPaleBackground) {
  // White letters over a white panel: only the outline can show them.
  Panel("Pale", {0, 0}, {1, 1}, {1, 1, 1, 1});
  eng::Object* label = world.CreateObject("Label", canvas);
  label->AddComponent<eng::ui::RectTransform>()->StretchToParent();
  auto* text = label->AddComponent<eng::ui::Text>();
  text->text = "95 / 95";
  text->fontSize = 240;
  text->bold = true;
  text->alignment = eng::ui::TextAnchor::MiddleCenter;
  // Counts pixels of the last drawn frame, so Render has to come first. With the panel and the
  // letters both white, only an outline or a shadow can bring red below 60.
  auto darkPixels = [&] {
    auto frame = renderer->CaptureLastFrame();
    int dark = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) dark += frame->PixelAt(x, y).r < 60;
    return dark;
  };
  Render({0, 0});
  ASSERT_TRUE(text->renderedImage());
  // Measured before any effect is set: each case below expects this size plus its margins.
  const int plainWidth = text->renderedImage()->width(), plainHeight = text->renderedImage()->height();
  EXPECT_EQ(darkPixels(), 0) << "white on white cannot be read";

  struct Case {
    const char* what;
    eng::Color outline;
    float width;
    eng::Color shadow;
    Vec2 shadowOffset;
    int margin;  // pixels on each side; six canvas units are one pixel here
  };
  // The margin is the outline width plus the larger shadow offset, in pixels. For "both" that is
  // 12 / 6 + 18 / 6 = 2 + 3 = 5. It is added on all four sides, even though a shadow falls to one
  // side only.
  const Case cases[] = {
      {"outline", {0, 0, 0, 1}, 18, {0, 0, 0, 0}, {0, 0}, 3},
      {"shadow", {0, 0, 0, 0}, 0, {0, 0, 0, 1}, {12, 12}, 2},
      {"both", {0, 0, 0, 1}, 12, {0, 0, 0, 1}, {12, 18}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets all four fields, so nothing carries over from the case before.
    text->outlineColor = c.outline;
    text->outlineWidth = c.width;
    text->shadowColor = c.shadow;
    text->shadowOffset = c.shadowOffset;
    Render({0, 0});
    ASSERT_TRUE(text->renderedImage());
    EXPECT_EQ(text->renderedImage()->width(), plainWidth + 2 * c.margin);
    EXPECT_EQ(text->renderedImage()->height(), plainHeight + 2 * c.margin);
    EXPECT_GT(darkPixels(), 300) << "the letters stand out against the panel";
  }
}

TEST_F(UIDraw, ScrollViewClipsItsContent) {
  eng::Object* view = world.CreateObject("View", canvas);
  auto* vrt = view->AddComponent<eng::ui::RectTransform>();
  vrt->anchorMin = {0.25f, 0.25f};
  vrt->anchorMax = {0.75f, 0.75f};
  vrt->sizeDelta = {0, 0};
  view->AddComponent<eng::ui::ScrollView>();
  // The view covers x 80 to 240 and y 45 to 135. The content is three times as large, x -80 to 400
  // and y -45 to 225, so without clipping it would cover the whole screen and turn {20, 20} green.
  Panel("Content", {-1, -1}, {2, 2}, {0, 1, 0, 1}, view);  // far larger than the view
  EXPECT_EQ(Render({160, 90}), kGreen);
  EXPECT_EQ(render_test::PixelOf(*renderer, {20, 20}), kBlack);
}

TEST_F(UIDraw, TouchControlsHideWhileAGamepadIsInUse) {
  // The lower right quarter, x 160 to 320 and y 90 to 180 in pixels, which holds the probe {240,
  // 140}.
  eng::ui::Image* jump = Panel("Jump", {0.5f, 0}, {1, 0.5f}, {1, 0, 0, 1});
  jump->object().AddComponent<eng::ui::Button>()->control = "Jump";
  EXPECT_EQ(Render({240, 140}), kRed);
  input.BeginFrame();
  input.InjectPadButton("start", true);
  EXPECT_EQ(Render({240, 140}), kBlack);
  input.BeginFrame();
  // The finger lands in the left part of the screen, off the button: a touch anywhere brings the
  // controls back.
  input.InjectFingerDown(1, {10, 10});
  EXPECT_EQ(Render({240, 140}), kRed);
}

TEST_F(UIDraw, FloatingTextStandsOverItsWorldPosition) {
  eng::Object* cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  // Half the visible height: 10 units over 180 pixels make 18 pixels per unit.
  cam->AddComponent<eng::Camera>()->orthographicSize = 5;
  eng::Object* popup = world.CreateObject("DamagePopup");
  popup->transform().SetPosition({4, 2, 0});
  auto* ft = popup->AddComponent<eng::ui::FloatingText>();
  ft->text = "123";
  ft->fontSize = 200;
  ft->color = {1, 0, 0, 1};
  Render({0, 0});

  Vec2 at = eng::Camera::Main(world)->WorldToScreenPoint({4, 2, 0});
  // The text is centred on the projected point, so half its size is added back to the corner
  // before comparing.
  eng::RectF drawn = ft->ScreenRect(at, 180);
  ASSERT_FALSE(drawn.Empty());
  EXPECT_NEAR(drawn.x + drawn.w / 2, at.x, 1);
  EXPECT_NEAR(drawn.y + drawn.h / 2, at.y, 1);
  auto frame = renderer->CaptureLastFrame();
  int red = 0;
  for (int x = int(drawn.x); x < int(drawn.right()); ++x)
    for (int y = int(drawn.y); y < int(drawn.bottom()); ++y) red += frame->PixelAt(x, y).r > 200;
  EXPECT_GT(red, 10);

  popup->transform().SetLocalScale({2, 2, 1});  // a popup growing stretches its text
  // No frame runs after the scale is set, so ScreenRect has to read the transform as it is at the
  // call.
  EXPECT_NEAR(ft->ScreenRect(at, 180).w, drawn.w * 2, 0.01);
}

}  // namespace
