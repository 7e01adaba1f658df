/*
 * Plays the moments around the turns, one handler per kind of record. OnStart copies what it needs
 * from the record and starts the effects; the instant handlers do all their work there, while the
 * others go on in OnUpdate, timed by GetTimer(), until they call Finish(). Effects, screen and
 * board are tested before use, so without them the phases still run through to Finish(). The two
 * multi-round handlers share StartScroll, which sets the wait, and FinishScroll, which brings the
 * views back to the model's window.
 */
#include "game/presentation/handlers/direction_handlers.h"

#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/data/tag_categories.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_widget.h"
#include "game/pipeline/board_director.h"
#include "game/presentation/effects/effect_sound.h"
#include "game/presentation/handlers/board_effects.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/match_records.h"
#include "game/rules/model/score_calculator.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/mission_events.h"

// --- finish time ---

int32_t FinishTimeMakeSpecialBlockRemainMoveTurnHandler::GradePointsFor(BlockKind kind) {
  // Without the category table a change earns 0 points, the same as a kind that is not one of the
  // four special types below.
  const BFIngameCommonCategory* points = BFSingleton<BFIngameCommonCategory>::Instance();
  if (points == nullptr) return 0;
  switch (BFScoreCalculator::SpecialTypeCode(kind)) {
    case BFScoreType::MakeSpecialBlockFish:
      return points->GradePointPerMakeSpecialBlockFish;
    case BFScoreType::MakeSpecialBlockStripe:
      return points->GradePointPerMakeSpecialBlockStripe;
    case BFScoreType::MakeSpecialBlockCandyBomb:
      return points->GradePointPerMakeSpecialBlockCandyBomb;
    case BFScoreType::MakeSpecialBlockCandyRainbow:
      return points->GradePointPerMakeSpecialBlockCandyRainbow;
    default:
      return 0;
  }
}

bool FinishTimeMakeSpecialBlockRemainMoveTurnHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<FinishTimeMakeSpecialBlockRemainMoveTurnEvent*>(record);
  // Borrowed from the record, not copied. It must not be used after the record goes back, so both
  // the change in OnUpdate and OnRelease set it to null.
  m_Block = r->Block;
  m_Kind = r->MadeKind;
  m_Phase = 0;
  IBFDirectionScreen* screen = Screen();
  if (screen != nullptr) screen->DecMoveTurnCount();
  if (m_Block != nullptr) {
    // The flight runs from the move counter to the block's cell; without a screen it starts at the
    // world origin.
    if (IBFDirectionEffects* fx = Fx())
      fx->FinishTimeMoveToTarget(screen != nullptr ? screen->MoveTurnLabelWorldPos() : engine::Vector3::Zero(),
                                 CellPoint(m_Block->Position), m_Block->Color);
  }
  return true;
}

// Phase 0 waits for the flight and then changes the block; phase 1 holds for a short delay before
// finishing. A null block skips the visuals but keeps the timing and the points.
void FinishTimeMakeSpecialBlockRemainMoveTurnHandler::OnUpdate() {
  const BFGamePropertyData& p = Props();
  if (m_Phase == 0) {
    if (GetTimer() <= p.m_FinishDirectChangeRandomSpecialBlockMoveTime) return;
    if (m_Block != nullptr) {
      ApplyBlockEvent(*m_Block);
      // The view is looked up by Uid after the event has been applied, and either the view or its
      // widget may be missing; the sound and the match effect play regardless.
      if (BFBlockView* view = FindView(m_Block->Uid); view != nullptr && view->Widget() != nullptr)
        view->Widget()->PlayHighlight();
      PlaySound(IngameSoundKind::Block_MakeSpecialBlock);
      if (IBFBoardEffects* fx = Effects()) fx->BlockMatch(CellWorld(m_Block->Position));
      // The render manager gives the snapshot back with the record.
      m_Block = nullptr;
    }
    const BFStagePlayState* state = Context().PlayState;
    // Points are added only for a cleared stage, and not while the endless finish-time debug
    // setting is on.
    if (state != nullptr && state->IsCleared && !p.m_DebugInfiniteFinishTimeDirect) {
      if (IBFDirectionScreen* screen = Screen()) screen->AddGradePoint(GradePointsFor(m_Kind));
    }
    m_Phase = 1;
    // Restarts the clock so that the closing delay counts from the change, not from the start of
    // the flight.
    ResetTimer();
    return;
  }
  if (GetTimer() > p.m_FinishTimeChangeSpecialBlockProcessDelayTime) Finish();
}

