// The six characters' abilities as the shipped character templates build
// them, on a floor with the shipped layers, collision matrix and animations:
// what each M1 and M2 does to the body, the immune window, the active window,
// the damage it sets and its cooldown; the cross-cancel, the wall refusal,
// Sojutsu's wall stop, Rashidun's charge and stomp; and the companions (the
// summoned creature, the gliding effects, the steering projectile).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerAbilitiesMovingEffects.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Player/PlayerShairM2Devil.hpp"
#include "Scripts/Player/PlayerStatus.hpp"
#include "Scripts/User Interface/Abilitiesbar.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::PlayerAbilities;
using Type = eng::RigidbodyType2D;

// Tests step the world in frames of 1/60 s, so the 0.04 s margins used below are a little over two
// frames on either side of an expected moment.
constexpr float kFrame = 1.0f / 60;
// The x of the wall's left side. The wall block is one unit wide and centred half a unit further
// right, so it spans x 8 to 9. Tests place a character against the wall by subtracting from this.
constexpr float kWallFace = 8;

// Shared ground for the ability tests: SetUp builds the room, MakeCharacter puts one character in
// it and fills the pointers, and Press starts an ability. A test that runs several cases calls
// Fresh and then MakeCharacter for each, so that no cooldown, effect or hold carries over.
class AbilitiesTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;
    UsePhysics();
    UseShippedSettings();
    std::vector<std::string> errors;
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json", errors));
    UseAnimation();
    // The floor is centred half a unit below zero and one unit thick, which puts its top at y 0.
    // That is why characters and enemies are spawned at y 0 to stand on it.
    Block("Floor", "Ground", {0, -0.5f}, {80, 1});
    Block("Wall", "Wall", {kWallFace + 0.5f, 5}, {1, 10});
  }

  // A new world for the next case of a table.
  void Fresh() {
    // Runs the fixture's own teardown and setup by hand inside a test body. The pointers below
    // still refer to the previous world's objects until MakeCharacter fills them again, so nothing
    // may be read through them in between.
    TearDown();
    SetUp();
  }

  // The character standing on the floor at `at`, settled.
  void MakeCharacter(const std::string& character, eng::Vec3 at = {0, 0, 0}) {
    player = Spawn("Templates/Characters/Character-" + character + ".template.json", at);
    ASSERT_NE(player, nullptr);
    // Replaces the name the copy was spawned with by the plain character name, without the
    // "(Clone)" suffix that the effect lookups further down expect on spawned copies.
    player->SetName("Character-" + character);
    abilities = player->GetComponent<PlayerAbilities>();
    attack = player->GetComponent<game::PlayerAttack>();
    health = player->GetComponent<game::PlayerHealth>();
    controller = player->GetComponent<game::CharacterController2D>();
    body = player->GetComponent<eng::Rigidbody2D>();
    // The stats holder is looked up among the children, unlike the other components, which are
    // taken from the character object itself.
    stats = player->GetComponentInChildren<game::PlayerStatsCalculator>();
    ASSERT_TRUE(abilities && attack && health && controller && body && stats);
    // Half a second lets the body come to rest on the floor before a test presses anything. Tests
    // that need the character in the air lift it afterwards and run a little longer, so that the
    // controller notices.
    RunFor(0.5f);
  }

  // Gives null when the character has no child of that name; both helpers below check for that
  // before they touch the box.
  eng::Object* HitBox(const char* name) const { return player->FindChild(name); }
  bool HitBoxOn(const char* name) const {
    const eng::Object* box = HitBox(name);
    return box && box->activeSelf();
  }
  // Reads the collider's own size, which the animation of Rashidun's M2 changes while it plays.
  // Tests therefore take the resting width before the press and compare with it later.
  float M2Width() const {
    const eng::Object* box = HitBox("M2Collider");
    return box ? box->GetComponent<eng::BoxCollider2D>()->size().x : 0;
  }

  // Goes through the named operation instead of calling the ability directly. Several tests read
  // flags, cooldowns and damage straight after this with no frame in between, so an ability has to
  // set them within the call. Any number other than 1 means M2.
  void Press(int ability) { abilities->CallOperation(ability == 1 ? "M1Abilities" : "M2Abilities"); }

  // The body's holds, as a short word for the table: "dynamic", "frozen x", ...
  std::string Holds() const {
    // The suffixes come in the fixed order x, y, r, so one string comparison checks the body type
    // and all three freezes together. Dual's M2, for instance, must give exactly "dynamic x y r";
    // an extra or missing freeze fails it.
    std::string out = body->bodyType() == Type::Dynamic     ? "dynamic"
                      : body->bodyType() == Type::Kinematic ? "kinematic"
                                                            : "static";
    if (body->freezeX()) out += " x";
    if (body->freezeY()) out += " y";
    if (body->freezeRotation()) out += " r";
    return out;
  }

  // Plain pointers into the world's objects, not owned here. MakeCharacter sets them all and
  // asserts that each was found.
  eng::Object* player = nullptr;
  PlayerAbilities* abilities = nullptr;
  game::PlayerAttack* attack = nullptr;
  game::PlayerHealth* health = nullptr;
  game::CharacterController2D* controller = nullptr;
  eng::Rigidbody2D* body = nullptr;
  game::PlayerStatsCalculator* stats = nullptr;
};

