// The shipped screens laid out and drawn at every aspect a phone or a desktop
// window has, from 4:3 to 21:9: the gameplay HUD's panels and controls keep
// apart and on the screen, the story text wraps inside the screen, and
// "Loading..." stays clear of the title character.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Render/Image.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/Render/Renderer.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/UI/UIModule.hpp"
#include "Engine/UI/UISystem.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/MainMenu/UITextMeshTypingEffect.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using eng::RectF;

// The size in pixels of the offscreen renderer that DrawAt creates; the name only labels failures.
struct ScreenSize {
  const char* name;
  int w, h;
};
// All but the first are 720 high, so from 16:9 on only the width grows: 1560 / 720 is 19.5:9 and
// 1680 / 720 is 21:9.
const std::vector<ScreenSize> kScreens = {
    {"4:3", 1024, 768}, {"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"21:9", 1680, 720}};

// For failure messages only. The casts drop the fraction, so an edge at -0.4 prints as 0 and can
// look inside the screen when the check says it is not.
std::string Describe(const RectF& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.w)) + " x " +
         std::to_string(int(r.h)) + ")";
}
bool Overlap(const RectF& a, const RectF& b) { return !RectF::Intersect(a, b).Empty(); }
// Edges count as inside, so a panel flush with the screen's border passes. y grows downwards,
// which makes bottom() the larger value.
bool Inside(const RectF& inner, const RectF& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

// The shared test world with every module a drawn frame needs, as the game starts them.
class ScreenLayoutTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    eng::SetLogToStderr(false);
    UseShippedScenes();
    UseAnalytics();
    // The settings are loaded before physics is installed. A failed assertion in SetUp makes
    // GoogleTest skip the test's body, so no layout is judged on a half-built world.
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json"));
    eng::InstallPhysics(world);
    UseAnimation();
    eng::InstallRender(world);
    eng::InstallAudio(world);
    eng::InstallUI(world);
    // Written before any test loads a scene, so that a scene which reads the choice finds it.
    store.SetString("CharSelected", "Character-Kyudo");
  }
  void TearDown() override {
    // The UI was handed this renderer by reference, so it is detached before the renderer is
    // destroyed, and both come before the base class takes down the world.
    eng::DetachUIRenderer(world);
    renderer.reset();
    GameWorldFixture::TearDown();
    eng::SetLogToStderr(true);
  }

  // Loads the scene and plays it in steps of 1/60 s, about 180 frames for 3 s. The assertion
  // leaves only this method: a test that calls it still goes on after a failed load.
  void Load(const std::string& scene, float seconds) {
    ASSERT_TRUE(world.LoadSceneNow(scene)) << scene;
    for (float t = 0; t < seconds; t += 1.0f / 60) world.Frame(1.0f / 60);
  }
  // Draws the current frame on a screen of that size.
  void DrawAt(const ScreenSize& size) {
    // The assignment below destroys the renderer of the previous size, so the UI has to let go of
    // it first.
    eng::DetachUIRenderer(world);
    renderer = eng::Renderer::CreateOffscreen(size.w, size.h);
    ASSERT_TRUE(renderer);
    eng::AttachUIRenderer(world, *renderer);
    // Only draws: no world.Frame runs here, so game time stands still and the four sizes show the
    // same moment.
    renderer->RenderFrame(world);
    // Rect, Letters and this rectangle all speak of the size drawn last, so DrawAt has to come
    // before them.
    screen = {0, 0, float(size.w), float(size.h)};
  }
  // The drawn rectangle of the active object of that name.
  RectF Rect(const std::string& name) {
    eng::Object* o = world.Find(name);
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so the failure
    // is recorded here and an empty rectangle returned. That rectangle may well pass the caller's
    // own check; this line is what reports the missing object.
    EXPECT_TRUE(o) << name;
    if (!o) return {};
    const eng::ui::LaidOutElement* e = world.GetSystem<eng::ui::UISystem>()->Relayout().Find(o);
    EXPECT_TRUE(e) << name << " is not laid out";
    return e ? e->screenRect : RectF{};
  }
  // Where a label's letters were drawn (its image without the outline's margin).
  RectF Letters(const std::string& name) {
    eng::Object* o = world.Find(name);
    auto* text = o ? o->GetComponent<eng::ui::Text>() : nullptr;
    EXPECT_TRUE(text && text->renderedImage()) << name << " drew nothing";
    if (!text || !text->renderedImage()) return {};
    // The same scale, outline and shadow as the label's own, so that MarginPixels gives the margin
    // its image was drawn with. A look left at its defaults could cut off too much or too little.
    eng::ui::TextLook look;
    look.pixelsPerUnit = world.GetSystem<eng::ui::UISystem>()->Relayout().Find(o)->pixelsPerUnit.y;
    look.outlineColor = text->outlineColor;
    look.outlineWidth = text->outlineWidth;
    look.shadowColor = text->shadowColor;
    look.shadowOffset = text->shadowOffset;
    float m = float(look.MarginPixels());
    const auto& image = *text->renderedImage();
    // The margin is on both sides, so it comes off twice: an image of 200 x 50 with a margin of 4
    // leaves 192 x 42. That is then placed in the label's rectangle by the label's alignment,
    // since the letters seldom fill it.
    return eng::ui::PlaceInRect({float(image.width()) - 2 * m, float(image.height()) - 2 * m}, Rect(name),
                                text->alignment);
  }

  std::unique_ptr<eng::Renderer> renderer;
  RectF screen;
};

