/*
 * Runs two timed special abilities for a character picked by its object's name. A press passes the
 * dead, frozen and cooldown tests, then StartM1 or StartM2 finds the character's row in
 * kAbilities, applies its branch and hands over to BeginM1 or BeginM2, which set the flag, the
 * cooldown and the scheduled end. Update counts the cooldowns down and does the per-frame work,
 * while animation frames call the spawning methods in between. EndM1 and EndM2 lift the hold on
 * the body and close the hit box. The character's parts are reached through handles that may be
 * empty, so they are checked where used.
 */
#include "Scripts/Player/PlayerAbilities.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/Enemy/EnemyWallCheck.hpp"
#include "Scripts/Facing.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilitiesMovingEffects.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerInteract.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Player/PlayerStatus.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {

using Character = PlayerAbilities::Character;

// The after-image step of the skins' trail.
const eng::KindName kPlayerGhostEffect{"PlayerGhostEffect"};
// The trail is called by name, so this code does not depend on its type.
const eng::OperationName kMakeGhost{"PlayerGhostEffect", "MakeGhost"};

// Each character's two abilities: whether a wall refuses them, how long the
// character is immune and how long the ability runs (Rashidun's M2 in the air
// has its own window).
struct AbilityWindow {
  bool blockedOnWalls;
  // In each row at least as long as `active`, so the immunity asked for covers the ability's
  // planned run; Dual's M1 asks for 1.0 s against 0.5 s. Keep that relation when tuning.
  float immune;
  float active;
};
// `m2Airborne` repeats `m2` for everyone but Rashidun, so StartM2 can choose a window by the
// ground test alone, without asking who the character is. A change to one of the two equal entries
// usually belongs in both.
struct CharacterAbilities {
  Character character;
  AbilityWindow m1, m2, m2Airborne;
};

constexpr CharacterAbilities kAbilities[] = {
    {Character::Dual, {true, 1.0f, 0.5f}, {true, 1.2f, 1.0f}, {true, 1.2f, 1.0f}},
    {Character::Rashidun, {true, 0.8f, 0.7f}, {false, 0.8f, 0.5f}, {false, 2.0f, 2.0f}},
    {Character::Sojutsu, {true, 1.1f, 0.8f}, {false, 1.4f, 1.25f}, {false, 1.4f, 1.25f}},
    {Character::Kyudo, {false, 1.1f, 1.1f}, {false, 1.3f, 1.0f}, {false, 1.3f, 1.0f}},
    {Character::Shair, {false, 1.4f, 1.4f}, {false, 1.4f, 1.4f}, {false, 1.4f, 1.4f}},
    {Character::Falchion, {false, 1.0f, 1.0f}, {false, 1.3f, 1.0f}, {false, 1.3f, 1.0f}},
};

// Character::Other has no row. The null makes StartM1 and StartM2 return before a flag, cooldown
// or hit box is touched.
const CharacterAbilities* AbilitiesOf(Character character) {
  for (const CharacterAbilities& row : kAbilities)
    if (row.character == character) return &row;
  return nullptr;
}

// Pushes and damage of the tables.
constexpr eng::Vec2 kDualM1Hop{0, 100};
constexpr float kDualM1Lunge = 140;
constexpr std::int32_t kRashidunM1Times = 3;
constexpr std::int32_t kRashidunM2Times = 4;
constexpr eng::Vec2 kSojutsuM1Rise{0, 200};
constexpr std::int32_t kSojutsuM1Times = 2;
// Used for the blow's `damage` and again for the spawned effect's projectiles, so changing it
// moves both.
constexpr std::int32_t kDualM2Percent = 80;
constexpr float kSojutsuM2Thrust = 200;
constexpr eng::Vec2 kKyudoM2Rise{0, 300};
// Stored as a positive size; StartM2 negates it against the facing, as M1Kyudo does with
// kKyudoM1Recoil.
constexpr float kFalchionM2BackStep = 100;
constexpr eng::Vec2 kStompRise{0, 100};
constexpr eng::Vec2 kStompFall{0, -40};
// A bonus on top of the full damage, so 20 means 120 % in all, while kKyudoM2Percent is the whole
// share: 70 means 70 %.
constexpr std::int32_t kKyudoM1BonusPercent = 20;
constexpr float kKyudoM1Recoil = 100;
constexpr float kKyudoArrowPush = 10;
constexpr float kKyudoVolleyRise = 100;
constexpr std::int32_t kKyudoM2Percent = 70;
constexpr float kFalchionSlashPush = 200;

