// Drawing a scene off-screen and reading the pixels back: sorting, mirroring,
// culling, masks, tile layers, the camera's framing and screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Content/TileLayer.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/SortingLayers.hpp"
#include "Engine/Render/SpriteMask.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/Log.hpp"
#include "RenderTestSupport.hpp"

using namespace render_test;
using eng::Vec2;
using eng::Vec3;

namespace {

// 320×180 through a camera of orthographic size 4.5: 20 pixels per unit, the
// world origin at pixel (160, 90).
class RenderScene : public ::testing::Test {
 protected:
  // Some tests call this again after world.Clear(), which destroys the camera. It makes a new
  // camera and also replaces the renderer, so renderer settings from before the call are lost.
  void SetUp() override {
    eng::SetCurrentWorld(&world);
    eng::Object* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<eng::Camera>();
    camera->orthographicSize = 4.5f;
    camera->backgroundColor = {0, 0, 0, 1};
    renderer = Offscreen();
  }
  void TearDown() override {
    // Clear comes while the world is still current; the pointer to it is dropped before the
    // fixture goes.
    world.Clear();
    eng::SetCurrentWorld(nullptr);
  }

  eng::SpriteRenderer* AddSprite(const std::string& frame, Vec3 pos, const std::string& layer = "Default",
                                 int order = 0) {
    // The object is named after its frame. A frame is one unit square, so it covers 20 by 20
    // pixels unless it is scaled.
    eng::Object* o = world.CreateObject(frame);
    o->transform().SetPosition(pos);
    auto* s = o->AddComponent<eng::SpriteRenderer>();
    s->sprite = sheet.Sprite(frame);
    s->sortingLayer = layer;
    s->sortingOrder = order;
    return s;
  }
  // Screen y grows downwards, so world (0, 4) is pixel (160, 10). The numbers hold only for the
  // 320 by 180 output, size 4.5 and a camera at the origin.
  static Vec2 Screen(Vec2 world) { return {160 + world.x * 20, 90 - world.y * 20}; }
  // Reads from the renderer's last frame, so Draw has to come after the scene is changed and
  // before this.
  eng::Color32 At(Vec2 world) { return PixelOf(*renderer, Screen(world)); }
  void Draw() { renderer->RenderFrame(world); }

