#pragma once
// The kind of scene switch the loading screen picks its picture for (key of the loading groups).
#include <cstdint>

enum class BFLoadingType : int32_t { None = 0, Logo = 1, Intro = 2, FieldToSingle = 3, SingleToField = 4 };