// Plain white, so restoring the sprite with it also drops any tint the sprite had.
constexpr eng::Color kOpaque{1, 1, 1, 1};
constexpr eng::Color kInvisible{1, 1, 1, 0};

}  // namespace

// The whole name has to match. A name with anything added to it gives Other, and such a character
// has no abilities at all.
PlayerAbilities::Character PlayerAbilities::CharacterNamed(std::string_view objectName) {
  if (objectName == names::kCharacterDual) return Character::Dual;
  if (objectName == names::kCharacterRashidun) return Character::Rashidun;
  if (objectName == names::kCharacterSojutsu) return Character::Sojutsu;
  if (objectName == names::kCharacterKyudo) return Character::Kyudo;
  if (objectName == names::kCharacterShair) return Character::Shair;
  if (objectName == names::kCharacterFalchion) return Character::Falchion;
  return Character::Other;
}

// ---- Start and every frame ----

void PlayerAbilities::Start() {
  // The template names every part; a character built in code may leave some to be found.
  if (!playerMovement) playerMovement = GetComponent<PlayerMovement>();
  if (!playerInteract) playerInteract = GetComponent<PlayerInteract>();
  if (!playerAttack) playerAttack = GetComponent<PlayerAttack>();
  if (!playerHealth) playerHealth = GetComponent<PlayerHealth>();
  if (!characterController2D) characterController2D = GetComponent<CharacterController2D>();
  if (!spriteRenderer) spriteRenderer = GetComponent<eng::SpriteRenderer>();
  if (!anim) anim = GetComponent<eng::Animator>();
  if (!rigidbody2D) rigidbody2D = GetComponent<eng::Rigidbody2D>();
  if (!playerGhostEffect) playerGhostEffect = object().GetComponent(kPlayerGhostEffect);
  // Not reflected like the other parts, so it is looked up here at each start. A character without
  // one counts as never frozen.
  playerStatus = GetComponent<PlayerStatus>();

  if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = kOpaque;
  // Has to be read before anything widens the box, because EndM2 puts this size back after every
  // M2.
  if (const eng::BoxCollider2D* box = M2Box()) baseM2 = box->size();
  SetHitBox(M1Collider, false);
  SetHitBox(M2Collider, false);
}

void PlayerAbilities::Update() {
  const float dt = eng::Time().deltaTime;
  // Copied each frame, so a changed stat counts from the next start; a cooldown already running
  // keeps the length it began with. Without a stats holder the lengths stay as they are.
  if (const PlayerStatsCalculator* stats = playerStatsCalculator.Get()) {
    initDelayM1 = stats->M1Delay;
    initDelayM2 = stats->M2Delay;
  }
  // The clamp matters because the start tests compare with exactly 0: with 0.010 s left, a frame
  // of 0.016 s gives -0.006, which is stored as 0.
  for (float* delay : {&delayM1, &delayM2}) {
    if (*delay > 0) *delay -= dt;
    if (*delay <= 0) *delay = 0;
  }

  // The landing is polled: the first frame that finds the character grounded with the flag set
  // counts as the impact. LandTheStomp clears the flag, so one stomp lands once.
  if (stomping && Grounded()) LandTheStomp();

  switch (CharacterNamed(object().name())) {
    case Character::Dual:
      if (!activeM1) SetAnimBool("M1", false);
      if (activeM2) {
        // Written again every frame while M2 runs; EndM2 makes the sprite visible again through
        // ResetSpriteRenderer.
        if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = kInvisible;
      } else if (eng::Object* effect = dualM2EffectSpawned.Get()) {
        // Reached on the first frame that finds M2 over. Clearing the handle afterwards keeps
        // later frames from destroying the effect again.
        world().Destroy(effect);
        dualM2EffectSpawned = {};
      }
      break;
    case Character::Rashidun:
      if (activeM2) {
        // Asked for on every frame of M2; any spacing between images is up to the operation.
        // Without a known trail component the call goes to the character object instead.
        if (eng::Component* ghost = playerGhostEffect.Get())
          ghost->CallOperation(kMakeGhost, *this);
        else
          object().CallOperation(kMakeGhost, *this);
      }
      break;
    case Character::Sojutsu:
      if (const EnemyWallCheck* probe = wallCheck.Get();
          activeM2 && probe && (probe->collideWall || probe->collideSlope)) {
        // Zero velocity ends the thrust, and the kinematic type keeps gravity and further forces
        // from moving the body again. FreeTheBody makes it dynamic when M2 ends.
        if (eng::Rigidbody2D* body = Body()) {
          body->SetBodyType(eng::RigidbodyType2D::Kinematic);
          body->SetVelocity({0, 0});
        }
      }
      break;
    default:
      break;
  }
}

