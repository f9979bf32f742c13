/*
 * Drives one enemy from creation to death: Update decides, FixedUpdate moves the body. Each frame
 * clears the walk wish, settles death, patrol and freezing, then runs the mage, healer, non-healer
 * and boss methods, which return at once when their kind flag does not apply. They leave their
 * wish in walking, walkingFree and walkVelocity, and MoveBody turns it into velocity. The target
 * comes from the front zone; for all but healers, a ray cast at the end of one frame must have hit
 * something before the next frame acts on it. Attacks are spaced by delayAttack and timer.
 */
#include "Scripts/Enemy/EnemyBehaviour.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Difficulty.hpp"
#include "Scripts/Enemy/EnemyBackCollider.hpp"
#include "Scripts/Enemy/EnemyBodyCollider.hpp"
#include "Scripts/Enemy/EnemyBossHealthHUD.hpp"
#include "Scripts/Enemy/EnemyFrontCollider.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemySceneLookups.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Enemy/EnemyWallCheck.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"
#include "Scripts/Enemy/LateBoundParts.hpp"
#include "Scripts/Facing.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {

constexpr float kBossBarAbove = 250;  // the bar set up this far above its HUD parent

// The later areas' pieces an enemy reads or calls by name.
const eng::KindName kGhostTrail{"EnemyGhostEffect"};
const eng::OperationName kMakeGhost{"EnemyGhostEffect", "MakeGhost"};
const eng::KindName kVillageModeManager{"VillageModeManager"};
const eng::FieldName kVillageGameMode{"VillageModeManager", "villageGameMode"};
const eng::FieldName kVillageNightWave{"VillageModeManager", "villageNightWave"};
const eng::FieldName kVillageNightWaveFromEast{"VillageModeManager", "villageNightWaveFromEast"};
const eng::FieldName kFightingBossDone{"CrystalPortalBosses", "fightingBossDone"};

constexpr float kNightWaveMinPatrol = 300;
constexpr float kNightWaveMaxPatrol = 400;
constexpr float kMageHopForce = 20;
constexpr float kMageFloatGravity = 0.01f;
constexpr float kPounceUpForce = 100;
constexpr float kPounceForwardForce = 200;
// A slide slower than this has stopped; friction takes a little off each step,
// a push from behind adds more than this.
constexpr float kSlideSpentSpeed = 0.1f;
constexpr float kSlideSpeedTolerance = 0.01f;
// Slower than this up or down, a grounded body has not left the ground.
constexpr float kRestingSpeed = 0.01f;
constexpr float kStompUpForce = 4000;
constexpr float kStompFallDelay = 0.7f;
constexpr float kStompHeightAboveTarget = 5;
constexpr std::int32_t kBossProjectileDamagePercent = 40;
constexpr int kMeleeCombo = 6;

// Harder difficulties attack more often: the attack period shrinks by these percentages.
constexpr float kHardAttackPeriodCut = 0.2f;
constexpr float kInsaneAttackPeriodCut = 0.5f;

eng::Vec2 XY(const eng::Vec3& v) { return {v.x, v.y}; }

float Distance2D(eng::Vec2 a, eng::Vec2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// ---- Creation ----

void EnemyBehaviour::Awake() {
  // The parts come first, because the boss bar below reads enemyStatus and enemyHealth.
  TakeParts();
  Player();
  // A boss template cannot point at the HUD of the run's canvas: it finds the HUD's place for boss bars.
  if (!parentHealthbarHUD && enemyStatus && enemyStatus->enemiesBoss)
    parentHealthbarHUD = world().Find(names::kBossHealthbars);
  if (enemyStatus && enemyStatus->enemiesBoss && bossHealthbarUIPrefabs && parentHealthbarHUD) {
    eng::Object* parent = parentHealthbarHUD.Get();
    eng::Object* bar =
        world().Instantiate(*bossHealthbarUIPrefabs, parent->transform().position(), eng::Quat::Identity(), parent);
    const eng::Vec3 at = parent->transform().position();
    if (auto* hud = bar->GetComponent<EnemyBossHealthHUD>(); hud && enemyHealth)
      hud->SetupHealthbarBoss(*enemyHealth, bossName, {at.x, at.y + kBossBarAbove, 0});
    bar->transform().SetLocalScale({2, 2, 2});
    const eng::Vec3 local = bar->transform().localPosition();
    // The bar keeps its x but gets a fixed local height and depth, whatever the steps above left
    // there.
    bar->transform().SetLocalPosition({local.x, 355, 0});
  }
  // The difficulty shortens the attack period itself: shortening the countdown,
  // which is 0 at this point, would leave every difficulty alike.
  const std::optional<Difficulty> difficulty = ChosenDifficulty();
  // A period of 2 s becomes 1.6 s on Hard and 1 s on Insane. Normal, or no difficulty chosen,
  // leaves it as set.
  if (difficulty == Difficulty::Hard) initDelayAttack -= initDelayAttack * kHardAttackPeriodCut;
  if (difficulty == Difficulty::Insane) initDelayAttack -= initDelayAttack * kInsaneAttackPeriodCut;
}

// Fills only the handles that are still empty, so parts set in content win. enemyWeaponCollider is
// not looked for here, which is why each use of it checks the handle first.
void EnemyBehaviour::TakeParts() {
  if (!anim) anim = GetComponent<eng::Animator>();
  if (!rigidbody) rigidbody = GetComponent<eng::Rigidbody2D>();
  if (!enemyCollider) enemyCollider = GetComponent<eng::CapsuleCollider2D>();
  if (!enemyHealth) enemyHealth = GetComponent<EnemyHealth>();
  if (!enemyStatus) enemyStatus = GetComponent<EnemyStatus>();
  if (!enemyFrontCollider) enemyFrontCollider = GetComponentInChildren<EnemyFrontCollider>(true);
  if (!enemyBackCollider) enemyBackCollider = GetComponentInChildren<EnemyBackCollider>(true);
  if (!enemyWallCheck) enemyWallCheck = GetComponentInChildren<EnemyWallCheck>(true);
  if (!enemyBodyCollider) enemyBodyCollider = GetComponentInChildren<EnemyBodyCollider>(true);
  if (!audioManager) audioManager = GetComponentInChildren<AudioManager>(true);
  if (!enemyGhostEffect) enemyGhostEffect = late_bound::FindKind(&object(), kGhostTrail);
}

void EnemyBehaviour::Start() {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController)) {
    gameManager = controller->GetComponent<GameManager>();
    villageModeManager = late_bound::FindKind(controller, kVillageModeManager);
  }
  // VillageMode reads villageModeManager, so this test has to follow the lookup above. In the
  // village the handle stays empty.
  if (!VillageMode()) crystalPortalBosses = EnemySceneLookups::Of(world()).CrystalPortalBosses();
  idle = false;
  delayPatrol = initDelayPatrol;
  durationPatrol = eng::Rng().Range(minDurationPatrol, maxDurationPatrol);
  // The starting values are kept because the working ones change: timer counts down and is
  // refilled from intTimer, and TeleportStep doubles moveSpeed and restores it from initMoveSpeed.
  // A change to moveSpeed made before Start becomes part of the base.
  intTimer = timer;
  initMoveSpeed = moveSpeed;
  if (enemiesRange) SetWeaponActive(false);
  ActivateCanWalk();
}

