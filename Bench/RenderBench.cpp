// What smooth drawing and readable numbers cost a frame.
//
// BM_FrameWithBodies: a 60 Hz frame (the physics step when one is due, then
// the world drawn off screen at 1280x720) with N moving bodies of three
// sprites each, drawn as their transforms stand (smooth 0) or between
// physics steps (smooth 1). Only a screen's width of them is in view; the
// rest are culled, as in a long stage.
//
// BM_DamageNumbers: N damage numbers on screen, a tenth of them new each
// frame, plain (outline 0) or outlined (1); their values every one new
// (allNew 1: a label image rendered for each) or among the 40 sizes of a
// fight's blows (allNew 0: the images shared).
// BM_LabelImage: one critical's label turned into an image.
//
//   build/release/Bench/shardfall_bench --benchmark_filter='Bodies|Damage|Label'
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/PhysicsModule.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/DrawInterpolation.hpp"
#include "Engine/Render/Image.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/Render/Renderer.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/UI/TextRenderer.hpp"
#include "Engine/UI/UIModule.hpp"

namespace {

using namespace eng;

constexpr float kFrame = 1.0f / 60;

std::string ContentRoot() { return SHARDFALL_SOURCE_DIR "/Content"; }

struct Scene {
  World world;
  std::unique_ptr<Renderer> renderer;

  explicit Scene(bool smooth) {
    Assets().SetContentRoot(ContentRoot());
    static const bool registered = [] {
      RegisterPhysicsComponents();
      RegisterRenderComponents();
      RegisterUIComponents();
      return true;
    }();
    (void)registered;
    SetCurrentWorld(&world);
    Physics2D::ResetSettings();
    Physics2D::SetGravity({0, 0});
    InstallPhysics(world);
    if (smooth) InstallRender(world);
    renderer = Renderer::CreateOffscreen(1280, 720);
    Object* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->orthographicSize = 5;
  }
  ~Scene() {
    SetCurrentWorld(&world);
    world.Clear();
    SetCurrentWorld(nullptr);
  }
  void Frame() {
    world.Frame(kFrame);
    renderer->RenderFrame(world);
  }
};

// N moving bodies of three sprites each, a tenth of them in view.
std::vector<Object*> AddBodies(World& world, int count) {
  auto sprite = Assets().Load<Sprite>("Sprites/Enemies/Jungle/Melee.sheet.json#idle_0");
  std::vector<Object*> drawn;
  for (int i = 0; i < count; ++i) {
    Object* body = world.CreateObject("Enemy");
    body->transform().SetPosition({-200 + 400.0f * float(i) / float(count), -2, 0});
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({i % 2 ? 2.0f : -2.0f, 0});
    body->AddComponent<SpriteRenderer>()->sprite = sprite;
    drawn.push_back(body);
    for (int k = 0; k < 2; ++k) {
      Object* part = world.CreateObject("Part", body);
      part->transform().SetLocalPosition({0.2f * float(k), 0.5f, 0});
      part->AddComponent<SpriteRenderer>()->sprite = sprite;
      drawn.push_back(part);
    }
  }
  return drawn;
}

void BM_FrameWithBodies(benchmark::State& state) {
  Scene scene(state.range(1) != 0);
  AddBodies(scene.world, static_cast<int>(state.range(0)));
  for (int i = 0; i < 10; ++i) scene.Frame();
  for (auto _ : state) scene.Frame();
  state.counters["drawn"] = scene.renderer->lastFrameStats().drawn;
}
BENCHMARK(BM_FrameWithBodies)
    ->ArgsProduct({{100, 300, 1000}, {0, 1}})
    ->ArgNames({"bodies", "smooth"})
    ->Unit(benchmark::kMicrosecond);

// The smoothing's own work, without the drawing: two like worlds run frame
// about frame, one with the shift of every sprite's object asked for as the
// world pass asks for it; "extra_us" is the smoothed frame's extra time.
void BM_SmoothingWork(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene plain(false), smooth(true);
  AddBodies(plain.world, count);
  std::vector<Object*> drawn = AddBodies(smooth.world, count);
  auto* system = smooth.world.GetSystem<DrawInterpolation>();
  float sink = 0;
  auto smoothFrame = [&] {
    SetCurrentWorld(&smooth.world);
    smooth.world.Frame(kFrame);
    if (Camera* camera = Camera::Main(smooth.world)) sink += system->DrawnCameraPosition(*camera).x;
    for (Object* o : drawn) sink += system->ShiftFor(*o).Apply(o->transform().position().xy()).x;
  };
  auto plainFrame = [&] {
    SetCurrentWorld(&plain.world);
    plain.world.Frame(kFrame);
  };
  for (int i = 0; i < 10; ++i) {
    plainFrame();
    smoothFrame();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration plainTime{}, smoothTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    plainFrame();
    auto t1 = Clock::now();
    smoothFrame();
    auto t2 = Clock::now();
    plainTime += t1 - t0;
    smoothTime += t2 - t1;
  }
  double frames = double(state.iterations());
  state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plainTime).count() / frames;
  state.counters["extra_us"] = std::chrono::duration<double, std::micro>(smoothTime - plainTime).count() / frames;
  state.counters["sprites"] = double(drawn.size());
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SmoothingWork)->Arg(100)->Arg(300)->Arg(1000)->ArgName("bodies")->Unit(benchmark::kMicrosecond);

