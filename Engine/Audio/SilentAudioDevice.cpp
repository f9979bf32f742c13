// The device of headless runs and tests: voices are bookkeeping only.
#include <algorithm>
#include <unordered_map>

#include "Engine/Audio/AudioDevice.hpp"

namespace eng {
namespace {

// Each voice is timed by the clock passed in: endsAt counts while it plays, remaining while it is
// paused, and SetPaused converts one into the other.
class SilentAudioDevice final : public AudioDevice {
 public:
  bool silent() const override { return true; }

  VoiceId Start(const VoiceRequest& request, double now) override {
    if (!request.clip) return 0;
    Voice v;
    v.loop = request.loop;
    v.paused = request.paused;
    // A 3 s clip at pitch 1.5 has 2 s to go; started at 10 it ends at 12.
    v.remaining = request.clip->length() / std::clamp(request.pitch, kMinPitch, kMaxPitch);
    v.endsAt = now + v.remaining;
    VoiceId id = NextVoiceId();
    voices_[id] = v;
    return id;
  }

  void Stop(VoiceId voice) override { voices_.erase(voice); }

  void SetPaused(VoiceId voice, bool paused, double now) override {
    auto it = voices_.find(voice);
    // Repeating a state must change nothing: a second pause would take the time spent paused off
    // `remaining`. Paused at 11 with its end at 12, a voice keeps 1 s and, resumed at 20, ends at
    // 21.
    if (it == voices_.end() || it->second.paused == paused) return;
    Voice& v = it->second;
    if (paused)
      v.remaining = std::max(0.0, v.endsAt - now);
    else
      v.endsAt = now + v.remaining;
    v.paused = paused;
  }

  void SetVolume(VoiceId, float) override {}

  bool IsAlive(VoiceId voice) const override { return voices_.count(voice) != 0; }

  void Update(double now) override {
    std::erase_if(voices_, [now](const auto& entry) {
      const Voice& v = entry.second;
      // The small tolerance absorbs rounding in the added times. Looping voices go only through
      // Stop.
      return !v.loop && !v.paused && now >= v.endsAt - 1e-9;
    });
  }

  std::size_t aliveVoices() const override { return voices_.size(); }

 private:
  struct Voice {
    bool loop = false;
    bool paused = false;
    double endsAt = 0;     // while playing
    double remaining = 0;  // while paused
  };
  std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSilentAudioDevice() { return std::make_unique<SilentAudioDevice>(); }

}  // namespace eng
