// The world pass: everything drawn through the main camera, in sorting order.
#include <algorithm>
#include <cmath>

#include "Engine/Content/TileLayer.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/Detail/RendererImpl.hpp"
#include "Engine/Render/Detail/SpriteGeometry.hpp"
#include "Engine/Render/DrawInterpolation.hpp"
#include "Engine/Render/ParticleSystem.hpp"
#include "Engine/Render/SortingLayers.hpp"
#include "Engine/Render/SpriteMask.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Render/TrailRenderer.hpp"

namespace eng {
namespace {

// Half the view height in world units when the world has no main camera, so the screen then shows
// 10 units from top to bottom.
constexpr float kDefaultOrthographicSize = 5;
// 4,194,304 cells. A layer with a larger width times height gets no lookup grid, and DrawTiles
// walks its cell list instead.
constexpr size_t kMaxTileGridCells = size_t(1) << 22;

enum class ItemKind { Sprite, Tiles, Particles, Trail };

// One visible component, with its sort key (layer, order, serial) copied out so the sort need not
// touch the component. The pointer is borrowed from the world and used only within the same Run.
struct DrawItem {
  int layer = 0;
  int order = 0;
  uint64_t serial = 0;
  ItemKind kind = ItemKind::Sprite;
  Component* component = nullptr;
  DrawShift shift;  // where the object is drawn between the last two physics steps
};

// The origin is a point and takes the whole shift; the two axes are directions, so they are only
// turned.
render_detail::Affine2D Shifted(render_detail::Affine2D m, const DrawShift& shift) {
  if (shift.identity) return m;
  return {shift.Apply(m.origin), shift.Turn(m.ax), shift.Turn(m.ay)};
}

// Smallest box holding both `b` and `p`. Whatever `b` starts as stays inside the result, so
// callers seed it with a real point first.
Bounds2D Grow(Bounds2D b, Vec2 p) {
  b.min.x = std::min(b.min.x, p.x);
  b.min.y = std::min(b.min.y, p.y);
  b.max.x = std::max(b.max.x, p.x);
  b.max.y = std::max(b.max.y, p.y);
  return b;
}

Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// a minus b, as up to four disjoint rectangles.
void Subtract(const RectF& a, const RectF& b, std::vector<RectF>& out) {
  // Cuts full-width strips above and below the overlap, then left and right pieces only as tall as
  // the overlap, so none share area. Taking {4,4,2,2} from {0,0,10,10} gives {0,0,10,4},
  // {0,6,10,4}, {0,4,4,2} and {6,4,4,2}: 96 of 100 square pixels. When `b` covers `a`, nothing is
  // added.
  RectF i = RectF::Intersect(a, b);
  if (i.Empty()) {
    out.push_back(a);
    return;
  }
  if (i.y > a.y) out.push_back({a.x, a.y, a.w, i.y - a.y});
  if (i.bottom() < a.bottom()) out.push_back({a.x, i.bottom(), a.w, a.bottom() - i.bottom()});
  if (i.x > a.x) out.push_back({a.x, i.y, i.x - a.x, i.h});
  if (i.right() < a.right()) out.push_back({i.right(), i.y, a.right() - i.right(), i.h});
}

// Cuts each hole out of every piece the earlier holes left, so the result stays disjoint. Without
// holes it is `from` itself; when the holes cover `from` it is empty.
std::vector<RectF> SubtractAll(RectF from, const std::vector<RectF>& holes) {
  std::vector<RectF> pieces = {from}, next;
  for (const RectF& h : holes) {
    next.clear();
    for (const RectF& p : pieces) Subtract(p, h, next);
    pieces.swap(next);
  }
  return pieces;
}

// Holds the state of one frame's pass and is meant for a single Run: items_ and maskRects_ are
// only appended to, so a second Run on the same object would draw the first one's items again.
class WorldPass {
 public:
  WorldPass(Renderer::Impl& m, World& world) : m_(m), world_(world), smooth_(world.GetSystem<DrawInterpolation>()) {}

