#pragma once
// Input-script routes through the Jungle stages that more than one runner test walks.
#include <string>
#include <vector>

// The Jungle's three stages, the scenes a won portal leads on to.
inline bool IsJungleStage(const std::string& scene) {
  return scene == "Stage1-1" || scene == "Stage1-2" || scene == "Stage1-3";
}

// A Jungle stage's portal fight, won: the player is put before the crystal
// portal (developer key F7), interacts, fills the aura (Backspace) while
// swinging both ways at the bosses, and at 24 s is put before the portal,
// whole again, once more. A run goes on from there (through the portal, or
// to the blue door beside it).
constexpr const char* kWinThePortalFight =
    "3 key F7\n"
    "3.3 press Interact\n"
    "3.5 release Interact\n"
    "5 key Backspace\n"
    "4.5-20/0.25 tap Attack\n"
    "4.6-20/1 tap Left\n"
    "5.1-20/1 tap Right\n"
    "24 key F7\n";

// The options kWinThePortalFight needs on `stage`: developer mode, a Falchion
// with the upgrades of a long-played save, and none of the stage's own
// enemies, so only the bosses stand in the way.
inline std::vector<std::string> PortalFightOptions(const std::string& stage) {
  return {"--scene",    stage,          "--dev",  "--set",       "CharSelected=Character-Falchion",
          "--set",      "Difficulty=1", "--set",  "Attack=5000", "--set",
          "MaxHP=2000", "--clear-tag",  "Enemies"};
}

// Stage1-1 from the spawn over the climbable wall and onto the catapult, which
// throws the player onto the high shelf; the later runs go on from there.
constexpr const char* kToTheHighShelf =
    "2.6 press Right\n"
    "4.6 tap Jump\n"
    "11.1 tap Jump\n"
    "11.4 press Jump\n"
    "12 release Right\n"
    "13.6 press Right\n"
    "14 release Jump\n";

// Stage1-1 from the spawn to its portal (x 168): onto the high shelf, over the
// second pit, up the chimney with a wall jump and on through the arena.
constexpr const char* kStage1_1ToThePortal =
    "2.6 press Right\n"
    "4.6 tap Jump\n"
    "11.1 tap Jump\n"
    "11.4 press Jump\n"
    "12 release Right\n"
    "13.6 press Right\n"
    "14 release Jump\n"
    "22.0 tap Jump\n"
    "25.0 tap Jump\n"
    "25.1 press Jump\n"
    "25.15 release Right\n"
    "25.6 release Jump\n"
    "25.7 tap Slide\n"
    "25.75 press Left\n"
    "26.3 press Jump\n"
    "26.7 release Jump\n"
    "26.7 release Left\n"
    "26.75 press Right\n"
    "26.8 tap Jump\n"
    "27.3 press Jump\n"
    "28.25 release Right\n"
    "29 release Jump\n"
    "29 press Right\n"
    "33.5 release Right\n";

// Stage1-2 from the spawn to the portal's arena on the summit: two steps, the
// catapult onto the ledge, the stone face, over the ridge's shaft, through the
// doorway into the chimney and up it with a wall jump, over the summit's gap.
constexpr const char* kStage1_2ToThePortal =
    "2.6 press Right\n"
    "5.0 tap Jump\n"
    "6.3 tap Jump\n"
    // Up the stone face (x 66, y 18..25).
    "13.0 tap Jump\n"
    "13.2 press Jump\n"
    "15.5 release Jump\n"
    // Over the shaft (x 80..85).
    "16.6 tap Jump\n"
    // The chimney (inside x 102..106): the low stone on the right, the wall
    // jump across to the left stone, the air jump to the high stone and over.
    "21.5 tap Jump\n"
    "21.6 press Jump\n"
    "21.65 release Right\n"
    "22.1 release Jump\n"
    "22.2 tap Slide\n"
    "22.25 press Left\n"
    "22.8 press Jump\n"
    "23.2 release Jump\n"
    "23.2 release Left\n"
    "23.25 press Right\n"
    "23.3 tap Jump\n"
    "23.8 press Jump\n"
    "24.75 release Right\n"
    "25.5 release Jump\n"
    // Over the summit's gap (x 118..123) and on to the portal (x 157).
    "26 press Right\n"
    "27.0 tap Jump\n"
    "33.9 release Right\n";

// Stage1-3 from the hill to the portal's arena: down into the forest, over the
// first pit (x 60..65), up the mesa's stone face (x 78, y 4..12), down the
// sinkhole into the cave, over its pit (x 108..112), out into the canyon onto
// the catapult, which throws the player onto the cliff, and over the plank
// bridge's two spans and down the steps into the arena, to the portal (x 214).
constexpr const char* kStage1_3ToThePortal =
    "2.6 press Right\n"
    "11.2 tap Jump\n"
    "15.0 tap Jump\n"
    "15.2 press Jump\n"
    "17.8 release Jump\n"
    "22.2 tap Jump\n"
    "30.5 tap Jump\n"
    "32.8 tap Jump\n"
    "38.4 release Right\n";

// The same three routes for the slowest character (Rashidun, move speed 33):
// it walks, climbs and steers about a sixth slower, so it needs its own
// timing, and in Stage1-1 a jump of its own over the first pit, which a
// faster character clears by running off the block before it. The chimneys'
// presses come a fifth later apart.
constexpr const char* kStage1_1ToThePortalSlowest =
    "2.6 press Right\n"
    "5.3 tap Jump\n"
    "7.7 tap Jump\n"
    "14.0 tap Jump\n"
    "14.2 press Jump\n"
    "15.1 release Right\n"
    "16.8 press Right\n"
    "17.8 release Jump\n"
    "28.3 tap Jump\n"
    "32.00 tap Jump\n"
    "32.12 press Jump\n"
    "32.18 release Right\n"
    "32.73 release Jump\n"
    "32.85 tap Slide\n"
    "32.91 press Left\n"
    "33.57 press Jump\n"
    "34.06 release Jump\n"
    "34.06 release Left\n"
    "34.12 press Right\n"
    "34.18 tap Jump\n"
    "34.78 press Jump\n"
    "35.93 release Right\n"
    "36.84 release Jump\n"
    "37.5 press Right\n"
    "43.75 release Right\n";

constexpr const char* kStage1_2ToThePortalSlowest =
    "2.6 press Right\n"
    "5.6 tap Jump\n"
    "7.3 tap Jump\n"
    "15.6 tap Jump\n"
    "15.8 press Jump\n"
    "18.6 release Jump\n"
    "20.5 tap Jump\n"
    "26.50 tap Jump\n"
    "26.62 press Jump\n"
    "26.68 release Right\n"
    "27.23 release Jump\n"
    "27.35 tap Slide\n"
    "27.41 press Left\n"
    "28.07 press Jump\n"
    "28.56 release Jump\n"
    "28.56 release Left\n"
    "28.62 press Right\n"
    "28.68 tap Jump\n"
    "29.28 press Jump\n"
    "30.43 release Right\n"
    "31.34 release Jump\n"
    "32 press Right\n"
    "33.3 tap Jump\n"
    "42.35 release Right\n";

constexpr const char* kStage1_3ToThePortalSlowest =
    "2.6 press Right\n"
    "14.0 tap Jump\n"
    "18.4 tap Jump\n"
    "18.6 press Jump\n"
    "21.6 release Jump\n"
    "27.4 tap Jump\n"
    "38.2 tap Jump\n"
    "41.2 tap Jump\n"
    "48.5 release Right\n";
