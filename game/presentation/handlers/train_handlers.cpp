/*
 * Moves a frog along a railroad, plays a warning on a train's cell and switches rails over to a
 * path. The train handler is a phase machine: after the start delay it alternates between Moving,
 * which starts a jump, and MovingEnd, which settles the landing, until the passed blocks run out
 * and Goal decides how it ends. Road floors that are fading out are tracked beside the phases on a
 * clock of their own, and the handler finishes only when they are gone. The handlers keep pointers
 * into their records, so a record must outlive the run.
 */
#include "game/presentation/handlers/train_handlers.h"

#include "game/presentation/handlers/gimmick_effects.h"
#include "game/rules/model/railroad_path.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_director.h"
#include "game/pipeline/gimmick_move_view_states.h"
#include "game/pipeline/gimmick_widget.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/records/mission_events.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/presentation/sound/ingame_sound_system.h"

#include <algorithm>
#include <cmath>

// --- move train ---

int32_t GimmickMoveTrainHandler::DirectionBit(BoardCoord a, BoardCoord b) {
  // Gives one bit for a step to a direct neighbour: 1 for X-1, 2 for X+1, 4 for Y-1, 8 for Y+1.
  // From (3,5) to (4,5) the result is 2. The same cell, a diagonal or a longer step gives 0.
  const int32_t dx = b.X - a.X;
  const int32_t dy = b.Y - a.Y;
  if (dy == 0 && dx == -1) return 1;
  if (dy == 0 && dx == 1) return 2;
  if (dx == 0 && dy == -1) return 4;
  if (dx == 0 && dy == 1) return 8;
  return 0;
}

bool GimmickMoveTrainHandler::OnStart(BFRenderEvent* record) {
  if (record == nullptr || record->Type != BFRenderEventType::GimmickMoveTrain) return false;
  auto* r = static_cast<GimmickMoveTrainEvent*>(record);
  // The train and at least one passed block are required. The goal and mission blocks may be null
  // and are checked where they are used.
  if (r->TrainBlock == nullptr || r->PassedBlocks.empty()) return false;
  m_Path = r->Path;
  m_Frog = r->TrainBlock;
  m_Goal = r->EndBlock;
  m_Mission = r->GoalBlock;
  m_Way = &r->PassedBlocks;
  m_MissionIndex = r->MissionIndex;
  m_ReachesGoal = r->ReachedGoal;
  // Entry 0 is the cell the first jump leaves, so jumps count from 1. With a single passed block
  // no jump happens and the handler goes on to Goal.
  m_Step = 1;
  m_Phase = Phase::WaitDelay;
  m_Wait = Props().m_GimmickTrainMoveStartDelay;
  m_Ending = false;
  m_Clock = 0.0f;
  m_LastTimer = 0.0f;
  m_FloorHides.clear();
  return true;
}

BoardCoord GimmickMoveTrainHandler::NextOnPath(BoardCoord cell) const {
  if (m_Path == nullptr) return cell;
  const int32_t i = m_Path->IndexOf(cell.X, cell.Y);
  // The cell itself is returned when it is not on the path or is its last point. DirectionBit then
  // yields 0, which RefreshFrogCell takes as the end of the road.
  if (i < 0 || i + 1 >= m_Path->PointCount()) return cell;
  return m_Path->GetPoint(i + 1);
}

void GimmickMoveTrainHandler::StartFloorHide(BoardCoord cell, BFFrogRoadFloorAnim anim) {
  IBFGimmickEffects* fx = Gimmicks();
  if (fx == nullptr || !fx->HasFrogRoad(cell.X, cell.Y)) return;
  fx->SetFrogRoadRailOn(cell.X, cell.Y, false);
  fx->SetFrogRoadRailOffGroup(cell.X, cell.Y, false);
  const float length = fx->PlayFrogRoadFloor(cell.X, cell.Y, anim);
  // The end is stored on m_Clock rather than on the timer, which restarts between phases. A
  // negative clip length counts as 0.
  m_FloorHides.push_back({cell.X, cell.Y, m_Clock + std::max(0.0f, length), false});
}

