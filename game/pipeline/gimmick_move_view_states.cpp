/*
 * Animates special blocks over several frames: timed clips, a mouse sliding inside a sweater
 * widget, a frog's jump, and belt and balloon moves along a list of steps. OnEnter copies what it
 * needs from the record, OnUpdate derives a position or phase from the elapsed time and calls
 * Finish, and OnExit undoes what the state changed on the view or widget. Phased states reset the
 * elapsed time at each change, so each phase measures from zero. Path positions are in cells,
 * whereas the mouse's offsets are in the widget's local units.
 */
#include "game/pipeline/gimmick_move_view_states.h"

#include "game/pipeline/block_view.h"
#include "game/pipeline/block_widget.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/gimmick_widget.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kInFrontDepth = 20;

// Without a curve progress is linear. The result is not clamped and the callers end their move
// once it reaches 1, so a curve must get to 1 and ends the move early if it does so sooner.
float Progress(const engine::AnimationCurve* curve, float t) { return curve != nullptr ? curve->Evaluate(t) : t; }

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * t; }

// Gives the cell just beyond the given side, in cell units; rows grow downwards, so Top subtracts
// from y.
engine::Vector2 OffBoard(engine::Vector2 cell, MovingwalkSide side) {
  switch (side) {
    case MovingwalkSide::Left:
      return {cell.x - 1.0f, cell.y};
    case MovingwalkSide::Right:
      return {cell.x + 1.0f, cell.y};
    case MovingwalkSide::Top:
      return {cell.x, cell.y - 1.0f};
    case MovingwalkSide::Bottom:
      return {cell.x, cell.y + 1.0f};
    case MovingwalkSide::None:
      break;
  }
  return cell;
}

// Linear along the steps by list position, one step per unit of t.
engine::Vector2 StepsPosition(const std::vector<BFBlockFallStep>& steps, float t, bool* done) {
  *done = false;
  // The zero position only fills the result; callers check for an empty path before using it.
  if (steps.empty()) {
    *done = true;
    return {0, 0};
  }
  // The whole part of t picks the step and the rest is the way through it: t = 2.25 is a quarter
  // through the third step. Negative t is raised to 0 because it cannot be cast to an unsigned
  // index.
  const auto index = static_cast<size_t>(std::max(0.0f, t));
  if (index >= steps.size()) {
    *done = true;
    return steps.back().To.ToVector2();
  }
  const BFBlockFallStep& s = steps[index];
  return Lerp(s.From.ToVector2(), s.To.ToVector2(), std::clamp(t - static_cast<float>(index), 0.0f, 1.0f));
}

}  // namespace

// Gives null for a null view and for a widget without the gimmick interface, so callers have to
// test the result.
IBFGimmickWidget* BFGimmickWidgetOf(const BFBlockView* view) {
  if (view == nullptr) return nullptr;
  return dynamic_cast<IBFGimmickWidget*>(view->Widget());
}

// --- GimmickExecute ---

bool GimmickExecuteViewState::OnEnter(BFBlockViewStateParam* record) {
  const auto& p = *static_cast<GimmickExecuteViewStateParam*>(record);
  m_Kind = p.Kind;
  m_Wait = p.Wait;
  m_Phase = Phase::Wait;
  return true;
}

void GimmickExecuteViewState::OnExit() {
  if (IBFGimmickWidget* w = BFGimmickWidgetOf(View())) w->StopAnimation();
}

void GimmickExecuteViewState::OnUpdate() {
  switch (m_Phase) {
    case Phase::Wait:
      if (GetElapsed() < m_Wait) return;
      ResetElapsed();
      m_Phase = Phase::Process;
      return;
    case Phase::Process:
      if (m_Kind == BlockKind::G_HeartRingBox) {
        IBFGimmickWidget* w = BFGimmickWidgetOf(View());
        if (w != nullptr)
          w->PlayBlockObjectAnimation(BlockType::HeartRingBox, BlockObjectAnimKind::Execute, 1.0f, true);
        // m_Wait held the start delay until now and is reused for the clip's length. Without a
        // widget it is 0, and WaitEnd finishes on the next update.
        m_Wait = w != nullptr ? w->GetBlockObjectAnimationLength(BlockType::HeartRingBox, BlockObjectAnimKind::Execute)
                              : 0.0f;
      }
      ResetElapsed();
      m_Phase = Phase::WaitEnd;
      return;
    case Phase::WaitEnd:
      if (GetElapsed() >= m_Wait) Finish();
      return;
  }
}

