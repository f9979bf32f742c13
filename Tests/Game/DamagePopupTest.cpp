// The damage number: the colours and texts of enemy and player damage, the
// outline that keeps each readable, and its fade out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Scripts/DamagePopup.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

// Checks the damage number on a bare popup with one child label, and once more on the shipped
// template. Each test calls SetText or SetTextPlayer and then reads the label's text, colour and
// outline, or runs frames and watches the alpha fall until the object is gone.
class DamagePopupFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    popupObject = world.CreateObject("DamagePopup");
    // The label is created before the popup component is added. Nothing here links the two, so the
    // popup has to find the text among its own children.
    label = world.CreateObject("Text", popupObject)->AddComponent<eng::ui::FloatingText>();
    popup = popupObject->AddComponent<game::DamagePopup>();
  }

  eng::Object* popupObject = nullptr;
  eng::ui::FloatingText* label = nullptr;
  game::DamagePopup* popup = nullptr;
};

TEST_F(DamagePopupFixture, EnemyDamageTakesTheColourOfTheFirstFlagThatHolds) {
  struct Case {
    bool crit, poison, bleed;
    const char* text;
    eng::Color color;
  };
  // Each row drops the strongest flag of the row before, which fixes the order: critical, then
  // poison, then bleed, then plain. Only a critical adds the exclamation mark.
  const Case cases[] = {
      {true, true, true, "12!", game::DamagePopup::kCritColor},
      {false, true, true, "12", game::DamagePopup::kPoisonColor},
      {false, false, true, "12", game::DamagePopup::kBleedColor},
      {false, false, false, "12", game::DamagePopup::kPlainColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.crit) + std::to_string(c.poison) + std::to_string(c.bleed));
    // Starts nearly faded, so a SetText that changed only the hue and kept the old alpha would
    // fail the colour comparison.
    label->color.a = 0.2f;
    popup->SetText(12, c.crit, c.poison, c.bleed);
    EXPECT_EQ(popup->damage, 12);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->color, c.color) << "alpha back to 1 too";
  }
  EXPECT_EQ(game::DamagePopup::kCritColor, (eng::Color{1, 61 / 255.f, 0, 1}));
}

TEST_F(DamagePopupFixture, PlayerDamageIsImmuneOrTheHurtColour) {
  popup->SetTextPlayer(7, false);
  EXPECT_EQ(label->text, "7");
  EXPECT_EQ(label->color, game::DamagePopup::kPlayerHurtColor);
  // The amount is the same as above; when immune, the word replaces the number altogether.
  popup->SetTextPlayer(7, true);
  EXPECT_EQ(label->text, "Immune!");
  EXPECT_EQ(label->color, game::DamagePopup::kImmuneColor);
}

TEST_F(DamagePopupFixture, EveryColourGetsTheOutlineThatStandsApartFromItMost) {
  using game::DamagePopup;
  // The sRGB curve undone: a straight line near black and a power curve above it. Luminance has to
  // be summed from linear values.
  auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  auto luminance = [&](eng::Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); };
  // The WCAG contrast ratio. The lighter colour goes on top, so the order of the arguments does
  // not matter; white against black gives 1.05 / 0.05 = 21.
  auto contrast = [&](eng::Color a, eng::Color b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
  };
  struct Case {
    const char* what;
    std::function<void()> show;
    eng::Color outline;
  };
  // Only the bleed and player-hurt colours take the light outline; the other four take the dark
  // one.
  const Case cases[] = {
      {"critical", [&] { popup->SetText(5, true, false, false); }, DamagePopup::kDarkOutline},
      {"poison", [&] { popup->SetText(5, false, true, false); }, DamagePopup::kDarkOutline},
      {"bleed", [&] { popup->SetText(5, false, false, true); }, DamagePopup::kLightOutline},
      {"plain", [&] { popup->SetText(5, false, false, false); }, DamagePopup::kDarkOutline},
      {"immune", [&] { popup->SetTextPlayer(5, true); }, DamagePopup::kDarkOutline},
      {"player hurt", [&] { popup->SetTextPlayer(5, false); }, DamagePopup::kLightOutline},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.show();
    EXPECT_EQ(label->outlineColor, c.outline);
    // At least the contrast asked of body text, whatever lies behind the outline.
    EXPECT_GE(contrast(label->color, label->outlineColor), 4.5f);
  }
}

TEST_F(DamagePopupFixture, ItFadesOutAndGoesInAboutThreeQuartersOfASecond) {
  // A handle turns empty when its object is destroyed, which a raw pointer could not show.
  const eng::Handle<eng::Object> shown(popupObject);
  for (int i = 0; i < 7; ++i) world.Frame(0.1f);
  ASSERT_TRUE(shown);
  // The alpha falls by 1.3 a second: after 0.7 s it is 1 - 0.91 = 0.09. One more frame of 0.1 s
  // would take it to -0.04, and the popup is gone.
  EXPECT_NEAR(label->color.a, 1 - 1.3f * 0.7f, 1e-4f);
  world.Frame(0.1f);
  EXPECT_FALSE(shown);
}

// The shipped popup, as the player's and the enemies' health make them.
using DamagePopupContent = gametest::GameWorldFixture;

TEST_F(DamagePopupContent, TheShippedTemplateShowsItsNumberOnItsLabel) {
  UseShippedScenes();
  const auto tmpl = eng::Assets().Load<eng::Template>("Templates/Effects/DamagePopup.template.json");
  ASSERT_TRUE(tmpl);
  eng::Object* copy = world.Instantiate(*tmpl, {1, 2, 0});
  auto* popup = copy ? copy->GetComponent<game::DamagePopup>() : nullptr;
  ASSERT_NE(popup, nullptr);
  // In the shipped template the label must be reachable through the component itself, as the
  // checks below read it from there.
  ASSERT_TRUE(popup->textMesh);
  popup->SetTextPlayer(9, false);
  EXPECT_EQ(popup->textMesh->text, "9");
  EXPECT_EQ(popup->textMesh->color, game::DamagePopup::kPlayerHurtColor);
  // Outlined, and drawn opaque for most of its fade: a fading critical stays
  // bright orange over a dark enemy instead of sinking into it.
  EXPECT_GT(popup->textMesh->outlineWidth, 0);
  // The drawn opacity is not the alpha itself: at half alpha the text is still fully opaque, and
  // only near the end, as at 0.1, does it drop.
  popup->textMesh->color.a = 0.5f;
  EXPECT_FLOAT_EQ(popup->textMesh->DrawnOpacity(), 1);
  popup->textMesh->color.a = 0.1f;
  EXPECT_LT(popup->textMesh->DrawnOpacity(), 0.5f);
}

}  // namespace
