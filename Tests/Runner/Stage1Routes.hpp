#pragma once
// Input-script routes through Stage1-1 that more than one runner test walks.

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
