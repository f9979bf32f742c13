// The registry's rules for registering kinds: by area, each kind once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Core/Template.hpp"

namespace {

// Runs the process-wide eng::Registry through component kinds declared only here, then checks how
// content fields and run-time state differ. The registry is shared and nothing here undoes a
// registration, so each registry test brings its own kinds and area names. Lamp and Bell are
// registered more than once on purpose, the third kind is touched through TypeOf before its area
// exists, and the turret is filled from Json and dumped back.
class RegistryTestLamp : public eng::Component {
  ENG_COMPONENT(RegistryTestLamp)
};
class RegistryTestBell : public eng::Component {
  ENG_COMPONENT(RegistryTestBell)
};
class RegistryTestUsedByCode : public eng::Component {
  ENG_COMPONENT(RegistryTestUsedByCode)
};

// Content sets `range`; `charging` and `target` are what the kind does with it.
class RegistryTestTurret : public eng::Component {
  ENG_COMPONENT(RegistryTestTurret)
 public:
  float range = 3;
  bool charging = false;
  eng::Handle<eng::Object> target;
  static void Reflect(eng::TypeBuilder<RegistryTestTurret>& t) {
    t.Field("range", &RegistryTestTurret::range)
        .State("charging", &RegistryTestTurret::charging)
        .State("target", &RegistryTestTurret::target);
  }
};

struct NoReferences : eng::ReadContext {
  eng::Object* FindLocalObject(const std::string&) override { return nullptr; }
  eng::Component* FindLocalComponent(const std::string&) override { return nullptr; }
};

// Looks for the name with its single quotes, so a kind whose name merely begins with this one does
// not match. It relies on refusal messages quoting the kind that way.
bool Refused(std::string_view kind) {
  const auto& refusals = eng::Registry::Global().refusals();
  return std::any_of(refusals.begin(), refusals.end(),
                     [&](const std::string& r) { return r.find("'" + std::string(kind) + "'") != std::string::npos; });
}

TEST(Registry, AKindRegisteredTwiceIsRefusedAndTheFirstAreaKeepsIt) {
  auto& registry = eng::Registry::Global();
  int runs = 0;
  registry.RegisterArea("RegistryTest.Lights", [&](eng::Registry& r) {
    ++runs;
    r.Register<RegistryTestLamp>();
    r.Register<RegistryTestBell>();
    r.Register<RegistryTestBell>();  // twice in one area
  });
  // Lamp already belongs to RegistryTest.Lights, so this adds the second refusal; the repeated
  // Bell above added the first.
  registry.RegisterArea("RegistryTest.Sounds", [&](eng::Registry& r) { r.Register<RegistryTestLamp>(); });
  // Asking for an area again does nothing: no third registration, no new refusal.
  registry.RegisterArea("RegistryTest.Lights", [&](eng::Registry&) { ++runs; });

  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(Refused("RegistryTestLamp"));
  EXPECT_TRUE(Refused("RegistryTestBell"));
  // Counts the refusals of the whole process, not of this test alone, so a refused registration in
  // code run earlier would break the 2.
  EXPECT_EQ(registry.refusals().size(), 2u);
  EXPECT_EQ(registry.AreaOf(eng::TypeOf<RegistryTestLamp>()), "RegistryTest.Lights");
  EXPECT_EQ(registry.Find("RegistryTestLamp"), &eng::TypeOf<RegistryTestLamp>());
}

TEST(Registry, AKindCodeUsedFirstIsStillRegisteredOnceByItsArea) {
  auto& registry = eng::Registry::Global();
  // The same reference is asked for its area before and after registration, so the area has to be
  // recorded for a type already in use.
  const eng::ComponentType& used = eng::TypeOf<RegistryTestUsedByCode>();  // as AddComponent does
  EXPECT_EQ(registry.AreaOf(used), "");
  registry.RegisterArea("RegistryTest.Late", [](eng::Registry& r) { r.Register<RegistryTestUsedByCode>(); });
  EXPECT_EQ(registry.AreaOf(used), "RegistryTest.Late");
  EXPECT_FALSE(Refused("RegistryTestUsedByCode"));
}

TEST(Registry, RunTimeStateIsDumpedButContentCannotSetIt) {
  RegistryTestTurret turret;
  turret.charging = true;
  NoReferences ctx;
  // Both values differ from what the turret holds, 3 and true, so a write that goes through, or
  // one that slips through, shows.
  eng::ReadComponentFields(turret, eng::Json{{"range", 5}, {"charging", false}}, ctx);
  EXPECT_EQ(turret.range, 5);
  EXPECT_TRUE(turret.charging) << "content must not reach run-time state";
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_EQ(ctx.errors[0], "run-time state, which content cannot set");

  const eng::Json dump = eng::WriteComponentFields(turret);
  // The dump includes the state fields, and the unset handle is written as null.
  EXPECT_EQ(dump, (eng::Json{{"range", 5.0f}, {"charging", true}, {"target", nullptr}}));
  const eng::ComponentType& type = eng::TypeOf<RegistryTestTurret>();
  EXPECT_FALSE(type.FindField("range")->state);
  EXPECT_TRUE(type.FindField("charging")->state);
}

}  // namespace
