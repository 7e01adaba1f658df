/*
 * Keeps one shared, non-owning pointer that SetCurrent replaces and Current hands out unchanged.
 */
#include "game/screens/popups/tutorial_triggers.h"

namespace {
IBFTutorialTriggers* g_Triggers = nullptr;
}

IBFTutorialTriggers* IBFTutorialTriggers::Current() { return g_Triggers; }
void IBFTutorialTriggers::SetCurrent(IBFTutorialTriggers* triggers) { g_Triggers = triggers; }
