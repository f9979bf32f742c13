#pragma once
// A sound as content: "Sounds/<cue>.wav" or "Music/<cue>.ogg" (WAV or Ogg
// Vorbis). The clip keeps the file as read and its length; an audio device
// decodes it into its own output format on first use (and once more for each
// pitch it is played at), so loading a clip never needs an open device.
//
//   auto jump = eng::Assets().Load<eng::AudioClip>("Sounds/SFX-Jump.wav");
//   source->PlayOneShot(jump);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Asset.hpp"

namespace eng {

class AudioClip : public Asset {
 public:
  enum class Encoding { Wav, OggVorbis };

  Encoding encoding() const { return encoding_; }
  const std::vector<std::uint8_t>& encoded() const { return encoded_; }
  float length() const { return length_; }  // seconds at pitch 1
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // Reads a WAV or Ogg Vorbis file held in memory; null with `error` set when
  // it is neither or is damaged.
  static std::shared_ptr<AudioClip> FromEncoded(std::vector<std::uint8_t> bytes, std::string& error);
  // A clip made in code (tests, generated tones): 16-bit samples, interleaved
  // when there is more than one channel.
  static std::shared_ptr<AudioClip> FromSamples(const std::vector<std::int16_t>& samples, int frequency,
                                                int channels = 1);
  // Reads a file under the content root (the asset loader).
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string& error);

 private:
  Encoding encoding_ = Encoding::Wav;
  std::vector<std::uint8_t> encoded_;
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
};

}  // namespace eng