// --- grade points ---

bool GradePointPlusHandler::OnStart(BFRenderEvent* record) {
  m_Points = static_cast<GradePointPlusEvent*>(record)->Points;
  return true;
}

void GradePointPlusHandler::OnUpdate() {
  if (IBFDirectionScreen* screen = Screen()) screen->AddGradePoint(m_Points);
  // Finishing in the same update keeps the points from being added twice.
  Finish();
}

GradePointAddDirectHandler::Grade GradePointAddDirectHandler::ForGrade(int32_t grade) {
  // Grades -1 and 0 share the default sound and text, so falling short of the first threshold
  // looks the same as reaching it.
  switch (grade) {
    case 1:
      return {IngameSoundKind::Common_GradePointAddSound02, 615170};
    case 2:
      return {IngameSoundKind::Common_GradePointAddSound03, 615426};
    default:
      return {IngameSoundKind::Common_GradePointAddSound01, 614914};
  }
}

bool GradePointAddDirectHandler::OnStart(BFRenderEvent* record) {
  m_Points = static_cast<GradePointAddDirectEvent*>(record)->Points;
  return true;
}

void GradePointAddDirectHandler::OnUpdate() {
  // The index of the last ascending threshold the points reach; -1 below the first.
  int32_t grade = -1;
  // The list must be ascending, because the loop stops at the first threshold above the points.
  // With 100, 200, 300 and 250 points, 100 and 200 count and 300 stops it, giving grade 1. A
  // threshold equal to the points counts as reached, and an empty list leaves -1.
  for (const int32_t threshold : Props().m_GradePointDirectValueList) {
    if (threshold > m_Points) break;
    ++grade;
  }
  const Grade shown = ForGrade(grade);
  PlaySound(shown.Sound);
  if (IBFDirectionScreen* screen = Screen()) screen->ShowTalkBalloon(shown.TextId);
  Finish();
}

// --- warnings and endings ---

bool ImpossibleSwapBlockWarningHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ImpossibleSwapBlockWarningEvent*>(record);
  if (IBFDirectionEffects* fx = Fx()) fx->ImpossibleSwapWarning(CellPoint(r->Cell), r->WallBlocked);
  return true;
}

bool ImpossibleSelectBlockWarningHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ImpossibleSelectBlockWarningEvent*>(record);
  if (IBFDirectionEffects* fx = Fx()) fx->ImpossibleSelectWarning(CellPoint(r->Cell));
  return true;
}

bool NotMatchForceGameEndHandler::OnStart(BFRenderEvent* /*record*/) {
  if (IBFDirectionEffects* fx = Fx()) fx->NotMatchForceGameEnd();
  return true;
}

bool GameWinLoseAnimHandler::OnStart(BFRenderEvent* record) {
  const bool win = static_cast<GameWinLoseAnimEvent*>(record)->IsWin;
  IBFDirectionEffects* fx = Fx();
  if (win) {
    if (fx != nullptr) fx->GameWinAnim();
    // The wait is set whether or not the animation could be played, so the ending takes the same
    // time without effects.
    m_Wait = Props().m_DelayGameWinTime;
  } else {
    if (fx != nullptr) fx->GameLoseAnim();
    m_Wait = Props().m_DelayGameLoseTime;
  }
  return true;
}

void GameWinLoseAnimHandler::OnUpdate() {
  // Updates come only after the start's frame, so a wait of 0 still lasts a frame.
  if (GetTimer() >= m_Wait) Finish();
}

// --- stage start and explanation ---

