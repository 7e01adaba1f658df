/*
 * Turns play requests on components into voices borrowed from the AudioSystem, and keeps the
 * volume of those voices current. Components hold VoiceHandles, so one whose voice went to a more
 * important sound finds its handle stale and no longer reaches that voice. The play paths run
 * Adopt, then AcquireVoice, then the backend's Play, since a clip must belong to the open backend
 * before it can sound there. Afterwards the per-frame methods compare the wanted volume with the
 * last one applied and send only differences. Stopping asks AudioSystem::Get, not Instance, so
 * that teardown does not open sound again.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// std::clamp hands NaN back unchanged, so non-finite input is replaced before it gets there.
float Unit(float v, float fallback) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback; }

// Applies a volume to a voice only when it changed (the null backend records each change).
void ApplyVolume(AudioSystem& s, const VoiceHandle& h, float volume, float& applied) {
  // The voice index of a stale handle may already serve another source, whose volume would change
  // here without the ownership test.
  if (!s.Owns(h) || volume == applied) return;
  s.Backend().SetVolume(h.voice, volume);
  applied = volume;
}
}  // namespace

void AudioListener::OnEnable() { AudioSystem::Instance().SetListener(this); }

void AudioListener::OnDisable() {
  // Only the current listener empties the slot; disabling an older one must not silence the
  // position of a newer one.
  if (AudioSystem* s = AudioSystem::Get())
    if (s->Listener() == this) s->SetListener(nullptr);
}

// Copies the settings but leaves voice, applied volume, pause flag and one-shots at their
// defaults: two sources with one handle would both own the voice, and stopping either would stop
// the other.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      m_Clip(other.m_Clip),
      m_Volume(other.m_Volume),
      m_Loop(other.m_Loop),
      m_Priority(other.m_Priority),
      m_Mute(other.m_Mute),
      m_SpatialBlend(other.m_SpatialBlend),
      m_MinDistance(other.m_MinDistance),
      m_MaxDistance(other.m_MaxDistance) {}

bool AudioSource::SetClip(std::string_view path) {
  // A failed load also clears the previous clip, so Play then only warns. A voice already sounding
  // is not touched.
  m_Clip = AudioSystem::Instance().LoadClip(path);
  return m_Clip != nullptr;
}

void AudioSource::SetVolume(float v) { m_Volume = Unit(v, 1.0f); }
void AudioSource::SetPriority(int p) { m_Priority = std::clamp(p, 0, 256); }
void AudioSource::SetSpatialBlend(float blend) { m_SpatialBlend = Unit(blend, 0.0f); }

void AudioSource::SetDistances(float minDistance, float maxDistance) {
  // The negated comparisons catch NaN along with zero and negative values.
  if (!(minDistance > 0.0f) || !std::isfinite(minDistance)) minDistance = 1.0f;
  // Keeping max at or above min holds the 3D gain at 1 or below. For example (5, 2) becomes (5,
  // 5), which is full volume at every distance.
  if (!(maxDistance >= minDistance) || !std::isfinite(maxDistance)) maxDistance = minDistance;
  m_MinDistance = minDistance;
  m_MaxDistance = maxDistance;
}

float AudioSource::EffectiveVolume() const {
  AudioSystem* s = AudioSystem::Get();
  if (m_Mute || !s) return 0.0f;
  float gain = m_Volume * s->MasterVolume();
  if (m_SpatialBlend > 0.0f) {
    float g3 = 1.0f;
    if (AudioListener* l = s->Listener()) {
      float d = Vector3::Distance(GetTransform()->Position(), l->GetTransform()->Position());
      // With min 2 and max 10, a distance of 8 gives 2/8 = 0.25, and a distance of 40 stays at
      // 2/10 = 0.2.
      if (d > m_MinDistance) g3 = m_MinDistance / std::min(d, m_MaxDistance);
    }
    // Blends between flat and 3D gain: g3 = 0.25 at a blend of 0.5 gives 0.625.
    gain *= 1.0f + (g3 - 1.0f) * m_SpatialBlend;
  }
  return std::clamp(gain, 0.0f, 1.0f);
}

void AudioSource::Play() {
  if (!m_Clip) {
    LogWarning("AudioSource on '{}' has no clip to play", GetName());
    return;
  }
  AudioSystem& s = AudioSystem::Instance();
  // After sound was opened again this may be a different clip object, so it is stored for the next
  // call.
  m_Clip = s.Adopt(m_Clip);
  if (!m_Clip) return;
  // A voice still owned is reused, which restarts the sound in place. It keeps the priority it was
  // lent with; a new priority counts from the next acquisition.
  if (!s.Owns(m_Voice)) m_Voice = s.AcquireVoice(m_Priority, this);
  if (!m_Voice) return;  // every voice busy with more important sound
  m_Paused = false;
  m_Applied = EffectiveVolume();
  s.Backend().Play(m_Voice.voice, *m_Clip, m_Loop, m_Applied);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& given, float volumeScale) {
  AudioSystem& s = AudioSystem::Instance();
  std::shared_ptr<AudioClip> clip = s.Adopt(given);
  if (!clip) return;
  // Forgets one-shots that ended or lost their voice, so the list does not grow with each shot.
  // They need no Release, because AcquireVoice takes back lent voices that fell silent.
  std::erase_if(m_OneShots, [&](const OneShot& o) { return !s.IsBusy(o.voice); });
  OneShot shot;
  shot.voice = s.AcquireVoice(m_Priority, this);
  if (!shot.voice) return;
  shot.scale = Unit(volumeScale, 1.0f);
  shot.applied = EffectiveVolume() * shot.scale;
  s.Backend().Play(shot.voice.voice, *clip, false, shot.applied);
  m_OneShots.push_back(shot);
}

void AudioSource::Stop() {
  m_Paused = false;
  AudioSystem* s = AudioSystem::Get();
  if (!s) return;
  s->Release(m_Voice);
  for (auto& o : m_OneShots) s->Release(o.voice);
  m_OneShots.clear();
}

void AudioSource::Pause() {
  AudioSystem* s = AudioSystem::Get();
  if (!s || m_Paused) return;
  m_Paused = true;
  if (s->IsBusy(m_Voice)) s->Backend().Pause(m_Voice.voice);
  for (auto& o : m_OneShots)
    if (s->IsBusy(o.voice)) s->Backend().Pause(o.voice.voice);
}

void AudioSource::UnPause() {
  AudioSystem* s = AudioSystem::Get();
  if (!s || !m_Paused) return;
  m_Paused = false;
  if (s->IsBusy(m_Voice)) s->Backend().Resume(m_Voice.voice);
  for (auto& o : m_OneShots)
    if (s->IsBusy(o.voice)) s->Backend().Resume(o.voice.voice);
}

bool AudioSource::IsPlaying() const {
  AudioSystem* s = AudioSystem::Get();
  return s && !m_Paused && s->IsBusy(m_Voice);
}

void AudioSource::Refresh() {
  AudioSystem* s = AudioSystem::Get();
  if (!s) return;
  // Returns a finished voice to the pool. A paused one still counts as busy and is kept.
  if (m_Voice && !s->IsBusy(m_Voice)) s->Release(m_Voice);
  float v = EffectiveVolume();
  ApplyVolume(*s, m_Voice, v, m_Applied);
  for (auto& o : m_OneShots) ApplyVolume(*s, o.voice, v * o.scale, o.applied);
}

void AudioSource::LateUpdate() { Refresh(); }
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

// Music.

MusicPlayer::MusicPlayer(const MusicPlayer& other)
    : Cloneable<MusicPlayer>(other), m_Volume(other.m_Volume), m_Mute(other.m_Mute) {}

bool MusicPlayer::Play(std::string_view path, float fadeSeconds, bool loop) {
  auto clip = AudioSystem::Instance().LoadClip(path);
  if (!clip) return false;
  return Play(std::move(clip), fadeSeconds, loop);
}

bool MusicPlayer::Play(std::shared_ptr<AudioClip> clip, float fadeSeconds, bool loop) {
  AudioSystem& s = AudioSystem::Instance();
  clip = s.Adopt(clip);
  if (!clip) return false;
  Track& current = m_Tracks[m_Current];
  // The target test tells a piece that plays from one that is fading out; the latter is started
  // afresh.
  if (current.clip == clip && s.IsBusy(current.voice) && current.target > 0.0f) return true;
  bool fade = std::isfinite(fadeSeconds) && fadeSeconds > 0.0f;
  // Level per second: a fade of 2 seconds gives 0.5.
  float rate = fade ? 1.0f / fadeSeconds : 0.0f;

  // What played fades out on its track; the other track takes the new piece.
  Track& out = current;
  if (fade && s.IsBusy(out.voice)) {
    out.target = 0.0f;
    out.rate = rate;
  } else {
    Drop(out);
  }
  m_Current = 1 - m_Current;
  Track& in = m_Tracks[m_Current];
  // This track may still be fading out from an earlier change. With two tracks there is no room
  // for a third piece, so it is cut.
  Drop(in);
  // Priority 0 cannot be displaced, since AcquireVoice only takes voices with a higher number than
  // the request.
  in.voice = s.AcquireVoice(0, this);
  if (!in.voice) return false;
  in.clip = std::move(clip);
  in.level = fade ? 0.0f : 1.0f;
  in.target = 1.0f;
  in.rate = rate;
  in.applied = m_Mute ? 0.0f : in.level * m_Volume * s.MasterVolume();
  s.Backend().Play(in.voice.voice, *in.clip, loop, in.applied);
  return true;
}

void MusicPlayer::Stop(float fadeSeconds) {
  bool fade = std::isfinite(fadeSeconds) && fadeSeconds > 0.0f;
  for (Track& t : m_Tracks) {
    if (fade && AudioSystem::Get() && AudioSystem::Get()->IsBusy(t.voice)) {
      t.target = 0.0f;
      t.rate = std::max(t.rate, 1.0f / fadeSeconds);
    } else {
      Drop(t);
    }
  }
}

bool MusicPlayer::IsPlaying() const {
  AudioSystem* s = AudioSystem::Get();
  const Track& t = m_Tracks[m_Current];
  return s && t.target > 0.0f && s->IsBusy(t.voice);
}

std::string MusicPlayer::CurrentPath() const {
  const Track& t = m_Tracks[m_Current];
  return IsPlaying() && t.clip ? t.clip->Path() : std::string();
}

void MusicPlayer::SetVolume(float v) { m_Volume = Unit(v, 1.0f); }

void MusicPlayer::Drop(Track& t) {
  if (AudioSystem* s = AudioSystem::Get()) s->Release(t.voice);
  // Release resets the handle too, but it is not reached when the system is already closed.
  t.voice = {};
  t.clip.reset();
  t.level = t.target = t.rate = 0.0f;
  t.applied = -1.0f;
}

void MusicPlayer::Apply(Track& t) {
  AudioSystem* s = AudioSystem::Get();
  if (!s) return;
  ApplyVolume(*s, t.voice, m_Mute ? 0.0f : t.level * m_Volume * s->MasterVolume(), t.applied);
}

void MusicPlayer::Step(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  AudioSystem* s = AudioSystem::Get();
  if (!s) return;
  for (Track& t : m_Tracks) {
    if (!t.voice) continue;
    if (!s->IsBusy(t.voice)) {
      Drop(t);
      continue;
    }
    if (t.level != t.target) {
      // Levels lie in [0, 1], so a step of 1 completes a change without a rate at once.
      float step = t.rate > 0.0f ? t.rate * seconds : 1.0f;
      t.level = t.target > t.level ? std::min(t.target, t.level + step) : std::max(t.target, t.level - step);
    }
    // Both tests are needed: a piece just starting its fade-in is also at level 0, but its target
    // is 1.
    if (t.level <= 0.0f && t.target <= 0.0f) {
      Drop(t);
      continue;
    }
    Apply(t);
  }
}

void MusicPlayer::Update() { Step(Time::UnscaledDeltaTime()); }
void MusicPlayer::OnDisable() { Stop(); }

}  // namespace engine
