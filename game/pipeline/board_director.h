#pragma once
// The single door between the stage logic and the presentation. The board logic takes a
// pooled record of a kind (CreateEvent), fills it and submits it (SubmitEvent); a few
// presentations that need the whole board are built here (the Emit operations). The director
// keeps the Busy flag the phases wait on and answers the timing questions of the resolver.
//
// Two modes show nothing new: Suspended (headless play, the computer player, tests and the
// replay of a resumed stage: every timing is 0 and no Emit takes a record) and FinishSkipped
// (the player skipped the finish-time bonus). A record refused in either mode is kept until
// the end of the step, because the resolver may go on filling a record after submitting it;
// ReleaseRefusedEvents then gives back its snapshots and returns it to its pool.
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "game/data/board_types.h"
#include "game/pipeline/board_event_sink.h"
#include "game/pipeline/presentation_sinks.h"
#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"
#include "game/rules/records/render_factory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BFBoardBlock;
class BFBoardModel;
class BFBlockViewRegistry;
class BFGamePropertyData;

class BFBoardDirector final : public IBFBoardRecordSink, public IBoardEventSink {
 public:
  using IBFBoardRecordSink::CreateEvent;

  // Blocks handed to each frame of the spread view creation.
  static constexpr int32_t kViewsPerFrame = 5;

  static constexpr int32_t kPrewarmDeep = 180;

  BFBoardDirector() = default;
  ~BFBoardDirector();
  BFBoardDirector(const BFBoardDirector&) = delete;
  BFBoardDirector& operator=(const BFBoardDirector&) = delete;

  // Records of kinds 1 and 5 are prewarmed 180 deep, every other kind once. The queue and
  // the views may be null (nothing is played, nothing has a view); a submission without a
  // queue is refused like one in a quiet mode.
  bool Setup(BFBoardModel* board, const BFGamePropertyData* properties, IBFRenderQueue* queue = nullptr,
             IBFBoardViewQuery* views = nullptr);
  // The same with the stage's block views, which the director also creates, finds by cell
  // for the overlay masks and changes all at once.
  bool Setup(BFBoardModel* board, const BFGamePropertyData* properties, IBFRenderQueue* queue,
             BFBlockViewRegistry* registry);
  // The board view's corner overlays the refreshes paint; without one they paint nothing.
  // Every Setup forgets them (set them after it).
  void SetOverlayGrid(IBFCellOverlayGrid* overlays) { m_Overlays = overlays; }
  // The fall time estimate simulates this motion; without one it makes the path motion itself.
  void SetFallMotion(std::unique_ptr<IBFFallMotion> motion) { m_FallMotion = std::move(motion); }

  // Once per frame: releases the refused records of the frame's steps, then (unless
  // Suspended) steps the queue and updates Busy. The cell overlays are not redrawn here: each
  // handler redraws the corners around the cells whose overlay it changed.
  void UpdateFrame() override;
  void StopAll();
  void Reset();
  // Gives back every record it holds and forgets board, queue and views.
  void Release();

  bool IsSuspended() const { return m_Suspended; }
  // A director set up while suspended makes its pool when it is first resumed: headless play
  // never presents, and a whole game would otherwise pay for hundreds of unused records.
  void SetSuspended(bool suspended) {
    m_Suspended = suspended;
    if (!suspended && m_PrewarmPending) Prewarm();
  }
  bool IsFinishSkipped() const { return m_FinishSkipped; }
  void SetFinishSkipped(bool skipped) { m_FinishSkipped = skipped; }
  // Headless: nothing is shown and every timing is 0.
  bool SkipsPresentation() const { return m_Suspended; }
  // Something was submitted and has not finished playing.
  bool IsBusy() const { return m_Busy; }
  // Busy with more than failed-swap bounces, so the player's next drag waits; false while
  // Suspended.
  bool IsBusyExceptSwapFailed() const;
  // Either block's view is playing a state that holds it.
  bool IsEitherViewBusy(uint32_t uidA, uint32_t uidB) const;

  // --- records ---
  // A pooled record of the kind (a new one when the pool has none); null for a kind outside
  // 1 .. 101. Works in every mode.
  BFRenderEvent* CreateEvent(BFRenderEventType type) override;
  // Null, logged, when T is not the kind's record class; the record goes back to its pool.
  template <class T>
  T* CreateEvent(BFRenderEventType type);
  // Queues the record and sets Busy. Refused (false) while Suspended or FinishSkipped or
  // without a queue: the record stays intact for its filler until ReleaseRefusedEvents.
  bool SubmitEvent(BFRenderEvent* record) override;
  bool TakesRecords() const override { return !m_Suspended && !m_FinishSkipped && m_Queue != nullptr; }
  // End of a resolution step: every refused record gives its snapshots back (each once, also
  // when several records share one) and returns to its pool.
  void ReleaseRefusedEvents() override;
  int32_t RefusedEventCount() const { return static_cast<int32_t>(m_Refused.size()); }

