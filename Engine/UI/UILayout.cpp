/*
 * Turns canvases and their object trees into a flat list of screen rectangles in drawing order,
 * and finds what a touch lands on. Update compares the recorded inputs with the current ones and
 * then keeps the result, lays out the changed subtrees again in place, or rebuilds everything.
 * Build and Visit walk parents before children, handing each child a Context with the mapping,
 * bounds, clip and scroll view of its parent. elements_, inputs_ and parents_ run in parallel, one
 * entry per placed object, so a subtree is one contiguous run. HitTest reads that list backwards,
 * because later elements lie on top.
 */
#include "Engine/UI/UILayout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/Object.hpp"
#include "Engine/Core/detail/HierarchyChanges.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Canvas.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/UI/Graphic.hpp"
#include "Engine/UI/Joystick.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/ScrollView.hpp"

namespace eng::ui {

namespace {

// Accepts the corners in any order, which matters because the canvas y axis points up while the
// screen's points down. (10, 80) and (60, 20) give x 10, y 20, width 50, height 60.
RectF RectFromCorners(Vec2 a, Vec2 b) {
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

PointerTarget* FirstTarget(const Object& object) {
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* t = dynamic_cast<PointerTarget*>(c.get())) return t;
  }
  return nullptr;
}

bool StopsTouches(const Object& object) {
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (dynamic_cast<PointerTarget*>(c.get())) return true;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
  }
  return false;
}

// Unlike the two functions above, this one also counts disabled components.
bool IsTouchControl(const Object& object) {
  for (const auto& c : object.components()) {
    if (auto* b = dynamic_cast<Button*>(c.get()); b && !b->control.empty()) return true;
    if (dynamic_cast<Joystick*>(c.get())) return true;
  }
  return false;
}

}  // namespace

RectF UILayout::TouchArea(RectF drawn, float minTouchPixels) {
  // Grows each side that is too short about the centre. A 40x20 rect at (100, 100) with a minimum
  // of 48 becomes 48x48 at (96, 86).
  float w = std::max(drawn.w, minTouchPixels), h = std::max(drawn.h, minTouchPixels);
  return {drawn.x + (drawn.w - w) * 0.5f, drawn.y + (drawn.h - h) * 0.5f, w, h};
}

std::vector<UILayout::Root> UILayout::CollectRoots(const std::vector<Canvas*>& canvases,
                                                   const std::vector<FloatingText*>& floating,
                                                   const LayoutScreen& screen) {
  std::vector<Root> roots;
  for (Canvas* c : canvases) {
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (c->renderMode == Canvas::RenderMode::WorldSpace && !screen.worldToScreen) continue;  // no camera to place it
    Object* parent = c->object().parent();
    if (parent && parent->GetComponentInParent<Canvas>()) continue;  // drawn as part of its outer canvas
    roots.push_back({c->sortingOrder, c->object().serial(), c, nullptr});
  }
  if (screen.worldToScreen)
    for (FloatingText* f : floating)
      if (f && f->IsActiveAndEnabled()) roots.push_back({f->sortingOrder, f->object().serial(), nullptr, f});
  // Later roots are drawn above earlier ones. Equal sorting orders fall back to the object's
  // serial, so the order does not depend on how the input lists were arranged.
  std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
  });
  return roots;
}

bool UILayout::FrameOf(Canvas& canvas, const LayoutScreen& screen, Context& ctx, RectF& rect) {
  Object& object = canvas.object();
  if (canvas.renderMode == Canvas::RenderMode::ScreenSpace) {
    float s = canvas.ScaleFor(screen.size);
    // Canvas units start at the bottom left with y up, pixels at the top left with y down, hence
    // the negative y scale. On a 1920x1080 screen with s = 2 the canvas is 960x540 units; (0, 0)
    // lands on pixel (0, 1080) and (960, 540) on (1920, 0).
    ctx.map = {{0, screen.size.y}, {s, -s}};
    ctx.min = {0, 0};
    ctx.max = {screen.size.x / s, screen.size.y / s};
    rect = {0, 0, screen.size.x, screen.size.y};
    return true;
  }
  if (!screen.worldToScreen) return false;
  RectTransform* rt = object.GetComponent<RectTransform>();
  Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec3 p = object.transform().position();
  Vec3 ls = object.transform().lossyScale();
  Vec2 o = screen.worldToScreen(p);
  // One world unit along x and along y is projected to get pixels per unit at the canvas position.
  // Only the matching screen component of each step is used, so the mapping is a plain scale per
  // axis without rotation.
  Vec2 ex = screen.worldToScreen(p + Vec3{1, 0, 0}) - o;
  Vec2 ey = screen.worldToScreen(p + Vec3{0, 1, 0}) - o;
  ctx.map = {o, {ex.x * ls.x, ey.y * ls.y}};
  // The local origin is the pivot. The default 100x100 size with a centred pivot runs from -50 to
  // 50 on both axes.
  ctx.min = {-size.x * pivot.x, -size.y * pivot.y};
  ctx.max = {size.x * (1 - pivot.x), size.y * (1 - pivot.y)};
  rect = RectFromCorners(ctx.map.Apply(ctx.min), ctx.map.Apply(ctx.max));
  return true;
}