TEST_F(ScreenLayoutTest, TheGameplayHudKeepsItsPanelsAndControlsApartAndOnTheScreen) {
  Load("PreparationScene", 3);  // past the spawn intro, the objective line shown
  const std::vector<std::string> panels = {"Healthbar", "ItemsPanel", "TopCenter", "CurrenciesBackground"};
  const std::vector<std::string> controls = {"Button-Area-Left", "Button-Area-Right",    "Button-Jump", "Button-Slide",
                                             "Button-Attack",    "Button-Area-Interact", "Button-M1",   "Button-M2"};
  for (const ScreenSize& size : kScreens) {
    SCOPED_TRACE(size.name);
    DrawAt(size);
    std::vector<std::string> all = panels;
    all.insert(all.end(), controls.begin(), controls.end());
    for (const std::string& name : all) EXPECT_TRUE(Inside(Rect(name), screen)) << name << " " << Describe(Rect(name));
    // j starts after i, so each pair is compared once and no element with itself: 12 names give 66
    // pairs for each size.
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j)
        EXPECT_FALSE(Overlap(Rect(all[i]), Rect(all[j])))
            << all[i] << " " << Describe(Rect(all[i])) << " covers " << all[j] << " " << Describe(Rect(all[j]));
    // The letters are measured rather than the label's rectangle, which can be larger than the
    // line it holds. They are held against the controls only, not the panels.
    RectF objective = Letters("ObjectivesText");
    EXPECT_TRUE(Inside(objective, screen)) << "objective line " << Describe(objective);
    for (const std::string& name : controls)
      EXPECT_FALSE(Overlap(objective, Rect(name))) << "the objective line runs under " << name;
  }
}

TEST_F(ScreenLayoutTest, EveryStoryPageWrapsWellInsideTheScreen) {
  Load("Cutscene", 0.5f);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    // Each page in turn, its text typed out in full.
    for (int other = 1; other <= 3; ++other)
      world.Find("Story Page " + std::to_string(other))->SetActive(other == page);
    eng::Object* label = world.Find("Story Text " + std::to_string(page));
    ASSERT_TRUE(label);
    // The full text is put in directly instead of waiting for the typing. No frame runs between
    // here and the drawing, so the typing effect has no chance to put a partial text back.
    label->GetComponent<eng::ui::Text>()->text = label->GetComponent<game::UITextMeshTypingEffect>()->fullText;
    for (const ScreenSize& size : kScreens) {
      SCOPED_TRACE(size.name);
      DrawAt(size);
      RectF story = Letters(label->name());
      // Four percent of the width at each side, about 41 pixels at 1024 and 67 at 1680. Above and
      // below, the text only has to be on the screen.
      float margin = screen.w * 0.04f;
      EXPECT_GE(story.x, margin) << Describe(story);
      EXPECT_LE(story.right(), screen.w - margin) << Describe(story);
      EXPECT_TRUE(Inside(story, screen)) << Describe(story);
      EXPECT_FALSE(Overlap(story, Rect("Button-Skip")));
      RectF next = Rect("Button-Next-" + std::to_string(page));
      EXPECT_FALSE(Overlap(story, next)) << Describe(next);
      EXPECT_TRUE(Inside(next, screen)) << Describe(next);
      EXPECT_FALSE(Overlap(next, Rect("Button-Skip")));
    }
  }
}

TEST_F(ScreenLayoutTest, LoadingStaysClearOfTheTitleAndItsCharacter) {
  Load("Opening", 0.1f);
  eng::Object* hero = world.Find("Title-Hero");
  ASSERT_TRUE(hero);
  for (const ScreenSize& size : kScreens) {
    SCOPED_TRACE(size.name);
    DrawAt(size);
    // World y grows upwards and screen y downwards, so the top left corner is the smallest x with
    // the largest y. Taking min.y there would give the rectangle a negative height. The conversion
    // belongs to the renderer of this size, so it is repeated after each DrawAt.
    eng::Bounds2D b = hero->GetComponent<eng::SpriteRenderer>()->bounds();
    eng::Vec2 topLeft = renderer->WorldToScreen({b.min.x, b.max.y, 0});
    eng::Vec2 bottomRight = renderer->WorldToScreen({b.max.x, b.min.y, 0});
    RectF heroRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    RectF loading = Letters("Loading Text");
    EXPECT_TRUE(Inside(loading, screen)) << Describe(loading);
    EXPECT_FALSE(Overlap(loading, heroRect)) << "Loading " << Describe(loading) << " hero " << Describe(heroRect);
    EXPECT_FALSE(Overlap(loading, Rect("Logo")));
  }
}

}  // namespace
