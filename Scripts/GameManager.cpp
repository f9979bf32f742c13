/*
 * Runs the player's side of a run: it creates the chosen character, passes control presses to its
 * parts and sets up music, objective line, merchants and HUD by scene. Awake finds the spawn point
 * and audio table, then creates the player, whose parts are kept as handles that the controls and
 * Update resolve on each call. Later scenes go through TeleportingPlayerToSpawnPoint, which takes
 * the parts again. It works from the stored sceneName, which after Awake only IncrementSceneLoaded
 * refreshes, so that call has to come first once a scene has loaded.
 */
#include "Scripts/GameManager.hpp"

#include <algorithm>
#include <string>

#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Joystick.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Difficulty.hpp"
#include "Scripts/Items/ItemsMerchant.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerInteract.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/User Interface/UIMovementButtons.hpp"
#include "Scripts/User Interface/UIObjectivesText.hpp"

namespace game {
namespace {

const eng::OperationName kAttackButton{"PlayerAttack", "AttackButton"};

constexpr std::string_view kMusicMainMenu = "BGM-MainMenu";
constexpr std::string_view kMusicPreparation = "BGM-PreparationScene";
constexpr std::string_view kMusicJungle = "BGM-Jungle";
constexpr std::string_view kMusicDesert = "BGM-Desert";
constexpr std::string_view kMusicSnow = "BGM-Snow";
constexpr std::string_view kCueSpawn = "SFX-Spawn";

// Half of the joystick's radius: where the handle range ends after a reset.
constexpr float kJoystickHandleRange = 0.5f;

// A destroyed object can still be reached until the frame ends, so a non-null pointer alone does
// not show that it will last. Both overloads also accept null and answer false.
bool IsLive(const eng::Object* object) { return object && !object->IsDestroyPending(); }
bool IsLive(const eng::Component* component) { return component && !component->IsDestroyPending(); }

}  // namespace

void GameManager::Awake() {
  // The canvas's root is what gets kept, so the whole tree above and below the canvas survives the
  // load with it.
  if (eng::Object* canvas = canvasGameplay.Get()) world().DontDestroyOnLoad(canvas->root());
  ShowDifficulty();

  // These lookups come before the calls below that need them: SetupMusic is silent without
  // audioManager, and CreateSelectedCharacter places the player at spawnPoint.
  spawnPoint = world().Find(names::kSpawnPoint);
  if (eng::Object* table = world().Find(names::kAudioManager)) audioManager = table->GetComponent<AudioManager>();

  sceneName = world().activeSceneName();
  SetupMusic(sceneName);
  if (scenes::IsRunStartScene(sceneName)) CreateSelectedCharacter();
  buttonPosIndex = 1;
}

void GameManager::ShowDifficulty() {
  // An empty sprite list leaves the word unchanged too.
  if (difficultyImageArraySprite.empty()) return;
  // With no difficulty chosen, both the badge and the word stay as they were authored.
  const std::optional<Difficulty> difficulty = ChosenDifficulty();
  if (!difficulty) return;
  // Codes count from 1 and sprites from 0, so code 2 picks sprite 1. A code of 0 would give -1,
  // which becomes a huge size_t and fails the range check below; the word is still set in that
  // case, since only the badge depends on the index.
  const auto badgeIndex = static_cast<size_t>(DifficultyCode(*difficulty) - 1);
  if (badgeIndex < difficultyImageArraySprite.size())
    if (eng::ui::Image* badge = difficultyImage.Get()) badge->sprite = difficultyImageArraySprite[badgeIndex];
  if (eng::ui::Text* label = difficultyText.Get()) label->text = std::string(DifficultyName(*difficulty));
}

void GameManager::CreateSelectedCharacter() {
  const std::string selected = eng::Prefs().GetString(prefkeys::kCharSelected);
  for (const auto& tmpl : character) {
    // The stored choice must equal the template's root name exactly, and the first match wins.
    // Empty template references are skipped, so a gap in the list does no harm to the entries
    // after it.
    if (!tmpl || tmpl->rootName() != selected) continue;
    // Without a spawn point the character is created at the zero position instead of not at all.
    const eng::Vec3 at = spawnPoint ? spawnPoint->transform().position() : eng::Vec3{};
    eng::Object* player = world().Instantiate(*tmpl, at);
    if (!player) return;  // the template could not be copied (logged)
    // The name is set before the next line reads it back, so characterSelectedName equals the
    // stored choice that was matched.
    player->SetName(tmpl->rootName());
    characterSelectedName = player->name();
    eng::Log("Character Name : {}", characterSelectedName);
    TakePlayerParts(*player);
    return;
  }
  // Without a character the run cannot be played: say why rather than show a stage with no one in it.
  if (selected.empty())
    eng::LogError("GameManager: no character is selected (\"{}\" is not set); the run starts without one",
                  prefkeys::kCharSelected);
  else
    eng::LogError("GameManager: \"{}\" names '{}', which is none of the characters; the run starts without one",
                  prefkeys::kCharSelected, selected);
}

// Replaces all five handles together, so they never mix parts of two players. A part the player
// lacks leaves its handle empty, and the controls that go through it then do nothing.
void GameManager::TakePlayerParts(eng::Object& player) {
  playerAttack = player.GetComponent<PlayerAttack>();
  playerMovement = player.GetComponent<PlayerMovement>();
  playerInteract = player.GetComponent<PlayerInteract>();
  characterController2D = player.GetComponent<CharacterController2D>();
  playerAbilities = player.GetComponent<PlayerAbilities>();
}

void GameManager::Update() {
  if (const PlayerMovement* movement = playerMovement.Get()) {
    if (eng::ui::Text* label = jumpAmount.Get()) label->text = std::to_string(movement->jumpQuota);
    // Shows what is left of the quota: a slideQuota of 3 and a slideCounter of 1 read as 2. The
    // jump label, by contrast, shows its quota directly.
    if (eng::ui::Text* label = slideAmount.Get())
      label->text = std::to_string(eng::SubWrap(movement->slideQuota, movement->slideCounter));
  }
  // Health is reached through the abilities part, so a player without that part, or one whose
  // playerHealth is empty, leaves the overlay in whatever state it last had.
  const PlayerAbilities* abilities = playerAbilities.Get();
  const PlayerHealth* health = abilities ? abilities->playerHealth.Get() : nullptr;
  eng::Object* overlay = lowHealthEffect.Get();
  if (health && overlay) {
    // The comparison is strict: with a maxHealth of 200 the limit is 60, so 59 shows the overlay
    // and 60 hides it.
    const bool low = health->currentHealth < eng::Percent(health->maxHealth, kLowHealthPercent);
    // The overlay is switched only when its state differs, so SetActive is not called again each
    // frame while health stays on one side of the limit.
    if (overlay->activeSelf() != low) overlay->SetActive(low);
  }
}

// ---- Controls ----

// The basic attack takes its control with the character's combat; until then
// it is reached by operation name, so the press is ignored.
void GameManager::Attack() {
  if (PlayerAttack* attack = playerAttack.Get()) attack->CallOperation(kAttackButton, *this);
}
void GameManager::MoveLeft() {
  if (PlayerMovement* movement = playerMovement.Get()) movement->MovementButtonLeft();
}
void GameManager::MoveRight() {
  if (PlayerMovement* movement = playerMovement.Get()) movement->MovementButtonRight();
}
void GameManager::ResetMovement() {
  if (PlayerMovement* movement = playerMovement.Get()) movement->StopMovement();
}
void GameManager::Jump() {
  if (PlayerMovement* movement = playerMovement.Get()) movement->JumpButton();
}
void GameManager::ResetJump() {
  if (PlayerMovement* movement = playerMovement.Get()) movement->JumpReset();
}
void GameManager::LedgeClimbing() {
  if (PlayerMovement* movement = playerMovement.Get()) movement->LedgeClimbing();
}
void GameManager::Slide() {
  if (PlayerMovement* movement = playerMovement.Get()) movement->SlideButton();
}

void GameManager::Interact() {
  if (PlayerInteract* interact = playerInteract.Get()) interact->InterractThings();
}
void GameManager::NotInteract() {
  if (PlayerInteract* interact = playerInteract.Get()) interact->NotInterractThings();
}
void GameManager::M1Abilities() {
  if (PlayerAbilities* abilities = playerAbilities.Get()) abilities->M1Abilities();
}
void GameManager::M2Abilities() {
  if (PlayerAbilities* abilities = playerAbilities.Get()) abilities->M2Abilities();
}

// ---- Run flow ----

void GameManager::TeleportingPlayerToSpawnPoint(eng::Object& target) {
  // Looked up by tag instead of through the stored handles, so the controls follow whichever
  // object carries the tag now. If none does, the scene setup below still runs and the old handles
  // stay.
  if (eng::Object* player = world().FindWithTag(tags::kPlayer)) {
    TakePlayerParts(*player);
    player->transform().SetPosition(target.transform().position());
  }
  if (MoneyManager* money = moneyManager.Get()) money->DisplayUIVillageResources(sceneName);
  ShowObjective();
  SetupMusic(sceneName);
  // Run-start scenes and the blue portal scene keep their merchant slots untouched; any other
  // scene tries to renew them.
  if (!scenes::IsRunStartScene(sceneName) && sceneName != scenes::kBluePortal) RenewMerchantSlots();
}

void GameManager::ShowObjective() {
  // The objective component is expected on this same object. In scenes that are neither the
  // preparation scene nor a hideout the text is left alone.
  UIObjectivesText* objectives = GetComponent<UIObjectivesText>();
  if (!objectives) return;
  if (sceneName == scenes::kPreparationScene)
    objectives->SetupTextTutorial();
  else if (scenes::IsHideout(sceneName))
    objectives->SetupTextMerchantsHideout();
}

void GameManager::RenewMerchantSlots() {
  // Renewed only when every slot holds a live merchant: one empty slot leaves
  // all five as they are, merchants included.
  for (size_t slot = 0; slot < kMerchantSlots; ++slot) {
    // All slots are checked before anything is destroyed, so an early return leaves both lists
    // complete. The size checks come first because the lists are filled as content and may hold
    // fewer than five entries.
    if (slot >= merchantSpawned.size() || !IsLive(merchantSpawned[slot].Get())) return;
    if (slot >= merchantItemsMerchant.size() || !IsLive(merchantItemsMerchant[slot].Get())) return;
  }
  for (size_t slot = 0; slot < kMerchantSlots; ++slot) {
    // After a renewal all five slots point to one merchant, so the next renewal passes that same
    // object here five times. Destroy therefore has to accept an object that is already waiting
    // for removal.
    world().Destroy(merchantSpawned[slot].Get());
    world().Destroy(merchantItemsMerchant[slot].Get());
  }
  // The merchants just destroyed stay findable until the frame ends.
  eng::Object* fresh = nullptr;
  for (eng::Object* candidate : world().FindAllWithTag(tags::kMerchant)) {
    if (IsLive(candidate)) {
      fresh = candidate;
      break;
    }
  }
  // Both lists get five entries for the one merchant found. If none was found they hold five empty
  // handles, and the next call then stops at slot 0 and changes nothing.
  merchantSpawned.assign(kMerchantSlots, fresh);
  merchantItemsMerchant.assign(kMerchantSlots, fresh ? fresh->GetComponent<ItemsMerchant>() : nullptr);
}

void GameManager::SetupSpawnPoint() {
  Play(kCueSpawn);
  // The stored mode decides which control is reset; a value that is neither of the two resets
  // nothing. Arrow buttons are reset only once IncrementSceneLoaded has counted a scene, so the
  // first spawn of a run leaves them as they are.
  const std::string mode = eng::Prefs().GetString(prefkeys::kMovementButton);
  if (mode == prefkeys::kMovementJoystick) {
    if (eng::ui::Joystick* joystick = joystickButtonMovement.Get()) {
      // Through 0 first: that recentres the handle and lets go of a held direction.
      joystick->SetHandleRange(0);
      joystick->SetHandleRange(kJoystickHandleRange);
    }
  } else if (mode == prefkeys::kMovementArrow && sceneLoadedCounter >= 1) {
    for (const auto& button : arrowButtonMovement)
      if (UIMovementButtons* control = button.Get()) control->Reset();
  }
}

// Each branch stops the cues it lists and starts its own. A scene that belongs to none of the
// groups only stops the main menu music, so the stage music already playing carries on there. The
// run-start check stands apart from the stage chain, so it does not rule out a stage branch.
void GameManager::SetupMusic(const std::string& scene) {
  if (scene == scenes::kMainMenu) {
    Play(kMusicMainMenu);
    for (auto cue : {kMusicPreparation, kMusicJungle, kMusicDesert, kMusicSnow}) Stop(cue);
  } else {
    Stop(kMusicMainMenu);
  }
  if (scenes::IsRunStartScene(scene)) Play(kMusicPreparation);
  if (scenes::IsJungleStage(scene)) {
    for (auto cue : {kMusicPreparation, kMusicDesert, kMusicSnow}) Stop(cue);
    Play(kMusicJungle);
  } else if (scenes::IsDesertStage(scene)) {
    for (auto cue : {kMusicJungle, kMusicSnow}) Stop(cue);
    Play(kMusicDesert);
  } else if (scenes::IsSnowStage(scene)) {
    for (auto cue : {kMusicJungle, kMusicDesert}) Stop(cue);
    Play(kMusicSnow);
  }
}

// Has to run after the new scene has become active, because it reads the active name. It leaves
// lastScene alone, which SetupLastSceneName records separately.
void GameManager::IncrementSceneLoaded() {
  sceneLoadedCounter = eng::AddWrap(sceneLoadedCounter, 1);
  sceneName = world().activeSceneName();
}

// Must be called while the scene to remember is still the active one; after the load it would
// record the new scene instead.
void GameManager::SetupLastSceneName() { lastScene = world().activeSceneName(); }

void GameManager::SetupButtonHUDPosition(int index) {
  // The shorter list sets the limit: a layout of 4 positions with 6 buttons moves the first 4 and
  // leaves the other 2 in place. An empty button entry is skipped but still uses up its position,
  // so later buttons keep theirs. The z of a position is not used.
  const std::vector<eng::Vec3>& layout = index == 1 ? buttonRectPos1 : index == 2 ? buttonRectPos2 : buttonRectPos3;
  const size_t count = std::min(layout.size(), buttonsHUD.size());
  for (size_t i = 0; i < count; ++i) {
    eng::ui::Button* button = buttonsHUD[i].Get();
    if (!button) continue;
    // UI elements are placed through their rectangle; the transform only scales them.
    if (auto* rect = button->GetComponent<eng::ui::RectTransform>())
      rect->anchoredPosition = {layout[i].x, layout[i].y};
  }
}

// Without an audio table the cue is dropped silently, so callers need no check of their own. Stop
// below works the same way.
void GameManager::Play(std::string_view cue) {
  if (AudioManager* table = audioManager.Get()) table->PlayForLooping(std::string(cue));
}

void GameManager::Stop(std::string_view cue) {
  if (AudioManager* table = audioManager.Get()) table->StoppingAudio(std::string(cue));
}

// The strings are the names under which members are found at run time, so a renamed string also
// has to change wherever it is referred to. A new button operation needs its Op entry here to be
// reachable by name.
void GameManager::Reflect(eng::TypeBuilder<GameManager>& t) {
  t.Field("character", &GameManager::character)
      .Field("lowHealthEffect", &GameManager::lowHealthEffect)
      .Field("arrowButtonMovement", &GameManager::arrowButtonMovement)
      .Field("joystickButtonMovement", &GameManager::joystickButtonMovement)
      .Field("moneyManager", &GameManager::moneyManager)
      .Field("canvasGameplay", &GameManager::canvasGameplay)
      .Field("jumpAmount", &GameManager::jumpAmount)
      .Field("slideAmount", &GameManager::slideAmount)
      .Field("buttonsHUD", &GameManager::buttonsHUD)
      .Field("buttonRectPos1", &GameManager::buttonRectPos1)
      .Field("buttonRectPos2", &GameManager::buttonRectPos2)
      .Field("buttonRectPos3", &GameManager::buttonRectPos3)
      .Field("difficultyImage", &GameManager::difficultyImage)
      .Field("difficultyImageArraySprite", &GameManager::difficultyImageArraySprite)
      .Field("difficultyText", &GameManager::difficultyText)
      .Field("merchantSpawned", &GameManager::merchantSpawned)
      .Field("merchantItemsMerchant", &GameManager::merchantItemsMerchant)
      .State("spawnPoint", &GameManager::spawnPoint)
      .Field("spawnPointPreparationScene", &GameManager::spawnPointPreparationScene)
      .State("playerMovement", &GameManager::playerMovement)
      .State("playerAttack", &GameManager::playerAttack)
      .State("playerInteract", &GameManager::playerInteract)
      .State("characterController2D", &GameManager::characterController2D)
      .State("playerAbilities", &GameManager::playerAbilities)
      .State("audioManager", &GameManager::audioManager)
      .State("lastScene", &GameManager::lastScene)
      .State("sceneLoadedCounter", &GameManager::sceneLoadedCounter)
      .State("characterSelectedName", &GameManager::characterSelectedName)
      .State("canAds", &GameManager::canAds)
      .State("buttonPosIndex", &GameManager::buttonPosIndex)
      .State("sceneName", &GameManager::sceneName)
      .Op("Attack", &GameManager::Attack)
      .Op("MoveLeft", &GameManager::MoveLeft)
      .Op("MoveRight", &GameManager::MoveRight)
      .Op("ResetMovement", &GameManager::ResetMovement)
      .Op("Jump", &GameManager::Jump)
      .Op("ResetJump", &GameManager::ResetJump)
      .Op("LedgeClimbing", &GameManager::LedgeClimbing)
      .Op("Slide", &GameManager::Slide)
      .Op("Interact", &GameManager::Interact)
      .Op("NotInteract", &GameManager::NotInteract)
      .Op("M1Abilities", &GameManager::M1Abilities)
      .Op("M2Abilities", &GameManager::M2Abilities)
      .Op("SetupSpawnPoint", &GameManager::SetupSpawnPoint)
      .Op("SetupMusic", &GameManager::SetupMusic)
      .Op("IncrementSceneLoaded", &GameManager::IncrementSceneLoaded)
      .Op("SetupLastSceneName", &GameManager::SetupLastSceneName)
      .Op("AdsEnable", &GameManager::AdsEnable)
      .Op("AdsDisable", &GameManager::AdsDisable)
      .Op("SetupButtonHUDPosition", &GameManager::SetupButtonHUDPosition);
}

}  // namespace game
