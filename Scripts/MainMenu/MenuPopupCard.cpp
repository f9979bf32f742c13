/*
 * Adds up the time a popped-up card has been shown and destroys the card's whole object when its
 * lifetime is over or Close is called.
 */
#include "Scripts/MainMenu/MenuPopupCard.hpp"

#include "Engine/Core/World.hpp"

namespace game {

void MenuPopupCard::Close() { world().Destroy(&object()); }

void MenuPopupCard::Update() {
  if (lifetime <= 0) return;
  // Unscaled time lets the card run out even while the time scale is 0.
  shownFor += eng::Time().unscaledDeltaTime;
  if (shownFor >= lifetime) Close();
}

void MenuPopupCard::Reflect(eng::TypeBuilder<MenuPopupCard>& t) {
  t.Field("lifetime", &MenuPopupCard::lifetime)
      .State("shownFor", &MenuPopupCard::shownFor)
      .Op("Close", &MenuPopupCard::Close);
}

}  // namespace game