// ---- One row per ability of the tables ----

struct AbilityCase {
  // One row of expected timings. All times are seconds counted from the press, not from the end of
  // the previous phase, so the test has to subtract what has already elapsed.
  std::string character;
  int ability;
  float immune;
  float active;  // until the active flag drops
  // The damage set, from the attack's top damage (-1: left as it was).
  std::int32_t (*damage)(std::int32_t maxRangeDamage);
  std::string holdsWhileActive;  // a little after the start
  const char* hitBox;            // the box switched on at the start, or none
  float freeAfter;               // when the body is dynamic with only its rotation frozen again
};

// Returns the same -1 that the test writes into the damage field before the press, so equality
// proves that the ability left the field alone.
std::int32_t Unset(std::int32_t) { return -1; }

// Rashidun's M2 has no row, because it behaves differently on the ground and in the air and has
// its own tests. His M1 is the row whose times all differ: the flag drops at 0.25 s, the frozen x
// is released at 0.7 s and the immunity ends at 0.8 s. Percentages multiply before dividing in
// whole numbers, so a top damage of 12 at 80 % gives 9.
const AbilityCase kCases[] = {
    {"Dual", 1, 1.0f, 0.5f, [](std::int32_t m) { return m; }, "dynamic r", "M1Collider", 0.5f},
    {"Rashidun", 1, 0.8f, 0.25f, [](std::int32_t m) { return 3 * m; }, "dynamic x r", "M1Collider", 0.7f},
    {"Sojutsu", 1, 1.1f, 0.8f, [](std::int32_t m) { return 2 * m; }, "dynamic r", "M1Collider", 0.8f},
    {"Kyudo", 1, 1.1f, 1.1f, Unset, "dynamic r", nullptr, 1.1f},
    {"Shair", 1, 1.4f, 1.4f, Unset, "static r", nullptr, 1.4f},
    {"Falchion", 1, 1.0f, 1.0f, Unset, "dynamic r", "M1Collider", 1.0f},
    {"Dual", 2, 1.2f, 1.0f, [](std::int32_t m) { return m * 80 / 100; }, "dynamic x y r", "M2Collider", 1.0f},
    {"Sojutsu", 2, 1.4f, 1.25f, Unset, "dynamic r", nullptr, 1.25f},
    {"Kyudo", 2, 1.3f, 1.0f, Unset, "kinematic r", nullptr, 1.0f},
    {"Falchion", 2, 1.3f, 1.0f, Unset, "dynamic r", nullptr, 1.0f},
    {"Shair", 2, 1.4f, 1.4f, Unset, "static r", nullptr, 1.4f},
};