void PlayerAbilities::LandTheStomp() {
  // Only the width changes; the height is read back from the box, and EndM2 restores both from
  // baseM2.
  if (eng::BoxCollider2D* box = M2Box()) box->SetSize({kStompWidth, box->size().y});
  if (stompingParticles) {
    const eng::Object* at = stompParticlesPos.Get();
    world().Instantiate(*stompingParticles, at ? at->transform().position() : transform().position());
  }
  stomping = false;
  if (eng::Object* camera = world().FindWithTag(tags::kMainCamera))
    if (CameraShake* shake = camera->GetComponent<CameraShake>()) shake->StartRoutine(shake->Shaking());
  if (AudioManager* sounds = Sounds()) sounds->PlayRandomly("SFX-SlammingGround");
  if (PlayerMovement* movement = playerMovement.Get()) movement->SpawnGroundParticles();
  // This end is added to the one BeginM2 scheduled 2.0 s after an air start, and the earlier one
  // wins. Landing at 1.2 s ends M2 at about 1.8 s; landing at 1.8 s, M2 already ends at 2.0 s,
  // before this one comes at 2.4 s.
  StartRoutine(ResetM2(kStompEndSeconds));
}

// ---- The ability controls ----

void PlayerAbilities::M1Abilities() {
  if (Dead() || Frozen()) return;
  // Has to stand before the cooldown test, which returns early. Each press while M2 runs schedules
  // one more end, and M1 itself may start right away, so the two can overlap briefly.
  if (activeM2) StartRoutine(ResetM2(kCrossCancelSeconds));
  if (delayM1 != 0) return;
  StartM1(CharacterNamed(object().name()));
}

// Mirrors M1Abilities with the two abilities swapped. The character is worked out from the
// object's name at each press, so nothing has to be updated when that name changes.
void PlayerAbilities::M2Abilities() {
  if (Dead() || Frozen()) return;
  if (activeM1) StartRoutine(ResetM1(kCrossCancelSeconds));
  if (delayM2 != 0) return;
  StartM2(CharacterNamed(object().name()));
}

// Called last in StartM1, so a refused start spends no cooldown and gives no immunity. If
// initDelayM1 is 0, the cooldown is over at once and the next press can start M1 again even while
// this one runs.
void PlayerAbilities::BeginM1(float immune, float active) {
  activeM1 = true;
  delayM1 = initDelayM1;
  if (PlayerHealth* health = playerHealth.Get()) health->ResetImmuneDuration(immune);
  StartRoutine(ResetM1(active));
}

void PlayerAbilities::BeginM2(float immune, float active) {
  activeM2 = true;
  delayM2 = initDelayM2;
  if (PlayerHealth* health = playerHealth.Get()) health->ResetImmuneDuration(immune);
  StartRoutine(ResetM2(active));
}

