// The screen passes the UI draws through: fills, nine-slices, clips, order,
// rotation, images; and the window renderer on the dummy video driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "Engine/Core/World.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/ScreenDrawer.hpp"
#include "RenderTestSupport.hpp"

using namespace render_test;
using eng::RectF;
using eng::Vec2;

namespace {

// Fills a w×h buffer of four bytes per pixel with one colour, so any sampled pixel of the sprite
// shows the same value and a probe depends only on which area was covered.
std::shared_ptr<eng::Sprite> SolidSprite(eng::Color32 c, int w = 4, int h = 4) {
  std::vector<uint8_t> px(size_t(w * h) * 4);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
  return eng::Sprite::Create(eng::Image::FromRGBA(w, h, px.data()));
}

// 3×3: a white ring around one red pixel.
std::shared_ptr<eng::Sprite> FramedSprite() {
  // Every byte starts at 255, which makes all nine pixels opaque white.
  std::vector<uint8_t> px(9 * 4, 255);
  // Pixel 4 is row 1, column 1. Clearing its bytes 17 and 18 (green and blue) leaves red and alpha
  // at 255.
  px[4 * 4 + 1] = 0, px[4 * 4 + 2] = 0;
  return eng::Sprite::Create(eng::Image::FromRGBA(3, 3, px.data()));
}

// 100×100 pixels, nothing in the world: a black background.
class RenderScreen : public ::testing::Test {
 protected:
  void SetUp() override { renderer = Offscreen(100, 100); }
  // Draws through the other overload, then reads one pixel of the result; for tests that need a
  // single probe.
  eng::Color32 Draw(std::function<void(eng::ScreenDrawer&)> pass, Vec2 probe) {
    Draw(std::move(pass));
    return PixelOf(*renderer, probe);
  }
  void Draw(std::function<void(eng::ScreenDrawer&)> pass) {
    // Passes stay registered from frame to frame, so a fresh renderer is needed or the passes of
    // earlier calls would draw again beneath this one.
    renderer = Offscreen(100, 100);
    // The callers' lambdas capture locals by reference. That holds because the frame is rendered
    // before this returns; do not render again on this renderer once those locals are gone.
    renderer->AddScreenPass(std::move(pass));
    renderer->RenderFrame(world);
  }
  // Reads from the last frame rendered, so several probes can share one Draw.
  eng::Color32 At(Vec2 p) { return PixelOf(*renderer, p); }

