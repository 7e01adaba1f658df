#pragma once
// The account save writes through the engine's atomic file; the game's name for it.
#include "engine/core/atomic_file.h"

using BFAtomicFile = engine::AtomicFile;
