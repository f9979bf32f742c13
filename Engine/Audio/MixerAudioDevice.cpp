// Real output through SDL_mixer. SDL_mixer has no pitch control, so each clip
// is decoded once into the device's format and resampled once per pitch it is
// played at; voices play those buffers on channels of their own.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Audio/AudioDevice.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

using Pcm = std::vector<Uint8>;

// Start fetches a buffer, wraps it in a chunk and plays it on a free channel. channelOwners_ holds
// the voice id of each channel, 0 for a free one, and voices_ leads back from id to channel, so
// Start and Retire have to change the two together. A voice lives until Stop, or until Update
// finds its channel finished.
class MixerAudioDevice final : public AudioDevice {
 public:
  bool Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // Each flag is set as its step is reached, so the destructor undoes just what Open got to,
    // even when Open fails half way.
    subsystemStarted_ = true;
    Mix_Init(MIX_INIT_OGG);
    mixerStarted_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      error = Mix_GetError();
      return false;
    }
    opened_ = true;
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    channelOwners_.assign(size_t(Mix_AllocateChannels(kInitialChannels)), 0);
    return true;
  }

  ~MixerAudioDevice() override {
    if (opened_) {
      // Playback has to end before the chunks and their buffers go, since the mixer reads that
      // memory while a channel plays.
      Mix_HaltChannel(-1);
      for (auto& [id, v] : voices_) Mix_FreeChunk(v.chunk);
      voices_.clear();
      Mix_CloseAudio();
    }
    if (mixerStarted_) Mix_Quit();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool silent() const override { return false; }

  VoiceId Start(const VoiceRequest& request, double) override {
    if (!request.clip) return 0;
    std::shared_ptr<const Pcm> pcm = Buffer(request.clip, request.pitch);
    if (!pcm || pcm->empty()) return 0;
    // The chunk only points at the samples, which is why the voice stores `pcm` too: the buffer
    // must outlive the channel's use of it, even if buffers_ drops its entry.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(pcm->data()), Uint32(pcm->size()));
    if (!chunk) return 0;
    int channel = FreeChannel();
    // A voice that starts paused must not leak its first samples.
    Mix_Volume(channel, request.paused ? 0 : ToMixVolume(request.volume));
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
      Mix_FreeChunk(chunk);
      // The channel was not claimed yet, so its owner is still 0 and the next Start can take it.
      return 0;
    }
    if (request.paused) {
      Mix_Pause(channel);
      Mix_Volume(channel, ToMixVolume(request.volume));
    }
    VoiceId id = NextVoiceId();
    channelOwners_[size_t(channel)] = id;
    voices_[id] = Voice{channel, chunk, std::move(pcm), request.clip};
    return id;
  }

  void Stop(VoiceId voice) override {
    auto it = voices_.find(voice);
    if (it != voices_.end()) Retire(it);
  }

  void SetPaused(VoiceId voice, bool paused, double) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (paused)
      Mix_Pause(it->second.channel);
    else
      Mix_Resume(it->second.channel);
  }

  void SetVolume(VoiceId voice, float volume) override {
    auto it = voices_.find(voice);
    if (it != voices_.end()) Mix_Volume(it->second.channel, ToMixVolume(volume));
  }

  bool IsAlive(VoiceId voice) const override { return voices_.count(voice) != 0; }

  void Update(double) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      // Mix_Playing counts a paused channel as playing, so pausing does not retire a voice.
      if (Mix_Playing(it->second.channel))
        ++it;
      else
        it = Retire(it);
    }
    // Buffers of clips nobody holds any more go; playing voices keep their own.
    if (++updates_ % 600 == 0) std::erase_if(buffers_, [](const auto& entry) { return entry.second.clip.expired(); });
  }

  std::size_t aliveVoices() const override { return voices_.size(); }

 private:
  static constexpr int kInitialChannels = 16;

  struct Voice {
    int channel;
    Mix_Chunk* chunk;  // wraps `pcm` without owning it
    std::shared_ptr<const Pcm> pcm;
    AssetRef<AudioClip> clip;
  };
  struct BufferKey {
    const AudioClip* clip;
    int pitchPercent;
    bool operator<(const BufferKey& o) const {
      return clip != o.clip ? std::less<const AudioClip*>()(clip, o.clip) : pitchPercent < o.pitchPercent;
    }
  };
  struct CachedPcm {
    std::weak_ptr<const AudioClip> clip;  // a freed clip's address may come back for another
    std::shared_ptr<const Pcm> pcm;
  };

  // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
  static int ToMixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

  // Halts the channel before freeing what it plays; erasing the voice then lets go of its share of
  // the buffer. Returns the next iterator so that Update can retire voices while it walks the map.
  std::unordered_map<VoiceId, Voice>::iterator Retire(std::unordered_map<VoiceId, Voice>::iterator it) {
    Mix_HaltChannel(it->second.channel);
    Mix_FreeChunk(it->second.chunk);
    channelOwners_[size_t(it->second.channel)] = 0;
    return voices_.erase(it);
  }

  int FreeChannel() {
    for (size_t i = 0; i < channelOwners_.size(); ++i)
      if (channelOwners_[i] == 0) return int(i);
    int first = int(channelOwners_.size());
    // With all 16 channels busy this asks for 32 and returns 16, the first new one.
    channelOwners_.resize(size_t(Mix_AllocateChannels(first * 2)), 0);
    return first;
  }

  // The clip in the device's format at `pitch` (nearest hundredth), made on first use.
  std::shared_ptr<const Pcm> Buffer(const AssetRef<AudioClip>& clip, float pitch) {
    // Pitch 1.234 shares the buffer of 1.23 (percent 123); the clamp limits percent to 5..400.
    int percent = int(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100));
    if (auto found = Cached(clip, percent)) return found;
    // Other pitches are resampled from the 100 buffer, so while that entry is cached a new pitch
    // needs no second decode.
    std::shared_ptr<const Pcm> base = Cached(clip, 100);
    if (!base) {
      base = Decode(*clip);
      if (!base) return nullptr;
      buffers_[{clip.get(), 100}] = CachedPcm{clip, base};
    }
    if (percent == 100) return base;
    auto resampled = Resample(*base, percent);
    if (resampled) buffers_[{clip.get(), percent}] = CachedPcm{clip, resampled};
    return resampled;
  }

  std::shared_ptr<const Pcm> Cached(const AssetRef<AudioClip>& clip, int percent) {
    auto it = buffers_.find({clip.get(), percent});
    if (it == buffers_.end()) return nullptr;
    // An expired or different owner means the address was reused, so the entry belongs to another
    // clip and is dropped.
    if (it->second.clip.lock() != clip) {
      buffers_.erase(it);
      return nullptr;
    }
    return it->second.pcm;
  }

  std::shared_ptr<const Pcm> Decode(const AudioClip& clip) {
    SDL_RWops* rw = SDL_RWFromConstMem(clip.encoded().data(), int(clip.encoded().size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      // A failed decode is not cached and is tried again on the next start; the set keeps the log
      // to one line per path.
      if (reported_.insert(clip.path()).second)
        LogError("Sound '{}' could not be decoded: {}", clip.path(), Mix_GetError());
      return nullptr;
    }
    auto pcm = std::make_shared<Pcm>(chunk->abuf, chunk->abuf + chunk->alen);
    Mix_FreeChunk(chunk);
    return pcm;
  }

  // Played at `percent`/100 of its rate: read as if recorded that much faster, converted back.
  std::shared_ptr<const Pcm> Resample(const Pcm& base, int percent) {
    // At 44100 Hz, percent 200 declares the samples as 88200 Hz; converting them to 44100 leaves
    // half as many, an octave up in half the time.
    int sourceRate = int(std::lround(double(frequency_) * percent / 100.0));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format_, Uint8(channels_), sourceRate, format_, Uint8(channels_), frequency_);
    if (!stream) return nullptr;
    auto out = std::make_shared<Pcm>();
    // The flush pushes out samples the stream still holds back for its converter; without it the
    // end of the sound could be missing. If either call fails `out` stays empty, and Start turns
    // an empty buffer away.
    if (SDL_AudioStreamPut(stream, base.data(), int(base.size())) == 0 && SDL_AudioStreamFlush(stream) == 0) {
      out->resize(size_t(SDL_AudioStreamAvailable(stream)));
      int got = SDL_AudioStreamGet(stream, out->data(), int(out->size()));
      out->resize(size_t(std::max(got, 0)));
    }
    SDL_FreeAudioStream(stream);
    return out;
  }

  bool subsystemStarted_ = false;
  bool mixerStarted_ = false;
  bool opened_ = false;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::vector<VoiceId> channelOwners_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::map<BufferKey, CachedPcm> buffers_;
  std::unordered_set<std::string> reported_;
  std::uint64_t updates_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeMixerAudioDevice(std::string& error) {
  auto device = std::make_unique<MixerAudioDevice>();
  // On failure the half-opened device is destroyed on return, which closes whatever Open had
  // started.
  if (!device->Open(error)) return nullptr;
  return device;
}

}  // namespace eng
