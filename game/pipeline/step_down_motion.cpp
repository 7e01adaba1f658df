/*
 * Turns elapsed seconds into a position along a block's fall path and reports it to the visual.
 * Advance converts time to a step clock, and Move first lets a saved one-step run or side slide
 * finish before it looks at the step the clock points to. Straight runs, one-step ends and slides
 * each keep their own flag and saved step between calls, and all of them end in Land. Setup must
 * precede Advance, which has to be called with growing times because the state only moves forward.
 */
#include "game/pipeline/step_down_motion.h"

#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"

#include <cmath>
#include <limits>

namespace {
// Truncates toward zero, with the range tested first because casting an out-of-range float is
// undefined. The negated comparisons also catch NaN, which gives the minimum.
int32_t WholeSteps(float p) {
  if (!(p > static_cast<float>(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
  if (!(p < static_cast<float>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(p));
}
}  // namespace

// Looked up on every call: the given tuning wins, then the game's singleton, then built-in
// defaults, so a motion works even with no data loaded.
const BFGamePropertyData& BFStepDownMotion::Props() const {
  if (m_Properties != nullptr) return *m_Properties;
  if (const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance()) return *p;
  static const BFGamePropertyData kDefaults;
  return kDefaults;
}

void BFStepDownMotion::Setup(const std::vector<BFBlockFallStep>& steps, const BFBoardModel* board,
                             float secondsPerStep) {
  // The steps are copied, but the board is only borrowed and must stay alive until Release or the
  // next Setup.
  m_Path.assign(steps.begin(), steps.end());
  m_Board = board;
  m_SecondsPerStep = secondsPerStep;
  m_Done = m_Landed = m_DepthRaised = false;
  m_StraightEndPending = m_OnStraightRun = m_Sliding = m_SlideAfterStraight = false;
  m_Offset = 0.0f;
  m_LastLandingIndex = -1;
  m_LastLandingCell = {-1, -1};
}

void BFStepDownMotion::Release() {
  m_Path.clear();
  m_Board = nullptr;
}

bool BFStepDownMotion::Advance(float seconds) {
  if (m_Done) return true;
  // Tuning with no time per step lands the block at once.
  float p = m_SecondsPerStep > 0.0f ? seconds / m_SecondsPerStep : std::numeric_limits<float>::max();
  // The offset gathered by earlier runs shifts the clock. With 0.16 seconds per step, 0.4 seconds
  // is step 2.5, and an offset of 0.5 makes it 3.0.
  if (m_Offset > 0.0f) p += m_Offset;
  Move(p);
  // Running past the path ends the motion without a landing, so Done() can be true while Landed()
  // is false.
  if (!BFBoardUtil::IsFallNearEnd(m_Path, WholeSteps(p))) m_Done = true;
  return m_Done;
}

void BFStepDownMotion::Move(float p) {
  const int32_t i = WholeSteps(p);
  const BFBlockFallStep step = BFBoardUtil::FindFallStep(m_Path, i);
  // A true result means the saved step has already placed the block for this call. On false, any
  // leftover has been closed and the current step is handled below.
  if (CheckStraightEnd(step, p) || UpdateSideSlide(step, p)) {
    m_OnStraightRun = false;
    return;
  }
  if (!BFBoardUtil::IsEmptyFallStep(step)) {
    if (m_Visual != nullptr) m_Visual->OnStepShown();
    if (BFBoardUtil::IsStraightFallStep(step)) {
      StartStraightRun(step, p);
    } else {
      if (m_Sliding) m_SlideAfterStraight = false;
      m_SavedSlide = step;
      m_Sliding = true;
      UpdateSideSlide(step, p);
    }
  } else if (m_OnStraightRun) {
    UpdateStraightRun(m_RunStart, m_RunEnd, p);
  }
}

void BFStepDownMotion::StartStraightRun(const BFBlockFallStep& step, float p) {
  m_SlideAfterStraight = false;
  m_OnStraightRun = true;
  const BFBlockFallStep start = m_Board != nullptr ? BFBoardUtil::FindRunStart(m_Path, step, *m_Board) : step;
  const BFBlockFallStep end = BFBoardUtil::FindRunEnd(m_Path, step);
  // A one-step run is not followed as a run: its end is saved and later calls finish it through
  // CheckStraightEnd.
  if (BFBoardUtil::SameStepIndex(start, end)) {
    m_StraightEndPending = true;
    m_OnStraightRun = false;
    m_SavedEnd = end;
  }
  UpdateStraightRun(start, end, p);
  if (m_OnStraightRun) {
    m_RunStart = start;
    m_RunEnd = end;
  }
}

void BFStepDownMotion::UpdateStraightRun(const BFBlockFallStep& start, const BFBlockFallStep& end, float p) {
  const BFFallPathPoint r = BFBoardUtil::FallPathPosition(Props(), m_Path, start, end, p);
  if (BFBoardUtil::IsAtCoord(r.Position.x, r.Position.y, end.To)) {
    if (m_OnStraightRun) {
      const BFBlockFallStep next = BFBoardUtil::FindNextTurnStep(m_Path, end);
      if (!BFBoardUtil::IsEmptyFallStep(next)) {
        // The next turn starts on the line this run ended on: the clock jumps to it.
        m_OnStraightRun = false;
        // Added to m_Offset rather than p, so the jump takes effect from the next Advance.
        m_Offset += BFBoardUtil::SameLineFallDelay(next, end, p);
      }
    }
    if (BFBoardUtil::IsFallFinished(m_Path, end.Step)) {
      m_OnStraightRun = false;
      // The row count includes both ends: a run from step 3 to step 6 lands with 4 rows.
      Land(end.To, end.Step, end.Step - start.Step + 1, end.ToDirection);
    }
  }
  SetPosition(r.Position);
  if (!BFBoardUtil::IsEmptyFallStep(r.Step)) Effects(r.Step, r.Fraction);
}

bool BFStepDownMotion::CheckStraightEnd(const BFBlockFallStep& step, float p) {
  if (!m_StraightEndPending) return false;
  const int32_t i = WholeSteps(p);
  if (BFBoardUtil::IsStraightFallStep(step)) {
    m_SlideAfterStraight = true;
    const BFBlockFallStep s = m_SavedEnd;
    const bool finished = BFBoardUtil::IsFallFinished(m_Path, s.Step);
    // The saved end may play through its own step and the one after. With s.Step 3, whole steps 3
    // and 4 continue it, while step 5 snaps the block to the end of the step.
    if (i - s.Step < 2) {
      const engine::Vector2 pos = BFBoardUtil::FallStepPosition(Props(), s, p);
      SetPosition(pos);
      Effects(s, p - static_cast<float>(s.Step));
      if (BFBoardUtil::IsAtCoord(pos.x, pos.y, s.To)) {
        if (finished) Land(s.To, i, 1, s.ToDirection);
        m_StraightEndPending = false;
      }
      return true;
    }
    SetPosition(BFBoardUtil::FallStepSideOffset(Props(), s, 0.0f, 1.0f));
    if (finished) Land(s.To, i, 1, s.ToDirection);
  }
  m_StraightEndPending = false;
  return false;
}

bool BFStepDownMotion::UpdateSideSlide(const BFBlockFallStep& step, float p) {
  if (!m_Sliding) return false;
  const int32_t i = WholeSteps(p);
  const BFBlockFallStep s = m_SavedSlide;
  // The path has already turned toward another column, so the slide is dropped without landing.
  // Clearing the landing cell keeps Land's column test from rejecting a later landing.
  if (step.From.X != step.To.X && step.To.X != s.To.X) {
    m_Sliding = m_SlideAfterStraight = false;
    m_LastLandingCell = {-1, -1};
    return false;
  }
  const bool finished = BFBoardUtil::IsFallFinished(m_Path, s.Step);
  if (i - s.Step <= 0) {
    if (!m_DepthRaised) {
      m_DepthRaised = true;
      if (m_Visual != nullptr) m_Visual->OnRaiseDepth();
    }
    // The overshoot a straight run had reached fades out along the slide.
    const float c = m_SlideAfterStraight ? BFBoardUtil::FallEase(Props(), 1.0f) - 1.0f : 0.0f;
    const float local = p - static_cast<float>(s.Step);
    const engine::Vector2 pos = BFBoardUtil::FallStepSideOffset(Props(), s, c, local);
    SetPosition(pos);
    Effects(s, local);
    if (pos.y != static_cast<float>(s.To.Y)) return true;
    if (finished) {
      Land(s.To, i, 1, s.ToDirection);
    } else {
      m_LastLandingCell = {-1, -1};
    }
    m_Sliding = m_SlideAfterStraight = false;
    return true;
  }
  // The clock has passed the slide's step, so the block is put at its end with no overshoot.
  // Returning false lets Move handle the current step in the same call.
  m_Sliding = m_SlideAfterStraight = false;
  SetPosition(BFBoardUtil::FallStepSideOffset(Props(), s, 0.0f, 1.0f));
  if (finished) {
    Land(s.To, i, 1, s.ToDirection);
    return false;
  }
  m_LastLandingCell = {-1, -1};
  return false;
}

void BFStepDownMotion::SetPosition(engine::Vector2 cell) {
  if (m_Visual != nullptr) m_Visual->OnPosition(cell);
}

void BFStepDownMotion::Effects(const BFBlockFallStep& step, float localTime) {
  if (m_Visual == nullptr) return;
  m_Visual->OnPipeScale(step, localTime);
  m_Visual->OnPortal(step);
}

bool BFStepDownMotion::Land(BoardCoord cell, int32_t index, int32_t rows, BoardDirection direction) {
  // One landing per fall: a second one at the same step or in the same column is the same.
  if (index == m_LastLandingIndex || cell.X == m_LastLandingCell.X) return false;
  m_Landed = true;
  m_Done = true;
  m_LastLandingCell = cell;
  m_LastLandingIndex = index;
  if (m_Visual != nullptr) m_Visual->OnLand(cell, rows, direction);
  return true;
}
