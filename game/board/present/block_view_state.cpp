#include "game/board/present/block_view_state.h"

#include "game/board/present/block_view_move_states.h"
#include "game/board/present/gimmick_view_states.h"
#include "game/board/present/stand_in_view_states.h"

#include <utility>

namespace {

// The kind is a template argument, so each kind gets its own distinct record type.
template <BFBlockViewStateType K>
class StandInParam final : public BFBlockViewStateParamOf<K> {};

// Turns a runtime kind into a compile-time one by testing every index. Kinds start at 1 and
// indices at 0, so kind 13 matches at I = 12 and creates StandInParam for kind 13. The trailing 0
// after the assignment gives both branches of the conditional the type int.
template <int32_t... I>
std::unique_ptr<BFBlockViewStateParam> MakeParam(BFBlockViewStateType type,
                                                 std::integer_sequence<int32_t, I...> /*kinds*/) {
  std::unique_ptr<BFBlockViewStateParam> made;
  ((static_cast<int32_t>(type) == I + 1
        ? (made = std::make_unique<StandInParam<static_cast<BFBlockViewStateType>(I + 1)>>(), 0)
        : 0),
   ...);
  return made;
}

}  // namespace

// Covers kinds 1 to kBlockViewStateCount; any other value matches no index and returns null.
std::unique_ptr<BFBlockViewStateParam> MakeStandInViewStateParam(BFBlockViewStateType type) {
  return MakeParam(type, std::make_integer_sequence<int32_t, kBlockViewStateCount>{});
}

// The answer depends on the kind alone, not on elapsed time or the finished flag.
bool BFStandInViewState::IsBusy() const {
  switch (GetStateType()) {
    case BFBlockViewStateType::MovingwalkMove:
    case BFBlockViewStateType::BalloonMove:
    case BFBlockViewStateType::DebugFullStepDown:
    case BFBlockViewStateType::Shuffle:
    case BFBlockViewStateType::FrogMove:
      return true;
    default:
      return false;
  }
}

bool BFBlockViewState::Setup(BFBlockView* view, const BFBoardLayout* layout) {
  m_View = view;
  m_Layout = layout;
  // Runs after both pointers are stored, so an override can already use the view and the layout.
  OnSetup();
  return true;
}

bool BFBlockViewState::Enter(BFBlockViewStateParam* record) {
  // State objects are reused, so time and the finished flag from the last run must go before
  // OnEnter. Resetting them afterwards would undo a finish set inside OnEnter.
  m_Elapsed = 0.0f;
  m_Finished = false;
  return OnEnter(record);
}

void BFBlockViewState::Step(float deltaTime, float smoothDeltaTime) {
  // Time advances before OnUpdate, which therefore sees the current frame included. At speed 2, a
  // frame of 0.02 adds 0.04.
  m_Elapsed += (m_UseSmoothDelta ? smoothDeltaTime : deltaTime) * m_Speed;
  OnUpdate();
}

// Replaces whatever the slots held, so pointers from an earlier GetState or GetParam become
// invalid. New states know neither view nor layout until Setup runs.
bool BFBlockViewStateTable::Fill() {
  // Registration order of the kinds, kept for whoever walks the table.
  static constexpr int32_t kOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 19, 13, 14, 15, 16, 17};
  for (int32_t kind : kOrder) {
    const auto type = static_cast<BFBlockViewStateType>(kind);
    // Kind 1 lives in slot 0; GetState and GetParam rely on the same shift.
    const auto slot = static_cast<size_t>(kind - 1);
    switch (type) {
      case BFBlockViewStateType::Idle:
        m_Params[slot] = std::make_unique<IdleViewStateParam>();
        m_States[slot] = std::make_unique<BFStandInViewState>(type);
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
        m_Params[slot] = MakeStandInViewStateParam(type);
        m_States[slot] = std::make_unique<BFStandInViewState>(type);
        break;
    }
  }
  return true;
}

bool BFBlockViewStateTable::Setup(BFBlockView* view, const BFBoardLayout* layout) {
  // Only filled slots are wired, so Fill has to come first.
  for (auto& state : m_States) {
    if (state != nullptr) state->Setup(view, layout);
  }
  return true;
}

// Destroys the objects, so no pointer to a state or record may be used afterwards. Later lookups
// return null, which ChangeState treats as nothing to do.
void BFBlockViewStateTable::Clear() {
  for (auto& state : m_States) state.reset();
  for (auto& param : m_Params) param.reset();
}

BFBlockViewState* BFBlockViewStateTable::GetState(BFBlockViewStateType type) const {
  const auto kind = static_cast<int32_t>(type);
  // Checked before the cast: kind 0 would give -1, which becomes a huge index as size_t.
  if (kind < 1 || kind > kBlockViewStateCount) return nullptr;
  return m_States[static_cast<size_t>(kind - 1)].get();
}

// Hands out the same record on each call, and the table keeps ownership. Values from the previous
// use remain in it, so a caller should set every field before entering the state, as EnterIdle
// does.
BFBlockViewStateParam* BFBlockViewStateTable::GetParam(BFBlockViewStateType type) const {
  const auto kind = static_cast<int32_t>(type);
  if (kind < 1 || kind > kBlockViewStateCount) return nullptr;
  return m_Params[static_cast<size_t>(kind - 1)].get();
}