void GimmickMoveTrainHandler::UpdateFloorHides() {
  IBFGimmickEffects* fx = Gimmicks();
  size_t kept = 0;
  for (FloorHide& h : m_FloorHides) {
    if (!h.Played) {
      // The update that passes the end only marks the entry and keeps it; the next one hides the
      // road and drops the entry by not copying it forward.
      h.Played = m_Clock >= h.End;
      m_FloorHides[kept++] = h;
      continue;
    }
    // A frame after the clip's end.
    if (fx != nullptr && fx->HasFrogRoad(h.X, h.Y)) fx->HideFrogRoad(h.X, h.Y);
  }
  m_FloorHides.resize(kept);
}

void GimmickMoveTrainHandler::RefreshFrogCell() {
  // Jump(s) leaves m_Step at s + 1, so this is the entry just landed on. Before the first jump it
  // is 0 and nothing is refreshed.
  const int32_t i = m_Step - 1;
  if (i < 1 || i >= Count() || Entry(i) == nullptr) return;
  const BoardCoord cell = Entry(i)->Position;
  IBFGimmickEffects* fx = Gimmicks();
  if (fx == nullptr || !fx->HasFrogRoad(cell.X, cell.Y)) return;
  const int32_t d = DirectionBit(cell, NextOnPath(cell));
  // When the path goes on from here, the floor is shown with a rail sprite for the direction of
  // the next cell; otherwise the floor fades out.
  if (d != 0) {
    fx->SetFrogRoadFloor(cell.X, cell.Y, true);
    fx->PlayFrogRoadFloor(cell.X, cell.Y, BFFrogRoadFloorAnim::Show);
    fx->SetFrogRoadRailOffSprite(cell.X, cell.Y, BFBoardSpriteNames::RailroadName(d, RailroadEndType::First));
  } else {
    StartFloorHide(cell, BFFrogRoadFloorAnim::Hide);
  }
}

void GimmickMoveTrainHandler::Jump(int32_t s) {
  const int32_t n = Count();
  const float clip = Context().Director != nullptr ? Context().Director->GetBlockAnimationLength(
                                                         m_Frog->Uid, BlockType::Frog, BlockObjectAnimKind::MoveShort)
                                                   : 0.0f;
  const BFBlockPropertyData& bp = BlockProps();
  const float duration = bp.GetFrogJumpTime(clip, n, s);
  // The exponent is the number of jumps still to come after this one. With n = 4 it is 2 for the
  // first jump, 1 for the second and 0 for the third, so the last jump runs at factor 1.
  const float speed = std::pow(bp.m_FrogSpeedFactorPerJump, static_cast<float>(std::max(0, n - 1 - s)));
  m_Wait = duration;

  const BFBlockEvent* from = Entry(s - 1);
  const BFBlockEvent* to = Entry(s);
  const BoardCoord fromCell = from != nullptr ? from->Position : m_Frog->Position;
  // Without a target entry the frog jumps on the spot, and without a source entry it starts from
  // the train block's own position.
  const BoardCoord toCell = to != nullptr ? to->Position : fromCell;
  if (IBFGimmickEffects* fx = Gimmicks(); fx != nullptr && fx->HasFrogRoad(fromCell.X, fromCell.Y))
    fx->SetFrogRoadRailOn(fromCell.X, fromCell.Y, false);
  // The first cell only fades out; cells the frog has since landed on use the clip that shows and
  // then hides.
  StartFloorHide(fromCell, s == 1 ? BFFrogRoadFloorAnim::Hide : BFFrogRoadFloorAnim::ShowAndHide);
  if (IBFGimmickEffects* fx = Gimmicks()) fx->UpdateFrogRoadRail(m_Path, toCell.X, toCell.Y);

  BFBlockViewRegistry* registry = Context().Registry;
  BFBlockView* frog = FindView(m_Frog->Uid);
  bool skippedSwap = false;
  if (to != nullptr && to->Kind != BlockKind::G_Frog) {
    // The block on the frog's way takes the frog's former cell.
    BFBlockView* other = FindView(to->Uid);
    if (other != nullptr && registry != nullptr) {
      // Goals and blocks fixed on the path play no swap motion, but the registry still moves them
      // to the frog's former cell below.
      if (to->Kind != BlockKind::G_FrogGoal && !to->FixedOnPath) {
        StartSwapSuccessState(other, toCell, fromCell, bp.GetFrogSwapDelay(duration), bp.GetFrogSwapMoveTime(duration),
                              false, true);
      }
      registry->PlaceView(other, fromCell.X, fromCell.Y);
    }
    // Tells the frog's move state that the block it jumps onto did not swap; a goal does not count
    // as such a block.
    skippedSwap = to->Kind != BlockKind::G_FrogGoal && to->FixedOnPath;
  }
  if (frog != nullptr) {
    auto* param = frog->GetStateParam<FrogMoveViewStateParam>();
    // Besides the two cells and the timing, the state learns whether this is the last jump: with n
    // = 4 that is s = 3.
    param->Set(static_cast<float>(fromCell.X), static_cast<float>(fromCell.Y), static_cast<float>(toCell.X),
               static_cast<float>(toCell.Y), speed, duration, s >= n - 1, skippedSwap, &bp.m_FrogMoveAnimCurve);
    frog->ChangeState(BFBlockViewStateType::FrogMove, param, true);
    if (registry != nullptr) registry->PlaceView(frog, toCell.X, toCell.Y);
  }
  // Steps on to the next entry. MovingEnd then waits for m_Wait, set to the jump's duration above.
  m_Step = s + 1;
  m_Phase = Phase::MovingEnd;
}