// ---- Queries ----

PlayerHealth* EnemyBehaviour::Player() {
  // The lookup is repeated whenever the handle is empty, so an enemy created before the player, or
  // one whose player object was replaced, finds the current one at the next call.
  if (!healthbarPlayer) {
    if (eng::Object* player = world().FindWithTag(tags::kPlayer))
      healthbarPlayer = player->GetComponent<PlayerHealth>();
  }
  return healthbarPlayer.Get();
}

bool EnemyBehaviour::PlayerDead() {
  // With no player found the answer is false, so enemies carry on as usual.
  const PlayerHealth* player = Player();
  return player && player->isDead;
}

// In these queries a missing part counts as "no": without enemyHealth the enemy is alive, and
// without a zone nobody is near.
bool EnemyBehaviour::IsDead() const { return enemyHealth && enemyHealth->isDead; }
bool EnemyBehaviour::InHitWindow() const { return enemyHealth && enemyHealth->damaged; }
bool EnemyBehaviour::PlayerInFront() const { return enemyFrontCollider && enemyFrontCollider->playerInRange; }
bool EnemyBehaviour::PlayerBehind() const { return enemyBackCollider && enemyBackCollider->playerInRange; }
bool EnemyBehaviour::PlayerSideNear() const { return PlayerInFront() || PlayerBehind(); }
bool EnemyBehaviour::WallAhead() const { return enemyWallCheck && enemyWallCheck->collideWall; }
bool EnemyBehaviour::VillageMode() const { return late_bound::BoolField(villageModeManager.Get(), kVillageGameMode); }
bool EnemyBehaviour::VillageNightWave() const {
  return late_bound::BoolField(villageModeManager.Get(), kVillageNightWave);
}
bool EnemyBehaviour::FightingBossDone() const {
  return late_bound::BoolField(crystalPortalBosses.Get(), kFightingBossDone);
}

// Range leaves out the upper end for whole numbers: bounds of 5 and 8 give 5, 6 or 7.
std::int32_t EnemyBehaviour::RollDamage() const { return eng::Rng().Range(minEnemyDamage, maxEnemyDamage); }

void EnemyBehaviour::SetRun(bool run) {
  if (anim) anim->SetBool("Run", run);
}

void EnemyBehaviour::Trigger(const std::string& name) {
  if (anim) anim->SetTrigger(name);
}

// Only records a wish; MoveBody applies it at the next physics step. Update clears walking at the
// start of each frame, so whoever wants to keep moving must ask again every frame. A speed of 0
// leaves an earlier wish of the same frame in place.
void EnemyBehaviour::Walk(float speed) {
  if (speed == 0) return;
  walking = true;
  walkingFree = false;
  walkVelocity = {speed, 0};
}

void EnemyBehaviour::WalkTowards(eng::Vec2 goal) {
  const eng::Vec3 p = transform().position();
  const eng::Vec2 to{goal.x - p.x, goal.y - p.y};
  const float length = std::sqrt(to.x * to.x + to.y * to.y);
  // Standing on the goal already: there is no direction to take, and the divisions below would be
  // by 0.
  if (length == 0) return;
  // No faster than reaches the goal in one physics step: the walk ends on it.
  const float speed = std::min(moveSpeed, length / world().time().fixedDeltaTime);
  walking = true;
  // Tells MoveBody to write the vertical speed too, so this walk can climb or sink towards the
  // goal.
  walkingFree = true;
  walkVelocity = {to.x / length * speed, to.y / length * speed};
}

float EnemyBehaviour::SpeedTowards(float goalX) const {
  const float gap = goalX - transform().position().x;
  // The same cap as in WalkTowards, on x alone. With moveSpeed 3, a 0.02 s step and a goal 0.04 to
  // the left, the cap is 0.04 / 0.02 = 2 and the result is -2, which lands on the goal instead of
  // passing it.
  const float speed = std::min(moveSpeed, std::fabs(gap) / world().time().fixedDeltaTime);
  return gap < 0 ? -speed : speed;
}

void EnemyBehaviour::SetWeaponActive(bool active) {
  // Switches the whole weapon object, whereas MeleeHitboxWindow switches only the box on it.
  if (enemyWeaponCollider) enemyWeaponCollider->object().SetActive(active);
}

// ---- Physics step ----

void EnemyBehaviour::LoosenFeet() {
  feetLoose = true;
  // The force that follows this call shows in the velocity only after a physics step, so Sliding
  // lets one step pass unmeasured.
  slideStarting = true;
  // The largest float lets the first measured speed pass the "not faster than before" test,
  // however high it is.
  slideSpeed = std::numeric_limits<float>::max();
  if (rigidbody) rigidbody->SetFreezeX(false);
}

// Tells whether an earlier push still moves the body. After a push, speeds of 4, 3.9 and 3.8 each
// count as sliding and lower the mark. A jump from 3.8 to 4 is above 3.81, so something else is
// pushing, and a speed under 0.1 means the slide is spent. Either one ends it, and MoveBody takes
// the body back in the same step.
bool EnemyBehaviour::Sliding(const eng::Rigidbody2D& body) {
  if (!feetLoose) return false;
  if (slideStarting) {
    slideStarting = false;
    return true;
  }
  const float speed = std::abs(body.velocity().x);
  if (speed >= kSlideSpentSpeed && speed <= slideSpeed + kSlideSpeedTolerance) {
    slideSpeed = speed;
    return true;
  }
  feetLoose = false;
  return false;
}

