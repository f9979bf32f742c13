/*
 * Drives a summoned creature that shoots, ages and follows the player, in that order, each frame.
 * Start copies the attack delay and damage from the player's PlayerAttack, the trigger callbacks
 * only set a flag, and Attack works from all three. Age spends the lifetime first and the alpha
 * after it, then asks for destruction; Follow and the label still run in that frame.
 */
#include "Scripts/Player/PlayerShairM2Devil.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {
bool IsEnemy(const eng::Object& o) { return o.CompareTag(tags::kEnemies) || o.CompareTag(tags::kEnemiesBody); }
}  // namespace

void PlayerShairM2Devil::Start() {
  player = world().FindWithTag(tags::kPlayer);
  // Without a player or its PlayerAttack both values stay 0: shots then carry no damage and come
  // every second frame of contact.
  if (const eng::Object* p = player.Get())
    if (const PlayerAttack* attack = p->GetComponent<PlayerAttack>()) {
      initDelayAttack = attack->initDelayAttack;
      damage = attack->maxRangeDamage;
    }
  if (!audioManager) audioManager = GetComponent<AudioManager>();
  if (!spriteRenderer) spriteRenderer = GetComponent<eng::SpriteRenderer>();
}

void PlayerShairM2Devil::OnTriggerEnter2D(eng::Collider2D& other) {
  if (IsEnemy(other.object())) collideWithEnemies = true;
}

void PlayerShairM2Devil::OnTriggerExit2D(eng::Collider2D& other) {
  if (IsEnemy(other.object())) collideWithEnemies = false;
}

void PlayerShairM2Devil::Update() {
  const float dt = eng::Time().deltaTime;
  Attack(dt);
  Age(dt);
  Follow(dt);
  // Whole seconds, cut down: 24.98 reads 24, and the label stays at 0 through the fade.
  if (eng::ui::FloatingText* label = lifetimeCounterText.Get())
    label->text = std::to_string(eng::TruncToInt(std::max(creatureLifetime, 0.0f)));
}

void PlayerShairM2Devil::Attack(float dt) {
  // The timer must fall below zero, and the frame that takes it there does not shoot: from 0.5
  // with frames of 0.25 it goes 0.25, 0, -0.25, and the fourth frame shoots. It also runs with no
  // enemy near and then rests below zero, so the next contact shoots at once.
  if (delayAttack >= 0) {
    delayAttack -= dt;
    return;
  }
  if (!collideWithEnemies) return;
  if (projectiles)
    if (eng::Object* shot = world().Instantiate(*projectiles, transform().position()))
      for (ProjectilesHoming* homing : shot->GetComponentsInChildren<ProjectilesHoming>(true)) homing->damage = damage;
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly("Attack");
  delayAttack = initDelayAttack;
}

void PlayerShairM2Devil::Age(float dt) {
  if (creatureLifetime > 0) {
    creatureLifetime -= dt;
    return;
  }
  colorAlpha -= kFadePerSecond * dt;
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color.a = std::max(colorAlpha, 0.0f);
  if (colorAlpha <= 0) world().Destroy(&object());
}

void PlayerShairM2Devil::Follow(float dt) {
  const eng::Object* p = player.Get();
  if (!p) return;
  const eng::Vec3 at = transform().position();
  const eng::Vec3 playerAt = p->transform().position();
  targetTransform = {playerAt.x, playerAt.y + kAboveThePlayer};
  // The height compared is the player's own, not the target 0.2 above it. Starting level with the
  // player, straight below the target, at 0.02 s a frame, the first step is 5 * 0.02 = 0.1 and the
  // next, now from above, is 0.02.
  moveSpeed = at.y <= playerAt.y ? kSpeedFromBelow : kSpeedFromAbove;
  const eng::Vec2 towards{targetTransform.x - at.x, targetTransform.y - at.y};
  const float distance = towards.Length();
  const float reach = static_cast<float>(moveSpeed) * dt;
  // Landing on the target once it is within reach prevents overshooting and keeps the division
  // away from a zero distance.
  const eng::Vec2 next = distance <= reach || distance == 0
                             ? targetTransform
                             : eng::Vec2{at.x + towards.x / distance * reach, at.y + towards.y / distance * reach};
  transform().SetPosition({next.x, next.y, 0});
}

void PlayerShairM2Devil::Reflect(eng::TypeBuilder<PlayerShairM2Devil>& t) {
  t.Field("projectiles", &PlayerShairM2Devil::projectiles)
      .Field("spriteRenderer", &PlayerShairM2Devil::spriteRenderer)
      .Field("lifetimeCounterText", &PlayerShairM2Devil::lifetimeCounterText)
      .Field("creatureLifetime", &PlayerShairM2Devil::creatureLifetime)
      .Field("colorAlpha", &PlayerShairM2Devil::colorAlpha)
      .State("collideWithEnemies", &PlayerShairM2Devil::collideWithEnemies)
      .State("delayAttack", &PlayerShairM2Devil::delayAttack)
      .State("initDelayAttack", &PlayerShairM2Devil::initDelayAttack)
      .State("targetTransform", &PlayerShairM2Devil::targetTransform)
      .State("moveSpeed", &PlayerShairM2Devil::moveSpeed)
      .State("damage", &PlayerShairM2Devil::damage)
      .State("player", &PlayerShairM2Devil::player)
      .State("audioManager", &PlayerShairM2Devil::audioManager);
}

}  // namespace game