bool UILayout::Update(const std::vector<Canvas*>& canvases, const std::vector<FloatingText*>& floating,
                      const LayoutScreen& screen) {
  std::vector<Root> roots = CollectRoots(canvases, floating, screen);
  Verdict verdict = Compare(roots, screen);
  // Changed fields are first laid out again in place; if that fails because a canvas's own element
  // changed, the full Build follows.
  if (verdict == Verdict::kChanged || (verdict == Verdict::kFieldsChanged && !RelayChangedElements())) {
    Build(canvases, floating, screen);
    return true;
  }
  // The projection may have moved even when nothing else changed, so the floating points are
  // projected anew. Compare has already matched the floating roots and whether worldToScreen is
  // set, so the call below has a function to use.
  screen_ = screen;
  for (Layer& layer : layers_)
    if (layer.floating) layer.floatingPoint = screen.worldToScreen(layer.floating->transform().position());
  return verdict == Verdict::kFieldsChanged;
}

UILayout::Verdict UILayout::Compare(const std::vector<Root>& roots, const LayoutScreen& screen) {
  constexpr Verdict kChanged = Verdict::kChanged;
  // The cheap tests on the roots and the screen come first; the elements are examined only when
  // these all match.
  if (!built_ || roots.size() != roots_.size()) return kChanged;
  if (screen.size.x != screen_.size.x || screen.size.y != screen_.size.y) return kChanged;
  if (screen.hideTouchControls != screen_.hideTouchControls) return kChanged;
  if (bool(screen.worldToScreen) != bool(screen_.worldToScreen)) return kChanged;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const Root& now = roots[i];
    const RootInputs& was = roots_[i];
    if (now.canvas != was.root.canvas || now.text != was.root.text || now.serial != was.root.serial ||
        now.order != was.root.order)
      return kChanged;
    if (!now.canvas) continue;
    Context ctx;
    RectF rect;
    if (!FrameOf(*now.canvas, screen, ctx, rect)) return kChanged;
    // A camera move reaches a world-space canvas through its mapping, so comparing the frame
    // catches it without comparing the projection functions.
    if (ctx.map.origin != was.map.origin || ctx.map.scale != was.map.scale || ctx.min != was.min || ctx.max != was.max)
      return kChanged;
  }
  const uint64_t changes = detail::HierarchyChanges();
  if (changes == hierarchyChanges_) {
    // The hierarchy is as it was, so every recorded pointer is still live.
    for (std::size_t i = 0; i < elements_.size(); ++i)
      if (!FieldsUnchanged(i)) return Verdict::kFieldsChanged;
    return Verdict::kKept;
  }
  // Something in the hierarchy changed, perhaps outside these canvases. Walking the live trees
  // tells whether what was laid out is affected; any difference here, even in a field, leads to a
  // full rebuild.
  walks_ += 1;
  std::size_t next = 0;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (!roots[i].canvas) continue;
    // Each root added exactly one layer in Build, so i indexes both lists. The walk of a canvas
    // must start where its recorded run starts, or the previous canvas has lost or gained
    // elements.
    if (next != layers_[i].first || !SubtreeUnchanged(roots[i].canvas->object(), 0, next)) return kChanged;
  }
  // Leftover elements would mean that objects at the end of the list are gone.
  if (next != elements_.size()) return kChanged;
  // Remembering the new count lets the next Update take the shorter path above again.
  hierarchyChanges_ = changes;
  return Verdict::kKept;
}

bool UILayout::RelayChangedElements() {
  builds_ += 1;
  std::size_t i = 0;
  while (i < elements_.size()) {
    if (FieldsUnchanged(i)) {
      ++i;
      continue;
    }
    // A canvas's own element gets its rect from FrameOf and has no parent context to repeat, so
    // the caller has to rebuild. Elements already rewritten do no harm, as Build clears the lists.
    if (inputs_[i].depth == 0) return false;
    // The same hierarchy: the subtree comes out as the same run of elements.
    rewriting_ = true;
    // Place writes to this index and advances it, so after Visit it points just past the subtree.
    // If element 3 has two descendants, entries 3 to 5 are rewritten and the loop goes on at 6.
    // The lists do not grow meanwhile, which keeps the reference to parents_[i] valid.
    rewriteAt_ = i;
    Visit(*elements_[i].object, parents_[i]);
    rewriting_ = false;
    i = rewriteAt_;
  }
  return true;
}

