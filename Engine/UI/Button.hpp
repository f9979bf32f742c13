#pragma once
// A button. Events: onPress when it goes down, onRelease when it comes up
// (or is let go for any other reason), onClick after onRelease when a finger
// lifted over it. Several fingers may hold it: it goes down with the first
// and comes up with the last, so one tap is one press, never several.
//
// Content fields: "interactable", "normalSprite", "pressedSprite",
// "disabledSprite" (shown on "targetImage", the Image on the same object
// unless set), "onClick", "onPress", "onRelease" (bindings, see UIEvent.hpp),
// and:
//   "releaseOnExit"  true for hold-type controls (movement): a finger that
//                    slides off lets it go, and can slide on to the next one.
//                    Otherwise the button stays down until the finger lifts,
//                    and clicks only if it lifts over the button.
//   "control"        a control name ("Jump", "Left", ...): the button is one of
//                    the on-screen controls. The keyboard and gamepad keys of
//                    that control press and release it like a finger would
//                    (while it is active); a hold-type one is down whenever
//                    its control is held, also when it appears under a key
//                    already down. It hides while the keyboard or a gamepad
//                    drives the controls. Code that reacts to the button
//                    should then not also poll that control itself.
//
// Touch areas are at least 48 dp across (9 mm) even when the button is
// drawn smaller; where enlarged areas overlap, the nearest centre wins.
// A finger that slides onto a button from empty space presses it. A button
// that is hidden, disabled or made non-interactable while down gets its
// release (without a click) at the start of the next frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Input/Control.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/PointerTarget.hpp"
#include "Engine/UI/UIEvent.hpp"

namespace eng::ui {

class Button : public Component, public PointerTarget {
  ENG_COMPONENT(Button)
 public:
  bool interactable = true;
  AssetRef<Sprite> normalSprite;
  AssetRef<Sprite> pressedSprite;
  AssetRef<Sprite> disabledSprite;
  Handle<Image> targetImage;
  std::string control;
  bool releaseOnExit = false;

  ClickEvent onClick;
  ClickEvent onPress;
  ClickEvent onRelease;

  bool isPressed() const { return !presses_.empty(); }
  // The control named by `control`, if it names one.
  std::optional<Control> boundControl() const { return ControlFromName(control); }
  void SetInteractable(bool on);

  // PointerTarget
  bool AcceptsPointers() const override;
  void PointerDown(PointerId id, Vec2 position) override;
  void PointerUp(PointerId id, Vec2 position, bool inside) override;
  void PointerCancel(PointerId id) override;

  // The bound control's keys, as one more source of presses.
  static constexpr PointerId kControlSource = INT64_MIN;
  void ControlDown() { Press(kControlSource); }
  void ControlUp(bool click) { Release(kControlSource, click); }
  bool HeldBy(PointerId source) const;

  // Shows the sprite of the current state when the state changed.
  void RefreshVisual();

  void Awake() override;
  static void Reflect(TypeBuilder<Button>& t);

 private:
  void Press(PointerId source);
  void Release(PointerId source, bool click);

  enum class Visual { Unset, Normal, Pressed, Disabled };
  std::vector<PointerId> presses_;
  Visual shown_ = Visual::Unset;
};

}  // namespace eng::ui
