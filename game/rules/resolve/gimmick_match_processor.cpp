#include "game/rules/resolve/gimmick_match_processor.h"

#include "game/core/random.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_model_inline.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/model/railroad_path.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/records/mission_events.h"
#include "game/rules/resolve/resolve_inline.h"

#include "engine/core/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr BoardCoord kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

BoardCoord Add(BoardCoord a, BoardCoord b) { return {a.X + b.X, a.Y + b.Y}; }

bool IsDeadMushroom(const BFBoardBlock* b) {
  return b != nullptr && !b->HasOverlay() && b->Kind == BlockKind::G_Mushroom && b->GimmickHP <= 0;
}

}  // namespace

float BFGimmickMatchProcessor::Tuning(float BFGamePropertyData::*field, float fallback) const {
  return m_Context.Properties != nullptr ? m_Context.Properties->*field : fallback;
}

// --- counter gimmicks ---

bool BFGimmickMatchProcessor::ReleaseCounterGimmicks() {
  const bool mushrooms = ReleaseMushrooms();
  const bool ovens = RemoveOvens();
  if (mushrooms || ovens) return true;
  return RemoveLineDecreasers();
}

bool BFGimmickMatchProcessor::ReleaseMushrooms() {
  auto& queue = m_Context.Queues.Mushrooms;
  bool acted = false;
  for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
    BFBoardBlock* block = *it;
    if (block == nullptr || !m_Context.Board->IsOpenCell(block->Position.X, block->Position.Y)) continue;
    if (!IsDeadMushroom(block)) continue;
    m_Context.Board->ClearGimmickTriggers();
    if (IsMushroomGroupFree(block->Position)) {
      ReleaseMushroomChain(block->Position, 0.0f);
      acted = true;
    }
  }
  queue.clear();
  return acted;
}

bool BFGimmickMatchProcessor::IsMushroomGroupFree(BoardCoord position) {
  BFBoardBlock* self = m_Context.Board->GetBlock(position.X, position.Y);
  if (self != nullptr) self->IsGimmickTriggered = true;
  for (BoardCoord d : kNeighbours) {
    const BoardCoord p = Add(position, d);
    BFBoardBlock* b = m_Context.OpenBlockAt(p);
    if (b == nullptr || b->Kind != BlockKind::G_Mushroom || b->IsGimmickTriggered) continue;
    if (b->GimmickHP > 0) return false;
    if (!IsMushroomGroupFree(p)) return false;
  }
  return true;
}

void BFGimmickMatchProcessor::ReleaseMushroomChain(BoardCoord position, float delay) {
  BFBoardBlock* b = m_Context.OpenBlockAt(position);
  if (b == nullptr || b->Kind != BlockKind::G_Mushroom || b->GimmickHP > 0) return;
  if (auto* e = m_Context.NewEvent<GimmickDestroyMushRoomEvent>(delay)) {
    e->Set(m_Context.Snap(b, delay));
    m_Context.Submit(e);
  }
  CellLayers().HitCellLayersInline(b, delay, false);
  Missions().CollectMission(b, delay);
  m_Context.Board->MarkBlock(b);
  const float next = delay + Tuning(&BFGamePropertyData::m_GimmickMushroomDestroyDelayTime, 0.5f);
  for (BoardCoord d : kNeighbours) ReleaseMushroomChain(Add(position, d), next);
}

bool BFGimmickMatchProcessor::RemoveOvens() {
  if (!m_Context.Board->HasOvens()) return false;
  for (int32_t i = 0; i < m_Context.Board->OvenCount(); ++i) {
    const BFBoardBlock* oven = m_Context.Board->GetOven(i);
    if (oven == nullptr || oven->Kind != BlockKind::G_Oven || oven->GimmickHP > 0 ||
        !m_Context.Board->IsOpenCell(oven->Position.X, oven->Position.Y))
      return false;
  }
  for (int32_t i = 0; i < m_Context.Board->OvenCount(); ++i) {
    BFBoardBlock* oven = m_Context.Board->GetOven(i);
    BFBlockEvent* snapshot = m_Context.Snap(oven, 0.0f);
    CellLayers().HitCellLayersInline(oven, 0.0f, false);
    if (auto* e = m_Context.NewEvent<GimmickDestroyOvenEvent>(0.0f)) {
      e->Set(snapshot);
      m_Context.Submit(e);
    } else {
      BFBlockEvent::Release(snapshot);
    }
    BFBoardBlockList parts;
    m_Context.CollectParts(oven, parts);
    for (BFBoardBlock* part : parts) m_Context.Board->MarkBlock(part);
  }
  m_Context.Board->ClearOvens();
  return true;
}

