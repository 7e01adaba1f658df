/*
 * Moves a block's widget over the board during a turn by turning a state's elapsed time into cell
 * positions, scales and visibility on its view. Each state takes what it needs from its record on
 * entry, works in its updates and calls Finish when the movement is over. The swap and the flight
 * into a special block interpolate here, while the failed swap hands its motion to the widget and
 * only times it. The fall gives its path to a BFStepDownMotion and answers its callbacks for
 * showing, depth, pipes, portals and landing.
 */
#include "game/pipeline/block_view_move_states.h"

#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_widget.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
constexpr int32_t kInFrontDepth = 20;

engine::Vector2 Lerp(float ax, float ay, float bx, float by, float t) {
  return {ax + (bx - ax) * t, ay + (by - ay) * t};
}
}  // namespace

bool SwapSuccessViewState::OnEnter(BFBlockViewStateParam* record) {
  // Copied by value, so refilling the record later does not change a swap that is already running.
  m_Move = *static_cast<SwapSuccessViewStateParam*>(record);
  m_Waiting = m_Move.Delay > 0.0f;
  if (m_Move.ScaleUp) View()->ModSpriteDepth(kInFrontDepth);
  return true;
}

void SwapSuccessViewState::OnExit() { View()->ResetSpriteDepth(); }

void SwapSuccessViewState::OnUpdate() {
  if (m_Waiting) {
    if (GetElapsed() < m_Move.Delay) return;
    m_Waiting = false;
    // The move is timed from the end of the wait, not from entry. With a delay of 0.1 and a frame
    // at 0.13, the 0.03 beyond the delay is dropped and the move begins at its first cell.
    ResetElapsed();
  }
  // A zero duration lands on the first moving frame.
  const float t = m_Move.Duration > 0.0f ? GetElapsed() / m_Move.Duration : 1.0f;
  // The end writes the exact target and a scale of 1, so no remainder of the interpolation or the
  // swell is left on the widget.
  if (t >= 1.0f) {
    View()->SetCellPosition(m_Move.ToX, m_Move.ToY);
    View()->SetScale(1.0f);
    Finish();
    return;
  }
  const float c = std::clamp(t, 0.0f, 1.0f);
  const engine::Vector2 p = Lerp(m_Move.FromX, m_Move.FromY, m_Move.ToX, m_Move.ToY, c);
  View()->SetCellPosition(p.x, p.y);
  // Half a sine wave: 1 at both ends and MaxScale in the middle. With MaxScale 1.2, t = 0.25 gives
  // about 1.14 and t = 0.5 gives 1.2.
  if (m_Move.ScaleUp) View()->SetScale(std::sin(t * kPi) * (m_Move.MaxScale - 1.0f) + 1.0f);
}

bool SwapFailedViewState::OnEnter(BFBlockViewStateParam* record) {
  const auto& p = *static_cast<SwapFailedViewStateParam*>(record);
  // Without a widget nothing leans, but the state still lasts its full duration, so the turn's
  // timing is the same.
  if (IBFBlockWidget* widget = View()->Widget()) {
    // Rows grow downwards while the widget's y grows upwards.
    widget->PlayReserveSwapLocalPosition(p.Duration,
                                         {(p.ToX - p.FromX) * p.MoveFactor, -((p.ToY - p.FromY) * p.MoveFactor)});
  }
  m_Duration = p.Duration;
  if (p.Raise) View()->ModSpriteDepth(kInFrontDepth);
  return true;
}

void SwapFailedViewState::OnExit() {
  View()->ResetSpriteDepth();
  // Takes back the lean even when the state is left before the widget's motion has ended.
  if (IBFBlockWidget* widget = View()->Widget()) widget->ResetReserveSwapTransferRoot();
}

void SwapFailedViewState::OnUpdate() {
  if (m_Duration <= GetElapsed()) Finish();
}

