/*
 * Runs one row of the stat shop from a single number, upgradesCounter. Start loads it from the
 * preference store, UpgradingStats raises it by one per purchase, and RefreshPips and RefreshTexts
 * redraw the row from it, so the counter has to be set before either is called. A purchase also
 * takes the price from the money manager, stores the new level and bonus, and ends with a card
 * showing the bonus before and after.
 */
#include "Scripts/MainMenu/ShopPlayerStatsManager.hpp"

#include <algorithm>

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/MainMenu/MainMenuManager.hpp"
#include "Scripts/MainMenu/UpgradeStatsBoughtDisplayUI.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/PrefKeys.hpp"

namespace game {

namespace {
constexpr const char* kMainMenuManagerName = "MainMenuManager";

// An empty handle is skipped, so a row or card may leave out a label.
void SetText(const eng::Handle<eng::ui::Text>& label, const std::string& text) {
  if (eng::ui::Text* t = label.Get()) t->text = text;
}
}  // namespace

// Levels count from 1 but the vector from 0. With value {5, 10, 15}, level 2 gives value[1] = 10,
// while levels 0 and 4 give 0 instead of reading outside the vector.
int ShopPlayerStatsManager::BonusAt(int level) const {
  return level >= 1 && level <= levels() ? value[std::size_t(level - 1)] : 0;
}

void ShopPlayerStatsManager::Start() {
  if (eng::Object* o = world().Find(names::kMoneyManager)) moneyManager = o->GetComponent<MoneyManager>();
  if (eng::Object* o = world().Find(kMainMenuManagerName)) mainMenuManager = o->GetComponent<MainMenuManager>();
  const int stored = eng::Prefs().GetInt(prefkeys::UpgradeLevelKey(key));
  // With 5 levels a stored 7 becomes 5; 0 or a negative number leaves the counter at its initial
  // 0. The clamped level is used here but not written back to the store.
  if (stored > 0) upgradesCounter = std::min(stored, levels());
  RefreshPips();
  RefreshTexts();
}

void ShopPlayerStatsManager::Update() {
  // Below the top level the texts change only in Start and after a purchase. At the top level they
  // are set again each frame, which also turns the buy button off again if something else enabled
  // it.
  if (upgradesCounter >= levels()) RefreshTexts();
}

// Pip i is lit when i < upgradesCounter, so level 2 of 5 lights pips 0 and 1. At the top level the
// pips are all hidden and the full sprites take over. Nothing here restores the earlier sprites,
// which works because the counter only rises after Start.
void ShopPlayerStatsManager::RefreshPips() {
  for (std::size_t i = 0; i < goldAndCrystals.size(); ++i)
    if (eng::Object* pip = goldAndCrystals[i].Get()) pip->SetActive(int(i) < upgradesCounter);
  if (upgradesCounter < levels()) return;
  for (const auto& pip : goldAndCrystals)
    if (eng::Object* p = pip.Get()) p->SetActive(false);
  if (eng::ui::Image* logo = backgroundShopLogo.Get()) logo->sprite = shopLogoFullSprite;
  if (eng::ui::Image* slot = backgroundSlot.Get()) slot->sprite = slotFullSprite;
  if (eng::ui::Button* button = buyButton.Get()) {
    // The image is changed for what is on screen now, and normalSprite below so that the button's
    // own normal look is the same sprite.
    if (eng::ui::Image* image = button->targetImage.Get()) image->sprite = buyButtonFullSprite;
    button->normalSprite = buyButtonFullSprite;
  }
}

void ShopPlayerStatsManager::RefreshTexts() {
  const int level = upgradesCounter;
  const int n = levels();
  const std::string unit = " " + valueStatus;
  // Bounds-checked because price is a separate list from value and may be shorter.
  auto priceAt = [this](int k) { return k >= 0 && std::size_t(k) < price.size() ? price[std::size_t(k)] : 0; };
  // A row with an empty value list has 0 levels, so it lands here at level 0 and shows a bonus of
  // 0. This branch leaves priceNow as it was.
  if (level >= n) {
    valueNow = BonusAt(n);
    SetText(updatesText, "+" + std::to_string(valueNow) + unit);
    SetText(nextUpdatesText, " ");
    SetText(priceUpdatesText, " ");
    // The interactable test keeps SetInteractable from being called again on each frame's refresh
    // from Update.
    if (eng::ui::Button* button = buyButton.Get(); button && button->interactable) button->SetInteractable(false);
    return;
  }
  // With value {5, 10, 15}, price {100, 200, 300} and valueStatus "%", level 1 shows "+5 %", " >>
  // +10 %" and "200": the price shown is that of the next level, not of the one owned.
  valueNow = BonusAt(level);
  priceNow = priceAt(level);
  SetText(updatesText, "+" + std::to_string(valueNow) + unit);
  SetText(nextUpdatesText, " >> +" + std::to_string(BonusAt(level + 1)) + unit);
  SetText(priceUpdatesText, std::to_string(priceNow));
}

// Checks come first and change nothing when they fail: top level reached, no price, no money
// manager, too little currency. Only after them are the counter, the currency and the store
// touched.
void ShopPlayerStatsManager::UpgradingStats() {
  const int level = upgradesCounter;
  if (level >= levels()) return;
  // Must stay ahead of the indexing below: with 5 values and 3 prices, level 3 stops here instead
  // of reading price[3].
  if (std::size_t(level) >= price.size()) return;  // no price for this level: not for sale
  const int p = price[std::size_t(level)];
  MoneyManager* money = moneyManager.Get();
  if (!money) return;
  // The comparison is strict, so holding exactly the price is enough to buy.
  if (priceCrystal && money->crystalTotal < p) {
    eng::Log("Not Enough Crystal");
    return;
  }
  if (!priceCrystal && money->goldTotal < p) {
    eng::Log("Not Enough Money");
    return;
  }
  // The price was copied into p while the counter still held the old level, so raising it here
  // doesn't alter what is charged below.
  upgradesCounter = level + 1;
  RefreshPips();
  RefreshTexts();
  if (priceCrystal)
    money->DecreasingCrystal(p);
  else
    money->DecreasingGold(p);
  eng::Log("Cost : {}", p);
  eng::Log("Upgraded!");
  auto& store = eng::Prefs();
  // Both entries have to move together: Start restores the row from the level, while the bonus
  // goes under the plain key. Buying level 2 of {5, 10, 15} stores 2 and 10.
  store.SetInt(prefkeys::UpgradeLevelKey(key), upgradesCounter);
  store.SetInt(key, BonusAt(upgradesCounter));
  const std::string unit = " " + valueStatus;
  const std::string before =
      upgradesCounter == 1 ? "+0" + unit : "+" + std::to_string(BonusAt(upgradesCounter - 1)) + unit;
  ShowPurchaseCard(before, "+" + std::to_string(BonusAt(upgradesCounter)) + unit);
}

// Runs when the purchase is already paid and stored, so a missing panel or template costs only the
// card and its sounds.
void ShopPlayerStatsManager::ShowPurchaseCard(const std::string& before, const std::string& after) {
  eng::Object* panel = upgradeStatsPanel.Get();
  const eng::Template* card = upgradeStatsBoughtDisplayUI.get();
  if (!panel || !card) return;
  eng::Object* copy = world().Instantiate(*card, panel->transform().position(), eng::Quat::Identity(), panel);
  // The sounds are reached through the menu manager's handle, and an empty link on the way just
  // leaves the card silent.
  if (MainMenuManager* menu = mainMenuManager.Get())
    if (AudioManager* sounds = menu->audioManager.Get()) {
      sounds->PlayRandomly("SFX-ButtonClick");
      sounds->PlayRandomly("SFX-Upgrade Stats");
    }
  copy->transform().SetLocalScale({1, 1, 0});
  if (auto* rect = copy->GetComponent<eng::ui::RectTransform>()) rect->StretchToParent();
  // The display may sit on the card's root or deeper, hence the search through children; a card
  // without one keeps its template's content.
  if (auto* display = copy->GetComponentInChildren<UpgradeStatsBoughtDisplayUI>()) {
    if (eng::ui::Image* icon = display->iconUpgrade.Get()) icon->sprite = iconShopLogo;
    SetText(display->upgradeBefore, before);
    SetText(display->upgradeAfter, after);
    SetText(display->upgradeName, upgradesName);
  }
}

void ShopPlayerStatsManager::Reflect(eng::TypeBuilder<ShopPlayerStatsManager>& t) {
  // Members of the header's content group go in as Field and its run-time ones as State; a new
  // member should follow the same split.
  t.Field("key", &ShopPlayerStatsManager::key)
      .Field("value", &ShopPlayerStatsManager::value)
      .Field("price", &ShopPlayerStatsManager::price)
      .Field("priceCrystal", &ShopPlayerStatsManager::priceCrystal)
      .Field("valueStatus", &ShopPlayerStatsManager::valueStatus)
      .Field("upgradesName", &ShopPlayerStatsManager::upgradesName)
      .Field("iconShopLogo", &ShopPlayerStatsManager::iconShopLogo)
      .Field("updatesText", &ShopPlayerStatsManager::updatesText)
      .Field("nextUpdatesText", &ShopPlayerStatsManager::nextUpdatesText)
      .Field("priceUpdatesText", &ShopPlayerStatsManager::priceUpdatesText)
      .Field("buyButton", &ShopPlayerStatsManager::buyButton)
      .Field("goldAndCrystals", &ShopPlayerStatsManager::goldAndCrystals)
      .Field("backgroundShopLogo", &ShopPlayerStatsManager::backgroundShopLogo)
      .Field("backgroundSlot", &ShopPlayerStatsManager::backgroundSlot)
      .Field("shopLogoFullSprite", &ShopPlayerStatsManager::shopLogoFullSprite)
      .Field("slotFullSprite", &ShopPlayerStatsManager::slotFullSprite)
      .Field("buyButtonFullSprite", &ShopPlayerStatsManager::buyButtonFullSprite)
      .Field("upgradeStatsBoughtDisplayUI", &ShopPlayerStatsManager::upgradeStatsBoughtDisplayUI)
      .Field("upgradeStatsPanel", &ShopPlayerStatsManager::upgradeStatsPanel)
      .State("upgradesCounter", &ShopPlayerStatsManager::upgradesCounter)
      .State("valueNow", &ShopPlayerStatsManager::valueNow)
      .State("priceNow", &ShopPlayerStatsManager::priceNow)
      .State("moneyManager", &ShopPlayerStatsManager::moneyManager)
      .State("mainMenuManager", &ShopPlayerStatsManager::mainMenuManager)
      .Op("UpgradingStats", &ShopPlayerStatsManager::UpgradingStats);
}

}  // namespace game
