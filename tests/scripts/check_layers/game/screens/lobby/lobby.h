#pragma once
#include "game/screens/popups/popup.h"
