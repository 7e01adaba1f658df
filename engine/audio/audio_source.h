#pragma once
// Components that make sound: AudioSource plays clips on voices of the AudioSystem, at a
// volume shaped by mute, the master volume and, for 3D sources, the distance to the
// AudioListener; MusicPlayer plays looped music and cross-fades from one piece to the next.
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Where 3D sources are heard from; the enabled one added last is current.
class AudioListener final : public Cloneable<AudioListener> {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class AudioSource final : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  // A copy plays nothing until told to.
  AudioSource(const AudioSource& other);

  const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
  void SetClip(std::shared_ptr<AudioClip> clip) { m_Clip = std::move(clip); }
  // Loads by resource path; false (logged) when it cannot.
  bool SetClip(std::string_view path);

  float Volume() const { return m_Volume; }
  void SetVolume(float v);
  bool Loop() const { return m_Loop; }
  void SetLoop(bool loop) { m_Loop = loop; }
  // 0 is the most important, 256 the least; a source of less importance gives its voice up
  // when every voice is busy.
  int Priority() const { return m_Priority; }
  void SetPriority(int p);
  bool Mute() const { return m_Mute; }
  void SetMute(bool mute) { m_Mute = mute; }
  // 0: 2D (distance does not matter); 1: fully 3D.
  float SpatialBlend() const { return m_SpatialBlend; }
  void SetSpatialBlend(float blend);
  // 3D: full volume within MinDistance, falling as MinDistance / distance up to MaxDistance,
  // and no lower beyond it.
  float MinDistance() const { return m_MinDistance; }
  float MaxDistance() const { return m_MaxDistance; }
  void SetDistances(float minDistance, float maxDistance);

  // Plays the clip from its start on this source's voice (a loop keeps going until stopped).
  void Play();
  // Plays a clip once on a voice of its own at volume x volumeScale, beside the main clip.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  // Stops the main clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // The main clip is sounding (not paused, not at its end).
  bool IsPlaying() const;
  bool IsPaused() const { return m_Paused; }
  // What reaches the mixer for the main clip now, in [0, 1].
  float EffectiveVolume() const;

 protected:
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceHandle voice;
    float scale = 1.0f;
    float applied = -1.0f;
  };
  void Refresh();

  std::shared_ptr<AudioClip> m_Clip;
  float m_Volume = 1.0f;
  bool m_Loop = false;
  int m_Priority = 128;
  bool m_Mute = false;
  float m_SpatialBlend = 0.0f;
  float m_MinDistance = 1.0f;
  float m_MaxDistance = 500.0f;

  VoiceHandle m_Voice;
  float m_Applied = -1.0f;
  bool m_Paused = false;
  std::vector<OneShot> m_OneShots;
};

// Music on two voices, so one piece can fade out while the next fades in. Fades run on
// unscaled time: pausing the game does not hold them.
class MusicPlayer final : public Cloneable<MusicPlayer> {
 public:
  MusicPlayer() = default;
  MusicPlayer(const MusicPlayer& other);

  // Plays music by resource path, fading in over fadeSeconds while what played fades out
  // (0: at once). Asking for the piece that already plays keeps it going. False when the clip
  // does not load.
  bool Play(std::string_view path, float fadeSeconds = 1.0f, bool loop = true);
  bool Play(std::shared_ptr<AudioClip> clip, float fadeSeconds = 1.0f, bool loop = true);
  void Stop(float fadeSeconds = 0.0f);
  bool IsPlaying() const;
  // The piece playing or fading in; empty when none.
  std::string CurrentPath() const;

  float Volume() const { return m_Volume; }
  void SetVolume(float v);
  bool Mute() const { return m_Mute; }
  void SetMute(bool mute) { m_Mute = mute; }

  // Moves fades on by `seconds`; what Update does each frame.
  void Step(float seconds);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Track {
    VoiceHandle voice;
    std::shared_ptr<AudioClip> clip;
    float level = 0.0f;  // fade level
    float target = 0.0f;
    float rate = 0.0f;  // level per second
    float applied = -1.0f;
  };
  void Apply(Track& t);
  void Drop(Track& t);

  Track m_Tracks[2];
  int m_Current = 0;  // index of the track playing or fading in
  float m_Volume = 1.0f;
  bool m_Mute = false;
};

}  // namespace engine