bool StageStartDirectHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<StageStartDirectEvent*>(record);
  m_LockStart = r->TutorialPending;
  m_FirstUpdate = false;
  // Stays 0 when there are no effects; the handler then finishes on its second update, the first
  // being used to restart the timer.
  m_Duration = 0.0f;
  IBFDirectionScreen* screen = Screen();
  if (IBFDirectionEffects* fx = Fx()) {
    std::vector<engine::Vector3> icons;
    const BFStagePlayState* state = Context().PlayState;
    const int32_t missions = state != nullptr ? state->MissionCount() : 0;
    icons.reserve(static_cast<size_t>(missions));
    // A missing screen still yields one entry per mission, at zero, so the list's indices keep
    // matching the mission indices.
    for (int32_t i = 0; i < missions; ++i)
      icons.push_back(screen != nullptr ? screen->MissionIconWorldPos(i) : engine::Vector3::Zero());
    const engine::Vector3 source = screen != nullptr ? screen->WeaponRootWorldPos() : engine::Vector3::Zero();
    m_Duration = fx->StageStartDirectMatch(state, icons, m_LockStart, r->BoostIds, source);
  }
  if (m_LockStart && screen != nullptr) screen->SetActiveStartGameLocker(true);
  return true;
}

void StageStartDirectHandler::OnUpdate() {
  if (!m_FirstUpdate) {
    // The direction's time counts from the first frame it is shown.
    m_FirstUpdate = true;
    ResetTimer();
    return;
  }
  if (GetTimer() < m_Duration) return;
  // The mission icons are switched on only after the direction has run its full time.
  if (IBFDirectionScreen* screen = Screen()) screen->SetActiveMissionIconAll(true);
  Finish();
}

bool MakeSpecialBlockExplainHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MakeSpecialBlockExplainEvent*>(record);
  IBFDirectionEffects* fx = Fx();
  // Without effects or a group there is nothing to explain, and the handler still reports a normal
  // start.
  if (fx == nullptr || !r->Group.has_value()) return true;
  const MatchGroup& group = *r->Group;
  // The middle of the group's cells, its origin counted with them.
  engine::Vector3 sum = CellPoint(group.Origin);
  // Starts at 1 for the origin, so the offsets must leave the origin out or it would weigh double.
  // An origin at (2,3) with offsets (1,0) and (2,0) sums three points and divides by 3, which on
  // an even grid is the centre of cell (3,3).
  float count = 1.0f;
  if (group.Offsets != nullptr) {
    for (const BoardCoord offset : *group.Offsets) {
      sum = sum + CellPoint({group.Origin.X + offset.X, group.Origin.Y + offset.Y});
      count += 1.0f;
    }
  }
  const engine::Vector3 centre{sum.x / count, sum.y / count, 0.0f};
  // A swap along a row changes X and is passed as horizontal; one along a column keeps X and is
  // not.
  fx->SpecialBlockMakeExplain(group.Shape, centre, group.Source.X != group.Target.X, r->Input);
  return true;
}

// --- multi-round scrolls ---

void BFMultiRoundHandler::StartScroll(bool nextRound, int32_t rows) {
  const BFGamePropertyData& p = Props();
  IBFDirectionScreen* screen = Screen();
  const float rowsMoved = static_cast<float>(rows);
  // The second curve is for long moves to a next round only; the scroll back to the start uses the
  // first curve however many rows it covers.
  const engine::AnimationCurve& curve =
      nextRound && rows >= p.m_NextRoundStartRoundCurve02MoveY ? p.m_NextRoundCurve02 : p.m_NextRoundCurve01;
  // A fixed minimum plus a share per row: with a minimum of 0.5 and 0.1 per row, 4 rows take 0.9
  // s.
  const float duration =
      nextRound ? p.m_NextRoundMoveDurationMinTime + p.m_NextRoundMoveDurationPerMoveY * rowsMoved
                : p.m_NextRoundMoveToStartDurationMinTime + p.m_NextRoundMoveToStartDurationPerMoveY * rowsMoved;
  // The computed duration stands in when there is no screen; otherwise the length the screen
  // reports replaces it.
  float length = duration;
  if (screen != nullptr) {
    screen->SetActiveMultiLineBGTop(true);
    length = screen->PlayMultiRoundBoardDirect(curve, duration);
  }
  m_Wait = length + 0.1f;
}

// Narrows the shown rows to the model's window, undoing any wider range set for the scroll.
// Without a board there is no window to follow, so nothing changes.
void BFMultiRoundHandler::FinishScroll() {
  const BFBoardModel* board = Context().Board;
  if (board == nullptr) return;
  if (IBFDirectionScreen* screen = Screen()) {
    screen->UpdateCellGradientColor(board->MinX(), board->MaxX(), board->MinY(), board->MaxY());
    screen->UpdateCellActive(board->MinY(), board->MaxY());
  }
  if (IBoardEventSink* sink = Context().Director) sink->ShowViewsInRows(board->MinY(), board->MaxY());
}

