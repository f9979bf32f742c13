#pragma once
// The on-screen joystick, fixed in place: a finger that goes down on it
// steers it until it lifts. The output is the finger's offset from the
// background's centre as a fraction of its radius (at most 1 long, y up),
// zero inside deadZone. The handle follows the finger, at most handleRange
// (a fraction of the radius) away from the centre.
//
// Without a finger on it, and with followControls, the joystick reports the
// keyboard's or gamepad's horizontal axis, so joystick mode moves the same
// way from either. Setting the handle range to 0 recentres the handle and
// zeroes the output (the finger still holding it steers again once it moves).
//
// Content fields: "handleRange" (1), "deadZone" (0), "background" (the
// RectTransform that gives centre and radius; its own by default), "handle",
// "followControls" (true). FixedJoystick is the same control under its own
// kind name.
#include <optional>

#include "Engine/Core/Component.hpp"
#include "Engine/UI/PointerTarget.hpp"
#include "Engine/UI/RectTransform.hpp"

namespace eng::ui {

class Joystick : public Component, public PointerTarget {
  ENG_COMPONENT(Joystick)
 public:
  float deadZone = 0;
  Handle<RectTransform> background;
  Handle<RectTransform> handle;
  bool followControls = true;

  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  bool IsHeld() const { return finger_.has_value(); }

  float HandleRange() const { return handleRange_; }
  void SetHandleRange(float range);

  bool AcceptsPointers() const override { return IsActiveAndEnabled(); }
  void PointerDown(PointerId id, Vec2 position) override;
  void PointerDrag(PointerId id, Vec2 position) override;
  void PointerUp(PointerId id, Vec2 position, bool inside) override;
  void PointerCancel(PointerId id) override;

  template <typename T>
  static void ReflectJoystick(TypeBuilder<T>& t);
  static void Reflect(TypeBuilder<Joystick>& t) { ReflectJoystick(t); }

 private:
  void Steer(Vec2 position);
  void Recentre();
  void PlaceHandle();
  float handleRange_ = 1;
  Vec2 input_{};
  std::optional<PointerId> finger_;
};

class FixedJoystick : public Joystick {
  ENG_COMPONENT(FixedJoystick)
 public:
  static void Reflect(TypeBuilder<FixedJoystick>& t) { ReflectJoystick(t); }
};

template <typename T>
void Joystick::ReflectJoystick(TypeBuilder<T>& t) {
  t.Field("deadZone", &Joystick::deadZone)
      .Field("background", &Joystick::background)
      .Field("handle", &Joystick::handle)
      .Field("followControls", &Joystick::followControls)
      .template Property<float>(
          "handleRange", [](const T& j) { return j.HandleRange(); }, [](T& j, const float& v) { j.SetHandleRange(v); });
}

}  // namespace eng::ui
