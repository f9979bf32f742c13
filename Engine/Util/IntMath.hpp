#pragma once
// Integer arithmetic for health, damage, money and percentages: 32-bit,
// truncating toward zero, and defined on every input. A result that does
// not fit in 32 bits wraps the way two's complement hardware wraps (the
// exact value taken modulo 2^32), so an overflow gives the same number on
// every machine instead of undefined behaviour. Game code uses these rather
// than raw casts.
#include <cstdint>

namespace eng {

// x * p / 100, the product taken exactly before the division.
std::int32_t Percent(std::int32_t x, std::int32_t p);
// x * num / den, the product taken exactly before the division. A zero
// denominator gives 0.
std::int32_t MulDiv(std::int32_t x, std::int32_t num, std::int32_t den);

std::int32_t AddWrap(std::int32_t a, std::int32_t b);
std::int32_t SubWrap(std::int32_t a, std::int32_t b);
std::int32_t MulWrap(std::int32_t a, std::int32_t b);

// Truncates toward zero. NaN gives 0; values beyond the int32 range
// (infinities included) saturate to INT32_MIN / INT32_MAX.
std::int32_t TruncToInt(float f);

}  // namespace eng
