#pragma once
// Reading one JSON file under the content root, with problems described the
// same way everywhere: "<path>: <what is wrong>".
#include <string>
#include <vector>

#include "Engine/Core/Reflection.hpp"

namespace eng {

// Opens and parses the file; false (with a line in `errors`) when it is
// missing or is not valid JSON. `out` may still be any JSON value.
bool ReadContentJson(const std::string& path, Json& out, std::vector<std::string>& errors);

void LogContentErrorLines(const std::vector<std::string>& errors);

// Runs a loader that collects problems, logs each one as an error line, and
// passes its result on.
template <typename Loader>
bool LogContentErrors(Loader&& load) {
  std::vector<std::string> errors;
  bool ok = load(errors);
  LogContentErrorLines(errors);
  return ok;
}

}  // namespace eng
