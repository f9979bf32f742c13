#pragma once
// The boss fight of a crystal portal, beside CrystalPortal on the object
// named "Crystal-Portal".
//
// The player's interaction with the broken portal starts it (SpawnBosses):
// the aura shows at once and the objective line says what to do; 1 s later
// the bosses arrive beside the portal, all of `enemyBossDefault` while the
// run has entered fewer than 4 scenes, one drawn from `enemyBossAlternate`
// from then on, all at one shared offset in [-2, 2]. Their arrival shakes
// the camera, plays "BossArrival" on the portal's table and shows their
// names over the portal.
//
// The fight is won when both hold, in either order: every boss of the fight
// is dead, and the player has stood 50 s in all inside the aura (2 % a
// second, shown as "N%" over the portal, capped at 100; leaving the aura
// pauses it). Winning starts the portal's activation exactly once, as a
// routine of this component. The objective line follows the fight: what is
// left to do once one of the two holds, and that the portal is rebuilding
// once both do.
//
// Only the bosses this fight creates carry the boss flag (the content check
// refuses any other, Scripts/Crystal/CrystalRegistration.cpp), and a boss
// death that finds no boss left to count is ignored, so the count never goes
// below zero.
//
// Developer key (developer mode only): Backspace sets the aura to 99 %, only
// while the fight's bosses are out and it is not yet won.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class CircleCollider2D;
namespace ui {
class FloatingText;
}
}  // namespace eng

namespace game {

class CollidePlayerChecker;
class CrystalPortal;

class CrystalPortalBosses : public eng::Component {
  ENG_COMPONENT(CrystalPortalBosses)
 public:
  static constexpr float kArriveAfter = 1;
  static constexpr float kSpawnSpread = 2;           // the shared offset is drawn in [-2, 2]
  static constexpr std::int32_t kAlternateFrom = 4;  // scenes entered in the run
  static constexpr float kPercentPerSecond = 2;
  static constexpr float kFullPercent = 100;
  static constexpr float kAuraGrowth = 5;   // scale per second, on x and y
  static constexpr float kAuraWidth = 2;    // the aura stops growing at this scale
  static constexpr float kAuraFade = 0.5f;  // alpha per second, once won
  static constexpr float kActivationDur = 0.3f;
  static constexpr float kArrivalTextHeight = 3;  // over the crystal, mid-screen
  static constexpr const char* kDeveloperKey = "Backspace";
  static constexpr float kDeveloperPercent = 99;
  static constexpr const char* kArrivalCue = "BossArrival";
  // Objective lines (UIObjectivesText::textGameplay).
  static constexpr int kObjectiveFight = 1;
  static constexpr int kObjectiveStandInAura = 3;      // every boss is down, the aura is not full
  static constexpr int kObjectiveDefeatGuardians = 4;  // the aura is full, a boss still stands
  static constexpr int kObjectiveRebuilding = 5;       // won: the portal rebuilds itself

  // ---- Content ----
  std::vector<eng::AssetRef<eng::Template>> enemyBossDefault;
  std::vector<eng::AssetRef<eng::Template>> enemyBossAlternate;
  // Pairs of one boss; never drawn (the fight always uses the single lists).
  std::vector<eng::AssetRef<eng::Template>> enemyBossDefaultMultiple;
  std::vector<eng::AssetRef<eng::Template>> enemyBossAlternateMultiple;
  eng::Handle<eng::CircleCollider2D> auraCollider;  // switched on during the fight
  eng::Handle<CollidePlayerChecker> auraCollidePlayerChecker;
  eng::Handle<eng::Object> percentageText;  // the display over the portal
  eng::Handle<eng::ui::FloatingText> percentageCounterText;
  eng::Handle<eng::Object> fightBossAreaEffect;  // the visible aura
  eng::Color purpleColor{0.75f, 0.45f, 1, 1};    // the label while the player is inside
  eng::Color redColor{1, 0.3f, 0.3f, 1};         // and outside
  eng::AssetRef<eng::Template> bossArrivalText;  // a rising label; its text becomes the bosses' names

  // ---- Run-time state ----
  eng::Handle<CrystalPortal> crystalPortal;
  std::vector<eng::Handle<eng::Object>> enemyBossSpawned;  // by slot
  bool fightingBoss = false;
  bool fightingBossDone = false;  // never cleared
  bool bossesArrived = false;
  std::int32_t bossSpawnedCounter = 0;  // bosses of the fight still alive
  bool collidePlayer = false;
  float percentageCounter = 0;
  float counterInteger = 0;  // not read
  int objectiveShown = -1;

  void Start() override;
  void Update() override;

  // Started by the portal when the player interacts with it.
  eng::Routine SpawnBosses();
  // A boss of the fight died (its health calls this on "Crystal-Portal").
  void DecreasingIndexChecker();

  static void Reflect(eng::TypeBuilder<CrystalPortalBosses>& t);

 private:
  void CreateBosses();
  eng::Object* CreateBoss(const eng::Template& boss, eng::Vec3 at, std::size_t slot);
  void AnnounceArrival();
  void Win();
  void StartActivation();
  void GrowAura(float dt);
  void FadeAura(float dt);
  void ShowLeftToDo();
  void Objective(int index);
};

}  // namespace game
