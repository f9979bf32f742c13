#pragma once
// The camera: an orthographic view centred on its object's position. The
// object tagged "MainCamera" is the one the renderer draws through; other
// components move that object (following, shaking).
//
// orthographicSize is half the view's height in units; the width follows the
// screen's aspect, so 16:9 and 19.5:9 screens both show the same height.
#include "Engine/Core/Component.hpp"
#include "Engine/Render/RenderTypes.hpp"
#include "Engine/Render/Renderer.hpp"

namespace eng {

class World;

class Camera : public Component {
  ENG_COMPONENT(Camera)
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  // The camera on the object tagged "MainCamera" (null when there is none).
  static Camera* Main(const World& world);
  static Camera* Main();  // in CurrentWorld()

  // The screen it is drawn to, set by the renderer each frame (1280×720 until
  // then). A screenPixelsPerUnit of 0 derives it from orthographicSize.
  void SetOutput(SizeI pixels, float screenPixelsPerUnit = 0);
  SizeI outputSize() const { return output_; }
  float aspect() const { return output_.h > 0 ? float(output_.w) / float(output_.h) : 1.0f; }
  float screenPixelsPerUnit() const;

  Vec2 ViewSize() const;  // in units
  Bounds2D ViewBounds() const;
  // Screen points are output pixels from the top-left, y down; viewport points are 0..1 from the bottom-left.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec2 viewport) const;

  static void Reflect(TypeBuilder<Camera>& t);

 private:
  SizeI output_{1280, 720};
  float fixedPixelsPerUnit_ = 0;
};

}  // namespace eng
