#pragma once
// The moments around the turns: the finish-time bonus blocks, grade points and their talk
// balloon, the warnings for a refused swap or selection, the forced end, the win or lose
// animation, the stage-start direction, the special-block explanation, and the scrolls of a
// multi-round board to its next round or to its start.
#include "game/presentation/handlers/direction_handler.h"

#include <cstdint>

class FinishTimeMakeSpecialBlockRemainMoveTurnHandler final : public BFDirectionHandler {
 public:
  using BFDirectionHandler::BFDirectionHandler;

  // The grade points a finish-time change into the kind earns.
  static int32_t GradePointsFor(BlockKind kind);

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override { m_Block = nullptr; }

 private:
  const BFBlockEvent* m_Block = nullptr;
  BlockKind m_Kind{};
  int32_t m_Phase = 0;
};

class GradePointPlusHandler final : public BFDirectionHandler {
 public:
  using BFDirectionHandler::BFDirectionHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override {}

 private:
  int32_t m_Points = 0;
};

class GradePointAddDirectHandler final : public BFDirectionHandler {
 public:
  using BFDirectionHandler::BFDirectionHandler;

  struct Grade {
    IngameSoundKind Sound;
    uint32_t TextId;
  };
  // The sound and the talk-balloon text of a grade index (-1 below the first threshold).
  static Grade ForGrade(int32_t grade);

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override {}

 private:
  int32_t m_Points = 0;
};

class ImpossibleSwapBlockWarningHandler final : public BFInstant<BFDirectionHandler> {
 public:
  using BFInstant<BFDirectionHandler>::BFInstant;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class ImpossibleSelectBlockWarningHandler final : public BFInstant<BFDirectionHandler> {
 public:
  using BFInstant<BFDirectionHandler>::BFInstant;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class NotMatchForceGameEndHandler final : public BFInstant<BFDirectionHandler> {
 public:
  using BFInstant<BFDirectionHandler>::BFInstant;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class GameWinLoseAnimHandler final : public BFDirectionHandler {
 public:
  using BFDirectionHandler::BFDirectionHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override {}

 private:
  float m_Wait = 2.0f;
};

class StageStartDirectHandler final : public BFDirectionHandler {
 public:
  using BFDirectionHandler::BFDirectionHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override {}

 private:
  bool m_LockStart = false;
  float m_Duration = 0.0f;
  bool m_FirstUpdate = false;
};

class MakeSpecialBlockExplainHandler final : public BFInstant<BFDirectionHandler> {
 public:
  using BFInstant<BFDirectionHandler>::BFInstant;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

// Shared by the two scrolls of a multi-round board.
class BFMultiRoundHandler : public BFDirectionHandler {
 public:
  using BFDirectionHandler::BFDirectionHandler;

 protected:
  // Starts the board's scroll to the model's window; the wait becomes its length + 0.1 s.
  void StartScroll(bool nextRound, int32_t rows);
  // Every view, cell and background follows the model's window once the scroll is over.
  void FinishScroll();

  float m_Wait = 0.0f;
  int32_t m_Phase = 0;
  int32_t m_Rows = 0;
};

class NextStageRoundHandler final : public BFMultiRoundHandler {
 public:
  using BFMultiRoundHandler::BFMultiRoundHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override {}

 private:
  bool m_StaticPanels = false;
};

class MoveToStartMultiRoundHandler final : public BFMultiRoundHandler {
 public:
  using BFMultiRoundHandler::BFMultiRoundHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override {}
};
