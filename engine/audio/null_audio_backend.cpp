/*
 * Runs sound without a device: it keeps time instead of mixing, and appends the changes it accepts
 * to a list of records. A voice is busy as long as the engine's unscaled clock has not passed the
 * clip's length since its start, so callers see sounds end much as they would on a real backend.
 * Decoding reads just the duration from a PCM WAV header and keeps no samples.
 */
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace engine {

namespace {

struct NullClip final : NativeClip {};

// Little-endian, as WAV stores its numbers. The caller makes sure that four bytes are there.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The length of a PCM WAV file, read from its chunks; nothing when it is not one.
std::optional<float> WavSeconds(const std::vector<std::uint8_t>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::uint32_t byteRate = 0;
  std::size_t at = 12;
  // Each chunk is a 4-byte id and a 4-byte size, followed by its content.
  while (at + 8 <= b.size()) {
    std::uint32_t size = U32(b, at + 4);
    const std::uint8_t* id = b.data() + at;
    if (std::memcmp(id, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= b.size()) {
      byteRate = U32(b, at + 8 + 8);
      if (U16(b, at + 8) != 1) return std::nullopt;  // PCM only
    } else if (std::memcmp(id, "data", 4) == 0) {
      // The duration needs the byte rate, so the format chunk has to come before the data chunk.
      if (byteRate == 0) return std::nullopt;
      // A size that reaches past the end of the file is cut to the bytes present. 88200 bytes at
      // 88200 bytes per second give 1 second.
      std::size_t available = std::min<std::size_t>(size, b.size() - (at + 8));
      return static_cast<float>(static_cast<double>(available) / byteRate);
    }
    // Chunks are padded to an even size: content of 5 bytes takes up 6.
    std::size_t next = at + 8 + size + (size & 1u);
    // Ends the walk if the sum wraps round where std::size_t is narrow.
    if (next <= at) return std::nullopt;
    at = next;
  }
  return std::nullopt;
}

}  // namespace

NullAudioBackend::NullAudioBackend(int voices) : m_Voices(static_cast<std::size_t>(std::max(1, voices))) {}

double NullAudioBackend::Now() {
  Engine* e = Engine::TryCurrent();
  // Without an engine the clock stands at 0, so a started clip with any length stays busy until
  // stopped.
  return e ? e->UnscaledTime() : 0.0;
}

std::unique_ptr<NativeClip> NullAudioBackend::Decode(const std::vector<std::uint8_t>& bytes, float& lengthSeconds) {
  auto seconds = WavSeconds(bytes);
  if (!seconds) return nullptr;
  lengthSeconds = *seconds;
  return std::make_unique<NullClip>();
}

void NullAudioBackend::Record(AudioRecord::Kind kind, int voice, float volume) {
  const Voice& v = m_Voices[static_cast<std::size_t>(voice)];
  // Clip and loop come from the voice itself, so Play must fill it before recording.
  m_Records.push_back({kind, Now(), voice, v.clip, volume, v.loop});
}

void NullAudioBackend::Play(int voice, const AudioClip& clip, bool loop, float volume) {
  if (!Valid(voice)) return;
  Voice& v = m_Voices[static_cast<std::size_t>(voice)];
  v = Voice{clip.Path(), clip.Length(), loop, true, false, Now(), 0.0, volume};
  Record(AudioRecord::Kind::Play, voice, volume);
}

void NullAudioBackend::SetVolume(int voice, float volume) {
  if (!Valid(voice) || !IsBusy(voice)) return;
  m_Voices[static_cast<std::size_t>(voice)].volume = volume;
  Record(AudioRecord::Kind::Volume, voice, volume);
}

void NullAudioBackend::Stop(int voice) {
  if (!Valid(voice) || !IsBusy(voice)) return;
  Record(AudioRecord::Kind::Stop, voice, m_Voices[static_cast<std::size_t>(voice)].volume);
  m_Voices[static_cast<std::size_t>(voice)].busy = false;
}

void NullAudioBackend::Pause(int voice) {
  if (!Valid(voice) || !IsBusy(voice)) return;
  Voice& v = m_Voices[static_cast<std::size_t>(voice)];
  if (v.paused) return;
  v.paused = true;
  v.pausedAt = Now();
  Record(AudioRecord::Kind::Pause, voice, v.volume);
}

void NullAudioBackend::Resume(int voice) {
  if (!Valid(voice)) return;
  Voice& v = m_Voices[static_cast<std::size_t>(voice)];
  if (!v.busy || !v.paused) return;
  v.paused = false;
  // Moves the start by the length of the pause. Started at 10, paused at 12 and resumed at 15, the
  // start becomes 13, and 2 seconds count as played.
  v.started += Now() - v.pausedAt;
  Record(AudioRecord::Kind::Resume, voice, v.volume);
}

bool NullAudioBackend::IsBusy(int voice) const {
  if (!Valid(voice)) return false;
  const Voice& v = m_Voices[static_cast<std::size_t>(voice)];
  if (!v.busy) return false;
  // A loop has no end of its own, and a paused voice is held whatever the clock says.
  if (v.loop || v.paused) return true;
  return Now() - v.started < v.length;
}

float NullAudioBackend::VoiceVolume(int voice) const {
  return Valid(voice) ? m_Voices[static_cast<std::size_t>(voice)].volume : 0.0f;
}

}  // namespace engine