void BM_DamageNumbers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool outline = state.range(1) != 0;
  // Every number new, or the few sizes a fight's blows come in (each label then shared).
  const int sizes = state.range(2) ? 1 << 30 : 40;
  Scene scene(true);
  InstallUI(scene.world);
  AttachUIRenderer(scene.world, *scene.renderer);
  std::vector<ui::FloatingText*> numbers;
  for (int i = 0; i < count; ++i) {
    Object* o = scene.world.CreateObject("DamagePopup");
    o->transform().SetPosition({-8 + 16.0f * float(i % 20) / 20, -4 + 8.0f * float(i / 20) / float(count / 20 + 1), 0});
    auto* t = o->AddComponent<ui::FloatingText>();
    t->fontSize = 44;
    t->color = {1, 61 / 255.f, 0, 1};
    if (outline) {
      t->outlineColor = {0.06f, 0.05f, 0.09f, 1};
      t->outlineWidth = 4;
    }
    numbers.push_back(t);
  }
  int serial = 0;
  for (ui::FloatingText* t : numbers) t->text = std::to_string(10 + serial++ % sizes) + "!";
  for (int i = 0; i < 10; ++i) scene.Frame();
  size_t next = 0;
  for (auto _ : state) {
    for (int k = 0; k < count / 10; ++k) {  // new blows: new numbers
      numbers[next]->text = std::to_string(10 + serial++ % sizes) + "!";
      next = (next + 1) % numbers.size();
    }
    scene.Frame();
  }
  DetachUIRenderer(scene.world);
}
BENCHMARK(BM_DamageNumbers)
    ->ArgsProduct({{50, 200}, {0, 1}, {0, 1}})
    ->ArgNames({"numbers", "outline", "allNew"})
    ->Unit(benchmark::kMicrosecond);

void BM_LabelImage(benchmark::State& state) {
  Assets().SetContentRoot(ContentRoot());
  ui::TextLook look;
  look.font = "Fonts/DejaVuSans-Bold.ttf";
  look.fontSize = 44;
  look.pixelsPerUnit = 720.0f / 1080;
  look.bold = true;
  if (state.range(0)) {
    look.outlineColor = {0.06f, 0.05f, 0.09f, 1};
    look.outlineWidth = 4;
  }
  int serial = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ui::RenderText(std::to_string(100 + serial++ % 900) + "!", look, 0));
}
BENCHMARK(BM_LabelImage)->Arg(0)->Arg(1)->ArgName("outline")->Unit(benchmark::kMicrosecond);

}  // namespace