// Walks each row along one timeline. For Rashidun's M1 the checks fall at 0.15 s (holds), 0.21 s
// (still active), 0.29 s (ended, x still frozen), 0.74 s (free again), 0.76 s (still immune) and
// 0.84 s (no longer immune).
TEST_F(AbilitiesTest, EachAbilityHoldsTheBodyGuardsTheCharacterAndEndsAsItsTableSays) {
  for (const AbilityCase& c : kCases) {
    SCOPED_TRACE(c.character + " M" + std::to_string(c.ability));
    Fresh();
    MakeCharacter(c.character);
    abilities->damage = -1;
    const float cooldown = c.ability == 1 ? stats->M1Delay : stats->M2Delay;
    ASSERT_GT(cooldown, 0);

    Press(c.ability);
    // References, not copies: the checks below keep reading these names after time has passed, and
    // they must see the current state of the ability.
    const bool& active = c.ability == 1 ? abilities->activeM1 : abilities->activeM2;
    const float& delay = c.ability == 1 ? abilities->delayM1 : abilities->delayM2;
    EXPECT_TRUE(active);
    EXPECT_EQ(delay, cooldown) << "the full cooldown, from the start";
    EXPECT_EQ(abilities->damage, c.damage(attack->maxRangeDamage));
    if (c.hitBox) {
      EXPECT_TRUE(HitBoxOn(c.hitBox));
    }
    EXPECT_TRUE(health->immune);

    RunFor(0.15f);
    EXPECT_EQ(Holds(), c.holdsWhileActive);
    EXPECT_NEAR(delay, cooldown - 0.15f, 0.02f) << "counting down while it runs";

    // The active window, then the immune window, each to within a frame or two.
    RunFor(c.active - 0.15f - 0.04f);
    EXPECT_TRUE(active);
    RunFor(0.08f);
    EXPECT_FALSE(active);
    // Time since the press at this point: the two runs above stop 0.04 s short of the end of the
    // active window and then go 0.08 s further.
    const float now = c.active + 0.04f;
    if (c.freeAfter > now) {
      EXPECT_EQ(Holds(), c.holdsWhileActive);
      RunFor(c.freeAfter - now + 0.04f);
    }
    EXPECT_EQ(Holds(), "dynamic r");
    if (c.hitBox) {
      EXPECT_FALSE(HitBoxOn(c.hitBox));
    }
    // Time since the press after the optional wait for the body. When the body was already free,
    // as for Dual's M1, both values are 0.54 s and no extra time has run.
    const float elapsed = std::max(now, c.freeAfter + 0.04f);
    if (c.immune - 0.04f > elapsed) {
      RunFor(c.immune - 0.04f - elapsed);
      EXPECT_TRUE(health->immune);
      RunFor(0.08f);
    } else {
      // Taken when the immunity ends together with the other windows. Shair's M1 has 1.4 s for all
      // three, so 1.44 s have already passed, this run is zero long and the immunity must already
      // be gone.
      RunFor(c.immune + 0.04f - elapsed);
    }
    EXPECT_FALSE(health->immune);

    // Ready again exactly when the cooldown has run out, and not before.
    Press(c.ability);
    EXPECT_FALSE(active) << "still cooling down";
    // About 0.04 s more than the immune window has passed, so this lands just beyond the
    // cooldown's end. The exact comparison with zero then also checks that the countdown stops at
    // zero and does not go below it.
    RunFor(cooldown - c.immune);
    EXPECT_EQ(delay, 0.0f);
    Press(c.ability);
    EXPECT_TRUE(active);
  }
}

TEST_F(AbilitiesTest, CooldownsFollowTheStatsHolderEveryFrame) {
  MakeCharacter("Dual");
  stats->M1Delay = 4.5f;
  stats->M2Delay = 7;
  // One frame is needed for the new values to reach the ability's initial delays, and the press
  // then starts the cooldown from those.
  RunFrames(1);
  EXPECT_EQ(abilities->initDelayM1, 4.5f);
  EXPECT_EQ(abilities->initDelayM2, 7.0f);
  Press(1);
  EXPECT_EQ(abilities->delayM1, 4.5f);
}

