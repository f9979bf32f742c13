/*
 * Runs a crystal through falling, releasing, counting down and ending, with Update choosing the
 * phase from the flags collideGround, fullySpawned and hasDespawn. A collision ends the fall
 * through Land, and ReleaseTimer then works through the enemiesSpawned slots until the cap is
 * reached. From there CheckEnemiesGone leads to Shatter and CountDown to Vanish. timeCounter is
 * shared: it counts up between releases and later down to the end, with countdownStarted marking
 * the switch. Awake has to run first, since it sets the cap and sizes the slots to match.
 */
#include "Scripts/Enemy/EnemySpawner.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/Enemy/EnemyPools.hpp"
#include "Scripts/Enemy/EnemySceneLookups.hpp"
#include "Scripts/Enemy/LateBoundParts.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"

namespace game {

namespace {
// The boss portal is held as a plain eng::Component, so its flag is looked up by these two
// strings, which must follow any renaming of the class or field.
const eng::FieldName kFightingBossDone{"CrystalPortalBosses", "fightingBossDone"};

constexpr std::string_view kCueGrounded = "SFX-CrystalGrounded";
constexpr std::string_view kCueDestroyed = "SFX-CrystalDestroyed";
constexpr std::string_view kCrystalDestroyer = "CrystalDestroyerCollider";
constexpr std::string_view kBorderLeft = "Border-Left";
constexpr std::string_view kBorderRight = "Border-Right";
constexpr std::string_view kCrystalPieces = "Crystal-Pieces";
// A wall's top holds a crystal as the ground does: a contact whose normal points this much upwards.
constexpr float kTopNormalY = 0.7f;
}  // namespace

// Negative minutes count as 0. Minute 0 gives 4, minute 3 gives 7, and from minute 16 on the cap
// stays at 20.
std::int32_t EnemySpawner::MaxEnemiesAt(std::int32_t minutes) {
  return std::min(eng::AddWrap(std::max(minutes, 0), kMinEnemies), kMaxEnemies);
}

void EnemySpawner::Awake() {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController)) {
    timerManager = controller->GetComponent<Timer>();
    enemyPools = controller->GetComponent<EnemyPools>();
  }
  if (eng::Object* camera = world().FindWithTag(tags::kMainCamera)) cameraShake = camera->GetComponent<CameraShake>();
  crystalPortalBosses = EnemySceneLookups::Of(world()).CrystalPortalBosses();
  // A body set as content is kept; the crystal's own is only the fallback.
  if (!rigidbody2D) rigidbody2D = GetComponent<eng::Rigidbody2D>();

  const Timer* timer = timerManager.Get();
  maxEnemies = MaxEnemiesAt(timer ? timer->timerMinutesCounter : 0);
  // One slot per release, so index stays within the vector and CheckEnemiesGone can compare its
  // count of empty slots with maxEnemies.
  enemiesSpawned.assign(static_cast<std::size_t>(maxEnemies), {});
  if (eng::Object* glow = meteoriteAuras.Get()) glow->SetActive(false);
  if (eng::Object* grass = grassParticles.Get()) grass->SetActive(false);
  // Starting at 60, already past the default spawnDelay of 3, lets the first enemy out on the
  // first update after landing instead of a full delay later.
  timeCounter = kCountdownSeconds;
}

bool EnemySpawner::FightingBossDone() const {
  return late_bound::BoolField(crystalPortalBosses.Get(), kFightingBossDone);
}

void EnemySpawner::Update() {
  const float dt = world().time().deltaTime;
  // Tested before the fall and release phases, so a won boss fight removes a crystal in any of
  // them, even in mid-air.
  if (FightingBossDone()) {
    Vanish();
    return;
  }
  if (!collideGround) {
    // Only time spent in the air is added up. A crystal removed here goes without effects or
    // pieces, unlike one that vanishes.
    fallingSeconds += dt;
    if (fallingSeconds > kMaxFallSeconds) world().Destroy(&object());
    return;
  }
  // The hasDespawn test keeps this line from lighting the glow again after Shatter has switched it
  // off.
  if (eng::Object* glow = meteoriteAuras.Get(); glow && !hasDespawn && !glow->activeSelf()) glow->SetActive(true);

  if (!fullySpawned) ReleaseTimer(dt);
  // A second test rather than an else, because ReleaseTimer may have just set fullySpawned; the
  // checks then begin in the same update.
  if (fullySpawned) {
    CheckEnemiesGone();
    SendTrackers(dt);
    CountDown(dt);
  }
  if (hasDespawn) {
    if (eng::SpriteRenderer* glow = meteoriteAurasSpriteRenderer.Get())
      glow->color.a = std::max(0.0f, glow->color.a - kGlowFadePerSecond * dt);
    // CountDown can still write to the label after the crystal has shattered, so the label itself
    // is switched off.
    if (eng::ui::FloatingText* label = counterText.Get(); label && label->enabled()) label->SetEnabled(false);
  }
  // Shatter sets hasDespawn, which limits this to one call although emptyEnemiesSpawned stays
  // true.
  if (emptyEnemiesSpawned && !hasDespawn) Shatter();
}