// Follows the recorded pointers, so the caller must first know that they are live. Compare relies
// on the unchanged hierarchy count, SubtreeUnchanged on the serial and components version.
bool UILayout::FieldsUnchanged(std::size_t element) const {
  const LaidOutElement& e = elements_[element];
  const ElementInputs& in = inputs_[element];
  if (RectTransform* rt = e.rect) {
    if (rt->anchorMin != in.anchorMin || rt->anchorMax != in.anchorMax || rt->pivot != in.pivot ||
        rt->anchoredPosition != in.anchoredPosition || rt->sizeDelta != in.sizeDelta)
      return false;
  }
  if (e.object->transform().localScale() != in.localScale) return false;
  // raycastTarget can be switched without a change of components, so the answer is worked out
  // again from the recorded target and the graphics that were enabled at layout time.
  bool stops = e.target != nullptr;
  for (std::size_t g = in.firstGraphic; g < in.firstGraphic + in.graphicCount && !stops; ++g)
    stops = graphics_[g]->raycastTarget;
  if (stops != e.stopsTouches) return false;
  // A pending scroll to the top moves the content although no field differs yet, so it counts as a
  // change.
  return !(in.ownScroll && in.ownScroll->scrollToTopPending());
}

// Mirrors Visit: the same active objects in the same order, each from the same inputs.
// Recorded pointers are only compared, never followed, until the object's serial and
// components version show they still point at what was laid out.
bool UILayout::SubtreeUnchanged(const Object& object, int depth, std::size_t& next) const {
  if (next >= elements_.size()) return false;
  const LaidOutElement& e = elements_[next];
  const ElementInputs& in = inputs_[next];
  if (e.object != &object || in.serial != object.serial() || in.depth != depth ||
      in.componentsVersion != object.componentsVersion())
    return false;
  if (!FieldsUnchanged(next)) return false;
  ++next;
  for (const Object* child : object.children()) {
    // Inactive children have no element, so next must not advance for them.
    if (!child->activeInHierarchy()) continue;
    if (!SubtreeUnchanged(*child, depth + 1, next)) return false;
  }
  return true;
}

void UILayout::Build(const std::vector<Canvas*>& canvases, const std::vector<FloatingText*>& floating,
                     const LayoutScreen& screen) {
  screen_ = screen;
  elements_.clear();
  layers_.clear();
  index_.clear();
  inputs_.clear();
  parents_.clear();
  roots_.clear();
  graphics_.clear();
  built_ = true;
  builds_ += 1;
  hierarchyChanges_ = detail::HierarchyChanges();

  for (const Root& root : CollectRoots(canvases, floating, screen)) {
    if (root.text) {
      Layer layer;
      layer.order = root.order;
      layer.floating = root.text;
      layer.floatingPoint = screen.worldToScreen(root.text->transform().position());
      layers_.push_back(layer);
      // A floating text has no elements, but it still takes one entry in both layers_ and roots_
      // to keep their indices aligned.
      roots_.push_back({root, {}, {}, {}});
      continue;
    }
    Object& object = root.canvas->object();
    RectTransform* rt = object.GetComponent<RectTransform>();
    Context ctx;
    ctx.layer = static_cast<int>(layers_.size());
    RectF rect;
    if (!FrameOf(*root.canvas, screen, ctx, rect)) continue;
    Layer layer;
    layer.order = root.order;
    layer.first = elements_.size();
    // The y scale of the map may be negative; pixels per unit are a size and drop the sign.
    Vec2 ppu{std::fabs(ctx.map.scale.x), std::fabs(ctx.map.scale.y)};
    std::size_t self = Place(object, rt, rect, ctx.max - ctx.min, ppu, ctx);
    // A placeholder that keeps parents_ parallel to elements_; canvas elements are not laid out
    // again from it.
    parents_.push_back({});
    AddChildren(object, rect, ctx, self);
    layer.count = elements_.size() - layer.first;
    layers_.push_back(layer);
    roots_.push_back({root, ctx.map, ctx.min, ctx.max});
  }
}