// M1 starts at 0 s and would run for 0.5 s by itself. M2 is pressed at 0.1 s, so M1 is still on at
// 0.15 s and off by 0.23 s. The second half turns the roles round: M2 would last a full second,
// but the M1 press ends it early.
TEST_F(AbilitiesTest, PressingTheOtherAbilityEndsTheRunningOneATenthOfASecondLaterEvenWhenItIsNotReady) {
  MakeCharacter("Dual");
  Press(1);
  RunFor(0.1f);
  Press(2);
  EXPECT_TRUE(abilities->activeM2) << "M2 starts";
  RunFor(0.05f);
  EXPECT_TRUE(abilities->activeM1);
  RunFor(0.08f);
  EXPECT_FALSE(abilities->activeM1) << "and M1 ends 0.1 s after the press";
  EXPECT_TRUE(abilities->activeM2);

  // M1 is cooling down: pressing it still ends M2, and M1 does not start.
  Press(1);
  EXPECT_FALSE(abilities->activeM1);
  RunFor(0.13f);
  EXPECT_FALSE(abilities->activeM2);
  EXPECT_GT(abilities->delayM1, 0) << "the refused press used nothing";
}

TEST_F(AbilitiesTest, AWallRefusesTheBlockedAbilitiesAndLeavesTheirCooldowns) {
  struct Case {
    std::string character;
    int ability;
    bool refused;
  };
  const Case cases[] = {{"Dual", 1, true},   {"Dual", 2, true},      {"Rashidun", 1, true}, {"Sojutsu", 1, true},
                        {"Kyudo", 1, false}, {"Falchion", 1, false}, {"Rashidun", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character + " M" + std::to_string(c.ability));
    Fresh();
    MakeCharacter(c.character);
    // Either flag alone has to cause the refusal. They are written by hand and the press follows
    // at once, with no frame in between in which the controller could work them out afresh.
    for (bool climbing : {false, true}) {
      controller->isWallSliding = !climbing;
      controller->isWallClimbing = climbing;
      Press(c.ability);
      const bool active = c.ability == 1 ? abilities->activeM1 : abilities->activeM2;
      const float delay = c.ability == 1 ? abilities->delayM1 : abilities->delayM2;
      EXPECT_EQ(active, !c.refused);
      if (c.refused) {
        EXPECT_EQ(delay, 0.0f);
      }
    }
  }
}

TEST_F(AbilitiesTest, NothingStartsWhileDeadOrFrozen) {
  MakeCharacter("Falchion");
  health->isDead = true;
  Press(1);
  Press(2);
  EXPECT_FALSE(abilities->activeM1 || abilities->activeM2);
  // Clears the first hold before setting the second, so that the freeze is tested by itself and
  // not hidden behind death.
  health->isDead = false;
  player->GetComponent<game::PlayerStatus>()->freezing = true;
  Press(1);
  EXPECT_FALSE(abilities->activeM1);
  EXPECT_EQ(abilities->delayM1, 0.0f);
}

TEST_F(AbilitiesTest, SojutsusThrustStopsDeadAtAWallAndRunsOnWithoutOne) {
  // Half a unit short of the wall. The same ability from the origin, eight units away, has to keep
  // the body dynamic and move it, which shows that the wall makes the difference.
  MakeCharacter("Sojutsu", {kWallFace - 0.5f, 0, 0});  // the probe already touches the wall's face
  Press(2);
  RunFor(0.1f);
  EXPECT_EQ(body->bodyType(), Type::Kinematic);
  EXPECT_EQ(body->velocity().x, 0.0f);
  EXPECT_NEAR(abilities->delayM2, stats->M2Delay - 0.1f, 0.01f) << "the cooldown is spent all the same";
  // Brings the total to 1.35 s, past the 1.25 s active window, so the stopped body must have been
  // handed back as an ordinary dynamic one.
  RunFor(1.25f);
  EXPECT_EQ(Holds(), "dynamic r");

  Fresh();
  MakeCharacter("Sojutsu");
  Press(2);
  RunFor(0.1f);
  EXPECT_EQ(body->bodyType(), Type::Dynamic);
  EXPECT_GT(player->transform().position().x, 0.05f) << "the thrust carries it forward";
}

