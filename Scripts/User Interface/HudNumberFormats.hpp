#pragma once
// How the HUD writes its numbers. Halves round away from zero everywhere
// (1250 reads "1.3K", a 2.5 s cooldown reads "3"), so a value exactly between
// two shown steps always reads as the larger one, the way a player counts.
#include <cstdint>
#include <string>

namespace game::hudtext {

// Below 1000 in magnitude the plain integer; from 1000 up thousands with one
// decimal and "K" ("999", "1.0K", "1.3K" for 1250, "15.0K"). Computed in
// integers, so no value lands on the wrong side of a half through float error.
std::string Thousands(std::int32_t value);

// Seconds rounded to a whole number ("3" for 2.5, "0" for 0.4).
std::string WholeSeconds(float seconds);

// The shortest text that reads back to the same float, without a trailing
// ".0": 5 reads "5", 0.1f reads "0.1", 12.5 reads "12.5".
std::string ShortestFloat(float value);

// A critical chance as a percentage: chance x 100 in float, written with the
// six significant digits a float holds, trailing zeros dropped, and "%"
// (0.05 reads "5%", 0.125 "12.5%"). The shortest text would show the float's
// rounding: 0.15f x 100 is the float just above 15, "15.000001". Chances the
// items add up the same way read as the sum the player made.
std::string CritPercent(float chance);

// Attacks a second for an attack delay: 1 / delay with one decimal and "/S"
// ("2.0/S" for 0.5 s). A delay of 0 or less (or not a number) has no rate to
// show; it reads "Max/S", which says what the player gets.
std::string AttacksPerSecond(float attackDelay);

}  // namespace game::hudtext
