#pragma once
// The app-wide sound component: the listener, one 2D source for UI one-shots and two music
// sources that cross-fade linearly from one track to the next, plus the music and effect mutes
// every sound player reads, and the player's music and effect volumes that scale them.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

// One playing or fading piece of music.
struct BGMTrack {
  std::string ClipName;
  std::shared_ptr<engine::AudioClip> Clip;
  // The end volume of a fade-in, or the start volume of a fade-out; before the player's music
  // volume, which the source's volume also carries.
  float TargetVolume = 0.0f;
  float CurrentVolume = 0.0f;
  float FadeStartTime = 0.0f;
  float FadeDuration = 0.0f;
  engine::AudioSource* Source = nullptr;
  bool FadeInDone = false;
};

class BFSoundManager final : public engine::Component {
 public:
  static constexpr float FadeInOutTime = 2.0f;
  static constexpr int MusicPriority = 50;
  static constexpr int UIPriority = 150;

  // The one instance on "SoundManager", made when missing; kept across scene loads.
  static BFSoundManager* Create();
  static BFSoundManager* Instance();
  // The clip at that resource path; nullptr when missing.
  static std::shared_ptr<engine::AudioClip> GetClip(std::string_view name);

  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

  // Cross-fades to the named music; the music already current keeps playing untouched.
  void PlayBGM(const std::string& name, float volume, bool loop);
  // Fades the current track out (a second call during the fade stops it at once).
  void StopBGM(const std::string& name, float unusedFade = 0.0f);
  // Stops both sources at once and forgets both tracks.
  void StopBGM();
  void PauseBGM(const std::string& name, float unused = 0.0f);
  void ResumeBGM(const std::string& name, float unused = 0.0f);
  void PauseCurrBGM();
  void BGMVolume(const std::string& name, float volume);
  float GetBGMVolume(const std::string& name) const;
  bool IsPlayingBgm() const;
  bool IsPlayBGM(const engine::AudioClip* clip) const;

  void PlayUIOneShot(const std::string& name, float volume);
  // Cuts every UI one-shot in progress.
  void StopAudio2DSource();

  // What every effect and UI sound is scaled by: 0 while muted, else the effects volume.
  float MasterUIVolume() const { return m_UIMute ? 0.0f : m_EffectsVolume; }
  // The player's volumes in [0, 1] (a value that is not a number is full volume). The music
  // volume takes effect at once, also during a fade; the effects volume on the next play.
  float MusicVolume() const { return m_MusicVolume; }
  void SetMusicVolume(float volume);
  float EffectsVolume() const { return m_EffectsVolume; }
  void SetEffectsVolume(float volume);
  bool BGMMute() const { return m_BGMMute; }
  // The music keeps playing, silently.
  void SetBGMMute(bool mute);
  bool UIMute() const { return m_UIMute; }
  // Takes effect on the next play.
  void SetUIMute(bool mute) { m_UIMute = mute; }

  // The listener's; once it is gone, that of any other enabled listener, else nullptr.
  engine::Transform* ListenerTransform() const;

  // Shutdown: the listener goes and the music sources are forgotten.
  void Clear();

  const BGMTrack* CurrentTrack() const { return m_Current.get(); }
  const BGMTrack* FadingTrack() const { return m_Fading.get(); }
  engine::AudioSource* OneShotSource() const { return m_OneShot; }
  engine::AudioSource* MusicSource(int index) const { return m_Music[index]; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::unique_ptr<BGMTrack> NewTrack(std::string name, std::shared_ptr<engine::AudioClip> clip, float volume,
                                     engine::AudioSource* source) const;
  void DropFading();
  void ApplyVolume(const BGMTrack& track) const;

  engine::Ref<engine::GameObject> m_ListenerObject;
  engine::AudioSource* m_OneShot = nullptr;
  engine::AudioSource* m_Music[2] = {nullptr, nullptr};
  engine::AudioSource* m_CurrentSource = nullptr;
  engine::AudioSource* m_OtherSource = nullptr;
  std::unique_ptr<BGMTrack> m_Current;
  std::unique_ptr<BGMTrack> m_Fading;
  bool m_BGMMute = false;
  bool m_UIMute = false;
  float m_MusicVolume = 1.0f;
  float m_EffectsVolume = 1.0f;
};