std::size_t UILayout::Place(Object& object, RectTransform* rt, RectF rect, Vec2 size, Vec2 ppu, const Context& ctx) {
  if (rt) rt->SetLayoutResult(rect, size, ppu);
  LaidOutElement e;
  e.object = &object;
  e.rect = rt;
  e.screenRect = rect;
  e.pixelsPerUnit = ppu;
  e.clip = ctx.clip;
  e.clipped = ctx.clipped;
  // Hiding is inherited through the context, so the children of a hidden control are hidden too,
  // whatever components they have.
  e.hidden = ctx.hidden || (screen_.hideTouchControls && IsTouchControl(object));
  e.scroll = ctx.scroll;
  e.button = object.GetComponent<Button>();
  if (e.button && !e.button->enabled()) e.button = nullptr;
  e.target = FirstTarget(object);
  e.stopsTouches = StopsTouches(object);
  e.layer = ctx.layer;

  // Snapshot of what this element was laid out from, for FieldsUnchanged to compare with later. An
  // input that affects layout but is not recorded here would leave a stale result on screen.
  ElementInputs in;
  in.serial = object.serial();
  in.depth = ctx.depth;
  in.componentsVersion = object.componentsVersion();
  if (rt) {
    in.anchorMin = rt->anchorMin;
    in.anchorMax = rt->anchorMax;
    in.pivot = rt->pivot;
    in.anchoredPosition = rt->anchoredPosition;
    in.sizeDelta = rt->sizeDelta;
  }
  in.localScale = object.transform().localScale();
  if (auto* scroll = object.GetComponent<ScrollView>(); scroll && scroll->enabled()) in.ownScroll = scroll;
  if (rewriting_) {
    // Same object, same components: its graphics are already listed.
    const std::size_t at = rewriteAt_++;
    in.firstGraphic = inputs_[at].firstGraphic;
    in.graphicCount = inputs_[at].graphicCount;
    elements_[at] = e;
    inputs_[at] = in;
    return at;
  }
  // The graphics of one element are stored side by side, so a start and a count are enough to find
  // them.
  in.firstGraphic = graphics_.size();
  for (const auto& c : object.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled()) graphics_.push_back(g);
  in.graphicCount = graphics_.size() - in.firstGraphic;
  index_[&object] = elements_.size();
  elements_.push_back(e);
  inputs_.push_back(in);
  return elements_.size() - 1;
}

// The element is passed by index, not by reference, because elements_ can reallocate while the
// children are added.
void UILayout::AddChildren(Object& object, RectF rect, const Context& ctx, std::size_t self) {
  Context child = ctx;
  child.hidden = elements_[self].hidden;
  if (auto* scroll = object.GetComponent<ScrollView>(); scroll && scroll->enabled()) {
    // Nested scroll views clip to the overlap of their rects. The scroll view's own element was
    // placed before this and keeps the outer clip.
    child.clip = ctx.clipped ? RectF::Intersect(ctx.clip, rect) : rect;
    child.clipped = true;
    child.scroll = scroll;
    child.scrollRect = rect;
  }
  for (Object* c : object.children()) Visit(*c, child);
}

