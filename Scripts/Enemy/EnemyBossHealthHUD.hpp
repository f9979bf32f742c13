#pragma once
// A boss's health bar on the HUD: made by the boss as it is created
// (EnemyBehaviour, which calls SetupHealthbarBoss), it shows the boss's name,
// fills as current ÷ maximum health, reads "current/maximum" and goes when
// the boss dies. The bars of a fight's bosses stand one under the other
// below the HUD's top panel.
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class EnemyHealth;

class EnemyBossHealthHUD : public eng::Component {
  ENG_COMPONENT(EnemyBossHealthHUD)
 public:
  eng::Handle<eng::ui::Image> healthFill;
  eng::Handle<eng::ui::Text> healthText, bossNameText;

  eng::Handle<EnemyHealth> bossHealth;
  bool bound = false;  // given its boss

  void Update() override;
  void SetupHealthbarBoss(EnemyHealth& mEnemyHealth, const std::string& bossName, eng::Vec3 position);

  static void Reflect(eng::TypeBuilder<EnemyBossHealthHUD>& t);

 private:
  void StackUnderEarlierBars();
};

}  // namespace game