void PlayerAbilities::StartM1(Character character) {
  const CharacterAbilities* row = AbilitiesOf(character);
  // Stands before every side effect, so a refusal leaves the body, the animation and the hit box
  // as they were.
  if (!row || (row->m1.blockedOnWalls && OnAWall())) return;
  eng::Rigidbody2D* body = Body();
  switch (character) {
    case Character::Dual:
      SetHitBox(M1Collider, true);
      SetAnimBool("M1", true);
      // Forces add up until the next physics step, so the hop and the lunge act as one push: (140,
      // 100) facing right, (-140, 100) facing left.
      Push(kDualM1Hop);
      Push({kDualM1Lunge * Facing(), 0});
      if (AudioManager* sounds = Sounds()) sounds->PlayRandomly("M1-Dual");
      damage = MaxRangeDamage();
      break;
    case Character::Rashidun:
      eng::Log("M1 Called");
      SetHitBox(M1Collider, true);
      SetAnimBool("M1", true);
      if (body) body->SetFreezeX(true);
      // Built on the top of the damage range without a roll, so it is the same at each use until
      // the stats change: a maximum of 40 gives 120.
      damage = eng::MulWrap(kRashidunM1Times, MaxRangeDamage());
      break;
    case Character::Sojutsu:
      SetHitBox(M1Collider, true);
      SetAnimBool("M1", true);
      Push(kSojutsuM1Rise);
      damage = eng::MulWrap(kSojutsuM1Times, MaxRangeDamage());
      break;
    case Character::Kyudo:
      SetAnimBool("M1", true);
      // Only an airborne shot needs its height held. On the ground the body stays free, so the
      // recoil in M1Kyudo can move it.
      if (body && !Grounded()) body->SetFreezeY(true);
      break;
    case Character::Shair:
      SetAnimBool("M1", true);
      if (body) {
        // A static body answers neither gravity nor forces, so the character stays in place, even
        // in mid-air, until EndM1 makes it dynamic again.
        body->SetBodyType(eng::RigidbodyType2D::Static);
        body->SetFreezeRotation(true);
      }
      break;
    case Character::Falchion:
      SetAnimBool("M1", true);
      SetHitBox(M1Collider, true);
      break;
    case Character::Other:
      // The row lookup has already turned Other away; returning here, rather than breaking, also
      // keeps BeginM1 from running for it.
      return;
  }
  BeginM1(row->m1.immune, row->m1.active);
}

void PlayerAbilities::StartM2(Character character) {
  const CharacterAbilities* row = AbilitiesOf(character);
  if (!row) return;
  // Read once, so the window chosen here and Rashidun's branch below cannot disagree about being
  // in the air.
  const bool airborne = !Grounded();
  const AbilityWindow& window = airborne ? row->m2Airborne : row->m2;
  if (window.blockedOnWalls && OnAWall()) return;
  eng::Rigidbody2D* body = Body();
  switch (character) {
    case Character::Dual:
      SetHitBox(M2Collider, true);
      SetAnimBool("M2", true);
      // The effect is created while activeM2 is still false. BeginM2 sets the flag later in this
      // same call, before Update can take the effect for a leftover and destroy it.
      DualM2Effect();
      if (body) {
        body->SetFreezeX(true);
        body->SetFreezeY(true);
        body->SetFreezeRotation(true);
      }
      damage = eng::Percent(MaxRangeDamage(), kDualM2Percent);
      break;
    case Character::Rashidun:
      SetHitBox(M2Collider, true);
      if (airborne) {
        StartRoutine(RashidunM2Stomping());
        SetAnimBool("M2Stomping", true);
        // Set only in the air branch, so a grounded M2 never triggers LandTheStomp.
        stomping = true;
      } else {
        if (PlayerMovement* movement = playerMovement.Get()) movement->SpawnSlideDust();
        SetAnimBool("M2", true);
        const PlayerMovement* movement = playerMovement.Get();
        const float speed = movement ? movement->moveSpeed : 0;
        // Sets the speed directly instead of pushing, so whatever motion the character had is
        // replaced: a move speed of 10 gives 6.5 along the facing. Without a movement part the
        // speed is 0.
        if (body) body->SetVelocity({kChargeSpeedFactor * speed * Facing(), 0});
      }
      // Rolled once per use and then multiplied, so a roll of 12 gives 48 for the whole ability.
      // Unlike Rashidun's M1, this varies between uses.
      damage = eng::MulWrap(kRashidunM2Times, DamageRoll());
      break;
    case Character::Sojutsu:
      SetAnimBool("M2", true);
      if (body) body->SetFreezeRotation(true);
      Push({kSojutsuM2Thrust * Facing(), 0});
      break;
    case Character::Kyudo:
      // Cleared before the push, so the rise is the same from a standstill as from a fall, which
      // would otherwise eat part of it.
      if (body) body->SetVelocity({0, 0});
      Push(kKyudoM2Rise);
      SetAnimBool("M2", true);
      break;
    case Character::Falchion:
      if (body) body->SetVelocity({0, 0});
      Push({-kFalchionM2BackStep * Facing(), 0});
      SetAnimBool("M2", true);
      break;
    case Character::Shair:
      if (body) {
        body->SetBodyType(eng::RigidbodyType2D::Static);
        body->SetFreezeRotation(true);
      }
      SetAnimBool("M2", true);
      break;
    case Character::Other:
      return;
  }
  BeginM2(window.immune, window.active);
}

