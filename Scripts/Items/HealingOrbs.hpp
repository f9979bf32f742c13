#pragma once
// A healing orb: bursts out of where it is created and, when the character
// touches it while there is something to restore, heals a share of the
// maximum health ("Health") or shield ("Shield") and goes. A full bar leaves
// the orb where it is, to be taken later.
//
// The share, p %, grows with the run's whole minutes m: a health orb draws p
// from 2..6, a shield orb from 3..4 (both ends included), adds m / 2 and is
// capped at 10, so from minute 16 on every orb gives 10 %. The heal is
// maximum x p / 100 in integers (150 x 3 % gives 4).
//
// Our layer matrix lets an item-layer trigger meet the character only through
// its body trigger ("PlayerBody"); the character's own collider ("Player")
// counts too. Where orbs come from: docs/Tuning.md (HealingOrbsDrop).
#include <cstdint>
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace eng {
class Collider2D;
class Rigidbody2D;
}  // namespace eng

namespace game {

class AudioManager;
class PlayerHealth;
class PlayerStatsCalculator;
class Timer;

class HealingOrbs : public eng::Component {
  ENG_COMPONENT(HealingOrbs)
 public:
  static constexpr const char* kHealth = "Health";
  static constexpr const char* kShield = "Shield";
  static constexpr float kBurstDraw = 2;     // v from -2 to 2 ...
  static constexpr float kBurstScale = 100;  // ... times 100
  static constexpr std::int32_t kMaxPercent = 10;
  // The draws, both ends included (the random source excludes its upper bound).
  static constexpr std::int32_t kHealthDrawMin = 2, kHealthDrawMax = 6;
  static constexpr std::int32_t kShieldDrawMin = 3, kShieldDrawMax = 4;
  static constexpr int kSplatters = 4;
  static constexpr const char* kHealCue = "SFX-Heal";

  std::string healType = kHealth;
  eng::AssetRef<eng::Template> healsSplatter;  // the sparkle of a health pickup
  eng::Handle<eng::Rigidbody2D> rigidbody2D;

  std::int32_t healsAmount = 0;  // set by SetupHeals; the pickup does not use it
  eng::Handle<PlayerStatsCalculator> playerStats;
  eng::Handle<PlayerHealth> playerHealth;
  eng::Handle<AudioManager> audio;
  eng::Handle<Timer> timer;
  bool taken = false;

  // The share in percent for a draw (2..6 or 3..4) at the run's whole minutes.
  static std::int32_t HealPercent(std::int32_t drawn, std::int32_t minutes);

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerStay2D(eng::Collider2D& other) override;

  void SetupHeals(std::int32_t heals);

  static void Reflect(eng::TypeBuilder<HealingOrbs>& t);

 private:
  void FindPlayer();
  void TryTake(eng::Collider2D& other);
};

// The orbs' burst: a push sideways by |v| and up by |v|, v drawn from -200 to 200.
void BurstOut(eng::Rigidbody2D& body);

}  // namespace game
