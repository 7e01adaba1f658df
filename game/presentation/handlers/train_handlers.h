#pragma once
// The frog on its railroad: it jumps cell by cell along the lit rail (the blocks on its way
// change places with it), possibly into its goal, which counts for a mission; it warns before
// it goes; and a stretch of rail lights up. The floor clips of the cells it leaves play inside
// the handler, which finishes once they are over.
#include "game/presentation/handlers/gimmick_handler.h"

#include <cstdint>
#include <vector>

enum class BFFrogRoadFloorAnim : int32_t;
class BFRailroadPath;

class GimmickMoveTrainHandler final : public BFGimmickHandler {
 public:
  enum class Phase : int32_t { WaitDelay = 0, Moving = 1, MovingEnd = 2, Goal = 3, WaitEnd = 4 };
  explicit GimmickMoveTrainHandler(const BFBoardHandlerEnv* env) : BFGimmickHandler(env) { m_FloorHides.reserve(8); }

  // Direction bit of a unit step from a to b: left 1, right 2, up 4, down 8; 0 otherwise.
  static int32_t DirectionBit(BoardCoord a, BoardCoord b);

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override;

 private:
  struct FloorHide {
    int32_t X = 0;
    int32_t Y = 0;
    // Handler time at which the clip has played; the road hides a frame later.
    float End = 0.0f;
    bool Played = false;
  };
  int32_t Count() const { return static_cast<int32_t>(m_Way->size()); }
  const BFBlockEvent* Entry(int32_t i) const { return (*m_Way)[static_cast<size_t>(i)]; }
  BoardCoord NextOnPath(BoardCoord cell) const;
  void RefreshFrogCell();
  void Jump(int32_t s);
  void StartFloorHide(BoardCoord cell, BFFrogRoadFloorAnim anim);
  void UpdateFloorHides();
  void EndHandler();
  void Restart() {
    ResetTimer();
    m_LastTimer = 0.0f;
  }

  const BFRailroadPath* m_Path = nullptr;
  const BFBlockEvent* m_Frog = nullptr;
  BFBlockEvent* m_Goal = nullptr;
  BFBlockEvent* m_Mission = nullptr;
  Phase m_Phase = Phase::WaitDelay;
  int32_t m_Step = 1;
  float m_Wait = 0.0f;
  const BFBlockEventList* m_Way = nullptr;
  int32_t m_MissionIndex = -1;
  bool m_ReachesGoal = false;
  // The work is over; the handler finishes once the floor clips have played.
  bool m_Ending = false;
  // Handler time, kept across the phase clock's resets.
  float m_Clock = 0.0f;
  float m_LastTimer = 0.0f;
  std::vector<FloorHide> m_FloorHides;
};

class GimmickWarningTrainHandler final : public BFInstant<BFGimmickHandler> {
 public:
  using BFInstant<BFGimmickHandler>::BFInstant;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class GimmickMoveRailroadHandler final : public BFGimmickHandler {
 public:
  enum class Phase : int32_t { WaitDelay = 0, MoveCell = 1, WaitEnd = 2 };
  using BFGimmickHandler::BFGimmickHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override;

 private:
  float m_Wait = 0.0f;
  Phase m_Phase = Phase::WaitDelay;
  const std::vector<BoardCoord>* m_Cells = nullptr;
  const BFRailroadPath* m_Path = nullptr;
};
