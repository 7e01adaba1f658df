/*
 * Plays sound through SDL_mixer, with the voice index used directly as the mixer channel. The
 * factory opens the audio subsystem, then the mixer, and passes on the format actually in use,
 * which Decode needs to turn byte counts into seconds. The destructor closes them in reverse; each
 * AudioClip holds its backend, so chunks are freed while the mixer is still open.
 */
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct SdlClip final : NativeClip {
  explicit SdlClip(Mix_Chunk* c) : chunk(c) {}
  ~SdlClip() override { Mix_FreeChunk(chunk); }  // halts the channels still playing it
  Mix_Chunk* chunk;
};

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend(int voices, int frequency, Uint16 format, int channels)
      : m_Voices(voices), m_Frequency(frequency), m_Format(format), m_Channels(channels) {}
  ~SdlAudioBackend() override {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* Name() const override { return "sdl"; }
  int VoiceCount() const override { return m_Voices; }

  std::unique_ptr<NativeClip> Decode(const std::vector<std::uint8_t>& bytes, float& lengthSeconds) override {
    // The memory is read in place, so the bytes must stay alive until the load below is done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The 1 hands the reader over to the mixer, which closes it on failure too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return nullptr;
    // The chunk is already converted to the output format. At 44100 Hz in 16-bit stereo a frame is
    // 4 bytes, so 176400 bytes last 1 second.
    int bytesPerFrame = (SDL_AUDIO_BITSIZE(m_Format) / 8) * m_Channels;
    lengthSeconds = bytesPerFrame > 0 && m_Frequency > 0
                        ? static_cast<float>(static_cast<double>(chunk->alen) / bytesPerFrame / m_Frequency)
                        : 0.0f;
    return std::make_unique<SdlClip>(chunk);
  }

  void Play(int voice, const AudioClip& clip, bool loop, float volume) override {
    // The cast is unchecked: it relies on callers passing clips through Adopt, so that they come
    // from this kind of backend.
    auto* native = static_cast<const SdlClip*>(clip.Native());
    if (!Valid(voice) || !native) return;
    // Set before the start, or the first samples could sound at the channel's previous volume.
    Mix_Volume(voice, MixVolume(volume));
    Mix_PlayChannel(voice, native->chunk, loop ? -1 : 0);
  }
  void SetVolume(int voice, float volume) override {
    if (Valid(voice)) Mix_Volume(voice, MixVolume(volume));
  }
  void Stop(int voice) override {
    if (Valid(voice)) Mix_HaltChannel(voice);
  }
  void Pause(int voice) override {
    if (Valid(voice)) Mix_Pause(voice);
  }
  void Resume(int voice) override {
    if (Valid(voice)) Mix_Resume(voice);
  }
  // Mix_Playing also counts paused channels, as the voice pool expects.
  bool IsBusy(int voice) const override { return Valid(voice) && Mix_Playing(voice) != 0; }

 private:
  bool Valid(int voice) const { return voice >= 0 && voice < m_Voices; }
  int m_Voices;
  int m_Frequency;
  Uint16 m_Format;
  int m_Channels;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlAudioBackend(int voices, std::string* error) {
  auto fail = [&](const char* what) -> std::unique_ptr<AudioBackend> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio");
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // The message is built before the subsystem is shut down, which could change SDL's last error.
    auto r = fail("SDL_mixer");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return r;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may have opened with other values than those requested.
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(voices);
  return std::make_unique<SdlAudioBackend>(voices, frequency, format, channels);
}

}  // namespace engine
