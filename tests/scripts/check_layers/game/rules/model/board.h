#pragma once
// Downward and beside its own file: both fine.
#include "game/core/names.h"
#include "cell.h"
