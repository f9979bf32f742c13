/*
 * Works out how many screen pixels one canvas unit covers, and keeps the canvas registered with
 * the world's UISystem while it is enabled.
 */
#include "Engine/UI/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/UI/UISystem.hpp"

namespace eng::ui {

float Canvas::ScaleFor(Vec2 screenSize) const {
  // Sizes of zero or below have no usable ratio or logarithm, so they give 1, as does scaling
  // switched off.
  if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
      screenSize.y <= 0)
    return 1;
  // Blending the logarithms keeps the blend fair: a screen twice as wide and
  // half as high as the reference scales by 1 at 0.5, not by 1.25.
  float byWidth = std::log2(screenSize.x / referenceResolution.x);
  float byHeight = std::log2(screenSize.y / referenceResolution.y);
  // For a 1920x1080 reference on a 2560x1080 screen the ratios are 1.333 and 1: Expand gives 1,
  // Shrink 1.333, and a blend at 0.5 about 1.155.
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::exp2(std::min(byWidth, byHeight));
    case ScreenMatchMode::Shrink:
      return std::exp2(std::max(byWidth, byHeight));
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  return std::exp2(Lerp(byWidth, byHeight, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

void Canvas::OnEnable() {
  if (auto* ui = world().GetSystem<UISystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = world().GetSystem<UISystem>()) ui->RemoveCanvas(*this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
      .Field("screenMatchMode", &Canvas::screenMatchMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace eng::ui
