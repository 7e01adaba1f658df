/*
 * Turns a sound id into playback: Play looks up the id's row in the sound table and hands it to
 * the subclass's PlayData, which passes it to the sound manager or to audio sources on the
 * player's own object. Beside this runs a separate path for plain clips, where PlayClip starts a
 * routine that waits for the listener and Update then pauses and restarts the source by distance.
 * Awake has to come first, as it finds the source and reads the id's text.
 */
#include "game/presentation/sound/sound_player.h"

#include <charconv>

#include "engine/audio/audio_source.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/presentation/sound/sound_manager.h"

// Awake lets the text override the number, so both are set together; otherwise an id given before
// Awake would be replaced by the template's.
void BFSoundPlayer::SetSoundID(uint32_t id) {
  m_SoundID = id;
  m_SaveSoundID = std::to_string(id);
}

// Audio player --------------------------------------------------------------------------

void BFAudioPlayer::Awake() {
  m_AudioSource = GetGameObject()->GetComponent<engine::AudioSource>();
  if (m_AudioSource == nullptr) m_AudioSource = GetGameObject()->AddComponent<engine::AudioSource>();
}

// Without a listener the 0 counts as being within hearing, so WaitForListener does not hold the
// clip back.
float BFAudioPlayer::ListenerDistance() const {
  const BFSoundManager* manager = BFSoundManager::Instance();
  const engine::Transform* listener = manager != nullptr ? manager->ListenerTransform() : nullptr;
  if (listener == nullptr) return 0.0f;
  return engine::Vector3::Distance(listener->Position(), GetTransform()->Position());
}

void BFAudioPlayer::PlayClip(std::shared_ptr<engine::AudioClip> clip, bool enable, float volume, bool twoD,
                             float minDistance, float maxDistance) {
  if (!enable || m_AudioSource == nullptr) return;
  if (twoD) {
    m_AudioSource->SetClip(std::move(clip));
    m_AudioSource->Play();
    return;
  }
  // Only one wait may run: an older one left alive would later put its own clip on the source in
  // place of this one.
  if (m_PlayRoutine.IsRunning()) StopRoutine(m_PlayRoutine);
  m_PlayRoutine = StartRoutine(WaitForListener(std::move(clip), volume, minDistance, maxDistance));
}

void BFAudioPlayer::PlayClip(std::string_view clipName, bool enable, float volume, bool twoD, float minDistance,
                             float maxDistance) {
  // A missing clip ends here, before a running wait or the source is touched, so whatever plays
  // now goes on.
  std::shared_ptr<engine::AudioClip> clip = BFSoundManager::GetClip(clipName);
  if (clip) PlayClip(std::move(clip), enable, volume, twoD, minDistance, maxDistance);
}

// The clip is taken by value because the routine outlives the call that started it, and a
// reference could dangle by the time the wait ends.
engine::Routine BFAudioPlayer::WaitForListener(std::shared_ptr<engine::AudioClip> clip, float volume,
                                               float minDistance, float maxDistance) {
  while (ListenerDistance() > maxDistance) co_await engine::NextFrame{};
  // From here on Update governs the source by distance. Before a first clip gets this far the flag
  // is false, which keeps Update from starting a source that has no clip yet.
  m_Active = true;
  if (m_AudioSource == nullptr) co_return;
  m_AudioSource->SetClip(std::move(clip));
  m_AudioSource->SetDistances(minDistance, maxDistance);
  m_AudioSource->SetVolume(volume);
  m_AudioSource->Play();
}

// The flag has to be cleared along with the source, or the next Update would find it silent and
// play it again. The wait is ended too, so a clip still held back does not start later.
void BFAudioPlayer::StopClip() {
  if (m_PlayRoutine.IsRunning()) StopRoutine(m_PlayRoutine);
  m_PlayRoutine = {};
  m_Active = false;
  if (m_AudioSource != nullptr) m_AudioSource->Stop();
}

