#pragma once
// Gimmicks whose presentation ends in a short flight or motion the turn waits for: a bee or a
// firecracker striking a cell, a ruler moving, a clock flying to the move counter, and an oven
// or a cuckoo counting for its mission. The timed part holds one of the play state's pending
// counters while it runs.
#include "game/presentation/handlers/gimmick_handler.h"

#include <cstdint>

// The bee and the firecracker differ only in their flight effect.
class BFGimmickStrikeHandler : public BFGimmickHandler {
 public:
  using BFGimmickHandler::BFGimmickHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override { EndAllPending(); }
  virtual void PlayFlight(engine::Vector2 from, engine::Vector2 to, float duration) = 0;

 private:
  BoardCoord m_Target;
  BlockColor m_Color = BlockColor::None;
  float m_FlightTime = 0.0f;
};

class GimmickBeeHandler final : public BFGimmickStrikeHandler {
 public:
  using BFGimmickStrikeHandler::BFGimmickStrikeHandler;

 protected:
  void PlayFlight(engine::Vector2 from, engine::Vector2 to, float duration) override;
};

class GimmickFirecrackerHandler final : public BFGimmickStrikeHandler {
 public:
  using BFGimmickStrikeHandler::BFGimmickStrikeHandler;

 protected:
  void PlayFlight(engine::Vector2 from, engine::Vector2 to, float duration) override;
};

class GimmickMovingRulerHandler final : public BFGimmickHandler {
 public:
  static constexpr float kMoveTime = 0.5f;
  using BFGimmickHandler::BFGimmickHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override;

 private:
  BFBlockView* m_View = nullptr;
  bool m_Moved = false;
};

class GimmickClockHandler final : public BFGimmickHandler {
 public:
  using BFGimmickHandler::BFGimmickHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override { EndAllPending(); }

 private:
  enum class Phase : int32_t { Launch = 0, Flying = 1, Landed = 2 };
  const BFBlockEvent* m_Clock = nullptr;
  int32_t m_Moves = 0;
  float m_FlightTime = 0.0f;
  Phase m_Phase = Phase::Launch;
};

// The oven and the cuckoo count at once, without a flight.
class BFGimmickMissionCountHandler : public BFGimmickHandler {
 public:
  using BFGimmickHandler::BFGimmickHandler;

 protected:
  bool StartCount(BFRenderEvent* record, BFRenderEventType kind);
  void OnUpdate() override;
  void OnRelease() override { m_Block = nullptr; }

 private:
  const BFBlockEvent* m_Block = nullptr;
  int32_t m_MissionIndex = -1;
};

class GimmickMissionOvenHandler final : public BFGimmickMissionCountHandler {
 public:
  using BFGimmickMissionCountHandler::BFGimmickMissionCountHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override { return StartCount(record, BFRenderEventType::GimmickMissionOven); }
};

class GimmickMissionCuckooHandler final : public BFGimmickMissionCountHandler {
 public:
  using BFGimmickMissionCountHandler::BFGimmickMissionCountHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override { return StartCount(record, BFRenderEventType::GimmickMissionCuckoo); }
};
