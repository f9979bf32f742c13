#include "Engine/App/DecimalNumber.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace eng {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The shape alone: [sign] digits [. digits] [(e|E) [sign] digits], with a
// digit on at least one side of the point.
bool IsDecimalShape(std::string_view s, bool allowSign) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (!allowSign) return false;
    ++i;
  }
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

bool ParseDecimal(std::string_view text, double& out, bool allowSign) {
  if (!IsDecimalShape(text, allowSign)) return false;
  // from_chars takes no leading '+'.
  std::string_view digits = text[0] == '+' ? text.substr(1) : text;
  double value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace eng
