#pragma once
// The UI's part of the frame:
//   BeforeFrame      brings the layout up to date and hands this frame's
//                    touches, wheel and control edges to the widgets, then the
//                    keyboard and gamepad's menu navigation (FocusNavigator.hpp)
//                    (so their handlers run before the frame's updates; in
//                    unscaled time, so a paused game still takes clicks);
//   AfterLateUpdate  brings the layout up to date (what game code changed);
//   Draw             the renderer's screen pass: brings the layout up to date
//                    (after the end-of-frame destroys) and draws.
// Bringing it up to date lays out afresh only when something it depends on
// changed (see UILayout::Update), so a frame lays out at most once unless the
// end-of-frame commit changes the UI.
// Without a renderer the screen is SetScreen's (1280×720 at 160 dpi unless
// told otherwise); with one, its output size and DPI.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Handle.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/UI/FocusNavigator.hpp"
#include "Engine/UI/PointerRouter.hpp"
#include "Engine/UI/UILayout.hpp"

namespace eng {
class Renderer;
class ScreenDrawer;
}  // namespace eng

namespace eng::ui {

class Canvas;
class FloatingText;

class UISystem : public WorldSystem {
 public:
  explicit UISystem(World& world) : world_(world) {}
  ~UISystem() override;

  void BeforeFrame() override;
  void AfterLateUpdate() override;
  void Draw(ScreenDrawer& drawer);

  // ---- The screen ----
  void SetScreen(Vec2 sizePixels, float dpi);
  Vec2 screenSize() const;
  float dpi() const;
  // 48 dp: the smallest touch area of a button (9 mm).
  float MinTouchPixels() const { return 48.0f * dpi() / 160.0f; }
  // 8 dp: how far a finger moves before a scroll view takes the drag.
  float DragThresholdPixels() const { return 8.0f * dpi() / 160.0f; }

  // The renderer must stay alive until DetachRenderer (or this system goes).
  void AttachRenderer(Renderer& renderer);
  void DetachRenderer();

  // The layout as of now (laid out afresh if anything changed). It holds raw pointers: use it at once.
  const UILayout& Relayout();

  // Where a finger would press the button on the active object named `name`
  // (the centre of its drawn rectangle), laid out now.
  std::optional<Vec2> ButtonCenter(std::string_view name);
  // Scripted "click NAME": a finger down at the button's centre (down) or up
  // again (!down), as a real finger would. False when there is no such
  // active button (or, for !down, no scripted finger on it).
  bool ClickObject(const std::string& name, bool down);

  PointerRouter& router() { return router_; }
  FocusNavigator& focus() { return focus_; }

  // Widgets announce themselves.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddFloatingText(FloatingText& text);
  void RemoveFloatingText(FloatingText& text);

 private:
  LayoutScreen Screen() const;
  Object* FindButtonObject(std::string_view name) const;

  World& world_;
  UILayout layout_;
  PointerRouter router_;
  FocusNavigator focus_;
  std::vector<Handle<Canvas>> canvases_;
  std::vector<Handle<FloatingText>> floating_;
  Renderer* renderer_ = nullptr;
  int screenPass_ = -1;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // lets the screen pass outlive this system safely
  Vec2 size_{1280, 720};
  float dpi_ = 160;
  std::map<std::string, PointerId> scriptFingers_;
  PointerId nextScriptFinger_ = Input::kScriptClickPointer + 1;
};

}  // namespace eng::ui
