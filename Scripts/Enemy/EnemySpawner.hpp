#pragma once
// The falling crystal. Dropped from the sky near the player, it lands on the
// ground (or the top of a wall), then releases enemies one by one from its
// biome's pool, `spawnDelay` seconds apart, up to `maxEnemies`
// (min(run minutes + 4, 20), fixed when it is created), and shows how many it
// has released over itself ("3/7"). Once all are out it counts 60 s down on
// the same label and sends a tracker wisp to each of its living enemies every
// 4 s, so the player can find them. When every one of them is gone it
// shatters into crystal pieces (a reward); if the countdown ends first it
// vanishes without one, leaving its enemies where they are.
//
// It counts its enemies only by whether their objects still exist. Outside
// the nine stages there is no pool: its releases create nothing, so it
// shatters as soon as it has "released" them all.
//
// Also removed when the stage's boss fight is won, and at once when it lands
// on an object named "CrystalDestroyerCollider" (pit bottoms). Borders named
// "Border-Left" / "Border-Right" push it 9 units back inside the stage. A
// crystal that finds no ground within kMaxFallSeconds goes: nothing below
// would ever stop it.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"

namespace eng {
class Rigidbody2D;
class SpriteRenderer;
namespace ui {
class FloatingText;
}
}  // namespace eng

namespace game {

class AudioManager;
class CameraShake;
class EnemyPools;
class Timer;

class EnemySpawner : public eng::Component {
  ENG_COMPONENT(EnemySpawner)
 public:
  // ---- Content ----
  std::int32_t spawnDelay = 3;  // seconds between two releases
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  eng::Handle<eng::Rigidbody2D> rigidbody2D;
  eng::Handle<AudioManager> audioManager;
  eng::Handle<eng::Object> meteoriteAuras;  // the glow, shown once landed
  eng::Handle<eng::SpriteRenderer> meteoriteAurasSpriteRenderer;
  eng::Handle<eng::Object> spawnPos;     // where enemies appear
  eng::Handle<eng::Object> particlePos;  // where the landing effects appear
  eng::Handle<eng::Object> grassParticles;
  eng::AssetRef<eng::Template> stompParticles, grassSplatter, crystalDestroyedParticles;
  eng::AssetRef<eng::Template> meteoriteSplatter;     // the crystal pieces dropped when it shatters
  eng::AssetRef<eng::Template> enemiesTrackerObject;  // the wisp sent to each living enemy
  eng::Handle<eng::Object> groundCollider;            // not read
  eng::Handle<eng::ui::FloatingText> counterText;

  // ---- Found when it is created ----
  eng::Handle<Timer> timerManager;  // on the object tagged "GameController"
  eng::Handle<EnemyPools> enemyPools;
  eng::Handle<CameraShake> cameraShake;             // on the object tagged "MainCamera"
  eng::Handle<eng::Component> crystalPortalBosses;  // the stage's boss portal, or none

  // ---- Run-time state ----
  std::vector<eng::Handle<eng::Object>> enemiesSpawned;  // maxEnemies slots
  std::int32_t maxEnemies = 0;
  std::int32_t enemiesAlive = 0;  // released so far (never decreases)
  std::int32_t index = 0;         // next free slot
  float timeCounter = kCountdownSeconds;
  bool collideGround = false;
  bool fullySpawned = false;
  bool emptyEnemiesSpawned = false;
  bool hasDespawn = false;
  bool collideWithBorder = false;
  bool countdownStarted = false;  // the 60 s countdown has been set
  std::int32_t indexChecker = 0;
  std::int32_t emptyCounterChecker = 0;
  float delaySpawnEnemiesTracker = kTrackerPeriodSeconds;
  float fallingSeconds = 0;

  static constexpr std::int32_t kMinEnemies = 4;  // at minute 0; one more per minute
  static constexpr std::int32_t kMaxEnemies = 20;
  static constexpr float kCountdownSeconds = 60;
  static constexpr float kCountdownDelaySeconds = 1;
  static constexpr float kTrackerPeriodSeconds = 4;
  static constexpr float kBorderPush = 9;
  static constexpr int kDestroyedParticles = 6;
  static constexpr int kGrassSplatters = 5;
  static constexpr float kPiecesUpForce = 20;
  static constexpr float kSecondsToRemoveShattered = 1.5f;
  static constexpr float kGlowFadePerSecond = 0.5f;
  static constexpr float kMaxFallSeconds = 10;

  // The cap a crystal created at `minutes` into the run has.
  static std::int32_t MaxEnemiesAt(std::int32_t minutes);

  void Awake() override;
  void Update() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  // Moves the crystal kBorderPush units left (`left`) or right.
  void MoveObjects(bool left);

  static void Reflect(eng::TypeBuilder<EnemySpawner>& t);

 private:
  bool FightingBossDone() const;
  void Land(eng::Object& ground);
  void ReleaseTimer(float dt);
  void SpawningEnemies();
  void ShowCounter();
  void CheckEnemiesGone();
  void SendTrackers(float dt);
  void CountDown(float dt);
  void Shatter();
  void Vanish();
  void SpawnEffects(const eng::AssetRef<eng::Template>& effect, int copies, eng::Vec3 at);

  eng::Routine StartingCountdown();

  bool vanishing_ = false;
};

}  // namespace game
