/*
 * Turns one finger's position into a steering vector. Pointer events set or clear the finger,
 * Steer computes the vector, and PlaceHandle mirrors it on the handle, so a change to the vector
 * must be followed by PlaceHandle.
 */
#include "Engine/UI/Joystick.hpp"

#include <cmath>

#include "Engine/Input/Input.hpp"

namespace eng::ui {

float Joystick::Horizontal() const {
  // A held stick wins over the keys, even while the dead zone keeps it at zero.
  if (finger_) return input_.x;
  return followControls ? static_cast<float>(GetInput().RawHorizontal()) : 0.0f;
}

float Joystick::Vertical() const { return finger_ ? input_.y : 0.0f; }

void Joystick::SetHandleRange(float range) {
  handleRange_ = std::isnan(range) ? 0.0f : std::fabs(range);
  if (handleRange_ == 0) input_ = {};
  PlaceHandle();
}

void Joystick::PointerDown(PointerId id, Vec2 position) {
  if (finger_) return;  // one finger steers at a time
  finger_ = id;
  Steer(position);
}

void Joystick::PointerDrag(PointerId id, Vec2 position) {
  if (finger_ == id) Steer(position);
}

void Joystick::PointerUp(PointerId id, Vec2, bool) {
  if (finger_ == id) Recentre();
}

void Joystick::PointerCancel(PointerId id) {
  if (finger_ == id) Recentre();
}

void Joystick::Recentre() {
  finger_.reset();
  input_ = {};
  PlaceHandle();
}

void Joystick::Steer(Vec2 position) {
  RectTransform* bg = background ? background.Get() : GetComponent<RectTransform>();
  if (!bg || bg->screenRect().Empty()) return;
  RectF r = bg->screenRect();
  Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  // Screen y runs down, hence the minus. On a 200x200 background, 100 right and 100 up of the
  // centre gives (1, 1), cut to about (0.71, 0.71).
  Vec2 v{(position.x - centre.x) / (r.w * 0.5f), -(position.y - centre.y) / (r.h * 0.5f)};
  float length = v.Length();
  if (length > 1) v = v / length;
  if (length < deadZone) v = {};
  input_ = v;
  PlaceHandle();
}

void Joystick::PlaceHandle() {
  RectTransform* h = handle.Get();
  if (!h) return;
  RectTransform* bg = background ? background.Get() : GetComponent<RectTransform>();
  Vec2 radius = bg ? Vec2{bg->sizeDelta.x * 0.5f, bg->sizeDelta.y * 0.5f} : Vec2{0, 0};
  // Before the first layout sizeDelta stands in for the real size.
  if (bg && bg->laidOut()) radius = bg->size() * 0.5f;
  h->anchoredPosition = {input_.x * radius.x * handleRange_, input_.y * radius.y * handleRange_};
}

}  // namespace eng::ui