  // For the render queue: a finished record goes back to its pool (reset, snapshots left to
  // the handler that played it) ...
  void ReturnEvent(BFRenderEvent* record);
  // ... and a record dropped unplayed gives its snapshots back first.
  void DiscardEvent(BFRenderEvent* record);
  const BFRenderEventPool& EventPool() const { return m_Pool; }
  // Records made so far, pooled or lent out.
  int32_t RecordCount() const { return static_cast<int32_t>(m_Records.size()); }

  // --- queries ---
  // 0 while Suspended.
  float GetMaxPendingDelay() const;
  float GetRenderTime() const override { return GetMaxPendingDelay(); }
  // 0 while Suspended or when the uid has no view.
  float GetBlockAnimationLength(uint32_t uid, BlockType type, BlockObjectAnimKind anim) const override;
  // Seconds the block's fall takes on screen, starting after startDelay, at the given speed;
  // 0 while Suspended or when the block has no fall steps.
  float EstimateFallTime(const BFBoardBlock* block, float startDelay, float speed);
  float GetFallPresentationTime(const BFBoardBlock* block, float freeze, float timeScale) override {
    return EstimateFallTime(block, freeze, timeScale);
  }
  // Flight times between the two cells' world positions; 0 while Suspended.
  float GetBeeTravelTime(BoardCoord from, BoardCoord to) const;
  float GetFirecrackerTravelTime(BoardCoord from, BoardCoord to) const;
  float GetFishTravelTime(BoardCoord from, BoardCoord to) const override;
  float GetBeeFlightTime(BoardCoord from, BoardCoord to) const override { return GetBeeTravelTime(from, to); }
  float GetFirecrackerFlightTime(BoardCoord from, BoardCoord to) const override {
    return GetFirecrackerTravelTime(from, to);
  }
  float GetFishFlightTime(BoardCoord from, BoardCoord to) const override { return GetFishTravelTime(from, to); }

  // --- records built here; none takes a record while Suspended ---
  void EmitSwapSuccess(uint32_t uidA, uint32_t uidB) override;
  // Only when both blocks have a view and neither view is busy.
  void EmitSwapFailed(uint32_t uidA, uint32_t uidB);
  void EmitEmotionForcePlay(bool rowsTopDown);
  void EmitCustomFulldownArrow();
  void EmitNotMatchForceGameEnd();
  // The hand's feedback: a swap refused by a wall between the cells (wall) or a drag from a
  // block that cannot move; a tap on a block the skill or item in hand does not take.
  void EmitImpossibleSwapBlockWarning(BoardCoord cell, bool wall);
  void EmitImpossibleSelectBlockWarning(BoardCoord cell);
  // The flight that shows a charged weapon, when the screen says it is due; whether it was
  // submitted (the input phase then waits a frame).
  bool EmitReadyForActiveSkill();
  void SetActiveSkillDirectQuery(std::function<bool()> needed) { m_ActiveSkillDirectNeeded = std::move(needed); }
  void EmitGameWinLoseAnim();
  void EmitGimmickWarningTrain(BoardCoord cell, float delay);
  void EmitTrainWarning(BoardCoord cell, float delay) override { EmitGimmickWarningTrain(cell, delay); }
  // A snapshot of every marked plain block of the active window, columns outer.
  void EmitShuffle(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY, float delay) override;
  // A path for every block of the window that has fall steps, columns outer.
  void EmitMovingWalk() override;
  void EmitMoveBalloon() override;
  // A path for every block of columns 0 .. MaxX - 1 and rows 0 .. MaxY - 1 (rows above the
  // window included), moving or not; the fall speeds up with the cascade's step-down count.
  void EmitFullStepDown(int32_t cascadeStepDownCount);