void EnemyBehaviour::MoveBody() {
  eng::Rigidbody2D* body = rigidbody.Get();
  // A dead enemy's body is left to its death.
  if (!body || IsDead()) return;
  // A knock-back or pounce owns the body until its slide is spent.
  if (Sliding(*body)) return;
  // A mage sets its own freezes.
  if (!enemiesMage) body->SetFreezeX(!walking);
  if (!walking) return;
  // An ordinary walk replaces only x, so gravity and jumps go on working on y.
  eng::Vec2 v = body->velocity();
  v.x = walkVelocity.x;
  if (walkingFree) v.y = walkVelocity.y;
  body->SetVelocity(v);
}

void EnemyBehaviour::FixedUpdate() {
  // Fallen still since the last step: standing where it stood, as the last ground check found it.
  const bool resting = m_Grounded && rigidbody && std::abs(rigidbody->velocity().y) < kRestingSpeed;
  // resting has to be read before this call, because a free walk writes the vertical speed.
  MoveBody();
  if (rigidbody) SetRun(rigidbody->velocity().x > 0);
  // A grounded enemy that has not moved up or down stays grounded: in a crowd
  // every feet query would meet every neighbour's zones, so it is asked again
  // only once the body rises or falls.
  if (resting) return;
  // Remembered so that OnLandEvent fires only on the change from air to ground, not each time the
  // query finds ground again.
  const bool wasGrounded = m_Grounded;
  m_Grounded = false;
  if (const eng::Object* feet = m_GroundCheck.Get()) {
    const eng::Vec3 at = feet->transform().position();
    for (eng::Collider2D* ground : eng::Physics2D::OverlapCircleAll(XY(at), k_GroundedRadius, m_WhatIsGround)) {
      const eng::Object& o = ground->object();
      // The enemy's own colliders may lie on the ground layers and must not hold it up.
      if (&o == &object() || o.IsChildOf(&object())) continue;
      m_Grounded = true;
      if (!wasGrounded) OnLandEvent.Invoke();
      break;
    }
  }
  // Only the falling edge is written here; OnLanding sets the flag back to true.
  if (!m_Grounded && anim) anim->SetBool("isGrounded", false);
}

void EnemyBehaviour::OnLanding() {
  if (anim) anim->SetBool("isGrounded", true);
}

// ---- The frame ----

void EnemyBehaviour::Update() {
  const float dt = world().time().deltaTime;
  // Cleared before any early return, so a dead or frozen enemy, or one that finds nothing to do,
  // asks for no walk this frame.
  walking = false;

  if (IsDead()) {
    LieDead();
    return;
  }
  // Runs only while patrolling, so neither the stint nor the lifetime falls during a fight. After
  // a despawn the object is on its way out and nothing more may be decided for it.
  if (patrol && !PatrolAndAge(dt)) return;
  // A frozen enemy stands still, as does one whose player is dead: the walk wish is already
  // cleared and none of the methods below gets to set it. Bosses are exempt from both.
  if (!enemiesBoss && ((enemyStatus && enemyStatus->frozen) || PlayerDead())) return;
  // The flag tested here belongs to the status part and is separate from this class's own
  // enemiesBoss.
  if (!VillageMode() && FightingBossDone() && !(enemyStatus && enemyStatus->enemiesBoss)) DieWithTheBossFight();

  if (isCharging) KeepCharging();
  // Uses chasing as the previous frame left it, since the kind methods that set it run further
  // down.
  if (enemiesTeleport && chasing) TeleportStep(dt);

  // Goes before the kind methods. It clears hit as well, so a target newly taken this frame is not
  // acted on until the ray has been cast again.
  DropLostTarget();
  MageBehaviour();
  HealerBehaviour();
  NonHealerBehaviour();
  BossBehaviour();

  if (enemiesBossStomping) return;
  ShowRunning();
  JumpUpSlopes(dt);
}

// A dead enemy stops attacking and walking, keeps its body where the death
// plays, and loses its solid capsule.
void EnemyBehaviour::LieDead() {
  // Called on each frame of the death, mainly to clear attacking. After the first frame canWalk is
  // false, and so the timer inside stands still.
  Cooldown();
  DeactivateCanWalk();
  if (eng::Rigidbody2D* body = rigidbody.Get()) {
    if (enemiesMage) {
      body->SetFreezeX(true);
      body->SetFreezeY(false);
      body->SetFreezeRotation(true);
      body->SetGravityScale(1);
    } else if (!enemyCollider) {
      // Without its capsule a walker's body would sink through the floor
      // while the death plays: it stays where it fell.
      body->SetVelocity({0, 0});
      body->SetFreezeX(true);
      body->SetFreezeY(true);
    }
  }
  // Comes after the check above on purpose: in the first dead frame the capsule still exists, and
  // from the next frame on the empty handle leads a walker into the branch that pins its body.
  if (enemyCollider) {
    world().Destroy(enemyCollider.Get());
    enemyCollider.Reset();
  }
}

// A patrolling enemy turns when its patrol stint ends and, outside the
// village, leaves when its lifetime runs out. False once it has left.
bool EnemyBehaviour::PatrolAndAge(float dt) {
  if (!enemiesBoss && lifetimesEnemies > 0) lifetimesEnemies -= dt;
  // The stint runs until it drops below 0. PatrolMoveDirection then rolls a new one, so the turn
  // happens once per stint.
  if (durationPatrol >= 0)
    durationPatrol -= dt;
  else
    PatrolMoveDirection();
  // A lifetime set to 0 counts as run out: outside the village such an enemy, unless a boss,
  // leaves on its first patrolling frame.
  if (!enemiesBoss && lifetimesEnemies <= 0 && !VillageMode()) {
    Despawn();
    return false;
  }
  return true;
}