// ---- Landing and borders ----

void EnemySpawner::OnCollisionEnter2D(const eng::Collision2D& collision) {
  eng::Object& other = collision.object();
  const bool ground = other.CompareTag(tags::kGround) || other.CompareTag(tags::kLedge);
  // Our maps top their walls with trigger ledges, so the stone itself is what a crystal meets there.
  const bool wallTop = other.CompareTag(tags::kWall) && collision.normal().y >= kTopNormalY;
  // A wall's side has a normal with y near 0 and is ignored, so the crystal keeps falling past it;
  // flat stone, with y near 1, counts as a landing.
  if (!ground && !wallTop) return;
  Land(other);
}

void EnemySpawner::Land(eng::Object& ground) {
  // Further contacts may follow the first. The flag lets the shake, sound and effects happen once.
  if (collideGround) return;
  // A static body is no longer moved by gravity or by other bodies, so the crystal stays where it
  // came down.
  if (eng::Rigidbody2D* body = rigidbody2D.Get()) body->SetBodyType(eng::RigidbodyType2D::Static);
  if (eng::Object* grass = grassParticles.Get()) grass->SetActive(true);
  // On the camera's own clock: a crystal that goes at once must not cut a shake short.
  if (CameraShake* shake = cameraShake.Get()) shake->start = true;
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly(std::string(kCueGrounded));
  const eng::Object* effectsAt = particlePos.Get();
  const eng::Vec3 at = effectsAt ? effectsAt->transform().position() : transform().position();
  SpawnEffects(stompParticles, 1, at);
  SpawnEffects(grassSplatter, kGrassSplatters, at);
  // Ends the falling phase in Update and also tells EnemySpawnerLandingMarker to take its mark
  // away.
  collideGround = true;
  // Checked last, so a crystal that comes down here still plays its landing effects before it is
  // removed.
  if (ground.CompareTag(tags::kGround) && ground.name() == kCrystalDestroyer) {
    eng::Log("Collide with CrystalDestroyerCollider");
    world().Destroy(&object());
  }
}

void EnemySpawner::OnTriggerEnter2D(eng::Collider2D& other) {
  const std::string& name = other.object().name();
  if (name == kBorderLeft) {
    // The push is away from the border: touching the left one at x = -50 moves the crystal right
    // to -41. It happens on entering, not while the two overlap.
    MoveObjects(false);
    collideWithBorder = true;
  } else if (name == kBorderRight) {
    MoveObjects(true);
    collideWithBorder = true;
  }
}

void EnemySpawner::OnTriggerExit2D(eng::Collider2D& other) {
  const std::string& name = other.object().name();
  if (name == kBorderLeft || name == kBorderRight) collideWithBorder = false;
}

void EnemySpawner::MoveObjects(bool left) {
  const eng::Vec3 at = transform().position();
  transform().SetPosition({at.x + (left ? -kBorderPush : kBorderPush), at.y, at.z});
}

// ---- Releasing ----

void EnemySpawner::ReleaseTimer(float dt) {
  if (timeCounter <= static_cast<float>(spawnDelay)) timeCounter += dt;
  // With a cap of 4 and a delay of 3, enemies come out at about 0, 3, 6 and 9 s after landing. The
  // update after the last release takes the other branch, which sets fullySpawned and so stops
  // further calls to this method.
  if (timeCounter >= static_cast<float>(spawnDelay) && enemiesAlive < maxEnemies) {
    SpawningEnemies();
    timeCounter = 0;
  } else if (enemiesAlive >= maxEnemies) {
    fullySpawned = true;
    StartRoutine(StartingCountdown());
  }
}

