// The tuning reads of the stage sounds. Apart from the rest of the system because the tuning's
// header and the sound table's cannot meet in one file (both declare CharacterStateType).
#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/presentation/sound/ingame_sound_system.h"

float BFIngameSoundSystem::SpacingSeconds() {
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  return p ? p->m_SoundNextPlayDelayTime : 0.12f;
}

bool BFIngameSoundSystem::SoundDisabled() {
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  return p && p->m_DebugDisableSound;
}