  eng::World world;
  std::unique_ptr<eng::Renderer> renderer;
  std::shared_ptr<eng::Sprite> red = SolidSprite(kRed);
};

// The origin number means a different side for each method: horizontal 0 is left and 1 right,
// vertical 0 is bottom and 1 top, radial 0 is bottom, 1 right and 2 top. Screen y grows downwards,
// so the bottom is near y = 100.
TEST_F(RenderScreen, FilledSpritesRevealFromTheirOrigin) {
  using M = eng::FillMethod;
  struct Case {
    const char* what;
    M method;
    int origin;
    float amount;
    bool clockwise;
    // Probes that must be red, and probes that must still show the background. Either list may be
    // empty, as in the clamping cases.
    std::vector<Vec2> filled, empty;
  };
  // Each probe follows from the amount. A quarter from the bottom covers y 75 to 100, so y 90 is
  // red and y 60 is not. An eighth clockwise from the right sweeps 45 degrees downwards, from the
  // middle of the right edge to the bottom-right corner: (90, 60) is inside, (95, 95) lies on the
  // closing diagonal, and (90, 40) is above the start.
  const std::vector<Case> cases = {
      {"half from the left", M::Horizontal, 0, 0.5f, true, {{25, 50}}, {{75, 50}}},
      {"half from the right", M::Horizontal, 1, 0.5f, true, {{75, 50}}, {{25, 50}}},
      {"quarter from the bottom", M::Vertical, 0, 0.25f, true, {{50, 90}}, {{50, 60}}},
      {"quarter from the top", M::Vertical, 1, 0.25f, true, {{50, 10}}, {{50, 40}}},
      {"radial quarter from the top, clockwise", M::Radial360, 2, 0.25f, true, {{75, 25}}, {{25, 25}, {75, 75}}},
      {"radial quarter from the top, counter-clockwise", M::Radial360, 2, 0.25f, false, {{25, 25}}, {{75, 25}}},
      {"radial three quarters from the bottom",
       M::Radial360,
       0,
       0.75f,
       true,
       {{25, 75}, {25, 25}, {75, 25}},
       {{75, 75}}},
      {"radial eighth from the right, clockwise", M::Radial360, 1, 0.125f, true, {{90, 60}, {95, 95}}, {{90, 40}}},
      {"over one clamps to full", M::Horizontal, 0, 1.7f, true, {{2, 50}, {97, 50}}, {}},
      {"radial over one clamps to full", M::Radial360, 3, 3.0f, true, {{10, 10}, {90, 90}, {10, 90}, {90, 10}}, {}},
      {"below zero draws nothing", M::Radial360, 0, -0.3f, true, {}, {{50, 50}, {10, 90}}},
      {"not a number draws nothing", M::Horizontal, 0, std::numeric_limits<float>::quiet_NaN(), true, {}, {{50, 50}}},
  };
  for (const Case& c : cases) {
    Draw([&](eng::ScreenDrawer& d) {
      d.DrawSpriteFilled(*red, {0, 0, 100, 100}, eng::Color::White(), c.method, c.origin, c.amount, c.clockwise);
    });
    for (Vec2 p : c.filled) EXPECT_EQ(At(p), kRed) << c.what << " at " << p.x << "," << p.y;
    for (Vec2 p : c.empty) EXPECT_EQ(At(p), kBlack) << c.what << " at " << p.x << "," << p.y;
  }
}

TEST_F(RenderScreen, NineSliceKeepsBordersAndStretchesTheCentre) {
  auto framed = FramedSprite();
  Draw([&](eng::ScreenDrawer& d) {
    // Borders of one sprite pixel at scale 10 come out 10 pixels wide, so the red centre spans x
    // 10 to 90 and y 10 to 50.
    d.DrawSpriteSliced(*framed, {0, 0, 100, 60}, {1, 1, 1, 1}, eng::Color::White(), 10);
  });
  EXPECT_EQ(At({5, 5}), kWhite);
  EXPECT_EQ(At({50, 5}), kWhite);   // top edge, stretched along
  EXPECT_EQ(At({95, 30}), kWhite);  // right edge
  EXPECT_EQ(At({50, 30}), kRed);    // centre
  EXPECT_EQ(At({12, 12}), kRed);    // just inside the 10-pixel corner
  EXPECT_EQ(At({50, 70}), kBlack);

  // Smaller than its borders: they shrink to fit and nothing spills out.
  Draw([&](eng::ScreenDrawer& d) {
    // Two borders of 10 pixels would need 20 where the rectangle has only 10.
    d.DrawSpriteSliced(*framed, {0, 0, 10, 10}, {1, 1, 1, 1}, eng::Color::White(), 10);
  });
  EXPECT_EQ(At({2, 2}), kWhite);
  EXPECT_EQ(At({12, 5}), kBlack);
}

TEST_F(RenderScreen, ClipsNestAndPop) {
  Draw([&](eng::ScreenDrawer& d) {
    // Covers 10 to 30 on both axes.
    d.PushClip({10, 10, 20, 20});
    d.DrawRect({0, 0, 100, 100}, {1, 0, 0, 1});
    d.PushClip({25, 25, 50, 50});  // only 25..30 survives
    // The current clip is the intersection with the enclosing one, not the rectangle last pushed:
    // 25 to 75 cut by 10 to 30 leaves 25 to 30.
    EXPECT_EQ(d.CurrentClip(), (RectF{25, 25, 5, 5}));
    d.DrawRect({0, 0, 100, 100}, {0, 0, 1, 1});
    d.PushClip({80, 80, 10, 10});  // outside: nothing at all
    // Green must not show anywhere. At (85, 85) it would mean the new clip had replaced its
    // parents, at (27, 27) that an empty clip counted as no clip.
    d.DrawRect({0, 0, 100, 100}, {0, 1, 0, 1});
    d.PopClip();
    d.PopClip();
    d.PopClip();
    // Lies outside the first clip, so it appears only if all three pushes have been undone.
    d.DrawRect({60, 60, 10, 10}, {1, 1, 1, 1});
  });
  EXPECT_EQ(At({15, 15}), kRed);
  EXPECT_EQ(At({27, 27}), kBlue);
  EXPECT_EQ(At({5, 5}), kBlack);
  // Inside the second rectangle as pushed but outside the first, which shows that the clips nest.
  EXPECT_EQ(At({35, 35}), kBlack);
  EXPECT_EQ(At({85, 85}), kBlack);
  EXPECT_EQ(At({65, 65}), kWhite);
}

TEST_F(RenderScreen, PassesRunByOrderAndCanBeRemoved) {
  renderer = Offscreen(100, 100);
  // The colour is captured by value because the pass runs after this call has returned.
  auto fill = [](eng::Color c) { return [c](eng::ScreenDrawer& d) { d.DrawRect({0, 0, 100, 100}, c); }; };
  renderer->AddScreenPass(fill({0, 1, 0, 1}), 5);
  // Added second but with the lowest order, so it draws first and ends up underneath.
  auto redPass = renderer->AddScreenPass(fill({1, 0, 0, 1}), 0);
  renderer->AddScreenPass(fill({0, 0, 1, 1}), 5);  // same order: after the green one
  renderer->RenderFrame(world);
  EXPECT_EQ(At({50, 50}), kBlue);
  // One rectangle per pass gives three draws.
  EXPECT_EQ(renderer->lastFrameStats().screenDraws, 3);
  renderer->RemoveScreenPass(redPass);
  renderer->RenderFrame(world);
  // Red was hidden under the other two, so its removal shows in the draw count and not in the
  // picture.
  EXPECT_EQ(renderer->lastFrameStats().screenDraws, 2);
}

TEST_F(RenderScreen, SpritesRotateAboutTheirPivotAndFlip) {
  // Left half white, right half black.
  std::vector<uint8_t> px(4 * 4 * 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = &px[size_t(y * 4 + x) * 4];
      p[0] = p[1] = p[2] = x < 2 ? 255 : 0;
      p[3] = 255;
    }
  auto half = eng::Sprite::Create(eng::Image::FromRGBA(4, 4, px.data()));
  // The frame spans x 20 to 80, so x 30 falls in its left half.
  EXPECT_EQ(Draw([&](eng::ScreenDrawer& d) { d.DrawSprite(*half, {20, 20, 60, 60}); }, {30, 50}), kWhite);
  EXPECT_EQ(Draw(
                [&](eng::ScreenDrawer& d) {
                  d.DrawSprite(*half, {20, 20, 60, 60}, eng::Color::White(), true);
                },
                {30, 50}),
            kBlack);
  // A quarter turn counter-clockwise brings the white half to the bottom.
  Draw([&](eng::ScreenDrawer& d) { d.DrawSprite(*half, {20, 20, 60, 60}, eng::Color::White(), false, false, 90); });
  EXPECT_EQ(At({50, 70}), kWhite);
  EXPECT_EQ(At({50, 30}), kBlack);
  // About its bottom-left corner (20, 40) the frame swings to the left of it,
  // the white half nearest the corner.
  Draw([&](eng::ScreenDrawer& d) {
    // The pivot is a fraction of the frame measured from the bottom-left. The turn moves the frame
    // from x 20 to 40 over to x 0 to 20, with the white half at y 30 to 40 and the black one at y
    // 20 to 30.
    d.DrawSprite(*half, {20, 20, 20, 20}, eng::Color::White(), false, false, 90, {0, 0});
  });
  EXPECT_EQ(At({10, 35}), kWhite);
  EXPECT_EQ(At({10, 25}), kBlack);
  EXPECT_EQ(At({30, 30}), kBlack);
}

TEST_F(RenderScreen, ImagesDrawWholeOrInPartWithTint) {
  std::vector<uint8_t> px = {255, 255, 255, 255, 0, 0, 255, 255};  // white, blue
  auto image = eng::Image::FromRGBA(2, 1, px.data());
  Draw([&](eng::ScreenDrawer& d) { d.DrawImage(*image, {0, 0, 100, 50}, {1, 0, 0, 1}); });
  EXPECT_EQ(At({25, 25}), kRed);    // white tinted red
  // The tint multiplies channel by channel: (0, 0, 1) times (1, 0, 0) is black.
  EXPECT_EQ(At({75, 25}), kBlack);  // blue tinted red
  Draw([&](eng::ScreenDrawer& d) {
    // The source rectangle picks only the second pixel, which then stretches over the whole
    // target, so the left side turns blue as well.
    d.DrawImage(*image, {0, 0, 100, 50}, eng::Color::White(), eng::RectI{1, 0, 1, 1});
  });
  EXPECT_EQ(At({25, 25}), kBlue);
}

TEST_F(RenderScreen, WorldPointsMatchTheMainCamera) {
  eng::SetCurrentWorld(&world);
  eng::Object* cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({10, 5, -10});
  cam->AddComponent<eng::Camera>()->orthographicSize = 5;  // 10 px per unit on 100 px
  Vec2 seen;
  eng::Vec3 back;
  renderer = Offscreen(100, 100);
  renderer->AddScreenPass([&](eng::ScreenDrawer& d) {
    // The conversions are asked for inside a pass, while the frame is being drawn, and the results
    // carried out by reference.
    seen = d.WorldToScreen({12, 4, 0});
    back = d.ScreenToWorld({50, 50});
  });
  renderer->RenderFrame(world);
  // The camera's position is at the screen centre (50, 50). Two units to the right give 50 + 2 ×
  // 10 = 70; one unit down gives 50 + 1 × 10 = 60, since screen y runs opposite to world y.
  EXPECT_NEAR(seen.x, 70, 1e-3);
  EXPECT_NEAR(seen.y, 60, 1e-3);
  EXPECT_NEAR(back.x, 10, 1e-4);
  EXPECT_NEAR(back.y, 5, 1e-4);
  EXPECT_FLOAT_EQ(renderer->Dpi(), 160);
  world.Clear();
  // The fixture's world dies with the test, so the global pointer to it must be reset first.
  eng::SetCurrentWorld(nullptr);
}

TEST(RenderWindow, DrawsAndReadsBackOnTheDummyDriver) {
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto renderer = eng::Renderer::CreateWindowed("test", 64, 48, false, true, false);
  if (!renderer) GTEST_SKIP() << "no video driver";
  EXPECT_FALSE(renderer->IsOffscreen());
  EXPECT_NE(renderer->WindowId(), 0u);
  EXPECT_EQ(renderer->OutputSize(), (eng::SizeI{64, 48}));
  eng::World world;
  renderer->AddScreenPass([](eng::ScreenDrawer& d) { d.DrawRect({0, 0, 32, 48}, {0, 1, 0, 1}); });
  renderer->RenderFrame(world);
  // The capture comes after the resize handling, so the last frame has to survive a call that
  // leaves the size unchanged.
  renderer->HandleResize();
  auto frame = renderer->CaptureLastFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->PixelAt(10, 10), kGreen);
  EXPECT_EQ(frame->PixelAt(50, 10), kBlack);
}

}  // namespace