// Clears the fall, pushes up and, after the wait, pushes down. The landing is not handled here:
// Update watches for it through `stomping`, so it does not depend on how far this routine has got.
eng::Routine PlayerAbilities::RashidunM2Stomping() {
  if (eng::Rigidbody2D* body = Body()) body->SetVelocity({0, 0});
  Push(kStompRise);
  co_await eng::WaitSeconds{kStompFallAfter};
  Push(kStompFall);
}

// ---- The ends ----

eng::Routine PlayerAbilities::ResetM1(float dur) {
  co_await eng::WaitSeconds{dur};
  EndM1();
}

eng::Routine PlayerAbilities::ResetM2(float dur) {
  co_await eng::WaitSeconds{dur};
  EndM2();
}

// Undoes what any branch of StartM1 can set, without asking which character it was. Several
// scheduled ends may reach it, and each runs in full. `damage` keeps its last value.
void PlayerAbilities::EndM1() {
  activeM1 = false;
  if (AudioManager* sounds = Sounds()) sounds->StoppingAudio("M1-Dual");
  SetAnimBool("M1", false);
  SetHitBox(M1Collider, false);
  FreeTheBody();
}

void PlayerAbilities::EndM2() {
  activeM2 = false;
  // A stomp that has not landed yet ends with the ability: otherwise the next
  // landing would stomp with no ability running and cut a newer M2 short.
  stomping = false;
  // activeM2 is already false here, so the next Update does not hide Dual's sprite again.
  ResetSpriteRenderer();
  if (AudioManager* sounds = Sounds()) sounds->StoppingAudio("M2-Dual");
  if (eng::BoxCollider2D* box = M2Box()) box->SetSize(baseM2);
  SetAnimBool("M2", false);
  SetAnimBool("M2Stomping", false);
  SetHitBox(M2Collider, false);
  FreeTheBody();
}

// Shared by both ends. It sets one fixed resting state instead of restoring an earlier one, so a
// new kind of hold added to a start branch has to be undone here as well.
void PlayerAbilities::FreeTheBody() {
  eng::Rigidbody2D* body = Body();
  if (!body) return;
  body->SetBodyType(eng::RigidbodyType2D::Dynamic);
  body->SetFreezeX(false);
  body->SetFreezeY(false);
  body->SetFreezeRotation(true);
}

// ---- Animation events ----

void PlayerAbilities::DualM1Audio() {
  if (AudioManager* sounds = Sounds()) sounds->PlayRandomly("M1-Dual");
}

void PlayerAbilities::DualM2Audio() {
  if (AudioManager* sounds = Sounds()) sounds->PlayRandomly("SFX-Attack");
}

void PlayerAbilities::DualM2Effect() {
  eng::Object* effect = SpawnAtCharacter(dualM2EffectPrefabs);
  if (!effect) return;
  // Kept so that Update can destroy the effect once M2 is over; the other spawned effects are not
  // tracked.
  dualM2EffectSpawned = effect;
  GiveHomingDamage(*effect, eng::Percent(MaxRangeDamage(), kDualM2Percent));
}

void PlayerAbilities::RashidunM1Audio() {
  if (AudioManager* sounds = Sounds()) sounds->PlayRandomly("M1-Rashidun");
  // With the flag down early, pressing M2 no longer schedules an end for M1, and a later
  // M1ColliderOn does nothing.
  activeM1 = false;
  SetAnimBool("M1", false);
  SetHitBox(M1Collider, false);
}

void PlayerAbilities::RashidunM1Effects() {
  eng::Object* effect = SpawnAtCharacter(rashidunM1Effects);
  if (!effect) return;
  // The facing is handed over once, at the spawn; a later turn of the character is not passed on
  // from here.
  if (PlayerAbilitiesMovingEffects* moving = effect->GetComponent<PlayerAbilitiesMovingEffects>())
    moving->SetupMovingHorizontal(FacingRight());
}

void PlayerAbilities::RashidunM2Audio() {
  if (AudioManager* sounds = Sounds()) sounds->PlayRandomly("M2-Rashidun");
}

void PlayerAbilities::RashidunM2SetupColliderSize() {
  // Gives the box the same width as a landed stomp, at a frame the animation chooses; EndM2 takes
  // it back.
  if (eng::BoxCollider2D* box = M2Box()) box->SetSize({kStompWidth, box->size().y});
}