void GimmickMoveTrainHandler::EndHandler() {
  m_Ending = true;
  // Finishes at once when no floor is fading; otherwise m_Ending makes OnUpdate do nothing but
  // drain the list and then finish.
  if (m_FloorHides.empty()) Finish();
}

void GimmickMoveTrainHandler::OnUpdate() {
  // Adds only the time passed since the last update, so the floor clips keep their own time across
  // phases.
  m_Clock += GetTimer() - m_LastTimer;
  m_LastTimer = GetTimer();
  UpdateFloorHides();
  if (m_Ending) {
    if (m_FloorHides.empty()) Finish();
    return;
  }
  switch (m_Phase) {
    case Phase::WaitDelay:
      if (GetTimer() < m_Wait) return;
      // The start delay is waited once more in Moving.
      Restart();
      m_Phase = Phase::Moving;
      return;
    case Phase::Moving:
      if (GetTimer() < m_Wait) return;
      RefreshFrogCell();
      if (m_Step < Count()) {
        // The timer restarts before the jump, so the duration that Jump puts in m_Wait is measured
        // from the take-off.
        Restart();
        Jump(m_Step);
      } else {
        m_Phase = Phase::Goal;
        m_Wait = 0.0f;
      }
      return;
    case Phase::MovingEnd: {
      if (GetTimer() < m_Wait) return;
      // The block that was on the landing cell. An empty-coloured one is destroyed only now, when
      // the frog has arrived, and the others snap to the cell the registry gave them during the
      // jump.
      const BFBlockEvent* e = Entry(m_Step - 1);
      if (e != nullptr) {
        if (e->Color == BlockColor::Empty) PlayBlockDestroy(*e, false);
        BFBlockView* view = FindView(e->Uid);
        if (view != nullptr) view->SnapToCell();
        if (e->Kind == BlockKind::G_FrogGoal)
          if (IBFGimmickWidget* w = BFGimmickWidgetOf(view)) w->SetFrogGoalActive(false);
      }
      m_Phase = Phase::Moving;
      // With no wait left, the next update goes straight on to refresh the cell and start the next
      // jump.
      m_Wait = 0.0f;
      Restart();
      return;
    }
    case Phase::Goal:
      if (GetTimer() < m_Wait) return;
      m_Phase = Phase::WaitEnd;
      m_Wait = Props().m_GimmickTrainMoveEndDelay;
      Restart();
      // A train that reaches its goal ends from this branch, and m_Ending keeps later updates out
      // of the switch. WaitEnd is therefore played only by a train that stops short.
      if (m_ReachesGoal) {
        m_Wait = Props().m_GimmickTrainMoveGoalDirectDuration;
        PlayBlockDestroy(*m_Frog, false);
        if (m_Goal != nullptr) {
          // The goal is marked as a match origin before its destroy plays, while the frog was
          // destroyed without such a mark.
          m_Goal->SetMatchOrigin(true);
          PlayBlockDestroy(*m_Goal, false);
          if (IBFGimmickEffects* fx = Gimmicks()) fx->HideFrogRoad(m_Goal->Position.X, m_Goal->Position.Y);
          PlayShockWave(m_Goal->Position, ShockWaveShape::Circle, false, 0.0f);
        }
        PlaySound(IngameSoundKind::Gimmick_FrogOnGoal);
        // The flight to the mission is a separate follow-up event, filled in before it is
        // submitted. Without a mission block or a director the goal still plays, just without the
        // flight.
        if (m_Mission != nullptr && Context().Director != nullptr) {
          auto* flight =
              Context().Director->CreateEvent<MoveTargetMissionTrainEvent>(BFRenderEventType::MoveTargetMissionTrain);
          if (flight != nullptr) {
            flight->Set(m_Mission, m_MissionIndex);
            SubmitFollowUp(flight);
          }
        }
        EndHandler();
      }
      return;
    case Phase::WaitEnd:
      if (GetTimer() < m_Wait) return;
      // The train stopped short of its goal, so the rails are switched off on all passed cells
      // that have a road.
      if (IBFGimmickEffects* fx = Gimmicks())
        for (const BFBlockEvent* e : *m_Way)
          if (e != nullptr && fx->HasFrogRoad(e->Position.X, e->Position.Y))
            fx->SetFrogRoadRailOn(e->Position.X, e->Position.Y, false);
      EndHandler();
      return;
  }
}

