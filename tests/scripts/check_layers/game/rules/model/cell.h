#pragma once
// Upward: the rules may not include stage play.
#include "game/stage/stage_play.h"