bool FullStepDownViewState::OnEnter(BFBlockViewStateParam* record) {
  const auto& p = *static_cast<FullStepDownViewStateParam*>(record);
  // Has to be set before Props() is called, which prefers it to the game's singleton.
  m_Properties = p.Properties;
  const BFGamePropertyData* props = Props();
  // Stands in for a null Steps; being static, it outlives any reference taken to it. An empty path
  // leaves the view on its own cell.
  static const std::vector<BFBlockFallStep> kNoSteps;
  m_Board = p.Board;
  m_Motion.Setup(p.Steps != nullptr ? *p.Steps : kNoSteps, p.Board,
                 props != nullptr ? props->m_BlockFulldownstepMoveSecondPerTurn : 0.16f);
  m_Motion.SetVisual(this);
  m_Motion.SetProperties(props);
  m_Effects = p.Effects;
  m_DepthRaised = m_Landed = false;
  m_LastPortalIndex = m_LastPipeIndex = -1;
  m_LandingDirection = BoardDirection::Top;
  const std::vector<BFBlockFallStep>& path = m_Motion.Path();
  if (!path.empty()) {
    const BoardCoord from = path.front().From;
    View()->SetCellPosition(static_cast<float>(from.X), static_cast<float>(from.Y));
    // Kept for FinishFall, which needs a bounce direction when the motion ends without OnLand.
    m_LandingDirection = path.back().ToDirection;
  }
  View()->ArmBounce();
  m_StaysHidden = p.StaysHidden;
  View()->SetVisible(p.VisibleAtStart && !m_StaysHidden);
  // A view that stays hidden counts as already shown, which keeps FinishFall from making it
  // visible at the end.
  m_Shown = p.VisibleAtStart || m_StaysHidden;
  m_Animated = p.Animated;
  SetSpeed(p.Speed);
  m_FreezeTime = props != nullptr ? props->m_BlockFulldownstepFreezeTime : 0.0f;
  m_Phase = Phase::Freeze;
  return true;
}

void FullStepDownViewState::OnExit() {
  m_Effects = nullptr;
  if (m_DepthRaised) View()->ResetSpriteDepth();
  // The path is read before Release below. A fall that is cut short therefore still leaves the
  // widget on the last cell of its path.
  const std::vector<BFBlockFallStep>& path = m_Motion.Path();
  if (!path.empty()) {
    const BoardCoord to = path.back().To;
    View()->SetCellPosition(static_cast<float>(to.X), static_cast<float>(to.Y));
  } else {
    View()->SnapToCell();
  }
  View()->StopScaleTween();
  m_Motion.Release();
  m_Board = nullptr;
}

void FullStepDownViewState::OnUpdate() {
  if (!m_Animated) {
    // Set before FinishFall so that it skips the bounce and the drop sound.
    m_Landed = true;
    FinishFall();
    return;
  }
  if (m_Phase == Phase::Freeze) {
    // The motion starts next frame with the time left over from this one.
    if (GetElapsed() >= m_FreezeTime) {
      // With a freeze of 0.05 and 0.06 elapsed, the motion starts with 0.01 on its clock.
      AddElapsed(-m_FreezeTime);
      m_Phase = Phase::Stepdown;
    }
    return;
  }
  // Advance is given the total time since the freeze ended, not the length of this frame.
  if (m_Motion.Advance(GetElapsed())) FinishFall();
}

void FullStepDownViewState::OnStepShown() {
  if (m_StaysHidden) return;
  View()->SetVisible(true);
  // The fade plays only on the first shown step of a block that started hidden; m_Shown holds it
  // back on later steps.
  if (!m_Shown) View()->PlayFallAlphaShow();
  m_Shown = true;
}

void FullStepDownViewState::OnRaiseDepth() {
  // The slide passes over its neighbours; the depth stays raised until the fall ends.
  View()->ModSpriteDepth(kInFrontDepth);
  m_DepthRaised = true;
}

void FullStepDownViewState::OnPosition(engine::Vector2 cell) { View()->SetCellPosition(cell.x, cell.y); }

const BFGamePropertyData* FullStepDownViewState::Props() const {
  return m_Properties != nullptr ? m_Properties : BFSingleton<BFGamePropertyData>::Instance();
}

