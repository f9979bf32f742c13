#pragma once
// A world with the UI installed, its own input, a 1920×1080 screen that
// matches the canvas reference (one canvas unit = one pixel), and helpers to
// make buttons at screen positions and count what they report.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Canvas.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/UIModule.hpp"
#include "Engine/UI/UISystem.hpp"

namespace uitest {

struct Counts {
  int press = 0, release = 0, click = 0;
  bool operator==(const Counts&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "{press " << c.press << ", release " << c.release << ", click " << c.click << "}";
}

class UIFixture : public ::testing::Test {
 protected:
  static constexpr float kScreenW = 1920, kScreenH = 1080;

  void SetUp() override {
    eng::SetCurrentWorld(&world);
    eng::SetCurrentInput(&input);
    eng::RegisterUIComponents();
    eng::InstallUI(world);
    ui().SetScreen({kScreenW, kScreenH}, 160);
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::ui::RectTransform>();
    canvas->AddComponent<eng::ui::Canvas>();
  }
  void TearDown() override {
    world.Clear();
    eng::SetCurrentInput(nullptr);
    eng::SetCurrentWorld(nullptr);
  }

  eng::ui::UISystem& ui() { return *world.GetSystem<eng::ui::UISystem>(); }

  // One frame: last frame's input edges go, `inject` adds this frame's, then the world runs.
  void Frame(const std::function<void()>& inject = {}) {
    input.BeginFrame();
    if (inject) inject();
    world.Frame(1.0f / 60);
  }

  // An element centred on a screen point (pixels, y down), `size` pixels.
  eng::Object* Element(const std::string& name, eng::Vec2 centre, eng::Vec2 size, eng::Object* parent = nullptr) {
    eng::Object* o = world.CreateObject(name, parent ? parent : canvas);
    auto* rt = o->AddComponent<eng::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = size;
    eng::Vec2 parentOrigin{0, 0};
    if (parent && parent != canvas) {
      eng::RectF r = ui().Relayout().Find(parent)->screenRect;
      parentOrigin = {r.x, kScreenH - r.bottom()};
    }
    rt->anchoredPosition = {centre.x - parentOrigin.x, kScreenH - centre.y - parentOrigin.y};
    return o;
  }

  eng::ui::Button* MakeButton(const std::string& name, eng::Vec2 centre, eng::Vec2 size = {120, 120},
                              bool releaseOnExit = false, eng::Object* parent = nullptr) {
    eng::Object* o = Element(name, centre, size, parent);
    o->AddComponent<eng::ui::Image>();
    auto* b = o->AddComponent<eng::ui::Button>();
    b->releaseOnExit = releaseOnExit;
    Counts* c = &counts[name];
    b->onPress.Add([c] { ++c->press; });
    b->onRelease.Add([c] { ++c->release; });
    b->onClick.Add([c] { ++c->click; });
    return b;
  }

  eng::World world;
  eng::Input input;
  eng::Object* canvas = nullptr;
  std::map<std::string, Counts> counts;
};

}  // namespace uitest
