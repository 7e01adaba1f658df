/*
 * Turns randomly drawn plain blocks into specials by writing their Kind in place and queueing one
 * event for each change. Execute picks a routine by behaviour type; most go through
 * ChangeCandidates, which collects blocks of the slot's colour and falls back to other colours,
 * while the stripe and bomb pair draws from plain blocks of any basic colour. The inherited
 * Candidates list is shared scratch: validation and execution both refill it, so nothing may be
 * kept in it between calls. Since blocks are drawn by index, both the list's order and the
 * sequence of generator calls decide the result.
 */
#include "game/rules/resolve/skill_block_change_effect.h"

#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"
#include "game/rules/records/skill_events.h"

#include <array>

BFSkillBlockChangeEffect::BFSkillBlockChangeEffect() { Weights.reserve(kWeightCapacity); }

bool BFSkillBlockChangeEffect::IsChangeable(const BFBoardBlock* block) {
  return block != nullptr && block->IsPlainNormal() && !block->IsSkillTarget && block->HasBasicColor();
}

// In the random case this overwrites Candidates merely to count them; Execute does not reuse that
// list but collects again. Only blocks of the collect colour count here, although ChangeCandidates
// can also fall back to other colours.
bool BFSkillBlockChangeEffect::IsValidTarget(BFSkillSlot* slot, uint32_t uidA, uint32_t /*uidB*/) {
  if (slot == nullptr || !slot->HasSkillData()) return false;
  if (slot->IsSelectRandom()) {
    CollectChangeCandidates(slot->CollectColor(), BlockColor::None);
    return HasEnoughTargets(slot);
  }
  if (Board == nullptr) return false;
  const BFBoardBlock* block = Board->FindBlockByUid(uidA);
  if (block == nullptr || !block->IsMovable() || block->IsImmune() || !CanTargetBlock(slot, block)) return false;
  // Only the fish skill adds the changeable test; other types accept a movable, targetable block
  // that is already special.
  if (slot->BehaviourType() == BFSkillEffectType::BlockChangeFish && !IsChangeable(block)) return false;
  return true;
}

bool BFSkillBlockChangeEffect::Execute(BFSkillSlot* slot, uint32_t /*uidA*/, uint32_t /*uidB*/,
                                       BFSkillUseSource parameter) {
  if (slot == nullptr) return false;
  if (!slot->HasSkillData()) return true;
  const BlockColor colour = slot->CollectColor();
  // A Value01 of 2.9 gives 2 changes. Zero or a negative value gives none, as the loop in
  // ChangeCandidates never starts.
  const int32_t count = TruncateCount(slot->Value01());
  switch (slot->BehaviourType()) {
    case BFSkillEffectType::BlockChangeBomb:
      ChangeBlocks(colour, BlockKind::CandyBomb, count, slot, parameter);
      break;
    case BFSkillEffectType::BlockChangeFish:
      ChangeBlocks(colour, BlockKind::Fish, count, slot, parameter);
      break;
    case BFSkillEffectType::BlockChangeDiagonal:
      ChangeBlocks(colour, BlockKind::Diagonal, count, slot, parameter);
      break;
    case BFSkillEffectType::BlockChangeStripeXY:
      ChangeBlocksStriped(colour, count, slot, parameter);
      break;
    case BFSkillEffectType::BlockChangeRainbow:
      ChangeBlocks(colour, BlockKind::CandyRainbow, count, slot, parameter);
      break;
    case BFSkillEffectType::BlockChangeStripeAndCandyBomb:
      ChangeStripeAndCandyBomb(slot, parameter);
      break;
    case BFSkillEffectType::BlockChangeRandomSpecialBlock:
      ChangeRandomSpecialBlocks(slot, parameter);
      break;
    default:
      break;
  }
  return true;
}

// The scan order fixes which block each index means, so changing the loops would make the same
// draws pick different blocks.
void BFSkillBlockChangeEffect::CollectChangeCandidates(BlockColor colour, BlockColor excludedColour) {
  Candidates.clear();
  if (Board == nullptr) return;
  const int32_t maxY = Board->PlayableMaxY();
  for (int32_t x = Board->MinX(); x < Board->MaxX(); ++x) {
    for (int32_t y = Board->MinY(); y < maxY; ++y) {
      if (!Board->IsOpenCell(x, y)) continue;
      BFBoardBlock* block = Board->GetBlock(x, y);
      if (!IsChangeable(block)) continue;
      if (colour != BlockColor::None && block->Color != colour) continue;
      if (excludedColour != BlockColor::None && block->Color == excludedColour) continue;
      Candidates.push_back(block);
    }
  }
}

void BFSkillBlockChangeEffect::ChangeBlocks(BlockColor colour, BlockKind kind, int32_t count, BFSkillSlot* slot,
                                            BFSkillUseSource parameter) {
  ChangeCandidates(colour, count, false, kind, slot, parameter);
}

void BFSkillBlockChangeEffect::ChangeBlocksStriped(BlockColor colour, int32_t count, BFSkillSlot* slot,
                                                   BFSkillUseSource parameter) {
  // The StripeX passed here is only a filler: with striped set, ChangeCandidates assigns the kind
  // anew for each block.
  ChangeCandidates(colour, count, true, BlockKind::StripeX, slot, parameter);
}

