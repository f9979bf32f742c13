#pragma once
// The character selection panel: pages through the six characters (wrapping
// at both ends), moves the menu camera to the one on show, and starts a run
// or the tutorial with it.
//
// Start clicks, fades through the menu and, 0.8 s later, stores
// "CharSelected" and loads the tutorial "PreparationScene" while "HasPlayed"
// is unset (a player who has never left a stage through a portal), else the
// hideout "Stage-Blue Portal First"; the three start events are logged after
// the load is asked for (the load itself happens at the end of the frame).
// The tutorial button starts the tutorial at once: no click, no fade.
//
// Enabling the panel puts the camera at the first character's spot while the
// shown character and its info panel stay the last ones viewed, as they
// always have.
//
// Each frame the four class badges show the picture of the skin equipped on
// the character on show; a skin index outside a badge's pictures shows the
// first picture (the stored index is left as it is).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Scripts/ObjectNames.hpp"

namespace eng {
class Animator;
class Camera;
class Template;
}  // namespace eng
namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

namespace game {

class MainMenuManager;

class ChooseCharacterManager : public eng::Component {
  ENG_COMPONENT(ChooseCharacterManager)
 public:
  // The characters in paging order: the names "CharSelected" takes.
  static constexpr std::array<std::string_view, 6> kCharacters = {names::kCharacterDual,     names::kCharacterRashidun,
                                                                  names::kCharacterSojutsu,  names::kCharacterKyudo,
                                                                  names::kCharacterFalchion, names::kCharacterShair};
  static constexpr float kStartDelay = 0.8f;

  // ---- Content ----
  eng::Handle<MainMenuManager> mainMenuManager;
  std::vector<eng::Handle<eng::Animator>> characterSpritesAnimator;
  std::vector<eng::Handle<eng::Object>> characterInfoPanel;
  std::vector<eng::Vec3> cameraTransformPosition;
  eng::Handle<eng::Camera> mainCamera;
  eng::Handle<eng::ui::Button> startButton, tutorialButton;
  eng::Color colorWhite = eng::Color::White();
  eng::Color colorBlack{0, 0, 0, 1};
  eng::AssetRef<eng::Template> selectionEffect;
  std::vector<eng::AssetRef<eng::Sprite>> classBadgeImageDual, classBadgeImageRashidun, classBadgeImageSojutsu,
      classBadgeImageKyudo;
  eng::Handle<eng::ui::Image> badgeDual, badgeRashidun, badgeSojutsu, badgeKyudo;

  // ---- Run-time state ----
  int index = 0;
  std::string characterSelectedNames;

  void NextPlayer();
  void PreviousPlayer();
  // Marks the card whose marker point is the object named `point`.
  void SpawnSelectionEffect(const std::string& point);
  void StartGameButton();
  void StartGame();
  void StartTutorialScene();

  // The element a skin index picks from a badge's pictures: out of range reads as 0.
  static std::size_t BadgeElement(int skinIndex, std::size_t count);

  void Start() override;
  void OnEnable() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<ChooseCharacterManager>& t);

 private:
  eng::Routine StartingGame();
  void ShowOnly(int shown);
  void PlaceCamera(int element);
  void Page(int step);
};

}  // namespace game
