#pragma once
// One character card's stats texts: the base values of its character with
// the bonuses bought in the upgrade shop, written each time the card shows.
//   "Shieldpoint : 15+10 (from Upgrade Stats)"
//   "Healthpoint : 95+20 (from Upgrade Stats)"
//   "Attack Max : 18+2 (from Upgrade Stats)"
//   "Attack Speed : 0.55/s+5% (from Upgrade Stats)"
//   "Movement Speed: 40"
// Floats are written in the cards' own default format (FloatText).
#include <string>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Text;
}

namespace game {

struct BaseStatContainer;

class ChooseCharacterPlayerStats : public eng::Component {
  ENG_COMPONENT(ChooseCharacterPlayerStats)
 public:
  eng::Handle<eng::ui::Text> shieldPointText, healthPointText, movementSpeedText, attackSpeedText, attackMaxText;
  eng::AssetRef<BaseStatContainer> baseStats;

  // A float as the cards have always written it: at most 7 significant
  // digits, no trailing zeros, and the exponent form for values below 1e-4
  // or from 1e7 on: 40 → "40", 0.55 → "0.55", 0.3000001 → "0.3000001",
  // 0.00001 → "1E-05", 12345678 → "1.234568E+07".
  static std::string FloatText(float value);

  void OnEnable() override;

  static void Reflect(eng::TypeBuilder<ChooseCharacterPlayerStats>& t);
};

}  // namespace game
