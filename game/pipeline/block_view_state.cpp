/*
 * Keeps one animation state and one parameter record per kind for a single view, and runs the
 * clock every state shares. Fill makes the pairs, Setup then gives each state its view and layout,
 * and GetState and GetParam find a pair by its kind. From there a state lives through Enter,
 * repeated Step calls and Exit, with its own hooks doing the actual work. Fill has to come before
 * Setup, because Setup only reaches slots that are already filled.
 */
#include "game/pipeline/block_view_state.h"

#include "game/pipeline/block_view_move_states.h"
#include "game/pipeline/debug_full_step_down_view_state.h"
#include "game/pipeline/gimmick_move_view_states.h"
#include "game/pipeline/gimmick_view_states.h"
#include "game/pipeline/idle_view_state.h"

#include <utility>

// View and layout are stored before OnSetup runs, so the hook can already use View() and Layout().
bool BFBlockViewState::Setup(BFBlockView* view, const BFBoardLayout* layout) {
  m_View = view;
  m_Layout = layout;
  OnSetup();
  return true;
}

// The clock and the finished flag are cleared before OnEnter, so a state may call AddElapsed or
// Finish while entering and keep the effect. Speed and the smooth delta choice are not reset and
// carry over from the previous entry until someone sets them.
bool BFBlockViewState::Enter(BFBlockViewStateParam* record) {
  m_Elapsed = 0.0f;
  m_Finished = false;
  return OnEnter(record);
}

// Time advances before OnUpdate, so the first update already sees one step. At speed 2 a delta of
// 0.02 adds 0.04. A finished state is still updated if it is stepped; IsFinished is for the caller
// to act on.
void BFBlockViewState::Step(float deltaTime, float smoothDeltaTime) {
  m_Elapsed += (m_UseSmoothDelta ? smoothDeltaTime : deltaTime) * m_Speed;
  OnUpdate();
}

