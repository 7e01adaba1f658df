/*
 * Keeps one block's view in step with the board: a copy of the block's data, at most one running
 * view state, and a widget that draws the result. UpdateFrame steps the state, starts idling after
 * a wait without one, and runs the landing bounce independently of the states. ApplyBlockEvent and
 * ApplyBlock load the data, while Bind and Unbind open and close the view's use for one uid. The
 * view also works without a widget: flags and data are still kept and only the drawing calls are
 * skipped.
 */
#include "game/pipeline/block_view.h"

#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_widget.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/gimmick_widget.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"

#include <cmath>

BFBlockView::BFBlockView() { m_States.Fill(); }

void BFBlockView::Setup(const BFBoardLayout* layout, float idleStartDelay) {
  m_Layout = layout;
  m_IdleStartDelay = idleStartDelay;
  m_States.Setup(this, layout);
}

// Without force, a request for the running state is dropped so that its progress is not restarted.
// With force it is entered again without an Exit in between.
void BFBlockView::ChangeState(BFBlockViewStateType type, BFBlockViewStateParam* record, bool force) {
  BFBlockViewState* next = m_States.GetState(type);
  if (next == nullptr) return;
  if (next == m_Current) {
    if (!force) return;
    // A forced re-entry keeps the state current, accepted or not.
    if (next->Accepts(record)) next->Enter(record);
    return;
  }
  // Refused before anything is left: the old state stays current and is stepped as before.
  if (!next->Accepts(record)) return;
  if (m_Current != nullptr) m_Current->Exit();
  // A state may still refuse once the old one is gone; then the view is without a state
  // (and idles again) rather than stepping a state it has already left.
  m_Current = next->Enter(record) ? next : nullptr;
}

// Does not force, so a view that is already idling carries on undisturbed.
void BFBlockView::EnterIdle(bool playNow, float firstWait) {
  auto* record = GetStateParam<IdleViewStateParam>();
  record->Set(firstWait, playNow);
  ChangeState(BFBlockViewStateType::Idle, record, false);
}

// Emptying the current state first makes ChangeState treat idle as new, so even an idling view
// starts over. If idle refuses, the view is left without a state and the wait in UpdateFrame takes
// over.
void BFBlockView::ForceIdle() {
  if (m_Current != nullptr) m_Current->Exit();
  m_Current = nullptr;
  EnterIdle(false, 0.0f);
}

void BFBlockView::ResetInfo() {
  // The state is dropped here without its Exit being called, unlike in ForceIdle.
  m_Current = nullptr;
  if (m_Widget != nullptr) StopAnimation();
  m_IdleTimer = 0.0f;
  m_BounceArmed = false;
  // The flag is read before it is cleared, so only a widget in the middle of a bounce is told to
  // end it.
  if (m_Bouncing && m_Widget != nullptr) m_Widget->EndBounce();
  m_Bouncing = false;
  m_BounceTime = 0.0f;
  // The block is gone: a hidden view stays on its cell until the registry takes it back, and
  // must not count as a brick, a jelly or a cement to the corners around it meanwhile.
  DestroyPending = false;
  Color = BlockColor::Empty;
  Kind = BlockKind::Normal;
  ParentUid = 0;
  Hp = 0;
  Prop = BlockPropKind::None;
  PropHp = 0;
  PropExt = BlockPropExtKind::None;
  PropExtHp = 0;
  Value01 = Value02 = Value03 = 0;
  Value01Init = Value02Init = Value03Init = 0;
  HitLevel = 0;
}

void BFBlockView::UpdateFrame(float deltaTime, float smoothDeltaTime) {
  if (m_Current == nullptr) {
    // The timer runs only while there is no state. With a delay of 0.5 and frames of 0.2 it
    // reaches 0.6 on the third frame, and the idle state entered then is stepped in that same
    // frame.
    m_IdleTimer += deltaTime;
    if (IdleStartDelay() <= m_IdleTimer) EnterIdle(false, 0.0f);
  }
  if (m_Current != nullptr) {
    m_Current->Step(deltaTime, smoothDeltaTime);
    if (m_Current->IsFinished()) {
      m_Current->Exit();
      // The wait starts from zero after each finished state.
      m_IdleTimer = 0.0f;
      m_Current = nullptr;
    }
  }
  if (m_Bouncing) UpdateBounce(deltaTime);
}

