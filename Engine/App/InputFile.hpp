#pragma once
// The one reader of input files, a hand-written input script (seconds) and a
// run's recording (frames) alike: a regular file of at most `maxBytes`, read
// in pieces, so a folder, a device or a pipe that never ends is refused with
// the file named ("<what> <path> is a folder, not a file", "... is larger
// than 16 MB", "cannot read <what> <path>").
#include <cstddef>
#include <string>

namespace eng {

bool ReadInputFile(const std::string& path, std::size_t maxBytes, const char* what, std::string& text,
                   std::string& error);

}  // namespace eng
