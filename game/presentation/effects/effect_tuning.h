#pragma once
// The tuning assets as the effects read them: the loaded ones, or their defaults when a
// stage runs without them (tests, tools), so an effect never fails for want of tuning.
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"

const BFGamePropertyData& EffectGameTuning();
const BFBlockPropertyData& EffectBlockTuning();
