// Facing: a half turn looks left, two half turns look right again, and a
// child faced right under a turned parent looks left with it.
#include <gtest/gtest.h>

#include "Engine/Core/World.hpp"
#include "Scripts/Facing.hpp"

namespace {

TEST(Facing, FacingAndTurningAroundLookTheWayTheySay) {
  eng::World world;
  eng::Object* parent = world.CreateObject("Parent");
  eng::Object* child = world.CreateObject("Child", parent);
  eng::Transform& t = parent->transform();

  for (const bool right : {true, false}) {
    SCOPED_TRACE(right);
    game::Face(t, right);
    EXPECT_EQ(game::IsFacingRight(t), right);
    game::TurnAround(t);
    EXPECT_EQ(game::IsFacingRight(t), !right);
    game::TurnAround(t);
    EXPECT_EQ(game::IsFacingRight(t), right);
    EXPECT_NEAR(t.right().x, right ? 1 : -1, 1e-5f) << "only mirrored along x";
    EXPECT_NEAR(t.right().y, 0, 1e-5f);
  }

  game::Face(t, false);
  game::Face(child->transform(), true);
  EXPECT_FALSE(game::IsFacingRight(child->transform())) << "a child turns with its parent";
  game::Face(child->transform(), false);
  EXPECT_TRUE(game::IsFacingRight(child->transform())) << "turned back, it looks right in the world";
}

}  // namespace