void BFAudioPlayer::Update() {
  if (!m_Active || m_AudioSource == nullptr || BFSoundManager::Instance() == nullptr) return;
  // The limit here is m_MaxListenDistance, not the maxDistance given to PlayClip. It starts at 0,
  // so a caller has to set it for the clip to be heard from further away.
  if (ListenerDistance() > m_MaxListenDistance) {
    if (!m_AudioSource->IsPaused()) m_AudioSource->Pause();
  } else if (!m_AudioSource->IsPlaying()) {
    m_AudioSource->Play();
  }
}

// Sound player ----------------------------------------------------------------------------

void BFSoundPlayer::Awake() {
  BFAudioPlayer::Awake();
  if (!m_SaveSoundID.empty()) {
    uint32_t id = 0;
    auto [end, ec] = std::from_chars(m_SaveSoundID.data(), m_SaveSoundID.data() + m_SaveSoundID.size(), id);
    // The whole text has to be a number that fits: "1538" is taken, while "1538x" or a value
    // beyond 32 bits leaves m_SoundID as it was.
    if (ec == std::errc() && end == m_SaveSoundID.data() + m_SaveSoundID.size()) m_SoundID = id;
  }
  PrepareSource();
}

void BFSoundPlayer::Play(bool loop) {
  const int32_t frame = BFTimeUtil::FrameCount();
  // Only the last id is remembered, so a repeat is dropped when it follows directly: 5, 5 in one
  // frame plays once, but 5, 6, 5 plays three times.
  if (m_LastPlayedId == m_SoundID && m_LastPlayFrame == frame) return;
  std::shared_ptr<BFSoundData> row = Lookup(m_SoundID);
  // Noted even when no row was found, so repeated calls with an unknown id do not search the table
  // again in the same frame.
  m_LastPlayedId = m_SoundID;
  m_LastPlayFrame = frame;
  if (row) PlayData(row, 1.0f, loop);
}

int BFSoundPlayer::GetPriority(SoundChannel channel) {
  switch (channel) {
    case SoundChannel::BGM:
      return MusicPriority;
    case SoundChannel::UI:
      return UIPriority;
    default:
      return OtherPriority;
  }
}

float BFSoundPlayer::MasterVolume() {
  BFSoundManager* manager = BFSoundManager::Instance();
  return manager ? manager->MasterUIVolume() : 1.0f;
}

std::shared_ptr<BFSoundData> BFSoundPlayer::Lookup(uint32_t id) {
  const BFSoundCategory* table = BFSingleton<BFSoundCategory>::Instance();
  return table ? table->GetDataByUID(id) : nullptr;
}

// Music ------------------------------------------------------------------------------------

void BFSoundBGMPlayer::PlayData(const std::shared_ptr<BFSoundData>& row, float /*volumeFactor*/, bool loop) {
  // Tested before m_Row is set, so a row of another kind leaves volume, pause and stop acting on
  // the last music row.
  if (row->SoundType != SoundChannel::BGM) return;
  m_Row = row;
  if (BFSoundManager* manager = BFSoundManager::Instance()) manager->PlayBGM(row->SoundClip, row->Volume, loop);
}

// The manager answers by clip name, so this is 0 once a track of another name has become current.
float BFSoundBGMPlayer::Volume() const {
  BFSoundManager* manager = BFSoundManager::Instance();
  return m_Row && manager ? manager->GetBGMVolume(m_Row->SoundClip) : 0.0f;
}

void BFSoundBGMPlayer::SetVolume(float volume) {
  BFSoundManager* manager = BFSoundManager::Instance();
  if (m_Row && manager) manager->BGMVolume(m_Row->SoundClip, volume);
}

// Not tied to this player's row: it is true for whatever music the manager's current source is
// playing.
bool BFSoundBGMPlayer::IsPlaying() const {
  BFSoundManager* manager = BFSoundManager::Instance();
  return manager && manager->IsPlayingBgm();
}

void BFSoundBGMPlayer::PauseSound() {
  BFSoundManager* manager = BFSoundManager::Instance();
  if (m_Row && manager) manager->PauseBGM(m_Row->SoundClip);
}

void BFSoundBGMPlayer::ResumeSound() {
  BFSoundManager* manager = BFSoundManager::Instance();
  if (m_Row && manager) manager->ResumeBGM(m_Row->SoundClip);
}

