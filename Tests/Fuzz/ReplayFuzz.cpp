// Fuzz target: one recording, read as --replay reads it. A file that is cut
// short, damaged or of another format must be refused with its line named;
// one that is read must hold what playback relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/App/Replay.hpp"
#include "Engine/Input/InputEvent.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Replay replay;
  std::string error;
  if (!replay.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
    if (error.find("line ") != 0 && error.find("an empty file") == std::string::npos) std::abort();
    return 0;
  }
  std::int64_t last = -1;
  for (const eng::ReplayFrame& f : replay.frames) {
    if (f.frame < last || f.frame > replay.frameCount) std::abort();  // in order, none past the end
    last = f.frame;
    if (f.dt && !(*f.dt >= 0 && *f.dt <= 1)) std::abort();
    for (const eng::ReplayEntry& e : f.entries) {
      if (e.kind != eng::ReplayEntry::Kind::Input) continue;
      std::string again;
      auto back = eng::ParseInputEvent(eng::InputEventText(e.input), again);
      if (!back || !(*back == e.input)) std::abort();  // what is read writes back the same
    }
  }
  return 0;
}
