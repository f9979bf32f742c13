#include "Engine/Core/ContentFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

int g_contentErrors = 0;

// Builds the value as the library's own parser does, but stops at the first
// list or object nested deeper than the limit: a deep file is refused while
// it is read, before any recursive copy of a sub-tree can be made, and the
// limit costs a counter, not a second pass over the text.
class DepthLimitedBuilder {
 public:
  explicit DepthLimitedBuilder(Json& root) : dom_(root, false) {}
  bool tooDeep() const { return tooDeep_; }

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) { return dom_.number_float(value, text); }
  bool string(Json::string_t& value) { return dom_.string(value); }
  bool binary(Json::binary_t& value) { return dom_.binary(value); }
  bool key(Json::string_t& value) { return dom_.key(value); }
  bool start_object(std::size_t size) { return Deeper() && dom_.start_object(size); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) { return Deeper() && dom_.start_array(size); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  template <typename Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    return dom_.parse_error(position, token, e);
  }

 private:
  bool Deeper() {
    if (++depth_ <= kMaxContentJsonDepth) return true;
    tooDeep_ = true;
    return false;
  }
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int depth_ = 0;
  bool tooDeep_ = false;
};

// True when `path` is already a normal content path: relative, parts of
// ordinary characters within the length limits, no empty, "." or ".." part.
// Nearly every path content names is; those skip the folding.
bool IsAlreadyNormal(std::string_view path) {
  if (path.empty() || path.size() > kMaxContentPathBytes || path[0] == '/' || path.back() == '/') return false;
  size_t partStart = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      size_t length = i - partStart;
      if (length == 0 || length > kMaxContentNameBytes) return false;
      if (path[partStart] == '.' && (length == 1 || (length == 2 && path[partStart + 1] == '.'))) return false;
      partStart = i + 1;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace

std::string NormalContentPath(std::string_view path) {
  if (IsAlreadyNormal(path)) return std::string(path);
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
  // An absolute path is code's (tools, tests); content's paths are checked where content names them.
  const std::string full = Assets().FullPath(path);
  if (full.empty()) {
    error = "not a path under the content folder";
    return false;
  }
  // One open and one status of what was opened: the game reads hundreds of files at start-up. Opening
  // without blocking keeps a pipe named as content from waiting for a writer that never comes.
  const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = errno == ENOENT || errno == ENOTDIR ? "file not found (" + full + ")"
                                                : "cannot be read (" + std::string(std::strerror(errno)) + ")";
    return false;
  }
  struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
  } closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    error = "is a folder, not a file (" + full + ")";
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    error = "is not a regular file (" + full + ")";
    return false;
  }
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > kMaxContentFileBytes) {
    error = "is larger than " + std::to_string(kMaxContentFileBytes / (1024 * 1024)) + " MB";
    return false;
  }
  text.resize(static_cast<size_t>(status.st_size));
  size_t got = 0;
  while (got < text.size()) {
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot be read (" + full + ")";
      return false;
    }
    if (n == 0) break;  // shrank while being read: what is there is the file
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return true;
}

bool ParseContentJson(std::string_view text, Json& out, std::string& error, bool allowComments) {
  out = Json();
  DepthLimitedBuilder builder(out);
  if (Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true, allowComments)) return true;
  error = builder.tooDeep() ? "nests more than " + std::to_string(kMaxContentJsonDepth) + " lists and objects deep"
                            : "not valid JSON";
  out = Json(Json::value_t::discarded);
  return false;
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
