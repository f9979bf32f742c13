#pragma once
// One entry of a sound table: a named cue, its clip variants and how its
// source plays them.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.hpp"
#include "Engine/Audio/AudioSource.hpp"
#include "Engine/Core/Handle.hpp"
#include "Engine/Core/Reflection.hpp"

namespace game {

struct Sounds {
  std::string name;  // looked up by exact, case-sensitive equality
  std::vector<eng::AssetRef<eng::AudioClip>> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;  // applies to PlayForLooping only
  // Made by the table when it is created; never content.
  eng::Handle<eng::AudioSource> source;

  static void Reflect(eng::RecordBuilder<Sounds>& r) {
    r.Field("name", &Sounds::name)
        .Field("clip", &Sounds::clip)
        .Field("volume", &Sounds::volume)
        .Field("pitch", &Sounds::pitch)
        .Field("loop", &Sounds::loop);
  }
};

}  // namespace game
