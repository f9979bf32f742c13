#include "Engine/Render/RenderModule.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/Detail/AnimatedRenderers.hpp"
#include "Engine/Render/DrawInterpolation.hpp"
#include "Engine/Render/ParticleSystem.hpp"
#include "Engine/Render/SortingLayers.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/Render/SpriteMask.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Render/TrailRenderer.hpp"

namespace eng {
namespace {

// Particles and trails move with scaled game time, after everything else of
// the frame has moved. Those that have been switched on are listed (by their
// OnEnable); one that has gone leaves the list, one switched off or on an
// inactive object waits in it.
class RenderSystem : public WorldSystem {
 public:
  // Those already in the world when the module is installed are listed at once.
  explicit RenderSystem(World& world) : world_(world) {
    for (const auto& object : world_.objects())
      for (const auto& c : object->components())
        if (IsAnimated(*c)) List(*c);
  }

  static bool IsAnimated(const Component& c) {
    return &c.Type() == &TypeOf<ParticleSystem>() || &c.Type() == &TypeOf<TrailRenderer>();
  }

  void List(Component& c) {
    listed_.push_back(&c);
    sorted_ = false;
  }

  void AfterLateUpdate() override {
    std::erase_if(listed_, [](const Handle<Component>& h) { return !h; });
    if (!sorted_) {
      // In creation order, as the world's own lists run; each once.
      std::sort(listed_.begin(), listed_.end(), [](const Handle<Component>& a, const Handle<Component>& b) {
        return a->lifecycle().serial < b->lifecycle().serial;
      });
      listed_.erase(
          std::unique(listed_.begin(), listed_.end(),
                      [](const Handle<Component>& a, const Handle<Component>& b) { return a.Get() == b.Get(); }),
          listed_.end());
      sorted_ = true;
    }
    const auto& particleType = TypeOf<ParticleSystem>();
    float dt = world_.time().deltaTime;
    double now = world_.time().time;
    // By index: a component may not add another here, but the list must not move under us regardless.
    for (size_t i = 0; i < listed_.size(); ++i) {
      Component* c = listed_[i].Get();
      if (!c || !c->enabled() || !c->object().activeInHierarchy()) continue;
      if (&c->Type() == &particleType)
        static_cast<ParticleSystem&>(*c).Simulate(dt);
      else
        static_cast<TrailRenderer&>(*c).Record(now);
    }
  }

 private:
  World& world_;
  std::vector<Handle<Component>> listed_;
  bool sorted_ = true;
};

}  // namespace

void render_detail::ListAnimatedRenderer(World& world, Component& c) {
  if (auto* system = world.GetSystem<RenderSystem>()) system->List(c);
}

void RegisterRenderComponents() {
  Registry::Global().RegisterArea("Render", [](Registry& r) {
    r.Register<SpriteRenderer>();
    r.Register<Camera>();
    r.Register<SpriteMask>();
    r.Register<ParticleSystem>();
    r.Register<TrailRenderer>();
  });
  RegisterRenderAssetLoaders();
  std::string layers = Assets().FullPath("Settings/SortingLayers.json");
  std::error_code ec;
  if (std::filesystem::exists(layers, ec)) LoadSortingLayers(layers);
}

void InstallRender(World& world) {
  if (!world.GetSystem<RenderSystem>()) world.AddSystem<RenderSystem>(world);
  if (!world.GetSystem<DrawInterpolation>()) world.AddSystem<DrawInterpolation>(world);
}

}  // namespace eng
