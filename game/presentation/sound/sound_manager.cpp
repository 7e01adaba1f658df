/*
 * Keeps at most two music tracks, one current and one fading out, and moves their volumes along
 * linear ramps once a frame. PlayBGM and the named StopBGM move tracks between the two slots, and
 * Update then does the fading. ApplyVolume scales a track by the player's music volume on its way
 * to the source. UI sounds bypass the tracks as one-shots on a third source. Awake has to run
 * before any music, because PlayBGM does nothing without a current source.
 */
#include "game/presentation/sound/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"

BFSoundManager* BFSoundManager::Create() {
  BFSingleton<BFSoundManager>::CreateNamed("SoundManager", true);
  return Instance();
}

// The singleton can still hold a manager that is already destroyed; it counts as missing here.
BFSoundManager* BFSoundManager::Instance() {
  BFSoundManager* m = BFSingleton<BFSoundManager>::Instance();
  return m != nullptr && !m->IsDestroyed() ? m : nullptr;
}

std::shared_ptr<engine::AudioClip> BFSoundManager::GetClip(std::string_view name) {
  if (name.empty()) return nullptr;
  return engine::AudioSystem::Instance().LoadClip(name);
}

void BFSoundManager::Awake() {
  engine::GameObject* listener = engine::GameObject::Create("Listener");
  listener->AddComponent<engine::AudioListener>();
  engine::Object::DontDestroyOnLoad(listener);
  m_ListenerObject = listener;
  if (m_OneShot == nullptr) m_OneShot = GetGameObject()->AddComponent<engine::AudioSource>();
  for (auto*& source : m_Music) {
    source = GetGameObject()->AddComponent<engine::AudioSource>();
    source->SetLoop(true);
  }
  m_CurrentSource = m_Music[0];
}

// The track starts at a CurrentVolume of 0 with its fade beginning now. The slot it is put in
// decides the direction: Update raises m_Current towards TargetVolume and lowers m_Fading from it.
std::unique_ptr<BGMTrack> BFSoundManager::NewTrack(std::string name, std::shared_ptr<engine::AudioClip> clip,
                                                   float volume, engine::AudioSource* source) const {
  auto track = std::make_unique<BGMTrack>();
  track->ClipName = std::move(name);
  track->Clip = std::move(clip);
  track->TargetVolume = volume;
  track->FadeStartTime = BFTimeUtil::GameTime();
  track->FadeDuration = FadeInOutTime;
  track->Source = source;
  return track;
}

void BFSoundManager::DropFading() {
  // Once the record is gone Update no longer touches this source, so it is silenced first.
  if (m_Fading && m_Fading->Source) m_Fading->Source->Stop();
  m_Fading.reset();
}

void BFSoundManager::PlayBGM(const std::string& name, float volume, bool loop) {
  if (m_CurrentSource == nullptr) return;
  std::shared_ptr<engine::AudioClip> clip = GetClip(name);
  if (m_Current) {
    // The clips are compared by pointer. A repeated request returns before the volume and the loop
    // flag are looked at, so new values for them are ignored.
    if (m_Current->Clip == clip) return;
    float fadeFrom = m_Current->TargetVolume;
    if (m_Fading) {
      // Only two sources: the oldest track is cut to make room.
      DropFading();
      // The current track began no earlier than the one just cut, so it is still fading in and
      // goes out from the volume it has reached.
      fadeFrom = m_Current->CurrentVolume;
    }
    // The sources swap roles: the old track plays on where it is while the new one starts on the
    // other source.
    engine::AudioSource* old = m_CurrentSource;
    m_CurrentSource = m_Music[0] == old ? m_Music[1] : m_Music[0];
    m_OtherSource = old;
    m_Fading = NewTrack(m_Current->ClipName, m_Current->Clip, fadeFrom, old);
  }
  m_Current = NewTrack(name, clip, volume, m_CurrentSource);
  m_CurrentSource->SetClip(clip);
  m_CurrentSource->SetVolume(0.0f);
  m_CurrentSource->SetPriority(MusicPriority);
  m_CurrentSource->SetLoop(loop);
  m_CurrentSource->SetMute(m_BGMMute);
  m_CurrentSource->Play();
}

void BFSoundManager::Update() {
  const float now = BFTimeUtil::GameTime();
  if (m_Fading) {
    BGMTrack& t = *m_Fading;
    // Past the end the falling ramp would go below 0, so the track is finished here instead.
    if (now > t.FadeStartTime + t.FadeDuration) {
      if (t.Source) {
        t.CurrentVolume = 0.0f;
        t.Source->SetVolume(0.0f);
        t.Source->Stop();
      }
      m_Fading.reset();
    } else {
      // With a target of 0.8 and 0.5 s gone of 2 s this gives 0.8 * (1 - 0.25) = 0.6.
      t.CurrentVolume = t.TargetVolume * (1.0f - (now - t.FadeStartTime) / t.FadeDuration);
      ApplyVolume(t);
    }
  }
  // After the fade-in this block is skipped, so a volume set through BGMVolume stays; one set
  // during the fade is overwritten on the next frame.
  if (m_Current && !m_Current->FadeInDone) {
    BGMTrack& t = *m_Current;
    if (now <= t.FadeStartTime + t.FadeDuration) {
      t.CurrentVolume = t.TargetVolume * (now - t.FadeStartTime) / t.FadeDuration;
    } else {
      // A frame seldom lands exactly on the end of the ramp, so the target is set outright.
      t.FadeInDone = true;
      t.CurrentVolume = t.TargetVolume;
    }
    ApplyVolume(t);
  }
}

