#pragma once
// The crystal portal that ends every stage, on the scene object named
// "Crystal-Portal" beside its boss fight (CrystalPortalBosses).
//
// A broken portal: the player's interaction starts the boss fight ("Opening"
// plays). The won fight runs the activation (ActivatingPortal): 5 s of
// rebuilding under a shaking camera, then the beam, the rebuilt crystal and,
// when the roll made at the start said so, the blue door beside it; `dur`
// seconds later the portal is rebuilt and the objective line says to go
// through. A rebuilt portal: the interaction leaves the stage 2 s later
// (LoadNextScene), wherever the player has gone meanwhile; the player's own
// interaction collider does the teleport-out effect.
//
// Interactions, by the collider that enters the portal's trigger:
//   "Player"           the player stands at the portal: interact hint and outline
//   "PlayerInterract"  rebuilt: leave 2 s later, once
//                      broken, no fight on, none won: the boss fight starts
//                      broken, during or after the fight: nothing
//
// Developer key (developer mode only): F7 puts the player on the portal's
// floor a few steps before it, to try the fight without walking the stage.
//
// The biome ("Forest", "Desert", "Snow") comes from the scene ("Stage1-x"
// Forest, "Stage2-x" Desert, "Stage3-x" Snow); any other scene keeps the
// content's `stageName` (the tutorial's portal says "Forest").
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {
class Animator;
class Collider2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class AudioManager;
class CameraShake;
class CrystalPortalBosses;
class UIObjectivesText;

class CrystalPortal : public eng::Component {
  ENG_COMPONENT(CrystalPortal)
 public:
  static constexpr std::string_view kForest = "Forest";
  static constexpr std::string_view kDesert = "Desert";
  static constexpr std::string_view kSnow = "Snow";
  static constexpr float kLeaveAfter = 2;      // interaction at a rebuilt portal to the next scene
  static constexpr float kRebuildSeconds = 5;  // the activation's rebuilding, before the beam
  static constexpr float kBeamHeight = 9.2f;   // the beam's place above the portal
  static constexpr float kBluePortalOffset = 1.8f;
  static constexpr const char* kDeveloperKey = "F7";
  static constexpr float kDeveloperPlaceOffset = -1.2f;  // where F7 puts the player, from the portal
  // Objective lines (UIObjectivesText::textGameplay).
  static constexpr int kObjectiveFindPortal = 0;
  static constexpr int kObjectiveGoThrough = 2;

  // ---- Content ----
  eng::Handle<eng::Animator> crystalAnim;
  bool crystalPortalActivated = false;                       // the portal starts rebuilt (the tutorial's)
  std::vector<eng::AssetRef<eng::Sprite>> crystalNotBroken;  // by biome: Forest, Desert, Snow
  std::vector<eng::AssetRef<eng::Sprite>> crystalBroken;
  eng::AssetRef<eng::Template> crystalBluePortal;
  eng::Handle<eng::Object> crystalSignOrb;                 // shown when a blue door will open
  std::vector<eng::AssetRef<eng::Sprite>> crystalOutline;  // 0 rebuilt, 1 broken
  eng::Handle<eng::SpriteRenderer> crystalOutlineSpriteRenderer;
  eng::Handle<eng::Object> interactText;
  eng::Handle<eng::Object> portalCore;
  eng::Handle<eng::Object> portalParticlesRotating;
  eng::Handle<eng::Object> rebuildingParticles;
  std::vector<eng::AssetRef<eng::Template>> particlesRotating;  // by biome, made at the core of a rebuilt portal
  eng::AssetRef<eng::Template> crystalPortalBeamEffects;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  std::vector<std::string> sceneNextStage;  // three scene names, one drawn on leaving
  std::int32_t stageIndex = 0;              // not read
  std::string stageName;                    // the biome outside the nine stages
  eng::Handle<AudioManager> audioManager;   // the portal's sound table

  // ---- Run-time state ----
  eng::Handle<CrystalPortalBosses> crystalPortalBosses;
  eng::Handle<UIObjectivesText> uiObjectivesText;
  eng::Handle<CameraShake> cameraShake;
  bool portalActivating = false;  // the activation has been started (by the boss fight)
  bool bluePortalReady = false;
  bool collideWithPlayer = false;
  bool cameraShaking = false;
  bool leaving = false;  // a rebuilt portal's interaction has been taken

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  // The activation, run as a routine of the boss fight.
  eng::Routine ActivatingPortal(float dur);
  void SpawningBluePortal();
  void SetupCrystalPortalSprites();
  // "Money-Total" and "HasPlayed" are written, then one of the three next scenes loads.
  void LoadNextScene();

  // The biome of a scene; empty outside the nine stages.
  static std::string_view StageBiome(std::string_view sceneName);
  // Whether a blue door opens, for the biome, the run's whole minutes and a
  // draw r in [0, 1]: always in the Snow; otherwise r above 0.95 before
  // minute 3, never at minute 3, above 0.7 from minute 4 to 9, above 0.6 from 10.
  static bool BluePortalOpens(std::string_view biome, std::int32_t minutes, float r);
  // 0 Forest, 1 Desert, 2 Snow; 1 for any other name.
  static std::size_t BiomeIndex(std::string_view biome);

  static void Reflect(eng::TypeBuilder<CrystalPortal>& t);

 private:
  void DecideBluePortal();
  void PlacePlayerBeside();
  void Show(const eng::Handle<eng::Object>& part, bool shown);
  void Objective(int index);
  void Loop(const char* cue);
  bool FightOn() const;
  bool FightWon() const;
};

}  // namespace game
