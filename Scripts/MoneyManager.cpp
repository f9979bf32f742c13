#include "Scripts/MoneyManager.hpp"

#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Scripts/PrefKeys.hpp"

namespace game {

void MoneyManager::Start() { crystalTotal = eng::Prefs().GetInt(prefkeys::kCrystalTotal); }

void MoneyManager::Update() { crystalTotal = eng::Prefs().GetInt(prefkeys::kCrystalTotal); }

void MoneyManager::IncreasingCrystal(std::int32_t amount) {
  crystalTotal = eng::AddWrap(crystalTotal, amount);
  eng::Prefs().SetInt(prefkeys::kCrystalTotal, crystalTotal);
}

void MoneyManager::Reflect(eng::TypeBuilder<MoneyManager>& t) {
  t.Field("crystalTotal", &MoneyManager::crystalTotal).Op("IncreasingCrystal", &MoneyManager::IncreasingCrystal);
}

}  // namespace game
