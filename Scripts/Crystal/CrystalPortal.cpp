/*
 * Runs a stage's exit portal from broken to rebuilt and on to the next scene. Start settles the
 * biome, the sprites and the blue door's roll; after that Update keeps the hint, outline and core
 * in step with the flags. An interaction entering the trigger either starts the fight in
 * CrystalPortalBosses or, once crystalPortalActivated is set, schedules LoadNextScene. The won
 * fight starts ActivatingPortal, which is what sets that flag on a portal that began broken.
 */
#include "Scripts/Crystal/CrystalPortal.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/Crystal/CrystalPortalBosses.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"
#include "Scripts/User Interface/UIObjectivesText.hpp"

namespace game {
namespace {

// The delayed exit is invoked by this name, so it has to stay in step with the Op registered in
// Reflect.
const eng::OperationName kLoadNextScene{"CrystalPortal", "LoadNextScene"};

constexpr const char* kRebuildingTrigger = "Rebuilding";
constexpr const char* kCueOpening = "Opening";
constexpr const char* kCueActivating = "Activating";
constexpr const char* kCueActivated = "Activated";
constexpr std::size_t kOutlineRebuilt = 0;
constexpr std::size_t kOutlineBroken = 1;

void ShowSprite(eng::SpriteRenderer* renderer, const std::vector<eng::AssetRef<eng::Sprite>>& sprites,
                std::size_t index) {
  // A missing renderer, an index past the list or an empty entry leaves the present sprite as it
  // is.
  if (renderer && index < sprites.size() && sprites[index]) renderer->sprite = sprites[index];
}

}  // namespace

std::string_view CrystalPortal::StageBiome(std::string_view sceneName) {
  if (scenes::IsJungleStage(sceneName)) return kForest;
  if (scenes::IsDesertStage(sceneName)) return kDesert;
  if (scenes::IsSnowStage(sceneName)) return kSnow;
  // The empty answer tells Start to keep the content's stageName.
  return {};
}

// The tests run in order, each relying on the ones above having failed. A draw of 0.8 opens
// nothing at minute 2 or 3 but does at minute 4; a draw of 0.65 is enough only from minute 10, or
// in the Snow, where the draw is ignored.
bool CrystalPortal::BluePortalOpens(std::string_view biome, std::int32_t minutes, float r) {
  if (biome == kSnow) return true;
  if (minutes < 3) return r > 0.95f;
  if (minutes == 3) return false;
  if (minutes <= 9) return r > 0.7f;
  return r > 0.6f;
}

// The numbers index the sprite and particle lists, so those lists must keep the order Forest,
// Desert, Snow.
std::size_t CrystalPortal::BiomeIndex(std::string_view biome) {
  if (biome == kForest) return 0;
  if (biome == kSnow) return 2;
  return 1;
}

void CrystalPortal::Start() {
  crystalPortalBosses = GetComponent<CrystalPortalBosses>();
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    uiObjectivesText = controller->GetComponent<UIObjectivesText>();
  if (eng::Object* camera = world().FindWithTag(tags::kMainCamera)) cameraShake = camera->GetComponent<CameraShake>();

  if (eng::SpriteRenderer* outline = crystalOutlineSpriteRenderer.Get()) outline->SetEnabled(false);
  Show(rebuildingParticles, false);
  Show(portalParticlesRotating, false);
  Show(portalCore, crystalPortalActivated);
  // Needs uiObjectivesText, which is why the controller is looked up first.
  Objective(kObjectiveFindPortal);

  const std::string_view biome = StageBiome(world().activeSceneName());
  // Must be settled before the sprites are set up and the blue door is decided, since both read
  // stageName.
  if (!biome.empty()) stageName = std::string(biome);

  SetupCrystalPortalSprites();
  Show(interactText, false);
  // Hidden before DecideBluePortal, which may show it again.
  Show(crystalSignOrb, false);

  if (crystalPortalActivated) {
    if (eng::Animator* anim = crystalAnim.Get()) anim->SetTrigger(kRebuildingTrigger);
    Show(portalParticlesRotating, true);
  }
  DecideBluePortal();
}

// Rolls once, at the start, with the minutes the timer shows then; without a timer they count as
// 0. A success only lights the sign and sets bluePortalReady, and the door itself waits for
// ActivatingPortal.
void CrystalPortal::DecideBluePortal() {
  const float r = eng::Rng().Range(0.0f, 1.0f);
  std::int32_t minutes = 0;
  if (const eng::Object* controller = world().FindWithTag(tags::kGameController))
    if (const Timer* timer = controller->GetComponent<Timer>()) minutes = timer->timerMinutesCounter;
  if (!BluePortalOpens(stageName, minutes, r)) return;
  bluePortalReady = true;
  Show(crystalSignOrb, true);
}

void CrystalPortal::Update() {
  if (eng::SpriteRenderer* outline = crystalOutlineSpriteRenderer.Get()) {
    // Chosen anew each frame, so the outline changes over as soon as the portal is rebuilt.
    ShowSprite(outline, crystalOutline, crystalPortalActivated ? kOutlineRebuilt : kOutlineBroken);
    const bool fighting = FightOn();
    // The hint and outline say "interact here": never while the fight is on.
    const bool atPortal = collideWithPlayer && !fighting;
    if (outline->enabled() != atPortal) outline->SetEnabled(atPortal);
    if (fighting) Show(portalParticlesRotating, true);
    Show(interactText, atPortal);
  } else {
    // Without an outline renderer the hint still follows the same rule.
    Show(interactText, collideWithPlayer && !FightOn());
  }
  // Keeps the core hidden until the activation has finished, whatever else may have shown it.
  if (!crystalPortalActivated) Show(portalCore, false);
  // The flag is up from the start of ActivatingPortal to its end.
  if (cameraShaking)
    if (CameraShake* shake = cameraShake.Get()) StartRoutine(shake->Shaking());
  if (eng::GetInput().DevKeyPressed(kDeveloperKey)) PlacePlayerBeside();
}

void CrystalPortal::PlacePlayerBeside() {
  eng::Object* player = world().FindWithTag(tags::kPlayer);
  if (!player) return;
  const eng::Vec3 at = transform().position();
  player->transform().SetPosition({at.x + kDeveloperPlaceOffset, at.y + 0.05f, 0});
  // Clears the speed the player had before the move, so a fall or run does not carry on from the
  // new place.
  if (eng::Rigidbody2D* body = player->GetComponent<eng::Rigidbody2D>()) body->SetVelocity({0, 0});
}

void CrystalPortal::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::Object& entering = other.object();
  if (entering.CompareTag(tags::kPlayer)) {
    collideWithPlayer = true;
    return;
  }
  if (!entering.CompareTag(tags::kPlayerInterract)) return;
  // The rebuilt state is tested first, because a portal rebuilt after a fight also counts as won
  // and would be turned away by the test further down.
  if (crystalPortalActivated) {
    // Pressing again while the exit is on its way changes nothing.
    if (leaving) return;
    // Makes sure the exit is scheduled only once, even when several interactions enter during the
    // delay.
    leaving = true;
    Invoke(kLoadNextScene, kLeaveAfter);
    return;
  }
  // SpawnBosses has its own guard, but without this test the opening cue would play again on each
  // interaction during or after the fight.
  if (FightOn() || FightWon()) return;
  CrystalPortalBosses* bosses = crystalPortalBosses.Get();
  if (!bosses) return;
  Loop(kCueOpening);
  bosses->StartRoutine(bosses->SpawnBosses());
}

