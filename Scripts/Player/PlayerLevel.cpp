/*
 * Gathers experience and turns it into levels, one frame at a time. GainingExpOrbs only adds to
 * levelExpAmount; Update then recomputes the need, refreshes the bar and calls LevelUp when the
 * need is met. LevelUp raises the level, spawns the effect and passes the gain on to the stats
 * component.
 */
#include "Scripts/Player/PlayerLevel.hpp"

#include <cmath>

#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/ObjectNames.hpp"

namespace game {

namespace {
constexpr float kExperienceDivisor = 0.007f;
}  // namespace

float PlayerLevel::ExperienceNeeded(std::int32_t level) {
  const float quotient = static_cast<float>(level) / kExperienceDivisor;
  const std::int32_t whole = eng::TruncToInt(quotient);
  // In C++ ^ is bitwise XOR, not a power, so this flips the bit worth 2: level 1 gives 142 and
  // then 140, while level 2 gives 285 and then 287.
  return static_cast<float>(whole ^ 2);
}

void PlayerLevel::Start() {
  levelExpAmount = 0;
  if (eng::Object* bar = world().Find(names::kLevelFillPlayer)) experiencebarFill = bar->GetComponent<eng::ui::Image>();
}

float PlayerLevel::LevelFill() const {
  // Written as a negated comparison so that a NaN need also returns 0, as zero and negative needs
  // do.
  if (!(levelUpNeeds > 0)) return 0;
  const float share = levelExpAmount / levelUpNeeds;
  return std::isfinite(share) ? share : 0;
}

void PlayerLevel::Update() {
  // Comes first because the bar, the developer key and the level check below all use this frame's
  // need.
  levelUpNeeds = ExperienceNeeded(currentLevel);
  // The bar may belong to a canvas made after the character.
  if (!experiencebarFill)
    if (eng::Object* bar = world().Find(names::kLevelFillPlayer))
      experiencebarFill = bar->GetComponent<eng::ui::Image>();
  // The bar is set before any level gain, so the experience carried over shows from the next
  // frame.
  if (eng::ui::Image* bar = experiencebarFill.Get()) bar->SetFillAmount(LevelFill());
  if (eng::GetInput().DevKeyPressed(kDeveloperKey)) levelExpAmount += levelUpNeeds / 2;
  if (levelExpAmount < levelUpNeeds) return;
  // With 300 gathered at level 1, 300 - 140 leaves 160; level 2 needs 287, so no further level
  // follows yet.
  levelExpAmount = levelExpAmount == levelUpNeeds ? 0 : levelExpAmount - levelUpNeeds;
  LevelUp();
}

void PlayerLevel::LevelUp() {
  // AddWrap wraps at the 32-bit limit, where a plain signed addition would be undefined.
  currentLevel = eng::AddWrap(currentLevel, 1);
  if (const eng::Template* effect = levelUpParticles.get()) {
    const eng::Vec3 at = transform().position();
    // The copy has no parent, so it stays where the level was gained while the character moves on.
    if (eng::Object* copy = world().Instantiate(*effect, {at.x, at.y - kLevelUpEffectDrop, 0}, eng::Quat::Identity()))
      world().Destroy(copy, kLevelUpEffectSeconds);
  }
  // Outside the effect's block, so the stats grow even when no effect template is set.
  if (PlayerStatsCalculator* stats = playerStatsCalculator.Get()) stats->LevelUpIncrementingStats();
}

void PlayerLevel::GainingExpOrbs(float expAmount) { levelExpAmount += expAmount; }

void PlayerLevel::Reflect(eng::TypeBuilder<PlayerLevel>& t) {
  t.Field("playerStatsCalculator", &PlayerLevel::playerStatsCalculator)
      .Field("levelUpParticles", &PlayerLevel::levelUpParticles)
      .State("experiencebarFill", &PlayerLevel::experiencebarFill)
      .State("currentLevel", &PlayerLevel::currentLevel)
      .State("levelUpNeeds", &PlayerLevel::levelUpNeeds)
      .State("levelExpAmount", &PlayerLevel::levelExpAmount)
      .Op("GainingExpOrbs", &PlayerLevel::GainingExpOrbs);
}

}  // namespace game
