#pragma once
// The presentation twin of one board block: a copy of the block's visual data, the widget it
// drives and the state machine whose states play its animations. The model never touches a
// view; the director and the handlers write block data into it and switch its states.
#include "engine/core/math.h"
#include "game/data/board_types.h"
#include "game/pipeline/block_view_state.h"

#include <cstdint>

class BFBoardLayout;
class BFBlockEvent;
class BFBoardBlock;
class IBFBlockWidget;

class BFBlockView {
 public:
  BFBlockView();

  // The idle start delay is the seconds without a state before the idle state starts again.
  void Setup(const BFBoardLayout* layout, float idleStartDelay);

  // The only entry into a state. The current state is left alone when force is false; with
  // force its entry runs again. A record the next state does not take changes nothing.
  void ChangeState(BFBlockViewStateType type, BFBlockViewStateParam* record, bool force);
  // The view's own record of a kind, to fill before ChangeState; null for None.
  BFBlockViewStateParam* GetStateParam(BFBlockViewStateType type) const { return m_States.GetParam(type); }
  template <class T>
  T* GetStateParam() const {
    return static_cast<T*>(GetStateParam(T::kType));
  }
  void EnterIdle(bool playNow, float firstWait);
  // Leaves the current state and starts idling.
  void ForceIdle();
  // Forgets the current state without leaving it, and the block's data (its block is gone, or
  // the view is being unbound).
  void ResetInfo();

  // Idle timer, then the current state; a finished state is left and the timer restarts.
  void UpdateFrame(float deltaTime, float smoothDeltaTime);

  BFBlockViewState* CurrentState() const { return m_Current; }
  BFBlockViewStateType CurrentStateType() const {
    return m_Current != nullptr ? m_Current->GetStateType() : BFBlockViewStateType::None;
  }
  BFBlockViewState* GetState(BFBlockViewStateType type) const { return m_States.GetState(type); }
  // Puts another state in its kind's place, set up on this view (tests of the state machine).
  bool ReplaceState(std::unique_ptr<BFBlockViewState> state);
  bool IsBusy() const { return m_Current != nullptr && m_Current->IsBusy(); }
  float IdleTimer() const { return m_IdleTimer; }
  void ResetIdleTimer() { m_IdleTimer = 0.0f; }
  bool CanPlayEmotion() const { return Kind != BlockKind::G_Cuckoo || Hp == 1; }

  // Binds the view to a block uid and shows it.
  void Bind(uint32_t uid);
  // Drops the uid, the state and the cell; the view goes back to its pool.
  void Unbind();
  void SetVisible(bool visible);
  bool IsVisible() const { return m_Visible; }
  // An inactive view (an unusable cell) draws nothing whatever its visibility.
  void SetActive(bool active);
  bool IsActive() const { return m_Active; }
  // Hides the block's visuals (rows away from a multi-round board's window); the view stays.
  void SetActiveRootObject(bool active);
  bool IsRootObjectActive() const { return m_RootActive; }
  // Visible, active and with its visuals on: the widget shows exactly then.
  bool IsDrawn() const { return m_Visible && m_Active && m_RootActive; }

  // --- looks the whole board sets ---
  // The mushroom background's joins (a SideMask value).
  void SetBackgroundSides(int32_t sides);
  int32_t BackgroundSides() const { return m_BackgroundSides; }
  void SetGrayMode(bool on);
  bool IsGrayMode() const { return m_GrayMode; }
  void SetActiveIdleParticle(bool on);
  bool IsIdleParticleActive() const { return m_IdleParticle; }
  // Stops the widget's clips.
  void StopAnimation();
  // Leaves the possible-swap hint for idle; nothing in any other state.
  void CancelPossibleSwap();
  void PlayFrogHighlight();
  void StopFrogEffects();

  // --- the widget ---
  void SetWidget(IBFBlockWidget* widget) { m_Widget = widget; }
  IBFBlockWidget* Widget() const { return m_Widget; }
  // Takes the snapshot's visual data and redraws the widget; position and cell stay.
  void ApplyBlockEvent(const BFBlockEvent& snapshot);
  // The same from the model's block.
  void ApplyBlock(const BFBoardBlock& block);
  // Moves the widget to a (fractional) cell; the registry's cell stays.
  void SetCellPosition(float x, float y);
  // Back onto the view's own cell.
  void SnapToCell() { SetCellPosition(static_cast<float>(X), static_cast<float>(Y)); }
  engine::Vector2 WorldPosition() const;
  // The widget was last put on exactly this cell (not on its way to or from it).
  bool IsShownAt(int32_t x, int32_t y) const;
  void SetScale(float scale);
  // Draws the widget in front of its neighbours while it moves over them.
  void ModSpriteDepth(int32_t depth);
  void ResetSpriteDepth() { ModSpriteDepth(0); }
  void PlayScaleTween(float duration, float scale);
  void StopScaleTween();
  // A block entering the board from above fades in.
  void PlayFallAlphaShow();

  // --- the landing bounce ---
  // Runs beside the state machine for the tuned bounce time; its height grows with the rows
  // fallen. Refused while one runs, unless the view is armed (the fall arms it on entry); a
  // start disarms it.
  bool StartBounce(int32_t rows, BoardDirection direction);
  void ArmBounce() { m_BounceArmed = true; }
  bool IsBouncing() const { return m_Bouncing; }
  // Takes no more blast pushes: its destroy is under way.
  bool DestroyPending = false;

  int32_t X = -1;
  int32_t Y = -1;
  uint32_t Uid = 0;
  BlockColor Color{};
  BlockKind Kind{};
  uint32_t ParentUid = 0;
  int32_t Hp = 0;
  BlockPropKind Prop{};
  int32_t PropHp = 0;
  BlockPropExtKind PropExt{};
  int32_t PropExtHp = 0;
  int32_t Value01 = 0;
  int32_t Value02 = 0;
  int32_t Value03 = 0;
  int32_t Value01Init = 0;
  int32_t Value02Init = 0;
  int32_t Value03Init = 0;
  // Hits taken so far by a gimmick that shows them; a view opens in its hit state with it.
  int32_t HitLevel = 0;

 private:
  float IdleStartDelay() const { return Kind == BlockKind::G_Cuckoo ? 0.0f : m_IdleStartDelay; }

  const BFBoardLayout* m_Layout = nullptr;
  float m_IdleStartDelay = 0.0f;
  float m_IdleTimer = 0.0f;
  void UpdateWidgetVisible();

  void UpdateBounce(float deltaTime);

  bool m_Bouncing = false;
  bool m_BounceArmed = true;
  float m_BounceTime = 0.0f;
  bool m_Visible = false;
  bool m_Active = true;
  bool m_RootActive = true;
  bool m_GrayMode = false;
  bool m_IdleParticle = true;
  int32_t m_BackgroundSides = 0;
  IBFBlockWidget* m_Widget = nullptr;
  engine::Vector2 m_ShownCell{-1.0f, -1.0f};
  BFBlockViewState* m_Current = nullptr;
  BFBlockViewStateTable m_States;
};
