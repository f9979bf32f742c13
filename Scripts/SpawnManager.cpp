/*
 * Brings the player into a scene through a timed coroutine. Awake collects the controller, the
 * canvas parts and the cues; Start registers this object as a spawn point, finds the player's
 * sprite and launches the intro. The intro then works through those shared handles, resolving them
 * again after its waits because an object may have gone in the meantime. A handle that resolves to
 * nothing skips its own step and the rest of the sequence goes on.
 */
#include "Scripts/SpawnManager.hpp"

#include <string>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {
// The pause menu's operations the intro calls (the menu is a later piece).
const eng::OperationName kFadeIn{"UIPauseMenu", "FadeIn", eng::kKindMayBeAbsent};
const eng::OperationName kSetupHudStarter{"UIPauseMenu", "SetupHUDStarter", eng::kKindMayBeAbsent};
}  // namespace

void SpawnManager::Awake() {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    gameManager = controller->GetComponent<GameManager>();
  if (eng::Object* canvas = world().Find(names::kCanvasManager)) {
    uiPauseMenu = canvas;
    hud = canvas->FindDescendant(names::kHud);
    interactButton = canvas->FindDescendant(names::kButtonAreaInteract);
  }
  // Taken from this object itself, not from the scene-wide object tagged as the audio manager, so
  // the spawn cue has to be among this component's cues.
  audioManager = GetComponent<AudioManager>();

  // Counted here and not in Start, so the count has already moved on when Start calls
  // SetupSpawnPoint.
  if (GameManager* controller = gameManager.Get()) controller->IncrementSceneLoaded();
  if (eng::Object* effect = spawnEffect.Get()) effect->SetActive(false);
}

void SpawnManager::Start() {
  GameManager* controller = gameManager.Get();
  if (controller) {
    // Both conditions must hold. A flagged point in another scene, or an unflagged one in the
    // preparation scene, becomes the ordinary spawnPoint.
    if (controller->sceneName == scenes::kPreparationScene && preparationSceneSpawnPoint)
      controller->spawnPointPreparationScene = &object();
    else
      controller->spawnPoint = &object();
    // Has to follow the assignment above, so that the controller sets itself up with this scene's
    // point and not the one it held before.
    controller->SetupSpawnPoint();
  }
  // Must come before the intro starts: ResetPlayerBody and the later steps reach the character
  // only through this sprite.
  if (eng::Object* character = world().FindWithTag(tags::kPlayer))
    player = character->GetComponent<eng::SpriteRenderer>();
  StartRoutine(SpawnPointIntro());
}

// The k...After constants are waits between steps, not times from the start. They add up: 0.1,
// then 0.1 + 0.5 = 0.6, then 1.0, 2.5 and 6.5 seconds. Lengthening one wait therefore delays every
// step after it.
eng::Routine SpawnManager::SpawnPointIntro() {
  ResetPlayerBody();
  CallPauseMenu(kFadeIn, 0.0f);
  co_await eng::WaitSeconds{kPlaceAfter};

  ShowHud(false);
  if (GameManager* controller = gameManager.Get()) controller->TeleportingPlayerToSpawnPoint(object());
  // Only the alpha changes, and the renderer stays enabled, so the character is transparent until
  // the colour is set again below.
  if (eng::SpriteRenderer* sprite = player.Get()) sprite->color.a = 0;
  // A walk still held when the scene began may have set the body going since:
  // the player arrives at rest and waits out the intro where it was placed.
  StopPlayerBody();
  co_await eng::WaitSeconds{kFlashAfter};

  if (AudioManager* cues = audioManager.Get()) cues->PlayForLooping(kSpawnCue);
  if (eng::Object* effect = spawnEffect.Get()) effect->SetActive(true);
  co_await eng::WaitSeconds{kShowAfter};

  // Replaces the whole colour, not just the alpha, so a tint left on the sprite goes as well.
  if (eng::SpriteRenderer* sprite = player.Get()) sprite->color = eng::Color::White();
  co_await eng::WaitSeconds{kHudAfter};

  // The flash's clip holds its last frame (a thin beam); it is long over by now.
  if (eng::Object* effect = spawnEffect.Get()) effect->SetActive(false);
  ShowHud(true);
  GameManager* controller = gameManager.Get();
  // Runs after the HUD is active again, and puts the buttons in the layout chosen by the stored
  // index.
  if (controller) controller->SetupButtonHUDPosition(controller->buttonPosIndex);
  CallPauseMenu(kSetupHudStarter);
  if (controller) controller->NotInteract();
  if (eng::Object* button = interactButton.Get()) button->SetActive(true);
  co_await eng::WaitSeconds{kAdsAfter};

  // Looked up afresh, since the pointer taken before the four-second wait may no longer be valid.
  if (GameManager* later = gameManager.Get()) later->AdsEnable();
}

// A player coming from a death screen or a hazard arrives whole: hittable,
// visible, at rest, and clear of the contacts the last scene left behind.
void SpawnManager::ResetPlayerBody() {
  eng::SpriteRenderer* sprite = player.Get();
  if (!sprite) return;
  eng::Object& character = sprite->object();
  // The health component is looked for on the sprite's own object; without one, the sprite is
  // still enabled and the body still stopped.
  if (PlayerHealth* health = character.GetComponent<PlayerHealth>()) {
    if (eng::CapsuleCollider2D* body = health->playerCol.Get()) body->SetEnabled(true);
    health->collideFurnace = false;
    health->collideWeepingFig = false;
  }
  sprite->SetEnabled(true);
  StopPlayerBody();
}

void SpawnManager::StopPlayerBody() {
  if (eng::SpriteRenderer* sprite = player.Get())
    if (eng::Rigidbody2D* rigidbody = sprite->object().GetComponent<eng::Rigidbody2D>()) rigidbody->SetVelocity({0, 0});
}

void SpawnManager::CallPauseMenu(const eng::OperationName& operation) {
  if (eng::Object* canvas = uiPauseMenu.Get()) canvas->CallOperation(operation, *this);
}

void SpawnManager::CallPauseMenu(const eng::OperationName& operation, const eng::Json& argument) {
  if (eng::Object* canvas = uiPauseMenu.Get()) canvas->CallOperation(operation, argument, *this);
}

void SpawnManager::ShowHud(bool show) {
  if (eng::Object* panel = hud.Get()) panel->SetActive(show);
}

void SpawnManager::Reflect(eng::TypeBuilder<SpawnManager>& t) {
  t.Field("preparationSceneSpawnPoint", &SpawnManager::preparationSceneSpawnPoint)
      .Field("spawnEffect", &SpawnManager::spawnEffect)
      .State("gameManager", &SpawnManager::gameManager)
      .Field("uiPauseMenu", &SpawnManager::uiPauseMenu)
      .State("hud", &SpawnManager::hud)
      .State("interactButton", &SpawnManager::interactButton)
      .State("audioManager", &SpawnManager::audioManager)
      .State("player", &SpawnManager::player);
}

}  // namespace game
