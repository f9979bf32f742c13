/*
 * Gives an orb its opening burst, then waits for the character to touch it. Awake pushes the body,
 * Start looks up the character's parts and the run's timer, and both trigger callbacks lead into
 * TryTake, which decides whether the orb is used. Until TryTake gets past its checks nothing
 * changes, so an orb that could not be used can be tried again on the next contact.
 */
#include "Scripts/Items/HealingOrbs.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"

namespace game {

// Both pushes have the same size, so the orb leaves at 45 degrees, left or right by the sign of v.
// A draw of -1.5 gives v = -150: 150 to the left and 150 up.
void BurstOut(eng::Rigidbody2D& body) {
  const float v = eng::Rng().Range(-HealingOrbs::kBurstDraw, HealingOrbs::kBurstDraw) * HealingOrbs::kBurstScale;
  const float push = std::abs(v);
  body.AddForce({v < 0 ? -push : push, 0});
  body.AddForce({0, push});
}

// Minutes are halved in integers, so the share grows every second minute. A draw of 3 at minute 5
// gives 3 + 2 = 5; a draw of 6 at minute 9 would give 10, exactly the cap.
std::int32_t HealingOrbs::HealPercent(std::int32_t drawn, std::int32_t minutes) {
  return std::min(eng::AddWrap(drawn, minutes / 2), kMaxPercent);
}

void HealingOrbs::Awake() {
  if (!rigidbody2D) rigidbody2D = GetComponent<eng::Rigidbody2D>();
  if (eng::Rigidbody2D* body = rigidbody2D.Get()) BurstOut(*body);
}

void HealingOrbs::Start() {
  FindPlayer();
  if (eng::Object* controller = world().FindWithTag(tags::kGameController)) timer = controller->GetComponent<Timer>();
}

// Looks for the health part on the body trigger's object and its parents first, and on the
// player-tagged object only if that finds none. The audio manager is borrowed from the health
// part, so without one there is no sound.
void HealingOrbs::FindPlayer() {
  if (eng::Object* body = world().FindWithTag(tags::kPlayerBody)) {
    playerStats = body->GetComponent<PlayerStatsCalculator>();
    playerHealth = body->GetComponentInParent<PlayerHealth>();
  }
  if (!playerHealth)
    if (eng::Object* player = world().FindWithTag(tags::kPlayer)) playerHealth = player->GetComponent<PlayerHealth>();
  if (PlayerHealth* health = playerHealth.Get()) audio = health->audioManager;
}

// Adds the character's healing bonus, or 0 while FindPlayer has not found the stats.
void HealingOrbs::SetupHeals(std::int32_t heals) {
  const PlayerStatsCalculator* stats = playerStats.Get();
  healsAmount = eng::AddWrap(heals, stats ? stats->healingAmount : 0);
}

void HealingOrbs::OnTriggerEnter2D(eng::Collider2D& other) { TryTake(other); }
// A character standing on an orb at full health takes it once it is hurt.
void HealingOrbs::OnTriggerStay2D(eng::Collider2D& other) { TryTake(other); }

// The checks run before the draw and before taken is set, so a full bar or a dead character leaves
// the orb untouched.
void HealingOrbs::TryTake(eng::Collider2D& other) {
  if (taken) return;
  const eng::Object& touched = other.object();
  if (!touched.CompareTag(tags::kPlayer) && !touched.CompareTag(tags::kPlayerBody)) return;
  // Tries again when the character was not there at Start.
  if (!playerHealth) FindPlayer();
  PlayerHealth* health = playerHealth.Get();
  if (!health || health->isDead) return;
  const Timer* clock = timer.Get();
  // Without a timer the run counts as minute 0 and the share is the bare draw.
  const std::int32_t minutes = clock ? clock->timerMinutesCounter : 0;
  if (healType == kHealth) {
    if (health->currentHealth >= health->maxHealth) return;
    const std::int32_t percent = HealPercent(eng::Rng().Range(kHealthDrawMin, kHealthDrawMax + 1), minutes);
    health->Healing(static_cast<float>(eng::Percent(health->maxHealth, percent)));
    if (healsSplatter)
      for (int i = 0; i < kSplatters; ++i) world().Instantiate(*healsSplatter, transform().position());
  } else if (healType == kShield) {
    if (health->currentShield >= health->maxShield) return;
    const std::int32_t percent = HealPercent(eng::Rng().Range(kShieldDrawMin, kShieldDrawMax + 1), minutes);
    health->Shielding(eng::Percent(health->maxShield, percent));
  } else {
    // An orb of another type gives nothing and stays.
    return;
  }
  // Set as soon as the heal is given, so a further enter or stay contact cannot heal twice.
  taken = true;
  if (AudioManager* sounds = audio.Get()) sounds->PlayRandomly(kHealCue);
  world().Destroy(&object());
}

void HealingOrbs::Reflect(eng::TypeBuilder<HealingOrbs>& t) {
  t.Field("healType", &HealingOrbs::healType)
      .Field("healsSplatter", &HealingOrbs::healsSplatter)
      .Field("rigidbody2D", &HealingOrbs::rigidbody2D)
      .State("healsAmount", &HealingOrbs::healsAmount)
      .State("playerStats", &HealingOrbs::playerStats)
      .State("playerHealth", &HealingOrbs::playerHealth)
      .State("audio", &HealingOrbs::audio)
      .State("timer", &HealingOrbs::timer)
      .State("taken", &HealingOrbs::taken)
      .Op("SetupHeals", &HealingOrbs::SetupHeals);
}

}  // namespace game
