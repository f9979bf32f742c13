#include "Scripts/Audios/AudioRegistration.hpp"

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/Audios/AudioManager.hpp"

namespace game {
namespace {

// Every cue must have a clip at the table's `index` (its source starts with
// it) and at least one to draw from; an empty name can never be asked for.
void CheckSoundTables(const eng::ContentUnit& unit, eng::ContentReport& report) {
  for (const eng::Object* object : unit.objects) {
    for (const AudioManager* table : object->GetComponents<AudioManager>()) {
      for (const Sounds& entry : table->sounds) {
        std::string where = eng::DescribeObject(*object) + ": AudioManager cue '" + entry.name + "'";
        if (entry.name.empty()) report.Add(unit.file, where + ": has no name");
        if (entry.clip.empty())
          report.Add(unit.file, where + ": has no clip");
        else if (table->index < 0 || table->index >= static_cast<int>(entry.clip.size()))
          report.Add(unit.file, where + ": has no clip at index " + std::to_string(table->index));
      }
    }
  }
}

}  // namespace

void RegisterAudiosComponents() {
  eng::Registry::Global().RegisterArea("Audios", [](eng::Registry& registry) {
    registry.Register<AudioManager>();
    eng::RegisterContentValidator(CheckSoundTables);
  });
}

}  // namespace game