bool BFGimmickMatchProcessor::RemoveLineDecreasers() {
  if (!m_Context.Board->HasTrackedGimmicks()) return false;
  BFBlockEventList removals;
  for (int32_t i = 0; i < m_Context.Board->TrackedGimmickCount(); ++i) {
    const BFBoardBlock* b = m_Context.Board->GetTrackedGimmick(i);
    if (b == nullptr || b->GimmickHP >= 1) continue;
    const bool listed =
        std::any_of(removals.begin(), removals.end(), [&](const BFBlockEvent* e) { return e->Uid == b->Uid; });
    if (!listed) removals.push_back(m_Context.Snap(b, 0.0f));
  }
  if (removals.empty()) return false;
  for (const BFBlockEvent* e : removals) {
    BFBoardBlock* b = m_Context.Board->FindBlockByUid(e->Uid);
    if (b == nullptr) continue;
    m_Context.Board->RemoveTrackedLineDecreaser(b);
    m_Context.Board->MarkBlock(b);
  }
  m_Context.Board->SetLineDecreaserRows(m_Context.Board->TrackedGimmickCount());
  if (auto* e = m_Context.NewEvent<GimmickDelLineDecreaserEvent>(0.0f)) {
    e->Set(removals, !m_Context.Board->HasTrackedGimmicks());
    m_Context.Submit(e);
  } else {
    m_Context.ReleaseAll(removals);
  }
  return true;
}

// --- ducks ---

bool BFGimmickMatchProcessor::ReleaseDucks1x1() { return ReleaseDucks(BlockKind::G_Duck1x1, 0); }
bool BFGimmickMatchProcessor::ReleaseDucks2x2() { return ReleaseDucks(BlockKind::G_Duck2x2, 1); }

bool BFGimmickMatchProcessor::ReleaseDucksAtExit() {
  // Every resolution step asks: most boards have no duck near the exit, and one walk of the
  // rows both kinds may leave from says so.
  if (!AnyKindNearExit(BlockKind::G_Duck1x1, BlockKind::G_Duck2x2, 1)) return false;
  return ReleaseDucks1x1() || ReleaseDucks2x2();
}

bool BFGimmickMatchProcessor::AnyKindNearExit(BlockKind a, BlockKind b, int32_t extraRows) const {
  const BFBoardModel& board = *m_Context.Board;
  const int32_t exitRow = board.Height() - board.MissileEndLineOffset() - 1;
  const int32_t x0 = std::max(board.MinX(), 0), x1 = std::min(board.MaxX(), board.Width());
  const int32_t y0 = std::max(std::max(board.MinY(), exitRow - extraRows), 0),
                y1 = std::min(board.MaxY(), board.Height());
  const size_t width = static_cast<size_t>(board.Width()), count = board.Blocks().size();
  BFBoardBlock* const* blocks = board.Blocks().data();
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) {
      const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * width;
      const BFBoardBlock* block = i < count ? blocks[i] : nullptr;
      if (block != nullptr && (block->Kind == a || block->Kind == b)) return true;
    }
  return false;
}

bool BFGimmickMatchProcessor::ReleaseDucks(BlockKind kind, int32_t extraRows) {
  const int32_t exitRow = m_Context.Board->Height() - m_Context.Board->MissileEndLineOffset() - 1;
  std::vector<BFBoardBlock*> ducks;
  // Only the rows at the exit line and below can release a duck.
  const int32_t firstRow = std::max(m_Context.Board->MinY(), exitRow - extraRows);
  // The window's cells are read off the board directly (open unless a carpet covers them), the
  // kind first.
  const BFBoardModel& board = *m_Context.Board;
  const bool carpets = board.HasCarpetRegions();
  // The window and the rows clipped to the grid once, not per cell.
  const int32_t x0 = std::max(board.MinX(), 0), x1 = std::min(board.MaxX(), board.Width());
  const int32_t y0 = std::max(firstRow, 0), y1 = std::min(board.MaxY(), board.Height());
  const size_t width = static_cast<size_t>(board.Width()), count = board.Blocks().size();
  // Most boards have no duck of the kind in those rows: a walk that only compares kinds says so
  // before the walk in release order.
  if (!AnyKindNearExit(kind, kind, extraRows)) return false;
  for (int32_t x = x0; x < x1; ++x) {
    for (int32_t y = y0; y < y1; ++y) {
      const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * width;
      BFBoardBlock* b = i < count ? board.Blocks()[i] : nullptr;
      if (b == nullptr || b->Kind != kind || b->HasOverlay() || b->ParentUid != 0) continue;
      if (carpets && board.IsInCarpetRegion(x, y)) continue;
      if (y + extraRows >= exitRow) ducks.push_back(b);
    }
  }
  for (BFBoardBlock* duck : ducks) {
    duck->IsHeld = true;
    BFBoardBlockList parts;
    m_Context.CollectParts(duck, parts);
    for (BFBoardBlock* part : parts) {
      part->GimmickHP = 0;
      part->GimmickHPInit = 0;
    }
    Hits().DestroyList(&parts, 0.0f, false, false);
  }
  if (ducks.empty()) return false;
  ResetTurnState();
  return true;
}

// --- second candy-bomb blasts ---