// The countdown starts a second after the last release. Until it has been
// set, the release timer's leftovers must not count as a countdown that has
// already run out.
eng::Routine EnemySpawner::StartingCountdown() {
  co_await eng::WaitSeconds{kCountdownDelaySeconds};
  // ReleaseTimer has stopped by now, so from here on CountDown alone changes timeCounter.
  timeCounter = kCountdownSeconds;
  countdownStarted = true;
}

// Draws a template for the current scene and minute, places the copy and stores it in the next
// slot. A release counts even when nothing could be created: its slot stays empty, but the total
// still reaches maxEnemies, so the crystal can finish.
void EnemySpawner::SpawningEnemies() {
  const Timer* timer = timerManager.Get();
  const EnemyPools* pools = enemyPools.Get();
  const eng::Template* drawn =
      (timer && pools) ? pools->DrawFor(timer->sceneActive, timer->timerMinutesCounter) : nullptr;
  if (drawn && index < static_cast<std::int32_t>(enemiesSpawned.size())) {
    eng::Object* enemy = world().Instantiate(*drawn);
    if (enemy) {
      const eng::Object* at = spawnPos.Get();
      const eng::Vec3 where = at ? at->transform().position() : transform().position();
      // Only x and y come from the spawn point; the enemy keeps the z its template gave it.
      enemy->transform().SetPosition({where.x, where.y, enemy->transform().position().z});
      enemiesSpawned[static_cast<std::size_t>(index)] = enemy;
    }
  }
  index += 1;
  enemiesAlive += 1;
  ShowCounter();
}

void EnemySpawner::ShowCounter() {
  if (eng::ui::FloatingText* label = counterText.Get())
    label->text = std::to_string(enemiesAlive) + "/" + std::to_string(maxEnemies);
}

// ---- Once all are out ----

void EnemySpawner::CheckEnemiesGone() {
  const auto slots = static_cast<std::int32_t>(enemiesSpawned.size());
  // Scans every slot on each call, as both counters start from 0 again. With 7 slots and 5 empty,
  // 5 is below 7 and the count is dropped; at 7 the crystal is done. This must wait for
  // fullySpawned, because slots not yet filled look the same as enemies that are gone.
  for (; indexChecker < slots; ++indexChecker)
    if (!enemiesSpawned[static_cast<std::size_t>(indexChecker)]) emptyCounterChecker += 1;
  if (emptyCounterChecker >= maxEnemies)
    emptyEnemiesSpawned = true;
  else
    emptyCounterChecker = 0;
  indexChecker = 0;
}

void EnemySpawner::SendTrackers(float dt) {
  delaySpawnEnemiesTracker -= dt;
  if (delaySpawnEnemiesTracker > 0) return;
  // Restarted before the checks below, so the rhythm goes on even when no wisp is sent. The first
  // wave comes 4 s after all enemies are out.
  delaySpawnEnemiesTracker = kTrackerPeriodSeconds;
  if (!enemiesTrackerObject || hasDespawn) return;
  for (const eng::Handle<eng::Object>& slot : enemiesSpawned) {
    eng::Object* enemy = slot.Get();
    if (!enemy) continue;
    eng::Object* wisp = world().Instantiate(*enemiesTrackerObject, transform().position());
    if (!wisp) continue;
    if (auto* tracker = wisp->GetComponent<ProjectilesHoming>()) tracker->enemy = enemy;
  }
}

void EnemySpawner::CountDown(float dt) {
  if (!countdownStarted) return;
  if (timeCounter > 0) {
    // The label shows the nearest whole second: 59.6 reads "60" and 59.4 reads "59".
    if (eng::ui::FloatingText* label = counterText.Get())
      label->text = std::to_string(static_cast<long>(std::lround(timeCounter)));
    timeCounter -= dt;
  }
  // Tested after the subtraction, so the update that takes 0.01 down to -0.006 also ends the
  // crystal.
  if (timeCounter < 0) Vanish();
}

