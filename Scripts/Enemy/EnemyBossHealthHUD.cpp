#include "Scripts/Enemy/EnemyBossHealthHUD.hpp"

#include <string>

#include "Engine/Core/World.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"

namespace game {

void EnemyBossHealthHUD::SetupHealthbarBoss(EnemyHealth& mEnemyHealth, const std::string& bossName,
                                            eng::Vec3 position) {
  bossHealth = &mEnemyHealth;
  bound = true;
  if (eng::ui::Text* name = bossNameText.Get()) name->text = bossName;
  transform().SetPosition(position);
  eng::Log("Boss health bar at {} {}", position.x, position.y);
}

void EnemyBossHealthHUD::Update() {
  if (!bound) return;
  const EnemyHealth* boss = bossHealth.Get();
  if (!boss || boss->isDead) {
    world().Destroy(&object());  // its boss dead or gone: the bar goes with it
    return;
  }
  const float fill =
      boss->maxHealth > 0 ? static_cast<float>(boss->currentHealth) / static_cast<float>(boss->maxHealth) : 0;
  if (eng::ui::Image* image = healthFill.Get()) image->SetFillAmount(fill);
  if (eng::ui::Text* label = healthText.Get()) {
    std::string text = std::to_string(boss->currentHealth) + "/" + std::to_string(boss->maxHealth);
    if (label->text != text) label->text = std::move(text);
  }
}

void EnemyBossHealthHUD::Reflect(eng::TypeBuilder<EnemyBossHealthHUD>& t) {
  t.Field("healthFill", &EnemyBossHealthHUD::healthFill)
      .Field("healthText", &EnemyBossHealthHUD::healthText)
      .Field("bossNameText", &EnemyBossHealthHUD::bossNameText)
      .State("bossHealth", &EnemyBossHealthHUD::bossHealth)
      .State("bound", &EnemyBossHealthHUD::bound);
}

}  // namespace game
