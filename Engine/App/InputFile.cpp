/*
 * Reads a whole file into a string in 64 KB pieces, checking the size as it grows rather than
 * asking for it first, and reports failure through `error`.
 */
#include "Engine/App/InputFile.hpp"

#include <filesystem>
#include <fstream>

namespace eng {

bool ReadInputFile(const std::string& path, std::size_t maxBytes, const char* what, std::string& text,
                   std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = std::string(what) + " " + path + " is a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot read ") + what + " " + path;
    return false;
  }
  text.clear();
  char buffer[64 * 1024];
  // The last piece is usually short, which makes read() fail while gcount() is still above zero;
  // without that second test the file's tail would be lost.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      error = std::string(what) + " " + path + " is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
      return false;
    }
  }
  if (in.bad()) {
    error = std::string("cannot read ") + what + " " + path;
    return false;
  }
  return true;
}

}  // namespace eng