// --- GimmickChangeValue ---

bool GimmickChangeValueViewState::OnEnter(BFBlockViewStateParam* /*record*/) {
  m_Length = 0.0f;
  if (IBFGimmickWidget* w = BFGimmickWidgetOf(View())) {
    w->PlayBlockObjectAnimation(BlockType::HeartRingBox, BlockObjectAnimKind::Damage, 1.0f, true);
    m_Length = w->GetBlockObjectAnimationLength(BlockType::HeartRingBox, BlockObjectAnimKind::Damage);
  }
  return true;
}

void GimmickChangeValueViewState::OnExit() {
  if (IBFGimmickWidget* w = BFGimmickWidgetOf(View())) w->StopAnimation();
}

void GimmickChangeValueViewState::OnUpdate() {
  // Without a gimmick widget the length stays 0, so the state ends as soon as some time has
  // passed.
  if (GetElapsed() > m_Length) Finish();
}

// --- MouseMove ---

bool MouseMoveViewState::OnEnter(BFBlockViewStateParam* record) {
  const auto& p = *static_cast<MouseMoveViewStateParam*>(record);
  m_Curve = p.Curve;
  // Looked up once and kept for the whole move; OnExit drops the pointer so that it does not
  // outlast the state.
  m_Sweater = BFGimmickWidgetOf(View());
  m_Duration = 0.0f;
  if (m_Sweater != nullptr) {
    m_Sweater->PlayBlockObjectAnimation(BlockType::Sweater, BlockObjectAnimKind::MoveShort, 1.0f, true);
    m_Duration = m_Sweater->GetBlockObjectAnimationLength(BlockType::Sweater, BlockObjectAnimKind::MoveShort);
  }
  const float cw = Layout() != nullptr ? static_cast<float>(Layout()->CellWidth()) : 1.0f;
  // Cell width on both axes; rows grow downwards, the widget's y upwards.
  m_Delta = {(p.ToX - p.FromX) * cw, -((p.ToY - p.FromY) * cw)};
  // Starts one cell away from the widget's origin, on the side the mouse comes from. Moving from
  // (2, 3) to (3, 3) with cells 80 wide, the offset is (-80, 0) and the delta (80, 0), so the
  // mouse ends at the origin.
  m_StartOffset =
      Layout() != nullptr ? Layout()->DirectionVector(p.FromX, p.FromY, p.ToX, p.ToY) : engine::Vector2{0, 0};
  return true;
}

void MouseMoveViewState::OnExit() { m_Sweater = nullptr; }

void MouseMoveViewState::OnUpdate() {
  // A clip of length 0 ends on the first step.
  const float a = m_Duration > 0.0f ? Progress(m_Curve, GetElapsed() / m_Duration) : 1.0f;
  if (a >= 1.0f) {
    if (m_Sweater != nullptr) {
      m_Sweater->PlayBlockObjectAnimation(BlockType::Sweater, BlockObjectAnimKind::MoveLong, 1.0f, true);
      m_Sweater->SetSweaterMouseLocalPosition(m_StartOffset + m_Delta);
    }
    Finish();
    return;
  }
  if (m_Sweater != nullptr) m_Sweater->SetSweaterMouseLocalPosition(m_StartOffset + m_Delta * a);
}

// --- FrogMove ---

bool FrogMoveViewState::OnEnter(BFBlockViewStateParam* record) {
  // The whole record is copied because OnUpdate reads these values on later frames.
  m_Jump = *static_cast<FrogMoveViewStateParam*>(record);
  if (IBFGimmickWidget* w = BFGimmickWidgetOf(View()))
    w->PlayBlockObjectAnimation(BlockType::Frog, BlockObjectAnimKind::MoveShort, m_Jump.AnimSpeed, true);
  return true;
}

void FrogMoveViewState::OnExit() { View()->ResetSpriteDepth(); }