// Draws from the wanted colour until the list is empty, then refills it once with everything
// except that colour. With a count of 5 and 3 red blocks, the 3 red ones change first and 2 of
// other colours follow.
void BFSkillBlockChangeEffect::ChangeCandidates(BlockColor colour, int32_t count, bool striped, BlockKind kind,
                                                BFSkillSlot* slot, BFSkillUseSource parameter) {
  CollectChangeCandidates(colour, BlockColor::None);
  if (Random == nullptr) return;
  bool otherColours = false;
  int32_t changed = 0;
  while (changed < count) {
    if (Candidates.empty()) {
      // The second time the list runs dry the work ends, so fewer than count blocks may change.
      if (otherColours) break;
      otherColours = true;
      CollectChangeCandidates(BlockColor::None, colour);
      continue;
    }
    const int32_t i = Random->Range(0, static_cast<int32_t>(Candidates.size()));
    BFBoardBlock* block = TakeCandidate(i);
    // Parity follows the total changed, not the list in use: after 3 blocks of the first colour
    // (X, Y, X) the first block of another colour becomes StripeY.
    if (striped) kind = changed % 2 == 0 ? BlockKind::StripeX : BlockKind::StripeY;
    block->Kind = kind;
    QueueChangeEvent(slot, block, parameter);
    ++changed;
  }
}

// Reads neither a count nor a colour from the slot. The bomb is taken first, so with a single
// plain block on the board only the bomb appears.
void BFSkillBlockChangeEffect::ChangeStripeAndCandyBomb(BFSkillSlot* slot, BFSkillUseSource parameter) {
  if (Board == nullptr || Random == nullptr) return;
  CollectPlainBlocks(Board->MinX(), Board->MaxX(), Board->MinY(), Board->PlayableMaxY());
  if (!Candidates.empty()) {
    BFBoardBlock* block = TakeCandidate(Random->Range(0, static_cast<int32_t>(Candidates.size())));
    block->Kind = BlockKind::CandyBomb;
    // The flag keeps the block out of later candidate lists, both here and in CollectPlainBlocks.
    block->IsSkillTarget = true;
    QueueChangeEvent(slot, block, parameter);
  }
  if (!Candidates.empty()) {
    // The direction is drawn before the block; swapping the two draws would alter a replay.
    const float r = Random->NextFloat(1.0f);
    BFBoardBlock* block = TakeCandidate(Random->Range(0, static_cast<int32_t>(Candidates.size())));
    block->Kind = r <= 0.5f ? BlockKind::StripeY : BlockKind::StripeX;
    block->IsSkillTarget = true;
    QueueChangeEvent(slot, block, parameter);
  }
}

void BFSkillBlockChangeEffect::ChangeRandomSpecialBlocks(BFSkillSlot* slot, BFSkillUseSource parameter) {
  if (Random == nullptr) return;
  const int32_t count = Tuning().m_BlockChangeRandomSpecialBlockCount;
  for (int32_t n = 0; n < count; ++n) {
    // The weights are pushed in the order of the kinds in RandomSpecialKind, and the index is the
    // only link between the two lists. Each round makes one draw for the kind, and ChangeBlocks
    // then makes one for the block if it finds any.
    Weights.clear();
    Weights.push_back(slot->Value01());
    Weights.push_back(slot->Value02());
    Weights.push_back(static_cast<float>(slot->Value03()));
    Weights.push_back(static_cast<float>(slot->Value04()));
    Weights.push_back(static_cast<float>(slot->Value05()));
    Weights.push_back(static_cast<float>(slot->Value06()));
    float total = 0.0f;
    for (float w : Weights) total += w;
    const float r = Random->NextFloat(total);
    ChangeBlocks(slot->CollectColor(), RandomSpecialKind(PickWeightedIndex(Weights, r)), 1, slot, parameter);
  }
}

// With weights 10, 20, 0, 30, 20, 20 a draw of 30 picks index 1, as the sum has just reached 30. A
// draw of 30.5 passes over the zero weight and picks index 3, where the sum is 60.
int32_t BFSkillBlockChangeEffect::PickWeightedIndex(const std::vector<float>& weights, float r) {
  float sum = 0.0f;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    // A draw of exactly 0 would otherwise pick a leading weight of 0.
    if (weights[i] > 0.0f && sum >= r) return static_cast<int32_t>(i);
  }
  return 0;
}

BlockKind BFSkillBlockChangeEffect::RandomSpecialKind(int32_t index) {
  static constexpr std::array<BlockKind, 6> kKinds = {BlockKind::Fish,      BlockKind::StripeX,
                                                      BlockKind::StripeY,   BlockKind::Diagonal,
                                                      BlockKind::CandyBomb, BlockKind::CandyRainbow};
  if (index < 0 || index >= static_cast<int32_t>(kKinds.size())) return BlockKind::Fish;
  return kKinds[static_cast<size_t>(index)];
}

// The index must lie inside the list; it is not checked. Erasing keeps the order of the remaining
// blocks, which a swap with the last one would not, and later draws depend on that order.
BFBoardBlock* BFSkillBlockChangeEffect::TakeCandidate(int32_t i) {
  BFBoardBlock* block = Candidates[static_cast<size_t>(i)];
  Candidates.erase(Candidates.begin() + i);
  return block;
}

// Callers write the new Kind first, because the event is built from the block as it stands.
// Without a sink or a record the change to the board still holds.
void BFSkillBlockChangeEffect::QueueChangeEvent(BFSkillSlot* slot, const BFBoardBlock* block,
                                                BFSkillUseSource parameter) {
  if (EventSink == nullptr) return;
  auto* record = EventSink->CreateEvent<SkillBlockTypeChangeEvent>();
  if (record == nullptr) return;
  // In a quiet mode the director refuses the record but keeps it, and gives the snapshot
  // back at the end of the step.
  record->Set(slot, parameter, FindDirectData(slot), BFBlockEvent::Create(block, 0.0f), nullptr, false);
  EventSink->SubmitEvent(record);
}
