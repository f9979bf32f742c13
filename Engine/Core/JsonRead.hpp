#pragma once
// Typed reads of values in content JSON. Content is written by hand, so any
// value may have any type: every read says what it expected, and a value of
// another type, or a number outside what the reader takes (a float that is
// not finite or too large, a number that does not fit the integer it goes
// into), is a content error whose message names the file, the thing being
// read and the field:
//
//   Maps/Stage1-1.tmj: layer 'Ground' 'visible': expected true or false, not text
//
// The reads throw ContentError; the places that load a scene, a template, a
// map or an asset catch it and refuse that load as a whole, so nothing is
// ever built from half a file.
//
//   JsonReader read(file, "layer '" + name + "'");
//   bool visible = read.Bool(layerJson, "visible", true);
//   int width = read.Int(layerJson, "width", 0, 0, kMaxMapTiles);
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Json.hpp"

namespace eng {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest float content may give a field: far beyond any level, speed or
// time the game uses, and small enough that sizes, masses and inertias made
// from it stay finite in the physics engine.
inline constexpr double kLargestContentFloat = 1e6;

// "text", "a number", "a list"... for messages.
const char* JsonTypeName(const Json& value);

// A JSON number as an integer in [min, max]: an integer, or a finite float
// (truncated toward zero) inside the range; false otherwise.
bool JsonToInteger(const Json& value, long long min, long long max, long long& out);
// A JSON number as a finite float with |value| <= limit; false otherwise.
bool JsonToFloat(const Json& value, double limit, float& out);

class JsonReader {
 public:
  JsonReader(std::string file, std::string where) : file_(std::move(file)), where_(std::move(where)) {}

  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }
  JsonReader Inside(const std::string& where) const { return JsonReader(file_, where); }

  // "<file>: <where> '<key>': <problem>", thrown.
  [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;
  // "<file>: <where>: <problem>", thrown.
  [[noreturn]] void Fail(const std::string& problem) const;

  // `value` must be an object (else Fail).
  const Json& Object(const Json& value, std::string_view what) const;

  // Each read returns `fallback` when `object` has no `key` (or, for a read
  // that allows it, holds null); any other value that does not fit fails.
  std::string Text(const Json& object, const char* key, const std::string& fallback = "") const;
  bool Bool(const Json& object, const char* key, bool fallback) const;
  int Int(const Json& object, const char* key, int fallback, int min, int max) const;
  std::uint32_t Uint32(const Json& object, const char* key, std::uint32_t fallback) const;
  float Float(const Json& object, const char* key, float fallback, double limit = kLargestContentFloat) const;
  // The member as a list or an object; null when absent.
  const Json* List(const Json& object, const char* key) const;
  const Json* Members(const Json& object, const char* key) const;

 private:
  std::string file_;
  std::string where_;
};

// Runs `read`; a ContentError it throws becomes one line in `errors` (a JSON
// library error, which the typed reads should leave no room for, becomes one
// naming `file`). False when `read` did not run to its end.
template <typename Read>
bool GuardContentReads(const std::string& file, std::vector<std::string>& errors, Read&& read) {
  try {
    read();
    return true;
  } catch (const ContentError& e) {
    errors.push_back(e.what());
  } catch (const Json::exception& e) {
    errors.push_back(file + ": " + e.what());
  }
  return false;
}

}  // namespace eng
