/*
 * Runs the UI of one world: it keeps the list of live canvases and floating texts, turns them into
 * a layout, feeds input to the widgets and draws the result. Input, drawing and button lookup all
 * go through Relayout first, so they work on rectangles that match the current objects. The
 * attached renderer, if there is one, supplies the screen size, the dpi and the view for
 * world-space points; otherwise the stored values and the main camera do. Scripted clicks enter as
 * injected fingers and so take the same route as real touches.
 */
#include "Engine/UI/UISystem.hpp"

#include <algorithm>

#include "Engine/Render/Camera.hpp"
#include "Engine/Render/Renderer.hpp"
#include "Engine/Render/ScreenDrawer.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Canvas.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/UI/Graphic.hpp"

namespace eng::ui {

UISystem::~UISystem() {
  // The renderer may already be gone (it is not ours); the pass checks alive_.
  alive_.reset();
}

void UISystem::SetScreen(Vec2 sizePixels, float dpi) {
  size_ = sizePixels;
  // A dpi of zero or less falls back to 160, where one dp is one pixel; otherwise the touch sizes
  // derived from it would shrink to nothing or go negative. At 320 the 48 dp minimum becomes 96
  // pixels.
  dpi_ = dpi > 0 ? dpi : 160;
}

Vec2 UISystem::screenSize() const {
  if (renderer_) {
    SizeI s = renderer_->OutputSize();
    return {float(s.w), float(s.h)};
  }
  return size_;
}

float UISystem::dpi() const { return renderer_ ? renderer_->Dpi() : dpi_; }

void UISystem::AttachRenderer(Renderer& renderer) {
  // Removes the earlier pass first, so attaching twice does not draw the UI twice.
  DetachRenderer();
  renderer_ = &renderer;
  std::weak_ptr<int> alive = alive_;
  // The pass captures a weak reference beside the raw pointer, and tests it before touching this
  // object, because the renderer can still hold the pass after the system is destroyed.
  screenPass_ = renderer.AddScreenPass([this, alive](ScreenDrawer& d) {
    if (alive.lock()) Draw(d);
  });
}

void UISystem::DetachRenderer() {
  if (renderer_ && screenPass_ >= 0) renderer_->RemoveScreenPass(screenPass_);
  renderer_ = nullptr;
  screenPass_ = -1;
}

// Without a main camera worldToScreen stays empty, which the layout takes as a sign to skip
// world-space canvases.
LayoutScreen UISystem::Screen() const {
  LayoutScreen s;
  s.size = screenSize();
  s.hideTouchControls = !GetInput().OnScreenControlsInUse();
  // Through the view last drawn, which follows the camera between physics
  // steps; the camera's own transform without a renderer.
  if (Camera* camera = Camera::Main(world_)) {
    if (renderer_ && renderer_->HasDrawnView())
      s.worldToScreen = [renderer = renderer_](Vec3 p) { return renderer->WorldToScreen(p); };
    else
      s.worldToScreen = [camera](Vec3 p) { return camera->WorldToScreenPoint(p); };
  }
  return s;
}

// Handles of destroyed widgets are dropped before raw pointers are taken, so the layout receives
// no null entries. Buttons refresh their look on every call, even when Update kept the last
// layout.
const UILayout& UISystem::Relayout() {
  std::vector<Canvas*> canvases;
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
  for (const auto& h : canvases_) canvases.push_back(h.Get());
  std::vector<FloatingText*> floating;
  std::erase_if(floating_, [](const Handle<FloatingText>& h) { return !h; });
  for (const auto& h : floating_) floating.push_back(h.Get());
  layout_.Update(canvases, floating, Screen());
  for (const LaidOutElement& e : layout_.elements())
    if (e.button) e.button->RefreshVisual();
  return layout_;
}

void UISystem::BeforeFrame() {
  Relayout();
  // Routing needs the layout just brought up to date, and menu navigation follows once the touches
  // have been handed out.
  router_.Route(GetInput(), layout_, MinTouchPixels(), DragThresholdPixels());
  focus_.Update(layout_, GetInput());
}

void UISystem::AfterLateUpdate() { Relayout(); }

void UISystem::Draw(ScreenDrawer& drawer) {
  Relayout();
  float screenHeight = layout_.screenSize().y;
  for (const UILayout::Layer& layer : layout_.layers()) {
    if (layer.floating) {
      layer.floating->Draw(drawer, layer.floatingPoint, screenHeight);
      continue;
    }
    // A canvas layer is a run of the shared element list: first 4 and count 3 draws elements 4, 5
    // and 6, later ones over earlier ones.
    for (std::size_t i = layer.first; i < layer.first + layer.count; ++i) {
      const LaidOutElement& e = layout_.elements()[i];
      if (e.hidden) continue;
      // The clip is pushed and popped around each element, so it cannot leak into the next one.
      if (e.clipped) drawer.PushClip(e.clip);
      for (const auto& c : e.object->components()) {
        // One object may carry several graphics; they share its rectangle and are drawn in
        // component order.
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->enabled()) g->Draw(drawer, GraphicPlacement{e.screenRect, e.pixelsPerUnit});
      }
      if (e.clipped) drawer.PopClip();
    }
  }
  // Drawn after all layers so that the focus mark lies on top of them.
  focus_.DrawFocus(drawer, layout_, GetInput(), dpi());
}

// Takes the first match in world order. An inactive object or one without a Button is passed over,
// so it does not hide a later object of the same name.
Object* UISystem::FindButtonObject(std::string_view name) const {
  for (const auto& o : world_.objects())
    if (o->name() == name && o->activeInHierarchy() && o->GetComponent<Button>()) return o.get();
  return nullptr;
}

std::optional<Vec2> UISystem::ButtonCenter(std::string_view name) {
  Object* o = FindButtonObject(name);
  if (!o) return std::nullopt;
  const LaidOutElement* e = Relayout().Find(o);
  // An active button can still be absent from the layout, for example when it is under no canvas.
  if (!e) return std::nullopt;
  return Vec2{e->screenRect.x + e->screenRect.w * 0.5f, e->screenRect.y + e->screenRect.h * 0.5f};
}

bool UISystem::ClickObject(const std::string& name, bool down) {
  // Lifting goes by the remembered finger alone and does not look for the button, so it works even
  // if the press destroyed or deactivated it.
  if (!down) {
    auto it = scriptFingers_.find(name);
    if (it == scriptFingers_.end()) return false;
    GetInput().InjectFingerUp(it->second);
    scriptFingers_.erase(it);
    return true;
  }
  std::optional<Vec2> at = ButtonCenter(name);
  if (!at) return false;
  // A second press without a lift in between first raises the old finger, which would otherwise
  // stay down with its id forgotten.
  if (auto it = scriptFingers_.find(name); it != scriptFingers_.end()) GetInput().InjectFingerUp(it->second);
  PointerId id = nextScriptFinger_++;
  scriptFingers_[name] = id;
  GetInput().InjectFingerDown(id, *at);
  return true;
}

void UISystem::AddCanvas(Canvas& canvas) {
  // A canvas listed twice would be handed to the layout twice, so repeated announcements are
  // ignored.
  for (const auto& h : canvases_)
    if (h.Get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas) {
  // Also sweeps out handles whose canvas has already been destroyed.
  std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

void UISystem::AddFloatingText(FloatingText& text) {
  for (const auto& h : floating_)
    if (h.Get() == &text) return;
  floating_.emplace_back(&text);
}

void UISystem::RemoveFloatingText(FloatingText& text) {
  std::erase_if(floating_, [&](const Handle<FloatingText>& h) { return !h || h.Get() == &text; });
}

}  // namespace eng::ui
