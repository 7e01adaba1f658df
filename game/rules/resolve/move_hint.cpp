/*
 * Ranks the moves open to the player and presents the best one as a hint. ShowMoveHint gathers the
 * scanner's groups and one group for each active gimmick bomb, PickBestHint compares them, and
 * EmitMoveHint turns the winner into events for the director. The groups stay valid only until
 * ShowMoveHint ends, so the events must be filled and the director's frame update run before the
 * groups are released.
 */
#include "game/rules/resolve/move_hint.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_services.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"

BFMoveHint::BFMoveHint() {
  m_HintCells.reserve(kHintCellCapacity);
  m_Groups.reserve(64);
  m_BombGroups.reserve(4);
}

BFMoveHint::~BFMoveHint() { ReleaseBombGroups(); }

bool BFMoveHint::Init(BFBoardModel* board, BFMatchScanner* scanner, IBFBoardRecordSink* director,
                      IngameInputState* input, IBFBoardServices* services) {
  if (board == nullptr || scanner == nullptr) return false;
  m_Board = board;
  m_Scanner = scanner;
  m_Director = director;
  m_Input = input;
  m_Services = services;
  return true;
}

void BFMoveHint::Release() {
  ReleaseBombGroups();
  m_Groups.clear();
  m_HintCells.clear();
  m_Board = nullptr;
  m_Scanner = nullptr;
  m_Director = nullptr;
  m_Services = nullptr;
  m_Input = nullptr;
}

void BFMoveHint::ReleaseBombGroups() {
  for (MatchGroup* group : m_BombGroups) MatchGroup::Release(group);
  m_BombGroups.clear();
}

void BFMoveHint::ShowMoveHint(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  if (m_Board == nullptr) return;
  const std::vector<MatchGroup*>& found = m_Scanner->FindMovesPerSwap(x0, x1, y0, y1, false);
  m_Groups.assign(found.begin(), found.end());
  for (int32_t x = x0; x < x1; ++x)
    for (int32_t y = y0; y < y1; ++y) {
      const BFBoardBlock* block = m_Board->GetBlock(x, y);
      if (block == nullptr || !block->IsActiveGimmickBomb()) continue;
      MatchGroup* group = MatchGroup::Take();
      // Source and target are the same cell, because a bomb is tapped and not swapped. The null
      // offsets are harmless, since EmitMoveHint does not read them for Line2.
      group->Set(MatchShape::Line2, std::nullopt, 0, {x, y}, {x, y}, nullptr);
      group->IsGimmickBomb = true;
      m_BombGroups.push_back(group);
      m_Groups.push_back(group);
    }
  PickBestHint(&m_Groups);
  // The pointers in m_Groups are dropped first, then their owners let the groups go: the bomb
  // groups return to the pool and the scanner clears its results.
  m_Groups.clear();
  ReleaseBombGroups();
  m_Scanner->ClearResults();
}

void BFMoveHint::PickBestHint(const std::vector<MatchGroup*>* groups) {
  if (groups == nullptr || groups->empty()) return;
  const MatchGroup* best = nullptr;
  for (const MatchGroup* g : *groups) {
    if (g == nullptr) continue;
    // Shape value 2 with score 10 beats shape value 3 with score 500; the score counts only
    // between equal shapes. Bombs come last in the list, so one that ties loses to a scanner move.
    if (best == nullptr || g->Shape < best->Shape || (g->Shape == best->Shape && g->Score > best->Score)) best = g;
  }
  if (best != nullptr) EmitMoveHint(*best);
}

void BFMoveHint::EmitMoveHint(const MatchGroup& group) {
  if (m_Director == nullptr) return;
  auto* record = m_Director->CreateEvent<PossibleMatchEvent>();
  if (record == nullptr) return;
  m_HintCells.clear();
  // Offsets are relative to the group's origin; a Line2 hint marks only the target cell.
  if (group.Shape != MatchShape::Line2) {
    if (group.Offsets != nullptr)
      for (BoardCoord offset : *group.Offsets) m_HintCells.push_back(BoardCoord::Add(group.Origin, offset));
  } else {
    m_HintCells.push_back(group.Target);
  }
  record->Set(group.Source, group.Target, m_HintCells, group.Shape, group.IsGimmickBomb);
  m_Director->SubmitEvent(record);
  // The early returns leave only this lambda, so the frame update at the end runs whether or not
  // an explanation was queued.
  const auto queueExplain = [&] {
    if (group.Shape != MatchShape::Line2 || group.IsGimmickBomb || m_Board == nullptr) return;
    const auto isRainbow = [this](BoardCoord p) {
      const BFBoardBlock* block = m_Board->GetBlock(p.X, p.Y);
      return block != nullptr && block->Kind == BlockKind::CandyRainbow;
    };
    // Merges with and without a rainbow are remembered separately, so each kind gets its own first
    // explanation.
    const bool rainbow = isRainbow(group.Source) || isRainbow(group.Target);
    if (m_Services != nullptr) {
      if (m_Services->IsMergeExplained(rainbow)) return;
      m_Services->SetMergeExplained(rainbow, true);
    }
    if (m_Input == nullptr) return;
    auto* explain = m_Director->CreateEvent<MakeSpecialBlockExplainEvent>();
    if (explain == nullptr) return;
    explain->Set(&group, m_Input);
    m_Director->SubmitEvent(explain);
  };
  queueExplain();
  // The hint and its explanation only dress the waiting board: both start now, so the logic
  // frame's own presentation step ends them. An explanation queued after this step would still
  // run at the next frame's input, and the input phase refuses a drag while anything runs.
  m_Director->UpdateFrame();
}

bool BFMoveHint::HasMoveOnBoard() {
  if (m_Board == nullptr) return false;
  if (m_Board->HasActiveGimmickBomb()) return true;
  return m_Scanner->HasPossibleMove(m_Board->MinX(), m_Board->MaxX(), m_Board->MinY(), m_Board->PlayableMaxY());
}
