#pragma once
// Whether a daily stage's field came from the daily level list or was drawn from the random list;
// MaxCount stands for "not a daily stage".
#include <cstdint>

enum class DailyFieldType : int32_t { Normal = 0, Random = 1, MaxCount = 2 };
