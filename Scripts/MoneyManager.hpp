#pragma once
// The player's currencies. So far it keeps the lasting crystal total, which
// crystal pieces raise; the other currencies, the HUD counters, the cues and
// the change popups join it with the rest of the economy.
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace game {

class MoneyManager : public eng::Component {
  ENG_COMPONENT(MoneyManager)
 public:
  std::int32_t crystalTotal = 0;

  void Start() override;
  // The store is the truth: a change made anywhere through it shows on the next frame.
  void Update() override;

  // crystalTotal + amount, stored at once under "Crystal-Total".
  void IncreasingCrystal(std::int32_t amount);

  static void Reflect(eng::TypeBuilder<MoneyManager>& t);
};

}  // namespace game
