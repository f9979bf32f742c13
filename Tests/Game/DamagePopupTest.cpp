// The damage number: the colours and texts of enemy and player damage, and
// its fade out.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Scripts/DamagePopup.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

class DamagePopupFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    popupObject = world.CreateObject("DamagePopup");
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
  const Case cases[] = {
      {true, true, true, "12!", game::DamagePopup::kCritColor},
      {false, true, true, "12", game::DamagePopup::kPoisonColor},
      {false, false, true, "12", game::DamagePopup::kBleedColor},
      {false, false, false, "12", game::DamagePopup::kPlainColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.crit) + std::to_string(c.poison) + std::to_string(c.bleed));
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
  popup->SetTextPlayer(7, true);
  EXPECT_EQ(label->text, "Immune!");
  EXPECT_EQ(label->color, game::DamagePopup::kImmuneColor);
}

TEST_F(DamagePopupFixture, ItFadesOutAndGoesInAboutThreeQuartersOfASecond) {
  const eng::Handle<eng::Object> shown(popupObject);
  for (int i = 0; i < 7; ++i) world.Frame(0.1f);
  ASSERT_TRUE(shown);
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
  ASSERT_TRUE(popup->textMesh);
  popup->SetTextPlayer(9, false);
  EXPECT_EQ(popup->textMesh->text, "9");
  EXPECT_EQ(popup->textMesh->color, game::DamagePopup::kPlayerHurtColor);
}

}  // namespace
