#pragma once
// The states a block view plays its animations in, their parameter records, and the table
// of one state and one record per kind that every view owns.
#include <array>
#include <cstdint>
#include <memory>
#include "game/data/property/block_object_state_type.h"

class BFBlockView;
class BFBoardLayout;

enum class BFBlockViewStateType : int32_t {
  None = 0,
  Idle = 1,
  SwapSuccess = 2,
  SwapFailed = 3,
  MovingwalkMove = 4,
  BalloonMove = 5,
  FullStepDown = 6,
  DebugFullStepDown = 7,
  Shuffle = 8,
  PossibleSwap = 9,
  BombExt = 10,
  MakeSpecialBlock = 11,
  GimmickExecute = 12,
  GimmickChangeValue = 13,
  FrogMove = 14,
  MouseMove = 15,
  GimmickHit = 16,
  GimmickHitIdle = 17,
  GimmickShow = 18,
  GimmickHide = 19,
};
inline constexpr int32_t kBlockViewStateCount = 19;

// Base of the parameter records; a view owns one per state kind and reuses it.
class BFBlockViewStateParam {
 public:
  virtual ~BFBlockViewStateParam() = default;
  virtual BFBlockViewStateType StateType() const = 0;
};

template <BFBlockViewStateType K>
class BFBlockViewStateParamOf : public BFBlockViewStateParam {
 public:
  static constexpr BFBlockViewStateType kType = K;
  BFBlockViewStateType StateType() const override { return K; }
};

class IdleViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::Idle> {
 public:
  float FirstWait = 0.0f;
  bool PlayNow = false;
  void Set(float firstWait, bool playNow) {
    FirstWait = firstWait;
    PlayNow = playNow;
  }
};

class BFBlockViewState {
 public:
  explicit BFBlockViewState(BFBlockViewStateType type) : m_Type(type) {}
  virtual ~BFBlockViewState() = default;
  BFBlockViewState(const BFBlockViewState&) = delete;
  BFBlockViewState& operator=(const BFBlockViewState&) = delete;

  bool Setup(BFBlockView* view, const BFBoardLayout* layout);
  // The record is of this state's own class. Checked before the current state is left, so a
  // refused record never leaves a view with an exited state still current.
  bool Accepts(const BFBlockViewStateParam* record) const { return record != nullptr && record->StateType() == m_Type; }
  bool Enter(BFBlockViewStateParam* record);
  void Exit() { OnExit(); }
  void Step(float deltaTime, float smoothDeltaTime);
  void Finish() { m_Finished = true; }
  void ResetElapsed() { m_Elapsed = 0.0f; }
  void AddElapsed(float seconds) { m_Elapsed += seconds; }
  void SetSpeed(float speed) { m_Speed = speed > 1.0f ? speed : 1.0f; }
  void SetUseSmoothDelta(bool use) { m_UseSmoothDelta = use; }

  BFBlockViewStateType GetStateType() const { return m_Type; }
  float GetElapsed() const { return m_Elapsed; }
  float GetSpeed() const { return m_Speed; }
  bool IsFinished() const { return m_Finished; }
  // Whether the director waits on a view in this state.
  virtual bool IsBusy() const { return true; }

 protected:
  virtual void OnSetup() {}
  virtual void OnRelease() {}
  virtual bool OnEnter(BFBlockViewStateParam* record) = 0;
  virtual void OnExit() = 0;
  virtual void OnUpdate() = 0;

  BFBlockView* View() const { return m_View; }
  const BFBoardLayout* Layout() const { return m_Layout; }

 private:
  const BFBlockViewStateType m_Type;
  bool m_Finished = false;
  float m_Elapsed = 0.0f;
  float m_Speed = 1.0f;
  bool m_UseSmoothDelta = false;
  BFBlockView* m_View = nullptr;
  const BFBoardLayout* m_Layout = nullptr;
};

// One state and one parameter record per kind 1 .. 19, owned for the view's life.
class BFBlockViewStateTable {
 public:
  bool Fill();
  bool Setup(BFBlockView* view, const BFBoardLayout* layout);
  void Clear();
  // Null for None or a value outside 1 .. 19.
  BFBlockViewState* GetState(BFBlockViewStateType type) const;
  BFBlockViewStateParam* GetParam(BFBlockViewStateType type) const;
  // Puts another state in a kind's place (tests of the state machine); false for a kind outside
  // 1 .. 19 or a state of another kind.
  bool Replace(std::unique_ptr<BFBlockViewState> state);

 private:
  std::array<std::unique_ptr<BFBlockViewState>, kBlockViewStateCount> m_States;
  std::array<std::unique_ptr<BFBlockViewStateParam>, kBlockViewStateCount> m_Params;
};
