/*
 * Carries the two mute flags between the stored record and the sound manager. Loading goes from
 * record to manager; each setter changes the manager first, then the record, so a missing manager
 * does not keep the choice from being stored.
 */
#include "game/sound/sound_options.h"

#include "game/player/option_store.h"
#include "game/sound/sound_manager.h"

void BFSoundOptions::Apply(const BFSoundOptionData& record, BFSoundManager& manager) {
  manager.SetBGMMute(record.MasterBGMMute);
  manager.SetUIMute(record.SFXMute);
}

void BFSoundOptions::LoadAndApply(BFOptionManager& options) {
  options.LoadOptions();
  if (BFSoundManager* manager = BFSoundManager::Instance()) Apply(options.GetSoundOption(), *manager);
}

void BFSoundOptions::SetMusicMuted(BFOptionManager& options, bool muted) {
  if (BFSoundManager* manager = BFSoundManager::Instance()) manager->SetBGMMute(muted);
  // The whole record is read and written back, as SetSoundOption takes both flags together.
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