  void Run() {
    // The view has to be set before Collect, which culls against viewBounds_ and converts masks to
    // screen rectangles through m_.view.
    SetUpView();
    Collect();
    // Layer outranks order: layer 0 with order 5 is drawn before layer 1 with order 0. The serial
    // settles ties, so the result does not hang on the order in which objects were visited.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      return a.serial < b.serial;
    });
    for (const DrawItem& item : items_) {
      // The casts below rely on Collect having set `kind` from the component's exact type.
      switch (item.kind) {
        case ItemKind::Sprite:
          DrawSprite(static_cast<SpriteRenderer&>(*item.component), item.shift);
          break;
        case ItemKind::Tiles:
          DrawTiles(static_cast<TileLayer&>(*item.component));
          break;
        case ItemKind::Particles:
          DrawParticles(static_cast<ParticleSystem&>(*item.component));
          break;
        case ItemKind::Trail:
          DrawTrail(static_cast<TrailRenderer&>(*item.component), item.shift);
          break;
      }
    }
    // Tile caches are keyed by the layer's address and outlive this pass, so entries whose layer
    // is gone are dropped here to keep the map from growing.
    std::erase_if(m_.tileCaches, [](const auto& entry) { return !entry.second.owner.IsValid(); });
  }

 private:
  void SetUpView() {
    Camera* camera = Camera::Main(world_);
    // The lower limit keeps the division for `ppu` away from zero.
    float size = camera ? std::max(camera->orthographicSize, 1e-4f) : kDefaultOrthographicSize;
    Vec2 center{};
    if (camera) center = smooth_ ? smooth_->DrawnCameraPosition(*camera).xy() : camera->transform().position().xy();
    // Pixels per world unit: an output 720 high with size 5 gives 72.
    float ppu = float(m_.output.h) / (2 * size);
    // Below the reference density the floor would give a scale of 0, so such small outputs keep
    // the fractional one.
    bool integer = m_.integerScaling && ppu >= m_.referencePixelsPerUnit;
    if (integer) {
      // Rounds down to a whole multiple: with a reference of 16, 72 becomes 64, and the 720 pixel
      // high view shows 11.25 units instead of 10.
      ppu = std::floor(ppu / m_.referencePixelsPerUnit) * m_.referencePixelsPerUnit;
      // Whole screen pixels between the view and the world keep sprites from shimmering as it scrolls.
      center = {std::round(center.x * ppu) / ppu, std::round(center.y * ppu) / ppu};
    }
    m_.view = {center, ppu, m_.output};
    m_.viewSet = true;
    if (camera) camera->SetOutput(m_.output, integer ? ppu : 0);
    // Taken after the rounding of scale and center, so culling uses the same view the drawing
    // does.
    viewBounds_ = m_.view.WorldBounds();

    SDL_Color bg = ToSDLColor(camera ? camera->backgroundColor : Color::Black());
    SDL_SetRenderDrawColor(m_.sdl, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(m_.sdl);
  }

  // Turns the world's active, enabled components into draw items and mask rectangles. Types are
  // matched by the address of their type object, so a component with any other type object is
  // passed over.
  void Collect() {
    const ComponentType* spriteType = &TypeOf<SpriteRenderer>();
    const ComponentType* tileType = &TypeOf<TileLayer>();
    const ComponentType* particleType = &TypeOf<ParticleSystem>();
    const ComponentType* trailType = &TypeOf<TrailRenderer>();
    const ComponentType* maskType = &TypeOf<SpriteMask>();
    std::vector<Bounds2D> masks;
    for (const auto& object : world_.objects()) {
      if (!object->activeInHierarchy()) continue;
      for (const auto& c : object->components()) {
        if (!c->enabled()) continue;
        const ComponentType* type = &c->Type();
        DrawItem item;
        item.component = c.get();
        item.serial = c->lifecycle().serial;
        Bounds2D bounds;
        if (type == spriteType) {
          auto& s = static_cast<SpriteRenderer&>(*c);
          // Components with nothing to draw leave before the bounds test, so they do not count as
          // culled.
          if (!s.sprite || !s.sprite->image) continue;
          item.kind = ItemKind::Sprite;
          item.layer = SortingLayerIndex(s.sortingLayer);
          item.order = s.sortingOrder;
          if (smooth_) item.shift = smooth_->ShiftFor(*object);
          // A shifted sprite gets its box from the shifted transform, so it is culled by where it
          // will appear and not by where its object stands.
          bounds = item.shift.identity ? s.bounds() : SpriteBounds(s, item.shift);
        } else if (type == tileType) {
          auto& t = static_cast<TileLayer&>(*c);
          if (t.cells.empty()) continue;
          item.kind = ItemKind::Tiles;
          item.layer = SortingLayerIndex(t.sortingLayer);
          item.order = t.sortingOrder;
          bounds = TileLayerBounds(t);
        } else if (type == particleType) {
          auto& p = static_cast<ParticleSystem&>(*c);
          if (p.particleCount() == 0) continue;
          item.kind = ItemKind::Particles;
          item.layer = SortingLayerIndex(p.sortingLayer);
          item.order = p.sortingOrder;
          bounds = ParticleBounds(p);
        } else if (type == trailType) {
          auto& t = static_cast<TrailRenderer&>(*c);
          if (t.points().empty()) continue;
          item.kind = ItemKind::Trail;
          item.layer = SortingLayerIndex(t.sortingLayer);
          item.order = t.sortingOrder;
          if (smooth_) item.shift = smooth_->ShiftFor(*object);
          bounds = TrailBounds(t, item.shift);
        } else if (type == maskType) {
          auto& mask = static_cast<SpriteMask&>(*c);
          // Masks never become draw items, and the `continue` also skips the view test, so masks
          // outside the view are kept. A mask acts through its bounding box, not through the
          // outline of its sprite.
          if (mask.sprite) masks.push_back(mask.bounds());
          continue;
        } else {
          continue;
        }
        if (!bounds.Overlaps(viewBounds_)) {
          m_.stats.culled++;
          continue;
        }
        items_.push_back(item);
      }
    }
    // Overlapping masks become disjoint pieces, so a sprite inside two is drawn once.
    for (const Bounds2D& b : masks) {
      // SubtractAll has returned its own list before the loop body runs, so growing maskRects_
      // here does not disturb the iteration.
      for (const RectF& piece : SubtractAll(ScreenRect(b), maskRects_)) maskRects_.push_back(piece);
    }
  }

  // World y points up and screen y points down, so the top-left screen corner comes from the
  // smallest x and the largest y.
  RectF ScreenRect(const Bounds2D& b) const {
    Vec2 tl = m_.view.ToScreen({b.min.x, b.max.y});
    Vec2 br = m_.view.ToScreen({b.max.x, b.min.y});
    return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
  }

  // ---- Sprites ----

  static Bounds2D SpriteBounds(const SpriteRenderer& s, const DrawShift& shift) {
    // Builds the same quad as DrawSprite; a change to one has to be made in the other, or sprites
    // vanish at the screen edge while still partly visible.
    render_detail::Affine2D m = Shifted(render_detail::WorldAffine2D(s.transform()), shift);
    return render_detail::QuadBounds(render_detail::SpriteQuad(m, *s.sprite, s.flipX, s.flipY));
  }

  void DrawSprite(const SpriteRenderer& s, const DrawShift& shift) {
    const Sprite& sprite = *s.sprite;
    render_detail::Quad q = render_detail::SpriteQuad(Shifted(render_detail::WorldAffine2D(s.transform()), shift),
                                                      sprite, s.flipX, s.flipY);
    // Screen corners in texture order: top-left, top-right, bottom-right, bottom-left.
    Vec2 screen[4] = {m_.view.ToScreen(q.corner[3]), m_.view.ToScreen(q.corner[2]), m_.view.ToScreen(q.corner[1]),
                      m_.view.ToScreen(q.corner[0])};
    const RectI& r = sprite.rect;
    Vec2 uv[4] = {{float(r.x), float(r.y)},
                  {float(r.x + r.w), float(r.y)},
                  {float(r.x + r.w), float(r.y + r.h)},
                  {float(r.x), float(r.y + r.h)}};
    // Counted once per sprite, however many mask pieces it is drawn through, even none.
    m_.stats.drawn++;
    if (s.maskInteraction == SpriteMaskInteraction::None) {
      m_.DrawImageQuad(*sprite.image, screen, uv, s.color);
      return;
    }
    RectF area = ScreenRect(render_detail::QuadBounds(q));
    // A pixel of margin on each side, so the clip rectangles reach past the quad's own edges.
    area = {area.x - 1, area.y - 1, area.w + 2, area.h + 2};
    std::vector<RectF> clips;
    // With no masks in the world, a sprite visible inside masks gets no clips and is not drawn,
    // while one visible outside them gets the whole area.
    if (s.maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
      for (const RectF& mask : maskRects_)
        if (RectF piece = RectF::Intersect(mask, area); !piece.Empty()) clips.push_back(piece);
    } else {
      clips = SubtractAll(area, maskRects_);
    }
    // The full quad is drawn again under each clip. Because the clips are disjoint, a translucent
    // sprite is blended only once per pixel.
    for (const RectF& clip : clips) {
      m_.ApplyClip(clip);
      m_.DrawImageQuad(*sprite.image, screen, uv, s.color);
    }
    // The clip belongs to the shared renderer, so it is reset before the next item draws.
    m_.ApplyClip(m_.FullRect());
  }

  // ---- Tiles ----

  static Bounds2D TileLayerBounds(const TileLayer& t) {
    // A layer with a declared size is measured without visiting its cells. Otherwise the box grows
    // over both corners of each cell, starting from the layer's origin, which therefore always
    // lies inside it.
    Vec2 o = t.transform().position().xy();
    if (t.width > 0 && t.height > 0) return {o, o + Vec2{t.width * t.tileSize.x, t.height * t.tileSize.y}};
    Bounds2D b{o, o};
    for (const TileCell& c : t.cells) {
      b = Grow(b, o + Vec2{c.x * t.tileSize.x, c.y * t.tileSize.y});
      b = Grow(b, o + Vec2{(c.x + 1) * t.tileSize.x, (c.y + 1) * t.tileSize.y});
    }
    return b;
  }

  // Returns the layer's cache, rebuilt when the owner, cell count, width or height differs. The
  // owner handle is compared because a new layer can be allocated at the address of a destroyed
  // one and would find its entry.
  TileLayerCache& CacheFor(TileLayer& t) {
    TileLayerCache& c = m_.tileCaches[&t];
    if (c.owner.Get() == &t && c.cellCount == t.cells.size() && c.width == t.width && c.height == t.height) return c;
    c = {};
    c.owner = Handle<TileLayer>(&t);
    c.cellCount = t.cells.size();
    c.width = t.width;
    c.height = t.height;
    c.sprites.reserve(t.cells.size());
    // `sprites` runs parallel to `cells`; a cell without a sprite name still gets a null entry so
    // the indices stay aligned.
    for (const TileCell& cell : t.cells)
      c.sprites.push_back(cell.sprite.empty() ? nullptr : Assets().Load<Sprite>(cell.sprite));
    // Widened before multiplying, so large dimensions do not overflow int.
    size_t gridCells = t.width > 0 && t.height > 0 ? size_t(t.width) * size_t(t.height) : 0;
    if (gridCells > 0 && gridCells <= kMaxTileGridCells) {
      // The grid maps a position to an index in `cells`, row by row, with -1 for no cell. In a
      // layer 20 wide, cell (3, 2) is entry 43. Cells outside the declared size are left out, and
      // of two cells at one position the later wins.
      c.grid.assign(gridCells, -1);
      for (size_t i = 0; i < t.cells.size(); ++i) {
        const TileCell& cell = t.cells[i];
        if (cell.x >= 0 && cell.y >= 0 && cell.x < t.width && cell.y < t.height)
          c.grid[size_t(cell.y) * size_t(t.width) + size_t(cell.x)] = int32_t(i);
      }
    }
    return c;
  }

  void DrawTiles(TileLayer& t) {
    // Must precede the divisions by the tile size below.
    if (t.tileSize.x <= 0 || t.tileSize.y <= 0) return;
    TileLayerCache& cache = CacheFor(t);
    Vec2 o = t.transform().position().xy();
    int drawn = 0;
    if (!cache.grid.empty()) {
      // Range of columns and rows in view, clamped to the grid. With the origin at 0 and tiles 1
      // wide, a view from 2.3 to 7.8 covers columns 2 to 7. When the layer lies wholly to one
      // side, the first index exceeds the last and the loop does not run.
      int x0 = std::max(0, int(std::floor((viewBounds_.min.x - o.x) / t.tileSize.x)));
      int x1 = std::min(t.width - 1, int(std::floor((viewBounds_.max.x - o.x) / t.tileSize.x)));
      int y0 = std::max(0, int(std::floor((viewBounds_.min.y - o.y) / t.tileSize.y)));
      int y1 = std::min(t.height - 1, int(std::floor((viewBounds_.max.y - o.y) / t.tileSize.y)));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          int32_t i = cache.grid[size_t(y) * size_t(t.width) + size_t(x)];
          if (i >= 0 && DrawTile(t, o, t.cells[size_t(i)], cache.sprites[size_t(i)].get())) ++drawn;
        }
    } else {
      // Without a grid each cell is tested against the view, so the cost follows the number of
      // cells and not the visible area.
      for (size_t i = 0; i < t.cells.size(); ++i) {
        const TileCell& cell = t.cells[i];
        Bounds2D b{o + Vec2{cell.x * t.tileSize.x, cell.y * t.tileSize.y},
                   o + Vec2{(cell.x + 1) * t.tileSize.x, (cell.y + 1) * t.tileSize.y}};
        if (b.Overlaps(viewBounds_) && DrawTile(t, o, cell, cache.sprites[i].get())) ++drawn;
      }
    }
    m_.stats.drawn += drawn;
    // Everything not drawn counts as culled, including cells without an image. A layer rejected
    // whole in Collect adds just 1.
    m_.stats.culled += int(t.cells.size()) - drawn;
  }

