/*
 * Reads typed values out of parsed content JSON and turns a wrong kind or an out-of-range number
 * into a thrown ContentError that names the file and key. The keyed readers share one path: look
 * the key up, return the fallback (or null for lists and objects) when it is absent, then check
 * the kind before converting. The two number converters at the top do not throw; they return false
 * and leave their output untouched, so the reader can word the message.
 */
#include "Engine/Core/JsonRead.hpp"

#include <cmath>
#include <limits>

namespace eng {

const char* JsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "true or false";
    case Json::value_t::string:
      return "text";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    // Binary and discarded values end here.
    default:
      return "something else";
  }
}

bool JsonToInteger(const Json& value, long long min, long long max, long long& out) {
  // Unsigned goes first because the library's is_number_integer is also true for unsigned values.
  // Read as signed, 9223372036854775808 would turn negative and could pass a range check.
  if (value.is_number_unsigned()) {
    auto v = value.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
    auto s = static_cast<long long>(v);
    if (s < min || s > max) return false;
    out = s;
    return true;
  }
  if (value.is_number_integer()) {
    auto v = value.get<long long>();
    if (v < min || v > max) return false;
    out = v;
    return true;
  }
  if (value.is_number_float()) {
    // A fraction is dropped towards zero before the range check, not refused: 2.9 reads as 2, and
    // -0.5 passes a minimum of 0 as 0.
    double v = std::trunc(value.get<double>());
    // Compared as doubles before any conversion: a float outside the range never reaches an integer.
    if (!std::isfinite(v) || v < static_cast<double>(min) || v > static_cast<double>(max)) return false;
    out = static_cast<long long>(v);
    return true;
  }
  return false;
}

bool JsonToFloat(const Json& value, double limit, float& out) {
  if (!value.is_number()) return false;
  double v = value.get<double>();
  // The limit itself is accepted. NaN needs the finite test, as it compares false against any
  // limit.
  if (!std::isfinite(v) || std::fabs(v) > limit) return false;
  out = static_cast<float>(v);
  return true;
}

void JsonReader::Fail(std::string_view key, const std::string& problem) const {
  std::string message = file_ + ": ";
  if (!where_.empty()) message += where_ + " ";
  message += "'" + std::string(key) + "': " + problem;
  throw ContentError(message);
}

void JsonReader::Fail(const std::string& problem) const {
  throw ContentError(file_ + ": " + (where_.empty() ? problem : where_ + ": " + problem));
}

// Hands back the same value it was given, so a caller can check and use it in one expression.
const Json& JsonReader::Object(const Json& value, std::string_view what) const {
  if (!value.is_object()) Fail(std::string(what) + " must be an object, not " + JsonTypeName(value));
  return value;
}

namespace {
// Null both for a missing key and for a parent that is not an object, so the readers fall back in
// either case. A key present with a JSON null is found, and then fails the kind check.
const Json* Find(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}
std::string Not(const char* expected, const Json& value) {
  return std::string("expected ") + expected + ", not " + JsonTypeName(value);
}
}  // namespace

std::string JsonReader::Text(const Json& object, const char* key, const std::string& fallback) const {
  const Json* v = Find(object, key);
  if (!v) return fallback;
  // Checked first so that a wrong kind raises ContentError with the file and key, not the
  // library's own type error.
  if (!v->is_string()) Fail(key, Not("text", *v));
  return v->get<std::string>();
}

bool JsonReader::Bool(const Json& object, const char* key, bool fallback) const {
  const Json* v = Find(object, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(key, Not("true or false", *v));
  return v->get<bool>();
}

int JsonReader::Int(const Json& object, const char* key, int fallback, int min, int max) const {
  const Json* v = Find(object, key);
  if (!v) return fallback;
  long long out = 0;
  // Two checks give two messages: text is reported as the wrong kind, while 12 against a maximum
  // of 10 is reported with the allowed range. The fallback is returned without a range check.
  if (!v->is_number()) Fail(key, Not("a number", *v));
  if (!JsonToInteger(*v, min, max, out))
    Fail(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<int>(out);
}

std::uint32_t JsonReader::Uint32(const Json& object, const char* key, std::uint32_t fallback) const {
  const Json* v = Find(object, key);
  if (!v) return fallback;
  long long out = 0;
  if (!v->is_number()) Fail(key, Not("a number", *v));
  // The top value, 4294967295, fits in a long long, so the bounds hold exactly and -1 is refused
  // instead of wrapping.
  if (!JsonToInteger(*v, 0, std::numeric_limits<std::uint32_t>::max(), out))
    Fail(key, "expected a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint32_t>::max()));
  return static_cast<std::uint32_t>(out);
}

float JsonReader::Float(const Json& object, const char* key, float fallback, double limit) const {
  const Json* v = Find(object, key);
  if (!v) return fallback;
  float out = 0;
  if (!v->is_number()) Fail(key, Not("a number", *v));
  if (!JsonToFloat(*v, limit, out))
    Fail(key, "expected a number from -" + Json(limit).dump() + " to " + Json(limit).dump());
  return out;
}

// Null means the key is absent; an empty list still gives a pointer. The pointer refers into the
// given object and lasts only as long as that value does.
const Json* JsonReader::List(const Json& object, const char* key) const {
  const Json* v = Find(object, key);
  if (v && !v->is_array()) Fail(key, Not("a list", *v));
  return v;
}

const Json* JsonReader::Members(const Json& object, const char* key) const {
  const Json* v = Find(object, key);
  if (v && !v->is_object()) Fail(key, Not("an object", *v));
  return v;
}

}  // namespace eng
