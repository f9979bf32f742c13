#pragma once
// One after-image of the ghost trail: it takes the colour its maker gave it
// when it first updates and fades from `startAlpha` of that colour to clear
// over `fadeSeconds` (its maker destroys it then).
#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class GhostAfterImage : public eng::Component {
  ENG_COMPONENT(GhostAfterImage)
 public:
  float startAlpha = 0.6f;
  float fadeSeconds = 0.5f;

  float age = 0;
  eng::Color madeColor{1, 1, 1, 1};
  eng::Handle<eng::SpriteRenderer> spriteRenderer;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<GhostAfterImage>& t);
};

}  // namespace game