// The track moves to the fading slot on its own source and starts from its present volume, so an
// unfinished fade-in goes down without a jump. As it is then no longer current, a second call for
// the name reaches the other branch and cuts it.
void BFSoundManager::StopBGM(const std::string& name, float /*unusedFade*/) {
  if (m_Current && m_Current->ClipName == name) {
    DropFading();
    engine::AudioSource* source = m_Current->Source;
    m_Fading = NewTrack(name, m_Current->Clip, m_Current->CurrentVolume, source);
    m_OtherSource = source;
    m_Current.reset();
  } else if (m_Fading && m_Fading->ClipName == name) {
    DropFading();
  }
}

void BFSoundManager::StopBGM() {
  for (auto* source : m_Music)
    if (source) source->Stop();
  m_Current.reset();
  m_Fading.reset();
}

void BFSoundManager::PauseBGM(const std::string& name, float /*unused*/) {
  if (m_Current && m_Current->ClipName == name && m_Current->Source) m_Current->Source->Pause();
  if (m_Fading && m_Fading->ClipName == name && m_Fading->Source) m_Fading->Source->Pause();
}

void BFSoundManager::ResumeBGM(const std::string& name, float /*unused*/) {
  if (m_Current && m_Current->ClipName == name && m_Current->Source) m_Current->Source->UnPause();
  if (m_Fading && m_Fading->ClipName == name && m_Fading->Source) m_Fading->Source->UnPause();
}

void BFSoundManager::PauseCurrBGM() {
  if (m_Current && m_Current->Source) m_Current->Source->Pause();
}

// This is the volume before the player's own is applied: 0.5 with a music volume of 0.4 reaches
// the source as 0.2.
void BFSoundManager::BGMVolume(const std::string& name, float volume) {
  if (!m_Current || m_Current->ClipName != name) return;
  m_Current->CurrentVolume = volume;
  ApplyVolume(*m_Current);
}

float BFSoundManager::GetBGMVolume(const std::string& name) const {
  return m_Current && m_Current->ClipName == name ? m_Current->CurrentVolume : 0.0f;
}

void BFSoundManager::SetMusicVolume(float volume) {
  // NaN is tested apart because std::clamp would pass it through, every ordering comparison with
  // it being false.
  m_MusicVolume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
  // Update stops writing volumes once the fade-in is done, so both tracks are refreshed here.
  if (m_Current) ApplyVolume(*m_Current);
  if (m_Fading) ApplyVolume(*m_Fading);
}

void BFSoundManager::SetEffectsVolume(float volume) {
  m_EffectsVolume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
}

void BFSoundManager::ApplyVolume(const BGMTrack& track) const {
  if (track.Source) track.Source->SetVolume(track.CurrentVolume * m_MusicVolume);
}

// A named stop leaves m_CurrentSource on the fading source, so this can stay true until the fade
// has ended.
bool BFSoundManager::IsPlayingBgm() const { return m_CurrentSource != nullptr && m_CurrentSource->IsPlaying(); }

bool BFSoundManager::IsPlayBGM(const engine::AudioClip* clip) const {
  return m_Current && m_Current->Clip && clip != nullptr && m_Current->Clip->Path() == clip->Path();
}

void BFSoundManager::PlayUIOneShot(const std::string& name, float volume) {
  std::shared_ptr<engine::AudioClip> clip = GetClip(name);
  if (!clip || m_OneShot == nullptr) return;
  m_OneShot->SetPriority(UIPriority);
  m_OneShot->PlayOneShot(clip, volume * MasterUIVolume());
}

void BFSoundManager::StopAudio2DSource() {
  if (m_OneShot) m_OneShot->Stop();
}

void BFSoundManager::SetBGMMute(bool mute) {
  m_BGMMute = mute;
  for (auto* source : m_Music)
    if (source) source->SetMute(mute);
}

engine::Transform* BFSoundManager::ListenerTransform() const {
  if (engine::GameObject* listener = m_ListenerObject.Get()) return listener->GetTransform();
  // The engine has no current camera to fall back on; any other listener serves.
  engine::AudioListener* other = engine::AudioSystem::Instance().Listener();
  return other ? other->GetTransform() : nullptr;
}

void BFSoundManager::Clear() {
  if (engine::GameObject* listener = m_ListenerObject.Get()) engine::Object::DestroyImmediate(listener);
  m_ListenerObject.Reset();
  m_Current.reset();
  m_Fading.reset();
  // PlayBGM and IsPlayingBgm both test this pointer: after shutdown the first does nothing and the
  // second answers false.
  m_CurrentSource = m_OtherSource = nullptr;
  m_Music[0] = m_Music[1] = nullptr;
}
