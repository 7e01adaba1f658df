#pragma once
// Back into the lobby: the two folders include each other.
#include "game/screens/lobby/lobby.h"
