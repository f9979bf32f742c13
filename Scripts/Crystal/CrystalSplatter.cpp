/*
 * Carries a shard from burst to pop, with the phase held in two flags. Start gives the burst
 * force, picks the target and starts the Aiming routine, which sets aiming after its wait; from
 * then on FixedUpdate steers. A trigger contact ends the flight through Pop, which sets popped for
 * good and leaves the object in place, unseen, until its delayed destruction.
 */
#include "Scripts/Crystal/CrystalSplatter.hpp"

#include <cmath>

#include "Engine/Core/Routine.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {

constexpr std::string_view kPortalCore = "PortalCore";
constexpr std::string_view kCrystalPieces = "Crystal-Pieces";
constexpr const char* kCuePop = "SFX-Pop";
constexpr float kTooClose = 0.00001f;

}  // namespace

void CrystalSplatter::Awake() {
  if (!rigidbody2D) rigidbody2D = GetComponent<eng::Rigidbody2D>();
  if (!audioManager) audioManager = GetComponentInChildren<AudioManager>(true);
}

void CrystalSplatter::Start() {
  // One draw feeds both forces, so the burst runs along a single diagonal: r = 1.5 pushes by
  // (-1.5, 1.5), r = -1.5 by (1.5, -1.5).
  const float r = eng::Rng().Range(-kBurst, kBurst);
  if (eng::Rigidbody2D* body = rigidbody2D.Get()) {
    body->AddForce({0, r});
    body->AddForce({-r, 0});
  }
  // If the scene has no such object the target stays empty and the player is taken instead.
  if (world().activeSceneName() == scenes::kPreparationScene) target = world().Find(kPortalCore);
  if (!target) target = world().FindWithTag(tags::kPlayer);
  StartRoutine(Aiming());
}

eng::Routine CrystalSplatter::Aiming() {
  co_await eng::WaitSeconds{kAimAfter};
  // The shard may have met the portal core during the wait; aiming must not come back on after a
  // pop.
  if (!popped) aiming = true;
}

// In the physics step, as the homing projectiles steer: the velocity it sets
// is the one the step moves it by.
void CrystalSplatter::FixedUpdate() {
  if (!aiming) return;
  eng::Rigidbody2D* body = rigidbody2D.Get();
  const eng::Object* aim = target.Get();
  if (!body || !aim) return;
  const eng::Vec3 me = transform().position();
  const eng::Vec3 at = aim->transform().position();
  float dx = at.x - me.x, dy = at.y - me.y;
  const float length = std::hypot(dx, dy);
  // Dividing by a length near zero would give a useless direction; a zero direction makes the turn
  // zero and the shard flies straight on.
  if (length < kTooClose) {
    dx = dy = 0;
  } else {
    dx /= length;
    dy /= length;
  }
  const eng::Vec3 up = transform().up();
  // The cross product of the unit direction and the shard's up is the sine of the angle between
  // them, so the turn eases off as it lines up. With up (0, 1), a target due right gives
  // -rotateSpeed, one due left +rotateSpeed, one straight ahead 0.
  body->SetAngularVelocity(-rotateSpeed * (dx * up.y - dy * up.x));
  body->SetVelocity({up.x * speed, up.y * speed});
}

void CrystalSplatter::OnTriggerEnter2D(eng::Collider2D& other) {
  if (popped) return;
  const eng::Object& o = other.object();
  // The core pops a shard even during its burst; the player does so only once it is aiming.
  if (o.name() == kPortalCore)
    Pop(false);
  else if (o.CompareTag(tags::kPlayer) && aiming)
    Pop(true);
}

void CrystalSplatter::Pop(bool onPlayer) {
  // Set before anything else, so later contacts return early and a waiting Aiming routine leaves
  // the shard alone.
  popped = true;
  aiming = false;
  if (onPlayer) {
    if (object().name() == kCrystalPieces)
      if (eng::Object* body = world().FindWithTag(tags::kPlayerBody))
        if (PlayerStatsCalculator* stats = body->GetComponent<PlayerStatsCalculator>()) stats->CollectCrystalPieces();
    if (const eng::Object* player = world().FindWithTag(tags::kPlayer); player && popParticles) {
      const eng::Vec3 at = player->transform().position();
      if (eng::Object* puff = world().Instantiate(*popParticles, {at.x, at.y - kPuffBelow, 0}))
        world().Destroy(puff, kGoneAfterPop);
    }
    if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly(kCuePop);
  }
  // With its speed cleared and both axes frozen the shard hangs where it popped. The object has to
  // outlive the pop because the AudioManager playing the sound sits on it or on a child.
  if (eng::Rigidbody2D* body = rigidbody2D.Get()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    body->SetFreezeX(true);
    body->SetFreezeY(true);
  }
  if (auto* sprite = GetComponent<eng::SpriteRenderer>()) sprite->color = {1, 1, 1, 0};
  if (auto* trigger = GetComponent<eng::Collider2D>()) trigger->SetEnabled(false);
  world().Destroy(&object(), kGoneAfterPop);
}

void CrystalSplatter::Reflect(eng::TypeBuilder<CrystalSplatter>& t) {
  t.Field("rigidbody2D", &CrystalSplatter::rigidbody2D)
      .Field("popParticles", &CrystalSplatter::popParticles)
      .Field("speed", &CrystalSplatter::speed)
      .Field("rotateSpeed", &CrystalSplatter::rotateSpeed)
      .State("audioManager", &CrystalSplatter::audioManager)
      .State("target", &CrystalSplatter::target)
      .State("aiming", &CrystalSplatter::aiming)
      .State("popped", &CrystalSplatter::popped);
}

}  // namespace game
