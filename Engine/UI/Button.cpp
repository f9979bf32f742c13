/*
 * Turns presses from fingers and from the bound control into button events and a matching sprite.
 * Each source is kept once in presses_, and Press and Release fire events only when that list
 * stops being empty or becomes empty again. RefreshVisual derives the look from interactable and
 * presses_.
 */
#include "Engine/UI/Button.hpp"

#include <algorithm>

#include "Engine/Core/Object.hpp"

namespace eng::ui {

void Button::Awake() {
  if (!targetImage) targetImage = GetComponent<Image>();
  // Keeps the image's own sprite before RefreshVisual can replace it, so there is one to return to
  // after a press.
  if (!normalSprite && targetImage) normalSprite = targetImage->sprite;
  RefreshVisual();
}

void Button::SetInteractable(bool on) {
  interactable = on;
  RefreshVisual();
}

bool Button::AcceptsPointers() const { return interactable && IsActiveAndEnabled(); }

bool Button::HeldBy(PointerId source) const {
  return std::find(presses_.begin(), presses_.end(), source) != presses_.end();
}

void Button::Press(PointerId source) {
  if (HeldBy(source)) return;
  presses_.push_back(source);
  if (presses_.size() > 1) return;
  RefreshVisual();
  onPress.Invoke();
}

void Button::Release(PointerId source, bool click) {
  auto it = std::find(presses_.begin(), presses_.end(), source);
  if (it == presses_.end()) return;
  presses_.erase(it);
  // With fingers A and B down, lifting A fires nothing; lifting B fires onRelease, and only B's
  // click flag counts.
  if (!presses_.empty()) return;
  RefreshVisual();
  onRelease.Invoke();
  // Read after onRelease has run, so a handler that makes the button non-interactable also stops
  // the click.
  if (click && interactable) onClick.Invoke();
}

void Button::PointerDown(PointerId id, Vec2 /*position*/) { Press(id); }
void Button::PointerUp(PointerId id, Vec2 /*position*/, bool inside) { Release(id, inside); }
void Button::PointerCancel(PointerId id) { Release(id, false); }

void Button::RefreshVisual() {
  Visual want = !interactable ? Visual::Disabled : isPressed() ? Visual::Pressed : Visual::Normal;
  if (want == shown_) return;
  shown_ = want;
  Image* image = targetImage.Get();
  if (!image) return;
  const AssetRef<Sprite>& chosen = want == Visual::Disabled  ? disabledSprite
                                   : want == Visual::Pressed ? pressedSprite
                                                             : normalSprite;
  // A state without its own sprite shows the normal one; with neither set, the image stays as it
  // is.
  if (chosen)
    image->sprite = chosen;
  else if (normalSprite)
    image->sprite = normalSprite;
}

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Field("normalSprite", &Button::normalSprite)
      .Field("pressedSprite", &Button::pressedSprite)
      .Field("disabledSprite", &Button::disabledSprite)
      .Field("targetImage", &Button::targetImage)
      .Field("control", &Button::control)
      .Field("releaseOnExit", &Button::releaseOnExit)
      .Op("SetInteractable", &Button::SetInteractable);
  EventField(t, "onClick", &Button::onClick);
  EventField(t, "onPress", &Button::onPress);
  EventField(t, "onRelease", &Button::onRelease);
}

}  // namespace eng::ui