bool BFGimmickMatchProcessor::BlastCandyBombExts() {
  // Most steps have no candy bomb left to go off: a walk that only compares kinds says so first.
  const std::vector<BFBoardBlock*>& blocks = m_Context.Board->Blocks();
  if (std::none_of(blocks.begin(), blocks.end(),
                   [](const BFBoardBlock* b) { return b->Kind == BlockKind::CandyBombExt; }))
    return false;
  std::vector<BFBoardBlock*> bombs;
  for (BFBoardBlock* b : m_Context.Board->Blocks())
    if (b->Kind == BlockKind::CandyBombExt && m_Context.Board->IsOpenCell(b->Position.X, b->Position.Y))
      bombs.push_back(b);
  if (bombs.empty()) return false;
  const float delay = Tuning(&BFGamePropertyData::m_BlockBombExtDelayTime, 0.2f);
  BFBlockEventList snapshots;
  for (BFBoardBlock* b : bombs) {
    snapshots.push_back(m_Context.Snap(b, delay));
    b->IsHeld = true;
  }
  for (BFBoardBlock* b : bombs) {
    if (b->SpreadsJam) CellLayers().SpreadJam(b->Position, delay);
    CellLayers().HitCellLayersInline(b, delay, false);
    Missions().CollectMission(b, delay);
    m_Context.Board->MarkBlock(b);
  }
  // The record owns the snapshots it shows; the special run takes copies.
  BFBlockEventList specials;
  for (const BFBlockEvent* s : snapshots) specials.push_back(BFBlockEvent::Clone(s));
  if (auto* e = m_Context.NewEvent<BlockDestroyListEvent>(delay)) {
    e->Set(snapshots, false);
    m_Context.Submit(e);
  } else {
    m_Context.ReleaseAll(snapshots);
  }
  ExecuteSpecialList(specials);
  FlushQueues();
  ResetTurnState();
  return true;
}

// --- boxes and lights ---

bool BFGimmickMatchProcessor::ProcessBoxGimmicks() {
  const bool hearts = OpenHeartRingBoxes();
  const bool bricks = BreakIceBrickBoxes();
  const bool rabbits = OpenRabbitCandyBoxes();
  const bool lights = CycleLight3x3Colours();
  return hearts || bricks || rabbits || lights;
}

void BFGimmickMatchProcessor::CollectHintBlocks(BFBoardBlockList& out) {
  out.clear();
  if (m_Context.Scanner == nullptr) return;
  const auto& groups = m_Context.Scanner->FindPossibleMoves(
      m_Context.Board->MinX(), m_Context.Board->MaxX(), m_Context.Board->MinY(), m_Context.Board->PlayableMaxY(), true);
  for (const MatchGroup* g : groups) {
    if (BFBoardBlock* b = m_Context.Board->GetBlock(g->Origin.X, g->Origin.Y)) out.push_back(b);
    if (g->Offsets == nullptr) continue;
    for (BoardCoord d : *g->Offsets)
      if (BFBoardBlock* b = m_Context.Board->GetBlock(g->Origin.X + d.X, g->Origin.Y + d.Y)) out.push_back(b);
  }
  m_Context.Scanner->ClearResults();
}

void BFGimmickMatchProcessor::CollectPlainCandidates(BFBoardBlockList& out, const BFBoardBlockList& exclude,
                                                     bool noHpHeart) const {
  out.clear();
  for (BFBoardBlock* b : m_Context.Board->Blocks()) {
    if (!m_Context.Board->IsOpenCell(b->Position.X, b->Position.Y)) continue;
    if (!b->IsPlainNormal() || !b->IsSingleCellColored()) continue;
    if (b->Color == BlockColor::HpHeart || b->Color == BlockColor::Joker) continue;
    if (noHpHeart && b->Color == BlockColor::SpHeart) continue;
    if (std::find(exclude.begin(), exclude.end(), b) != exclude.end()) continue;
    out.push_back(b);
  }
}

bool BFGimmickMatchProcessor::HasCandidateCells() const {
  // A match standing on the board now, not a possible move.
  return m_Context.Scanner != nullptr &&
         m_Context.Scanner->HasMatchInWindow(m_Context.Board->MinX(), m_Context.Board->MaxX(), m_Context.Board->MinY(),
                                             m_Context.Board->MaxY());
}

