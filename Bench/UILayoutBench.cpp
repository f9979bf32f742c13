// The UI layout of a HUD-sized canvas (panels of images, labels and buttons):
// laid out afresh, against brought up to date when nothing changed and when
// one element moved.
//
//   build/<dir>/Bench/shardfall_bench --benchmark_filter=UILayout
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Canvas.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/UI/UILayout.hpp"
#include "Engine/UI/UIModule.hpp"

namespace {

using namespace eng;

struct Hud {
  World world;
  ui::Canvas* canvas = nullptr;
  ui::RectTransform* moving = nullptr;
  ui::LayoutScreen screen;

  // `panels` panels of a background, an icon, a label and two buttons with their own images.
  explicit Hud(int panels) {
    SetCurrentWorld(&world);
    static const bool registered = (RegisterUIComponents(), true);
    (void)registered;
    Object* root = world.CreateObject("Canvas");
    root->AddComponent<ui::RectTransform>();
    canvas = root->AddComponent<ui::Canvas>();
    for (int p = 0; p < panels; ++p) {
      Object* panel = world.CreateObject("Panel " + std::to_string(p), root);
      auto* rt = panel->AddComponent<ui::RectTransform>();
      rt->anchoredPosition = {float(p % 6) * 300 - 800, float(p / 6) * 200 - 400};
      rt->sizeDelta = {280, 180};
      panel->AddComponent<ui::Image>();
      Object* icon = world.CreateObject("Icon", panel);
      icon->AddComponent<ui::RectTransform>()->sizeDelta = {40, 40};
      icon->AddComponent<ui::Image>();
      Object* label = world.CreateObject("Label", panel);
      label->AddComponent<ui::RectTransform>()->StretchToParent();
      label->AddComponent<ui::Text>()->raycastTarget = false;
      for (int b = 0; b < 2; ++b) {
        Object* button = world.CreateObject("Button", panel);
        auto* brt = button->AddComponent<ui::RectTransform>();
        brt->anchoredPosition = {float(b) * 100 - 50, -60};
        brt->sizeDelta = {80, 40};
        button->AddComponent<ui::Image>();
        button->AddComponent<ui::Button>();
        if (p == 0 && b == 0) moving = brt;
      }
    }
    screen.size = {1920, 1080};
  }
  ~Hud() {
    world.Clear();
    SetCurrentWorld(nullptr);
  }
};

// range(0): 0 lays out afresh each time; 1 brings it up to date with nothing changed;
// 2 brings it up to date after one button moved.
void BM_UILayout(benchmark::State& state) {
  Hud hud(24);
  ui::UILayout layout;
  layout.Build({hud.canvas}, {}, hud.screen);
  float x = 0;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        layout.Build({hud.canvas}, {}, hud.screen);
        break;
      case 1:
        layout.Update({hud.canvas}, {}, hud.screen);
        break;
      default:
        hud.moving->anchoredPosition.x = (x += 1);
        layout.Update({hud.canvas}, {}, hud.screen);
        break;
    }
  }
  state.counters["elements"] = double(layout.elements().size());
  state.SetLabel(state.range(0) == 0 ? "afresh" : state.range(0) == 1 ? "unchanged" : "one moved");
}
BENCHMARK(BM_UILayout)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
