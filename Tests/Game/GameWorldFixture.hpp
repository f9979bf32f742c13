#pragma once
// The world a game test plays in: every component kind registered (once per
// test process), the shipped content as the asset root, a preference store
// and an input of the test's own, the silent audio device, a seeded random
// source, and the world current. What a test changes of the process-wide
// state (the asset root and layer names, the audio events, the logged errors,
// the physics settings) is put back after it.
//
//   class MoneyTest : public gametest::GameWorldFixture {
//    protected:
//     void SetUp() override {
//       GameWorldFixture::SetUp();
//       UseNamedScenes();        // a scene load only changes the scene's name
//       UseAnalytics();          // events kept in memory, in `analytics`
//       ...build the test's objects...
//     }
//   };
//   TEST_F(MoneyTest, ...) { store.SetInt("Gold-Total", 5); RunFor(1.5f); RunFrames(3); }
//
// Frames last `frameSeconds` (a sixtieth unless the test says otherwise).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Anim/Animation.hpp"
#include "Engine/App/Modules.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Content/Content.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/PhysicsModule.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AnalyticsService.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/GameRegistration.hpp"

namespace gametest {

inline std::string ShippedContentRoot() { return SHARDFALL_SOURCE_DIR "/Content"; }

class GameWorldFixture : public ::testing::Test {
 protected:
  static constexpr float kSixtieth = 1.0f / 60;
  static constexpr uint64_t kSeed = 1;

  // The asset root and layer names go back when the test ends, not at a TearDown and SetUp
  // that start a table's next case afresh.
  GameWorldFixture() : previousRoot_(eng::Assets().contentRoot()) {
    for (int i = 0; i < eng::kLayerCount; ++i) previousLayers_[i] = eng::LayerToName(i);
  }
  ~GameWorldFixture() override {
    eng::Assets().SetContentRoot(previousRoot_);
    for (int i = 0; i < eng::kLayerCount; ++i) eng::SetLayerName(i, previousLayers_[i]);
  }

  void SetUp() override {
    eng::Assets().SetContentRoot(ShippedContentRoot());
    // After the root is set: the render module reads the shipped sorting layers as it registers.
    static const bool registered = [] {
      eng::RegisterEngineComponents();
      eng::RegisterTemplateLoader();
      game::RegisterGameComponents();
      return true;
    }();
    (void)registered;
    eng::InitAudioDevice(/*silent=*/true);
    eng::ClearAudioEvents();
    eng::ClearLoggedErrors();
    eng::Rng().Seed(kSeed);
    store.OpenInMemory();
    eng::SetCurrentPreferenceStore(&store);
    eng::SetCurrentInput(&input);
    eng::SetCurrentWorld(&world);
  }
  void TearDown() override {
    world.Clear();
    eng::ShutdownAudio();
    eng::ClearAudioEvents();
    eng::Physics2D::ResetSettings();
    eng::SetCurrentWorld(nullptr);
    eng::SetCurrentInput(nullptr);
    eng::SetCurrentAnalytics(nullptr);
    eng::SetCurrentPreferenceStore(nullptr);
  }

  // ---- Opt-in pieces, for a test's SetUp ----

  // Scene loads build nothing: only the scene's name (and what survives loads) changes.
  void UseNamedScenes() {
    world.SetSceneBuilder(
        [](eng::World&, const std::string&, std::vector<std::shared_ptr<eng::Object>>&) { return true; });
  }
  // The shipped project settings and layer names.
  void UseShippedSettings() { ASSERT_TRUE(eng::InitContent(ShippedContentRoot())); }
  // Scenes load from the shipped content, with its settings.
  void UseShippedScenes() {
    UseShippedSettings();
    eng::InstallContent(world);
  }
  // The analytics service, keeping its events in memory.
  void UseAnalytics() {
    ASSERT_TRUE(analytics.OpenInMemory());
    eng::SetCurrentAnalytics(&analytics);
    eng::InstallAnalytics(world);
  }
  // The physics step, from the default settings (gravity (0, -9.81), every layer pair colliding).
  eng::PhysicsWorld& UsePhysics() {
    eng::Physics2D::ResetSettings();
    return eng::InstallPhysics(world);
  }

  // Animators play and send their events.
  void UseAnimation() { eng::InstallAnimation(world); }

  // ---- Running ----

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(frameSeconds);
  }
  // As many whole frames as come closest to `seconds`.
  void RunFor(float seconds) { RunFrames(static_cast<int>(std::lround(seconds / frameSeconds))); }

  // ---- Building and finding ----

  // A solid box with a tag and the layer of the same name: a floor, a wall, a ledge.
  eng::Object* Block(const std::string& name, const std::string& tag, eng::Vec2 centre, eng::Vec2 size) {
    eng::Object* block = world.CreateObject(name);
    block->SetTag(tag);
    block->SetLayer(eng::NameToLayer(tag));
    block->transform().SetPosition({centre.x, centre.y, 0});
    block->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return block;
  }
  // A copy of a template under the content root; a template that will not load fails the test.
  eng::Object* Spawn(const std::string& path, eng::Vec3 at) {
    std::string error;
    auto tmpl = eng::Assets().Load<eng::Template>(path, error);
    EXPECT_EQ(error, "") << path;
    return tmpl ? world.Instantiate(*tmpl, at) : nullptr;
  }
  // Every object of that name that is not on its way out.
  std::vector<eng::Object*> Named(const std::string& name) const {
    std::vector<eng::Object*> out;
    for (const auto& o : world.objects())
      if (o->name() == name && !o->IsDestroyPending()) out.push_back(o.get());
    return out;
  }

  float frameSeconds = kSixtieth;
  eng::PreferenceStore store;
  eng::Input input;
  eng::AnalyticsService analytics;
  eng::World world;

 private:
  std::string previousRoot_;
  std::array<std::string, eng::kLayerCount> previousLayers_;
};

}  // namespace gametest