bool BFGimmickMatchProcessor::OpenHeartRingBoxes() {
  if (m_Context.IsFinishTime() || !m_Context.Board->HasHeartRingBoxes()) return false;
  std::vector<GimmickChangeHeartRingBoxEvent*> held;
  bool opened = false;
  for (int32_t i = 0; i < m_Context.Board->HeartRingBoxCount(); ++i) {
    BFBoardBlock* box = m_Context.Board->GetHeartRingBox(i);
    // The lists are rebuilt once a turn: a box destroyed in this turn leaves a record that a
    // refill may already have reused, and opening it would find work on every step.
    if (box == nullptr || box->Kind != BlockKind::G_HeartRingBox || box->Value01 > 0) continue;
    opened = true;
    box->Value01 = box->Value01Init;
    BFBoardBlockList hints;
    CollectHintBlocks(hints);
    BFBoardBlockList candidates;
    CollectPlainCandidates(candidates, hints, false);
    BFBlockEventList hearts;
    for (int32_t n = 0; n < box->Value01Init && !candidates.empty(); ++n) {
      const int32_t pick = m_Context.Random->Range(0, static_cast<int32_t>(candidates.size()));
      BFBoardBlock* b = candidates[static_cast<size_t>(pick)];
      candidates.erase(candidates.begin() + pick);
      b->Color = BlockColor::HpHeart;
      hearts.push_back(m_Context.Snap(b, 0.0f));
    }
    if (auto* e = m_Context.NewEvent<GimmickChangeHeartRingBoxEvent>(0.0f)) {
      e->Set(m_Context.Snap(box, 0.0f), hearts, true);
      held.push_back(e);
    } else {
      m_Context.ReleaseAll(hearts);
    }
  }
  if (!held.empty()) {
    const bool match = HasCandidateCells();
    for (GimmickChangeHeartRingBoxEvent* e : held) {
      e->HoldAfter = match;
      m_Context.Submit(e);
    }
  }
  return opened;
}

bool BFGimmickMatchProcessor::OpenRabbitCandyBoxes() {
  if (!m_Context.Board->HasRabbitCandyBoxes()) return false;
  bool opened = false;
  for (int32_t i = 0; i < m_Context.Board->RabbitCandyBoxCount(); ++i) {
    BFBoardBlock* box = m_Context.Board->GetRabbitCandyBox(i);
    if (box == nullptr || box->Kind != BlockKind::G_RabbitCandyBox || box->GimmickHP > 0) continue;
    opened = true;
    BFBoardBlockList candidates;
    CollectPlainCandidates(candidates, {}, true);
    BFBlockEventList candies;
    int32_t made = 0;
    for (; made < 3 && !candidates.empty(); ++made) {
      const int32_t pick = m_Context.Random->Range(0, static_cast<int32_t>(candidates.size()));
      BFBoardBlock* b = candidates[static_cast<size_t>(pick)];
      candidates.erase(candidates.begin() + pick);
      b->Setup(BlockColor::Gimmick, BlockKind::G_RabbitCandy, BlockPropKind::None, BlockPropExtKind::None, 1, 0, 0, 0,
               0, 0);
      candies.push_back(m_Context.Snap(b, 0.0f));
    }
    const int32_t mission = Missions().MissionIndexOf(BlockColor::Gimmick, BlockKind::G_RabbitCandy);
    if (mission >= 0) {
      for (; made < 3; ++made) {
        BFBoardBlock stand;
        stand.Setup(BlockColor::Gimmick, BlockKind::G_RabbitCandy, BlockPropKind::None, BlockPropExtKind::None, 1, 0, 0,
                    0, 0, 0);
        Missions().CollectBlockMission(&stand);
        candies.push_back(nullptr);
      }
    }
    BFBlockEvent* boxSnap = m_Context.Snap(box, 0.0f);
    const float delay = boxSnap != nullptr ? boxSnap->Delay : 0.0f;
    if (auto* e = m_Context.NewEvent<GimmickChangeRabbitCandyEvent>(delay)) {
      e->Set(boxSnap, candies, mission, true);
      m_Context.Submit(e);
    } else {
      BFBlockEvent::Release(boxSnap);
      m_Context.ReleaseAll(candies);
    }
    m_Context.Board->MarkBlock(box);
  }
  return opened;
}

bool BFGimmickMatchProcessor::CycleLight3x3Colours() {
  if (!m_Context.Board->HasLights3x3() || m_Context.PlayState == nullptr ||
      m_LightTurn == m_Context.PlayState->MovesUsed)
    return false;
  m_LightTurn = m_Context.PlayState->MovesUsed;
  for (int32_t i = 0; i < m_Context.Board->Light3x3Count(); ++i) {
    BFBoardBlock* light = m_Context.Board->GetLight3x3(i);
    if (light == nullptr) continue;
    light->Value01 = BFBoardUtil::NextLightIndex(light->Value01);
    if (auto* e = m_Context.NewEvent<GimmickChangeTypeLight3x3Event>(0.0f)) {
      e->Set(m_Context.Snap(light, 0.0f));
      m_Context.Submit(e);
    }
  }
  return true;
}

// --- queue drains ---