  // --- cell overlays (board_director_overlays.cpp) ---
  // Masks of overlay vertex (x, y) from the block views on the four cells around it; with
  // windowCheck a cell outside the board's active window never carries the feature.
  CornerMask PropCornerMask(int32_t x, int32_t y, bool windowCheck, BlockPropKind prop) const override;
  CornerMask PropExtCornerMask(int32_t x, int32_t y, bool windowCheck, BlockPropExtKind propExt) const;
  CornerMask KindCornerMask(int32_t x, int32_t y, bool windowCheck, BlockKind kind) const override;
  // Neighbours of cell (x, y) whose view has the kind and the same first gimmick value as set
  // up as the given view.
  SideMask MushroomSideMask(int32_t x, int32_t y, const BFBlockView* view, BlockKind kind) const override;
  void RefreshJellyOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) override;
  void RefreshBrickOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) override;
  void RefreshLinkBrickOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) override;
  void RefreshCementOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) override;
  void RefreshChocolateOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) override;
  void RefreshMushroomSprites(int32_t x0, int32_t x1, int32_t y0, int32_t y1) override;
  // Jelly, brick, link brick, chocolate, mushroom and cement over the whole overlay grid ...
  void RefreshAllCellOverlays();
  // ... or one family per frame, each followed by a wait for the end of the frame.
  engine::Routine RefreshAllCellOverlaysSpread();
  void ApplyBlockEvent(const BFBlockEvent* snapshot) override;

  // --- block views (board_director_views.cpp) ---
  // Every block of the whole grid (columns outer), at once, then the overlays; nothing while
  // Suspended. The registry is expected to hold no views.
  void CreateViewsForBoard();
  // Whether the director was set up with the stage's block views.
  bool HasViews() const { return m_Registry != nullptr; }
  // Every view back to the registry's pool (before the views are made again).
  void ReleaseAllViews();
  // The same spread over frames: the views, then the overlays one family per frame.
  engine::Routine CreateViewsForBoardSpread();
  // One view per snapshot, placed, drawn and in its opening state; the snapshots go back to
  // their pool. The spread form makes five per frame and opens every hit gimmick, cuckoos
  // included, in its hit state.
  void CreateViews(const BFBlockEventList& snapshots);
  engine::Routine CreateViewsSpread(BFBlockEventList snapshots);
  // The view bound to the uid; null for uid 0 or without views.
  BFBlockView* CreateView(uint32_t uid);
  // Views in the possible-swap hint go back to idle; nothing while Suspended.
  void RefreshAllViews();
  void StopFrogHighlights();
  void HighlightFrogsInRow(int32_t y);
  // Grey mode for the blocks' views (and the cement overlays when one carries cement).
  void FlagBlockViews(const std::vector<BFBoardBlock*>* blocks);
  void ClearGrayViews();
  void SetCementOverlaysGray(bool on);
  void StopIdleParticles();
  // Block visuals show exactly for rows top - 1 .. bottom.
  void ShowViewsInRows(int32_t top, int32_t bottom) override;

 private:
  void Prewarm();
  BFBlockEventList BoardSnapshot() const;
  template <class Lacks>
  CornerMask CornerMaskOf(int32_t x, int32_t y, bool windowCheck, Lacks&& lacks) const;
  template <class Mask>
  void RefreshOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1, BFOverlayFamily family, Mask&& mask);
  // Paths for the blocks of the rectangle; with onlyMoving, only blocks with fall steps.
  template <class T>
  void EmitMovePaths(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool onlyMoving, bool withSupplyMode,
                     float timeScale);
  float TravelTime(BoardCoord from, BoardCoord to, float minTime, float standardDistance, float directionTime) const;
  void UpdateBusyFlag();
  void Refuse(BFRenderEvent* record);

  bool m_FinishSkipped = false;
  bool m_Suspended = false;
  bool m_PrewarmPending = false;
  bool m_Busy = false;
  BFBoardModel* m_Board = nullptr;
  const BFGamePropertyData* m_Properties = nullptr;
  IBFRenderQueue* m_Queue = nullptr;
  IBFBoardViewQuery* m_Views = nullptr;
  BFBlockViewRegistry* m_Registry = nullptr;
  IBFCellOverlayGrid* m_Overlays = nullptr;
  std::unique_ptr<IBFFallMotion> m_FallMotion;
  std::function<bool()> m_ActiveSkillDirectNeeded;

  BFRenderEventPool m_Pool;
  // Every record ever made; pool, queue, fillers and handlers only point at them.
  std::vector<std::unique_ptr<BFRenderEvent>> m_Records;
  std::vector<BFRenderEvent*> m_Refused;
  BFBlockEventList m_ReleaseScratch;
};

template <class T>
T* BFBoardDirector::CreateEvent(BFRenderEventType type) {
  BFRenderEvent* record = CreateEvent(type);
  if (record == nullptr) return nullptr;
  T* typed = dynamic_cast<T*>(record);
  if (typed == nullptr) {
    engine::LogError("Render event of kind {} is not of the requested record class", static_cast<int32_t>(type));
    ReturnEvent(record);
  }
  return typed;
}
