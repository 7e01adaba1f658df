#pragma once
// The engine's sound: one open backend, the clips loaded by path, the voices handed to
// sources by priority, the listener and the master volume. It lives in the SingletonRegistry,
// so it closes with the engine.
//
// The app opens it once (AudioSystem::Open(AudioBackendKind::Sdl)); where no device opens it
// runs on the null backend after one warning. Sources that play before anything opened it
// open the null backend.
#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioListener;
class Component;

enum class AudioBackendKind { Null, Sdl };

// A voice lent to a source; stale once the voice was taken back or given to another.
struct VoiceHandle {
  int voice = -1;
  std::uint32_t generation = 0;
  explicit operator bool() const { return voice >= 0; }
};

class AudioSystem {
 public:
  static constexpr int kDefaultVoices = 32;

  static AudioSystem& Open(AudioBackendKind kind, int voices = kDefaultVoices);
  // Opened on a backend made elsewhere (tests with their own backend).
  static AudioSystem& Open(std::shared_ptr<AudioBackend> backend);
  static AudioSystem* Get();
  // The open system, or a null one opened now.
  static AudioSystem& Instance();
  static void Close();

  explicit AudioSystem(std::shared_ptr<AudioBackend> backend);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& Backend() { return *m_Backend; }
  const char* BackendName() const { return m_Backend->Name(); }
  // The null backend when that is what runs, else nullptr.
  NullAudioBackend* Null();

  // Loaded once and kept; nullptr (logged once per path) when missing or undecodable.
  std::shared_ptr<AudioClip> LoadClip(std::string_view path);
  // The clip itself when it was decoded by this backend, else the same path loaded here.
  std::shared_ptr<AudioClip> Adopt(const std::shared_ptr<AudioClip>& clip);

  // A free voice, else the busy voice of the least priority (the highest number, 0 the most
  // important, as 0..256) when that is less important than `priority`; else none.
  VoiceHandle AcquireVoice(int priority, const Component* owner);
  bool Owns(const VoiceHandle& h) const;
  // True while the voice is the handle's and still sounding (or paused).
  bool IsBusy(const VoiceHandle& h) const;
  void Release(VoiceHandle& h);

  float MasterVolume() const { return m_MasterVolume; }
  void SetMasterVolume(float v);
  // Bumped whenever the master volume changes, so sources know to apply it.
  std::uint32_t VolumeGeneration() const { return m_VolumeGeneration; }

  AudioListener* Listener() const;
  void SetListener(AudioListener* listener);

 private:
  struct Voice {
    std::uint32_t generation = 0;
    int priority = 256;
    const Component* owner = nullptr;  // identity only
    bool lent = false;
  };
  std::shared_ptr<AudioBackend> m_Backend;
  std::vector<Voice> m_Voices;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> m_Clips;
  std::map<std::string, bool, std::less<>> m_Missing;
  float m_MasterVolume = 1.0f;
  std::uint32_t m_VolumeGeneration = 0;
  Ref<Component> m_Listener;
};

}  // namespace engine
