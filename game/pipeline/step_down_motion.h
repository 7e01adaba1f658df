#pragma once
// The motion of one block along its fall path, as the fall view state plays it and as the
// director replays it without a view to know how long a fall will take. The clock is counted
// in steps of the path: a block runs along straight stretches with a gravity-like ease, slides
// into steps that change column, and lands when its path is done. What the motion does to the
// screen goes through IBFStepDownVisual; without one only the landing is noted.
#include "engine/core/math.h"
#include "game/pipeline/presentation_sinks.h"
#include "game/rules/model/block_fall_step.h"

#include <cstdint>
#include <vector>

class BFBoardModel;
class BFGamePropertyData;

class IBFStepDownVisual {
 public:
  virtual ~IBFStepDownVisual() = default;
  // The block reached a real step of its path (it may have waited above the board till now).
  virtual void OnStepShown() = 0;
  virtual void OnRaiseDepth() = 0;
  virtual void OnPosition(engine::Vector2 cell) = 0;
  // Local time is the fraction of the step already covered.
  virtual void OnPipeScale(const BFBlockFallStep& step, float localTime) = 0;
  virtual void OnPortal(const BFBlockFallStep& step) = 0;
  // Rows is the length of the straight run that ends here (1 for a slide or a one-step run).
  virtual void OnLand(BoardCoord cell, int32_t rows, BoardDirection direction) = 0;
};

class BFStepDownMotion final : public IBFFallMotion {
 public:
  BFStepDownMotion() { m_Path.reserve(16); }

  // The tuning is the game's own unless given.
  void SetProperties(const BFGamePropertyData* properties) { m_Properties = properties; }
  void SetVisual(IBFStepDownVisual* visual) { m_Visual = visual; }

  // Clears every flag and the clock's offset; the saved steps stay until overwritten.
  void Setup(const std::vector<BFBlockFallStep>& steps, const BFBoardModel* board, float secondsPerStep) override;
  // Seconds since the motion started (after any freeze). True once landed or past the path.
  bool Evaluate(float seconds) override { return Advance(seconds); }
  bool Advance(float seconds);
  void Release() override;

  bool Done() const { return m_Done; }
  bool Landed() const { return m_Landed; }
  const std::vector<BFBlockFallStep>& Path() const { return m_Path; }

 private:
  const BFGamePropertyData& Props() const;
  void Move(float p);
  bool CheckStraightEnd(const BFBlockFallStep& step, float p);
  bool UpdateSideSlide(const BFBlockFallStep& step, float p);
  void StartStraightRun(const BFBlockFallStep& step, float p);
  void UpdateStraightRun(const BFBlockFallStep& start, const BFBlockFallStep& end, float p);
  void SetPosition(engine::Vector2 cell);
  void Effects(const BFBlockFallStep& step, float localTime);
  bool Land(BoardCoord cell, int32_t index, int32_t rows, BoardDirection direction);

  const BFGamePropertyData* m_Properties = nullptr;
  IBFStepDownVisual* m_Visual = nullptr;
  std::vector<BFBlockFallStep> m_Path;
  const BFBoardModel* m_Board = nullptr;
  float m_SecondsPerStep = 0.16f;
  bool m_Done = false;
  bool m_Landed = false;
  bool m_DepthRaised = false;
  bool m_StraightEndPending = false;
  bool m_OnStraightRun = false;
  bool m_Sliding = false;
  bool m_SlideAfterStraight = false;
  float m_Offset = 0.0f;
  int32_t m_LastLandingIndex = -1;
  BoardCoord m_LastLandingCell{-1, -1};
  BFBlockFallStep m_SavedEnd;
  BFBlockFallStep m_SavedSlide;
  BFBlockFallStep m_RunStart;
  BFBlockFallStep m_RunEnd;
};
