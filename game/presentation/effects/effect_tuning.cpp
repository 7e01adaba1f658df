/*
 * Gives effect code the live tuning singletons, or default-built data while none exists.
 */
#include "game/presentation/effects/effect_tuning.h"

#include "game/core/singleton.h"

const BFGamePropertyData& EffectGameTuning() {
  if (const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance()) return *p;
  static const BFGamePropertyData defaults;
  return defaults;
}

const BFBlockPropertyData& EffectBlockTuning() {
  if (const BFBlockPropertyData* p = BFSingleton<BFBlockPropertyData>::Instance()) return *p;
  // Static so the returned reference outlives the call; an instance created later still wins.
  static const BFBlockPropertyData defaults;
  return defaults;
}