bool BFBlockView::StartBounce(int32_t rows, BoardDirection direction) {
  // An armed bounce may restart one that is still running, and the arming is used up by it.
  // Unarmed, a running bounce is kept and the call returns false.
  if (m_BounceArmed) {
    m_BounceArmed = false;
  } else if (m_Bouncing) {
    return false;
  }
  m_Bouncing = true;
  m_BounceTime = 0.0f;
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  const float total = p != nullptr ? p->m_BlockFulldownstepBounceTotalHeight : 10.0f;
  float height = 1.0f;
  // The curve takes the fall as a share of the total height and its result is scaled back: 3 rows
  // of 10 read the curve at 0.3, and a value of 0.5 there gives a height of 5. A total of zero
  // would divide by zero, so the height then stays 1.
  if (p != nullptr && total > 0.0f)
    height = p->m_BlockFulldownstepBounceHeightAnim.Evaluate(static_cast<float>(rows) / total) * total;
  if (m_Widget != nullptr) m_Widget->StartBounce(height, direction);
  return true;
}

void BFBlockView::UpdateBounce(float deltaTime) {
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  const float total = p != nullptr ? p->m_BlockFulldownstepBounceTotalTime : 1.0f;
  // The time is tested before it is advanced, so the widget can be handed a time past the total
  // and the end comes one frame later. With a total of 1 and frames of 0.4 it gets 0.4, 0.8 and
  // 1.2, and EndBounce follows on the fourth frame.
  if (m_BounceTime < total) {
    m_BounceTime += deltaTime;
    if (m_Widget != nullptr) m_Widget->UpdateBounce(m_BounceTime);
    return;
  }
  if (m_Widget != nullptr) m_Widget->EndBounce();
  m_Bouncing = false;
}

void BFBlockView::PlayScaleTween(float duration, float scale) {
  if (m_Widget != nullptr) m_Widget->PlayScaleTween(duration, scale);
}

void BFBlockView::StopScaleTween() {
  if (m_Widget != nullptr) m_Widget->StopScaleTween();
}

void BFBlockView::PlayFallAlphaShow() {
  if (m_Widget == nullptr) return;
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  if (p != nullptr) {
    m_Widget->PlayAlphaShow(p->m_BlockFulldownAlphaDuration, p->m_BlockFulldownAlphaCurve);
  } else {
    // Stands in when the property data is not there.
    m_Widget->PlayAlphaShow(0.2f, engine::AnimationCurve::Linear());
  }
}

void BFBlockView::Bind(uint32_t uid) {
  Uid = uid;
  m_Visible = true;
  // Gives the newly bound block a full wait before it idles.
  m_IdleTimer = 0.0f;
}

void BFBlockView::SetVisible(bool visible) {
  m_Visible = visible;
  UpdateWidgetVisible();
}

void BFBlockView::SetActive(bool active) {
  m_Active = active;
  UpdateWidgetVisible();
}

// The visibility setters store their flag first and then come here, so the widget gets the
// combined answer of IsDrawn.
void BFBlockView::UpdateWidgetVisible() {
  if (m_Widget != nullptr) m_Widget->SetVisible(IsDrawn());
}

void BFBlockView::SetActiveRootObject(bool active) {
  m_RootActive = active;
  UpdateWidgetVisible();
}

void BFBlockView::SetBackgroundSides(int32_t sides) {
  m_BackgroundSides = sides;
  if (m_Widget != nullptr) m_Widget->SetBackgroundSides(sides);
}

void BFBlockView::SetGrayMode(bool on) {
  m_GrayMode = on;
  if (m_Widget != nullptr) m_Widget->SetGrayMode(on);
}

void BFBlockView::SetActiveIdleParticle(bool on) {
  m_IdleParticle = on;
  if (m_Widget != nullptr) m_Widget->SetActiveIdleParticle(on);
}

void BFBlockView::StopAnimation() {
  // Only a widget that offers the gimmick interface has clips to stop; for others this does
  // nothing.
  if (IBFGimmickWidget* clips = BFGimmickWidgetOf(this)) clips->StopAnimation();
}

void BFBlockView::CancelPossibleSwap() {
  // Guards the other states: a late cancel must not cut off a state that has since replaced the
  // swap hint.
  if (CurrentStateType() != BFBlockViewStateType::PossibleSwap) return;
  StopAnimation();
  EnterIdle(false, 0.0f);
}

void BFBlockView::PlayFrogHighlight() {
  if (m_Widget != nullptr && Kind == BlockKind::G_Frog) m_Widget->PlayFrogHighlight();
}

void BFBlockView::StopFrogEffects() {
  if (m_Widget != nullptr && Kind == BlockKind::G_Frog) m_Widget->StopFrogEffects();
}