void BFGimmickMatchProcessor::ChainLinkBricks() {
  auto& queue = m_Context.Queues.LinkBricks;
  const float interval = Tuning(&BFGamePropertyData::m_GimmickLinkBrickDestroyIntervalTime, 0.05f);
  while (!queue.empty()) {
    BFBlockEventList work;
    work.swap(queue);
    for (BFBlockEvent* entry : work) {
      const float delay = entry->Delay + interval;
      for (BoardCoord d : kNeighbours) {
        BFBoardBlock* b = m_Context.OpenBlockAt(Add(entry->Position, d));
        if (b == nullptr || b->Kind != BlockKind::G_LinkBrick || b->Value01Init != entry->Value01Init) continue;
        if (b->IsHeld || !b->CanBeHit() || b->GimmickHP <= 0) continue;
        b->GimmickHP = 0;
        BFBlockEvent* next = m_Context.Snap(b, delay);
        Hits().DestroySingle(b, delay);
        queue.push_back(next);
      }
      BFBlockEvent::Release(entry);
    }
  }
}

void BFGimmickMatchProcessor::ChainCementBreaks() {
  auto& queue = m_Context.Queues.CementSpreads;
  BFBlockEventList work;
  work.swap(queue);
  for (BFBlockEvent* entry : work) {
    const BoardCoord p = entry->Position;
    const BoardCoord ring[] = {{p.X - 1, p.Y}, p, {p.X + 1, p.Y}, {p.X, p.Y - 1}, {p.X, p.Y + 1}};
    for (BoardCoord c : ring) {
      BFBoardBlock* b = m_Context.OpenBlockAt(c);
      if (b == nullptr || !b->HasCement() || b->IsHeld || b->IsPendingExecute || b->Kind == BlockKind::CandyBombExt)
        continue;
      Hits().HitPropExt(b, entry->Delay, false);
      Hits().EmitDestroyEvent(b, entry->Delay, false, false);
    }
    BFBlockEvent::Release(entry);
  }
}

// --- frog trains ---

namespace {

// The frog view's short move.
constexpr int32_t kFrogShortMove = 6;

}  // namespace

void BFGimmickMatchProcessor::FrogHit(BFBoardBlock* frog, float delay, int32_t count) {
  if (frog == nullptr || frog->IsFrogReady) return;
  BFRailroadPath* path = m_Context.Board->FindRailroadPath(frog);
  if (path == nullptr) return;
  const BoardCoord next = path->NextFreePoint();
  const BFBoardBlock* onNext = next == BoardCoord::None() ? nullptr : m_Context.Board->GetBlock(next.X, next.Y);
  const bool blockedByMultiCell = onNext != nullptr && onNext->IsMultiCell();
  if (next != BoardCoord::None() && !blockedByMultiCell) {
    BFBoardCell* nextCell = m_Context.Board->GetCell(next.X, next.Y);
    if (nextCell == nullptr || !nextCell->IsRailroad || nextCell->IsRailroadUsed) return;
    path->RememberFrogPosition();
    auto reserve = [&](BFBoardCell* cell) {
      cell->IsRailroadUsed = true;
      if (auto* e = m_Context.NewEvent<DestroyRailroadCellEvent>(delay)) {
        e->Set(cell->Position.X, cell->Position.Y);
        m_Context.Submit(e);
      }
    };
    BFBoardCell* own = m_Context.Board->GetCell(frog->Position.X, frog->Position.Y);
    if (own != nullptr && !own->IsRailroadUsed) reserve(own);
    reserve(nextCell);
    Hits().EmitGimmickHits(frog, delay, count);
    return;
  }
  if (frog->HitCount > 0) return;
  if (next == BoardCoord::None() && path->PathAheadOpen()) return;
  if (m_Context.Director != nullptr) m_Context.Director->EmitTrainWarning(frog->Position, delay);
}

float BFGimmickMatchProcessor::FrogJumpTime(float base, int32_t count, int32_t index) const {
  // The rail's own count: the listed points include the frog's start, so one jump fewer is to come.
  const int32_t k = std::max(0, count - index - 2);
  const float factor = m_BlockProperties != nullptr ? m_BlockProperties->m_FrogSpeedFactorPerJump : 1.1f;
  const float cap = m_BlockProperties != nullptr ? m_BlockProperties->m_FrogMaxJumpSpeed : 2.0f;
  return std::min(base / std::pow(factor, static_cast<float>(k)), cap);
}

bool BFGimmickMatchProcessor::MoveTrains() {
  bool any = false;
  for (int32_t i = 0; i < m_Context.Board->RailroadPathCount(); ++i)
    if (const BFRailroadPath* p = m_Context.Board->GetRailroadPath(i); p != nullptr && p->HasFrogAndGoal()) any = true;
  if (!any) return false;
  m_Context.Board->UpdateReadyRailroadPaths();
  m_Context.TrainMoveEnd = 0.0f;
  bool moved = false;
  for (int32_t i = 0; i < m_Context.Board->ReadyRailroadPathCount(); ++i)
    if (BFRailroadPath* p = m_Context.Board->GetReadyRailroadPath(i)) moved = MoveTrain(*p) || moved;
  m_Context.Board->ClearReadyRailroadPaths();
  if (!moved) return false;
  FlushQueues();
  ResetTurnState();
  return true;
}