  bool DrawTile(const TileLayer& t, Vec2 origin, const TileCell& cell, const Sprite* sprite) {
    // False tells DrawTiles not to count the cell as drawn.
    if (!sprite || !sprite->image) return false;
    float x0 = origin.x + cell.x * t.tileSize.x, y0 = origin.y + cell.y * t.tileSize.y;
    auto snap = [](Vec2 p) { return Vec2{std::round(p.x), std::round(p.y)}; };
    // Rounded the same way on both sides of an edge, neighbouring tiles meet without seams.
    Vec2 screen[4] = {snap(m_.view.ToScreen({x0, y0 + t.tileSize.y})),
                      snap(m_.view.ToScreen({x0 + t.tileSize.x, y0 + t.tileSize.y})),
                      snap(m_.view.ToScreen({x0 + t.tileSize.x, y0})), snap(m_.view.ToScreen({x0, y0}))};
    // Texture point shown at each corner, in the image's own top-down frame:
    // flips first undo the final mirror, then the diagonal swaps the axes.
    static constexpr Vec2 kCorner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const RectI& r = sprite->rect;
    Vec2 uv[4];
    // With flipX and flipDiagonal, the top-left corner goes (0,0) to (1,0) to (0,1) and shows the
    // image's bottom-left, while the top-right shows its top-left: a quarter turn clockwise.
    // Swapping before the flips would turn it the other way.
    for (int i = 0; i < 4; ++i) {
      Vec2 p = kCorner[i];
      if (cell.flipX) p.x = 1 - p.x;
      if (cell.flipY) p.y = 1 - p.y;
      if (cell.flipDiagonal) std::swap(p.x, p.y);
      uv[i] = {float(r.x) + p.x * float(r.w), float(r.y) + p.y * float(r.h)};
    }
    m_.DrawImageQuad(*sprite->image, screen, uv, t.color);
    return true;
  }