void FrogMoveViewState::OnUpdate() {
  const float a = m_Jump.Duration > 0.0f ? Progress(m_Jump.Curve, GetElapsed() / m_Jump.Duration) : 1.0f;
  if (a >= 1.0f) {
    // Sets the exact target, since a curve may go past 1 on the last frame.
    View()->SetCellPosition(m_Jump.ToX, m_Jump.ToY);
    View()->SetScale(1.0f);
    if (IBFGimmickWidget* w = BFGimmickWidgetOf(View())) {
      w->PlayFrogJumpParticles(m_Jump.ExParticles);
      if (m_Jump.PlayLongMove) w->PlayBlockObjectAnimation(BlockType::Frog, BlockObjectAnimKind::MoveLong, 1.0f, true);
    }
    Finish();
    return;
  }
  View()->SetCellPosition(m_Jump.FromX + (m_Jump.ToX - m_Jump.FromX) * a,
                          m_Jump.FromY + (m_Jump.ToY - m_Jump.FromY) * a);
}

// --- MovingwalkMove ---

bool MovingwalkMoveViewState::IsOutsideStep(const BFBlockFallStep& step) {
  // A portal also joins distant cells, but its step does not travel around the board's edge.
  // Otherwise a distance above 1 counts as outside: (8, 3) to (0, 3) gives 8, while neighbouring
  // cells give 1.
  if (step.ThroughPortal) return false;
  return std::abs(step.From.X - step.To.X) + std::abs(step.From.Y - step.To.Y) > 1;
}

engine::Vector2 MovingwalkMoveViewState::PathPosition(const std::vector<BFBlockFallStep>& steps, float t,
                                                      engine::Vector2 exit, engine::Vector2 entry, bool* outside,
                                                      bool* done) {
  *outside = false;
  const engine::Vector2 linear = StepsPosition(steps, t, done);
  // Must precede the indexing below: not being done guarantees that the step index is inside the
  // list.
  if (*done) return linear;
  const auto index = static_cast<size_t>(std::max(0.0f, t));
  const BFBlockFallStep& s = steps[index];
  if (!IsOutsideStep(s)) return linear;
  *outside = true;
  // Off the board to the exit point in the first half, in from the entry point in the second.
  const float f = t - static_cast<float>(index);
  // For a step from (8, 3) to (0, 3) with exit (9, 3) and entry (-1, 3), f = 0.25 gives x = 8.5
  // and f = 0.75 gives x = -0.5. The jump between the two sides happens at the halfway point.
  if (f <= 0.5f) return Lerp(s.From.ToVector2(), exit, std::clamp(2.0f * f, 0.0f, 1.0f));
  return Lerp(entry, s.To.ToVector2(), std::clamp(2.0f * (f - 0.5f), 0.0f, 1.0f));
}

bool MovingwalkMoveViewState::OnEnter(BFBlockViewStateParam* record) {
  const auto& p = *static_cast<MovingwalkMoveViewStateParam*>(record);
  m_Steps.clear();
  if (p.Steps != nullptr) m_Steps.assign(p.Steps->begin(), p.Steps->end());
  m_Tuning = p.Tuning;
  m_Exit = m_Entry = {0, 0};
  // One exit and entry pair serves the whole path and comes from its first outside step, so a path
  // should hold at most one such step.
  for (const BFBlockFallStep& s : m_Steps) {
    if (!IsOutsideStep(s)) continue;
    m_Exit = OffBoard(s.From.ToVector2(), p.ExitSide);
    m_Entry = OffBoard(s.To.ToVector2(), p.EntrySide);
    break;
  }
  SetSpeed(1.0f);
  m_Phase = Phase::Wait;
  return true;
}

// Another state may replace this one in mid-move, so scale and speed are restored here as well as
// at the path's end.
void MovingwalkMoveViewState::OnExit() {
  View()->ResetSpriteDepth();
  View()->SetScale(1.0f);
  SetSpeed(1.0f);
}