bool BFGimmickMatchProcessor::MoveTrain(BFRailroadPath& path) {
  if (!path.CollectUsedPoints() || path.Frog == nullptr) return false;
  const std::vector<BoardCoord> points = path.UsedPoints;
  const BoardCoord last = path.GetPoint(path.PointCount() - 1);
  BFBlockEventList moves;
  bool reachesEnd = false;
  for (BoardCoord p : points) {
    moves.push_back(m_Context.Snap(m_Context.Board->GetBlock(p.X, p.Y), 0.0f));
    if (p == last) reachesEnd = true;
  }
  path.RememberFrogPosition();
  BFBoardBlock* frog = path.Frog;
  BFBoardBlock* goal = path.Goal;
  const float base = m_Context.Director != nullptr
                         ? m_Context.Director->GetBlockAnimationLength(frog->Uid, BlockType::Frog,
                                                                       static_cast<BlockObjectAnimKind>(kFrogShortMove))
                         : 0.0f;
  float t = Tuning(&BFGamePropertyData::m_GimmickTrainMoveStartDelay, 0.1f);
  const int32_t n = static_cast<int32_t>(points.size());
  bool stopped = false;
  for (int32_t i = 0; i < n && !stopped; ++i) {
    const BoardCoord p = points[static_cast<size_t>(i)];
    if (BFBoardCell* cell = m_Context.Board->GetCell(p.X, p.Y); cell != nullptr && !(reachesEnd && i == n - 1))
      cell->IsRailroad = false;
    BFBoardBlock* block = m_Context.Board->GetBlock(p.X, p.Y);
    if (block == nullptr || block == frog || block == goal) continue;
    t += FrogJumpTime(base, n, i);
    if (block->IsFixed()) {
      if (BFBlockEvent* shown = moves[static_cast<size_t>(i)]) shown->SetFixedOnPath(true);
      if (BFBoardBlock::IsFrogStopKind(block->Kind)) {
        stopped = true;
        reachesEnd = false;
      }
      // A fixed block in the train's way is crushed by a gimmick bomb's full hit.
      GimmickBombs().TriggerGimmickBomb(block, t, false, 0);
    }
    const BoardCoord from = frog->Position;
    m_Context.Board->SwapBlocks(from.X, from.Y, p.X, p.Y);
  }
  m_Context.TrainMoveEnd = std::max(m_Context.TrainMoveEnd, t);
  int32_t mission = -1;
  BFBlockEvent* arrival = nullptr;
  BFBlockEvent* frogShown = m_Context.Snap(frog, 0.0f);
  BFBlockEvent* goalShown = m_Context.Snap(goal, 0.0f);
  if (reachesEnd && goal != nullptr) {
    arrival = m_Context.Snap(frog, 0.0f);
    if (arrival != nullptr) arrival->Position = goal->Position;
    if (m_Context.PlayState != nullptr && m_Context.PlayState->CollectBlock(*frog))
      mission = Missions().MissionIndexOf(frog->Color, frog->Kind);
    m_Context.Board->MarkBlock(frog);
    m_Context.Board->MarkBlock(goal);
    path.DetachFrog();
    path.DetachGoal();
  }
  if (auto* e = m_Context.NewEvent<GimmickMoveTrainEvent>(0.0f)) {
    e->Set(&path, frogShown, goalShown, moves, mission, reachesEnd, arrival);
    m_Context.Submit(e);
  } else {
    BFBlockEvent::Release(frogShown);
    BFBlockEvent::Release(goalShown);
    BFBlockEvent::Release(arrival);
    m_Context.ReleaseAll(moves);
  }
  if (stopped) {
    for (BoardCoord p : points) {
      if (path.Frog != nullptr && path.Frog->Position == p) continue;
      if (BFBoardCell* cell = m_Context.Board->GetCell(p.X, p.Y)) cell->IsRailroadUsed = false;
    }
  } else {
    path.ClearUsedMarks();
  }
  frog->HitCount = 0;
  return true;
}

bool BFGimmickMatchProcessor::EmitRailroadMoves() {
  bool any = false;
  for (int32_t i = 0; i < m_Context.Board->RailroadPathCount(); ++i)
    if (const BFRailroadPath* p = m_Context.Board->GetRailroadPath(i); p != nullptr && p->HasFrogAndGoal()) any = true;
  if (!any) return false;
  bool queued = false;
  for (int32_t i = 0; i < m_Context.Board->RailroadPathCount(); ++i) {
    BFRailroadPath* p = m_Context.Board->GetRailroadPath(i);
    if (p == nullptr || p->Frog == nullptr || !p->CollectUsedPoints()) continue;
    if (auto* e = m_Context.NewEvent<GimmickMoveRailroadEvent>(0.0f)) {
      e->Set(p, p->UsedPoints);
      m_Context.Submit(e);
      queued = true;
    }
  }
  return queued;
}

// --- ice-brick boxes ---