TEST_F(AbilitiesTest, RashidunChargesOnTheGroundAndEndsHalfASecondLater) {
  MakeCharacter("Rashidun");
  const float moveSpeed = player->GetComponent<game::PlayerMovement>()->moveSpeed;
  const float baseWidth = M2Width();
  Press(2);
  // Read before any frame has run, so friction and physics steps have not yet touched the speed
  // the press gave.
  EXPECT_FLOAT_EQ(body->velocity().x, 0.65f * moveSpeed);
  EXPECT_FALSE(abilities->stomping);
  // The top of the range is never rolled, so with a range of 10 to 15 the charge may deal 40 to
  // 56. Divisibility by four tells one roll multiplied from four rolls added together.
  const std::int32_t min = attack->minRangeDamage, max = attack->maxRangeDamage;
  EXPECT_GE(abilities->damage, 4 * min);
  EXPECT_LE(abilities->damage, 4 * (max - 1));
  EXPECT_EQ(abilities->damage % 4, 0) << "four times one roll";
  RunFor(0.45f);
  EXPECT_TRUE(abilities->activeM2);
  EXPECT_FLOAT_EQ(M2Width(), PlayerAbilities::kStompWidth) << "the charge's animation widens it";
  RunFor(0.1f);
  EXPECT_FALSE(abilities->activeM2);
  EXPECT_FLOAT_EQ(M2Width(), baseWidth);
  EXPECT_FALSE(HitBoxOn("M2Collider"));
}

// Follows the air version from rise to impact. The width must stay at its resting value for as
// long as the stomp is pending, and the widening and the impact effect may come only after the
// landing, whose moment is not fixed in advance.
TEST_F(AbilitiesTest, RashidunInTheAirRisesFallsAndStompsWideOnlyOnceItLands) {
  MakeCharacter("Rashidun");
  const float baseWidth = M2Width();
  player->transform().SetPosition({0, 2.5f, 0});
  // Setting the position does not by itself update the grounded flag; a few frames let the
  // controller see that there is no floor under it.
  RunFor(0.1f);
  ASSERT_FALSE(controller->m_Grounded);
  Press(2);
  EXPECT_TRUE(abilities->stomping);
  EXPECT_TRUE(HitBoxOn("M2Collider"));
  RunFor(0.1f);
  EXPECT_GT(body->velocity().y, 0) << "it rises first";
  // A negative value means not landed yet. The loop starts at 0.1 s because that much has already
  // run since the press, and it gives up after 2 s so that a character that never lands fails the
  // test and does not hang it.
  float landedAt = -1;
  for (float t = 0.1f; t < 2.0f && landedAt < 0; t += kFrame) {
    if (controller->m_Grounded) landedAt = t;
    if (abilities->stomping) {
      EXPECT_FLOAT_EQ(M2Width(), baseWidth) << "narrow while it falls";
    }
    RunFrames(1);
  }
  ASSERT_GT(landedAt, 0) << "it lands within the window";
  RunFrames(2);
  EXPECT_FALSE(abilities->stomping);
  EXPECT_FLOAT_EQ(M2Width(), PlayerAbilities::kStompWidth);
  EXPECT_EQ(Named("Ability-Rashidun-StompImpact(Clone)").size(), 1u);
  EXPECT_TRUE(abilities->activeM2);
  // Three frames have run since the landing was seen, so this check falls about 0.55 s after it
  // and the next about 0.7 s after it, on either side of the 0.6 s end.
  RunFor(0.5f);
  EXPECT_TRUE(abilities->activeM2);
  RunFor(0.15f);
  EXPECT_FALSE(abilities->activeM2) << "0.6 s after the landing";
  EXPECT_TRUE(health->immune) << "the air stomp guards for 2 s";
}

// Pressing M1 straight after M2 uses the cross-cancel to end the stomp in mid-air. Its pending
// flag has to be cleared together with M2, or the later landing would still bring the impact
// effect.
TEST_F(AbilitiesTest, AnAirStompCutShortInTheAirNoLongerStompsOnTheNextLanding) {
  MakeCharacter("Rashidun");
  player->transform().SetPosition({0, 3, 0});
  RunFor(0.1f);
  Press(2);
  Press(1);  // ends M2 0.1 s later, in the air
  RunFor(0.15f);
  ASSERT_FALSE(abilities->activeM2);
  EXPECT_FALSE(abilities->stomping);
  RunFor(1.5f);
  ASSERT_TRUE(controller->m_Grounded);
  EXPECT_TRUE(Named("Ability-Rashidun-StompImpact(Clone)").empty()) << "an ordinary landing";
}

