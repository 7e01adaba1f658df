// The three ways a swap resolves, tried in this order by the swap step: a tapped gimmick bomb,
// two specials that merge, and an ordinary swap that makes matches or sets off swapped bombs.
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/match_pattern.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/resolve/match_processor.h"

#include <utility>

bool BFMatchProcessor::ResolveSwap(BoardCoord a, BoardCoord b) {
  if (m_Context.Board == nullptr || m_Context.Scanner == nullptr || m_ListPool == nullptr) return false;
  BFBoardBlock* blockA = m_Context.Board->GetBlock(a.X, a.Y);
  BFBoardBlock* blockB = m_Context.Board->GetBlock(b.X, b.Y);
  if (blockA == nullptr || blockB == nullptr) return false;
  // Swapped bombs go off after the matches; the blasts of the matches pass over them.
  if (blockA->IsActiveGimmickBomb()) blockA->IsHeld = true;
  if (blockB->IsActiveGimmickBomb()) blockB->IsHeld = true;

  int32_t count = 0;
  // A swapped cell in no line or square of its colour matches no pattern; the matches only hold
  // blocks, so what is looked up here stays true for the whole walk.
  const bool mayMatch[2] = {blockA->CanMatch() && m_Context.Scanner->MayMatchInPlaceAt(a, blockA->GetMatchColor()),
                            blockB->CanMatch() && m_Context.Scanner->MayMatchInPlaceAt(b, blockB->GetMatchColor())};
  // The matches only hold blocks (and tell the scanner), so rows made of the board now answer
  // for it through the walk.
  m_Context.Scanner->BeginInPlaceMatchesOnBoard();
  for (int32_t i = 0; i < m_Context.Scanner->PatternCount(); ++i) {
    const BFMatchPattern* pattern = m_Context.Scanner->GetPattern(i);
    if (pattern == nullptr) continue;
    for (auto [origin, other] : {std::pair{a, b}, std::pair{b, a}}) {
      const size_t side = origin == a ? 0 : 1;
      if (!mayMatch[side]) continue;
      const BFBoardBlock* block = m_Context.Board->GetBlock(origin.X, origin.Y);
      if (block == nullptr || !block->CanMatch()) continue;
      const BlockColor colour = block->GetMatchColor();
      const MatchOffsetList* offsets = m_Context.Scanner->InPlaceMatchAt(i, origin, *block);
      if (offsets == nullptr) continue;
      m_Scan.ProcessMatch(*offsets, origin, origin, other, colour, pattern->GetResultDescriptor(origin, colour), false);
      ++count;
    }
  }
  m_Context.Scanner->EndInPlaceMatches();

  for (BFBoardBlock* bomb : {blockA, blockB}) {
    if (!bomb->IsActiveGimmickBomb()) continue;
    const bool jam = m_CellLayers.IsOnJam(a) || m_CellLayers.IsOnJam(b);
    BFBlockEvent* s = m_Context.Snap(bomb, 0.0f);
    s->SetJamSource(jam);
    bomb->AddGimmickHp(-1);
    m_Hits.EmitDestroyEvent(bomb, 0.0f, false, false);
    BlastGimmickBomb(s, m_ListPool->TakeEventList());
    ++count;
  }

  if (count > 0) {
    m_Scan.FinishMatches();
    FlushQueues();
  }
  return count > 0;
}

bool BFMatchProcessor::SpreadJamOnMerge(BFBlockEvent* a, BFBlockEvent* b, float t) {
  if (!m_CellLayers.IsJamAt(a->Position) && !m_CellLayers.IsJamAt(b->Position)) return false;
  m_CellLayers.SpreadJam(a->Position, t);
  m_CellLayers.SpreadJam(b->Position, t);
  return true;
}

bool BFMatchProcessor::ResolveSpecialSwap(BoardCoord a, BoardCoord b) {
  if (m_Context.Board == nullptr || m_Context.Scanner == nullptr) return false;
  bool accepted = false;
  for (int32_t i = 0; i < m_Context.Scanner->PatternCount() && !accepted; ++i) {
    const BFMatchPattern* pattern = m_Context.Scanner->GetPattern(i);
    accepted = pattern != nullptr && pattern->AllowsSwap(a, b);
  }
  if (!accepted) return false;
  BFBoardBlock* blockA = m_Context.Board->GetBlock(a.X, a.Y);
  BFBoardBlock* blockB = m_Context.Board->GetBlock(b.X, b.Y);
  if (blockA == nullptr || blockB == nullptr) return false;
  BFBlockEvent* sA = m_Context.Snap(blockA, 0.0f);
  BFBlockEvent* sB = m_Context.Snap(blockB, 0.0f);
  const float t = m_Specials.MergeTime();
  const bool jam = SpreadJamOnMerge(sA, sB, t);
  sA->SetJamSource(jam);
  sB->SetJamSource(jam);
  m_Specials.DispatchMerge(sA, sB);
  FlushQueues();
  if (m_Context.PlayState != nullptr) m_Context.PlayState->CountSpecialMerge();
  m_Missions.AddQuestProgress(BFQuestComplementType::SpecialBlockMerge, 1, b, t);
  return true;
}

bool BFMatchProcessor::TriggerTappedGimmickBomb(BoardCoord tapped) {
  if (m_Context.Board == nullptr || tapped.X < 0 || tapped.Y < 0) return false;
  BFBoardBlock* block = m_Context.Board->GetBlock(tapped.X, tapped.Y);
  if (block == nullptr || !block->IsActiveGimmickBomb()) return false;
  if (!m_GimmickBombs.TriggerGimmickBomb(block, 0.0f, false, 0)) return false;
  FlushQueues();
  return true;
}
