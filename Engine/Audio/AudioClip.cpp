/*
 * Turns encoded WAV or Ogg Vorbis bytes into a clip after measuring their rate, channel count and
 * length. LoadFile reads the bytes from disk and FromSamples builds a WAV in memory; both end in
 * FromEncoded, which picks a probe by the leading magic. The probe writes straight into a new
 * clip, which takes over the bytes, still encoded, only if the probe succeeds and is dropped
 * otherwise.
 */
#include "Engine/Audio/AudioClip.hpp"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

std::uint32_t ReadLE32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
// Goes through unsigned halves so that a set top bit lands in the sign: eight 0xFF bytes read as
// -1.
std::int64_t ReadLE64(const std::uint8_t* p) {
  return std::int64_t(std::uint64_t(ReadLE32(p)) | std::uint64_t(ReadLE32(p + 4)) << 32);
}
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

bool StartsWith(const std::vector<std::uint8_t>& b, const char* magic) {
  size_t n = std::strlen(magic);
  return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
}

// SDL parses every WAV flavour it knows (PCM, float, ADPCM) without an open device.
bool ProbeWav(const std::vector<std::uint8_t>& bytes, int& frequency, int& channels, float& length,
              std::string& error) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 size = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The 1 makes SDL close `rw` itself, on failure too, so no path here has to.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &size)) {
    error = std::string("damaged WAV file: ") + SDL_GetError();
    return false;
  }
  SDL_FreeWAV(buffer);
  // `size` counts decoded bytes, so for ADPCM it is the expanded length. 16-bit stereo has 16 / 8
  // * 2 = 4 bytes a frame, and 176400 bytes at 44100 Hz are 44100 frames, one second.
  int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (spec.freq <= 0 || frameBytes <= 0) {
    error = "WAV file without a usable sample format";
    return false;
  }
  frequency = spec.freq;
  channels = spec.channels;
  length = float(double(size / Uint32(frameBytes)) / spec.freq);
  return true;
}

// The length of an Ogg Vorbis stream without decoding it: the sample rate from
// the identification header on the first page, the sample count from the
// granule position of the last page.
bool ProbeOgg(const std::vector<std::uint8_t>& bytes, int& frequency, int& channels, float& length,
              std::string& error) {
  error = "damaged Ogg Vorbis file";
  if (bytes.size() < 58) return false;
  size_t segments = bytes[26];
  // The page header is 27 bytes plus one length byte per segment, so the first packet begins right
  // after that table: with one segment, at 28.
  size_t packet = 27 + segments;
  if (packet + 16 > bytes.size()) return false;
  const std::uint8_t* id = bytes.data() + packet;
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) {
    error = "Ogg file without a Vorbis stream";
    return false;
  }
  channels = id[11];
  frequency = int(ReadLE32(id + 12));
  if (channels <= 0 || frequency <= 0) return false;
  // Searches backwards from the last place where a whole 27-byte page header still fits, so the
  // first usable granule found is the latest. The size check above keeps the subtraction from
  // wrapping.
  for (size_t at = bytes.size() - 27 + 1; at-- > 0;) {
    if (std::memcmp(bytes.data() + at, "OggS", 4) != 0 || bytes[at + 4] != 0) continue;
    std::int64_t granule = ReadLE64(bytes.data() + at + 6);
    if (granule < 0) continue;  // a page on which no packet ends
    length = float(double(granule) / frequency);
    error.clear();
    return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromEncoded(std::vector<std::uint8_t> bytes, std::string& error) {
  auto clip = std::make_shared<AudioClip>();
  bool ok = false;
  if (StartsWith(bytes, "RIFF")) {
    clip->encoding_ = Encoding::Wav;
    ok = ProbeWav(bytes, clip->frequency_, clip->channels_, clip->length_, error);
  } else if (StartsWith(bytes, "OggS")) {
    clip->encoding_ = Encoding::OggVorbis;
    ok = ProbeOgg(bytes, clip->frequency_, clip->channels_, clip->length_, error);
  } else {
    error = "not a WAV or Ogg Vorbis file";
  }
  if (!ok) return nullptr;
  clip->encoded_ = std::move(bytes);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::vector<std::int16_t>& samples, int frequency,
                                                  int channels) {
  std::vector<std::uint8_t> wav;
  std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36. 22050 mono
  // samples give dataBytes 44100 and a RIFF size of 44136.
  PutLE(wav, 36 + dataBytes, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLE(wav, 16, 4);
  PutLE(wav, 1, 2);  // PCM
  PutLE(wav, std::uint32_t(channels), 2);
  PutLE(wav, std::uint32_t(frequency), 4);
  PutLE(wav, std::uint32_t(frequency * channels * 2), 4);
  PutLE(wav, std::uint32_t(channels * 2), 2);
  PutLE(wav, 16, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  PutLE(wav, dataBytes, 4);
  for (std::int16_t s : samples) PutLE(wav, std::uint16_t(s), 2);
  // The reason for a rejection is dropped here; the caller only sees null.
  std::string error;
  return FromEncoded(std::move(wav), error);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string& error) {
  std::string full = Assets().FullPath(path);
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    error = "file not found: " + full;
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromEncoded(std::move(bytes), error);
}

}  // namespace eng
