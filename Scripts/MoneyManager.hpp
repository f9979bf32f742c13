#pragma once
// The player's six currencies: the run's money, the lasting gold and
// crystals, and the village's wood, food and stone. It shows them on the HUD,
// plays their cues, keeps the lasting ones in the preference store, and
// floats a "+N" / "-N" beside the counter on every change.
//
// One lives on the gameplay controller's object and survives the run's scene
// loads with it; the main menu has its own on an object named and tagged
// "MoneyManager". The operations never check the total: callers that spend
// check first (and show their own refusal, "Not Enough Money").
//
// Money stays in memory during a run; it reaches the store ("Money-Total")
// only when a stage exit calls SetLastMoney, and a manager starting outside
// the two run-start scenes takes it back from there. In the run-start scenes
// the run's money starts from the "InitialMoney" upgrade instead.
#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng::ui {
class Text;
}

namespace game {

class AudioManager;

class MoneyManager : public eng::Component {
  ENG_COMPONENT(MoneyManager)
 public:
  // The run's gold is this many percent of its money, plus the upgrade.
  static constexpr std::int32_t kBaseGoldPercentage = 10;

  // ---- Content ----
  eng::Handle<eng::ui::Text> moneyCounter, crystalCounter, goldCounter, woodCounter, foodCounter, stoneCounter;
  eng::AssetRef<eng::Template> moneyPopupText;       // a label carrying MoneyPopupText
  eng::Color yellowColor{1, 0.85f, 0.2f, 1};         // money or gold gained
  eng::Color pinkColor{1, 0.45f, 0.85f, 1};          // crystals gained
  eng::Color brownColor{0.65f, 0.4f, 0.2f, 1};       // money or gold spent
  eng::Color darkPurpleColor{0.4f, 0.15f, 0.5f, 1};  // crystals spent
  // Where each currency's popup appears (the popup becomes its child).
  eng::Handle<eng::Object> moneyVector, crystalVector, goldVector, woodVector, foodVector, stoneVector;
  eng::Handle<eng::Object> woodLogo, foodLogo, stoneLogo;

  // ---- Totals ----
  std::int32_t moneyTotal = 0;
  std::int32_t crystalTotal = 0;
  std::int32_t goldTotal = 0;
  std::int32_t woodTotal = 0;
  std::int32_t foodTotal = 0;
  std::int32_t stoneTotal = 0;
  std::int32_t goldPercentage = 0;  // "GoldPercentage" + 10
  std::int32_t initialMoney = 0;    // "InitialMoney"
  eng::Handle<AudioManager> audioManager;

  void Start() override;
  // Crystals are re-read from the store (a change made anywhere shows at
  // once), then every counter is written.
  void Update() override;

  void AddingMoney(std::int32_t amount);
  void DecreasingMoney(std::int32_t amount);
  void IncreasingGold(std::int32_t amount);
  void DecreasingGold(std::int32_t amount);
  void IncreasingCrystal(std::int32_t amount);
  void DecreasingCrystal(std::int32_t amount);
  void IncreasingWood(std::int32_t amount);
  void IncreasingFood(std::int32_t amount);
  void IncreasingStone(std::int32_t amount);
  void DecreasingWood(std::int32_t amount);
  void DecreasingFood(std::int32_t amount);
  void DecreasingStone(std::int32_t amount);
  // "Money-Total" = the money now; the stage exits call it before the next scene loads.
  void SetLastMoney();
  // The wood, food and stone icons and counters show in the village only.
  void DisplayUIVillageResources(const std::string& sceneName);

  static void Reflect(eng::TypeBuilder<MoneyManager>& t);

 private:
  // The popup keeps the template's colour when `color` is empty.
  void ShowPopup(const std::string& text, std::optional<eng::Color> color, const eng::Handle<eng::Object>& at);
  void Cue(const char* cue);
  void ChangeResource(std::int32_t& total, std::int32_t newTotal, std::string_view key, const std::string& popup,
                      const eng::Handle<eng::Object>& at);
};

}  // namespace game