bool BFGimmickMatchProcessor::BreakIceBrickBoxes() {
  if (m_Context.IsFinishTime() || !m_Context.Board->HasIceBrickBoxes()) return false;
  std::vector<BFRenderEvent*> held;
  bool changed = false;
  // Copied: a box that breaks leaves the board's list when the lists are rebuilt.
  std::vector<BFBoardBlock*> boxes;
  for (int32_t i = 0; i < m_Context.Board->IceBrickBoxCount(); ++i) boxes.push_back(m_Context.Board->GetIceBrickBox(i));
  for (BFBoardBlock* box : boxes) {
    if (box == nullptr || box->Kind != BlockKind::G_IceBrickBox2x2 || box->HitCount <= 0) continue;
    const int32_t newHp = std::max(0, box->GimmickHPInit - box->HitCount);
    if (newHp == box->GimmickHP) continue;
    const int32_t oldHp = box->GimmickHP;
    BFBoardBlockList parts;
    m_Context.CollectParts(box, parts);
    for (BFBoardBlock* part : parts) part->GimmickHP = newHp;
    changed = true;
    ThrowIceBricks(box, 3 * (oldHp - newHp), 3 * oldHp, held);
  }
  if (!held.empty()) {
    const bool match = HasCandidateCells();
    for (BFRenderEvent* e : held) {
      static_cast<GimmickChangeIceBrickBoxEvent*>(e)->HoldAfter = match;
      m_Context.Submit(e);
    }
  }
  return changed;
}

void BFGimmickMatchProcessor::ThrowIceBricks(BFBoardBlock* box, int32_t count, int32_t total,
                                             std::vector<BFRenderEvent*>& held) {
  BFBoardBlockList candidates;
  for (BFBoardBlock* b : m_Context.Board->Blocks()) {
    if (!m_Context.Board->IsOpenCell(b->Position.X, b->Position.Y) || !b->IsPlainNormal() || !b->IsSingleCellColored())
      continue;
    if (b->Color == BlockColor::HpHeart || b->Color == BlockColor::SpHeart || b->Color == BlockColor::Joker) continue;
    if (b->Prop == BlockPropKind::IceBrick) continue;
    candidates.push_back(b);
  }
  BFBlockEventList pieces;
  int32_t placed = 0;
  for (; placed < count && !candidates.empty(); ++placed) {
    const int32_t pick = m_Context.Random->Range(0, static_cast<int32_t>(candidates.size()));
    BFBoardBlock* b = candidates[static_cast<size_t>(pick)];
    candidates.erase(candidates.begin() + pick);
    b->Prop = BlockPropKind::IceBrick;
    b->PropHP = 1;
    b->PropHPInit = 1;
    pieces.push_back(m_Context.Snap(b, 0.0f));
  }
  const int32_t mission = Missions().MissionIndexOf(BlockColor::None, BlockKind::Normal, BlockPropKind::IceBrick);
  if (placed < count && mission >= 0) {
    for (; placed < count; ++placed) {
      if (BFMissionTarget* target = m_Context.PlayState->GetMissionAt(mission)) target->TryCollect();
      pieces.push_back(nullptr);
    }
  }
  BFBlockEvent* boxShown = m_Context.Snap(box, 0.0f);
  BFBlockEvent* removal = nullptr;
  if (box->GimmickHP <= 0) {
    removal = m_Context.Snap(box, 0.0f);
    Hits().MarkDestroyed(box);
  }
  if (auto* e = m_Context.NewEvent<GimmickChangeIceBrickBoxEvent>(0.0f)) {
    e->Set(boxShown, removal, pieces, total, mission, true);
    held.push_back(e);
  } else {
    BFBlockEvent::Release(boxShown);
    BFBlockEvent::Release(removal);
    m_Context.ReleaseAll(pieces);
  }
}

// --- sweaters and rulers ---

void BFGimmickMatchProcessor::PassSweaters() {
  auto& queue = m_Context.Queues.Sweaters;
  if (queue.empty()) return;
  BFBlockEventList excluded;
  for (const BFBlockEvent* e : queue)
    if (e != nullptr && e->Value01 == 1) excluded.push_back(BFBlockEvent::Clone(e));
  for (BFBlockEvent* queued : queue) {
    BFBlockEvent* hitShown = nullptr;
    BFBlockEvent* nextShown = nullptr;
    if (queued->Value01 == 1) {
      BFBoardBlock* hit = m_Context.Board->FindBlockByUid(queued->Uid);
      BFBoardBlockList neighbours;
      if (m_Context.Scanner != nullptr)
        m_Context.Scanner->CollectSweaterNeighbours(queued->Position, excluded, neighbours);
      BFBoardBlock* successor = nullptr;
      if (!neighbours.empty()) {
        successor =
            neighbours[static_cast<size_t>(m_Context.Random->Range(0, static_cast<int32_t>(neighbours.size())))];
      } else if (hit != nullptr && hit->Kind == BlockKind::G_Sweater && hit->GimmickHP > 0 && !hit->HasOverlay()) {
        successor = hit;
      }
      if (successor != nullptr) {
        if (hit != nullptr) hit->Value01 = 0;
        successor->Value01 = 1;
        hitShown = m_Context.Snap(hit, queued->Delay);
        nextShown = m_Context.Snap(successor, queued->Delay);
      } else if (queued->GimmickHP < 1) {
        Missions().CollectEventMission(queued, queued->Delay);
      }
    }
    if (auto* e = m_Context.NewEvent<GimmickSweaterEvent>(queued->Delay)) {
      e->Set(queued, hitShown, nextShown, false);
      m_Context.Submit(e);
    } else {
      BFBlockEvent::Release(queued);
      BFBlockEvent::Release(hitShown);
      BFBlockEvent::Release(nextShown);
    }
  }
  queue.clear();
  m_Context.ReleaseAll(excluded);
}