void EnemyBehaviour::KeepCharging() {
  // The player's body blocks a charge as a wall does: the charger is
  // stunned there instead of carrying the player along to the next wall.
  if ((enemyWallCheck && (enemyWallCheck->collideWall || enemyWallCheck->collideSlope)) || ChargeBlockedByPlayer()) {
    // Clears attacking, which Charging set and which keeps Flip, Patrol and Move from acting.
    Cooldown();
    StartRoutine(Stunned(kStunSeconds));
  }
  Walk((isFacingRight ? 1.0f : -1.0f) * moveSpeed);
}

// A chasing teleporter waits, then runs as a ghost at double speed for a
// while, then waits again.
void EnemyBehaviour::TeleportStep(float dt) {
  // After the first round both clocks are refilled from initDelayTeleport, so a value of 3 gives 3
  // s of waiting and 3 s of running in turn. The speed is always worked out from initMoveSpeed, so
  // the doubling does not build up over frames. Both clocks stand still while the enemy is not
  // chasing.
  if (delayTeleport > 0) {
    moveSpeed = initMoveSpeed;
    delayTeleport -= dt;
  } else if (teleportDuration > 0) {
    if (eng::Component* ghost = enemyGhostEffect.Get()) ghost->CallOperation(kMakeGhost, *this);
    moveSpeed = 2 * initMoveSpeed;
    teleportDuration -= dt;
    Cooldown();
  } else {
    delayTeleport = initDelayTeleport;
    teleportDuration = initDelayTeleport;
    Cooldown();
  }
}

void EnemyBehaviour::ShowRunning() {
  if (patrol || chasing)
    SetRun(true);
  else if (idle || cooling)
    SetRun(false);
}

void EnemyBehaviour::JumpUpSlopes(float dt) {
  if (!enemiesBoss && enemyWallCheck && enemyWallCheck->collideSlope && (chasing || patrol) && delayJump <= 0) {
    if (rigidbody) rigidbody->AddForce({0, jumpForce});
    Trigger("Jump");
    // Without this refill an enemy touching a slope would get the jump force again on every frame.
    delayJump = initDelayJump;
  }
  if (delayJump > 0) delayJump -= dt;
}

// A target that has been destroyed (a dead soldier, a player copy that went)
// is never read again: the enemy goes on as if nothing had entered its front
// zone, until the ray finds something anew.
void EnemyBehaviour::DropLostTarget() {
  if (target) return;
  target.Reset();
  hit.Reset();
  chasing = false;
}

void EnemyBehaviour::Despawn() {
  if (despawnEffect) world().Instantiate(*despawnEffect, transform().position());
  world().Destroy(&object());
}

void EnemyBehaviour::DieWithTheBossFight() {
  // The blow equals the whole maximum health and goes through TakeDamage, which leaves the death
  // itself to EnemyHealth. noExp marks it as one that earns no experience.
  if (EnemyHealth* health = enemyHealth.Get()) health->TakeDamage({.damage = health->maxHealth, .noExp = true});
}

// ---- Kinds ----

void EnemyBehaviour::MageBehaviour() {
  if (!enemiesMage || IsDead()) return;
  const float dt = world().time().deltaTime;
  if (m_Grounded) {
    // This clock runs only on the ground, so a mage in the air does not save up hops.
    if (delayFloating < 0) {
      delayFloating = initDelayFloating;
      if (rigidbody) rigidbody->AddForce({0, kMageHopForce});
    } else {
      delayFloating -= dt;
    }
  }
  if (PlayerSideNear()) {
    if (delayAttack < 0) {
      delayAttack = initDelayAttack;
      Trigger("Attack");
    } else {
      delayAttack -= dt;
    }
  }
  if (eng::Rigidbody2D* body = rigidbody.Get()) {
    // While the hit window lasts, the mage loses its float and drops straight down under full
    // gravity with x held. Otherwise the tiny gravity scale keeps it hovering. These settings are
    // renewed each frame, which is why MoveBody leaves a mage's x freeze alone.
    const bool drop = InHitWindow();
    body->SetFreezeX(drop);
    body->SetFreezeY(false);
    body->SetFreezeRotation(true);
    body->SetGravityScale(drop ? 1 : kMageFloatGravity);
  }
}

void EnemyBehaviour::PatrolPause() {
  // Once the pause has run below 0 it stays there, so Patrol is called every frame and renews the
  // walk wish. PatrolMoveDirection refills the pause at the next turn.
  if (delayPatrol >= 0)
    delayPatrol -= world().time().deltaTime;
  else
    Patrol();
}

void EnemyBehaviour::AttackChance() {
  // canAttack is true for a single call per period. The kind logic runs before this method, so it
  // reads the flag one frame later; a chance that falls while the enemy is cooling or out of reach
  // passes unused.
  if (delayAttack < 0) {
    delayAttack = initDelayAttack;
    canAttack = true;
  } else {
    canAttack = false;
    delayAttack -= world().time().deltaTime;
  }
}

void EnemyBehaviour::CastLineOfSight() {
  const eng::Object* origin = rayCast.Get();
  const eng::Vec3 from = origin ? origin->transform().position() : transform().position();
  const eng::Vec2 direction{isFacingRight ? 1.0f : -1.0f, 0};
  const eng::RaycastHit2D result = eng::Physics2D::Raycast(XY(from), direction, rayCastLength, rayCastMask);
  // A miss empties hit, which stops the logic from acting on the target until a later cast finds
  // something.
  hit = result ? result.object() : nullptr;
}

void EnemyBehaviour::NonHealerBehaviour() {
  if (enemiesHealer || enemiesBoss) return;
  const bool alive = !IsDead();
  if (alive && !InHitWindow()) {
    if (PlayerBehind()) Flip();
    // When the front zone is empty the last target is kept, so it may still be set with nobody
    // ahead.
    if (PlayerInFront()) target = enemyFrontCollider->target;
  }
  if (PlayerSideNear()) {
    idle = false;
  } else {
    idle = true;
    PatrolPause();
  }
  if (hit && target) {
    NonHealerLogic();
    patrol = false;
    AttackChance();
  }
  // The middle test adds just one case to the last: a distance of exactly attackDistance while
  // cooling.
  if (!PlayerInFront() || (cooling && distance <= attackDistance) || distance < attackDistance) chasing = false;
  if (InHitWindow()) {
    // Off and on again in one frame: canWalk ends true for a living enemy, and what remains is the
    // cleared Run flag in the animator, which chargers keep.
    DeactivateCanWalk();
    ActivateCanWalk();
  }
  // Cast last, after any turn of this frame; the result is read by the logic above in the next
  // frame.
  if (alive && !InHitWindow() && PlayerInFront()) CastLineOfSight();
}

