// Clips from files and from memory, and the real mixer device on SDL's dummy
// output driver (decoding, resampling for pitch, channel growth).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioClip.hpp"
#include "Engine/Util/Log.hpp"

namespace {

using eng::AudioClip;

// The vector holds 22050 * 2 * 3 / 2 = 66150 samples. Two channels share them, which leaves 33075
// frames, and 33075 / 22050 is 1.5 s. Counting samples in place of frames would give 3 s.
TEST(AudioClip, LengthComesFromTheFileWithoutAnyDevice) {
  auto stereo = AudioClip::FromSamples(std::vector<int16_t>(22050 * 2 * 3 / 2), 22050, 2);
  ASSERT_TRUE(stereo);
  EXPECT_FLOAT_EQ(stereo->length(), 1.5f);
  EXPECT_EQ(stereo->channels(), 2);

  std::string error;
  auto ogg = AudioClip::LoadFile(std::string(SHARDFALL_TEST_DATA) + "/Audio/tone.ogg", error);
  ASSERT_TRUE(ogg) << error;
  EXPECT_EQ(ogg->encoding(), AudioClip::Encoding::OggVorbis);
  EXPECT_EQ(ogg->frequency(), 22050);
  EXPECT_NEAR(ogg->length(), 0.25f, 1e-3);
}

// The cut-off rows start with the right format marks, so recognising a format by its first bytes
// is not enough to accept a clip.
TEST(AudioClip, DamagedOrForeignFilesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"cut-off WAV", {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"cut-off Ogg", {'O', 'g', 'g', 'S', 0, 2}},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::FromEncoded(c.bytes, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_FALSE(AudioClip::LoadFile("/nonexistent/clip.wav", error));
}

TEST(AudioClip, TheAssetCacheLoadsClipsByPath) {
  // The loader must be registered before the cache is asked for an AudioClip. No device is opened
  // in this test.
  eng::RegisterAudioAssetLoaders();
  auto clip = eng::Assets().Load<AudioClip>(std::string(SHARDFALL_TEST_DATA) + "/Audio/tone.ogg");
  ASSERT_TRUE(clip);
  EXPECT_NE(clip->path().find("tone.ogg"), std::string::npos);
}

class MixerDevice : public ::testing::Test {
 protected:
  // The driver name must be in the environment before the device is opened, because SDL reads it
  // while starting its audio. A skip here still leads to TearDown, so ShutdownAudio is also called
  // after a failed start.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!eng::InitAudioDevice(/*silent=*/false)) GTEST_SKIP() << "no dummy audio driver";
  }
  void TearDown() override { eng::ShutdownAudio(); }

  // The dummy driver consumes samples in real time; wait until the device is idle.
  bool WaitUntilIdle(double seconds) {
    // Update is called on each round, and the deadline turns a voice that does not end into a
    // false result in place of a hang.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      eng::CurrentAudioDevice().Update(0);
      if (eng::CurrentAudioDevice().aliveVoices() == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(MixerDevice, PlaysWavAndOggAtAnyPitchOnAsManyChannelsAsNeeded) {
  auto& device = eng::CurrentAudioDevice();
  EXPECT_FALSE(device.silent());
  auto beep = AudioClip::FromSamples(std::vector<int16_t>(2205, 1000), 22050);
  std::string error;
  auto ogg = AudioClip::LoadFile(std::string(SHARDFALL_TEST_DATA) + "/Audio/tone.ogg", error);
  ASSERT_TRUE(ogg) << error;

  std::vector<eng::VoiceId> voices;
  for (int i = 0; i < 20; ++i) {
    // The pitches cycle through 1, 2 and 0.5 while the clips alternate. The beep lasts 2205 /
    // 22050 = 0.1 s and the ogg 0.25 s, so the longest voice, the ogg at half pitch, takes about
    // 0.5 s.
    float pitch = i % 3 == 0 ? 1.0f : (i % 3 == 1 ? 2.0f : 0.5f);
    voices.push_back(device.Start({i % 2 ? beep : ogg, pitch, 0.2f, false, false}, 0));
  }
  for (auto v : voices) EXPECT_NE(v, 0u);
  EXPECT_EQ(device.aliveVoices(), 20u) << "channels are added when all are busy";

  eng::VoiceId looped = device.Start({beep, 1, 0.2f, true, false}, 0);
  device.SetPaused(looped, true, 0);
  // Longer than the 0.1 s beep, so a voice judged by elapsed time alone would have ended by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  device.Update(0);
  EXPECT_TRUE(device.IsAlive(looped)) << "a paused loop stays";
  // The loop has to be stopped before the wait below; it would not end by itself and the device
  // would not become idle.
  device.Stop(looped);
  EXPECT_FALSE(device.IsAlive(looped));
  EXPECT_TRUE(WaitUntilIdle(5.0)) << "every voice ends when its buffer has played";
}

TEST_F(MixerDevice, UndecodableClipsStartNoVoiceAndAreReportedOnce) {
  // Headers that pass the length probe, with nothing a decoder could read behind them.
  std::vector<uint8_t> bytes(58, 0);
  const char* page = "OggS";
  std::copy(page, page + 4, bytes.begin());
  bytes[26] = 1;
  bytes[27] = 30;
  bytes[28] = 1;
  std::copy_n("vorbis", 6, bytes.begin() + 29);
  bytes[39] = 1;
  bytes[40] = 0x44;
  bytes[41] = 0xAC;
  std::string error;
  // The clip itself must be accepted, so that the failure happens later, when the device tries to
  // decode it in Start.
  auto broken = AudioClip::FromEncoded(bytes, error);
  ASSERT_TRUE(broken) << error;
  // The error is expected, so it is kept off stderr. The list is cleared so that the count at the
  // end covers this test alone.
  eng::SetLogToStderr(false);
  eng::ClearLoggedErrors();
  EXPECT_EQ(eng::CurrentAudioDevice().Start({broken, 1, 1, false, false}, 0), 0u);
  // The second start of the same clip fails with voice id 0 again but adds no second error, so a
  // clip triggered over and over does not flood the log.
  EXPECT_EQ(eng::CurrentAudioDevice().Start({broken, 1, 1, false, false}, 0), 0u);
  eng::SetLogToStderr(true);
  EXPECT_EQ(eng::LoggedErrors().size(), 1u);
}

}  // namespace
