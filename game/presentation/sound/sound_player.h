#pragma once
// Components that play one row of the sound table by its sound id. Each id plays at most once
// a frame per player; the four kinds differ in where the sound goes: the music cross-fade, a
// source of their own, a UI one-shot, or a pool of sources so that many effects overlap.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "game/data/other_categories.h"

namespace engine {
class AudioSource;
}

class BFSoundPlayer : public engine::Component {
 public:
  static constexpr int MusicPriority = 50;
  static constexpr int UIPriority = 150;
  static constexpr int OtherPriority = 128;

  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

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
  void Stop() { StopSound(); }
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
  engine::AudioSource* Source() const { return m_Source; }

 protected:
  void PrepareSource() override;
  void PlayData(const std::shared_ptr<BFSoundData>& row, float volumeFactor, bool loop) override;

 private:
  engine::AudioSource* m_Source = nullptr;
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
