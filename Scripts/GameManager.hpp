#pragma once
// The gameplay controller of a run, on the object named "GameManager" and
// tagged "GameController" inside the gameplay canvas. The canvas exists in the
// two scenes a run starts in and survives every later load, so one controller
// serves the whole run.
//
// When it is created in a run-start scene it creates the character named by
// "CharSelected" at the object named "SpawnPoint". From then on it:
//  - is the one entry for every on-screen control, forwarding each to the
//    player's parts (a run whose "CharSelected" names no character has no
//    player, and the controls and HUD duties then do nothing);
//  - chooses the music and the objective line by scene;
//  - places the HUD buttons in one of three layouts, and each frame shows the
//    jump and slide counters and the low-health overlay;
//  - counts the scenes entered in the run and remembers the current and the
//    last stage's name;
//  - holds the flag that allows ads, and five merchant slots an item reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng::ui {
class Button;
class Image;
class Joystick;
class Text;
}  // namespace eng::ui

namespace game {

class AudioManager;
class CharacterController2D;
class ItemsMerchant;
class MoneyManager;
class PlayerAbilities;
class PlayerAttack;
class PlayerInteract;
class PlayerMovement;
class UIMovementButtons;

class GameManager : public eng::Component {
  ENG_COMPONENT(GameManager)
 public:
  static constexpr std::size_t kMerchantSlots = 5;
  // currentHealth below this percentage of maxHealth shows the overlay.
  static constexpr std::int32_t kLowHealthPercent = 30;

  // ---- Content ----
  std::vector<eng::AssetRef<eng::Template>> character;  // one template per playable character
  eng::Handle<eng::Object> lowHealthEffect;
  std::vector<eng::Handle<UIMovementButtons>> arrowButtonMovement;
  eng::Handle<eng::ui::Joystick> joystickButtonMovement;
  eng::Handle<MoneyManager> moneyManager;
  eng::Handle<eng::Object> canvasGameplay;  // the root kept across scene loads
  eng::Handle<eng::ui::Text> jumpAmount;
  eng::Handle<eng::ui::Text> slideAmount;
  // The buttons the layouts move; position i of a layout belongs to button i,
  // in canvas units from that button's anchor.
  std::vector<eng::Handle<eng::ui::Button>> buttonsHUD;
  std::vector<eng::Vec3> buttonRectPos1;
  std::vector<eng::Vec3> buttonRectPos2;
  std::vector<eng::Vec3> buttonRectPos3;
  eng::Handle<eng::ui::Image> difficultyImage;
  std::vector<eng::AssetRef<eng::Sprite>> difficultyImageArraySprite;  // index = difficulty - 1
  eng::Handle<eng::ui::Text> difficultyText;
  std::vector<eng::Handle<eng::Object>> merchantSpawned;          // merchant slots: the merchant objects
  std::vector<eng::Handle<ItemsMerchant>> merchantItemsMerchant;  // and their merchant components

  // ---- Run state ----
  eng::Handle<eng::Object> spawnPoint;  // rewritten by each scene's spawn manager
  eng::Handle<eng::Object> spawnPointPreparationScene;
  eng::Handle<PlayerMovement> playerMovement;
  eng::Handle<PlayerAttack> playerAttack;
  eng::Handle<PlayerInteract> playerInteract;
  eng::Handle<CharacterController2D> characterController2D;
  eng::Handle<PlayerAbilities> playerAbilities;
  eng::Handle<AudioManager> audioManager;
  std::string lastScene;  // the last stage before the hideout
  std::int32_t sceneLoadedCounter = 0;
  std::string characterSelectedName;
  bool canAds = false;
  std::int32_t buttonPosIndex = 1;  // the HUD layout, 1 to 3
  std::string sceneName;            // the current scene

  // Creation: runs once, in the scene that starts the run.
  void Awake() override;
  // The jump and slide counters and the low-health overlay.
  void Update() override;

  // ---- Controls ----
  void Attack();
  void MoveLeft();  // called every frame while held
  void MoveRight();
  void ResetMovement();
  void Jump();
  void ResetJump();
  void LedgeClimbing();
  void Slide();
  void Interact();
  void NotInteract();
  void M1Abilities();
  void M2Abilities();

  // ---- Run flow ----
  // Places the player at `target` and sets the scene up: village counters,
  // objective line, music and merchant slots.
  void TeleportingPlayerToSpawnPoint(eng::Object& target);
  // The spawn sound, then the movement controls reset for the stored control mode.
  void SetupSpawnPoint();
  void SetupMusic(const std::string& sceneName);
  void IncrementSceneLoaded();
  void SetupLastSceneName();
  void AdsEnable() { canAds = true; }
  void AdsDisable() { canAds = false; }
  // 1 and 2 pick their layout, any other value layout 3.
  void SetupButtonHUDPosition(int index);

  static void Reflect(eng::TypeBuilder<GameManager>& t);

 private:
  void ShowDifficulty();
  void CreateSelectedCharacter();
  void TakePlayerParts(eng::Object& player);
  void ShowObjective();
  void RenewMerchantSlots();
  void Play(std::string_view cue);
  void Stop(std::string_view cue);
};

}  // namespace game
