#pragma once
// The control side of the character's motor: walking, jumps, wall climbs,
// slides and wall jumps, and the states that block them (death, freezing,
// abilities, cooldowns and quotas). The gameplay controller forwards the
// on-screen controls here; the character's animations call the footstep,
// landing and ledge operations. It drives the animator's parameters, plays
// the movement cues on the character's sound table and leaves the dust.
//
// Jumps: each press spends one (even one that the jump itself refuses);
// with none left a jump from the ground is still free; landing refills them
// from the stats holder. Slides: up to `slideQuota` per 8 s cycle, a cycle
// that runs on its own from the start, so used slides come back together.
#include <cstdint>
#include <string_view>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class Animator;
namespace ui {
class Image;
}
}  // namespace eng

namespace game {

class PlayerStatsCalculator;
class PlayerHealth;
class PlayerAbilities;
class PlayerStatus;
class PlayerLedgeCollider;
class CharacterController2D;
class AudioManager;
class Timer;

class PlayerMovement : public eng::Component {
  ENG_COMPONENT(PlayerMovement)
 public:
  static constexpr float kSlidePower = 15;
  static constexpr float kStopAfterSlide = 0.5f;  // seconds until the slide's StopMovement
  static constexpr float kSlideCooldown = 1;      // delayBetweenEachSlide after a slide
  static constexpr float kSlideImmuneSeconds = 1;
  static constexpr float kSlideDustBehind = 0.6f;  // units behind the character
  static constexpr float kDoubleJumpDustBelow = 0.455f;
  static constexpr float kGroundDustBelow = 0.3f;
  static constexpr int kGroundDustCopies = 4;
  static constexpr float kLedgeHopRise = 0.15f;
  static constexpr float kLedgeHopForce = 100;
  static constexpr eng::Vec2 kLedgeClimbStep{0.16f, 0.6f};  // x along the facing

  eng::Handle<PlayerStatsCalculator> playerStats;
  eng::Handle<PlayerHealth> playerHealth;
  eng::Handle<CharacterController2D> charController;
  eng::Handle<PlayerLedgeCollider> ledgeCollider;
  eng::Handle<PlayerAbilities> playerAbilities;
  eng::Handle<eng::Animator> anim;

  // Dust effects.
  eng::AssetRef<eng::Template> doubleJumpParticles, slideParticles, groundParticles, sandParticles, snowParticles;

  eng::Handle<Timer> timer;                  // the run timer; its scene picks the ground dust
  eng::Handle<eng::ui::Image> slideLoadbar;  // "Slide Loadbar", the refill cycle's progress

  float horizontalMove = 0;            // signed input x moveSpeed; 0 when idle
  float moveSpeed = 0;                 // current move speed
  std::int32_t jumpQuota = 0;          // jumps left before landing
  std::int32_t slideQuota = 0;         // slides per refill cycle
  std::int32_t slideCounter = 0;       // slides used in the current cycle
  float replenishDelay = 8;            // length of the slide refill cycle, seconds
  float lastSlideCheckTime = 0;        // game time the current refill cycle began
  float delayBetweenEachSlide = 0.5f;  // blocks the next slide; the sliding state ends with it
  bool isSliding = false;
  bool slideButton = false;  // a slide request is pending
  bool jump = false;         // a jump is in progress
  float delayJump = 0;
  float initDelayJump = 0.15f;  // the shortest time between two jumps
  // The hanging states: nothing sets them in play, so the branches that need them stay dormant.
  bool ledgeHanging = false;
  bool ledgeClimbing = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- Controls (forwarded by the gameplay controller) ----
  void MovementButtonLeft();  // one step of walking; called every frame while held
  void MovementButtonRight();
  void StopMovement();
  void JumpButton();
  void JumpReset();
  void SlideButton();  // only records the request; the frame update acts on it
  void LedgeClimbing();

  // ---- Stats and skins ----
  void GettingNewJumpValue();
  // Boosts never stack: only a move speed at its derived value is raised.
  void BoostMovement(float moveIncrementer);
  void UnboostMovement();
  void SetupAnimatorPlayerMovement(const eng::Animator& animator);

  // ---- Animation and motor events ----
  void OnLanding();
  void ClimbingLedge();
  void LedgeHanging();
  void AudioWalk();
  void AudioJump();

  // ---- Dust, also raised by the abilities (a stomp's landing, a charge) ----
  // The scene's landing dust under the feet.
  void SpawnGroundParticles();
  // The slide's dust behind the character, unless it is on a wall.
  void SpawnSlideDust();

  // The refill cycle's progress for the slide bar: full while no slide is used.
  float SlideBarFill(double now) const;
  // Which dust a landing leaves in a scene: the active scene and the run timer's.
  enum class GroundDust { None, Ground, Sand, Snow };
  static GroundDust GroundDustFor(std::string_view activeScene, std::string_view timerScene);

  static void Reflect(eng::TypeBuilder<PlayerMovement>& t);

 private:
  void Walk(float direction);
  void ResetBody();
  void ResetBodyUnlessAbility();
  void Jump();
  void WallClimb();
  void Slide();
  void Sliding();
  void SpawnDust(const eng::AssetRef<eng::Template>& dust, eng::Vec3 at, eng::Quat rotation = eng::Quat::Identity());
  void ShowDead();
  void ShowMovementState();
  void RefillSlides();
  void SetCheckersActive(bool active);

  bool Frozen() const;
  bool Dead() const;
  bool AbilityActive() const;
  bool BothAbilitiesActive() const;
  // Rashidun and Shair hold back jumps and slides during their abilities.
  bool WaitsForAbilities() const;
  AudioManager* Sounds() const;

  eng::Handle<PlayerStatus> playerStatus;  // same object
};

}  // namespace game
