#pragma once
// The mood a character shows: the tutorial's dialog portraits and the in-game icon states.
#include <cstdint>

enum class CharacterStateType : std::int32_t { Idle = 0, Happy = 1, Angry = 2, Sad = 3, Panic = 4 };