  TestSheet sheet;
  eng::World world;
  // Owned by the world: dangling after world.Clear() until SetUp sets it again.
  eng::Camera* camera = nullptr;
  std::unique_ptr<eng::Renderer> renderer;
};

TEST_F(RenderScene, ScreenshotHasTheOutputSizeAndShowsTheScene) {
  AddSprite("red", {0, 0, 0});
  Draw();
  auto path = std::filesystem::temp_directory_path() / ("shardfall_shot_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(renderer->SaveScreenshotPNG(path.string()));
  std::string error;
  auto shot = eng::Image::LoadFile(path.string(), error);
  // Removed before the assertion, so a failed load does not leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->width(), 320);
  EXPECT_EQ(shot->height(), 180);
  EXPECT_EQ(shot->PixelAt(160, 90), kRed);
  EXPECT_EQ(shot->PixelAt(5, 5), kBlack);
  // A one-unit sprite covers 20 pixels, centred on its pivot.
  EXPECT_EQ(shot->PixelAt(151, 81), kRed);
  // The sprite spans pixels 150 to 170 across and 80 to 100 down: (151, 81) is just inside its
  // corner, (148, 78) just outside.
  EXPECT_EQ(shot->PixelAt(148, 78), kBlack);
}

TEST_F(RenderScene, NoFrameNoScreenshot) {
  // Nothing has been drawn yet, so the refusal is expected and its log output is kept off stderr.
  eng::SetLogToStderr(false);
  EXPECT_FALSE(renderer->SaveScreenshotPNG("/tmp/never.png"));
  eng::SetLogToStderr(true);
}

TEST_F(RenderScene, HigherLayerThenHigherOrderThenLaterCreationWins) {
  // Created in the losing order each time, so creation order alone would be wrong.
  AddSprite("green", {-3, 0, 0}, "Player");
  // Order 50 still loses to Player's 0, since the order counts only within a layer. In the second
  // pair order decides against creation, and in the third all else is equal, so the later one
  // wins.
  AddSprite("red", {-3, 0, 0}, "Background", 50);
  AddSprite("blue", {0, 0, 0}, "Default", 2);
  AddSprite("red", {0, 0, 0}, "Default", 1);
  AddSprite("red", {3, 0, 0}, "Default", 0);
  AddSprite("blue", {3, 0, 0}, "Default", 0);
  Draw();
  EXPECT_EQ(At({-3, 0}), kGreen);
  EXPECT_EQ(At({0, 0}), kBlue);
  EXPECT_EQ(At({3, 0}), kBlue);
}

TEST_F(RenderScene, UnknownSortingLayerDrawsAsDefault) {
  eng::SetLogToStderr(false);
  // Red is created first, so it ends on top only if its layer counts as Default and its order of 1
  // then beats blue's 0.
  AddSprite("red", {0, 0, 0}, "NoSuchLayer", 1);
  AddSprite("blue", {0, 0, 0}, "Default", 0);
  Draw();
  eng::SetLogToStderr(true);
  EXPECT_EQ(At({0, 0}), kRed);
}

TEST_F(RenderScene, MirroringByHalfTurnFlipAndNegativeScale) {
  // "half" is white on its left, black on its right.
  struct Case {
    const char* what;
    Vec3 euler;
    Vec3 scale;
    bool flipX;
    bool whiteOnLeft;
  };
  // Each mirroring swaps the sides once, so the half turn about y and flipX together cancel out.
  // The half turn about z also swaps left and right.
  const Case cases[] = {
      {"plain", {0, 0, 0}, {1, 1, 1}, false, true},
      {"facing left (half turn about y)", {0, 180, 0}, {1, 1, 1}, false, false},
      {"flipX", {0, 0, 0}, {1, 1, 1}, true, false},
      {"facing left and flipX", {0, 180, 0}, {1, 1, 1}, true, true},
      {"negative x scale", {0, 0, 0}, {-1, 1, 1}, false, false},
      {"upside down by a half turn about z", {0, 0, 180}, {1, 1, 1}, false, false},
  };
  for (const Case& c : cases) {
    // Every case starts from an empty world; Clear takes the camera too, so SetUp has to make it
    // again.
    world.Clear();
    SetUp();
    eng::SpriteRenderer* s = AddSprite("half", {0, 0, 0});
    s->transform().SetEulerAngles(c.euler);
    s->transform().SetLocalScale(c.scale);
    s->flipX = c.flipX;
    Draw();
    // The background is black like the dark half, so it is the white sample that tells which way
    // the sprite faces.
    EXPECT_EQ(At({-0.3f, 0}), c.whiteOnLeft ? kWhite : kBlack) << c.what;
    EXPECT_EQ(At({0.3f, 0}), c.whiteOnLeft ? kBlack : kWhite) << c.what;
  }
}

TEST_F(RenderScene, RotationAndScaleFollowTheTransformHierarchy) {
  eng::Object* parent = world.CreateObject("Parent");
  parent->transform().SetPosition({2, 1, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  eng::SpriteRenderer* s = AddSprite("half", {0, 0, 0});
  // With false the sprite keeps its local values instead of its place in the world: local (0, 0)
  // becomes (2, 1), and the parent's scale doubles its size.
  s->object().SetParent(parent, false);
  s->transform().SetLocalEulerAngles({0, 0, 90});  // white half now on the bottom
  Draw();
  // Two units wide around (2, 1).
  EXPECT_EQ(At({2, 0.5f}), kWhite);
  EXPECT_EQ(At({2, 1.5f}), kBlack);
  EXPECT_EQ(At({2, 1.9f}), kBlack);
  // Two units wide around x = 2 reaches only to 3.
  EXPECT_EQ(At({3.3f, 1}), kBlack) << "drawn beyond its scaled size";
}

TEST_F(RenderScene, OffViewSpritesCostNoDraw) {
  AddSprite("red", {0, 0, 0});
  AddSprite("red", {100, 0, 0});
  AddSprite("red", {0, -40, 0});
  AddSprite("red", {8.4f, 0, 0});  // partly inside the right edge (8 units)
  Draw();
  // The view reaches 8 units to each side and 4.5 up and down, so the sprites at x = 100 and y =
  // -40 are culled. The one at 8.4 begins at 7.9 and counts as drawn.
  EXPECT_EQ(renderer->lastFrameStats().drawn, 2);
  EXPECT_EQ(renderer->lastFrameStats().culled, 2);

  // Moving the camera brings the far one in.
  camera->transform().SetPosition({100, 0, -10});
  Draw();
  EXPECT_EQ(renderer->lastFrameStats().drawn, 1);
  // At still computes as if the camera were at the origin, so this reads the centre of the screen,
  // where the sprite at x = 100 now is.
  EXPECT_EQ(At({0, 0}), kRed);
}

TEST_F(RenderScene, DisabledOrInactiveOrTransparentDrawNothing) {
  AddSprite("red", {-3, 0, 0})->SetEnabled(false);
  AddSprite("red", {0, 0, 0})->object().SetActive(false);
  AddSprite("red", {3, 0, 0})->color = {1, 1, 1, 0};
  AddSprite("red", {5, 0, 0})->color = {0, 0, 1, 1};  // tinted: red × blue is black
  AddSprite("red", {6.5f, 0, 0})->color = {1, 1, 1, 0.5f};
  Draw();
  EXPECT_EQ(At({-3, 0}), kBlack);
  EXPECT_EQ(At({0, 0}), kBlack);
  EXPECT_EQ(At({3, 0}), kBlack);
  EXPECT_EQ(At({5, 0}), kBlack);
  eng::Color32 half = At({6.5f, 0});
  // Half of full red over black is about 128; the tolerance leaves room for rounding in the blend.
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.g, 0);
}

TEST_F(RenderScene, CameraKeepsTheHeightAtAnyAspect) {
  for (auto size : {eng::SizeI{320, 180}, eng::SizeI{390, 180}}) {  // 16:9 and 19.5:9
    renderer = Offscreen(size.w, size.h);
    world.Clear();
    SetUp();
    // SetUp has just put back a renderer of the default size, so the one under test must be made
    // after it.
    renderer = Offscreen(size.w, size.h);
    AddSprite("red", {0, 4, 0});    // top row: y in [3.5, 4.5]
    AddSprite("blue", {0, -4, 0});  // bottom row
    Draw();
    auto frame = renderer->CaptureLastFrame();
    int cx = size.w / 2;
    EXPECT_EQ(frame->PixelAt(cx, 1), kRed) << size.w;
    EXPECT_EQ(frame->PixelAt(cx, size.h - 2), kBlue) << size.w;
    EXPECT_NEAR(camera->ViewSize().y, 9, 1e-4);
    // The height stays at 9 units and the width follows the output: 16 units at 320 by 180, 19.5
    // at 390 by 180.
    EXPECT_NEAR(camera->ViewSize().x, 9 * float(size.w) / float(size.h), 1e-3);
    // Screen and world points agree with what was drawn.
    Vec2 p = camera->WorldToScreenPoint({0, 4, 0});
    EXPECT_NEAR(p.x, cx, 1e-3);
    // The top of the view is y = 4.5, so y = 4 lies half a unit below it, which is 10 pixels at 20
    // per unit.
    EXPECT_NEAR(p.y, 10, 1e-3);
    Vec3 back = renderer->ScreenToWorld(p);
    EXPECT_NEAR(back.y, 4, 1e-4);
  }
}

TEST_F(RenderScene, IntegerScalingUsesWholePixelsPerSpritePixel) {
  // 180 px / 9 units = 20 px per unit, i.e. 5 screen pixels per sprite pixel at
  // 4 px per unit; with 32 as the reference resolution the view cannot scale
  // up by a whole number, so it is left alone.
  renderer->SetIntegerScaling(true);
  renderer->SetReferencePixelsPerUnit(4);
  // 180 / 8.4 = 21.4 pixels per unit is about 5.4 for each sprite pixel at 4 per unit. Rounded
  // down to 5, that makes 5 × 4 = 20.
  camera->orthographicSize = 4.2f;  // 21.4 px per unit: rounds down to 20
  AddSprite("red", {0, 0, 0});
  Draw();
  EXPECT_FLOAT_EQ(camera->screenPixelsPerUnit(), 20);
  EXPECT_EQ(At({0.45f, 0}), kRed);
  EXPECT_EQ(At({0.55f, 0}), kBlack);
}

TEST_F(RenderScene, MasksShowInsideOnesInsideAndOutsideOnesOutside) {
  eng::Object* maskObject = world.CreateObject("SpriteMask");
  maskObject->transform().SetPosition({0, 0, 0});
  maskObject->transform().SetLocalScale({2, 2, 1});  // covers [-1, 1]²
  maskObject->AddComponent<eng::SpriteMask>()->sprite = sheet.Sprite("red");

  // The mask's left edge at x = -1 cuts this sprite: it shows at -0.5 but not at -1.5.
  eng::SpriteRenderer* inside = AddSprite("green", {-1, 0, 0});
  inside->transform().SetLocalScale({3, 1, 1});  // [-2.5, 0.5]
  inside->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
  // Spans x from 0.5 to 1.5, so the mask hides only its lower left part. It shows beside the mask
  // at x = 1.2 and above it at y = 2.5.
  eng::SpriteRenderer* outside = AddSprite("blue", {1, 2, 0});
  outside->transform().SetLocalScale({1, 4, 1});  // y in [0, 4]
  outside->maskInteraction = eng::SpriteMaskInteraction::VisibleOutsideMask;
  Draw();
  EXPECT_EQ(At({-0.5f, 0}), kGreen);
  EXPECT_EQ(At({-1.5f, 0}), kBlack) << "inside-only sprite drawn outside the mask";
  EXPECT_EQ(At({1.2f, 0.5f}), kBlue);
  EXPECT_EQ(At({0.8f, 0.5f}), kBlack) << "outside-only sprite drawn inside the mask";
  EXPECT_EQ(At({0.8f, 2.5f}), kBlue);
  EXPECT_FALSE(At({0, 0}) == kRed) << "the mask itself is drawn";

  // Without any mask, inside-only sprites vanish and outside-only ones show whole.
  maskObject->SetActive(false);
  Draw();
  EXPECT_EQ(At({-0.5f, 0}), kBlack);
  EXPECT_EQ(At({0.8f, 0.5f}), kBlue);
}

TEST_F(RenderScene, TileLayerDrawsVisibleCellsWithTheirFlips) {
  eng::Object* o = world.CreateObject("Ground");
  o->transform().SetPosition({-4, -2, 0});
  auto* layer = o->AddComponent<eng::TileLayer>();
  // Wide enough for a cell far off screen: cell 399 starts at x = -4 + 399 = 395, while the view
  // ends at 8.
  layer->width = 400;
  layer->height = 4;
  layer->sortingLayer = "Tiles";
  // Cells are one unit wide and count from the object's position, so cell (2, 0) covers x from -2
  // to -1 and y from -2 to -1.
  auto cell = [&](int x, int y, const char* frame, bool fx = false, bool fy = false, bool fd = false) {
    eng::TileCell c;
    c.x = x, c.y = y, c.sprite = sheet.Frame(frame), c.flipX = fx, c.flipY = fy, c.flipDiagonal = fd;
    layer->cells.push_back(c);
  };
  cell(0, 0, "red");                       // world [-4, -3] × [-2, -1]
  cell(1, 0, "half");                      // [-3, -2]
  cell(2, 0, "half", true);                // mirrored
  // Swapping the axes turns white on the left into white on top. The picture is then the same from
  // left to right, so this cell and the next look alike.
  cell(3, 0, "half", true, false, true);   // a quarter turn clockwise: white on top
  cell(4, 0, "half", false, false, true);  // the axes swapped: white on top, black below
  cell(399, 3, "blue");                    // far to the right: culled
  // Lies exactly under the red tile, so green would show there if the layers sorted the other way.
  // Though hidden, it still counts among the six drawn.
  AddSprite("green", {-3.5f, -1.5f, 0}, "Background");
  Draw();
  EXPECT_EQ(At({-3.5f, -1.5f}), kRed) << "Tiles sorts above Background";
  EXPECT_EQ(At({-2.8f, -1.5f}), kWhite);
  EXPECT_EQ(At({-2.2f, -1.5f}), kBlack);
  EXPECT_EQ(At({-1.8f, -1.5f}), kBlack);
  EXPECT_EQ(At({-1.2f, -1.5f}), kWhite);
  EXPECT_EQ(At({-0.5f, -1.2f}), kWhite);
  EXPECT_EQ(At({-0.5f, -1.8f}), kBlack);
  EXPECT_EQ(At({0.5f, -1.2f}), kWhite);
  EXPECT_EQ(At({0.5f, -1.8f}), kBlack);
  EXPECT_EQ(renderer->lastFrameStats().culled, 1);
  EXPECT_EQ(renderer->lastFrameStats().drawn, 6);  // five tiles and the sprite
}

TEST_F(RenderScene, NoMainCameraStillDrawsAroundTheOrigin) {
  // Takes away the tag that marks the main camera; the camera itself stays in the world.
  camera->object().SetTag("Untagged");
  AddSprite("red", {0, 0, 0});
  Draw();
  // Checks only the centre, since Screen's scale belongs to the fixture's camera.
  EXPECT_EQ(PixelOf(*renderer, {160, 90}), kRed);
}

TEST_F(RenderScene, ContentReadsRendererFieldsByName) {
  eng::Object* o = world.CreateObject("FromContent");
  auto* s = o->AddComponent<eng::SpriteRenderer>();
  // Finds no local objects or components. None of the fields read here refers to one: the sprite
  // is given by its content path.
  struct NoRefs : eng::ReadContext {
    eng::Object* FindLocalObject(const std::string&) override { return nullptr; }
    eng::Component* FindLocalComponent(const std::string&) override { return nullptr; }
  } ctx;
  eng::ReadComponentFields(*s,
                           {{"sprite", sheet.Frame("blue")},
                            {"color", {1, 1, 1, 0.5}},
                            {"flipX", true},
                            {"sortingLayer", "Effects"},
                            {"sortingOrder", 3},
                            {"maskInteraction", "VisibleOutsideMask"}},
                           ctx);
  EXPECT_TRUE(ctx.errors.empty());
  ASSERT_TRUE(s->sprite);
  EXPECT_EQ(s->sprite->frameName, "blue");
  EXPECT_TRUE(s->flipX);
  EXPECT_EQ(s->sortingLayer, "Effects");
  EXPECT_EQ(s->sortingOrder, 3);
  EXPECT_EQ(s->maskInteraction, eng::SpriteMaskInteraction::VisibleOutsideMask);
  eng::Json written = eng::WriteComponentFields(*s);
  EXPECT_EQ(written["sprite"], sheet.Frame("blue"));
  // The enum is read by name but written as its number, while the sprite is written back as the
  // path it was read from.
  EXPECT_EQ(written["maskInteraction"], 2);

  eng::ReadComponentFields(*s, {{"maskInteraction", "Sometimes"}}, ctx);
  // The list was empty after the first read, so what it holds now comes from the unknown name.
  EXPECT_FALSE(ctx.errors.empty());
}

TEST(RenderSortingLayers, TheShippedListIsInDrawingOrder) {
  ASSERT_TRUE(eng::LoadSortingLayers(std::string(SHARDFALL_SOURCE_DIR) + "/Content/Settings/SortingLayers.json"));
  const auto& names = eng::SortingLayerNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "Background");
  // A lower index is drawn earlier and so lies further back. Only these pairs and the first name
  // are fixed, so a layer may be added between them.
  EXPECT_LT(eng::SortingLayerIndex("Background"), eng::SortingLayerIndex("Default"));
  EXPECT_LT(eng::SortingLayerIndex("Enemies"), eng::SortingLayerIndex("Player"));
  EXPECT_LT(eng::SortingLayerIndex("Player"), eng::SortingLayerIndex("Effects"));
  EXPECT_LT(eng::SortingLayerIndex("Foreground"), eng::SortingLayerIndex("UI"));
}

}  // namespace
