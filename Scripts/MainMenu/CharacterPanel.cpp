/*
 * Polls two points every frame and picks the card's sprite and description by whether each point
 * has a child, so code that parents something there need not notify the card.
 */
#include "Scripts/MainMenu/CharacterPanel.hpp"

#include "Engine/Core/Object.hpp"
#include "Engine/UI/Image.hpp"

namespace game {

void CharacterPanel::Update() {
  const eng::Object* point = parentPoint.Get();
  if (eng::ui::Image* image = character.Get())
    image->sprite = point && !point->children().empty() ? selectedImages : charImages;
  if (eng::Object* desc = charDesc.Get()) {
    const eng::Object* panel = panelPoint.Get();
    bool show = panel && !panel->children().empty();
    // Called only on a change, so a steady state causes no repeated activation.
    if (desc->activeSelf() != show) desc->SetActive(show);
  }
}

void CharacterPanel::Reflect(eng::TypeBuilder<CharacterPanel>& t) {
  t.Field("charImages", &CharacterPanel::charImages)
      .Field("selectedImages", &CharacterPanel::selectedImages)
      .Field("character", &CharacterPanel::character)
      .Field("parentPoint", &CharacterPanel::parentPoint)
      .Field("charDesc", &CharacterPanel::charDesc)
      .Field("panelPoint", &CharacterPanel::panelPoint);
}

}  // namespace game
