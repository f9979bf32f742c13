#include "Scripts/User Interface/Abilitiesbar.hpp"

#include <cmath>
#include <string>

#include "Engine/Core/World.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void Abilitiesbar::Start() {
  for (eng::ui::Image* sweep : {imageDelayM1.Get(), imageDelayM2.Get()})
    if (sweep) sweep->SetFillAmount(0);
}

void Abilitiesbar::Update() {
  // The HUD outlives the character it shows, and may start before one exists.
  if (!playerAbilities)
    if (const eng::Object* player = world().FindWithTag(tags::kPlayer))
      playerAbilities = player->GetComponent<PlayerAbilities>();
  const PlayerAbilities* abilities = playerAbilities.Get();
  if (!abilities) return;
  ShowCooldown(abilities->delayM1, abilities->initDelayM1, cooldownM1, imageDelayM1.Get(), cooldownTextM1.Get());
  ShowCooldown(abilities->delayM2, abilities->initDelayM2, cooldownM2, imageDelayM2.Get(), cooldownTextM2.Get());
}

void Abilitiesbar::ShowCooldown(float delay, float initDelay, float& shown, eng::ui::Image* sweep,
                                eng::ui::Text* label) const {
  shown = delay;
  const float fill = sweep ? sweep->fillAmount() : 0;
  if (shown > 0 && fill != 0) {
    shown -= eng::Time().deltaTime;
    if (sweep && initDelay > 0) sweep->SetFillAmount(fill - eng::Time().deltaTime / initDelay);
    if (label) label->color = visibleColor;
  } else if (shown > 0) {
    if (sweep) sweep->SetFillAmount(1);
  } else {
    shown = 0;
    if (sweep) sweep->SetFillAmount(0);
    if (label) label->color = invisibleColor;
  }
  if (label) {
    std::string seconds = std::to_string(static_cast<long>(std::lround(shown)));
    if (label->text != seconds) label->text = std::move(seconds);
  }
}

void Abilitiesbar::Reflect(eng::TypeBuilder<Abilitiesbar>& t) {
  t.Field("imageDelayM1", &Abilitiesbar::imageDelayM1)
      .Field("imageDelayM2", &Abilitiesbar::imageDelayM2)
      .Field("cooldownTextM1", &Abilitiesbar::cooldownTextM1)
      .Field("cooldownTextM2", &Abilitiesbar::cooldownTextM2)
      .Field("invisibleColor", &Abilitiesbar::invisibleColor)
      .Field("visibleColor", &Abilitiesbar::visibleColor)
      .State("playerAbilities", &Abilitiesbar::playerAbilities)
      .State("cooldownM1", &Abilitiesbar::cooldownM1)
      .State("cooldownM2", &Abilitiesbar::cooldownM2);
}

}  // namespace game