void EnemySpawner::Shatter() {
  // Set first, as it stops the trackers and the glow in Update and keeps Shatter from being called
  // again.
  hasDespawn = true;
  if (meteoriteSplatter) {
    if (eng::Object* pieces = world().Instantiate(*meteoriteSplatter, transform().position())) {
      pieces->SetName(std::string(kCrystalPieces));
      if (auto* body = pieces->GetComponent<eng::Rigidbody2D>()) body->AddForce({0, kPiecesUpForce});
    }
  }
  if (eng::Object* glow = meteoriteAuras.Get()) glow->SetActive(false);
  if (eng::Object* grass = grassParticles.Get()) grass->SetActive(false);
  SpawnEffects(crystalDestroyedParticles, kDestroyedParticles, transform().position());
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly(std::string(kCueDestroyed));
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetEnabled(false);
  // The sprite is hidden at once, but the object and its Update live on for 1.5 s.
  world().Destroy(&object(), kSecondsToRemoveShattered);
}

void EnemySpawner::Vanish() {
  // timeCounter stays below 0 after the countdown, so Update could come back here while the object
  // still exists; the flag keeps the effects to one burst.
  if (vanishing_) return;
  vanishing_ = true;
  SpawnEffects(crystalDestroyedParticles, kDestroyedParticles, transform().position());
  world().Destroy(&object());
}

void EnemySpawner::SpawnEffects(const eng::AssetRef<eng::Template>& effect, int copies, eng::Vec3 at) {
  // An effect left unset is skipped, so content may omit it.
  if (!effect) return;
  for (int i = 0; i < copies; ++i) world().Instantiate(*effect, at);
}

// Content members are registered as Field, those found or changed at run time as State, and
// MoveObjects as Op. vanishing_ is not registered.
void EnemySpawner::Reflect(eng::TypeBuilder<EnemySpawner>& t) {
  t.Field("spawnDelay", &EnemySpawner::spawnDelay)
      .Field("spriteRenderer", &EnemySpawner::spriteRenderer)
      .Field("rigidbody2D", &EnemySpawner::rigidbody2D)
      .Field("audioManager", &EnemySpawner::audioManager)
      .Field("meteoriteAuras", &EnemySpawner::meteoriteAuras)
      .Field("meteoriteAurasSpriteRenderer", &EnemySpawner::meteoriteAurasSpriteRenderer)
      .Field("spawnPos", &EnemySpawner::spawnPos)
      .Field("particlePos", &EnemySpawner::particlePos)
      .Field("grassParticles", &EnemySpawner::grassParticles)
      .Field("stompParticles", &EnemySpawner::stompParticles)
      .Field("grassSplatter", &EnemySpawner::grassSplatter)
      .Field("crystalDestroyedParticles", &EnemySpawner::crystalDestroyedParticles)
      .Field("meteoriteSplatter", &EnemySpawner::meteoriteSplatter)
      .Field("enemiesTrackerObject", &EnemySpawner::enemiesTrackerObject)
      .Field("groundCollider", &EnemySpawner::groundCollider)
      .Field("counterText", &EnemySpawner::counterText)
      .State("timerManager", &EnemySpawner::timerManager)
      .State("enemyPools", &EnemySpawner::enemyPools)
      .State("cameraShake", &EnemySpawner::cameraShake)
      .State("crystalPortalBosses", &EnemySpawner::crystalPortalBosses)
      .State("enemiesSpawned", &EnemySpawner::enemiesSpawned)
      .State("maxEnemies", &EnemySpawner::maxEnemies)
      .State("enemiesAlive", &EnemySpawner::enemiesAlive)
      .State("index", &EnemySpawner::index)
      .State("timeCounter", &EnemySpawner::timeCounter)
      .State("collideGround", &EnemySpawner::collideGround)
      .State("fullySpawned", &EnemySpawner::fullySpawned)
      .State("emptyEnemiesSpawned", &EnemySpawner::emptyEnemiesSpawned)
      .State("hasDespawn", &EnemySpawner::hasDespawn)
      .State("collideWithBorder", &EnemySpawner::collideWithBorder)
      .State("countdownStarted", &EnemySpawner::countdownStarted)
      .State("indexChecker", &EnemySpawner::indexChecker)
      .State("emptyCounterChecker", &EnemySpawner::emptyCounterChecker)
      .State("delaySpawnEnemiesTracker", &EnemySpawner::delaySpawnEnemiesTracker)
      .State("fallingSeconds", &EnemySpawner::fallingSeconds)
      .Op("MoveObjects", &EnemySpawner::MoveObjects);
}

}  // namespace game
