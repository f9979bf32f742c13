/*
 * Applies the player's HUD choices to the widgets and writes each one to the preference store as
 * it is made. OnEnable collects the button pictures and hooks the slider, so the fading and
 * scaling methods depend on it having run. The layout choice also goes through the GameManager
 * found in Start, and the pause menu found in Awake tells whether the joystick pictures fade too.
 */
#include "Scripts/User Interface/UIHUDTransparencySettings.hpp"

#include <algorithm>

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Slider.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/User Interface/UIPauseMenu.hpp"

namespace game {

void UIHUDTransparencySettings::Awake() { uIPauseMenu = GetComponent<UIPauseMenu>(); }

void UIHUDTransparencySettings::Start() {
  objectivesOn = true;
  // Without a tagged controller gameManager stays empty, and a layout choice then only recolours
  // the labels and is stored.
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    gameManager = controller->GetComponent<GameManager>();
}

void UIHUDTransparencySettings::OnEnable() {
  // Rebuilt index for index with `buttons`: a missing button leaves an empty handle rather than
  // closing the gap, because element 0 is skipped when scaling and element 1 is the reference
  // size.
  buttonImages.clear();
  for (const auto& button : buttons) buttonImages.push_back(button ? button->GetComponent<eng::ui::Image>() : nullptr);
  eng::ui::Slider* slider = sliderHUDTransparency.Get();
  if (!slider) return;
  const auto& store = eng::Prefs();
  if (store.HasKey(prefkeys::kButtonHUDTransparency))
    slider->SetValueWithoutNotify(store.GetFloat(prefkeys::kButtonHUDTransparency));
  // The listener holds a weak handle, so a slider that outlives this component calls into nothing.
  eng::Handle<UIHUDTransparencySettings> self(this);
  sliderListener_ = slider->onValueChanged.Add([self](float value) {
    if (UIHUDTransparencySettings* settings = self.Get()) settings->UpdateButtonTransparency(value);
  });
}

void UIHUDTransparencySettings::OnDisable() {
  if (eng::ui::Slider* slider = sliderHUDTransparency.Get(); slider && sliderListener_)
    slider->onValueChanged.RemoveListener(sliderListener_);
  sliderListener_ = 0;
}

float UIHUDTransparencySettings::VisibleAlpha(float alphaValue) {
  // Maps 0..1 onto 5/255..1. For example 0 gives 5/255, about 0.02, and 0.5 gives 130/255, about
  // 0.51.
  return (250 * std::clamp(alphaValue, 0.0f, 1.0f) + 5) / 255;
}

void UIHUDTransparencySettings::UpdateButtonTransparency(float alphaValue) {
  // The clamped input is what gets stored, not the visible alpha. Storing the alpha would run it
  // through VisibleAlpha again at the next start and lift a low setting each time.
  const float a = std::clamp(alphaValue, 0.0f, 1.0f);
  const eng::Color colour{1, 1, 1, VisibleAlpha(a)};
  auto paint = [&colour](const std::vector<eng::Handle<eng::ui::Image>>& images) {
    for (const auto& handle : images)
      if (eng::ui::Image* image = handle.Get()) image->color = colour;
  };
  paint(buttonImages);
  if (const UIPauseMenu* menu = uIPauseMenu.Get(); menu && menu->joystick) {
    paint(joystickImage);
    paint(skillImages);
  }
  eng::Prefs().SetFloat(prefkeys::kButtonHUDTransparency, a);
}

void UIHUDTransparencySettings::ButtonLayoutHUDPosition(int n) {
  if (GameManager* controller = gameManager.Get()) {
    controller->buttonPosIndex = n;
    controller->SetupButtonHUDPosition(n);
  }
  // Layouts count from 1 and labels from 0: n = 2 colours label 1 red and the others grey.
  for (size_t i = 0; i < textButtonHUDPos.size(); ++i)
    if (eng::ui::Text* label = textButtonHUDPos[i].Get()) label->color = int(i) == n - 1 ? redColor : greyColor;
  eng::Prefs().SetInt(prefkeys::kButtonLayoutHUD, n);
}

void UIHUDTransparencySettings::SetupOnOffObjectivesText() {
  // Flips first, so the colour and the stored number both describe the new state: 2 for on, 1 for
  // off. Hiding is done by alpha alone, and the text objects stay active.
  objectivesOn = !objectivesOn;
  const eng::Color colour = objectivesOn ? eng::Color{1, 1, 1, 1} : eng::Color{1, 1, 1, 0};
  for (const auto& handle : {titleObjectives, textObjectives})
    if (eng::ui::Text* label = handle.Get()) label->color = colour;
  eng::Prefs().SetInt(prefkeys::kObjectiveText, objectivesOn ? 2 : 1);
}

void UIHUDTransparencySettings::SetupImageHUDScaleSmall() {
  if (buttonImages.size() < 2 || !buttonImages[1]) return;
  // The limit is tested before the step, so the size can end up to one step below it: 1.25 passes
  // and becomes 1.15, and the next press does nothing.
  if (buttonImages[1]->object().transform().localScale().x >= kSmallestScale) ScaleButtons(-kScaleStep);
}

void UIHUDTransparencySettings::SetupImageHUDScaleNormal() {
  if (buttonImages.size() < 2 || !buttonImages[1]) return;
  // As with shrinking, the last step may pass the limit: 2.45 becomes 2.55, and then enlarging
  // stops.
  if (buttonImages[1]->object().transform().localScale().x <= kLargestScale) ScaleButtons(kScaleStep);
}

// Adds `step` to each button's own scale and keeps button 1's result as the stored size. Both
// callers first check that element 1 exists, which the read after the loop relies on.
void UIHUDTransparencySettings::ScaleButtons(float step) {
  // Element 0 (the pause button) keeps its size.
  for (size_t i = 1; i < buttonImages.size(); ++i) {
    eng::ui::Image* image = buttonImages[i].Get();
    if (!image) continue;
    eng::Transform& transform = image->object().transform();
    const eng::Vec3 scale = transform.localScale();
    transform.SetLocalScale({scale.x + step, scale.y + step, 1});
    eng::Log("Button {} scale {}", i, scale.x + step);
  }
  if (buttonImages[1])
    eng::Prefs().SetFloat(prefkeys::kHudButtonScale, buttonImages[1]->object().transform().localScale().x);
}

void UIHUDTransparencySettings::ApplyStoredButtonScale() {
  const auto& store = eng::Prefs();
  if (!store.HasKey(prefkeys::kHudButtonScale)) return;
  // The allowed range is one step wider than the limits, about 1.1 to 2.6, because a press made
  // right at a limit still takes effect. A stored value outside it is pulled back in.
  const float scale =
      std::clamp(store.GetFloat(prefkeys::kHudButtonScale), kSmallestScale - kScaleStep, kLargestScale + kScaleStep);
  // Unlike a step, this gives each button after the first the same size. It reaches only what
  // OnEnable has collected.
  for (size_t i = 1; i < buttonImages.size(); ++i)
    if (eng::ui::Image* image = buttonImages[i].Get()) image->object().transform().SetLocalScale({scale, scale, 1});
}

void UIHUDTransparencySettings::Reflect(eng::TypeBuilder<UIHUDTransparencySettings>& t) {
  t.Field("sliderHUDTransparency", &UIHUDTransparencySettings::sliderHUDTransparency)
      .Field("buttons", &UIHUDTransparencySettings::buttons)
      .Field("joystickImage", &UIHUDTransparencySettings::joystickImage)
      .Field("skillImages", &UIHUDTransparencySettings::skillImages)
      .Field("textButtonHUDPos", &UIHUDTransparencySettings::textButtonHUDPos)
      .Field("greyColor", &UIHUDTransparencySettings::greyColor)
      .Field("redColor", &UIHUDTransparencySettings::redColor)
      .Field("titleObjectives", &UIHUDTransparencySettings::titleObjectives)
      .Field("textObjectives", &UIHUDTransparencySettings::textObjectives)
      .State("buttonImages", &UIHUDTransparencySettings::buttonImages)
      .State("uIPauseMenu", &UIHUDTransparencySettings::uIPauseMenu)
      .State("gameManager", &UIHUDTransparencySettings::gameManager)
      .State("objectivesOn", &UIHUDTransparencySettings::objectivesOn)
      .Op("UpdateButtonTransparency", &UIHUDTransparencySettings::UpdateButtonTransparency)
      .Op("ButtonLayoutHUDPosition1", &UIHUDTransparencySettings::ButtonLayoutHUDPosition1)
      .Op("ButtonLayoutHUDPosition2", &UIHUDTransparencySettings::ButtonLayoutHUDPosition2)
      .Op("ButtonLayoutHUDPosition3", &UIHUDTransparencySettings::ButtonLayoutHUDPosition3)
      .Op("SetupOnOffObjectivesText", &UIHUDTransparencySettings::SetupOnOffObjectivesText)
      .Op("SetupImageHUDScaleSmall", &UIHUDTransparencySettings::SetupImageHUDScaleSmall)
      .Op("SetupImageHUDScaleNormal", &UIHUDTransparencySettings::SetupImageHUDScaleNormal);
}

}  // namespace game