TEST_F(AbilitiesTest, KyudoHoversForItsAirborneM1AndShootsDownwards) {
  MakeCharacter("Kyudo");
  player->transform().SetPosition({0, 3, 0});
  RunFor(0.1f);
  ASSERT_FALSE(controller->m_Grounded);
  Press(1);
  RunFor(0.1f);
  EXPECT_EQ(Holds(), "dynamic y r");
  // Height is sampled once the hover holds and again 0.35 s later. A body free to fall at 9.81
  // with a gravity scale of 1 would have dropped about 0.6 units by then, far beyond the 0.01
  // allowed.
  const float y = player->transform().position().y;
  RunFor(0.35f);
  EXPECT_NEAR(player->transform().position().y, y, 0.01f) << "it hangs where it shot";
  const auto arrows = Named("Ability-Kyudo-ArrowVertical(Clone)");
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_LT(arrows.front()->GetComponent<eng::Rigidbody2D>()->velocity().y, -10) << "shot down";
  RunFor(0.8f);
  EXPECT_EQ(Holds(), "dynamic r");
}

TEST_F(AbilitiesTest, AHitBoxSwitchedOnInsideAnEnemyStrikesItOnce) {
  MakeCharacter("Falchion");
  eng::Object* enemy = Spawn("Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json", {0.9f, 0, 0});
  auto* enemyHealth = enemy->GetComponent<game::EnemyHealth>();
  RunFor(0.2f);
  // Taken after the enemy has stood in the room for a moment, so the difference below comes from
  // the press. With a top damage of 15 the blow must cost at least 15 + 10 = 25 health, as 70 % of
  // 15 is cut down to 10.
  const std::int32_t before = enemyHealth->currentHealth;
  ASSERT_GT(before, 0);
  Press(1);
  RunFrames(4);
  const std::int32_t after = enemyHealth->currentHealth;
  EXPECT_LT(after, before) << "the enter comes with the next physics step";
  EXPECT_GE(before - after, attack->maxRangeDamage + attack->maxRangeDamage * 70 / 100) << "170 % of the top damage";
  RunFor(0.5f);
  EXPECT_EQ(enemyHealth->currentHealth, after) << "one blow while the box stays on";
}

TEST_F(AbilitiesTest, DualIsInvisibleForItsWholeM2AndItsStormGoesWithIt) {
  MakeCharacter("Dual");
  auto* sprite = player->GetComponent<eng::SpriteRenderer>();
  Press(2);
  ASSERT_EQ(Named("Ability-Dual-BladeStorm(Clone)").size(), 1u);
  // Samples the alpha every tenth of a second up to 0.9 s, so a flicker back to visible in the
  // middle would show. The next check comes at 1.05 s, just after the 1 s active window.
  for (int tenth = 1; tenth <= 9; ++tenth) {
    RunFor(0.1f);
    EXPECT_EQ(sprite->color.a, 0.0f) << tenth << " tenths in";
  }
  RunFor(0.15f);
  EXPECT_EQ(sprite->color.a, 1.0f);
  // The storm is looked up after two more frames, which leaves time for its removal to take
  // effect.
  RunFrames(2);
  EXPECT_TRUE(Named("Ability-Dual-BladeStorm(Clone)").empty());
}

// M1 has two separate ends here. At 0.3 s the flag and the hit box are already off, yet x stays
// frozen until 0.7 s; the last check comes at 0.75 s. Releasing the body together with the flag
// would break this.
TEST_F(AbilitiesTest, RashidunsShockwaveEndsM1AtOnceWhileTheFrozenXWaitsForTheScheduledEnd) {
  MakeCharacter("Rashidun");
  Press(1);
  RunFor(0.3f);
  EXPECT_FALSE(abilities->activeM1);
  EXPECT_FALSE(HitBoxOn("M1Collider"));
  EXPECT_TRUE(body->freezeX());
  EXPECT_EQ(Named("Ability-Rashidun-Shockwave(Clone)").size(), 1u);
  RunFor(0.45f);
  EXPECT_FALSE(body->freezeX());
}

