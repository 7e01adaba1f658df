/*
 * Brings sound up and takes it down for the boot sequence, skipping the creation of whatever
 * already exists.
 */
#include "game/presentation/sound/sound_boot.h"

#include "game/core/singleton.h"
#include "game/player/option_store.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/presentation/sound/sound_manager.h"
#include "game/presentation/sound/sound_options.h"

BFSoundManager* BFSetUpSound() {
  BFSoundManager* manager = BFSoundManager::Instance();
  if (manager == nullptr) manager = BFSoundManager::Create();
  if (BFSingleton<BFOptionManager>::Instance() == nullptr) BFSingleton<BFOptionManager>::Create();
  // LoadAndApply reaches only a sound manager that already exists, so this comes after the manager
  // is made.
  if (BFOptionManager* options = BFSingleton<BFOptionManager>::Instance()) BFSoundOptions::LoadAndApply(*options);
  BFBGMPlayerSet::Create();
  return manager;
}

void BFShutDownSound() {
  BFBGMPlayerSet::Release();
  if (BFSoundManager* manager = BFSoundManager::Instance()) manager->Clear();
}