void EnemyBehaviour::NonHealerLogic() {
  distance = Distance2D(XY(transform().position()), XY(target->transform().position()));
  // With attackDistance 2, an enemy at 3 walks and one at 1.5 stops and strikes if canAttack
  // holds. At exactly 2 it does neither.
  if (distance > attackDistance && !cooling) {
    Move();
  } else if (distance < attackDistance && !cooling && !InHitWindow()) {
    chasing = false;
    SetRun(false);
    if (canAttack) Attack();
  }
  if (cooling || InHitWindow()) Cooldown();
}

void EnemyBehaviour::Move() {
  if (PlayerInFront()) {
    if (attacking) {
      chasing = false;
    } else if (canWalk && !WallAhead() && target) {
      chasing = true;
      patrol = false;
      const float goal = target->transform().position().x;
      if (enemiesMage) {
        // A mage glides a share of the way each frame, slowing as it nears.
        const float dt = world().time().deltaTime;
        // The share is moveSpeed * dt. With moveSpeed 2, a 0.02 s frame and a gap of 5, it is 0.04
        // of the gap, or 0.2, and dividing by dt gives a speed of 10. Clamping the share to 1
        // keeps a long frame from asking for more than the whole gap, and the test on dt avoids
        // dividing by 0.
        if (dt > 0) Walk((goal - transform().position().x) * std::clamp(moveSpeed * dt, 0.0f, 1.0f) / dt);
      } else {
        Walk(SpeedTowards(goal));
      }
      if (enemiesRange) SetWeaponActive(false);
    }
  } else if (attacking) {
    chasing = false;
  }
  if (WallAhead()) chasing = false;
}

void EnemyBehaviour::HealerBehaviour() {
  if (!enemiesHealer || IsDead()) return;
  // A healer's targets are its allies, which its zones do not meet by contact.
  // They are looked for a few times a second, and at once after a turn, when
  // the zones have swapped sides.
  allySenseWait -= world().time().deltaTime;
  if (allySenseWait <= 0) {
    allySenseWait = kAllySensePeriod;
    if (enemyFrontCollider) enemyFrontCollider->SenseAllies();
    if (enemyBackCollider) enemyBackCollider->SenseAllies();
  }
  if (!InHitWindow()) {
    // Allies behind turn it round only while none is ahead: with allies on
    // both sides it would otherwise turn every frame, its zones swapping.
    const bool allyAhead = enemyFrontCollider && enemyFrontCollider->enemiesInRange;
    if (enemyBackCollider && enemyBackCollider->enemiesInRange && !allyAhead) Flip();
    // Taken over even when empty, so a healer drops an ally as soon as the front zone no longer
    // names it.
    if (enemyFrontCollider) target = enemyFrontCollider->targetEnemies;
  }
  const bool allyNear = (enemyBackCollider && enemyBackCollider->enemiesInRange) ||
                        (enemyFrontCollider && enemyFrontCollider->enemiesInRange);
  if (allyNear) {
    HealerLogic();
    idle = false;
    patrol = false;
  } else {
    idle = true;
    if (!patrol) SetRun(false);
    PatrolPause();
  }
  if (chasing) idle = false;
  if (InHitWindow()) {
    DeactivateCanWalk();
    ActivateCanWalk();
  }
}

void EnemyBehaviour::HealerLogic() {
  if (enemyFrontCollider && enemyFrontCollider->enemiesInRange && !cooling) {
    if (target) {
      const eng::Vec3 t = target->transform().position();
      distance = Distance2D(XY(transform().position()), {t.x - 0.3f, t.y});
    } else {
      Cooldown();
    }
  }
  if (distance > attackDistance && !InHitWindow()) {
    if (target) {
      const eng::Vec3 t = target->transform().position();
      // The goal lies 0.3 short of the ally on the side the healer comes from: for an ally at x 5
      // it is 4.7 when facing right and 5.3 when facing left.
      WalkTowards({isFacingRight ? t.x - 0.3f : t.x + 0.3f, t.y});
      chasing = true;
    } else {
      Cooldown();
    }
  } else {
    chasing = false;
    SetRun(false);
  }
  if (cooling || InHitWindow()) Cooldown();
}

void EnemyBehaviour::BossBehaviour() {
  if (!enemiesBoss) return;
  const bool alive = !IsDead();
  // Unlike NonHealerBehaviour, nothing here waits for the hit window to end, so blows do not stop
  // a boss from turning or taking a target.
  if (alive) {
    if (PlayerBehind()) Flip();
    if (PlayerInFront()) target = enemyFrontCollider->target;
  }
  if (PlayerSideNear()) {
    idle = false;
  } else if (!(enemiesBossStomping && !PlayerInFront())) {
    // PlayerInFront is already known to be false in this branch, so the condition comes down to
    // "not a stomper": a stomping boss neither idles nor patrols.
    idle = true;
    PatrolPause();
  }
  if (hit && target) {
    BossLogic();
    patrol = false;
    AttackChance();
  }
  if (!PlayerInFront() || (cooling && distance <= attackDistance) || distance < attackDistance) chasing = false;
  if (alive && PlayerInFront()) CastLineOfSight();
}

void EnemyBehaviour::BossLogic() {
  distance = Distance2D(XY(transform().position()), XY(target->transform().position()));
  // A stomper does not walk to its target; Stomping and StompingLanding carry it there.
  if (distance > attackDistance && !cooling && !enemiesBossStomping) {
    Move();
  } else if (distance < attackDistance && !cooling) {
    chasing = false;
    SetRun(false);
    if (canAttack) Attack();
  }
}

// ---- Attacks ----

