#pragma once
// The phases of one stage; the values are written into phase-entry messages and compared by number.
#include <cstdint>

enum class BFIngamePhaseType : int32_t {
  None = 0,
  StartGame = 1,
  PreStartTurn = 2,
  StartTurn = 3,
  ShuffleBlock = 4,
  ProcessBlockLoop = 5,
  InputIdle = 6,
  PreEndTurn = 7,
  EndTurn = 8,
  EndGame = 9,
  FinishTimeDirect = 10,
  ResultGame = 11,
  MaxCount = 12,
};

// EndGame, FinishTimeDirect, ResultGame.
constexpr bool IsEndingPhase(BFIngamePhaseType t) {
  return t == BFIngamePhaseType::EndGame || t == BFIngamePhaseType::FinishTimeDirect ||
         t == BFIngamePhaseType::ResultGame;
}
// PreStartTurn through EndTurn.
constexpr bool IsTurnPhase(BFIngamePhaseType t) {
  return t >= BFIngamePhaseType::PreStartTurn && t <= BFIngamePhaseType::EndTurn;
}
// Phases that take at most one step per frame.
constexpr bool IsSteppedOncePerFrame(BFIngamePhaseType t) {
  return t == BFIngamePhaseType::None || t == BFIngamePhaseType::StartGame || t == BFIngamePhaseType::InputIdle ||
         t == BFIngamePhaseType::EndGame || t == BFIngamePhaseType::ResultGame;
}
