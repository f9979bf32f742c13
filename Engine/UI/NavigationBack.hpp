#pragma once
// Marks the button that Escape or a gamepad's B clicks while its canvas has
// the focus (FocusNavigator.hpp): a panel's Back, a confirmation's No, the
// main panel's Quit. No fields; put it on the object of the Button.
#include "Engine/Core/Component.hpp"

namespace eng::ui {

class NavigationBack : public Component {
  ENG_COMPONENT(NavigationBack)
 public:
  static void Reflect(TypeBuilder<NavigationBack>&) {}
};

}  // namespace eng::ui
