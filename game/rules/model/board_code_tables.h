#pragma once
// Vocabulary of the board's small code tables and flight anchors (the functions are
// BFBoardUtil's). The anchor kinds are shared with the skill timing of the tuning assets.
#include "game/data/property/direct_position.h"
