#include "Engine/Core/ContentFile.hpp"

#include <fstream>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {

bool ReadContentJson(const std::string& path, Json& out, std::vector<std::string>& errors) {
  std::ifstream in(Assets().FullPath(path));
  if (!in) {
    errors.push_back(path + ": file not found (" + Assets().FullPath(path) + ")");
    return false;
  }
  out = Json::parse(in, nullptr, false);
  if (out.is_discarded()) {
    errors.push_back(path + ": not valid JSON");
    return false;
  }
  return true;
}

void LogContentErrorLines(const std::vector<std::string>& errors) {
  for (const auto& e : errors) LogError("{}", e);
}

}  // namespace eng