void MovingwalkMoveViewState::OnUpdate() {
  switch (m_Phase) {
    case Phase::Wait:
      if (GetElapsed() < m_Tuning.WaitTime) return;
      m_Phase = Phase::Moving;
      // The whole belt move lasts about one step time however many cells it covers.
      SetSpeed(static_cast<float>(std::max<size_t>(1, m_Steps.size())));
      // Drops the waiting time so that t starts at 0; the fall through then places the view in
      // this same update.
      ResetElapsed();
      [[fallthrough]];
    case Phase::Moving: {
      // Counts steps: at 0.1 seconds per step, an elapsed time of 0.25 gives t = 2.5. Without a
      // step time t equals the step count, which ends the path at once.
      const float t =
          m_Tuning.SecondsPerStep > 0.0f ? GetElapsed() / m_Tuning.SecondsPerStep : static_cast<float>(m_Steps.size());
      bool outside = false;
      bool done = false;
      const engine::Vector2 at = PathPosition(m_Steps, t, m_Exit, m_Entry, &outside, &done);
      if (done) {
        if (m_Steps.empty()) {
          View()->SnapToCell();
        } else {
          View()->SetCellPosition(at.x, at.y);
        }
        View()->SetScale(1.0f);
        // Back to normal before EndDelay, which would otherwise run faster by the number of steps.
        SetSpeed(1.0f);
        ResetElapsed();
        m_Phase = Phase::EndDelay;
        return;
      }
      View()->SetCellPosition(at.x, at.y);
      if (outside) {
        // The fraction of t is the way through the current step, so the scale curve spans one
        // whole outside step from 0 to 1.
        const float f = std::min(t - static_cast<float>(static_cast<int32_t>(t)), 1.0f);
        View()->SetScale(m_Tuning.OutsideScale != nullptr ? m_Tuning.OutsideScale->Evaluate(f) : 1.0f);
      }
      return;
    }
    case Phase::EndDelay:
      if (m_Tuning.EndDelay <= GetElapsed()) Finish();
      return;
  }
}

// --- BalloonMove ---

bool BalloonMoveViewState::OnEnter(BFBlockViewStateParam* record) {
  const auto& p = *static_cast<BalloonMoveViewStateParam*>(record);
  m_Steps.clear();
  if (p.Steps != nullptr) m_Steps.assign(p.Steps->begin(), p.Steps->end());
  m_Tuning = p.Tuning;
  m_ShowOnMove = p.ShowOnMove;
  m_HideAtEnd = p.HideAtEnd;
  // The view is made visible only when the move begins, so it is put at the path's start
  // beforehand and does not appear elsewhere first.
  if (m_ShowOnMove && !m_Steps.empty()) {
    const engine::Vector2 from = m_Steps.front().From.ToVector2();
    View()->SetCellPosition(from.x, from.y);
  } else {
    View()->ModSpriteDepth(kInFrontDepth);
  }
  m_Phase = Phase::Wait;
  return true;
}

void BalloonMoveViewState::OnExit() { View()->ResetSpriteDepth(); }

void BalloonMoveViewState::OnUpdate() {
  switch (m_Phase) {
    case Phase::Wait:
      if (GetElapsed() < m_Tuning.WaitTime) return;
      m_Phase = Phase::Moving;
      if (m_ShowOnMove) View()->SetVisible(true);
      ResetElapsed();
      [[fallthrough]];
    case Phase::Moving: {
      // Unlike the belt move, the speed is left alone, so longer paths take longer: 4 steps at 0.2
      // seconds each last 0.8 seconds.
      const float t =
          m_Tuning.SecondsPerStep > 0.0f ? GetElapsed() / m_Tuning.SecondsPerStep : static_cast<float>(m_Steps.size());
      bool done = false;
      const engine::Vector2 at = StepsPosition(m_Steps, t, &done);
      if (done) {
        if (m_Steps.empty()) {
          View()->SnapToCell();
        } else {
          View()->SetCellPosition(at.x, at.y);
        }
        // The balloon left the board.
        if (m_HideAtEnd) View()->SetVisible(false);
        ResetElapsed();
        m_Phase = Phase::EndDelay;
        return;
      }
      View()->SetCellPosition(at.x, at.y);
      return;
    }
    case Phase::EndDelay:
      // The delay still runs after the view was hidden, keeping the state active until it has
      // passed.
      if (m_Tuning.EndDelay <= GetElapsed()) Finish();
      return;
  }
}
