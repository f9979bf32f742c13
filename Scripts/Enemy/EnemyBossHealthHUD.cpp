/*
 * Keeps one bar in step with one EnemyHealth. SetupHealthbarBoss hands over the boss as a handle,
 * and from then on Update reads its health, or destroys the bar's own object once the handle is
 * empty or the boss is dead. The row is worked out afresh in Update from the order of the parent's
 * children, so later bars move up when an earlier one goes.
 */
#include "Scripts/Enemy/EnemyBossHealthHUD.hpp"

#include <string>

#include "Engine/Core/World.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"

namespace game {
namespace {

constexpr float kRowSpacing = 95;  // canvas units between two bosses' bars, one under the other

}  // namespace

void EnemyBossHealthHUD::SetupHealthbarBoss(EnemyHealth& mEnemyHealth, const std::string& bossName,
                                            eng::Vec3 position) {
  bossHealth = &mEnemyHealth;
  // Tells a bar still waiting for its boss from one whose boss is gone: the handle is empty in
  // both cases, but only the second may destroy the bar.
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
  StackUnderEarlierBars();
  // The casts keep the fraction: 30 of 120 fills 0.25, where whole-number division would give 0. A
  // maximum of 0 shows an empty bar instead of dividing by zero.
  const float fill =
      boss->maxHealth > 0 ? static_cast<float>(boss->currentHealth) / static_cast<float>(boss->maxHealth) : 0;
  if (eng::ui::Image* image = healthFill.Get()) image->SetFillAmount(fill);
  if (eng::ui::Text* label = healthText.Get()) {
    std::string text = std::to_string(boss->currentHealth) + "/" + std::to_string(boss->maxHealth);
    if (label->text != text) label->text = std::move(text);
  }
}

// Two bosses' bars would lie on one another: each takes the row of its place among the live bars.
void EnemyBossHealthHUD::StackUnderEarlierBars() {
  auto* rect = GetComponent<eng::ui::RectTransform>();
  const eng::Object* parent = object().parent();
  if (!rect || !parent) return;
  int row = 0;
  // Counts the bars ahead of this one and stops at itself: with two ahead, row is 2 and y is -190.
  // A bar already marked for destruction isn't counted, so its row is free before it has left the
  // parent.
  for (const eng::Object* sibling : parent->children()) {
    if (sibling == &object()) break;
    if (const auto* other = sibling->GetComponent<EnemyBossHealthHUD>(); other && !sibling->IsDestroyPending()) ++row;
  }
  const eng::Vec2 at{0, -kRowSpacing * static_cast<float>(row)};
  if (rect->anchoredPosition.x != at.x || rect->anchoredPosition.y != at.y) rect->anchoredPosition = at;
}

void EnemyBossHealthHUD::Reflect(eng::TypeBuilder<EnemyBossHealthHUD>& t) {
  t.Field("healthFill", &EnemyBossHealthHUD::healthFill)
      .Field("healthText", &EnemyBossHealthHUD::healthText)
      .Field("bossNameText", &EnemyBossHealthHUD::bossNameText)
      .State("bossHealth", &EnemyBossHealthHUD::bossHealth)
      .State("bound", &EnemyBossHealthHUD::bound);
}

}  // namespace game