  // ---- Particles ----

  static Bounds2D ParticleBounds(const ParticleSystem& p) {
    Bounds2D b;
    bool first = true;
    for (const Particle& particle : p.particles()) {
      Vec2 c = p.WorldPositionOf(particle).xy();
      // The full size on each side, though DrawParticles draws half of it, so a square particle's
      // corners at 0.71 of its size stay inside at any rotation.
      float h = std::fabs(p.SizeOf(particle));
      Bounds2D pb{c - Vec2{h, h}, c + Vec2{h, h}};
      // The first particle seeds the box; growing from a default one would pull that box's own
      // corners into the result.
      if (first)
        b = pb;
      else
        b = Grow(Grow(b, pb.min), pb.max);
      first = false;
    }
    return b;
  }

  void DrawParticles(const ParticleSystem& p) {
    const Sprite* sprite = p.sprite && p.sprite->image ? p.sprite.get() : nullptr;
    // The particle's size is its width, and the height follows the sprite's shape: 16 by 32 pixels
    // at size 0.5 gives 0.5 by 1 units. A zero-width sprite falls back to a square.
    float aspect = sprite && sprite->rect.w > 0 ? float(sprite->rect.h) / float(sprite->rect.w) : 1.0f;
    int drawn = 0, culled = 0;
    for (const Particle& particle : p.particles()) {
      Vec2 c = p.WorldPositionOf(particle).xy();
      float size = p.SizeOf(particle);
      Vec2 half{size * 0.5f, size * aspect * 0.5f};
      // A rotated square's corner reaches 1.414 times its half side, so 1.5 covers every angle
      // without computing the rotated box.
      float reach = std::max(std::fabs(half.x), std::fabs(half.y)) * 1.5f;
      if (!Bounds2D{c - Vec2{reach, reach}, c + Vec2{reach, reach}}.Overlaps(viewBounds_)) {
        ++culled;
        continue;
      }
      float a = particle.rotation * kDegToRad, cs = std::cos(a), sn = std::sin(a);
      // Rotates a corner about the particle's center, counterclockwise for positive angles, before
      // converting it to screen pixels.
      auto at = [&](float x, float y) { return m_.view.ToScreen(c + Vec2{x * cs - y * sn, x * sn + y * cs}); };
      Vec2 screen[4] = {at(-half.x, half.y), at(half.x, half.y), at(half.x, -half.y), at(-half.x, -half.y)};
      Color color = p.ColorOf(particle);
      if (sprite) {
        const RectI& r = sprite->rect;
        Vec2 uv[4] = {{float(r.x), float(r.y)},
                      {float(r.x + r.w), float(r.y)},
                      {float(r.x + r.w), float(r.y + r.h)},
                      {float(r.x), float(r.y + r.h)}};
        m_.DrawImageQuad(*sprite->image, screen, uv, color);
      } else {
        m_.FillQuad(screen, color);
      }
      ++drawn;
    }
    m_.stats.drawn += drawn;
    m_.stats.culled += culled;
  }

