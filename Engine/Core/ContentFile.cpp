#include "Engine/Core/ContentFile.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

int g_contentErrors = 0;

// The deepest nesting of lists and objects in JSON text, looking past strings
// (and comments, which only some files allow). A linear scan with no stack of
// its own, so even a file that is nothing but brackets costs one pass.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::string NormalContentPath(std::string_view path) {
  if (path.empty() || path.size() > kMaxContentPathBytes || path[0] == '/') return "";
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(start, slash - start);
    start = slash + 1;
    if (part.size() > kMaxContentNameBytes) return "";
    for (char c : part)
      if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "";
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return "";
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
  }
  std::string out;
  for (auto p : parts) {
    if (!out.empty()) out += '/';
    out += p;
  }
  return out;
}

bool ReadContentText(const std::string& path, std::string& text, std::string& error) {
  namespace fs = std::filesystem;
  // An absolute path is code's (tools, tests); content's paths are checked where content names them.
  const std::string full = Assets().FullPath(path);
  if (full.empty()) {
    error = "not a path under the content folder";
    return false;
  }
  std::error_code ec;
  fs::file_status status = fs::status(full, ec);
  if (status.type() == fs::file_type::directory) {
    error = "is a folder, not a file (" + full + ")";
    return false;
  }
  if (ec || !fs::exists(status)) {
    error = "file not found (" + full + ")";
    return false;
  }
  if (status.type() != fs::file_type::regular) {
    error = "is not a regular file (" + full + ")";
    return false;
  }
  std::uintmax_t size = fs::file_size(full, ec);
  if (ec || size > kMaxContentFileBytes) {
    error = ec ? "cannot be read (" + ec.message() + ")"
               : "is larger than " + std::to_string(kMaxContentFileBytes / (1024 * 1024)) + " MB";
    return false;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    error = "file not found (" + full + ")";
    return false;
  }
  text.assign(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    error = "cannot be read (" + full + ")";
    return false;
  }
  return true;
}

bool ParseContentJson(std::string_view text, Json& out, std::string& error, bool allowComments) {
  if (NestingDepth(text) > kMaxContentJsonDepth) {
    error = "nests more than " + std::to_string(kMaxContentJsonDepth) + " lists and objects deep";
    return false;
  }
  out = Json::parse(text.begin(), text.end(), nullptr, false, allowComments);
  if (out.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  return true;
}

bool ReadContentJson(const std::string& path, Json& out, std::string& error, bool allowComments) {
  std::string text;
  return ReadContentText(path, text, error) && ParseContentJson(text, out, error, allowComments);
}

bool ReadContentJson(const std::string& path, Json& out, std::vector<std::string>& errors) {
  std::string error;
  if (ReadContentJson(path, out, error)) return true;
  errors.push_back(path + ": " + error);
  return false;
}

void LogContentErrorLines(const std::vector<std::string>& errors) {
  for (const auto& e : errors) {
    LogError("{}", e);
    NoteContentError();
  }
}

void NoteContentError() { ++g_contentErrors; }
int ContentErrorCount() { return g_contentErrors; }
void ResetContentErrorCount() { g_contentErrors = 0; }

}  // namespace eng
