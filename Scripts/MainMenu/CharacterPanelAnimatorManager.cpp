/*
 * Keeps six card animators in step with the skins stored in the preferences. Update reads each
 * character's skin index every frame and swaps the controller when it differs, so a newly equipped
 * skin shows without any call to this component.
 */
#include "Scripts/MainMenu/CharacterPanelAnimatorManager.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Scripts/MainMenu/ChooseCharacterManager.hpp"

namespace game {

void CharacterPanelAnimatorManager::Update() {
  // The order must follow ChooseCharacterManager::kCharacters, because the same position c picks
  // both the card and the preference key.
  const std::pair<const std::vector<eng::AssetRef<eng::AnimatorController>>*, eng::Animator*> cards[] = {
      {&animDual, dualPanel.Get()},   {&animRashidun, rashidunPanel.Get()}, {&animSojutsu, sojutsuPanel.Get()},
      {&animKyudo, kyudoPanel.Get()}, {&animFalchion, falchionPanel.Get()}, {&animShair, shairPanel.Get()}};
  for (std::size_t c = 0; c < std::size(cards); ++c) {
    const auto& [skins, animator] = cards[c];
    // An empty list has to be skipped here: BadgeElement returns 0 even for a count of 0, and
    // element 0 would not exist.
    if (!animator || skins->empty()) continue;
    const int skin = eng::Prefs().GetInt(ChooseCharacterManager::kCharacters[c]);
    const auto& controller = (*skins)[ChooseCharacterManager::BadgeElement(skin, skins->size())];
    // An unchanged skin leaves the running animator alone.
    if (animator->runtimeAnimatorController() != controller) animator->SetController(controller);
  }
}

void CharacterPanelAnimatorManager::Reflect(eng::TypeBuilder<CharacterPanelAnimatorManager>& t) {
  t.Field("animDual", &CharacterPanelAnimatorManager::animDual)
      .Field("animRashidun", &CharacterPanelAnimatorManager::animRashidun)
      .Field("animSojutsu", &CharacterPanelAnimatorManager::animSojutsu)
      .Field("animKyudo", &CharacterPanelAnimatorManager::animKyudo)
      .Field("animFalchion", &CharacterPanelAnimatorManager::animFalchion)
      .Field("animShair", &CharacterPanelAnimatorManager::animShair)
      .Field("dualPanel", &CharacterPanelAnimatorManager::dualPanel)
      .Field("rashidunPanel", &CharacterPanelAnimatorManager::rashidunPanel)
      .Field("sojutsuPanel", &CharacterPanelAnimatorManager::sojutsuPanel)
      .Field("kyudoPanel", &CharacterPanelAnimatorManager::kyudoPanel)
      .Field("falchionPanel", &CharacterPanelAnimatorManager::falchionPanel)
      .Field("shairPanel", &CharacterPanelAnimatorManager::shairPanel);
}

}  // namespace game