void GimmickMoveTrainHandler::OnRelease() {
  // Stopped before the floor clips ended: the roads they were hiding go now.
  IBFGimmickEffects* fx = Gimmicks();
  // Entries still listed have not been hidden yet. After a normal end the list is empty and this
  // does nothing.
  for (const FloorHide& h : m_FloorHides)
    if (fx != nullptr && fx->HasFrogRoad(h.X, h.Y)) fx->HideFrogRoad(h.X, h.Y);
  m_FloorHides.clear();
  m_Path = nullptr;
  m_Frog = nullptr;
  m_Goal = nullptr;
  m_Mission = nullptr;
  m_Way = nullptr;
}

// --- warning ---

bool GimmickWarningTrainHandler::OnStart(BFRenderEvent* record) {
  if (record == nullptr || record->Type != BFRenderEventType::GimmickWarningTrain) return false;
  auto* r = static_cast<GimmickWarningTrainEvent*>(record);
  if (Context().Registry != nullptr)
    if (IBFGimmickWidget* w = BFGimmickWidgetOf(Context().Registry->GetViewAtCell(r->X, r->Y))) w->PlayFrogWarning();
  // Nothing is waited for, and the start succeeds even when the cell has no gimmick widget to play
  // the warning.
  return true;
}

// --- move railroad ---

bool GimmickMoveRailroadHandler::OnStart(BFRenderEvent* record) {
  if (record == nullptr || record->Type != BFRenderEventType::GimmickMoveRailroad) return false;
  auto* r = static_cast<GimmickMoveRailroadEvent*>(record);
  // Points into the record's own list, so the cells are not copied.
  m_Cells = &r->PathPoints;
  m_Path = r->Path;
  m_Phase = Phase::WaitDelay;
  m_Wait = Props().m_GimmickRailroadMoveStartDelay;
  return true;
}

void GimmickMoveRailroadHandler::OnUpdate() {
  switch (m_Phase) {
    case Phase::WaitDelay:
      if (GetTimer() < m_Wait) return;
      // Only the timer is reset; m_Wait keeps its value, so MoveCell waits the start delay again.
      // With a delay of 0.5 the rails change after about 1.0.
      ResetTimer();
      m_Phase = Phase::MoveCell;
      return;
    case Phase::MoveCell:
      if (GetTimer() < m_Wait) return;
      if (IBFGimmickEffects* fx = Gimmicks()) {
        // The rails of the record's cells are switched on first, then the rail is updated at each
        // point of the path. Without an effects object both are skipped, but the timing runs on.
        for (const BoardCoord& c : *m_Cells)
          if (fx->HasFrogRoad(c.X, c.Y)) fx->SetFrogRoadRailOn(c.X, c.Y, true);
        if (m_Path != nullptr)
          for (const BoardCoord& p : m_Path->Points) fx->UpdateFrogRoadRail(m_Path, p.X, p.Y);
      }
      // The move's duration is waited after the rails have changed, measured from the reset below.
      m_Wait = Props().m_GimmickRailroadMoveDuration;
      m_Phase = Phase::WaitEnd;
      ResetTimer();
      return;
    case Phase::WaitEnd:
      if (GetTimer() >= m_Wait) Finish();
      return;
  }
}

void GimmickMoveRailroadHandler::OnRelease() {
  // Both point at data the handler does not own, so they are dropped rather than freed.
  m_Cells = nullptr;
  m_Path = nullptr;
}
