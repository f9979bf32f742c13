#include "Scripts/User Interface/HudNumberFormats.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace game::hudtext {

namespace {
constexpr std::int64_t kThousand = 1000;
// The decimal digits a float keeps through any text round trip.
constexpr int kFloatDigits = std::numeric_limits<float>::digits10;

// One decimal of a whole number of tenths ("13" tenths reads "1.3").
std::string Tenths(std::int64_t tenths) {
  const bool negative = tenths < 0;
  const std::int64_t magnitude = std::llabs(tenths);
  return (negative ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}
}  // namespace

std::string Thousands(std::int32_t value) {
  const std::int64_t v = value;
  if (std::llabs(v) < kThousand) return std::to_string(value);
  // Tenths of a thousand, the half (50) rounded away from zero.
  const std::int64_t tenths = (std::llabs(v) + 50) / 100;
  return Tenths(v < 0 ? -tenths : tenths) + "K";
}

std::string WholeSeconds(float seconds) {
  if (!std::isfinite(seconds)) return "0";
  return std::to_string(std::lround(seconds));  // lround takes halves away from zero
}

std::string ShortestFloat(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string CritPercent(float chance) {
  const float percent = chance * 100.0f;
  if (!std::isfinite(percent)) return "0%";
  // Below a ten-thousandth of a percent the general format would turn to an
  // exponent ("1e-05"); from a million up it would too, so those read whole.
  if (std::fabs(percent) < 1e-4f) return "0%";
  char buffer[48];
  const auto result =
      std::fabs(percent) < 1e6f
          ? std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::general, kFloatDigits)
          : std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr) + "%";
}

std::string AttacksPerSecond(float attackDelay) {
  if (!(attackDelay > 0)) return "Max/S";
  // The rate in float, as the stats holder's numbers are: 1 / 0.8f is exactly
  // 1.25 there, and reads "1.3". Its tenths are taken in double, exactly.
  const float rate = 1.0f / attackDelay;
  const double tenths = std::round(static_cast<double>(rate) * 10.0);
  if (!std::isfinite(tenths) || tenths > 1e9) return "Max/S";
  return Tenths(static_cast<std::int64_t>(tenths)) + "/S";
}

}  // namespace game::hudtext
