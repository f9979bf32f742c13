#pragma once
// Lets a world-space canvas (a name plate, a price tag over a merchant) draw
// through the scene's main camera. World-space canvases always draw through
// the camera on the object tagged "MainCamera", so this only has to make sure
// the scene has one when the canvas starts.
#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Canvas;
}

namespace game {

class MainCameraTargeting : public eng::Component {
  ENG_COMPONENT(MainCameraTargeting)
 public:
  eng::Handle<eng::ui::Canvas> canvas;

  void Start() override;

  static void Reflect(eng::TypeBuilder<MainCameraTargeting>& t);
};

}  // namespace game