void EnemyBehaviour::Attack() {
  if (PlayerDead()) return;
  if (enemiesCharging) {
    Charging();
    return;
  }
  // Tested before the plain boss branch, because stompers that get here through BossLogic carry
  // enemiesBoss as well. Neither attacking nor cooling is set, so canAttack alone spaces these
  // attacks.
  if (enemiesBossStomping) {
    enemyDamage = RollDamage();
    if (eng::Rng().Value() > 0.5f) {
      if (enemyWeaponCollider) enemyWeaponCollider->damageAmount = enemyDamage;
      // A held flag rather than a trigger: it stays up until StompingLanding clears it.
      if (anim) anim->SetBool("Attack", true);
    } else {
      Trigger("Attack2");
    }
    return;
  }
  if (enemiesBoss) {
    enemyDamage = RollDamage();
    if (enemyWeaponCollider) enemyWeaponCollider->damageAmount = enemyDamage;
    Trigger("Attack");
    attacking = true;
    timer = intTimer;
    // Clears the attacking flag set just above. The boss branch does not set cooling, so its next
    // attack waits only for AttackChance.
    Cooldown();
    StartRoutine(WalkLittleBit(0.5f));
    return;
  }
  if (enemiesRange) {
    // Kept for later: SpawningProjectiles hands this roll to the arrow when the animation releases
    // it.
    enemyDamage = RollDamage();
    Trigger("Attack");
    attacking = true;
    cooling = true;
    timer = intTimer;
    return;
  }
  // Steps through 1 to 6 and round again: 0 gives 1, 5 gives 6 and 6 gives 1. The number picks the
  // trigger, "Atk1" to "Atk6".
  indexNum = indexNum % kMeleeCombo + 1;
  enemyDamage = RollDamage();
  // The strike deals the damage rolled for it.
  if (enemyWeaponCollider) enemyWeaponCollider->damageAmount = enemyDamage;
  if (audioManager) audioManager->PlayRandomly("SFX-EnemyAttack");
  // Only the animator's flag goes down. The canWalk field stays true, as Cooldown needs it to
  // count the timer.
  if (anim) anim->SetBool("canWalk", false);
  Trigger("Atk" + std::to_string(indexNum));
  // Near the player the attack animation opens the hit box at its strike
  // frame; far away the animator is off, so the attack opens it itself.
  if (!(enemyBodyCollider && enemyBodyCollider->collideWithCamera)) AttackMeleeHitbox();
  attacking = true;
  cooling = true;
  timer = intTimer;
}

void EnemyBehaviour::Charging() {
  // Not while stunned: after a stop the charger stands its full stun before
  // it moves again, even where nothing solid holds it (a slope's trigger).
  if (WallAhead() || isCharging || !canWalk) return;
  Trigger("Attack");
  attacking = true;
  DeactivateCanWalk();
  if (audioManager) audioManager->PlayForLooping("SFX-Charging");
  // The weapon stays out for the whole charge, and Stunned puts it away.
  SetWeaponActive(true);
  if (enemyWeaponCollider) enemyWeaponCollider->damageAmount = RollDamage();
  // Makes Update call KeepCharging from the next frame on.
  isCharging = true;
}

bool EnemyBehaviour::ChargeBlockedByPlayer() {
  const eng::CapsuleCollider2D* capsule = enemyCollider.Get();
  const PlayerHealth* health = Player();
  if (!capsule || !health) return false;
  const eng::Collider2D* body = health->GetComponent<eng::CapsuleCollider2D>();
  // Only a solid, enabled capsule can stop the charge; a trigger would let the charger through.
  return body && body->enabled() && !body->isTrigger() && capsule->IsTouching(*body);
}

eng::Routine EnemyBehaviour::Stunned(float dur) {
  isCharging = false;
  Trigger("Stun");
  SetWeaponActive(false);
  co_await eng::WaitSeconds{dur};
  ActivateCanWalk();
}

eng::Routine EnemyBehaviour::WalkLittleBit(float dur) {
  // One frame's worth of distance: a frame's walk at one unit per second.
  Walk(isFacingRight ? 1.0f : -1.0f);
  co_await eng::WaitSeconds{dur};
}

void EnemyBehaviour::AttackMeleeHitbox() { StartRoutine(MeleeHitboxWindow(kMeleeHitboxSeconds)); }

eng::Routine EnemyBehaviour::MeleeHitboxWindow(float dur) {
  eng::Handle<eng::BoxCollider2D> box;
  if (enemyWeaponCollider) box = enemyWeaponCollider->boxCollider;
  if (box) box->SetEnabled(true);
  co_await eng::WaitSeconds{dur};
  // Tested again because the box may have been destroyed during the wait.
  if (box) box->SetEnabled(false);
}

void EnemyBehaviour::Cooldown() {
  // Cleared on every call, even when the timer cannot run.
  attacking = false;
  // Each call takes one frame's time off, so a timer of 2 with 0.02 s frames ends the cooling
  // after about 100 calls. When cooling is off, the timer may run out without a refill and then
  // waits at that value until an attack sets it again.
  if (canWalk && timer > 0) {
    timer -= world().time().deltaTime;
    if (timer <= 0 && cooling) {
      cooling = false;
      timer = intTimer;
    }
  }
}

// ---- Walking and turning ----

void EnemyBehaviour::ActivateCanWalk() {
  // An enemy that died during its stun must not get up when the wait ends, and LieDead relies on
  // canWalk staying false.
  if (IsDead()) return;
  canWalk = true;
  if (anim) anim->SetBool("canWalk", true);
}

void EnemyBehaviour::DeactivateCanWalk() {
  canWalk = false;
  if (anim) {
    anim->SetBool("canWalk", false);
    // A charger runs with canWalk off, so its Run flag must survive this.
    if (!enemiesCharging) anim->SetBool("Run", false);
  }
}

void EnemyBehaviour::Patrol() {
  if (!idle || attacking || chasing || !canWalk) return;
  if (VillageNightWave()) {
    const bool west = late_bound::BoolField(villageModeManager.Get(), kVillageNightWaveFromEast);
    // Equal values mean the wrong way: a wave from the east walks west, so an enemy facing right
    // turns, and so does one facing left when the wave comes from the west.
    if (west == isFacingRight) Flip();
    Walk(west ? -moveSpeed : moveSpeed);
  } else {
    Walk(isFacingRight ? moveSpeed : -moveSpeed);
    if (WallAhead()) PatrolMoveDirection();
  }
  patrol = true;
  // Going back to patrol ends a cooldown that was still pending.
  cooling = false;
}

