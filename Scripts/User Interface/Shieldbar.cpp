/*
 * Reads the player's PlayerHealth each frame and writes its shield values into the fill and the
 * label. Start tries to find the player, and Update keeps trying while the handle is empty.
 */
#include "Scripts/User Interface/Shieldbar.hpp"

#include <string>
#include <utility>

#include "Engine/Core/World.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void Shieldbar::Start() {
  if (eng::Object* player = world().FindWithTag(tags::kPlayer)) shieldBar = player->GetComponent<PlayerHealth>();
}

void Shieldbar::Update() {
  // The character may be created after the canvas starts.
  if (!shieldBar)
    if (eng::Object* player = world().FindWithTag(tags::kPlayer)) shieldBar = player->GetComponent<PlayerHealth>();
  const PlayerHealth* health = shieldBar.Get();
  // With no player yet, the fill and label keep their last contents.
  if (!health) return;
  if (eng::ui::Image* fill = shiedlFill.Get()) fill->SetFillAmount(health->GetShieldValue());
  if (eng::ui::Text* label = textMesh.Get()) {
    std::string shown = std::to_string(health->currentShield) + " / " + std::to_string(health->maxShield);
    // The string is rebuilt every frame but assigned only when the numbers differ.
    if (label->text != shown) label->text = std::move(shown);
  }
}

void Shieldbar::Reflect(eng::TypeBuilder<Shieldbar>& t) {
  t.State("shieldBar", &Shieldbar::shieldBar)
      .Field("shiedlFill", &Shieldbar::shiedlFill)
      .Field("textMesh", &Shieldbar::textMesh);
}

}  // namespace game
