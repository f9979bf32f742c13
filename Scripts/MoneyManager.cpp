/*
 * Holds the currency totals in memory and keeps the preference store and the HUD in step with
 * them. Start loads the totals, the currency operations change one each and then play a cue and
 * spawn a popup, and Update writes the counters every frame, so no operation touches a counter
 * itself. Gold, wood, food and stone are saved on each change but read only in Start, so a value
 * stored elsewhere meanwhile is overwritten by the next change here. Crystals follow the store
 * instead.
 */
#include "Scripts/MoneyManager.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/SceneNames.hpp"

namespace game {
namespace {

constexpr const char* kCueMoney = "SFX-Money";
constexpr const char* kCueDecreaseMoney = "SFX-Decrease Money";
constexpr const char* kCueIncreaseGold = "SFX-Increase Gold";
constexpr const char* kCueIncreaseCrystal = "SFX-Increase Crystal";
constexpr const char* kCueDecreaseCrystal = "SFX-Decrease Crystal";
// Every change of a village resource sounds like gold coming in.
constexpr const char* kCueResource = kCueIncreaseGold;

// The sign goes in front of the number as given, so amounts are expected to be positive: 25 gives
// "+25", but -5 would give "+-5".
std::string Gain(std::int32_t amount) { return "+" + std::to_string(amount); }
std::string Loss(std::int32_t amount) { return "-" + std::to_string(amount); }

// Labels are optional: an empty handle is skipped, so a scene need not have every counter.
void SetLabel(const eng::Handle<eng::ui::Text>& label, std::string text) {
  if (eng::ui::Text* l = label.Get()) l->text = std::move(text);
}

// Calls SetActive only when the object's own flag would change, so repeated calls with the same
// answer do nothing.
void SetShown(const eng::Handle<eng::Object>& object, bool shown) {
  if (eng::Object* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

// Works on the object that carries the component, so hiding a counter switches off that whole
// object and not just its text.
template <typename T>
void SetShown(const eng::Handle<T>& component, bool shown) {
  if (T* c = component.Get(); c && c->object().activeSelf() != shown) c->object().SetActive(shown);
}

}  // namespace

void MoneyManager::Start() {
  if (eng::Object* table = world().Find(names::kAudioManager)) audioManager = table->GetComponent<AudioManager>();
  const eng::PreferenceStore& prefs = eng::Prefs();
  // A stored upgrade of 15 gives 25 percent.
  goldPercentage = eng::AddWrap(prefs.GetInt(prefkeys::kGoldPercentage), kBaseGoldPercentage);
  const std::int32_t startingMoney = prefs.GetInt(prefkeys::kInitialMoney);
  const std::string scene = world().activeSceneName();
  // Covers only the scene active now; a manager carried into another scene needs this call again
  // with the new name.
  DisplayUIVillageResources(scene);
  if (scenes::IsRunStartScene(scene)) {
    // Set in this branch only; in other scenes the field keeps the value it already had.
    initialMoney = startingMoney;
    moneyTotal = startingMoney;
  } else {
    moneyTotal = prefs.GetInt(prefkeys::kMoneyTotal);
  }
  goldTotal = prefs.GetInt(prefkeys::kGoldTotal);
  crystalTotal = prefs.GetInt(prefkeys::kCrystalTotal);
  woodTotal = prefs.GetInt(prefkeys::kWoodTotal);
  foodTotal = prefs.GetInt(prefkeys::kFoodTotal);
  stoneTotal = prefs.GetInt(prefkeys::kStoneTotal);
}

void MoneyManager::Update() {
  // Read before the label is written, so the counter shows the stored value in the same frame. It
  // also means that a change to crystalTotal that is not saved is lost at the next update.
  crystalTotal = eng::Prefs().GetInt(prefkeys::kCrystalTotal);
  SetLabel(crystalCounter, std::to_string(crystalTotal));
  SetLabel(goldCounter, std::to_string(goldTotal));
  SetLabel(moneyCounter, std::to_string(moneyTotal));
  SetLabel(woodCounter, "X" + std::to_string(woodTotal));
  SetLabel(foodCounter, "X" + std::to_string(foodTotal));
  SetLabel(stoneCounter, "X" + std::to_string(stoneTotal));
}

void MoneyManager::AddingMoney(std::int32_t amount) {
  moneyTotal = eng::AddWrap(moneyTotal, amount);
  Cue(kCueMoney);
  ShowPopup(Gain(amount), yellowColor, moneyVector);
}

// There is no floor at zero: with 40 left, spending 100 leaves -60, so the caller's check must
// come first.
void MoneyManager::DecreasingMoney(std::int32_t amount) {
  moneyTotal = eng::SubWrap(moneyTotal, amount);
  Cue(kCueDecreaseMoney);
  ShowPopup(Loss(amount), brownColor, moneyVector);
}

void MoneyManager::IncreasingGold(std::int32_t amount) {
  goldTotal = eng::AddWrap(goldTotal, amount);
  eng::Prefs().SetInt(prefkeys::kGoldTotal, goldTotal);
  Cue(kCueIncreaseGold);
  ShowPopup(Gain(amount), yellowColor, goldVector);
}

// Spending gold uses the same cue and colour as spending money; only the popup's place differs.
void MoneyManager::DecreasingGold(std::int32_t amount) {
  goldTotal = eng::SubWrap(goldTotal, amount);
  eng::Prefs().SetInt(prefkeys::kGoldTotal, goldTotal);
  Cue(kCueDecreaseMoney);
  ShowPopup(Loss(amount), brownColor, goldVector);
}

// The save is essential here, because Update replaces crystalTotal with the stored number every
// frame.
void MoneyManager::IncreasingCrystal(std::int32_t amount) {
  crystalTotal = eng::AddWrap(crystalTotal, amount);
  eng::Prefs().SetInt(prefkeys::kCrystalTotal, crystalTotal);
  Cue(kCueIncreaseCrystal);
  ShowPopup(Gain(amount), pinkColor, crystalVector);
}

void MoneyManager::DecreasingCrystal(std::int32_t amount) {
  crystalTotal = eng::SubWrap(crystalTotal, amount);
  eng::Prefs().SetInt(prefkeys::kCrystalTotal, crystalTotal);
  Cue(kCueDecreaseCrystal);
  ShowPopup(Loss(amount), darkPurpleColor, crystalVector);
}

// The six resource operations work out the new total and the popup text themselves, so one helper
// serves gains and losses. With 12 stone, DecreasingStone(5) passes 7 and "-5".
void MoneyManager::IncreasingWood(std::int32_t amount) {
  ChangeResource(woodTotal, eng::AddWrap(woodTotal, amount), prefkeys::kWoodTotal, Gain(amount), woodVector);
}
void MoneyManager::IncreasingFood(std::int32_t amount) {
  ChangeResource(foodTotal, eng::AddWrap(foodTotal, amount), prefkeys::kFoodTotal, Gain(amount), foodVector);
}
void MoneyManager::IncreasingStone(std::int32_t amount) {
  ChangeResource(stoneTotal, eng::AddWrap(stoneTotal, amount), prefkeys::kStoneTotal, Gain(amount), stoneVector);
}
void MoneyManager::DecreasingWood(std::int32_t amount) {
  ChangeResource(woodTotal, eng::SubWrap(woodTotal, amount), prefkeys::kWoodTotal, Loss(amount), woodVector);
}
void MoneyManager::DecreasingFood(std::int32_t amount) {
  ChangeResource(foodTotal, eng::SubWrap(foodTotal, amount), prefkeys::kFoodTotal, Loss(amount), foodVector);
}
void MoneyManager::DecreasingStone(std::int32_t amount) {
  ChangeResource(stoneTotal, eng::SubWrap(stoneTotal, amount), prefkeys::kStoneTotal, Loss(amount), stoneVector);
}

// `total` refers to the member itself, so assigning it updates what Update displays. The key and
// the anchor must belong to the same resource as `total`, since nothing here checks that they
// match.
void MoneyManager::ChangeResource(std::int32_t& total, std::int32_t newTotal, std::string_view key,
                                  const std::string& popup, const eng::Handle<eng::Object>& at) {
  total = newTotal;
  eng::Prefs().SetInt(key, total);
  Cue(kCueResource);
  ShowPopup(popup, std::nullopt, at);
}

// Without this call, a manager that loads money from the store in the next scene would get the
// previously saved amount.
void MoneyManager::SetLastMoney() { eng::Prefs().SetInt(prefkeys::kMoneyTotal, moneyTotal); }

// The name must equal scenes::kVillage exactly; with any other, all six pieces are hidden.
void MoneyManager::DisplayUIVillageResources(const std::string& sceneName) {
  const bool village = sceneName == scenes::kVillage;
  SetShown(woodLogo, village);
  SetShown(foodLogo, village);
  SetShown(stoneLogo, village);
  SetShown(woodCounter, village);
  SetShown(foodCounter, village);
  SetShown(stoneCounter, village);
}

void MoneyManager::ShowPopup(const std::string& text, std::optional<eng::Color> color,
                             const eng::Handle<eng::Object>& at) {
  // Without a template there is no popup, but the callers have already changed the total and
  // played the cue.
  if (!moneyPopupText) return;
  eng::Object* anchor = at.Get();
  // A currency without an anchor gets its popup on the manager's own object.
  eng::Object* parent = anchor ? anchor : &object();
  eng::Object* popup =
      world().Instantiate(*moneyPopupText, parent->transform().position(), eng::Quat::Identity(), parent);
  if (!popup) return;  // the template could not be copied (logged)
  // No handle to the popup is kept, because the MoneyPopupText on the template fades and destroys
  // it.
  if (eng::ui::Text* label = popup->GetComponent<eng::ui::Text>()) {
    label->text = text;
    // The alpha is copied too, and it sets how long the popup lives: MoneyPopupText fades from 1
    // to 0.1 in 1.8 s, but from 0.6 in 1 s.
    if (color) label->color = *color;
  }
}

// Changes made before Start has found the sound table, or without one, are silent.
void MoneyManager::Cue(const char* cue) {
  if (AudioManager* table = audioManager.Get()) table->PlayForLooping(cue);
}

void MoneyManager::Reflect(eng::TypeBuilder<MoneyManager>& t) {
  // The strings are separate from the C++ identifiers, so renaming a member does not change its
  // registered name.
  t.Field("moneyCounter", &MoneyManager::moneyCounter)
      .Field("crystalCounter", &MoneyManager::crystalCounter)
      .Field("goldCounter", &MoneyManager::goldCounter)
      .Field("woodCounter", &MoneyManager::woodCounter)
      .Field("foodCounter", &MoneyManager::foodCounter)
      .Field("stoneCounter", &MoneyManager::stoneCounter)
      .Field("moneyPopupText", &MoneyManager::moneyPopupText)
      .Field("yellowColor", &MoneyManager::yellowColor)
      .Field("pinkColor", &MoneyManager::pinkColor)
      .Field("brownColor", &MoneyManager::brownColor)
      .Field("darkPurpleColor", &MoneyManager::darkPurpleColor)
      .Field("moneyVector", &MoneyManager::moneyVector)
      .Field("crystalVector", &MoneyManager::crystalVector)
      .Field("goldVector", &MoneyManager::goldVector)
      .Field("woodVector", &MoneyManager::woodVector)
      .Field("foodVector", &MoneyManager::foodVector)
      .Field("stoneVector", &MoneyManager::stoneVector)
      .Field("woodLogo", &MoneyManager::woodLogo)
      .Field("foodLogo", &MoneyManager::foodLogo)
      .Field("stoneLogo", &MoneyManager::stoneLogo)
      .State("moneyTotal", &MoneyManager::moneyTotal)
      .State("crystalTotal", &MoneyManager::crystalTotal)
      .State("goldTotal", &MoneyManager::goldTotal)
      .State("woodTotal", &MoneyManager::woodTotal)
      .State("foodTotal", &MoneyManager::foodTotal)
      .State("stoneTotal", &MoneyManager::stoneTotal)
      .Field("goldPercentage", &MoneyManager::goldPercentage)
      .Field("initialMoney", &MoneyManager::initialMoney)
      .State("audioManager", &MoneyManager::audioManager)
      .Op("AddingMoney", &MoneyManager::AddingMoney)
      .Op("DecreasingMoney", &MoneyManager::DecreasingMoney)
      .Op("IncreasingGold", &MoneyManager::IncreasingGold)
      .Op("DecreasingGold", &MoneyManager::DecreasingGold)
      .Op("IncreasingCrystal", &MoneyManager::IncreasingCrystal)
      .Op("DecreasingCrystal", &MoneyManager::DecreasingCrystal)
      .Op("IncreasingWood", &MoneyManager::IncreasingWood)
      .Op("IncreasingFood", &MoneyManager::IncreasingFood)
      .Op("IncreasingStone", &MoneyManager::IncreasingStone)
      .Op("DecreasingWood", &MoneyManager::DecreasingWood)
      .Op("DecreasingFood", &MoneyManager::DecreasingFood)
      .Op("DecreasingStone", &MoneyManager::DecreasingStone)
      .Op("SetLastMoney", &MoneyManager::SetLastMoney)
      .Op("DisplayUIVillageResources", &MoneyManager::DisplayUIVillageResources);
}

}  // namespace game
