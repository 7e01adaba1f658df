/*
 * Turns a phase type into a newly allocated phase object that the caller alone owns. The
 * constructors receive neither the type nor the stage's context; both are handed over through
 * Setup, which therefore has to run before Enter.
 */
#include "game/stage/ingame_phase_factory.h"

#include "game/stage/ending_phases.h"
#include "game/stage/input_idle_phase.h"
#include "game/stage/turn_phases.h"

std::unique_ptr<BFIngamePhase> BFIngamePhaseFactory::CreatePhase(BFIngamePhaseType type) {
  switch (type) {
    case BFIngamePhaseType::StartGame:
      return std::make_unique<BFStartGamePhase>();
    case BFIngamePhaseType::PreStartTurn:
      return std::make_unique<BFPreStartTurnPhase>();
    case BFIngamePhaseType::StartTurn:
      return std::make_unique<BFStartTurnPhase>();
    case BFIngamePhaseType::ShuffleBlock:
      return std::make_unique<BFShuffleBlockPhase>();
    case BFIngamePhaseType::ProcessBlockLoop:
      return std::make_unique<BFProcessBlockLoopPhase>();
    case BFIngamePhaseType::InputIdle:
      return std::make_unique<BFInputIdlePhase>();
    case BFIngamePhaseType::PreEndTurn:
      return std::make_unique<BFPreEndTurnPhase>();
    case BFIngamePhaseType::EndTurn:
      return std::make_unique<BFEndTurnPhase>();
    case BFIngamePhaseType::EndGame:
      return std::make_unique<BFEndGamePhase>();
    case BFIngamePhaseType::FinishTimeDirect:
      return std::make_unique<BFFinishTimePhase>();
    case BFIngamePhaseType::ResultGame:
      return std::make_unique<BFResultGamePhase>();
    // None, MaxCount and any number cast to the enum without a case end up here. A newly added
    // phase type does too until it gets its own case, and the default label can keep the compiler
    // from warning about it.
    default:
      return nullptr;
  }
}
