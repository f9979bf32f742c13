#pragma once
// Reading files under the content root, with problems described the same way
// everywhere: "<path>: <what is wrong>".
//
// Everything a designer can put in a file is read within fixed limits, so no
// file can make the game read outside the content folder, exhaust memory or
// overflow the stack:
//   - a content path is relative to the content root, uses '/', and never
//     climbs out of it (NormalContentPath); anything else is refused;
//   - a content file is a regular file of at most kMaxContentFileBytes;
//   - JSON nests at most kMaxContentJsonDepth lists and objects deep
//     (checked while it is parsed, so deep files never reach the recursive
//     copies made of sub-trees).
//
// Every content error the game meets while running (a scene refused, a
// template not copied, an asset that does not load, a settings file with a
// mistake) is counted (NoteContentError), and a run that met one ends with a
// non-zero status.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Reflection.hpp"

namespace eng {

inline constexpr std::size_t kMaxContentFileBytes = std::size_t(32) * 1024 * 1024;
inline constexpr int kMaxContentJsonDepth = 128;
// What a file system takes: a part of a path, and a whole path.
inline constexpr std::size_t kMaxContentNameBytes = 255;
inline constexpr std::size_t kMaxContentPathBytes = 1024;

// `path` as a path under the content root, with "." and "a/.." parts folded
// away ("Maps/../Templates/A.template.json" is "Templates/A.template.json");
// empty when it is empty, absolute, holds a backslash or a control
// character, has a part or a length beyond what a file system takes, or
// would leave the content root.
std::string NormalContentPath(std::string_view path);

// Reads the whole file at content path `path` (or at an absolute path code
// names) into `text`; false with `error` set ("file not found (<full
// path>)", "is a folder, not a file", ...).
bool ReadContentText(const std::string& path, std::string& text, std::string& error);

// Parses content JSON within the depth limit; false with `error` set ("not
// valid JSON", "nests more than 128 lists and objects deep").
bool ParseContentJson(std::string_view text, Json& out, std::string& error, bool allowComments = false);

// ReadContentText then ParseContentJson; `error` does not repeat the path.
bool ReadContentJson(const std::string& path, Json& out, std::string& error, bool allowComments = false);
// The same with the problem appended to `errors` as "<path>: <what>".
bool ReadContentJson(const std::string& path, Json& out, std::vector<std::string>& errors);

void LogContentErrorLines(const std::vector<std::string>& errors);

// Runs a loader that collects problems, logs each one as an error line, and
// passes its result on (a problem counts as a content error).
template <typename Loader>
bool LogContentErrors(Loader&& load) {
  std::vector<std::string> errors;
  bool ok = load(errors);
  LogContentErrorLines(errors);
  return ok;
}

// Counts a content error met while running (the app's exit status reads it).
void NoteContentError();
int ContentErrorCount();
void ResetContentErrorCount();

}  // namespace eng
