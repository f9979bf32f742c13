#pragma once
// What UI elements that draw something share: a colour (alpha fades the
// element) and whether touches stop at it.
#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Render/RenderTypes.hpp"

namespace eng {
class ScreenDrawer;
}

namespace eng::ui {

// Where a graphic lands this frame.
struct GraphicPlacement {
  RectF rect;          // screen pixels
  Vec2 pixelsPerUnit;  // screen pixels per canvas unit (absolute)
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Touches on it stop here (and go to the nearest button, slider, scroll
  // view or joystick at or above it in the hierarchy).
  bool raycastTarget = true;

  virtual void Draw(ScreenDrawer& drawer, const GraphicPlacement& placement) = 0;
};

}  // namespace eng::ui