void UILayout::Visit(Object& object, const Context& parent) {
  if (!object.activeInHierarchy()) return;
  RectTransform* rt = object.GetComponent<RectTransform>();
  Vec2 anchorMin = rt ? rt->anchorMin : Vec2{0, 0};
  // An object without a RectTransform fills its parent: anchors at opposite corners and no extra
  // size.
  Vec2 anchorMax = rt ? rt->anchorMax : Vec2{1, 1};
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec2 sizeDelta = rt ? rt->sizeDelta : Vec2{0, 0};
  Vec2 parentSize = parent.max - parent.min;
  Vec2 aMin{parent.min.x + anchorMin.x * parentSize.x, parent.min.y + anchorMin.y * parentSize.y};
  Vec2 aMax{parent.min.x + anchorMax.x * parentSize.x, parent.min.y + anchorMax.y * parentSize.y};
  // sizeDelta adds to the distance between the anchors. In a parent 200 units wide, anchors 0 and
  // 1 with a delta of -20 give 180; both anchors at 0.5 with a delta of 40 give 40.
  Vec2 size = aMax - aMin + sizeDelta;
  Vec3 ls = object.transform().localScale();
  Vec2 lmin{-size.x * pivot.x, -size.y * pivot.y};
  Vec2 lmax{size.x * (1 - pivot.x), size.y * (1 - pivot.y)};

  auto place = [&](Vec2 anchored, Mapping& own) {
    // The pivot point lies between the anchors in the pivot's proportion, then moves by the
    // anchored position. The object's own scale applies only after that, so it grows or shrinks
    // about its pivot without moving it.
    Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivot.x + anchored.x, aMin.y + (aMax.y - aMin.y) * pivot.y + anchored.y};
    own = {parent.map.Apply(pivotPos), {parent.map.scale.x * ls.x, parent.map.scale.y * ls.y}};
    return RectFromCorners(own.Apply(lmin), own.Apply(lmax));
  };
  Mapping own;
  Vec2 anchored = rt ? rt->anchoredPosition : Vec2{0, 0};
  RectF rect = place(anchored, own);

  // The context passes the nearest scroll view down the tree, so its content is found here even
  // when it is not a direct child.
  if (rt && parent.scroll && parent.scroll->content.Get() == rt) {
    Vec2 shift = parent.scroll->CorrectionFor(rect, parent.scrollRect);
    if (shift.x != 0 || shift.y != 0) {
      // The shift is in pixels and the anchored position in parent units. With a y scale of -2, a
      // shift of 30 pixels down changes y by -15. An axis with zero scale is left alone to avoid
      // dividing by zero.
      if (parent.map.scale.x != 0) anchored.x += shift.x / parent.map.scale.x;
      if (parent.map.scale.y != 0) anchored.y += shift.y / parent.map.scale.y;
      // Written back before Place records the inputs; otherwise the next Compare would see the
      // corrected position as a change.
      rt->anchoredPosition = anchored;
      rect = place(anchored, own);
    }
  }

  Context ctx = parent;
  ctx.depth = parent.depth + 1;
  ctx.map = own;
  ctx.min = lmin;
  ctx.max = lmax;
  // The element must be in the list before its children are visited; both the drawing order and
  // the in-place rewrite depend on it.
  std::size_t self = Place(object, rt, rect, size, {std::fabs(own.scale.x), std::fabs(own.scale.y)}, ctx);
  if (rewriting_)
    parents_[self] = parent;
  else
    parents_.push_back(parent);
  AddChildren(object, rect, ctx, self);
}

// The pointer leads into elements_, so use it only until the next Update. Null means the object
// was not laid out.
const LaidOutElement* UILayout::Find(const Object* object) const {
  auto it = index_.find(object);
  return it == index_.end() ? nullptr : &elements_[it->second];
}

PointerTarget* UILayout::ReceiverOf(const LaidOutElement& element) const {
  // Climbing lets a touch on a label or icon reach the enabled target on one of its ancestors.
  for (const Object* o = element.object; o; o = o->parent()) {
    if (PointerTarget* t = FirstTarget(*o)) return t;
    if (o->GetComponent<Canvas>() && !o->parent()) break;
  }
  return nullptr;
}

UILayout::Hit UILayout::HitTest(Vec2 point, float minTouchPixels) const {
  int direct = -1;
  // From the end, so the first match is the topmost element drawn at the point.
  for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i) {
    const LaidOutElement& e = elements_[static_cast<std::size_t>(i)];
    if (e.stopsTouches && e.Sees(point) && e.screenRect.Contains(point)) {
      direct = i;
      break;
    }
  }
  PointerTarget* directTarget = direct >= 0 ? ReceiverOf(elements_[static_cast<std::size_t>(direct)]) : nullptr;
  // A button drawn right under the point wins over a neighbour whose enlarged area also reaches
  // it.
  if (directTarget && dynamic_cast<Button*>(directTarget))
    return {directTarget, &elements_[static_cast<std::size_t>(direct)]};

  // Enlarged touch areas of the buttons drawn above whatever the point is on.
  const LaidOutElement* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  // Starting above the direct hit keeps buttons covered by a panel out of reach. With no direct
  // hit, direct is -1 and the search starts at 0.
  for (std::size_t i = static_cast<std::size_t>(direct + 1); i < elements_.size(); ++i) {
    const LaidOutElement& e = elements_[i];
    if (!e.button || !e.Sees(point) || !TouchArea(e.screenRect, minTouchPixels).Contains(point)) continue;
    Vec2 centre{e.screenRect.x + e.screenRect.w * 0.5f, e.screenRect.y + e.screenRect.h * 0.5f};
    float d = Vec2::Distance(point, centre);
    // Where enlarged areas overlap, the nearest centre wins. With a minimum of 48, 20-pixel
    // buttons centred at x 50 and 80 both reach a touch at x 62; the distances are 12 and 18, so
    // the first gets it.
    if (d < bestDistance) {
      bestDistance = d;
      best = &e;
    }
  }
  if (best) return {best->button, best};
  // The target may be null here: the element still stops the touch although nothing handles it. An
  // empty Hit means that the point is on nothing.
  if (direct >= 0) return {directTarget, &elements_[static_cast<std::size_t>(direct)]};
  return {};
}

}  // namespace eng::ui
