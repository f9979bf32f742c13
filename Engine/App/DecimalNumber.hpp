#pragma once
// Numbers written by people on a command line or in an input script. Only
// plain decimal text is a number here: an optional sign, digits with at most
// one point, an optional exponent ("12", "-0.5", "2.5e3"). Hexadecimal,
// "inf", "nan", surrounding spaces and anything that does not come out
// finite are refused, so a typo can never turn into a run that ends after
// one frame or a position the physics engine cannot hold.
#include <string_view>

namespace eng {

// False (leaving `out` alone) unless `text` is a decimal number with a
// finite value; `allowSign` false also refuses a leading '+' or '-'.
bool ParseDecimal(std::string_view text, double& out, bool allowSign = true);

}  // namespace eng