void PlayerAbilities::M1Kyudo() {
  const PlayerAttack* attack = playerAttack.Get();
  const eng::Object* point = attack ? attack->attackPos.Get() : nullptr;
  // Shoots from the attack point when there is one, otherwise from the character's own position.
  const eng::Vec3 at = point ? point->transform().position() : transform().position();
  const std::int32_t max = MaxRangeDamage();
  // The full maximum plus a fifth: 50 gives 50 + 10 = 60.
  const std::int32_t arrowDamage = eng::AddWrap(max, eng::Percent(max, kKyudoM1BonusPercent));
  // Tested at the frame of the shot, not at the press, so a character that lands in between shoots
  // the level arrow.
  if (Grounded()) {
    eng::Object* arrow = SpawnWithOwnRotation(kyudoM1Effects, at);
    if (!arrow) return;
    GiveHomingDamage(*arrow, arrowDamage);
    Push({-kKyudoM1Recoil * Facing(), 0});
    PushEffect(*arrow, {kKyudoArrowPush * Facing(), 0});
    if (!FacingRight()) {
      const eng::Vec3 scale = arrow->transform().localScale();
      // Negating x mirrors the arrow and keeps the template's own size: a scale of 2 becomes -2.
      arrow->transform().SetLocalScale({-scale.x, scale.y, scale.z});
    }
  } else {
    eng::Object* arrow = SpawnWithOwnRotation(kyudoM1EffectsVertical, at);
    if (!arrow) return;
    GiveHomingDamage(*arrow, arrowDamage);
    // This arrow goes straight down, so the facing plays no part: no recoil and no mirroring.
    PushEffect(*arrow, {0, -kKyudoArrowPush});
  }
}

void PlayerAbilities::M2KyudoEffects() {
  // The volley is only sent upwards; the damage figure is given to the separate effect that
  // M2Kyudo creates.
  if (eng::Object* volley = SpawnWithOwnRotation(kyudoM2EffectsVertical, transform().position()))
    PushEffect(*volley, {0, kKyudoVolleyRise});
  if (eng::Rigidbody2D* body = Body()) {
    // It hangs where it is: a kinematic body would otherwise keep rising at the jump's speed.
    body->SetBodyType(eng::RigidbodyType2D::Kinematic);
    body->SetVelocity({0, 0});
    body->SetFreezeX(false);
    body->SetFreezeY(false);
    body->SetFreezeRotation(true);
  }
}

void PlayerAbilities::M2Kyudo() {
  eng::Object* rain = SpawnAtCharacter(kyudoM2Effects);
  if (!rain) return;
  // A maximum of 50 gives 35 for each homing projectile in the effect.
  const std::int32_t rainDamage = eng::Percent(MaxRangeDamage(), kKyudoM2Percent);
  GiveHomingDamage(*rain, rainDamage);
  eng::Log("M2 Kyudo damage : {}", rainDamage);
}

void PlayerAbilities::ShairM1SpawningWand() {
  // The two spawns are independent, so an unset wand does not hold back the beam.
  SpawnAtCharacter(shairM1Wand);
  SpawnAtCharacter(shairBeamEffect);
}

void PlayerAbilities::ShairM2SpawningDevil() {
  SpawnAtCharacter(shairM2Devil);
  SpawnAtCharacter(shairBeamEffect);
}

void PlayerAbilities::FalchionM2SpawningBladeWave() {
  eng::Object* slash = SpawnAtCharacter(falchionM2Slash);
  if (!slash) return;
  // Turned only when facing left, so a fresh copy is taken to face right already; the push below
  // gets its own sign from Facing().
  if (!FacingRight()) Face(slash->transform(), false);
  PushEffect(*slash, {kFalchionSlashPush * Facing(), 0});
}

void PlayerAbilities::ResetSpriteRenderer() {
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = kOpaque;
  // Every end of M2 passes through here, so PlayerInteract is told each time, whichever character
  // it is.
  if (PlayerInteract* interact = playerInteract.Get()) interact->NotInterractThings();
}

void PlayerAbilities::M1ColliderOn() {
  // Without this test, an animation frame arriving after the end could open the box with no
  // scheduled end left to close it.
  if (activeM1) SetHitBox(M1Collider, true);
}

void PlayerAbilities::M2ColliderOn() {
  if (activeM2) SetHitBox(M2Collider, true);
}