void FullStepDownViewState::OnPipeScale(const BFBlockFallStep& step, float localTime) {
  const BFGamePropertyData* props = Props();
  if (props == nullptr) return;
  const float pipeScale = View()->Kind == BlockKind::G_Duck1x1 ? props->m_FullstepdownPipeScaleForBigSprite
                                                               : props->m_FullstepdownPipeScale;
  switch (step.PipeKind) {
    case FallStepPipeKind::PipeSrc:
      if (localTime >= props->m_FullstepdownPipeSrcStartTurnInterval) PlayPipeScale(step.Step, 1.0f);
      break;
    case FallStepPipeKind::PipeDest:
      if (localTime >= props->m_FullstepdownPipeDestStartTurnInterval) PlayPipeScale(step.Step, pipeScale);
      break;
    case FallStepPipeKind::PipeAll:
      PlayPipeScale(step.Step, pipeScale);
      break;
    default:
      PlayPipeScale(step.Step, 1.0f);
      break;
  }
}

void FullStepDownViewState::PlayPipeScale(int32_t index, float scale) {
  // The first call for a step wins: later calls with the same index are ignored, so the tween is
  // not restarted while the step lasts.
  if (index == m_LastPipeIndex) return;
  m_LastPipeIndex = index;
  const BFGamePropertyData* props = Props();
  View()->PlayScaleTween(props != nullptr ? props->m_FullstepdownPipeScaleDuration : 0.16f, scale);
}

void FullStepDownViewState::OnPortal(const BFBlockFallStep& step) {
  // Plays once per portal step. An index of -1 is refused, as it is also the value that means no
  // effect has played yet.
  if (m_Effects == nullptr || !step.ThroughPortal || step.Step == -1 || step.Step == m_LastPortalIndex) return;
  m_LastPortalIndex = step.Step;
  m_Effects->PlayPortalEffect(step.From, step.To);
}

void FullStepDownViewState::OnLand(BoardCoord /*cell*/, int32_t rows, BoardDirection direction) {
  m_Landed = true;
  // The sound depends on the bounce: when StartBounce refuses, the landing is silent too.
  if (View()->StartBounce(rows, direction)) PlayDropSound();
  FinishFall();
}

void FullStepDownViewState::FinishFall() {
  if (!m_Shown) {
    // A block that ends above the visible rows stays hidden.
    const std::vector<BFBlockFallStep>& path = m_Motion.Path();
    // Without a board or a path there is nothing to test against, so the block is shown.
    const bool inWindow = m_Board == nullptr || path.empty() || m_Board->IsInWindow(path.back().To.X, path.back().To.Y);
    if (inWindow) {
      View()->SetVisible(true);
      m_Shown = true;
    }
  }
  if (!m_Landed) {
    // Reached when no OnLand came; the rows fallen are not known here, so the bounce takes the
    // height of one row.
    if (View()->StartBounce(1, m_LandingDirection)) PlayDropSound();
    m_Landed = true;
  }
  Finish();
}

void FullStepDownViewState::PlayDropSound() {
  if (!m_StaysHidden && m_Effects != nullptr && BFBoardBlock::IsPlayColor(View()->Color)) m_Effects->PlayDropSound();
}

bool MakeSpecialBlockViewState::OnEnter(BFBlockViewStateParam* record) {
  m_Move = *static_cast<MakeSpecialBlockViewStateParam*>(record);
  // The flight starts from the view's registered cell, not from where the widget was last drawn.
  m_From = {static_cast<float>(View()->X), static_cast<float>(View()->Y)};
  return true;
}

void MakeSpecialBlockViewState::OnUpdate() {
  const float t = GetElapsed() - m_Move.StartTime;
  if (t < 0.0f) return;
  // With StartTime 0.1 and MoveTime 0.2, an elapsed time of 0.2 gives a = 0.5. A MoveTime of zero
  // arrives at once.
  const float a = m_Move.MoveTime > 0.0f ? std::min(1.0f, t / m_Move.MoveTime) : 1.0f;
  if (!m_Move.Maker) {
    const engine::Vector2 p = Lerp(m_From.x, m_From.y, m_Move.TargetX, m_Move.TargetY, a);
    View()->SetCellPosition(p.x, p.y);
  }
  if (a < 1.0f) return;
  // Hidden only; the view keeps its uid and its place in the registry until hidden views are
  // recycled.
  if (!m_Move.Maker) View()->SetVisible(false);
  if (m_Move.Maker && m_Move.Effects != nullptr) m_Move.Effects->PlayMadeSpecial(*View());
  Finish();
}