bool NextStageRoundHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<NextStageRoundEvent*>(record);
  m_Rows = r->MovedRows;
  m_StaticPanels = r->WholeRound;
  m_Phase = 0;
  m_Wait = 0.0f;
  // The rows left behind stay shown while the board scrolls away from them.
  const BFBoardModel* board = Context().Board;
  if (board == nullptr) return true;
  // The range joins the old window to the new one. If rows 0 to 8 give way to rows 9 to 17,
  // PrevTop is 0 and MaxY() is 18, so rows 0 to 17 stay shown until FinishScroll cuts them to 9 to
  // 17.
  if (IBFDirectionScreen* screen = Screen()) screen->UpdateCellActive(r->PrevTop, board->MaxY());
  if (IBoardEventSink* sink = Context().Director) sink->ShowViewsInRows(r->PrevTop, board->MaxY());
  return true;
}

void NextStageRoundHandler::OnUpdate() {
  IBFDirectionScreen* screen = Screen();
  // Phase 0 hides the supply images if there are any, phase 1 waits for that and starts the
  // scroll, and the last phase follows the scroll to its end.
  switch (m_Phase) {
    case 0:
      m_Wait = 0.0f;
      m_Phase = 1;
      if (m_StaticPanels && screen != nullptr && screen->IsExistSupplyImageType()) {
        screen->HideSupplyImageAll(Props().m_NextRoundHideSupplyImageDuration);
        m_Wait = Props().m_NextRoundHideSupplyImageDuration;
      }
      return;
    case 1:
      if (GetTimer() <= m_Wait) return;
      StartScroll(true, m_Rows);
      if (m_StaticPanels && screen != nullptr) screen->SetPanelStaticMode(true);
      // StartScroll has just replaced m_Wait with the scroll's own wait, so the clock must restart
      // here or the time spent hiding images would be taken off it.
      ResetTimer();
      m_Phase = 2;
      return;
    default: {
      if (screen != nullptr) screen->MovingCellGradientColor();
      if (GetTimer() <= m_Wait) return;
      const BFBoardModel* board = Context().Board;
      if (screen != nullptr) {
        // The window's bottom is exclusive, so MaxY() equal to Height() means the last row is in
        // view and no further rows lie below.
        if (board != nullptr && board->MaxY() == board->Height()) screen->SetActiveMultiLineBGBottom(false);
        if (m_StaticPanels) screen->SetPanelStaticMode(false);
      }
      FinishScroll();
      Finish();
      return;
    }
  }
}

bool MoveToStartMultiRoundHandler::OnStart(BFRenderEvent* /*record*/) {
  const BFBoardModel* board = Context().Board;
  // Counts the rows below the model's window: a height of 27 with MaxY() at 9 gives 18. Without a
  // board it is 0, which leaves just the minimum duration.
  m_Rows = board != nullptr ? board->Height() - board->MaxY() : 0;
  m_Phase = 0;
  m_Wait = 0.0f;
  return true;
}

void MoveToStartMultiRoundHandler::OnUpdate() {
  IBFDirectionScreen* screen = Screen();
  // There is no hiding step here, so the scroll starts on the first update and phase 1 waits it
  // out.
  if (m_Phase == 0) {
    StartScroll(false, m_Rows);
    if (screen != nullptr) {
      screen->SetPanelStaticMode(true);
      screen->SetBlockPanelStaticMode(true);
    }
    ResetTimer();
    m_Phase = 1;
    return;
  }
  if (screen != nullptr) screen->MovingCellGradientColor();
  if (GetTimer() <= m_Wait) return;
  if (screen != nullptr) {
    // Brings back the supply images that a move to the next round may have hidden, over the same
    // duration.
    screen->ShowSupplyImageAll(Props().m_NextRoundHideSupplyImageDuration);
    // Turns off the top background that StartScroll switched on; the move to the next round leaves
    // it on.
    screen->SetActiveMultiLineBGTop(false);
    screen->SetPanelStaticMode(false);
    screen->SetBlockPanelStaticMode(false);
  }
  FinishScroll();
  Finish();
}
