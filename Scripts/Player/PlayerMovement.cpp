/*
 * Turns control presses and per-frame state into calls on the character's controller, rigid body
 * and animator. Button operations arrive between frames: walking and jumping act at once, while a
 * slide only leaves a request that the next Update takes up. Update checks death first, then
 * freezing, and after those shows the state, runs the cooldowns and starts a pending slide. Quotas
 * and move speed are copied from the stats holder, so a change there counts only once it is copied
 * again. The parts are held as handles that are tested before use, so a character lacking one
 * skips that effect.
 */
#include "Scripts/Player/PlayerMovement.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"
#include "Scripts/Player/PlayerLedgeCollider.hpp"
#include "Scripts/Player/PlayerStatus.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"

namespace game {
namespace {

// Both operations are called by name, so these strings must match the registered ones.
// "StopMovement" is registered in this class's Reflect.
const eng::OperationName kResetImmuneDuration{"PlayerHealth", "ResetImmuneDuration"};
const eng::OperationName kStopMovement{"PlayerMovement", "StopMovement"};

}  // namespace

// ---- Lifecycle ----

void PlayerMovement::Awake() {
  // The template may leave the parts of the character to be found on it.
  if (!charController) charController = GetComponent<CharacterController2D>();
  if (!playerHealth) playerHealth = GetComponent<PlayerHealth>();
  if (!playerAbilities) playerAbilities = GetComponent<PlayerAbilities>();
  if (!anim) anim = GetComponent<eng::Animator>();
  // Inactive children are searched too, because SetCheckersActive can switch this object off.
  if (!ledgeCollider) ledgeCollider = GetComponentInChildren<PlayerLedgeCollider>(/*includeInactive=*/true);
  playerStatus = GetComponent<PlayerStatus>();
  // The bar is found by its object name. In a scene without it the handle stays empty and the
  // slides work without showing their progress.
  if (eng::Object* bar = world().Find(names::kSlideLoadbar)) slideLoadbar = bar->GetComponent<eng::ui::Image>();
  if (const PlayerStatsCalculator* stats = playerStats.Get()) jumpQuota = stats->jumpQuota;
}

void PlayerMovement::Start() {
  // Replaces the quotas set on the template when a stats holder is present; without one the
  // template's values stay in force.
  if (const PlayerStatsCalculator* stats = playerStats.Get()) {
    jumpQuota = stats->jumpQuota;
    slideQuota = stats->slideQuota;
    moveSpeed = stats->moveSpeed;
  }
  // The first refill cycle starts now, not with the first slide.
  lastSlideCheckTime = static_cast<float>(eng::Time().time);
  if (eng::Object* controller = world().FindWithTag(tags::kGameController)) timer = controller->GetComponent<Timer>();
}

void PlayerMovement::Update() {
  eng::Animator* animator = anim.Get();
  // Death is tested before freezing, so a character that dies while frozen still gets its animator
  // speed back and plays its death.
  if (Dead()) {
    ShowDead();
    return;
  }
  // A frozen frame leaves before the cooldowns, so delayJump and delayBetweenEachSlide stand
  // still. The refill cycle compares game times instead, so it goes on: 3 s of freezing adds
  // nothing to the cooldowns but 3 s to the cycle.
  if (Frozen()) {
    if (animator) animator->speed = 0;
    return;
  }
  if (animator) animator->speed = 1;
  // Catches a speed that was still zero when Start copied it.
  if (moveSpeed <= 0 && playerStats) moveSpeed = playerStats->moveSpeed;

  // Must come before the next line. Walk leaves its own value in horizontalMove, and the animator
  // has to see it before the raw input overwrites it.
  ShowMovementState();
  horizontalMove = static_cast<float>(eng::GetInput().RawHorizontal()) * moveSpeed;

  const float dt = eng::Time().deltaTime;
  delayJump = std::max(delayJump - dt, 0.0f);
  RefillSlides();
  // One timer serves as both the slide cooldown and the length of the sliding state. With 0.01 s
  // left and a 0.016 s frame it drops to -0.006; the following frame takes the other branch, ends
  // the state and sets it back to 0.
  if (delayBetweenEachSlide > 0) {
    delayBetweenEachSlide -= dt;
  } else {
    isSliding = false;
    delayBetweenEachSlide = 0;
  }
  // Runs after the cooldown has been counted down, so a request can start in the very frame the
  // cooldown ends.
  if (slideButton) Slide();
  if (const CharacterController2D* controller = charController.Get(); controller && controller->isWallSliding)
    isSliding = false;
  // Switches the wall and ledge checkers on again after ShowDead turned them off, for a character
  // that is alive once more.
  SetCheckersActive(true);
}

// Runs on each dead frame, so everything here must bear repeating. Only the death trigger is a
// single event, and wasDead guards it.
void PlayerMovement::ShowDead() {
  PlayerHealth* health = playerHealth.Get();
  CharacterController2D* controller = charController.Get();
  eng::Animator* animator = anim.Get();
  if (animator) {
    animator->speed = 1;
    for (const char* state : {"isWallSliding", "isWallClimbing", "isLedgeHanging", "isLedgeClimbing", "isSliding"})
      animator->SetBool(state, false);
  }
  // The fall ends first: the death animation starts on the ground.
  if (controller && controller->m_Grounded && health && !health->wasDead) {
    if (animator) {
      animator->SetBool("isGrounded", true);
      animator->SetTrigger("isDead");
    }
    // Set even without an animator, so the landing of a dead character is handled once.
    health->wasDead = true;
  }
  // Clears the wall states and makes the body dynamic, since a body held still would not fall, and
  // the death trigger waits for the ground.
  if (controller) {
    controller->isWallClimbing = false;
    controller->isTouchingWall = false;
    controller->isWallSliding = false;
    if (eng::Rigidbody2D* body = controller->rigidbody.Get()) body->SetBodyType(eng::RigidbodyType2D::Dynamic);
  }
  ledgeHanging = false;
  SetCheckersActive(false);
}

// Copies the controller's state to the animator. The wall parameters are not plain copies: a
// character resting on a wall without input keeps the pose it had, and input or losing the wall
// clears "isWallSliding".
void PlayerMovement::ShowMovementState() {
  eng::Animator* animator = anim.Get();
  const CharacterController2D* controller = charController.Get();
  if (!animator || !controller) return;
  animator->SetBool("isTouchingWall", controller->isTouchingWall);
  animator->SetBool("isGrounded", controller->m_Grounded);
  if (controller->isWallSliding && !controller->isWallClimbing) {
    animator->SetBool("isWallClimbing", false);
    animator->SetBool("isWallSliding", true);
  } else if (horizontalMove != 0) {
    animator->SetBool("isWallClimbing", false);
    animator->SetBool("isWallSliding", false);
  }
  if (!controller->isTouchingWall) animator->SetBool("isWallSliding", false);
  // During a wall slide "Speed" keeps its last value.
  if (!controller->isWallSliding) animator->SetFloat("Speed", std::fabs(horizontalMove));
  animator->SetBool("isSliding", isSliding);
  animator->SetBool("isJumping", jump);
}

void PlayerMovement::RefillSlides() {
  const double now = eng::Time().time;
  // A new cycle starts at the current time, not at the exact end of the old one. With a delay of 8
  // s and a start at 10, the first frame past 18 clears the count, so a slide made at 17.9 comes
  // back almost at once.
  if (now - lastSlideCheckTime > replenishDelay) {
    slideCounter = 0;
    lastSlideCheckTime = static_cast<float>(now);
  }
  // Slide never counts past the quota, so this holds only when the quota has dropped below the
  // slides already used. The bar then keeps its last fill until the cycle ends.
  if (slideCounter > slideQuota) return;
  if (eng::ui::Image* bar = slideLoadbar.Get()) bar->SetFillAmount(SlideBarFill(now));
}

float PlayerMovement::SlideBarFill(double now) const {
  // An unused cycle shows as full, and a delay of zero or less must not reach the division below.
  if (slideCounter == 0 || replenishDelay <= 0) return 1;
  // With a delay of 8 s and a cycle begun at 10, time 13 leaves 5 s, so the fill is 1 - 5/8 =
  // 0.375. The lower bound of 0 keeps the fill from passing 1.
  const double left = std::max(static_cast<double>(replenishDelay) - (now - lastSlideCheckTime), 0.0);
  return static_cast<float>(1.0 - left / replenishDelay);
}

// Called every frame, so it touches an object only when its state differs from the wanted one.
void PlayerMovement::SetCheckersActive(bool active) {
  if (const CharacterController2D* controller = charController.Get())
    if (eng::Object* point = controller->wallCheck.Get(); point && point->activeSelf() != active)
      point->SetActive(active);
  if (PlayerLedgeCollider* ledge = ledgeCollider.Get(); ledge && ledge->object().activeSelf() != active)
    ledge->object().SetActive(active);
}

// ---- Walking ----

void PlayerMovement::MovementButtonLeft() { Walk(-1); }
void PlayerMovement::MovementButtonRight() { Walk(1); }

// Direction is -1 for left and 1 for right. An active M2 blocks walking altogether; an active M1
// lets it through but keeps its hold on the body.
void PlayerMovement::Walk(float direction) {
  const PlayerAbilities* abilities = playerAbilities.Get();
  if (Frozen() || (abilities && abilities->activeM2)) return;
  // Comes before the tests below, so even a press they refuse frees the body from leftover
  // constraints.
  ResetBodyUnlessAbility();
  CharacterController2D* controller = charController.Get();
  if (!controller) return;
  // A wall blocks only the way the character faces. Facing left against a wall, a press to the
  // left is refused, but one to the right goes through and leads away from it.
  const bool facesThatWay = direction > 0 ? controller->m_FacingRight : !controller->m_FacingRight;
  if (ledgeHanging || controller->isWallClimbing || isSliding || (controller->isTouchingWall && facesThatWay)) return;
  horizontalMove = direction * moveSpeed;
  // A move amount of one physics step's worth: the target speed is moveSpeed x step x 10.
  controller->Move(direction * moveSpeed * eng::Time().fixedDeltaTime);
}

// Also runs by name kStopAfterSlide seconds after each slide, not just from the controls.
void PlayerMovement::StopMovement() {
  horizontalMove = 0;
  if (CharacterController2D* controller = charController.Get()) controller->Move(0);
  ResetBodyUnlessAbility();
}

void PlayerMovement::ResetBody() {
  const CharacterController2D* controller = charController.Get();
  eng::Rigidbody2D* body = controller ? controller->rigidbody.Get() : nullptr;
  if (!body) return;
  // Frees movement on both axes but keeps rotation frozen, so that contacts cannot tip the
  // character over.
  body->SetBodyType(eng::RigidbodyType2D::Dynamic);
  body->SetFreezeX(false);
  body->SetFreezeY(false);
  body->SetFreezeRotation(true);
}

void PlayerMovement::ResetBodyUnlessAbility() {
  // Abilities hold the body in their own way while they run.
  if (!AbilityActive()) ResetBody();
}

// ---- Jumps and wall climbs ----

void PlayerMovement::JumpButton() {
  // At a wall the press becomes a climb and spends no jump.
  const CharacterController2D* controller = charController.Get();
  if (controller && controller->isTouchingWall) {
    WallClimb();
    return;
  }
  // A press during the cooldown costs nothing. With a quota of 2, a ground jump leaves 1 and an
  // air jump leaves 0; further presses in the air do nothing until OnLanding refills the quota.
  if (jumpQuota > 0) {
    if (delayJump > 0) return;
    Jump();
    jumpQuota -= 1;  // spent even when the jump itself was refused
  } else if (delayJump <= 0 && controller && controller->m_Grounded && !controller->isWallSliding) {
    Jump();
  }
}

void PlayerMovement::Jump() {
  // Named characters are refused a jump only while both abilities run; for their slides one is
  // enough.
  if (WaitsForAbilities() && BothAbilitiesActive()) return;
  CharacterController2D* controller = charController.Get();
  if (!controller || Frozen() || controller->isTouchingWall) return;
  jump = true;
  eng::Animator* animator = anim.Get();
  // The ground alone decides the kind of jump, so stepping off an edge and jumping counts as a
  // double jump, with its trigger and dust.
  if (controller->m_Grounded) {
    if (!Dead()) {
      if (animator) animator->SetTrigger("Jump");
      AudioJump();
      eng::Log("Jumping");
    }
  } else if (!ledgeHanging && !Dead()) {
    if (animator) animator->SetTrigger("DoubleJump");
    AudioJump();
    const eng::Vec3 at = transform().position();
    SpawnDust(doubleJumpParticles, {at.x, at.y - kDoubleJumpDustBelow, 0});
  }
  controller->JumpWithMultiplier();
  if (AchievementsManager* achievements = AchievementsManager::Find())
    achievements->IncrementingToUnlockAchievements("Jumps");
  // Ending the sliding state lets Walk act again at once. The slide cooldown itself keeps running.
  isSliding = false;
  // Starts only after a jump that was carried out; a refused one returns earlier and leaves the
  // cooldown alone.
  delayJump = initDelayJump;
}

// JumpButton can lead to a jump or a climb, so both flags are cleared here.
void PlayerMovement::JumpReset() {
  jump = false;
  // Gravity comes back on the next physics step.
  if (CharacterController2D* controller = charController.Get()) controller->isWallClimbing = false;
}

void PlayerMovement::WallClimb() {
  CharacterController2D* controller = charController.Get();
  if (!controller) return;
  if (!ledgeHanging && controller->isTouchingWall) {
    if (eng::Animator* animator = anim.Get()) animator->SetBool("isWallClimbing", true);
    // A move speed of 40 gives a climb speed of 4.
    controller->WallClimbing(moveSpeed / 10);
  }
  const PlayerLedgeCollider* ledge = ledgeCollider.Get();
  // Tested apart from the climb, so one press can climb and then hop over the edge.
  if (ledge && ledge->collideWithLedge) {
    transform().Translate({0, kLedgeHopRise, 0});
    if (eng::Rigidbody2D* body = controller->rigidbody.Get()) {
      // The old velocity is cleared first, so the hop does not depend on how fast the character
      // was climbing.
      body->SetVelocity({0, 0});
      body->AddForce({0, kLedgeHopForce}, eng::ForceMode2D::Force);
    }
    if (eng::Animator* animator = anim.Get()) animator->SetTrigger("DoubleJump");
  }
}

void PlayerMovement::GettingNewJumpValue() {
  // Sets the quota rather than adding to it: landing with 1 jump left out of 2 gives 2, not 3.
  if (const PlayerStatsCalculator* stats = playerStats.Get()) jumpQuota = stats->jumpQuota;
}

// ---- Slides ----

void PlayerMovement::SlideButton() { slideButton = true; }

// Settles a pending request in one of three ways: the slide starts, the request waits for an
// ability to end, or it is dropped. A press during the cooldown or with the quota used up is
// dropped, not saved.
void PlayerMovement::Slide() {
  const CharacterController2D* controller = charController.Get();
  if (slideCounter < slideQuota && delayBetweenEachSlide <= 0) {
    // Held back, not dropped: the slide goes as soon as the ability ends.
    if (WaitsForAbilities() && AbilityActive()) return;
    if (!ledgeHanging && slideCounter != slideQuota && !(controller && controller->isWallClimbing)) {
      Sliding();
      if (slideQuota > 1)
        eng::Log("Sliding quota > 1");
      else
        eng::Log("Sliding quota > 0");
      slideButton = false;
      // Empties the bar for this frame only. With the count above 0, the next RefillSlides draws
      // the cycle's real progress, such as 0.375 for a slide made 3 s into 8.
      if (eng::ui::Image* bar = slideLoadbar.Get()) bar->SetFillAmount(0);
      slideCounter += 1;
      delayBetweenEachSlide = kSlideCooldown;
      return;
    }
  }
  slideButton = false;
}

void PlayerMovement::Sliding() {
  if (AudioManager* sounds = Sounds()) sounds->PlayRandomly("SFX-Dash");
  isSliding = true;
  const PlayerStatsCalculator* stats = playerStats.Get();
  PlayerItemsParticlesEffects* itemEffects = stats ? stats->playerItemsParticlesEffects.Get() : nullptr;
  if (stats && stats->dynamite && itemEffects) itemEffects->SpawnItemsParticles("Dynamite", false, transform(), 1);
  // Must precede the controller's slide below, as a body frozen on X or not dynamic would not
  // move.
  ResetBody();
  if (PlayerHealth* health = playerHealth.Get())
    health->CallOperation(kResetImmuneDuration, kSlideImmuneSeconds, *this);

  SpawnSlideDust();
  CharacterController2D* controller = charController.Get();
  jump = false;
  // The item's boost is granted on each slide, and its effect is shown only if the effects
  // component is there.
  if (stats && stats->ankleWeight) {
    if (itemEffects) itemEffects->SpawnItemsParticles("Ankle Weight", false, transform(), 1);
    if (PlayerStatus* status = playerStatus.Get())
      status->DamageBoostAnkleWeight(stats->damageBoostAW, static_cast<float>(stats->damageBoostDurAW));
  }
  if (controller) controller->Sliding(moveSpeed, kSlidePower);
  // The stop comes after 0.5 s, but the sliding state lasts for the 1 s cooldown unless a jump or
  // wall slide ends it. Walk refuses input until then.
  Invoke(kStopMovement, kStopAfterSlide);
}

void PlayerMovement::SpawnSlideDust() {
  const CharacterController2D* controller = charController.Get();
  if (!controller || controller->isWallClimbing || controller->isWallSliding) return;
  const eng::Vec3 at = transform().position();
  // At x = 5 the dust appears at 4.4 when facing right and at 5.6 when facing left.
  const float behind = controller->m_FacingRight ? -kSlideDustBehind : kSlideDustBehind;
  SpawnDust(slideParticles, {at.x + behind, at.y, 0}, transform().rotation());
}

// ---- Ledges ----

void PlayerMovement::LedgeClimbing() {
  eng::Animator* animator = anim.Get();
  // The animator's own parameter serves as the guard, so repeated calls do not restart the climb.
  if (!ledgeHanging || !animator || animator->GetBool("isLedgeClimbing")) return;
  animator->SetBool("isLedgeClimbing", true);
  animator->SetBool("isWallClimbing", false);
}

void PlayerMovement::ClimbingLedge() {
  const CharacterController2D* controller = charController.Get();
  // The step has to be taken before ledgeHanging is cleared, since it depends on it. Without a
  // controller the character counts as facing right.
  if (ledgeHanging) {
    const bool right = !controller || controller->m_FacingRight;
    transform().Translate({right ? kLedgeClimbStep.x : -kLedgeClimbStep.x, kLedgeClimbStep.y, 0});
  }
  ledgeHanging = false;
  if (eng::Rigidbody2D* body = controller ? controller->rigidbody.Get() : nullptr)
    body->SetBodyType(eng::RigidbodyType2D::Dynamic);
}

void PlayerMovement::LedgeHanging() {}

// ---- Landing ----

void PlayerMovement::OnLanding() {
  // Landing refills the jumps and clears the air and wall states together, so the animator can
  // return to its ground poses.
  GettingNewJumpValue();
  if (AudioManager* sounds = Sounds()) sounds->PlayRandomly("SFX-Landing");
  SpawnGroundParticles();
  if (PlayerLedgeCollider* ledge = ledgeCollider.Get()) ledge->object().SetActive(true);
  jump = false;
  ledgeClimbing = false;
  if (eng::Animator* animator = anim.Get())
    for (const char* state : {"isWallSliding", "isWallClimbing", "isJumping", "isLedgeHanging"})
      animator->SetBool(state, false);
}

PlayerMovement::GroundDust PlayerMovement::GroundDustFor(std::string_view activeScene, std::string_view timerScene) {
  // The active scene is tested first, so the preparation scene gives sand even if the timer names
  // a snow stage.
  if (activeScene == scenes::kPreparationScene || scenes::IsDesertStage(timerScene)) return GroundDust::Sand;
  if (scenes::IsJungleStage(timerScene) || scenes::IsHideout(timerScene)) return GroundDust::Ground;
  if (scenes::IsSnowStage(timerScene)) return GroundDust::Snow;
  return GroundDust::None;
}

void PlayerMovement::SpawnGroundParticles() {
  const Timer* runTimer = timer.Get();
  const eng::AssetRef<eng::Template>* dust = nullptr;
  switch (GroundDustFor(world().activeSceneName(), runTimer ? std::string_view(runTimer->sceneActive) : "")) {
    case GroundDust::Sand:
      dust = &sandParticles;
      break;
    case GroundDust::Ground:
      dust = &groundParticles;
      break;
    case GroundDust::Snow:
      dust = &snowParticles;
      break;
    case GroundDust::None:
      return;
  }
  const eng::Vec3 at = transform().position();
  // The copies share one position, which makes the cloud denser, not wider.
  for (int i = 0; i < kGroundDustCopies; ++i) SpawnDust(*dust, {at.x, at.y - kGroundDustBelow, 0});
}

void PlayerMovement::SpawnDust(const eng::AssetRef<eng::Template>& dust, eng::Vec3 at, eng::Quat rotation) {
  // A dust effect left unset on the template is skipped.
  if (dust) world().Instantiate(*dust, at, rotation);
}

// ---- Sounds, stats and skins ----

void PlayerMovement::AudioWalk() {
  if (AudioManager* sounds = Sounds()) sounds->PlayForLooping("SFX-Walk");
}

void PlayerMovement::AudioJump() {
  if (AudioManager* sounds = Sounds()) sounds->PlayRandomly("SFX-Jump");
}

void PlayerMovement::BoostMovement(float moveIncrementer) {
  // The exact comparison works because moveSpeed is a plain copy of the stats value. From 40, a
  // boost of 10 gives 50; a second boost finds 50 against 40 and does nothing.
  if (const PlayerStatsCalculator* stats = playerStats.Get(); stats && moveSpeed == stats->moveSpeed)
    moveSpeed += moveIncrementer;
}

void PlayerMovement::UnboostMovement() {
  // Copies the stats value again instead of subtracting the boost, so stats changed in the
  // meantime are picked up.
  if (const PlayerStatsCalculator* stats = playerStats.Get()) moveSpeed = stats->moveSpeed;
}

void PlayerMovement::SetupAnimatorPlayerMovement(const eng::Animator& animator) {
  // Takes over only the other animator's controller; the character keeps its own animator.
  if (eng::Animator* own = anim.Get()) own->SetController(animator.runtimeAnimatorController());
}

// ---- What blocks the controls ----

bool PlayerMovement::Frozen() const {
  const PlayerStatus* status = playerStatus.Get();
  return status && status->freezing;
}

bool PlayerMovement::Dead() const {
  const PlayerHealth* health = playerHealth.Get();
  return health && health->isDead;
}

bool PlayerMovement::AbilityActive() const {
  // Either ability is enough here, while BothAbilitiesActive needs the two at once. A character
  // without abilities is never held back.
  const PlayerAbilities* abilities = playerAbilities.Get();
  return abilities && (abilities->activeM1 || abilities->activeM2);
}

bool PlayerMovement::BothAbilitiesActive() const {
  const PlayerAbilities* abilities = playerAbilities.Get();
  return abilities && abilities->activeM1 && abilities->activeM2;
}

bool PlayerMovement::WaitsForAbilities() const {
  // Decided by the object's name, so renaming the character's object changes how its jumps and
  // slides behave.
  const std::string& name = object().name();
  return name == names::kCharacterRashidun || name == names::kCharacterShair;
}

AudioManager* PlayerMovement::Sounds() const {
  // The sound table is reached through the health component, so without one the movement is
  // silent. Callers must test for null.
  const PlayerHealth* health = playerHealth.Get();
  return health ? health->audioManager.Get() : nullptr;
}

void PlayerMovement::Reflect(eng::TypeBuilder<PlayerMovement>& t) {
  // The strings are the names by which fields and operations are reached, so they must change
  // together with their users, such as kStopMovement. The status handle is not listed, and Awake
  // looks it up each time.
  t.Field("playerStats", &PlayerMovement::playerStats)
      .Field("playerHealth", &PlayerMovement::playerHealth)
      .Field("charController", &PlayerMovement::charController)
      .Field("ledgeCollider", &PlayerMovement::ledgeCollider)
      .Field("playerAbilities", &PlayerMovement::playerAbilities)
      .Field("anim", &PlayerMovement::anim)
      .Field("doubleJumpParticles", &PlayerMovement::doubleJumpParticles)
      .Field("slideParticles", &PlayerMovement::slideParticles)
      .Field("groundParticles", &PlayerMovement::groundParticles)
      .Field("sandParticles", &PlayerMovement::sandParticles)
      .Field("snowParticles", &PlayerMovement::snowParticles)
      .State("timer", &PlayerMovement::timer)
      .State("slideLoadbar", &PlayerMovement::slideLoadbar)
      .State("horizontalMove", &PlayerMovement::horizontalMove)
      .State("moveSpeed", &PlayerMovement::moveSpeed)
      .Field("jumpQuota", &PlayerMovement::jumpQuota)
      .Field("slideQuota", &PlayerMovement::slideQuota)
      .State("slideCounter", &PlayerMovement::slideCounter)
      .Field("replenishDelay", &PlayerMovement::replenishDelay)
      .State("lastSlideCheckTime", &PlayerMovement::lastSlideCheckTime)
      .State("delayBetweenEachSlide", &PlayerMovement::delayBetweenEachSlide)
      .State("isSliding", &PlayerMovement::isSliding)
      .State("slideButton", &PlayerMovement::slideButton)
      .State("jump", &PlayerMovement::jump)
      .State("delayJump", &PlayerMovement::delayJump)
      .Field("initDelayJump", &PlayerMovement::initDelayJump)
      .State("ledgeHanging", &PlayerMovement::ledgeHanging)
      .State("ledgeClimbing", &PlayerMovement::ledgeClimbing)
      .Op("MovementButtonLeft", &PlayerMovement::MovementButtonLeft)
      .Op("MovementButtonRight", &PlayerMovement::MovementButtonRight)
      .Op("StopMovement", &PlayerMovement::StopMovement)
      .Op("JumpButton", &PlayerMovement::JumpButton)
      .Op("JumpReset", &PlayerMovement::JumpReset)
      .Op("SlideButton", &PlayerMovement::SlideButton)
      .Op("LedgeClimbing", &PlayerMovement::LedgeClimbing)
      .Op("GettingNewJumpValue", &PlayerMovement::GettingNewJumpValue)
      .Op("BoostMovement", &PlayerMovement::BoostMovement)
      .Op("UnboostMovement", &PlayerMovement::UnboostMovement)
      .Op("OnLanding", &PlayerMovement::OnLanding)
      .Op("ClimbingLedge", &PlayerMovement::ClimbingLedge)
      .Op("LedgeHanging", &PlayerMovement::LedgeHanging)
      .Op("AudioWalk", &PlayerMovement::AudioWalk)
      .Op("AudioJump", &PlayerMovement::AudioJump);
}

}  // namespace game