void BFGimmickMatchProcessor::MoveRulers() {
  auto& queue = m_Context.Queues.Rulers;
  if (queue.empty()) return;
  std::vector<int32_t> groups;
  for (const BFBlockEvent* e : queue)
    if (std::find(groups.begin(), groups.end(), e->Value01Init) == groups.end()) groups.push_back(e->Value01Init);
  for (int32_t group : groups) {
    std::vector<BFBoardBlock*> rulers;
    m_Context.Board->CollectRulerGroup(rulers, group);
    if (rulers.empty()) continue;
    BFBoardBlock* chosen = rulers.front();
    for (BFBoardBlock* r : rulers)
      if (r->Value02 < chosen->Value02) chosen = r;
    if (chosen->HasOverlay()) continue;
    float d = 0.0f;
    bool found = false;
    for (const BFBlockEvent* e : queue) {
      if (e->Value01Init != group || e->Delay <= 0.0f) continue;
      if (!found || e->Delay < d) d = e->Delay;
      found = true;
    }
    const size_t pieces = rulers.size();
    if (pieces == 1) Missions().CollectKindMission(chosen, d);
    chosen->GimmickHP -= 1;
    Hits().DestroySingle(chosen, d);
    for (BFBoardBlock* r : rulers) {
      if (r == chosen) continue;
      if (r->Value02 != 10000) {
        r->Value02 = std::max(0, r->Value02 - 1);
      } else if (pieces <= 2) {
        r->Value02 = 9999;
      }
      if (auto* e = m_Context.NewEvent<GimmickMovingRulerEvent>(d)) {
        e->RulerBlock = m_Context.Snap(r, d);
        m_Context.Submit(e);
      }
    }
  }
  m_Context.ReleaseAll(queue);
}

void BFGimmickMatchProcessor::WriteBalloonDiagnostic() {
  const uint32_t fieldUid = m_Context.PlayState != nullptr ? m_Context.PlayState->FieldUid : 0;
  const int32_t movesUsed = m_Context.PlayState != nullptr ? m_Context.PlayState->MovesUsed : 0;
  const int32_t seed = m_Context.Random != nullptr ? m_Context.Random->Seed() : 0;
  const uint32_t stageUid = m_Context.PlayState != nullptr ? m_Context.PlayState->StageUid : 0;
  const std::string line = fmt::format(
      "풍선 여기 오면 안됨  [ StageUID : {}, Turn : {}, RandomSeed : {}, PlayerRandomSeed : {}, StageMapUID : {} ]",
      fieldUid, movesUsed, seed, 0, stageUid);
  engine::LogWarning("{}", line);
  if (m_Context.Properties != nullptr) m_Context.Properties->m_StageEditorErrorString = line;
}

// --- big candy ---

bool BFGimmickMatchProcessor::ExplodeBigCandy() {
  auto& queue = m_Context.Queues.BigCandies;
  if (queue.empty()) return false;
  BFBoardBlock* candy = queue.front();
  queue.erase(queue.begin());
  if (candy == nullptr) return true;
  BFBlockEvent* snapshot = m_Context.Snap(candy, 0.0f);
  const BoardCoord at = candy->Position;
  Missions().CollectMission(candy, 0.0f);
  Hits().MarkDestroyed(candy);
  auto* record = m_Context.NewEvent<GimmickProcessBigCandyEvent>(0.0f);
  m_Context.Submit(record);
  BFBlockEventList specials;
  // The special executions' distance blast, from the 2 by 2 candy's centre over the whole window.
  Specials().DistanceBlast(static_cast<float>(at.X) + 0.5f, static_cast<float>(at.Y) + 0.5f, snapshot,
                           m_Context.Board->MinX(), m_Context.Board->MaxX(), m_Context.Board->MinY(),
                           m_Context.Board->MaxY(),
                           Tuning(&BFGamePropertyData::m_BigCandy2x2DirectIntervalByDistance, 0.2f), 0.0f, specials);
  ExecuteSpecialList(specials);
  if (record != nullptr) {
    record->Set(snapshot);
  } else {
    BFBlockEvent::Release(snapshot);
  }
  return true;
}
