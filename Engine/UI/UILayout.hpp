#pragma once
// One layout of every canvas: each element's rectangle on the screen, its
// clip (scroll views), whether it is hidden, in drawing order; and the touch
// test against it.
//
// Update keeps the last layout while nothing it was made from has changed:
// the same canvases and floating texts in the same order, the same screen,
// the same hierarchy of active objects under each canvas, the same components
// (added, removed, enabled), rectangles, scales and touch flags. The
// hierarchy is walked again only after an object somewhere was activated,
// deactivated, reparented, created or destroyed or a component attached,
// removed, enabled or disabled (Engine/Core/detail/HierarchyChanges.hpp);
// on other frames only the plain fields the elements were laid out from
// (rectangles, scales, touch flags) are compared, element by element in one
// flat pass, and an element whose fields changed is laid out again in place
// with its subtree. Any other difference lays everything out afresh.
// Floating texts follow the camera and their objects, so their points are
// placed again on every Update.
//
// Touch test: the topmost element under the point that stops touches (an
// image or label with raycastTarget, or any button, slider, scroll view or
// joystick) decides, and the touch goes to the nearest widget at or above it
// in the hierarchy. A point that is not on a button's drawn rectangle may
// still be on its touch area (at least 48 dp across, centred on it) when no
// element drawn above that button covers the point; of several such areas the
// one with the nearest centre wins.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "Engine/Math/Vec.hpp"
#include "Engine/Render/RenderTypes.hpp"

namespace eng {
class Object;
}

namespace eng::ui {

class Button;
class Canvas;
class FloatingText;
class Graphic;
class PointerTarget;
class RectTransform;
class ScrollView;

struct LaidOutElement {
  Object* object = nullptr;
  RectTransform* rect = nullptr;  // null for an object under a canvas without one (it fills its parent)
  RectF screenRect;
  Vec2 pixelsPerUnit{1, 1};  // absolute screen pixels per unit of this element
  RectF clip;
  bool clipped = false;
  bool hidden = false;           // a touch control while a gamepad is in use
  ScrollView* scroll = nullptr;  // the scroll view this element lies in
  Button* button = nullptr;
  PointerTarget* target = nullptr;  // the first widget on this object that takes touches
  bool stopsTouches = false;
  int layer = 0;

  bool Sees(Vec2 p) const { return !hidden && (!clipped || clip.Contains(p)); }
};

struct LayoutScreen {
  Vec2 size{1280, 720};
  bool hideTouchControls = false;
  std::function<Vec2(Vec3)> worldToScreen;  // null: world-space canvases are skipped
};

class UILayout {
 public:
  struct Layer {
    int order = 0;
    std::size_t first = 0, count = 0;  // elements of a canvas
    FloatingText* floating = nullptr;  // or one floating text
    Vec2 floatingPoint;
  };

  void Build(const std::vector<Canvas*>& canvases, const std::vector<FloatingText*>& floating,
             const LayoutScreen& screen);
  // Builds only when something the last layout was made from changed; true when it built.
  bool Update(const std::vector<Canvas*>& canvases, const std::vector<FloatingText*>& floating,
              const LayoutScreen& screen);
  // How many times the layout was made (not kept) so far: afresh, or in part
  // after some elements' own fields changed.
  uint64_t builds() const { return builds_; }
  // How many times Update walked the hierarchy to tell whether it changed.
  uint64_t walks() const { return walks_; }

  const std::vector<LaidOutElement>& elements() const { return elements_; }
  const std::vector<Layer>& layers() const { return layers_; }
  const LaidOutElement* Find(const Object* object) const;
  Vec2 screenSize() const { return screen_.size; }

  struct Hit {
    PointerTarget* target = nullptr;
    const LaidOutElement* element = nullptr;  // the element the touch landed on
  };
  Hit HitTest(Vec2 point, float minTouchPixels) const;
  // The widget that takes touches landing on this element: on it or the nearest above it.
  PointerTarget* ReceiverOf(const LaidOutElement& element) const;

  static RectF TouchArea(RectF drawn, float minTouchPixels);

 private:
  struct Mapping {
    Vec2 origin;  // screen position of the element's local (0, 0)
    Vec2 scale;   // screen pixels per local unit, signed (y is negative: up in canvas is down on screen)
    Vec2 Apply(Vec2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
  };
  // What a parent hands its children as they are laid out.
  struct Context {
    Mapping map;
    Vec2 min, max;  // the parent's rectangle in its own units
    RectF clip;
    bool clipped = false;
    bool hidden = false;
    ScrollView* scroll = nullptr;
    RectF scrollRect;
    int layer = 0;
    int depth = 0;  // below the canvas
  };
  struct Root {
    int order;
    uint64_t serial;
    Canvas* canvas;
    FloatingText* text;
  };
  // What an element was laid out from, to tell whether it would come out the same.
  struct ElementInputs {
    uint64_t serial = 0;
    int depth = 0;  // with the order of the elements, this pins down the hierarchy
    uint64_t componentsVersion = 0;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec3 localScale;
    std::size_t firstGraphic = 0, graphicCount = 0;
    ScrollView* ownScroll = nullptr;  // the scroll view on the element itself
  };
  struct RootInputs {
    Root root;
    Mapping map;
    Vec2 min, max;
  };
  static std::vector<Root> CollectRoots(const std::vector<Canvas*>& canvases,
                                        const std::vector<FloatingText*>& floating, const LayoutScreen& screen);
  // The canvas's own frame on this screen; false for a world-space canvas without a camera.
  static bool FrameOf(Canvas& canvas, const LayoutScreen& screen, Context& ctx, RectF& rect);
  enum class Verdict { kKept, kFieldsChanged, kChanged };
  Verdict Compare(const std::vector<Root>& roots, const LayoutScreen& screen);
  bool FieldsUnchanged(std::size_t element) const;
  bool SubtreeUnchanged(const Object& object, int depth, std::size_t& next) const;
  // Lays out again, in place, the elements whose own fields changed, with their
  // subtrees; false when one of them is a canvas (then only a fresh layout will do).
  bool RelayChangedElements();
  void Visit(Object& object, const Context& parent);
  std::size_t Place(Object& object, RectTransform* rt, RectF rect, Vec2 size, Vec2 pixelsPerUnit, const Context& ctx);
  void AddChildren(Object& object, RectF rect, const Context& ctx, std::size_t self);

  LayoutScreen screen_;
  std::vector<LaidOutElement> elements_;
  std::vector<Layer> layers_;
  std::unordered_map<const Object*, std::size_t> index_;
  std::vector<ElementInputs> inputs_;  // one per element
  std::vector<Context> parents_;       // one per element: what its parent handed it
  std::size_t rewriteAt_ = 0;          // where Place writes while relaying in place
  bool rewriting_ = false;
  std::vector<RootInputs> roots_;  // one per layer
  std::vector<const Graphic*> graphics_;
  bool built_ = false;
  uint64_t builds_ = 0;
  uint64_t walks_ = 0;
  uint64_t hierarchyChanges_ = 0;  // the count when the hierarchy was last seen to match
};

}  // namespace eng::ui