void EnemyBehaviour::PatrolMoveDirection() {
  // Flip may refuse, but the pause and the new stint below are set all the same.
  Flip();
  idle = true;
  patrol = false;
  delayPatrol = initDelayPatrol;
  if (VillageNightWave()) {
    // In a night wave a stint lasts 300 to 400 s, so the enemy holds its direction. The new bounds
    // replace the configured ones and stay for later turns.
    minDurationPatrol = kNightWaveMinPatrol;
    maxDurationPatrol = kNightWaveMaxPatrol;
  }
  durationPatrol = eng::Rng().Range(minDurationPatrol, maxDurationPatrol);
}

void EnemyBehaviour::Flip() {
  // Turning in the middle of a strike, a stun or a death is refused, except for a stomping boss.
  if (!enemiesBossStomping && (attacking || IsDead() || !canWalk)) return;
  isFacingRight = !isFacingRight;
  Face(transform(), isFacingRight);
  allySenseWait = 0;
}

void EnemyBehaviour::AudioEnemiesRanged() {
  if (audioManager) audioManager->PlayRandomly("SFX-AttackBow");
}

// ---- Animation events ----

void EnemyBehaviour::SpawningProjectiles() {
  SetWeaponActive(true);
  if (!projectiles) return;
  const eng::Vec3 at = transform().position();
  const std::int32_t facing = isFacingRight ? 1 : -1;
  if (enemiesBoss) {
    eng::Object* copy = world().Instantiate(
        *projectiles, {at.x + enemiesBossProjectilePosition.x, at.y + enemiesBossProjectilePosition.y, at.z});
    if (auto* weapon = copy->GetComponent<EnemyWeaponCollider>()) {
      // Rolls afresh instead of using enemyDamage: at 40 percent, a roll of 50 gives 20.
      weapon->damageAmount = eng::Percent(RollDamage(), kBossProjectileDamagePercent);
      // A direction other than 0 was set on the projectile itself and is kept.
      if (weapon->direction == 0) weapon->direction = facing;
    }
    return;
  }
  eng::Object* copy = world().Instantiate(*projectiles, at);
  if (enemiesMage) {
    copy->SetName("Projectiles-Enemy");
  } else {
    copy->SetName(enemiesFireType ? "Projectiles-Enemy-Arrow-Fire" : "Projectiles-Enemy-Arrow");
  }
  auto* weapon = copy->GetComponent<EnemyWeaponCollider>();
  if (!weapon) return;
  weapon->damageAmount = enemyDamage;
  // A mage's projectile keeps its own direction and turn.
  if (enemiesMage) return;
  if (weapon->direction == 0) {
    if (isFacingRight) TurnAround(copy->transform());
    weapon->direction = facing;
  }
  if (enemiesMortar) {
    // With attackDistance 10, a target 4 away is within the near half, so the shot gets half the
    // force and falls shorter. Without a target the full force is used.
    const bool near = target && Distance2D(XY(at), XY(target->transform().position())) <= attackDistance * 0.5f;
    if (near) weapon->forceAmount *= 0.5f;
  }
}

void EnemyBehaviour::SpawningEnemies() {
  // Guards the random pick below, which needs at least one entry.
  if (spawnedEnemies.empty()) return;
  const eng::Vec3 at = transform().position();
  if (enemiesBoss) {
    for (const auto& enemy : spawnedEnemies)
      if (enemy) world().Instantiate(*enemy, at);
    return;
  }
  // Range leaves out its upper end, so three entries give index 0, 1 or 2.
  const auto& chosen =
      spawnedEnemies[static_cast<size_t>(eng::Rng().Range(0, static_cast<std::int32_t>(spawnedEnemies.size())))];
  if (chosen) world().Instantiate(*chosen, at);
}

void EnemyBehaviour::Pouncing() {
  SetWeaponActive(true);
  if (rigidbody) {
    // Has to come with the push: otherwise MoveBody would freeze x or write its own walking speed
    // over the leap.
    LoosenFeet();
    rigidbody->AddForce({0, kPounceUpForce});
    rigidbody->AddForce({isFacingRight ? kPounceForwardForce : -kPounceForwardForce, 0});
  }
}

void EnemyBehaviour::NotPouncing() { SetWeaponActive(false); }

void EnemyBehaviour::Stomping() {
  if (rigidbody) rigidbody->AddForce({0, kStompUpForce});
  StartRoutine(StompingLanding(kStompFallDelay));
}

eng::Routine EnemyBehaviour::StompingLanding(float wait) {
  co_await eng::WaitSeconds{wait};
  // A target that has gone in the meantime is not read: the boss comes down where it is.
  if (target) {
    const eng::Vec3 t = target->transform().position();
    // The boss is moved rather than steered: whatever height the jump reached, it reappears 5
    // above the target's present position and falls from there.
    transform().SetPosition({t.x, t.y + kStompHeightAboveTarget, 0});
  }
  // Lowers the flag that Attack raised, whether or not there was a target to land on.
  if (anim) anim->SetBool("Attack", false);
}

