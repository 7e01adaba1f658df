/*
 * Resolves the skills that strike around a single block. Execute finds the target, either by uid
 * or by a draw from the list that CollectLargestColourGroup leaves in Candidates, and HitTarget
 * maps the behaviour type to a blast run by the match processor and submits a record for
 * presentation. The match processor is flushed only after a successful hit. IsValidTarget is a
 * separate question about a chosen block; Execute does not ask it again.
 */
#include "game/stage/skill_area_effect.h"

#include "game/core/random.h"
#include "game/data/property/skill_property_data.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_model_inline.h"
#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"
#include "game/rules/records/skill_events.h"
#include "game/rules/resolve/match_processor.h"

#include <algorithm>

namespace {

// The kinds whose GimmickHP must still be above zero for a single-block hit to be allowed.
bool NeedsCounter(BlockKind kind) {
  switch (kind) {
    case BlockKind::G_Mushroom:
    case BlockKind::G_Oven:
    case BlockKind::G_Cuckoo:
    case BlockKind::G_Mirror:
    case BlockKind::G_Sweater:
    case BlockKind::G_Ruler:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool BFSkillAreaEffect::IsValidTarget(BFSkillSlot* slot, uint32_t uidA, uint32_t /*uidB*/) {
  if (slot == nullptr) return false;
  if (slot->IsSelectRandom()) return true;
  if (Board == nullptr) return false;
  const BFBoardBlock* block = Board->FindBlockByUid(uidA);
  if (block == nullptr || block->IsImmune() || !CanTargetBlock(slot, block)) return false;
  // The two lines and the 5x5 below ignore this, so they may be centred on a block with no colour;
  // the other types need a filled block.
  const bool filled = block->Color != BlockColor::Empty;
  switch (slot->BehaviourType()) {
    case BFSkillEffectType::BlockDestroyXLine:
    case BFSkillEffectType::BlockDestroyXYLine:
    case BFSkillEffectType::BlockDestroy5x5:
      return true;
    case BFSkillEffectType::BlockDestroyYLine:
    case BFSkillEffectType::BlockDestroyDiagonal:
    case BFSkillEffectType::BlockDestroyCross:
    case BFSkillEffectType::BlockDestroyDiamond13:
      return filled && block->IsPlainColorBlock();
    case BFSkillEffectType::BlockDestroyPowerUp:
      return filled && block->IsPlainSpecial();
    case BFSkillEffectType::BlockDestroyOnce:
      if (!filled) return false;
      // An overlay takes the hit whatever lies under it, so it is tested before the gimmick's
      // counter.
      if (block->HasOverlay()) return true;
      // A counting gimmick with nothing left to count takes no hit.
      if (NeedsCounter(block->Kind)) return block->GimmickHP > 0;
      return true;
    default:
      return false;
  }
}

bool BFSkillAreaEffect::Execute(BFSkillSlot* slot, uint32_t uidA, uint32_t /*uidB*/, BFSkillUseSource parameter) {
  if (slot == nullptr || Board == nullptr || MatchProcessor == nullptr) return false;
  BFBoardBlock* target = nullptr;
  if (slot->ApplyType() == BFSkillApplyType::SelectOnce) {
    target = Board->FindBlockByUid(uidA);
  } else {
    // Any apply type other than SelectOnce lands here and uidA is ignored. With a generator
    // present, the collection makes 60 draws even if it finds nothing, and the choice below makes
    // one more only when there are candidates. Adding, dropping or reordering a draw changes every
    // later result of a replay.
    CollectLargestColourGroup(BlockColor::None);
    if (!Candidates.empty() && Random != nullptr) {
      const auto count = static_cast<uint32_t>(Candidates.size());
      // The unsigned cast comes before the modulo, so a negative draw cannot give a negative
      // index. The index refers to the order of the walk, which therefore matters to a replay as
      // much as the draw does.
      target = Candidates[static_cast<uint32_t>(Random->Next()) % count];
    }
    // The list holds raw pointers and the hit may remove blocks, so it is emptied before the
    // blast.
    Candidates.clear();
  }
  if (target == nullptr || !HitTarget(slot, target, parameter)) return false;
  MatchProcessor->FlushAndReset();
  return true;
}

void BFSkillAreaEffect::CollectLargestColourGroup(BlockColor excludedColour) {
  Candidates.clear();
  // Cleared at the start, not at the end: after a call the walk still holds block pointers, which
  // must not be used once the board has changed.
  m_Walk.clear();
  if (Board == nullptr) return;
  // One walk lists every free block with its group; the groups are only counted, and the
  // shuffle moves group numbers, not lists.
  std::array<int32_t, kColourGroups> sizes{};
  const bool carpets = Board->HasCarpetRegions();
  for (int32_t x = Board->MinX(); x < Board->MaxX(); ++x) {
    for (int32_t y = Board->MinY(); y < Board->MaxY(); ++y) {
      BFBoardBlock* block = Board->GetBlock(x, y);
      // A bare Normal (or kindless) block of a counted colour: below the special kinds no block
      // is a gimmick, a special, a rainbow or spans cells, and the counted colours (HpHeart up
      // to SpHeart) leave out Empty, the fall markers and the Joker.
      if (block == nullptr || block->Kind >= BlockKind::Fish || block->HasOverlay() || block->IsSkillTarget) continue;
      // The group is the distance from HpHeart: HpHeart gives 0, and colours before it or ten or
      // more after it fall outside 0 to 9 and are skipped.
      const int32_t index = static_cast<int32_t>(block->Color) - static_cast<int32_t>(BlockColor::HpHeart);
      if (index < 0 || index >= kColourGroups) continue;
      if (excludedColour != BlockColor::None && block->Color == excludedColour) continue;
      if (!block->IsMovable()) continue;
      // The walk stays in the window, so a cell is open unless a carpet covers it.
      if (carpets && Board->IsInCarpetRegion(x, y)) continue;
      m_Walk.emplace_back(block, static_cast<uint8_t>(index));
      ++sizes[static_cast<size_t>(index)];
    }
  }
  // Without a generator Candidates stays empty, even when free blocks were found.
  if (Random == nullptr) return;
  // order[i]: the group that stands at place i after the shuffle.
  std::array<uint8_t, kColourGroups> order{};
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint8_t>(i);
  for (int32_t n = 0; n < kGroupShuffles; ++n) {
    // Both draws are made before they are compared, so a pair that turns out equal still uses two
    // numbers and the total stays at 60.
    const auto a = static_cast<size_t>(static_cast<uint32_t>(Random->Next()) % kColourGroups);
    const auto b = static_cast<size_t>(static_cast<uint32_t>(Random->Next()) % kColourGroups);
    if (a != b) std::swap(order[a], order[b]);
  }
  // The first place holding the most blocks wins.
  uint8_t largest = order[0];
  for (const uint8_t group : order)
    if (sizes[group] > sizes[largest]) largest = group;
  // The largest group is empty only if all are, so there is nothing to pick.
  if (sizes[largest] == 0) return;
  Candidates.reserve(static_cast<size_t>(sizes[largest]));
  for (const auto& [block, group] : m_Walk)
    if (group == largest) Candidates.push_back(block);
}

// Only a use by UseSkill is delayed; other sources hit at once. The value is the default of the
// property data, built once on the first call.
float BFSkillAreaEffect::SkillDelay(const BFSkillSlot* /*slot*/, BFSkillUseSource parameter) const {
  // The pause before a weapon skill's hit lets its presentation start first.
  static const BFSkillPropertyData kDefaults;
  return parameter == BFSkillUseSource::UseSkill ? kDefaults.m_SkillDirectDelayTime : 0.0f;
}

bool BFSkillAreaEffect::HitTarget(BFSkillSlot* slot, BFBoardBlock* target, BFSkillUseSource parameter) {
  // Both events are made while the target is still untouched, because the hits below may destroy
  // it. They are released here on the paths that submit no record; otherwise they go to the
  // record.
  BFBlockEvent* source = BFBlockEvent::Create(target, 0.0f);
  BFBlockEvent* shown = BFBlockEvent::Create(target, 0.0f);
  if (source == nullptr || shown == nullptr) {
    BFBlockEvent::Release(source);
    BFBlockEvent::Release(shown);
    return false;
  }
  const float delay = SkillDelay(slot, parameter);
  // Makes the event a blast starts from, at the target and with the skill's delay. None leaves the
  // kind the event was created with.
  auto blast = [&](BlockKind kind) {
    BFBlockEvent* s = BFBlockEvent::Create(target, delay);
    if (kind != BlockKind::None) s->SetKind(kind);
    return s;
  };
  switch (slot->BehaviourType()) {
    case BFSkillEffectType::BlockDestroyOnce:
      DestroyOnce(target, delay);
      break;
    case BFSkillEffectType::BlockDestroyXLine:
    case BFSkillEffectType::BlockDestroyYLine:
    case BFSkillEffectType::BlockDestroyXYLine: {
      const BFSkillEffectType type = slot->BehaviourType();
      // An XY line is two stripes: the first is StripeX, as for a plain X line, and the copy is
      // turned into StripeY below. The copy is taken before the first stripe is executed.
      BFBlockEvent* line =
          blast(type == BFSkillEffectType::BlockDestroyYLine ? BlockKind::StripeY : BlockKind::StripeX);
      BFBlockEvent* second = type == BFSkillEffectType::BlockDestroyXYLine ? BFBlockEvent::Clone(line) : nullptr;
      // The target itself is stripped and hit before the stripes run. The events they start from
      // already exist, so they do not need the block to survive.
      DestroyOnce(target, delay);
      MatchProcessor->Specials().ExecuteSpecial(line);
      if (second != nullptr) {
        second->SetDelay(delay);
        second->SetKind(BlockKind::StripeY);
        MatchProcessor->Specials().ExecuteSpecial(second);
      }
      break;
    }
    case BFSkillEffectType::BlockDestroyDiagonal:
      MatchProcessor->Specials().ExecuteDiagonal(blast(BlockKind::Diagonal));
      break;
    case BFSkillEffectType::BlockDestroyCross:
      MatchProcessor->GimmickBombs().WingBombBlast(blast(BlockKind::G_WingBomb));
      break;
    case BFSkillEffectType::BlockDestroyPowerUp: {
      // Created before the destroy event is emitted for the target, since the upgraded special
      // starts from it.
      BFBlockEvent* s = blast(BlockKind::None);
      MatchProcessor->Hits().EmitDestroyEvent(target, delay, true, false);
      if (Board->IsJamCell(s->Position.X, s->Position.Y)) s->SetJamSource(true);
      MatchProcessor->Specials().ExecuteUpgradedSpecial(s);
      break;
    }
    case BFSkillEffectType::BlockDestroy5x5: {
      BFBlockEvent* s = blast(BlockKind::CandyBomb);
      s->SetComboCenter(true);
      MatchProcessor->Specials().CandyBombBlast(s, false);
      break;
    }
    case BFSkillEffectType::BlockDestroyDiamond13:
      MatchProcessor->GimmickBombs().DiamondBombBlast(blast(BlockKind::None));
      break;
    // Nothing on the board has been touched for an unhandled type, so false lets Execute leave
    // without a flush.
    default:
      BFBlockEvent::Release(source);
      BFBlockEvent::Release(shown);
      return false;
  }
  auto* record = EventSink != nullptr ? EventSink->CreateEvent<SkillBlockDestroyEvent>() : nullptr;
  // The blast has already happened, so a missing record costs only its presentation and the hit
  // still counts.
  if (record == nullptr) {
    BFBlockEvent::Release(source);
    BFBlockEvent::Release(shown);
    return true;
  }
  record->Set(slot, parameter, FindDirectData(slot), shown, source, nullptr, false);
  EventSink->SubmitEvent(record);
  return true;
}

void BFSkillAreaEffect::DestroyOnce(BFBoardBlock* block, float delay) {
  block->IsOverlayHit = false;
  // Each hit takes one point; the bound keeps a gimmick that absorbs hits from looping.
  int32_t hits = std::max(0, block->PropExtHP) + std::max(0, block->PropHP);
  while (hits-- > 0 &&
         (MatchProcessor->Hits().HitPropExt(block, delay, true) || MatchProcessor->Hits().HitProp(block, delay))) {
  }
  if (block->IsGimmick()) {
    // The number of hits is fixed at the start from GimmickHP. Before each one the uid is looked
    // up again, so the loop stops once the board no longer holds this very block. A gimmick never
    // reaches the plain destruction below.
    for (int32_t n = std::max(0, block->GimmickHP); n > 0 && Board->FindBlockByUid(block->Uid) == block; --n)
      if (!MatchProcessor->Hits().HitOrDestroy(block->Uid, block, delay, true)) break;
    return;
  }
  MatchProcessor->Hits().DestroyBlock(block, delay, true, true);
  MatchProcessor->Hits().EmitDestroyEvent(block, delay, true, false);
}