bool BFBlockViewStateTable::Fill() {
  // Registration order of the kinds, kept for whoever walks the table.
  static constexpr int32_t kOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 19, 13, 14, 15, 16, 17};
  // A kind's slot is its number minus one, whatever its place in the list: 18 is made thirteenth
  // but lands in slot 17. A new kind needs an entry here, a case below and a higher
  // kBlockViewStateCount, or the slot would fall outside the arrays.
  for (int32_t kind : kOrder) {
    const auto type = static_cast<BFBlockViewStateType>(kind);
    const auto slot = static_cast<size_t>(kind - 1);
    // Record and state are made as a pair of the same kind, because Accepts refuses a record whose
    // StateType differs from the state's.
    switch (type) {
      case BFBlockViewStateType::Idle:
        m_Params[slot] = std::make_unique<IdleViewStateParam>();
        m_States[slot] = std::make_unique<IdleViewState>();
        break;
      case BFBlockViewStateType::DebugFullStepDown:
        m_Params[slot] = std::make_unique<DebugFullStepDownViewStateParam>();
        m_States[slot] = std::make_unique<DebugFullStepDownViewState>();
        break;
      case BFBlockViewStateType::SwapSuccess:
        m_Params[slot] = std::make_unique<SwapSuccessViewStateParam>();
        m_States[slot] = std::make_unique<SwapSuccessViewState>();
        break;
      case BFBlockViewStateType::SwapFailed:
        m_Params[slot] = std::make_unique<SwapFailedViewStateParam>();
        m_States[slot] = std::make_unique<SwapFailedViewState>();
        break;
      case BFBlockViewStateType::FullStepDown:
        m_Params[slot] = std::make_unique<FullStepDownViewStateParam>();
        m_States[slot] = std::make_unique<FullStepDownViewState>();
        break;
      case BFBlockViewStateType::MakeSpecialBlock:
        m_Params[slot] = std::make_unique<MakeSpecialBlockViewStateParam>();
        m_States[slot] = std::make_unique<MakeSpecialBlockViewState>();
        break;
      case BFBlockViewStateType::Shuffle:
        m_Params[slot] = std::make_unique<ShuffleViewStateParam>();
        m_States[slot] = std::make_unique<ShuffleViewState>();
        break;
      case BFBlockViewStateType::PossibleSwap:
        m_Params[slot] = std::make_unique<PossibleSwapViewStateParam>();
        m_States[slot] = std::make_unique<PossibleSwapViewState>();
        break;
      case BFBlockViewStateType::BombExt:
        m_Params[slot] = std::make_unique<BombExtViewStateParam>();
        m_States[slot] = std::make_unique<BombExtViewState>();
        break;
      case BFBlockViewStateType::GimmickHit:
        m_Params[slot] = std::make_unique<GimmickHitViewStateParam>();
        m_States[slot] = std::make_unique<GimmickHitViewState>();
        break;
      case BFBlockViewStateType::GimmickHitIdle:
        m_Params[slot] = std::make_unique<GimmickHitIdleViewStateParam>();
        m_States[slot] = std::make_unique<GimmickHitIdleViewState>();
        break;
      case BFBlockViewStateType::GimmickShow:
        m_Params[slot] = std::make_unique<GimmickShowViewStateParam>();
        m_States[slot] = std::make_unique<GimmickShowViewState>();
        break;
      case BFBlockViewStateType::GimmickHide:
        m_Params[slot] = std::make_unique<GimmickHideViewStateParam>();
        m_States[slot] = std::make_unique<GimmickHideViewState>();
        break;
      case BFBlockViewStateType::GimmickExecute:
        m_Params[slot] = std::make_unique<GimmickExecuteViewStateParam>();
        m_States[slot] = std::make_unique<GimmickExecuteViewState>();
        break;
      case BFBlockViewStateType::GimmickChangeValue:
        m_Params[slot] = std::make_unique<GimmickChangeValueViewStateParam>();
        m_States[slot] = std::make_unique<GimmickChangeValueViewState>();
        break;
      case BFBlockViewStateType::MouseMove:
        m_Params[slot] = std::make_unique<MouseMoveViewStateParam>();
        m_States[slot] = std::make_unique<MouseMoveViewState>();
        break;
      case BFBlockViewStateType::FrogMove:
        m_Params[slot] = std::make_unique<FrogMoveViewStateParam>();
        m_States[slot] = std::make_unique<FrogMoveViewState>();
        break;
      case BFBlockViewStateType::MovingwalkMove:
        m_Params[slot] = std::make_unique<MovingwalkMoveViewStateParam>();
        m_States[slot] = std::make_unique<MovingwalkMoveViewState>();
        break;
      case BFBlockViewStateType::BalloonMove:
        m_Params[slot] = std::make_unique<BalloonMoveViewStateParam>();
        m_States[slot] = std::make_unique<BalloonMoveViewState>();
        break;
      default:
        break;
    }
  }
  return true;
}

bool BFBlockViewStateTable::Setup(BFBlockView* view, const BFBoardLayout* layout) {
  for (auto& state : m_States) {
    if (state != nullptr) state->Setup(view, layout);
  }
  return true;
}

// States go first, so none outlives a record it may still point to. Pointers from GetState and
// GetParam are dead afterwards.
void BFBlockViewStateTable::Clear() {
  for (auto& state : m_States) state.reset();
  for (auto& param : m_Params) param.reset();
}

BFBlockViewState* BFBlockViewStateTable::GetState(BFBlockViewStateType type) const {
  const auto kind = static_cast<int32_t>(type);
  // Checked while still signed: None would give -1, which turns into a huge index once cast.
  if (kind < 1 || kind > kBlockViewStateCount) return nullptr;
  return m_States[static_cast<size_t>(kind - 1)].get();
}

BFBlockViewStateParam* BFBlockViewStateTable::GetParam(BFBlockViewStateType type) const {
  const auto kind = static_cast<int32_t>(type);
  if (kind < 1 || kind > kBlockViewStateCount) return nullptr;
  return m_Params[static_cast<size_t>(kind - 1)].get();
}

// The old state is destroyed, so pointers to it must not be kept. The new one has no view or
// layout until Setup runs on it, and the slot's record stays, as the kind is the same. A refused
// state is destroyed with the argument.
bool BFBlockViewStateTable::Replace(std::unique_ptr<BFBlockViewState> state) {
  if (state == nullptr) return false;
  const auto kind = static_cast<int32_t>(state->GetStateType());
  if (kind < 1 || kind > kBlockViewStateCount) return false;
  m_States[static_cast<size_t>(kind - 1)] = std::move(state);
  return true;
}
