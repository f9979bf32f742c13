#pragma once
// A sprite mask: sprite renderers whose maskInteraction is VisibleInsideMask
// show only where a mask covers them; VisibleOutsideMask ones only where none
// does. The mask itself is not drawn.
//
// The covered area is the bounding rectangle of the mask's sprite on screen,
// not its exact outline: placeholder art is rectangular, and clipping to a
// rectangle costs nothing. Every enabled mask in the scene applies to every
// masked sprite, whatever their sorting layers.
//
// Content fields: "sprite", "enabled".
#include "Engine/Core/Component.hpp"
#include "Engine/Render/RenderTypes.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {

class SpriteMask : public Component {
  ENG_COMPONENT(SpriteMask)
 public:
  AssetRef<Sprite> sprite;

  Bounds2D bounds() const;  // world-space box the mask covers

  static void Reflect(TypeBuilder<SpriteMask>& t);
};

}  // namespace eng
