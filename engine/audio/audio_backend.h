#pragma once
// Where sound goes: a fixed set of voices (mixer channels) that each play one clip at a
// volume. Backends: "sdl" (SDL2_mixer on the audio device) and "null" (plays nothing, keeps
// time on the engine's unscaled clock and records what was asked, for tests and headless runs).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// The backend's form of a loaded clip; freed by the backend that made it.
struct NativeClip {
  virtual ~NativeClip() = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  virtual int VoiceCount() const = 0;

  // Decodes a file's bytes; nullptr when they are not a sound this backend plays. Sets the
  // clip's length in seconds.
  virtual std::unique_ptr<NativeClip> Decode(const std::vector<std::uint8_t>& bytes, float& lengthSeconds) = 0;

  // Volume in [0, 1]. Play replaces whatever the voice played.
  virtual void Play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  // Busy: playing or paused, not yet at its end.
  virtual bool IsBusy(int voice) const = 0;
};

// What the null backend was asked, in order.
struct AudioRecord {
  enum class Kind { Play, Volume, Stop, Pause, Resume };
  Kind kind = Kind::Play;
  double time = 0.0;  // the engine's unscaled time
  int voice = 0;
  std::string clip;  // the clip's resource path
  float volume = 0.0f;
  bool loop = false;
};

class NullAudioBackend final : public AudioBackend {
 public:
  explicit NullAudioBackend(int voices = 32);
  const char* Name() const override { return "null"; }
  int VoiceCount() const override { return static_cast<int>(m_Voices.size()); }
  std::unique_ptr<NativeClip> Decode(const std::vector<std::uint8_t>& bytes, float& lengthSeconds) override;
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  bool IsBusy(int voice) const override;

  const std::vector<AudioRecord>& Records() const { return m_Records; }
  void ClearRecords() { m_Records.clear(); }
  float VoiceVolume(int voice) const;

 private:
  struct Voice {
    std::string clip;
    float length = 0.0f;
    bool loop = false;
    bool busy = false;
    bool paused = false;
    double started = 0.0;  // unscaled time the unpaused play began, less time already played
    double pausedAt = 0.0;
    float volume = 0.0f;
  };
  static double Now();
  bool Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(m_Voices.size()); }
  void Record(AudioRecord::Kind kind, int voice, float volume);

  std::vector<Voice> m_Voices;
  std::vector<AudioRecord> m_Records;
};

// SDL2_mixer on the default device; nullptr (and the reason) when no device opens.
std::unique_ptr<AudioBackend> OpenSdlAudioBackend(int voices, std::string* error);

}  // namespace engine
