#pragma once
// Stand-ins for the pause menu and the crystal portal: they note when their
// operations are called, and with what.
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/World.hpp"

namespace sceneflowtest {

struct Call {
  std::string operation;
  float argument = -1;
  double at = 0;  // game time of the call
};

class PauseMenuProbe : public eng::Component {
  ENG_COMPONENT(PauseMenuProbe)
 public:
  std::vector<Call> calls;
  void FadeIn(float delay) { calls.push_back({"FadeIn", delay, world().time().time}); }
  void FadeInFadeOut(float delay) { calls.push_back({"FadeInFadeOut", delay, world().time().time}); }
  void SetupHUDStarter() { calls.push_back({"SetupHUDStarter", -1, world().time().time}); }
  int Count(const std::string& operation) const {
    int n = 0;
    for (const auto& c : calls) n += c.operation == operation;
    return n;
  }
  static void Reflect(eng::TypeBuilder<PauseMenuProbe>& t) {
    t.Op("FadeIn", &PauseMenuProbe::FadeIn)
        .Op("FadeInFadeOut", &PauseMenuProbe::FadeInFadeOut)
        .Op("SetupHUDStarter", &PauseMenuProbe::SetupHUDStarter);
  }
};

class CrystalPortalProbe : public eng::Component {
  ENG_COMPONENT(CrystalPortalProbe)
 public:
  std::vector<double> loads;
  void LoadNextScene() { loads.push_back(world().time().time); }
  static void Reflect(eng::TypeBuilder<CrystalPortalProbe>& t) {
    t.Op("LoadNextScene", &CrystalPortalProbe::LoadNextScene);
  }
};

// The probes' own area, so that every kind in a test process has one.
inline void RegisterProbes() {
  eng::Registry::Global().RegisterArea("SceneFlowTest", [](eng::Registry& registry) {
    registry.Register<PauseMenuProbe>();
    registry.Register<CrystalPortalProbe>();
  });
}

inline void RunUntil(eng::World& world, double seconds) {
  while (world.time().time < seconds) world.Frame(1.0f / 60);
}

}  // namespace sceneflowtest
