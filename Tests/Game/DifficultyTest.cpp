// The stored difficulty code: 1 to 3 are the three difficulties; 0 (never
// picked) and anything out of range are none.
#include <gtest/gtest.h>

#include <optional>

#include "Scripts/Difficulty.hpp"

namespace {

using game::Difficulty;

TEST(Difficulty, CodesOneToThreeAreTheDifficultiesAndAnyOtherIsNone) {
  struct Case {
    std::int32_t code;
    std::optional<Difficulty> difficulty;
    const char* name;
  };
  const Case cases[] = {
      {0, std::nullopt, ""},         {-1, std::nullopt, ""},
      {4, std::nullopt, ""},         {1, Difficulty::Normal, "Normal"},
      {2, Difficulty::Hard, "Hard"}, {3, Difficulty::Insane, "Insane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(game::DifficultyFromCode(c.code), c.difficulty);
    if (!c.difficulty) continue;
    EXPECT_EQ(game::DifficultyCode(*c.difficulty), c.code);
    EXPECT_EQ(game::DifficultyName(*c.difficulty), c.name);
  }
}

}  // namespace
