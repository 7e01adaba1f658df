/*
 * Carries the sound options between the stored record and the live sound manager. The setters copy
 * the whole record, change one field and store it back; the manager is updated only when there is
 * one.
 */
#include "game/presentation/sound/sound_options.h"

#include <algorithm>
#include <cmath>

#include "game/player/option_store.h"
#include "game/presentation/sound/sound_manager.h"

// The volumes go in as stored, since the manager's own setters bring them into range.
void BFSoundOptions::Apply(const BFSoundOptionData& record, BFSoundManager& manager) {
  manager.SetBGMMute(record.MasterBGMMute);
  manager.SetUIMute(record.SFXMute);
  manager.SetMusicVolume(record.MasterBGMVolume);
  manager.SetEffectsVolume(record.SFXVolume);
}

void BFSoundOptions::LoadAndApply(BFOptionManager& options) {
  options.LoadOptions();
  if (BFSoundManager* manager = BFSoundManager::Instance()) Apply(options.GetSoundOption(), *manager);
}

void BFSoundOptions::SetMusicMuted(BFOptionManager& options, bool muted) {
  if (BFSoundManager* manager = BFSoundManager::Instance()) manager->SetBGMMute(muted);
  BFSoundOptionData record = options.GetSoundOption();
  record.MasterBGMMute = muted;
  options.SetSoundOption(record);
}

void BFSoundOptions::SetEffectsMuted(BFOptionManager& options, bool muted) {
  if (BFSoundManager* manager = BFSoundManager::Instance()) manager->SetUIMute(muted);
  BFSoundOptionData record = options.GetSoundOption();
  record.SFXMute = muted;
  options.SetSoundOption(record);
}

namespace {

// The member pointer chooses which volume to change, so both setters share this path. NaN returns
// before the record is read, and 1.4 is stored as 1. Applying the whole record also brings the
// manager's mutes in line with it.
void StoreVolume(BFOptionManager& options, float BFSoundOptionData::*field, float volume) {
  if (std::isnan(volume)) return;
  BFSoundOptionData record = options.GetSoundOption();
  record.*field = std::clamp(volume, 0.0f, 1.0f);
  options.SetSoundOption(record);
  if (BFSoundManager* manager = BFSoundManager::Instance()) BFSoundOptions::Apply(record, *manager);
}

// A stored record is outside input: keep what it says within [0, 1].
float Clamped(float volume) { return std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

void BFSoundOptions::SetMusicVolume(BFOptionManager& options, float volume) {
  StoreVolume(options, &BFSoundOptionData::MasterBGMVolume, volume);
}

void BFSoundOptions::SetEffectsVolume(BFOptionManager& options, float volume) {
  StoreVolume(options, &BFSoundOptionData::SFXVolume, volume);
}

float BFSoundOptions::MusicVolume(const BFSoundOptionData& record) {
  return record.MasterBGMMute ? 0.0f : Clamped(record.MasterBGMVolume);
}

float BFSoundOptions::EffectsVolume(const BFSoundOptionData& record) {
  return record.SFXMute ? 0.0f : Clamped(record.SFXVolume);
}