// ---- Helpers ----

bool PlayerAbilities::Dead() const {
  const PlayerHealth* health = playerHealth.Get();
  // A missing health part counts as alive, so it does not block the abilities.
  return health && health->isDead;
}

bool PlayerAbilities::Frozen() const {
  const PlayerStatus* status = playerStatus.Get();
  return status && status->freezing;
}

bool PlayerAbilities::Grounded() const {
  const CharacterController2D* controller = characterController2D.Get();
  // A missing controller counts as airborne, which makes StartM2 use the airborne window.
  return controller && controller->m_Grounded;
}

bool PlayerAbilities::OnAWall() const {
  const CharacterController2D* controller = characterController2D.Get();
  return controller && (controller->isWallSliding || controller->isWallClimbing);
}

bool PlayerAbilities::FacingRight() const { return IsFacingRight(transform()); }

std::int32_t PlayerAbilities::MaxRangeDamage() const {
  const PlayerAttack* attack = playerAttack.Get();
  // Without an attack part this is 0, and so is every damage figure derived from it.
  return attack ? attack->maxRangeDamage : 0;
}

std::int32_t PlayerAbilities::DamageRoll() const {
  const PlayerAttack* attack = playerAttack.Get();
  if (!attack) return 0;
  // A range with nothing in it rolls its bottom, as an empty integer draw does.
  if (attack->maxRangeDamage <= attack->minRangeDamage) return attack->minRangeDamage;
  // Only a minimum below the maximum gets this far; a reversed range of 8 to 5 has already
  // returned 8.
  return eng::Rng().Range(attack->minRangeDamage, attack->maxRangeDamage);
}

AudioManager* PlayerAbilities::Sounds() const {
  // The audio manager is borrowed from the health part, so a character without one plays no cues.
  const PlayerHealth* health = playerHealth.Get();
  return health ? health->audioManager.Get() : nullptr;
}

eng::Rigidbody2D* PlayerAbilities::Body() const { return rigidbody2D.Get(); }

eng::BoxCollider2D* PlayerAbilities::M2Box() const {
  const eng::Object* box = M2Collider.Get();
  return box ? box->GetComponent<eng::BoxCollider2D>() : nullptr;
}

