/*
 * Holds the shared helpers of the resolving parts: queue cleanup, tuning lookup, diagnostics,
 * pooled snapshots and the walk between linked blocks. The helpers tolerate absent collaborators
 * by falling back to zero, false or the block itself. Snapshots made by Snap and CopyOf must be
 * handed on or released by whoever asked for them.
 */
#include "game/rules/resolve/resolve_context.h"

#include "engine/core/log.h"
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"

#include <fmt/format.h>

#include <string>

BFResolveQueues::BFResolveQueues() {
  LinkBricks.reserve(16);
  Sweaters.reserve(16);
  Rulers.reserve(16);
  CarpetBundles.reserve(16);
  Flowerpots.reserve(16);
  CementSpreads.reserve(16);
  Mushrooms.reserve(16);
  BigCandies.reserve(16);
}

void BFResolveQueues::Clear() {
  BFResolveContext::ReleaseAll(LinkBricks);
  BFResolveContext::ReleaseAll(Sweaters);
  BFResolveContext::ReleaseAll(Rulers);
  BFResolveContext::ReleaseAll(CarpetBundles);
  BFResolveContext::ReleaseAll(Flowerpots);
  BFResolveContext::ReleaseAll(CementSpreads);
  // These two hold pointers to board blocks, not pooled snapshots, so they are only forgotten and
  // must not be released.
  Mushrooms.clear();
  BigCandies.clear();
}

bool BFResolveContext::IsFinishTime() const { return PlayState != nullptr && PlayState->IsFinishTime; }

// Values without a source print as 0. The line goes to the log and also replaces the previous text
// in the tuning asset.
void BFResolveContext::WriteDiagnostic(const char* prefix) const {
  const uint32_t fieldUid = PlayState != nullptr ? PlayState->FieldUid : 0;
  const int32_t movesUsed = PlayState != nullptr ? PlayState->MovesUsed : 0;
  const int32_t seed = Random != nullptr ? Random->Seed() : 0;
  const uint32_t stageUid = PlayState != nullptr ? PlayState->StageUid : 0;
  const std::string line =
      fmt::format("{}. [ StageUID : {}, Turn : {}, RandomSeed : {}, PlayerRandomSeed : {}, StageMapUID : {} ]", prefix,
                  fieldUid, movesUsed, seed, 0, stageUid);
  engine::LogWarning("{}", line);
  if (Properties != nullptr) Properties->m_StageEditorErrorString = line;
}

// The member pointer lets one null check serve every float field. At 0, intervals collapse and
// staggered blocks start together.
float BFResolveContext::Tuning(float BFGamePropertyData::*field) const {
  return Properties != nullptr ? Properties->*field : 0.0f;
}

BFBlockEvent* BFResolveContext::Snap(const BFBoardBlock* block, float delay) {
  return BFBlockEvent::Create(block, delay);
}

BFBlockEvent* BFResolveContext::CopyOf(const BFBlockEvent* s) {
  if (s == nullptr) return nullptr;
  BFBlockEvent* e = BFBlockEvent::Take();
  *e = *s;
  return e;
}

void BFResolveContext::ReleaseAll(BFBlockEventList& list) {
  for (BFBlockEvent* e : list) BFBlockEvent::Release(e);
  list.clear();
}

// A block without a parent, or whose parent is no longer found, stands for itself; the result is
// null only for null.
BFBoardBlock* BFResolveContext::ParentOf(BFBoardBlock* block) const {
  if (block == nullptr || block->ParentUid == 0 || Board == nullptr) return block;
  BFBoardBlock* parent = Board->FindBlockByUid(block->ParentUid);
  return parent != nullptr ? parent : block;
}

// Appends without clearing out, the parent first. The parent's own uid among its links is skipped,
// so it is not listed twice.
void BFResolveContext::CollectParts(BFBoardBlock* parent, BFBoardBlockList& out) const {
  if (parent == nullptr) return;
  out.push_back(parent);
  if (Board == nullptr) return;
  for (uint32_t uid : parent->LinkedUids)
    if (BFBoardBlock* part = Board->FindBlockByUid(uid); part != nullptr && part != parent) out.push_back(part);
}