void EnemyBehaviour::Reflect(eng::TypeBuilder<EnemyBehaviour>& t) {
  // Members are registered under string names, so code that reaches them by name depends on these
  // strings and not on the C++ names. The operations at the end include the methods that animation
  // events call.
  t.Field("anim", &EnemyBehaviour::anim)
      .Field("rigidbody", &EnemyBehaviour::rigidbody)
      .Field("isFacingRight", &EnemyBehaviour::isFacingRight)
      .Field("enemiesBoss", &EnemyBehaviour::enemiesBoss)
      .Field("enemiesMage", &EnemyBehaviour::enemiesMage)
      .State("isCharging", &EnemyBehaviour::isCharging)
      .Field("minEnemyDamage", &EnemyBehaviour::minEnemyDamage)
      .Field("maxEnemyDamage", &EnemyBehaviour::maxEnemyDamage)
      .Field("initDelayAttack", &EnemyBehaviour::initDelayAttack)
      .Field("moveSpeed", &EnemyBehaviour::moveSpeed)
      .State("initMoveSpeed", &EnemyBehaviour::initMoveSpeed)
      .Field("rayCast", &EnemyBehaviour::rayCast)
      .Field("rayCastMask", &EnemyBehaviour::rayCastMask)
      .Field("rayCastLength", &EnemyBehaviour::rayCastLength)
      .Field("attackDistance", &EnemyBehaviour::attackDistance)
      .Field("timer", &EnemyBehaviour::timer)
      .State("intTimer", &EnemyBehaviour::intTimer)
      .Field("enemyHealth", &EnemyBehaviour::enemyHealth)
      .Field("enemyBackCollider", &EnemyBehaviour::enemyBackCollider)
      .Field("enemyFrontCollider", &EnemyBehaviour::enemyFrontCollider)
      .Field("enemyWeaponCollider", &EnemyBehaviour::enemyWeaponCollider)
      .Field("enemyStatus", &EnemyBehaviour::enemyStatus)
      .Field("enemyWallCheck", &EnemyBehaviour::enemyWallCheck)
      .Field("enemyBodyCollider", &EnemyBehaviour::enemyBodyCollider)
      .Field("audioManager", &EnemyBehaviour::audioManager)
      .Field("projectiles", &EnemyBehaviour::projectiles)
      .State("enemyGhostEffect", &EnemyBehaviour::enemyGhostEffect)
      .State("enemyCollider", &EnemyBehaviour::enemyCollider)
      .State("healthbarPlayer", &EnemyBehaviour::healthbarPlayer)
      .State("crystalPortalBosses", &EnemyBehaviour::crystalPortalBosses)
      .State("gameManager", &EnemyBehaviour::gameManager)
      .State("villageModeManager", &EnemyBehaviour::villageModeManager)
      .State("attacking", &EnemyBehaviour::attacking)
      .State("cooling", &EnemyBehaviour::cooling)
      .State("chasing", &EnemyBehaviour::chasing)
      .State("idle", &EnemyBehaviour::idle)
      .State("patrol", &EnemyBehaviour::patrol)
      .State("canAttack", &EnemyBehaviour::canAttack)
      .Field("canWalk", &EnemyBehaviour::canWalk)
      .State("enemyDamage", &EnemyBehaviour::enemyDamage)
      .State("delayAttack", &EnemyBehaviour::delayAttack)
      .Field("enemiesHealer", &EnemyBehaviour::enemiesHealer)
      .Field("enemiesRange", &EnemyBehaviour::enemiesRange)
      .Field("enemiesFireType", &EnemyBehaviour::enemiesFireType)
      .Field("enemiesBossStomping", &EnemyBehaviour::enemiesBossStomping)
      .Field("enemiesCharging", &EnemyBehaviour::enemiesCharging)
      .Field("enemiesPounce", &EnemyBehaviour::enemiesPounce)
      .Field("enemiesMortar", &EnemyBehaviour::enemiesMortar)
      .Field("enemiesTeleport", &EnemyBehaviour::enemiesTeleport)
      .Field("enemiesBossProjectilePosition", &EnemyBehaviour::enemiesBossProjectilePosition)
      .Field("spawnedEnemies", &EnemyBehaviour::spawnedEnemies)
      .Field("delayTeleport", &EnemyBehaviour::delayTeleport)
      .Field("teleportDuration", &EnemyBehaviour::teleportDuration)
      .Field("initDelayTeleport", &EnemyBehaviour::initDelayTeleport)
      .Field("bossName", &EnemyBehaviour::bossName)
      .Field("bossHealthbarUIPrefabs", &EnemyBehaviour::bossHealthbarUIPrefabs)
      .Field("parentHealthbarHUD", &EnemyBehaviour::parentHealthbarHUD)
      .State("hit", &EnemyBehaviour::hit)
      .State("target", &EnemyBehaviour::target)
      .State("distance", &EnemyBehaviour::distance)
      .State("indexNum", &EnemyBehaviour::indexNum)
      .State("delayPatrol", &EnemyBehaviour::delayPatrol)
      .Field("initDelayPatrol", &EnemyBehaviour::initDelayPatrol)
      .State("durationPatrol", &EnemyBehaviour::durationPatrol)
      .Field("minDurationPatrol", &EnemyBehaviour::minDurationPatrol)
      .Field("maxDurationPatrol", &EnemyBehaviour::maxDurationPatrol)
      .Field("delayFloating", &EnemyBehaviour::delayFloating)
      .Field("initDelayFloating", &EnemyBehaviour::initDelayFloating)
      .Field("delayJump", &EnemyBehaviour::delayJump)
      .Field("initDelayJump", &EnemyBehaviour::initDelayJump)
      .Field("jumpForce", &EnemyBehaviour::jumpForce)
      .Field("m_WhatIsGround", &EnemyBehaviour::m_WhatIsGround)
      .Field("m_GroundCheck", &EnemyBehaviour::m_GroundCheck)
      .Field("k_GroundedRadius", &EnemyBehaviour::k_GroundedRadius)
      .State("m_Grounded", &EnemyBehaviour::m_Grounded)
      .Field("lifetimesEnemies", &EnemyBehaviour::lifetimesEnemies)
      .Field("despawnEffect", &EnemyBehaviour::despawnEffect)
      .Op("Cooldown", &EnemyBehaviour::Cooldown)
      .Op("Flip", &EnemyBehaviour::Flip)
      .Op("OnLanding", &EnemyBehaviour::OnLanding)
      .Op("AudioEnemiesRanged", &EnemyBehaviour::AudioEnemiesRanged)
      .Op("ActivateCanWalk", &EnemyBehaviour::ActivateCanWalk)
      .Op("DeactivateCanWalk", &EnemyBehaviour::DeactivateCanWalk)
      .Op("SpawningProjectiles", &EnemyBehaviour::SpawningProjectiles)
      .Op("SpawningEnemies", &EnemyBehaviour::SpawningEnemies)
      .Op("Pouncing", &EnemyBehaviour::Pouncing)
      .Op("NotPouncing", &EnemyBehaviour::NotPouncing)
      .Op("Stomping", &EnemyBehaviour::Stomping)
      .Op("AttackMeleeHitbox", &EnemyBehaviour::AttackMeleeHitbox);
  // Listeners bound to this event hear the landing that FixedUpdate detects.
  eng::ui::EventField(t, "OnLandEvent", &EnemyBehaviour::OnLandEvent);
}

}  // namespace game