// Stopping by name leaves music alone that has since replaced this player's track.
void BFSoundBGMPlayer::StopSound() {
  BFSoundManager* manager = BFSoundManager::Instance();
  if (m_Row && manager) manager->StopBGM(m_Row->SoundClip);
}

// Effect -----------------------------------------------------------------------------------

void BFSoundEffectPlayer::PlayData(const std::shared_ptr<BFSoundData>& row, float volumeFactor, bool /*loop*/) {
  if (row->SoundType != SoundChannel::Effect) return;
  m_Row = row;
  std::shared_ptr<engine::AudioClip> clip = BFSoundManager::GetClip(row->SoundClip);
  engine::AudioSource* source = Source();
  if (!clip || source == nullptr) return;
  source->SetDistances(1.0f, 1.0f);
  source->SetPriority(GetPriority(row->SoundType));
  // The factors multiply: an effects volume of 0.5, a row volume of 0.8 and a factor of 1 give
  // 0.4.
  source->PlayOneShot(clip, MasterVolume() * row->Volume * volumeFactor);
}

float BFSoundEffectPlayer::Volume() const { return Source() ? Source()->Volume() : 0.0f; }

void BFSoundEffectPlayer::SetVolume(float volume) {
  if (engine::AudioSource* source = Source()) source->SetVolume(volume);
}

// UI ---------------------------------------------------------------------------------------

void BFSoundUIPlayer::PlayData(const std::shared_ptr<BFSoundData>& row, float /*volumeFactor*/, bool /*loop*/) {
  m_Row = row;
  // PlayUIOneShot applies the effects volume itself; multiplying by MasterVolume here as well
  // would turn 0.5 into 0.25.
  if (BFSoundManager* manager = BFSoundManager::Instance()) manager->PlayUIOneShot(row->SoundClip, row->Volume);
}

void BFSoundUIPlayer::SetVolume(float volume) {
  if (m_Row) m_Row->Volume = volume;
}

// Pool -------------------------------------------------------------------------------------

void BFSoundMultiEffectPlayer::Caching() {
  // Fills the pool ahead of time so that the first plays need not add components. Each call adds
  // another CacheCount sources.
  for (int i = 0; i < CacheCount; ++i) m_Free.push_back(GetGameObject()->AddComponent<engine::AudioSource>());
}

void BFSoundMultiEffectPlayer::Update() {
  // Without this call the override would cut off the base's pausing by distance.
  BFAudioPlayer::Update();
  // One source back a frame is enough to keep up, and keeps the walk short.
  for (auto it = m_Busy.begin(); it != m_Busy.end(); ++it) {
    if (*it != nullptr && !(*it)->IsPlaying()) {
      m_Free.push_back(*it);
      // Erasing invalidates the deque's iterators, so the source is saved first and the loop is
      // left right after.
      m_Busy.erase(it);
      break;
    }
  }
}

void BFSoundMultiEffectPlayer::PlayData(const std::shared_ptr<BFSoundData>& row, float /*volumeFactor*/,
                                        bool /*loop*/) {
  m_Row = row;
  engine::AudioSource* source = nullptr;
  // The pool does not shrink: a source added here joins the free ones later, so 26 sounds at once
  // over 25 cached sources leave 26.
  if (m_Free.empty()) {
    source = GetGameObject()->AddComponent<engine::AudioSource>();
  } else {
    source = m_Free.front();
    m_Free.pop_front();
  }
  // Listed as busy before the clip is checked, so that a source taken for a missing clip is not
  // lost: it is not playing, and Update gives it back.
  m_Busy.push_back(source);
  std::shared_ptr<engine::AudioClip> clip = BFSoundManager::GetClip(row->SoundClip);
  if (!clip) return;
  source->SetPriority(GetPriority(row->SoundType));
  // The volume is fixed when the sound starts, so a later change of the effects volume does not
  // reach it.
  source->SetVolume(row->Volume * MasterVolume());
  source->SetClip(clip);
  source->Play();
}