void PlayerAbilities::SetHitBox(const eng::Handle<eng::Object>& box, bool on) {
  // Acts only on a change, so repeated ends do not switch off a box that is already off.
  if (eng::Object* o = box.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

void PlayerAbilities::SetAnimBool(const char* parameter, bool value) {
  if (eng::Animator* animator = anim.Get()) animator->SetBool(parameter, value);
}

void PlayerAbilities::Push(eng::Vec2 force) {
  // The constants are forces, not speeds: the change in speed is force times step divided by mass,
  // so 100 on a mass of 1 over a 0.02 s step adds 2.
  if (eng::Rigidbody2D* body = Body()) body->AddForce(force, eng::ForceMode2D::Force);
}

eng::Object* PlayerAbilities::SpawnAtCharacter(const eng::AssetRef<eng::Template>& effect) {
  if (!effect) return nullptr;
  return world().Instantiate(*effect, transform().position());
}

eng::Object* PlayerAbilities::SpawnWithOwnRotation(const eng::AssetRef<eng::Template>& effect, eng::Vec3 at) {
  if (!effect) return nullptr;
  // Created first and moved afterwards, because spawning at a given position, as SpawnAtCharacter
  // does, would not keep the template's rotation.
  eng::Object* copy = world().Instantiate(*effect);
  if (copy) copy->transform().SetPosition(at);
  return copy;
}

void PlayerAbilities::GiveHomingDamage(eng::Object& effect, std::int32_t homingDamage) {
  for (ProjectilesHoming* projectile : effect.GetComponentsInChildren<ProjectilesHoming>(true))
    projectile->damage = homingDamage;
}

void PlayerAbilities::PushEffect(eng::Object& effect, eng::Vec2 force) {
  // Pushes a single body, the one the search returns; an effect without any is left where it is.
  if (eng::Rigidbody2D* body = effect.GetComponentInChildren<eng::Rigidbody2D>())
    body->AddForce(force, eng::ForceMode2D::Force);
}

// The operation names are the strings that animation events call, so renaming one here means
// changing the animations that use it too.
void PlayerAbilities::Reflect(eng::TypeBuilder<PlayerAbilities>& t) {
  t.Field("playerMovement", &PlayerAbilities::playerMovement)
      .Field("playerInteract", &PlayerAbilities::playerInteract)
      .Field("playerAttack", &PlayerAbilities::playerAttack)
      .Field("playerHealth", &PlayerAbilities::playerHealth)
      .Field("characterController2D", &PlayerAbilities::characterController2D)
      .Field("playerStatsCalculator", &PlayerAbilities::playerStatsCalculator)
      .Field("playerGhostEffect", &PlayerAbilities::playerGhostEffect)
      .Field("spriteRenderer", &PlayerAbilities::spriteRenderer)
      .Field("anim", &PlayerAbilities::anim)
      .Field("rigidbody2D", &PlayerAbilities::rigidbody2D)
      .Field("M1Collider", &PlayerAbilities::M1Collider)
      .Field("M2Collider", &PlayerAbilities::M2Collider)
      .Field("wallCheck", &PlayerAbilities::wallCheck)
      .Field("stompParticlesPos", &PlayerAbilities::stompParticlesPos)
      .Field("stompingParticles", &PlayerAbilities::stompingParticles)
      .Field("dualM2EffectPrefabs", &PlayerAbilities::dualM2EffectPrefabs)
      .Field("rashidunM1Effects", &PlayerAbilities::rashidunM1Effects)
      .Field("kyudoM1Effects", &PlayerAbilities::kyudoM1Effects)
      .Field("kyudoM1EffectsVertical", &PlayerAbilities::kyudoM1EffectsVertical)
      .Field("kyudoM2Effects", &PlayerAbilities::kyudoM2Effects)
      .Field("kyudoM2EffectsVertical", &PlayerAbilities::kyudoM2EffectsVertical)
      .Field("shairBeamEffect", &PlayerAbilities::shairBeamEffect)
      .Field("shairM1Wand", &PlayerAbilities::shairM1Wand)
      .Field("shairM2Devil", &PlayerAbilities::shairM2Devil)
      .Field("falchionM2Slash", &PlayerAbilities::falchionM2Slash)
      .State("dualM2EffectSpawned", &PlayerAbilities::dualM2EffectSpawned)
      .State("damage", &PlayerAbilities::damage)
      .State("delayM1", &PlayerAbilities::delayM1)
      .State("delayM2", &PlayerAbilities::delayM2)
      .State("initDelayM1", &PlayerAbilities::initDelayM1)
      .State("initDelayM2", &PlayerAbilities::initDelayM2)
      .State("activeM1", &PlayerAbilities::activeM1)
      .State("activeM2", &PlayerAbilities::activeM2)
      .State("stomping", &PlayerAbilities::stomping)
      .State("baseM2", &PlayerAbilities::baseM2)
      .Op("M1Abilities", &PlayerAbilities::M1Abilities)
      .Op("M2Abilities", &PlayerAbilities::M2Abilities)
      .Op("DualM1Audio", &PlayerAbilities::DualM1Audio)
      .Op("DualM2Audio", &PlayerAbilities::DualM2Audio)
      .Op("DualM2Effect", &PlayerAbilities::DualM2Effect)
      .Op("RashidunM1Audio", &PlayerAbilities::RashidunM1Audio)
      .Op("RashidunM1Effects", &PlayerAbilities::RashidunM1Effects)
      .Op("RashidunM2Audio", &PlayerAbilities::RashidunM2Audio)
      .Op("RashidunM2SetupColliderSize", &PlayerAbilities::RashidunM2SetupColliderSize)
      .Op("M1Kyudo", &PlayerAbilities::M1Kyudo)
      .Op("M2Kyudo", &PlayerAbilities::M2Kyudo)
      .Op("M2KyudoEffects", &PlayerAbilities::M2KyudoEffects)
      .Op("ShairM1SpawningWand", &PlayerAbilities::ShairM1SpawningWand)
      .Op("ShairM2SpawningDevil", &PlayerAbilities::ShairM2SpawningDevil)
      .Op("FalchionM2SpawningBladeWave", &PlayerAbilities::FalchionM2SpawningBladeWave)
      .Op("ResetSpriteRenderer", &PlayerAbilities::ResetSpriteRenderer)
      .Op("M1ColliderOn", &PlayerAbilities::M1ColliderOn)
      .Op("M2ColliderOn", &PlayerAbilities::M2ColliderOn);
}

}  // namespace game
