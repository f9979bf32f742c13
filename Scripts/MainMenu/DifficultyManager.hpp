#pragma once
// The three difficulty buttons of the character selection panel and the
// description of the chosen one. "Normal", "Hard" and "Insane" store
// "Difficulty" 1, 2 and 3; any other text stores nothing and marks the first
// button. Opening the panel on a fresh store picks Normal (with its click);
// a stored 1 to 3 is stored again and shown; any other stored code shows
// nothing new and marks no button.
#include <array>
#include <string>
#include <vector>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Component.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class AudioManager;

class DifficultyManager : public eng::Component {
  ENG_COMPONENT(DifficultyManager)
 public:
  static constexpr std::array<const char*, 3> kTitles = {"Normal Difficulty", "Hard Difficulty", "Insane Difficulty"};

  // ---- Content ----
  std::vector<std::string> difficulty;  // one per button
  std::vector<eng::Handle<eng::ui::Image>> buttonDifficultyImage;
  std::vector<eng::AssetRef<eng::Sprite>> buttonDifficultyImageNotPressed, buttonDifficultyImagePressed;
  eng::Handle<eng::Object> difficultyDescPanel;
  eng::Handle<eng::ui::Text> titleDifficulty, descDifficultyBuyQuota, descDifficultyCrystal, descDifficultyMaxHealth,
      descDifficultyAttackSpeed, descDifficultyAttackMax;
  std::vector<std::string> descBuyQuota, descCrystal, descEnemyMaxHealth, descEnemyAttackSpeed, descEnemyAttackMax;
  std::vector<eng::Color> color;

  // ---- Run-time state ----
  eng::Handle<AudioManager> audioManager;

  void DifficultySetup(const std::string& difficultytext);

  void OnEnable() override;

  static void Reflect(eng::TypeBuilder<DifficultyManager>& t);

 private:
  void MarkPressed(int button);
  void ShowDescription(int k);
};

}  // namespace game
