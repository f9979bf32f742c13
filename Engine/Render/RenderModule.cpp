#include "Engine/Render/RenderModule.hpp"

#include <filesystem>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/DrawInterpolation.hpp"
#include "Engine/Render/ParticleSystem.hpp"
#include "Engine/Render/SortingLayers.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/Render/SpriteMask.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Render/TrailRenderer.hpp"

namespace eng {
namespace {

// Particles and trails move with scaled game time, after everything else of the frame has moved.
class RenderSystem : public WorldSystem {
 public:
  explicit RenderSystem(World& world) : world_(world) {}

  void AfterLateUpdate() override {
    const auto& particleType = TypeOf<ParticleSystem>();
    const auto& trailType = TypeOf<TrailRenderer>();
    float dt = world_.time().deltaTime;
    double now = world_.time().time;
    for (const auto& object : world_.objects()) {
      if (!object->activeInHierarchy()) continue;
      for (const auto& c : object->components()) {
        if (!c->enabled()) continue;
        const ComponentType* type = &c->Type();
        if (type == &particleType)
          static_cast<ParticleSystem&>(*c).Simulate(dt);
        else if (type == &trailType)
          static_cast<TrailRenderer&>(*c).Record(now);
      }
    }
  }

 private:
  World& world_;
};

}  // namespace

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
