/*
 * Destroys all matching blocks of one colour in a single use. Execute asks the virtual ColourOf
 * for the colour, collects the blocks into Candidates, hits each through HitColourBlock and then
 * sets off the specials queued on the way. The derived class changes only where the colour comes
 * from and how a target is validated. m_Specials and m_Hit belong to one use and are emptied
 * before and after it.
 */
#include "game/stage/skill_colour_effect.h"

#include "game/data/property/skill_property_data.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"
#include "game/rules/records/skill_events.h"
#include "game/rules/resolve/match_processor.h"

// The capacity is only a reservation; more specials than that make the vector grow.
BFSkillTargetColorEffect::BFSkillTargetColorEffect() { m_Specials.reserve(kSpecialCapacity); }

BlockColor BFSkillTargetColorEffect::ColourOf(const BFSkillSlot* /*slot*/, uint32_t uidA) const {
  const BFBoardBlock* block = Board != nullptr ? Board->FindBlockByUid(uidA) : nullptr;
  // None for a uid that leads to no block, which makes Execute return false before anything is
  // hit.
  return block != nullptr ? block->GetMatchColor() : BlockColor::None;
}

BlockColor BFSkillCollectColorEffect::ColourOf(const BFSkillSlot* slot, uint32_t /*uidA*/) const {
  return slot != nullptr ? slot->CollectColor() : BlockColor::None;
}

bool BFSkillTargetColorEffect::IsValidTarget(BFSkillSlot* slot, uint32_t uidA, uint32_t /*uidB*/) {
  if (slot == nullptr) return false;
  if (slot->IsSelectRandom()) return true;
  const BFBoardBlock* block = Board != nullptr ? Board->FindBlockByUid(uidA) : nullptr;
  return block != nullptr && !block->IsImmune() && block->IsColorMatchKind() && !block->IsSkillTarget &&
         BFBoardBlock::IsPlayColor(block->GetMatchColor()) && block->IsUncovered() && CanTargetBlock(slot, block);
}

bool BFSkillCollectColorEffect::IsValidTarget(BFSkillSlot* slot, uint32_t /*uidA*/, uint32_t /*uidB*/) {
  if (slot == nullptr) return false;
  // This check refills Candidates as a side effect and leaves them there for HasEnoughTargets;
  // Execute collects again for itself.
  CollectColourBlocks(slot->CollectColor());
  return HasEnoughTargets(slot);
}

void BFSkillTargetColorEffect::CollectColourBlocks(BlockColor colour) {
  Candidates.clear();
  if (Board == nullptr || colour == BlockColor::None) return;
  const int32_t maxY = Board->PlayableMaxY();
  for (int32_t x = Board->MinX(); x < Board->MaxX(); ++x) {
    for (int32_t y = Board->MinY(); y < maxY; ++y) {
      if (!Board->IsOpenCell(x, y)) continue;
      BFBoardBlock* block = Board->GetBlock(x, y);
      if (block == nullptr || !block->IsColorMatchKind() || block->IsImmune() || !block->IsUncovered()) continue;
      // The match colour is compared, not the raw Color field.
      if (block->GetMatchColor() != colour || block->IsSkillTarget) continue;
      Candidates.push_back(block);
    }
  }
}

bool BFSkillTargetColorEffect::Execute(BFSkillSlot* slot, uint32_t uidA, uint32_t /*uidB*/,
                                       BFSkillUseSource parameter) {
  if (slot == nullptr || MatchProcessor == nullptr) return false;
  const BlockColor colour = ColourOf(slot, uidA);
  if (colour == BlockColor::None) return false;
  CollectColourBlocks(colour);
  // Hits destroy blocks, so the board is read once, before the first.
  const std::vector<BFBoardBlock*> targets = Candidates;
  Candidates.clear();
  m_Specials.clear();
  m_Hit.clear();
  // Targets are hit in the order collected, which also fixes the order of the specials. An empty
  // list is no failure: the flush still runs and the skill reports true.
  for (BFBoardBlock* block : targets) HitColourBlock(slot, block, parameter);
  for (BFBlockEvent* special : m_Specials) MatchProcessor->Specials().ExecuteSpecial(special);
  m_Specials.clear();
  m_Hit.clear();
  MatchProcessor->FlushAndReset();
  return true;
}

void BFSkillTargetColorEffect::HitColourBlock(BFSkillSlot* slot, BFBoardBlock* block, BFSkillUseSource parameter) {
  // The insert does the duplicate test: it reports false for a uid already hit in this use, and
  // the block is skipped.
  if (block == nullptr || block->Color == BlockColor::Empty || !m_Hit.insert(block->Uid).second) return;
  static const BFSkillPropertyData kDefaults;
  const float delay = parameter == BFSkillUseSource::UseSkill ? kDefaults.m_SkillDirectDelayTime : 0.0f;
  BFBlockEvent* source = BFBlockEvent::Create(block, 0.0f);
  // The event is made before the hit, while the block still exists, and waits in the queue.
  // Setting it off here could destroy blocks that are still in the target list.
  if (block->IsPlainSpecial()) m_Specials.push_back(BFBlockEvent::Create(block, delay));
  // An overlay or a gimmick takes the hit and the block stays.
  if (!MatchProcessor->Hits().HitOrDestroy(block->Uid, block, delay, true)) {
    MatchProcessor->Hits().DestroyBlock(block, delay, false, true);
    MatchProcessor->Hits().EmitDestroyEvent(block, delay, true, false);
  }
  auto* record = EventSink != nullptr ? EventSink->CreateEvent<SkillBlockDestroyEvent>() : nullptr;
  if (record == nullptr) {
    BFBlockEvent::Release(source);
    return;
  }
  // This event is created after the hit and the source before it, so the block pointer must still
  // be readable at this point.
  record->Set(slot, parameter, FindDirectData(slot), BFBlockEvent::Create(block, 0.0f), source, nullptr, true);
  EventSink->SubmitEvent(record);
}
