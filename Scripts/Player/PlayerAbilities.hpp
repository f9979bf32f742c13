#pragma once
// The character's two special abilities, M1 and M2, each on its own
// cooldown. The ability controls (forwarded by the gameplay controller) start
// them; while one runs it holds the character's body in its own way (frozen
// axes, a kinematic or static body, a push), gives a short immune window and
// switches on its hit box ("M1Collider" / "M2Collider", children of the
// character). The enemies read `damage` when a hit box or an effect tagged
// like one touches them; the ability animations call the operations below
// at their frames to create the effects, play the cues and switch the boxes.
//
// Rules worth knowing:
//   - A press is ignored while the character is dead or frozen. Pressing one
//     control while the other ability runs ends that other one 0.1 s later,
//     even when the pressed ability is still cooling down.
//   - An ability starts only when its cooldown is exactly 0, and the
//     cooldown runs from the moment it starts (also while it is running).
//     Dual's two, Rashidun's M1 and Sojutsu's M1 are refused on a wall
//     (sliding or climbing) without using the cooldown.
//   - Each start schedules its own end. Ends are never called off: an end
//     scheduled by an earlier use still ends a later one when it comes.
//   - Rashidun's M2 in the air rises, falls and stomps on landing: only then
//     is its hit box widened, and the ability ends 0.6 s later.
//   - When M2 ends, a stomp still pending is dropped with it, so a landing
//     after an M2 that ended in the air is an ordinary landing.
#include <cstdint>
#include <string_view>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class Animator;
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class AudioManager;
class CharacterController2D;
class EnemyWallCheck;
class PlayerAttack;
class PlayerHealth;
class PlayerInteract;
class PlayerMovement;
class PlayerStatsCalculator;
class PlayerStatus;

class PlayerAbilities : public eng::Component {
  ENG_COMPONENT(PlayerAbilities)
 public:
  // The six characters, told apart by the character object's name.
  enum class Character { Other, Dual, Rashidun, Sojutsu, Kyudo, Shair, Falchion };
  static Character CharacterNamed(std::string_view objectName);

  static constexpr float kCrossCancelSeconds = 0.1f;  // the other ability ends this long after a press
  static constexpr float kStompWidth = 1.5f;          // Rashidun's M2 hit box once it lands
  static constexpr float kStompEndSeconds = 0.6f;     // from the landing to the end of M2
  static constexpr float kStompFallAfter = 1;         // seconds of the rise before the push down
  static constexpr float kChargeSpeedFactor = 0.65f;  // Rashidun's grounded M2, of the move speed

  // ---- Content: the character's parts ----
  eng::Handle<PlayerMovement> playerMovement;
  eng::Handle<PlayerInteract> playerInteract;
  eng::Handle<PlayerAttack> playerAttack;
  eng::Handle<PlayerHealth> playerHealth;
  eng::Handle<CharacterController2D> characterController2D;
  eng::Handle<PlayerStatsCalculator> playerStatsCalculator;
  // The after-image trail of Rashidun's M2; its kind joins with the skins.
  eng::Handle<eng::Component> playerGhostEffect;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  eng::Handle<eng::Animator> anim;
  eng::Handle<eng::Rigidbody2D> rigidbody2D;
  eng::Handle<eng::Object> M1Collider, M2Collider;  // the hit boxes, inactive but while an ability needs them
  eng::Handle<EnemyWallCheck> wallCheck;            // ahead of the body: Sojutsu's M2 stops at what it meets
  eng::Handle<eng::Object> stompParticlesPos;       // where the stomp's impact shows

  // ---- Content: the effects ----
  eng::AssetRef<eng::Template> stompingParticles, dualM2EffectPrefabs, rashidunM1Effects, kyudoM1Effects,
      kyudoM1EffectsVertical, kyudoM2Effects, kyudoM2EffectsVertical, shairBeamEffect, shairM1Wand, shairM2Devil,
      falchionM2Slash;

  // ---- Run-time state ----
  eng::Handle<eng::Object> dualM2EffectSpawned;  // Dual's live M2 effect
  std::int32_t damage = 0;                       // the damage of the running ability's blows
  float delayM1 = 0, delayM2 = 0;                // cooldown left; exactly 0 when ready
  float initDelayM1 = 0, initDelayM2 = 0;        // the cooldowns, the stats holder's M1Delay and M2Delay
  bool activeM1 = false, activeM2 = false;       // the ability is running
  bool stomping = false;                         // Rashidun's air stomp is falling
  eng::Vec2 baseM2{};                            // the M2 hit box's size at start

  void Start() override;
  void Update() override;

  // ---- The ability controls ----
  void M1Abilities();
  void M2Abilities();

  // ---- Animation events ----
  void DualM1Audio();
  void DualM2Audio();
  void DualM2Effect();
  void RashidunM1Audio();  // also ends M1 at once; the frozen x stays until M1's scheduled end
  void RashidunM1Effects();
  void RashidunM2Audio();
  void RashidunM2SetupColliderSize();
  void M1Kyudo();
  void M2Kyudo();
  void M2KyudoEffects();
  void ShairM1SpawningWand();
  void ShairM2SpawningDevil();
  void FalchionM2SpawningBladeWave();
  void ResetSpriteRenderer();
  // Abilities whose blow comes partway through the animation switch their
  // hit box on at that frame (Sojutsu's thrust).
  void M1ColliderOn();
  void M2ColliderOn();

  // ---- The ends of the abilities, `dur` seconds from now ----
  eng::Routine ResetM1(float dur);
  eng::Routine ResetM2(float dur);

  static void Reflect(eng::TypeBuilder<PlayerAbilities>& t);

 private:
  // What a start needs to know of the character's situation.
  bool Dead() const;
  bool Frozen() const;
  bool Grounded() const;
  bool OnAWall() const;
  bool FacingRight() const;
  float Facing() const { return FacingRight() ? 1.0f : -1.0f; }
  std::int32_t MaxRangeDamage() const;
  std::int32_t DamageRoll() const;
  AudioManager* Sounds() const;
  eng::Rigidbody2D* Body() const;
  eng::BoxCollider2D* M2Box() const;

  // One branch of the tables: the active flag, the cooldown, the immune
  // window and the scheduled end.
  void BeginM1(float immune, float active);
  void BeginM2(float immune, float active);
  void StartM1(Character character);
  void StartM2(Character character);

  void SetHitBox(const eng::Handle<eng::Object>& box, bool on);
  void SetAnimBool(const char* parameter, bool value);
  void Push(eng::Vec2 force);
  void FreeTheBody();  // dynamic, only the rotation frozen
  void EndM1();
  void EndM2();
  void LandTheStomp();
  eng::Routine RashidunM2Stomping();

  // Effects are created at the character, with no rotation unless the template's own.
  eng::Object* SpawnAtCharacter(const eng::AssetRef<eng::Template>& effect);
  eng::Object* SpawnWithOwnRotation(const eng::AssetRef<eng::Template>& effect, eng::Vec3 at);
  static void GiveHomingDamage(eng::Object& effect, std::int32_t homingDamage);
  static void PushEffect(eng::Object& effect, eng::Vec2 force);

  eng::Handle<PlayerStatus> playerStatus;  // same object, taken at start
};

}  // namespace game
