#pragma once
// Components that play one row of the sound table by its sound id. Each id plays at most once
// a frame per player; the four kinds differ in where the sound goes: the music cross-fade, a
// source of their own, a UI one-shot, or a pool of sources so that many effects overlap.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/data/other_categories.h"

namespace engine {
class AudioSource;
}

// The root of the sound players: the audio source of its object (added when missing) and a clip
// played on it, two-dimensional at once or, three-dimensional, once the listener has come within
// the clip's hearing distance. While such a clip is active a listener that moves out of hearing
// pauses it and one that comes back plays it again.
class BFAudioPlayer : public engine::Component {
 public:
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

  // Nothing unless `enable` is set and the source exists.
  void PlayClip(std::shared_ptr<engine::AudioClip> clip, bool enable, float volume, bool twoD, float minDistance,
                float maxDistance);
  // The clip by its resource path; nothing when it is missing.
  void PlayClip(std::string_view clipName, bool enable, float volume, bool twoD, float minDistance,
                float maxDistance);
  void StopClip();
  engine::AudioSource* Source() const { return m_AudioSource; }
  bool IsActive() const { return m_Active; }

  // How far the listener may be from an active three-dimensional clip before it pauses.
  float m_MaxListenDistance = 0.0f;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override { StopClip(); }

 private:
  engine::Routine WaitForListener(std::shared_ptr<engine::AudioClip> clip, float volume, float minDistance,
                                  float maxDistance);
  // The listener's distance from the player; 0 without a listener.
  float ListenerDistance() const;

  engine::AudioSource* m_AudioSource = nullptr;
  bool m_Active = false;
  engine::RoutineHandle m_PlayRoutine;
};

class BFSoundPlayer : public BFAudioPlayer {
 public:
  static constexpr int MusicPriority = 50;
  static constexpr int UIPriority = 150;
  static constexpr int OtherPriority = 128;

  uint32_t SoundID() const { return m_SoundID; }
  // Also writes the id's text, as the template keeps it.
  void SetSoundID(uint32_t id);
  // The id as text, set in the template; read when the player is made.
  std::string m_SaveSoundID;
  // Set by callers; playback does not consult it.
  bool IsForcePlay = false;

  // One play per id per frame.
  void Play(bool loop = false);
  void Pause() { PauseSound(); }
  void Resume() { ResumeSound(); }
  void Stop() {
    StopClip();
    StopSound();
  }
  virtual float Volume() const { return 0.0f; }
  virtual void SetVolume(float /*volume*/) {}
  const std::shared_ptr<BFSoundData>& Row() const { return m_Row; }

  static int GetPriority(SoundChannel channel);
  // 1 without a sound manager, else 0 while effects are muted.
  static float MasterVolume();
  // None without the sound table or for an unknown id.
  static std::shared_ptr<BFSoundData> Lookup(uint32_t id);

 protected:
  void Awake() override;
  virtual void PrepareSource() {}
  virtual void PlayData(const std::shared_ptr<BFSoundData>& row, float volumeFactor, bool loop) = 0;
  virtual void PauseSound() {}
  virtual void ResumeSound() {}
  virtual void StopSound() {}

  std::shared_ptr<BFSoundData> m_Row;

 private:
  uint32_t m_SoundID = 0;
  uint32_t m_LastPlayedId = 0;
  int32_t m_LastPlayFrame = -1;
};

// Music rows only, through the sound manager's cross-fade.
class BFSoundBGMPlayer final : public BFSoundPlayer {
 public:
  float Volume() const override;
  void SetVolume(float volume) override;
  bool IsPlaying() const;

 protected:
  void PlayData(const std::shared_ptr<BFSoundData>& row, float volumeFactor, bool loop) override;
  void PauseSound() override;
  void ResumeSound() override;
  void StopSound() override;
};

// Effect rows only, once each on the player's own 2D source.
class BFSoundEffectPlayer final : public BFSoundPlayer {
 public:
  float Volume() const override;
  void SetVolume(float volume) override;
 protected:
  void PlayData(const std::shared_ptr<BFSoundData>& row, float volumeFactor, bool loop) override;
};

// Any row, as a UI one-shot of the sound manager.
class BFSoundUIPlayer final : public BFSoundPlayer {
 public:
  // Changes the row itself, so every later play of the id has the new volume.
  void SetVolume(float volume) override;

 protected:
  void PlayData(const std::shared_ptr<BFSoundData>& row, float volumeFactor, bool loop) override;
};

// Any row, each on a source of a pool so that they overlap; the pool grows when all are busy.
class BFSoundMultiEffectPlayer final : public BFSoundPlayer {
 public:
  static constexpr int CacheCount = 25;

  void Caching();
  size_t FreeCount() const { return m_Free.size(); }
  size_t BusyCount() const { return m_Busy.size(); }
  size_t SourceCount() const { return m_Free.size() + m_Busy.size(); }
  const std::deque<engine::AudioSource*>& Busy() const { return m_Busy; }

 protected:
  void Update() override;
  void PlayData(const std::shared_ptr<BFSoundData>& row, float volumeFactor, bool loop) override;

 private:
  std::deque<engine::AudioSource*> m_Free;
  std::deque<engine::AudioSource*> m_Busy;
};
