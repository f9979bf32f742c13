// Fuzz target: one input script, parsed and played for a few seconds of the
// script clock. A malformed script must be refused with its line named.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/App/ScriptedInput.hpp"

namespace {
struct NullSink : eng::ScriptSink {
  void SetControl(const std::string&, bool) override {}
  void ClickDown(const std::string&) override {}
  void ClickUp(const std::string&) override {}
  void Key(const std::string&) override {}
  void Spawn(const std::string&, std::optional<eng::Vec2> at) override {
    if (at && !(std::abs(at->x) <= 1e6f && std::abs(at->y) <= 1e6f)) std::abort();  // never a position Box2D rejects
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::ScriptedInput script;
  std::string error;
  if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
    if (error.find("input script line ") != 0) std::abort();  // every refusal names its line
    return 0;
  }
  if (script.actions().size() > eng::ScriptedInput::kMaxActions) std::abort();
  NullSink sink;
  for (double t = 0; t <= 10 && !script.Finished(); t += 0.25) script.Update(t, sink);
  return 0;
}
