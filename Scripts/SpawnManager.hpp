#pragma once
// Sits on the spawn point of every playable scene. When the scene is built
// it counts the scene on the gameplay controller; when it starts it becomes
// the controller's spawn point and plays the spawn intro: the player is
// placed while invisible, flashes in, and gets the HUD back in its layout;
// ads are allowed again after a quiet time.
//
// The intro, from the scene's start: 0.1 s the player is placed, at rest,
// and hidden with the HUD, 0.6 s the spawn flash, 1.0 s the player shows, 2.5 s the HUD
// and controls return (the flash is put away), 6.5 s ads are allowed.
//
// The pause menu lives on the gameplay canvas ("CanvasManager"); the intro
// reaches its fades and HUD set-up by operation name, and switches the
// canvas's "HUD" panel and its interact button itself.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"

namespace eng {
class OperationName;
class SpriteRenderer;
}  // namespace eng

namespace game {

class AudioManager;
class GameManager;

class SpawnManager : public eng::Component {
  ENG_COMPONENT(SpawnManager)
 public:
  static constexpr const char* kSpawnCue = "Spawn SFX";

  static constexpr float kPlaceAfter = 0.1f;
  static constexpr float kFlashAfter = 0.5f;
  static constexpr float kShowAfter = 0.4f;
  static constexpr float kHudAfter = 1.5f;
  static constexpr float kAdsAfter = 4;

  // ---- Content ----
  bool preparationSceneSpawnPoint = false;  // the tutorial's own spawn point
  eng::Handle<eng::Object> spawnEffect;     // the flash, hidden until the intro shows it

  // ---- Found at creation ----
  eng::Handle<GameManager> gameManager;
  eng::Handle<eng::Object> uiPauseMenu;  // the gameplay canvas holding the pause menu
  eng::Handle<eng::Object> hud;
  eng::Handle<eng::Object> interactButton;
  eng::Handle<AudioManager> audioManager;  // this object's own cues
  eng::Handle<eng::SpriteRenderer> player;

  void Awake() override;
  void Start() override;

  static void Reflect(eng::TypeBuilder<SpawnManager>& t);

 private:
  eng::Routine SpawnPointIntro();
  void ResetPlayerBody();
  void StopPlayerBody();
  void CallPauseMenu(const eng::OperationName& operation);
  void CallPauseMenu(const eng::OperationName& operation, const eng::Json& argument);
  void ShowHud(bool show);
};

}  // namespace game
