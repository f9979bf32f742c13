#pragma once
// The whole JSON type, for the files that read or build JSON values
// themselves (the registry's header only declares it).
#include <nlohmann/json.hpp>

namespace eng {
using Json = nlohmann::json;
}  // namespace eng
