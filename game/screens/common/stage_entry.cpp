/*
 * Holds the one installed stage entry as a plain pointer: whoever calls Set keeps the ownership.
 */
#include "game/screens/common/stage_entry.h"

namespace {
IBFStageEntry* g_Entry = nullptr;
}

IBFStageEntry* IBFStageEntry::Get() { return g_Entry; }
void IBFStageEntry::Set(IBFStageEntry* entry) { g_Entry = entry; }
