/*
 * Parses the template's text into a sound id once, keeps the table row found for it, and plays
 * that row when an enable, disable or hover report matches the trigger.
 */
#include "game/presentation/sound/ui_sound.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/core/time_util.h"
#include "game/presentation/sound/sound_manager.h"
#include "game/presentation/sound/sound_player.h"

void BFUISound::OnEnable() {
  if (m_SoundID == 0) {
    uint32_t id = 0;
    auto [end, ec] = std::from_chars(SaveSoundID.data(), SaveSoundID.data() + SaveSoundID.size(), id);
    // from_chars stops at the first character that is not a digit, so "12a" parses as 12; the end
    // check rejects it and the id stays 0.
    if (ec == std::errc() && end == SaveSoundID.data() + SaveSoundID.size()) {
      m_SoundID = id;
      m_Row = BFSoundPlayer::Lookup(m_SoundID);
    } else {
      engine::LogError("UI sound on '{}': \"{}\" is not a sound id", GetName(), SaveSoundID);
    }
  }
  if (trigger == BFUISoundTrigger::OnEnable) Play();
}

void BFUISound::OnDisable() {
  if (trigger == BFUISoundTrigger::OnDisable) Play();
}

void BFUISound::OnHover(bool over) {
  if (trigger == BFUISoundTrigger::OnMouseOver) {
    // A repeated report of the same state is dropped, so one entry plays one sound.
    if (over == m_Hover) return;
    m_Hover = over;
  }
  if (!IsActiveAndEnabled()) return;
  if ((over && trigger == BFUISoundTrigger::OnMouseOver) || (!over && trigger == BFUISoundTrigger::OnMouseOut)) Play();
}

void BFUISound::Play() {
  const int32_t frame = BFTimeUtil::FrameCount();
  if (m_LastPlayFrame == frame) return;
  if (!m_Row) m_Row = BFSoundPlayer::Lookup(m_SoundID);
  if (m_Row) {
    if (BFSoundManager* manager = BFSoundManager::Instance()) manager->PlayUIOneShot(m_Row->SoundClip, m_Row->Volume);
  }
  // The frame is marked even when no row or manager was found, so the lookup is not retried within
  // it.
  m_LastPlayFrame = frame;
}
