#pragma once
#include "game/rules/model/board.h"
