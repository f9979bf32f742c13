#pragma once
// The character's level and experience for the run. The level starts at 1 in
// every run and nothing of it is stored.
//
// Every kill that pays gives its experience through GainingExpOrbs. Each frame
// the need for the next level is computed again from the level, the bar
// ("Level-Fill-Player", found when the level starts) shows the share
// gathered, and once the gathered experience reaches the need the character
// gains one level: the excess is kept for the next one, the level-up effect
// plays under the character for 1.5 s and the stats holder adds the level's
// gains. At most one level a frame, so a large gain spreads over the frames
// that follow.
//
// Developer key (developer mode only): F5 adds half of the next level's need.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace eng::ui {
class Image;
}  // namespace eng::ui

namespace game {

class PlayerStatsCalculator;

class PlayerLevel : public eng::Component {
  ENG_COMPONENT(PlayerLevel)
 public:
  static constexpr const char* kDeveloperKey = "F5";
  static constexpr float kLevelUpEffectSeconds = 1.5f;
  static constexpr float kLevelUpEffectDrop = 0.3f;  // below the character's position

  eng::Handle<PlayerStatsCalculator> playerStatsCalculator;
  eng::AssetRef<eng::Template> levelUpParticles;
  eng::Handle<eng::ui::Image> experiencebarFill;  // found when the level starts
  std::int32_t currentLevel = 1;
  float levelUpNeeds = 0;    // for the next level, recomputed every frame
  float levelExpAmount = 0;  // gathered towards the next level

  // The experience a level needs for the next one: level / 0.007 in 32-bit
  // float, truncated, then XOR 2 (level 1 needs 140, level 7 needs 997). In
  // double the division lands on the other side of a whole number for some
  // levels, so it stays in float.
  static float ExperienceNeeded(std::int32_t level);

  void Start() override;
  void Update() override;

  // Every kill that pays gives its experience through here.
  void GainingExpOrbs(float expAmount);
  // The bar's share: gathered / needed, 0 when nothing is needed.
  float LevelFill() const;

  static void Reflect(eng::TypeBuilder<PlayerLevel>& t);

 private:
  void LevelUp();
};

}  // namespace game