  // ---- Trails ----

  // The recorded points stay where they were; the head follows the drawn object.
  static Bounds2D TrailBounds(const TrailRenderer& t, const DrawShift& shift) {
    // Pads by the full width although the ribbon extends only half of it to each side of the path.
    float w = std::max(std::fabs(t.startWidth), std::fabs(t.endWidth));
    Vec2 head = shift.Apply(t.transform().position().xy());
    Bounds2D b{head, head};
    for (const auto& point : t.points()) b = Grow(b, point.position);
    return {b.min - Vec2{w, w}, b.max + Vec2{w, w}};
  }

  void DrawTrail(const TrailRenderer& t, const DrawShift& shift) {
    double now = world_.time().time;
    struct Sample {
      Vec2 position;
      float age;
    };
    std::vector<Sample> samples;
    // Subtracting in double and narrowing only the small age keeps precision when the world has
    // been running for long.
    for (const auto& point : t.points()) samples.push_back({point.position, float(now - point.time)});
    Vec2 head = shift.Apply(t.transform().position().xy());
    // The head joins with age 0 so the ribbon reaches the object between recorded points. It is
    // left out when the newest point is already there, as the zero-length step would give no
    // direction.
    if (samples.empty() || Vec2::Distance(samples.back().position, head) > 1e-5f) samples.push_back({head, 0});
    if (samples.size() < 2) return;

    float life = std::max(1e-4f, t.time);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i < samples.size(); ++i) {
      // Each point's direction runs from its previous to its next neighbour, which smooths bends;
      // the two end points use their single neighbour.
      Vec2 prev = samples[i == 0 ? 0 : i - 1].position;
      Vec2 next = samples[i + 1 < samples.size() ? i + 1 : i].position;
      Vec2 dir = (next - prev).Normalized();
      Vec2 normal{-dir.y, dir.x};
      // 0 at the head and 1 at the end of the trail's life. With widths 0.2 and 0 and a `time` of
      // 0.5, a point aged 0.25 has f = 0.5 and reaches 0.05 to each side.
      float f = Clamp01(samples[i].age / life);
      float half = Lerp(t.startWidth, t.endWidth, f) * 0.5f;
      SDL_Color col = ToSDLColor(LerpColor(t.startColor, t.endColor, f));
      Vec2 a = m_.view.ToScreen(samples[i].position + normal * half);
      Vec2 b = m_.view.ToScreen(samples[i].position - normal * half);
      vertices.push_back({{a.x, a.y}, col, {0, 0}});
      vertices.push_back({{b.x, b.y}, col, {0, 0}});
      // Each sample adds two vertices, so sample i owns 2i and 2i + 1. For i = 1 the triangles are
      // (0, 1, 2) and (1, 3, 2), joining it to sample 0.
      if (i > 0) {
        int k = int(i) * 2;
        indices.insert(indices.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
      }
    }
    m_.stats.drawn++;
    m_.DrawImageTriangles(nullptr, vertices, indices);
  }

  Renderer::Impl& m_;
  World& world_;
  // Null when the world has no such system; objects are then drawn at their plain transforms.
  DrawInterpolation* smooth_;
  Bounds2D viewBounds_;
  std::vector<DrawItem> items_;
  // Screen pixels, pairwise disjoint.
  std::vector<RectF> maskRects_;
};

}  // namespace

void DrawWorld(Renderer::Impl& impl, World& world) { WorldPass(impl, world).Run(); }

}  // namespace eng
