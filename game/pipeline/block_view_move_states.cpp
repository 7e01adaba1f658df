#include "game/pipeline/block_view_move_states.h"

#include "game/pipeline/block_view.h"
#include "game/pipeline/block_widget.h"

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
    ResetElapsed();
  }
  // A zero duration lands on the first moving frame.
  const float t = m_Move.Duration > 0.0f ? GetElapsed() / m_Move.Duration : 1.0f;
  if (t >= 1.0f) {
    View()->SetCellPosition(m_Move.ToX, m_Move.ToY);
    View()->SetScale(1.0f);
    Finish();
    return;
  }
  const float c = std::clamp(t, 0.0f, 1.0f);
  const engine::Vector2 p = Lerp(m_Move.FromX, m_Move.FromY, m_Move.ToX, m_Move.ToY, c);
  View()->SetCellPosition(p.x, p.y);
  if (m_Move.ScaleUp) View()->SetScale(std::sin(t * kPi) * (m_Move.MaxScale - 1.0f) + 1.0f);
}

bool SwapFailedViewState::OnEnter(BFBlockViewStateParam* record) {
  const auto& p = *static_cast<SwapFailedViewStateParam*>(record);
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
  if (IBFBlockWidget* widget = View()->Widget()) widget->ResetReserveSwapTransferRoot();
}

void SwapFailedViewState::OnUpdate() {
  if (m_Duration <= GetElapsed()) Finish();
}

engine::Vector2 FullStepDownViewState::PathPosition(const std::vector<BFBlockFallStep>& steps, float t, bool* done) {
  if (done != nullptr) *done = false;
  if (steps.empty()) {
    if (done != nullptr) *done = true;
    return {0, 0};
  }
  const BFBlockFallStep& first = steps.front();
  if (t <= static_cast<float>(first.Step)) return first.From.ToVector2();
  for (const BFBlockFallStep& s : steps) {
    const float start = static_cast<float>(s.Step);
    const float end = static_cast<float>(std::max(s.EndStep, s.Step) + 1);
    if (t < start) return s.From.ToVector2();
    if (t < end) {
      const float f = (t - start) / (end - start);
      return Lerp(static_cast<float>(s.From.X), static_cast<float>(s.From.Y), static_cast<float>(s.To.X),
                  static_cast<float>(s.To.Y), f);
    }
  }
  if (done != nullptr) *done = true;
  return steps.back().To.ToVector2();
}

bool FullStepDownViewState::OnEnter(BFBlockViewStateParam* record) {
  const auto& p = *static_cast<FullStepDownViewStateParam*>(record);
  m_Steps.clear();
  if (p.Steps != nullptr) m_Steps.assign(p.Steps->begin(), p.Steps->end());
  m_SecondsPerStep = p.SecondsPerStep > 0.0f ? p.SecondsPerStep : 0.0f;
  m_Animated = p.Animated;
  SetSpeed(p.TimeScale);
  SetUseSmoothDelta(false);
  if (!m_Steps.empty()) {
    const engine::Vector2 start = m_Steps.front().From.ToVector2();
    View()->SetCellPosition(start.x, start.y);
  }
  return true;
}

void FullStepDownViewState::OnExit() {
  // Whatever happened on the way, the block rests on its cell.
  View()->SnapToCell();
  View()->SetScale(1.0f);
  m_Steps.clear();
}

void FullStepDownViewState::OnUpdate() {
  bool done = !m_Animated || m_SecondsPerStep <= 0.0f;
  engine::Vector2 p{static_cast<float>(View()->X), static_cast<float>(View()->Y)};
  if (!done) p = PathPosition(m_Steps, GetElapsed() / m_SecondsPerStep, &done);
  if (done) {
    // Whether it shows on its cell was settled when the fall started.
    View()->SnapToCell();
    Finish();
    return;
  }
  View()->SetCellPosition(p.x, p.y);
}

bool MakeSpecialBlockViewState::OnEnter(BFBlockViewStateParam* record) {
  m_Move = *static_cast<MakeSpecialBlockViewStateParam*>(record);
  m_From = {static_cast<float>(View()->X), static_cast<float>(View()->Y)};
  return true;
}

void MakeSpecialBlockViewState::OnUpdate() {
  const float t = GetElapsed() - m_Move.StartTime;
  if (t < 0.0f) return;
  const float a = m_Move.MoveTime > 0.0f ? std::min(1.0f, t / m_Move.MoveTime) : 1.0f;
  if (!m_Move.Maker) {
    const engine::Vector2 p = Lerp(m_From.x, m_From.y, m_Move.TargetX, m_Move.TargetY, a);
    View()->SetCellPosition(p.x, p.y);
  }
  if (a < 1.0f) return;
  if (!m_Move.Maker) View()->SetVisible(false);
  Finish();
}