TEST_F(AbilitiesTest, TheEffectsCarryTheirDamage) {
  struct Case {
    std::string character;
    int ability;
    // Seconds from the press until the effect must exist, since the arrow and the rain come some
    // time after it. For a top damage of 15 the three rows expect 18, 10 and 12.
    float after;
    std::string effect;
    std::int32_t (*damage)(std::int32_t maxRangeDamage);
  };
  const Case cases[] = {
      {"Kyudo", 1, 0.45f, "Ability-Kyudo-Arrow(Clone)", [](std::int32_t m) { return m + m * 20 / 100; }},
      {"Kyudo", 2, 0.35f, "Ability-Kyudo-ArrowRain(Clone)", [](std::int32_t m) { return m * 70 / 100; }},
      {"Dual", 2, 0.05f, "Ability-Dual-BladeStorm(Clone)", [](std::int32_t m) { return m * 80 / 100; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    Fresh();
    MakeCharacter(c.character);
    Press(c.ability);
    RunFor(c.after);
    const auto effects = Named(c.effect);
    ASSERT_EQ(effects.size(), 1u);
    const auto projectiles = effects.front()->GetComponentsInChildren<game::ProjectilesHoming>(true);
    ASSERT_FALSE(projectiles.empty());
    for (const game::ProjectilesHoming* p : projectiles) EXPECT_EQ(p->damage, c.damage(attack->maxRangeDamage));
  }
}

TEST_F(AbilitiesTest, TheButtonsSweepFullWhenACooldownStartsAndEmptyAsItRunsOut) {
  MakeCharacter("Falchion");
  eng::Object* hud = world.CreateObject("HUD");
  auto* bar = hud->AddComponent<game::Abilitiesbar>();
  auto* sweep = world.CreateObject("CooldownM1", hud)->AddComponent<eng::ui::Image>();
  auto* seconds = world.CreateObject("CooldownM1-Text", hud)->AddComponent<eng::ui::Text>();
  // The bar is wired by hand to two bare widgets, so the test needs no HUD template.
  bar->imageDelayM1 = sweep;
  bar->cooldownTextM1 = seconds;
  RunFrames(2);
  EXPECT_EQ(sweep->fillAmount(), 0.0f);
  EXPECT_EQ(seconds->color.a, 0.0f) << "no seconds while ready";

  stats->M1Delay = 5;
  RunFrames(1);
  Press(1);
  RunFrames(2);
  EXPECT_GT(sweep->fillAmount(), 0.98f) << "full as it starts";
  // Two frames in, 4.97 s are left and the label reads 5; after 2.5 s more, 2.47 s are left and it
  // reads 2. The label therefore rounds to the nearest second, while the sweep shows the exact
  // share of the cooldown.
  EXPECT_EQ(seconds->text, "5");
  EXPECT_EQ(seconds->color.a, 1.0f);
  RunFor(2.5f);
  EXPECT_NEAR(sweep->fillAmount(), 0.5f, 0.02f);
  EXPECT_EQ(seconds->text, "2");
  RunFor(2.6f);
  EXPECT_EQ(sweep->fillAmount(), 0.0f);
  EXPECT_EQ(seconds->color.a, 0.0f);
}

// ---- The companions ----

TEST_F(AbilitiesTest, TheSummonedCreatureShootsAtOnceLivesTwentyFiveSecondsAndFadesOverTwo) {
  // The character has to exist before the creature, which takes its damage and its attack delay
  // from the character's attack.
  MakeCharacter("Shair");
  eng::Object* devil = Spawn("Templates/Effects/Abilities/Ability-Shair-Devil.template.json", {0, 0, 0});
  auto* creature = devil->GetComponent<game::PlayerShairM2Devil>();
  RunFrames(2);
  EXPECT_EQ(creature->damage, attack->maxRangeDamage);
  EXPECT_EQ(creature->initDelayAttack, attack->initDelayAttack);
  EXPECT_TRUE(Named("Projectiles-M2 Devil-Shair(Clone)").empty());

  eng::Object* enemy = Spawn("Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json", {2, 0, 0});
  RunFrames(3);
  EXPECT_TRUE(creature->collideWithEnemies);
  EXPECT_EQ(Named("Projectiles-M2 Devil-Shair(Clone)").size(), 1u) << "the first shot as the enemy comes in";
  // With the enemy gone, the rest of the test follows the creature's lifetime alone.
  world.Destroy(enemy);
  RunFrames(2);

  auto* label = devil->FindChild("LifetimeCounter")->GetComponent<eng::ui::FloatingText>();
  RunFor(10);
  // Roughly 10.1 s have passed, so a little under 15 s are left and the label shows the whole
  // seconds, cut down and not rounded.
  EXPECT_EQ(label->text, "14");
  RunFor(15);
  EXPECT_FALSE(devil->IsDestroyPending());
  RunFor(1);
  EXPECT_NEAR(creature->colorAlpha, 0.5f, 0.05f);
  RunFor(1.1f);
  EXPECT_TRUE(Named("Ability-Shair-Devil(Clone)").empty()) << "gone after the 2 s fade";
}

TEST_F(AbilitiesTest, TheCreatureHurriesUpToThePlayerAndDriftsDownToIt) {
  MakeCharacter("Shair");
  eng::Object* devil = Spawn("Templates/Effects/Abilities/Ability-Shair-Devil.template.json", {0, -3, 0});
  RunFrames(1);
  // Measured after the first frame, so that only steady movement is counted: 5 units a second for
  // 0.2 s is one unit.
  const float y0 = devil->transform().position().y;
  RunFor(0.2f);
  EXPECT_NEAR(devil->transform().position().y - y0, 5 * 0.2f, 0.05f) << "from below at 5";
  devil->transform().SetPosition({0, 4, 0});
  RunFor(0.5f);
  EXPECT_NEAR(4 - devil->transform().position().y, 1 * 0.5f, 0.05f) << "from above at 1";
}

TEST_F(AbilitiesTest, AVerticalEffectMovingDownLosesItsSpeedInHeightEverySecond) {
  eng::Object* effect = world.CreateObject("Effect");
  effect->SetActive(false);  // set up as a template would be, before it wakes
  effect->transform().SetPosition({0, 10, 0});
  auto* moving = effect->AddComponent<game::PlayerAbilitiesMovingEffects>();
  moving->movingVertically = true;
  moving->speedAmplifier = 2;
  moving->delayDestroyingObject = 5;
  effect->SetActive(true);
  moving->SetupMovingVertical(false);
  RunFor(1);
  // Falling at 2 units a second from a height of 10 leaves it at 8 after one second. The later
  // check comes at 5.1 s, just past the 5 s delay.
  EXPECT_NEAR(effect->transform().position().y, 8, 0.05f);
  RunFor(4.1f);
  EXPECT_TRUE(Named("Effect").empty()) << "gone after its delay";
}

TEST_F(AbilitiesTest, AHunterHangsWithoutPreyThenGoesForTheNearestEnemyAndPassesThroughItAtFirst) {
  MakeCharacter("Shair");
  eng::Object* shot = Spawn("Templates/Effects/Abilities/Projectiles-M2 Devil-Shair.template.json", {0, 3, 0});
  auto* homing = shot->GetComponent<game::ProjectilesHoming>();
  // No creature fired this shot, so the test gives it its damage by hand.
  homing->damage = 999;
  RunFor(1);
  EXPECT_NEAR(shot->transform().position().y, 3, 0.1f) << "nothing to hunt: it hangs";
  EXPECT_TRUE(shot->GetComponent<eng::Rigidbody2D>()->freezeRotation());

  // The distant enemy is spawned first, so picking the other one shows that the distance decides
  // and not the order of creation. From the shot at height 3 they are about 12.4 and 4.2 units
  // away.
  eng::Object* far = Spawn("Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json", {-12, 0, 0});
  eng::Object* near = Spawn("Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json", {3, 0, 0});
  RunFrames(2);
  EXPECT_EQ(homing->enemy.Get(), near);
  (void)far;
  RunFor(3);
  EXPECT_TRUE(Named("Projectiles-M2 Devil-Shair(Clone)").empty()) << "spent on the near enemy";
}

}  // namespace
