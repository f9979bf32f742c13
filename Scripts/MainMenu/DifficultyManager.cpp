/*
 * Keeps the stored difficulty, the highlighted button and the description texts in step. A button
 * press enters through DifficultySetup and opening the panel through OnEnable; both hand a
 * zero-based position to ShowDescription and MarkPressed. That position is the stored code minus
 * one, and the same position indexes the titles, texts, colours and pictures, so those lists must
 * share one order. Content lists are read through a bounds check, and a list that is too short
 * leaves its label or picture as it was.
 */
#include "Scripts/MainMenu/DifficultyManager.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Difficulty.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {

// Gives null for a negative or too large position, which the callers take as "change nothing". The
// pointer refers into the list itself, so it must not be held across a change of the list's size.
template <typename T>
const T* At(const std::vector<T>& list, int k) {
  return k >= 0 && std::size_t(k) < list.size() ? &list[std::size_t(k)] : nullptr;
}

void SetText(const eng::Handle<eng::ui::Text>& label, const std::vector<std::string>& texts, int k) {
  if (eng::ui::Text* text = label.Get())
    if (const std::string* s = At(texts, k)) text->text = *s;
}

}  // namespace

void DifficultyManager::OnEnable() {
  // Found before the store is read, because the default choice below plays its click through this
  // handle.
  if (eng::Object* table = world().FindWithTag(tags::kAudioManager)) audioManager = table->GetComponent<AudioManager>();
  if (eng::Object* panel = difficultyDescPanel.Get()) panel->SetActive(true);
  const int d = eng::Prefs().GetInt(prefkeys::kDifficulty);
  if (d == 0) {
    // Going through the button's own path stores the default as well as showing it, so the next
    // opening takes the other branch.
    DifficultySetup(std::string(DifficultyName(Difficulty::Normal)));
  } else if (DifficultyFromCode(d)) {
    eng::Prefs().SetInt(prefkeys::kDifficulty, d);
    // Codes start at 1 and list positions at 0: a stored 2 shows and marks position 1.
    ShowDescription(d - 1);
    MarkPressed(d - 1);
  }
}

void DifficultyManager::DifficultySetup(const std::string& difficultytext) {
  // Stays 0 when no name matches, so the first button is marked while the stored code and the
  // description remain unchanged.
  int chosen = 0;
  for (Difficulty level : {Difficulty::Normal, Difficulty::Hard, Difficulty::Insane})
    if (difficultytext == DifficultyName(level)) {
      eng::Prefs().SetInt(prefkeys::kDifficulty, DifficultyCode(level));
      // For "Hard" the code 2 is stored and position 1 is chosen.
      chosen = DifficultyCode(level) - 1;
      ShowDescription(chosen);
    }
  // The click sounds whether or not the text matched a level.
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly("SFX-ButtonClick");
  MarkPressed(chosen);
}

void DifficultyManager::MarkPressed(int button) {
  for (int i = 0; i < int(buttonDifficultyImage.size()); ++i) {
    eng::ui::Image* image = buttonDifficultyImage[std::size_t(i)].Get();
    // With position 1 chosen out of three, the images take not-pressed picture 0, pressed picture
    // 1 and not-pressed picture 2. Every button is rewritten on each call, so the previous mark
    // needs no separate clearing.
    const eng::AssetRef<eng::Sprite>* sprite =
        i == button ? At(buttonDifficultyImagePressed, button) : At(buttonDifficultyImageNotPressed, i);
    if (!image || !sprite) continue;
    image->sprite = *sprite;
    // The button shows its normal picture again whenever its state changes: that picture is the mark.
    if (auto* button = image->object().GetComponent<eng::ui::Button>()) button->normalSprite = *sprite;
  }
}

void DifficultyManager::ShowDescription(int k) {
  if (eng::Object* panel = difficultyDescPanel.Get()) panel->SetActive(true);
  if (eng::ui::Text* title = titleDifficulty.Get()) {
    // Titles come from the fixed array in the class, while the colour and the texts below come
    // from content, so each has its own range check.
    if (k >= 0 && std::size_t(k) < kTitles.size()) title->text = kTitles[std::size_t(k)];
    if (const eng::Color* c = At(color, k)) title->color = *c;
  }
  SetText(descDifficultyBuyQuota, descBuyQuota, k);
  SetText(descDifficultyCrystal, descCrystal, k);
  SetText(descDifficultyMaxHealth, descEnemyMaxHealth, k);
  SetText(descDifficultyAttackSpeed, descEnemyAttackSpeed, k);
  SetText(descDifficultyAttackMax, descEnemyAttackMax, k);
}

void DifficultyManager::Reflect(eng::TypeBuilder<DifficultyManager>& t) {
  t.Field("difficulty", &DifficultyManager::difficulty)
      .Field("buttonDifficultyImage", &DifficultyManager::buttonDifficultyImage)
      .Field("buttonDifficultyImageNotPressed", &DifficultyManager::buttonDifficultyImageNotPressed)
      .Field("buttonDifficultyImagePressed", &DifficultyManager::buttonDifficultyImagePressed)
      .Field("difficultyDescPanel", &DifficultyManager::difficultyDescPanel)
      .Field("titleDifficulty", &DifficultyManager::titleDifficulty)
      .Field("descDifficultyBuyQuota", &DifficultyManager::descDifficultyBuyQuota)
      .Field("descDifficultyCrystal", &DifficultyManager::descDifficultyCrystal)
      .Field("descDifficultyMaxHealth", &DifficultyManager::descDifficultyMaxHealth)
      .Field("descDifficultyAttackSpeed", &DifficultyManager::descDifficultyAttackSpeed)
      .Field("descDifficultyAttackMax", &DifficultyManager::descDifficultyAttackMax)
      .Field("descBuyQuota", &DifficultyManager::descBuyQuota)
      .Field("descCrystal", &DifficultyManager::descCrystal)
      .Field("descEnemyMaxHealth", &DifficultyManager::descEnemyMaxHealth)
      .Field("descEnemyAttackSpeed", &DifficultyManager::descEnemyAttackSpeed)
      .Field("descEnemyAttackMax", &DifficultyManager::descEnemyAttackMax)
      .Field("color", &DifficultyManager::color)
      .State("audioManager", &DifficultyManager::audioManager)
      .Op("DifficultySetup", &DifficultyManager::DifficultySetup);
}

}  // namespace game
