// The delayed spawner: a batch at start, repeating batches, batches on
// request, and where and how the copies stand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Scripts/SpawnObjectsAfterSeconds.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::SpawnObjectsAfterSeconds;

// Steps a spawner through fixed frames and records when copies appear and how many. MakeSpawner
// configures the component on an inactive object and then activates it; Run advances the world and
// turns each growth in the number of copies into a Batch. The tests compare those batches with the
// delay, the amount and the two mode flags.
class SpawnObjectsTest : public gametest::GameWorldFixture {
 protected:
  // Frames of 1/8 s add up exactly, so the batch times read cleanly.
  static constexpr float kFrame = 0.125f;

  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;
    // The name matters: copies are called "Spark(Clone)", and Sparks finds them by exactly that
    // text.
    spark = std::make_shared<eng::Template>(eng::Json{{"name", "Spark"}}, "Spark.template.json");
  }

  SpawnObjectsAfterSeconds* MakeSpawner(float delay, int amount, bool repeating, bool manual) {
    eng::Object* holder = world.CreateObject("Spawner");
    holder->SetActive(false);
    holder->transform().SetPosition({5, 1, 0});
    // Turned by 90 degrees so the start-batch test can tell that copies take the spawner's
    // position but not its rotation.
    holder->transform().SetEulerAngles({0, 0, 90});
    auto* spawner = holder->AddComponent<SpawnObjectsAfterSeconds>();
    spawner->objectToSpawn = spark;
    spawner->durToSpawn = delay;
    spawner->spawnAmount = amount;
    spawner->spawningOvertime = repeating;
    spawner->spawnManually = manual;
    holder->SetActive(true);
    return spawner;
  }
  std::vector<eng::Object*> Sparks() const {
    std::vector<eng::Object*> out;
    for (const auto& o : world.objects())
      if (o->name() == "Spark(Clone)") out.push_back(o.get());
    return out;
  }
  // Runs `seconds` of frames and notes each frame that added copies: its game time and how many.
  struct Batch {
    double time;
    size_t count;
  };
  // Compares the number of copies before and after each frame. Two batches of 3 landing in one
  // frame would be noted as a single batch of 6, so a count of 3 also proves they came in separate
  // frames.
  std::vector<Batch> Run(double seconds) {
    std::vector<Batch> batches;
    size_t before = Sparks().size();
    for (double t = 0; t < seconds; t += kFrame) {
      world.Frame(kFrame);
      size_t now = Sparks().size();
      if (now != before) batches.push_back({world.time().time, now - before});
      before = now;
    }
    return batches;
  }

  std::shared_ptr<eng::Template> spark;
};

TEST_F(SpawnObjectsTest, ARepeatingSpawnerDeliversTwoBatchesAtTheDelayThenOneAboutEveryDelay) {
  SpawnObjectsAfterSeconds* spawner = MakeSpawner(2, 3, /*repeating=*/true, /*manual=*/false);
  std::vector<Batch> batches = Run(10);
  EXPECT_FLOAT_EQ(spawner->durToSpawnInitial, 2);
  // The limits below guarantee five: at the latest the batches come at 2.25, 2.5, 4.875, 7.25 and
  // 9.625 s, all within the 10 s run.
  ASSERT_GE(batches.size(), 5u);
  for (const Batch& b : batches) EXPECT_EQ(b.count, 3u) << "at " << b.time;
  EXPECT_GE(batches[0].time, 2);
  EXPECT_LE(batches[0].time, 2 + 2 * kFrame) << "the start batch";
  EXPECT_LE(batches[1].time - batches[0].time, 2 * kFrame) << "the first repeat comes on its heels";
  // Starts at 2 because the gap between the first two batches is the short one checked above.
  for (size_t i = 2; i < batches.size(); ++i) {
    double gap = batches[i].time - batches[i - 1].time;
    EXPECT_GE(gap, 2) << "batch " << i;
    EXPECT_LE(gap, 2 + 3 * kFrame) << "batch " << i;
  }
}

TEST_F(SpawnObjectsTest, AStartBatchComesOnceAtTheSpawnerWithNoTurn) {
  MakeSpawner(1, 2, /*repeating=*/false, /*manual=*/false);
  // Five times the delay, so a spawner that wrongly repeated would show more than one batch.
  std::vector<Batch> batches = Run(5);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].count, 2u);
  EXPECT_GE(batches[0].time, 1);
  EXPECT_LE(batches[0].time, 1 + 2 * kFrame);
  for (eng::Object* copy : Sparks()) {
    EXPECT_EQ(copy->transform().position(), (eng::Vec3{5, 1, 0}));
    EXPECT_NEAR(copy->transform().eulerAngles().z, 0, 1e-4);
  }
}

TEST_F(SpawnObjectsTest, AManualSpawnerWaitsForItsRequestAndANegativeDelayWaitsOneFrame) {
  SpawnObjectsAfterSeconds* spawner = MakeSpawner(0.5f, 4, /*repeating=*/false, /*manual=*/true);
  EXPECT_TRUE(Run(3).empty()) << "no batch at start";

  // Requested by name here and by a direct call further down, so both ways in are covered.
  ASSERT_TRUE(spawner->CallOperation("SpawnObjectInstantly"));
  double asked = world.time().time;
  std::vector<Batch> batches = Run(2);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].count, 4u);
  EXPECT_GE(batches[0].time - asked, 0.5);
  EXPECT_LE(batches[0].time - asked, 0.5 + kFrame);

  // A negative delay counts as no delay, but the copies still wait for the next frame instead of
  // appearing inside the call.
  spawner->durToSpawn = -3;
  spawner->SpawnObjectInstantly();
  asked = world.time().time;
  batches = Run(1);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_DOUBLE_EQ(batches[0].time - asked, kFrame) << "the next frame";
}

TEST_F(SpawnObjectsTest, ASpawnerDestroyedBeforeItsDelayCreatesNothing) {
  SpawnObjectsAfterSeconds* spawner = MakeSpawner(1, 3, /*repeating=*/true, /*manual=*/false);
  // Four frames, half of the 1 s delay, so the start batch is still pending when the spawner is
  // destroyed.
  Run(0.5);
  world.Destroy(&spawner->object());
  EXPECT_TRUE(Run(4).empty());
}

}  // namespace
