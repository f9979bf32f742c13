#pragma once
// A trail: the path its object moved along over the last `time` seconds,
// drawn as a ribbon that narrows from startWidth (at the object) to endWidth
// and shades from startColor to endColor. Points are recorded once per frame
// after the late updates (InstallRender), in scaled time.
//
// Content fields: "time", "startWidth", "endWidth", "startColor", "endColor",
// "minVertexDistance", "emitting", "sortingLayer", "sortingOrder".
#include <deque>
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Render/RenderTypes.hpp"

namespace eng {

class TrailRenderer : public Component {
  ENG_COMPONENT(TrailRenderer)
 public:
  float time = 0.5f;
  float startWidth = 0.2f;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;
  bool emitting = true;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  struct Point {
    Vec2 position;
    double time = 0;
  };
  // Oldest first.
  const std::deque<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }
  // Adds the object's position when it has moved far enough, and drops points older than `time`.
  void Record(double now);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<TrailRenderer>& t);

 private:
  std::deque<Point> points_;
};

}  // namespace eng
