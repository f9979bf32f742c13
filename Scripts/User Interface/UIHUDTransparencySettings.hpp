#pragma once
// The HUD settings panel's choices, on the gameplay canvas beside the pause
// menu: the buttons' transparency (a slider, 0..1), one of three button
// layouts, the objective line on or off, and the button size. Each choice is
// kept in the preference store ("ButtonHUDTransparency", "ButtonLayoutHUD",
// "ObjectiveText", and our own "HUD.ButtonScale") and the start-of-stage HUD
// applies the stored ones (UIPauseMenu::SetupHUDStarter).
//
// Transparency a (clamped to 0..1) shows the buttons at alpha (250 a + 5) /
// 255, so 0 leaves them faint but never invisible. In joystick mode the
// joystick and the ability pictures take the same alpha.
//
// The slider shows the stored transparency each time the panel is enabled,
// without raising its change: a run never overwrites the player's choice. A
// store that holds no transparency yet reads as the slider's authored value.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/UI/UIEvent.hpp"

namespace eng::ui {
class Image;
class Slider;
class Text;
}  // namespace eng::ui

namespace game {

class GameManager;
class UIPauseMenu;

class UIHUDTransparencySettings : public eng::Component {
  ENG_COMPONENT(UIHUDTransparencySettings)
 public:
  static constexpr float kScaleStep = 0.1f;
  static constexpr float kSmallestScale = 1.2f;  // shrinking needs at least this much
  static constexpr float kLargestScale = 2.5f;   // enlarging needs at most this much

  // ---- Content ----
  eng::Handle<eng::ui::Slider> sliderHUDTransparency;
  std::vector<eng::Handle<eng::Object>> buttons;  // the buttons whose pictures fade and scale
  std::vector<eng::Handle<eng::ui::Image>> joystickImage, skillImages;
  std::vector<eng::Handle<eng::ui::Text>> textButtonHUDPos;  // the three layout labels
  eng::Color greyColor{0.5f, 0.5f, 0.5f, 1};
  eng::Color redColor{0.9f, 0.2f, 0.2f, 1};
  eng::Handle<eng::ui::Text> titleObjectives, textObjectives;

  // ---- Run-time state ----
  std::vector<eng::Handle<eng::ui::Image>> buttonImages;
  eng::Handle<UIPauseMenu> uIPauseMenu;
  eng::Handle<GameManager> gameManager;
  bool objectivesOn = true;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateButtonTransparency(float alphaValue);
  void ButtonLayoutHUDPosition1() { ButtonLayoutHUDPosition(1); }
  void ButtonLayoutHUDPosition2() { ButtonLayoutHUDPosition(2); }
  void ButtonLayoutHUDPosition3() { ButtonLayoutHUDPosition(3); }
  void SetupOnOffObjectivesText();
  void SetupImageHUDScaleSmall();
  void SetupImageHUDScaleNormal();
  // The stored button size, for the start of a stage.
  void ApplyStoredButtonScale();

  // The alpha the buttons are drawn at for transparency `alphaValue`.
  static float VisibleAlpha(float alphaValue);

  static void Reflect(eng::TypeBuilder<UIHUDTransparencySettings>& t);

 private:
  void ButtonLayoutHUDPosition(int n);
  void ScaleButtons(float step);
  void SetButtonScale(float scale);
  eng::ui::UIEventBase::ListenerId sliderListener_ = 0;
};

}  // namespace game