void CrystalPortal::OnTriggerExit2D(eng::Collider2D& other) {
  if (other.object().CompareTag(tags::kPlayer)) collideWithPlayer = false;
}

// Two waits split the activation into three steps. With dur at 3, the beam and the blue door come
// at 5 s, and the portal can be used at 8 s. Until then crystalPortalActivated stays false while
// the fight counts as won, so interactions do nothing.
eng::Routine CrystalPortal::ActivatingPortal(float dur) {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    if (GameManager* game = controller->GetComponent<GameManager>()) game->AdsDisable();
  cameraShaking = true;
  Show(portalParticlesRotating, true);
  Show(rebuildingParticles, true);
  Loop(kCueActivating);
  co_await eng::WaitSeconds{kRebuildSeconds};

  if (crystalPortalBeamEffects) {
    const eng::Vec3 at = transform().position();
    world().Instantiate(*crystalPortalBeamEffects, {at.x, at.y + kBeamHeight, 0}, eng::Quat::Identity(), &object());
  }
  if (eng::Animator* anim = crystalAnim.Get()) anim->SetTrigger(kRebuildingTrigger);
  Loop(kCueActivated);
  if (bluePortalReady) SpawningBluePortal();
  co_await eng::WaitSeconds{dur};

  Objective(kObjectiveGoThrough);
  // Shown in the same uninterrupted step that sets crystalPortalActivated; with a wait between the
  // two, Update would hide the core again.
  Show(portalCore, true);
  crystalPortalActivated = true;
  // Has to come after the flag, which makes it choose the rebuilt crystal instead of the broken
  // one.
  SetupCrystalPortalSprites();
  Show(rebuildingParticles, false);
  if (CameraShake* shake = cameraShake.Get()) shake->StopShaking();
  // Without this, Update would go on starting new shakes after StopShaking.
  cameraShaking = false;
}

// Swaps the sign for the door, placed to the right of the portal: a portal at x 10 gets its door
// at 11.8.
void CrystalPortal::SpawningBluePortal() {
  Show(crystalSignOrb, false);
  if (!crystalBluePortal) return;
  const eng::Vec3 at = transform().position();
  if (eng::Object* door = world().Instantiate(*crystalBluePortal, {at.x + kBluePortalOffset, at.y, 0}))
    door->SetActive(true);
}

