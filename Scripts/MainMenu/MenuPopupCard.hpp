#pragma once
// A card or notice popped up over a menu panel (a purchase, a skin bought or
// equipped, too little currency): it closes itself after `lifetime` seconds
// of real time when that is above 0, or when its close button calls Close.
#include "Engine/Core/Component.hpp"

namespace game {

class MenuPopupCard : public eng::Component {
  ENG_COMPONENT(MenuPopupCard)
 public:
  float lifetime = 0;  // seconds; 0 or less: only Close removes it
  float shownFor = 0;  // run-time

  void Close();
  void Update() override;

  static void Reflect(eng::TypeBuilder<MenuPopupCard>& t);
};

}  // namespace game