// All fields are copied before ShowBlock, which is handed this view and not the snapshot. The uid,
// the cell and HitLevel are left as they are.
void BFBlockView::ApplyBlockEvent(const BFBlockEvent& snapshot) {
  Color = snapshot.Color;
  Kind = snapshot.Kind;
  ParentUid = snapshot.ParentUid;
  Hp = snapshot.GimmickHP;
  Prop = snapshot.Prop;
  PropHp = snapshot.PropHP;
  PropExt = snapshot.PropExt;
  PropExtHp = snapshot.PropExtHP;
  Value01 = snapshot.Value01;
  Value02 = snapshot.Value02;
  Value03 = snapshot.Value03;
  Value01Init = snapshot.Value01Init;
  Value02Init = snapshot.Value02Init;
  Value03Init = snapshot.Value03Init;
  if (m_Widget != nullptr) m_Widget->ShowBlock(*this);
}

// The same copy taken from a board block; a field added to one of the two methods belongs in the
// other as well.
void BFBlockView::ApplyBlock(const BFBoardBlock& block) {
  Color = block.Color;
  Kind = block.Kind;
  ParentUid = block.ParentUid;
  Hp = block.GimmickHP;
  Prop = block.Prop;
  PropHp = block.PropHP;
  PropExt = block.PropExt;
  PropExtHp = block.PropExtHP;
  Value01 = block.Value01;
  Value02 = block.Value02;
  Value03 = block.Value03;
  Value01Init = block.Value01Init;
  Value02Init = block.Value02Init;
  Value03Init = block.Value03Init;
  if (m_Widget != nullptr) m_Widget->ShowBlock(*this);
}

void BFBlockView::SetCellPosition(float x, float y) {
  // Recorded even without a widget or layout, because IsShownAt answers from it. The placement
  // below depends on Kind, so the block's data should be applied before the position.
  m_ShownCell = {x, y};
  if (m_Widget == nullptr || m_Layout == nullptr) return;
  m_Widget->SetWorldPosition(m_Layout->CellToLocalForKind(Kind, x, y));
}

// Prefers where the widget really is, which may be between cells during a move. Without one it
// uses the centre data of the layout for X and Y, and without a layout the bare cell numbers.
engine::Vector2 BFBlockView::WorldPosition() const {
  if (m_Widget != nullptr) return m_Widget->WorldPosition();
  if (m_Layout == nullptr) return {static_cast<float>(X), static_cast<float>(Y)};
  return m_Layout->CellToWorld(static_cast<float>(X), static_cast<float>(Y));
}

bool BFBlockView::IsShownAt(int32_t x, int32_t y) const {
  // Absorbs float rounding: 2.9995 counts as cell 3, 2.99 does not.
  constexpr float kSlack = 1e-3f;
  return std::abs(m_ShownCell.x - static_cast<float>(x)) < kSlack &&
         std::abs(m_ShownCell.y - static_cast<float>(y)) < kSlack;
}

void BFBlockView::SetScale(float scale) {
  if (m_Widget != nullptr) m_Widget->SetScale(scale);
}

void BFBlockView::ModSpriteDepth(int32_t depth) {
  // Each row is worth five depth steps, so row 3 with depth 2 gives 17. A negative row, as on an
  // unbound view, counts as row 0.
  if (m_Widget != nullptr) m_Widget->SetDepthOffset(5 * (Y > 0 ? Y : 0) + depth);
}

void BFBlockView::Unbind() {
  ResetInfo();
  // No cell from zero up matches this, so IsShownAt is false until the view is placed again.
  m_ShownCell = {-1.0f, -1.0f};
  DestroyPending = false;
  Uid = 0;
  X = -1;
  Y = -1;
  ParentUid = 0;
  HitLevel = 0;
  m_Visible = false;
  m_Active = true;
  m_RootActive = true;
  m_GrayMode = false;
  m_IdleParticle = true;
  m_BackgroundSides = 0;
}

bool BFBlockView::ReplaceState(std::unique_ptr<BFBlockViewState> state) {
  // The running state cannot be replaced, since m_Current would be left pointing at an object that
  // is no longer the registered one.
  if (state == nullptr || state.get() == m_Current) return false;
  BFBlockViewState* made = state.get();
  const BFBlockViewStateType type = state->GetStateType();
  if (m_Current != nullptr && m_Current->GetStateType() == type) return false;
  if (!m_States.Replace(std::move(state))) return false;
  // The raw pointer was taken before the move; the new state needs the same view and layout that
  // Setup gave the others.
  made->Setup(this, m_Layout);
  return true;
}