// Dresses the crystal for its state and biome. The rebuilt branch makes a new particle object on
// each call, so it should run once per portal: from Start for one that begins rebuilt, or from
// ActivatingPortal otherwise.
void CrystalPortal::SetupCrystalPortalSprites() {
  const std::size_t biome = BiomeIndex(stageName);
  eng::SpriteRenderer* crystal = spriteRenderer.Get();
  if (crystalPortalActivated) {
    ShowSprite(crystal, crystalNotBroken, biome);
    if (biome < particlesRotating.size() && particlesRotating[biome]) {
      eng::Object* core = portalCore.Get();
      // Without a core the particles are placed at the portal itself.
      const eng::Vec3 at = core ? core->transform().position() : transform().position();
      world().Instantiate(*particlesRotating[biome], at, eng::Quat::Identity(), core ? core : &object());
    }
    return;
  }
  // An unknown biome keeps the sprite set in the content, where BiomeIndex alone would have given
  // it the Desert one.
  if (stageName != kForest && stageName != kDesert && stageName != kSnow) return;
  ShowSprite(crystal, crystalBroken, biome);
  if (stageName == kSnow) return;
  // The biome's name doubles as the animator trigger, so the controller needs triggers called
  // Forest and Desert; the Snow sends none.
  if (eng::Animator* anim = crystalAnim.Get()) anim->SetTrigger(stageName);
}

// The money and the played mark are written before the load is asked for, and also when there is
// no next stage to go to.
void CrystalPortal::LoadNextScene() {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    if (MoneyManager* money = controller->GetComponent<MoneyManager>()) money->SetLastMoney();
  eng::Prefs().SetInt(prefkeys::kHasPlayed, 1);
  if (sceneNextStage.empty()) {
    eng::LogError("CrystalPortal: '{}' in '{}' names no next stage", object().name(), world().activeSceneName());
    return;
  }
  // Relies on the integer range leaving out its upper end: three names give 0, 1 or 2.
  const auto pick = eng::Rng().Range(0, static_cast<std::int32_t>(sceneNextStage.size()));
  world().LoadScene(sceneNextStage[static_cast<std::size_t>(pick)]);
}

void CrystalPortal::Show(const eng::Handle<eng::Object>& part, bool shown) {
  if (eng::Object* o = part.Get())
    if (o->activeSelf() != shown) o->SetActive(shown);
}

void CrystalPortal::Objective(int index) {
  if (UIObjectivesText* objectives = uiObjectivesText.Get()) objectives->SetupTextGameplay(index);
}

void CrystalPortal::Loop(const char* cue) {
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayForLooping(cue);
}

// A portal without a boss component has no fight on and none won.
bool CrystalPortal::FightOn() const {
  const CrystalPortalBosses* bosses = crystalPortalBosses.Get();
  return bosses && bosses->fightingBoss;
}

bool CrystalPortal::FightWon() const {
  const CrystalPortalBosses* bosses = crystalPortalBosses.Get();
  return bosses && bosses->fightingBossDone;
}

void CrystalPortal::Reflect(eng::TypeBuilder<CrystalPortal>& t) {
  t.Field("crystalAnim", &CrystalPortal::crystalAnim)
      .Field("crystalPortalActivated", &CrystalPortal::crystalPortalActivated)
      .Field("crystalNotBroken", &CrystalPortal::crystalNotBroken)
      .Field("crystalBroken", &CrystalPortal::crystalBroken)
      .Field("crystalBluePortal", &CrystalPortal::crystalBluePortal)
      .Field("crystalSignOrb", &CrystalPortal::crystalSignOrb)
      .Field("crystalOutline", &CrystalPortal::crystalOutline)
      .Field("crystalOutlineSpriteRenderer", &CrystalPortal::crystalOutlineSpriteRenderer)
      .Field("interactText", &CrystalPortal::interactText)
      .Field("portalCore", &CrystalPortal::portalCore)
      .Field("portalParticlesRotating", &CrystalPortal::portalParticlesRotating)
      .Field("rebuildingParticles", &CrystalPortal::rebuildingParticles)
      .Field("particlesRotating", &CrystalPortal::particlesRotating)
      .Field("crystalPortalBeamEffects", &CrystalPortal::crystalPortalBeamEffects)
      .Field("spriteRenderer", &CrystalPortal::spriteRenderer)
      .Field("sceneNextStage", &CrystalPortal::sceneNextStage)
      .Field("stageIndex", &CrystalPortal::stageIndex)
      .Field("stageName", &CrystalPortal::stageName)
      .Field("audioManager", &CrystalPortal::audioManager)
      .State("crystalPortalBosses", &CrystalPortal::crystalPortalBosses)
      .State("uiObjectivesText", &CrystalPortal::uiObjectivesText)
      .State("cameraShake", &CrystalPortal::cameraShake)
      .State("portalActivating", &CrystalPortal::portalActivating)
      .State("bluePortalReady", &CrystalPortal::bluePortalReady)
      .State("collideWithPlayer", &CrystalPortal::collideWithPlayer)
      .State("cameraShaking", &CrystalPortal::cameraShaking)
      .State("leaving", &CrystalPortal::leaving)
      .Op("SpawningBluePortal", &CrystalPortal::SpawningBluePortal)
      .Op("SetupCrystalPortalSprites", &CrystalPortal::SetupCrystalPortalSprites)
      .Op("LoadNextScene", &CrystalPortal::LoadNextScene);
}

}  // namespace game
