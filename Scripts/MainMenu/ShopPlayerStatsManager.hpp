#pragma once
// One row of the stat upgrade shop: a lasting bonus bought level by level
// with crystals or gold. Level k (1..N) owns bonus value[k - 1]; going from
// level k to k + 1 costs price[k]. A purchase stores the level under key +
// "Up" and the bonus under the key itself, which the game reads when the
// next character is created.
//
// Texts at level L of N: "+0 %" / " >> +5 %" / price[0] at 0; "+v[L-1] %" /
// " >> +v[L] %" / price[L] in between; at N "+v[N-1] %", blank next and
// price, the buy button off and the row in its full look.
//
// Too little currency changes nothing: only "Not Enough Crystal" or "Not
// Enough Money" in the log. A stored level outside 0..N (an edited or stale
// store) is read clamped to it, and a row whose price list is shorter than
// its levels treats the missing prices as not for sale.
#include <string>
#include <vector>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class MainMenuManager;
class MoneyManager;

class ShopPlayerStatsManager : public eng::Component {
  ENG_COMPONENT(ShopPlayerStatsManager)
 public:
  // ---- Content ----
  std::string key;
  std::vector<int> value;
  std::vector<int> price;
  bool priceCrystal = false;
  std::string valueStatus;
  std::string upgradesName;
  eng::AssetRef<eng::Sprite> iconShopLogo;
  eng::Handle<eng::ui::Text> updatesText, nextUpdatesText, priceUpdatesText;
  eng::Handle<eng::ui::Button> buyButton;
  std::vector<eng::Handle<eng::Object>> goldAndCrystals;
  eng::Handle<eng::ui::Image> backgroundShopLogo, backgroundSlot;
  eng::AssetRef<eng::Sprite> shopLogoFullSprite, slotFullSprite, buyButtonFullSprite;
  eng::AssetRef<eng::Template> upgradeStatsBoughtDisplayUI;
  eng::Handle<eng::Object> upgradeStatsPanel;

  // ---- Run-time state ----
  int upgradesCounter = 0;
  int valueNow = 0;
  int priceNow = 0;
  eng::Handle<MoneyManager> moneyManager;
  eng::Handle<MainMenuManager> mainMenuManager;

  int levels() const { return int(value.size()); }
  // The bonus owned at `level` (0 below level 1).
  int BonusAt(int level) const;

  void UpgradingStats();

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<ShopPlayerStatsManager>& t);

 private:
  void RefreshPips();
  void RefreshTexts();
  void ShowPurchaseCard(const std::string& before, const std::string& after);
};

}  // namespace game
