/*
 * Runs the shuffle flight, the swap hint, the bomb flags and the gimmick hit, show and hide clips
 * on a view's widget. Each OnEnter takes what it needs from the param record and resets its
 * fields; the timed states then compare GetElapsed with a stored time in OnUpdate until they
 * finish or change state. Without a gimmick widget the clip lengths stay 0, so those states still
 * end.
 */
#include "game/pipeline/gimmick_view_states.h"

#include "engine/core/curve.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_widget.h"
#include "game/pipeline/gimmick_widget.h"

bool ShuffleViewState::OnEnter(BFBlockViewStateParam* record) {
  // Copies the whole record, because the flight reads it on updates long after OnEnter.
  m_Move = *static_cast<ShuffleViewStateParam*>(record);
  m_Waiting = true;
  // Order 3 draws at depth 1003, so moving blocks keep their order among themselves; OnExit undoes
  // it.
  View()->ModSpriteDepth(m_Move.Order + kMovingDepth);
  return true;
}

void ShuffleViewState::OnExit() { View()->ResetSpriteDepth(); }

void ShuffleViewState::OnUpdate() {
  if (m_Waiting) {
    if (GetElapsed() < m_Move.DestDelay) return;
    m_Waiting = false;
    // The flight is timed from the end of the delay; without this a 0.3 second delay would already
    // count as flight time.
    ResetElapsed();
  }
  // A zero flight time lands on the first moving step.
  const float u = m_Move.MoveToDestTime > 0.0f ? GetElapsed() / m_Move.MoveToDestTime : 1.0f;
  if (u >= 1.0f) {
    // Sets the exact target, so the block rests on its cell whatever the curve gives at its end.
    View()->SetCellPosition(m_Move.ToX, m_Move.ToY);
    Finish();
    return;
  }
  // Halfway from x 2 to x 6 without a curve, a is 0.5 and x is 4.
  const float a = m_Move.Curve != nullptr ? m_Move.Curve->Evaluate(u) : u;
  View()->SetCellPosition(m_Move.FromX + (m_Move.ToX - m_Move.FromX) * a,
                          m_Move.FromY + (m_Move.ToY - m_Move.FromY) * a);
}

bool PossibleSwapViewState::OnEnter(BFBlockViewStateParam* /*record*/) {
  if (IBFGimmickWidget* anim = BFGimmickWidgetOf(View()))
    anim->PlayBlockObjectAnimationAll(BlockObjectAnimKind::PossibleSwap, 1.0f, true);
  return true;
}

void PossibleSwapViewState::OnExit() {
  if (IBFGimmickWidget* anim = BFGimmickWidgetOf(View())) anim->StopAnimation();
}

bool BombExtViewState::OnEnter(BFBlockViewStateParam* record) {
  const auto& p = *static_cast<BombExtViewStateParam*>(record);
  if (IBFGimmickWidget* anim = BFGimmickWidgetOf(View())) anim->SetCandyBombTween(p.BombTween);
  if (IBFBlockWidget* widget = View()->Widget()) widget->SetActiveJam(p.Jam);
  return true;
}

BlockObjectAnimKind GimmickHitViewState::HitAnimation(BlockKind kind, int32_t level) {
  // These two show their damage on plates, with one hit clip for every level.
  if (kind == BlockKind::G_IceBrickBox2x2 || kind == BlockKind::G_Light3x3) return BlockObjectAnimKind::Hit01;
  if (level == 1) return BlockObjectAnimKind::Hit01;
  if (level == 2) return BlockObjectAnimKind::Hit02;
  // Every other level lands here, so 3, 4 and also 0 give Hit03.
  return BlockObjectAnimKind::Hit03;
}

// The count belongs to one uid: after three hits on block 7, a view now showing block 9 gives 0.
int32_t GimmickHitViewState::HitCount() const { return m_CountedUid == View()->Uid ? m_HitCount : 0; }

int32_t GimmickHitViewState::CountHit(bool restart) {
  // HitCount must run before m_CountedUid changes, or a new block would inherit the last one's
  // hits.
  m_HitCount = restart ? 1 : HitCount() + 1;
  m_CountedUid = View()->Uid;
  return m_HitCount;
}

bool GimmickHitViewState::OnEnter(BFBlockViewStateParam* record) {
  m_Level = static_cast<GimmickHitViewStateParam*>(record)->Level;
  m_AnimLength = 0.0f;
  const BlockObjectAnimKind kind = HitAnimation(View()->Kind, m_Level);
  if (IBFGimmickWidget* anim = BFGimmickWidgetOf(View())) {
    // The old clip and idle objects go first; stopping after the play call would end the new hit
    // clip.
    anim->StopAnimation();
    anim->HideHitIdleObjectAll();
    anim->PlayBlockObjectAnimationAll(kind, 1.0f, true);
    anim->PlayHitEffect(m_Level);
    anim->PlayHitIdleEffect(m_Level);
    m_AnimLength = anim->GetAnimationLength(kind);
  }
  m_Waiting = true;
  return true;
}

void GimmickHitViewState::OnUpdate() {
  if (!m_Waiting || GetElapsed() < m_AnimLength) return;
  // Cleared before the state moves on, so the ending runs only once per hit.
  m_Waiting = false;
  if (View()->Kind == BlockKind::G_Frog) {
    // A frog keeps showing the damage of its level until its next state.
    auto* idle = View()->GetStateParam<GimmickHitIdleViewStateParam>();
    idle->Set(m_Level);
    View()->ChangeState(BFBlockViewStateType::GimmickHitIdle, idle, false);
    return;
  }
  Finish();
}

bool GimmickHitIdleViewState::OnEnter(BFBlockViewStateParam* record) {
  m_Level = static_cast<GimmickHitIdleViewStateParam*>(record)->Level;
  const BlockObjectAnimKind kind = m_Level == 1   ? BlockObjectAnimKind::HitIdle01
                                   : m_Level == 2 ? BlockObjectAnimKind::HitIdle02
                                                  : BlockObjectAnimKind::HitIdle03;
  if (IBFGimmickWidget* anim = BFGimmickWidgetOf(View())) anim->PlayBlockObjectAnimationAll(kind, 1.0f, true);
  return true;
}

bool BFGimmickFigureViewState::OnEnter(BFBlockViewStateParam* record) {
  // Both figure records have the same layout; the table hands each state its own.
  m_Kind = m_Show ? static_cast<GimmickShowViewStateParam*>(record)->Kind
                  : static_cast<GimmickHideViewStateParam*>(record)->Kind;
  // Zero lets the Wait phase pass on the first update; Process later stores the clip length in the
  // same field.
  m_Wait = 0.0f;
  m_Phase = Phase::Wait;
  return true;
}

// Handles one phase per update, so a kind without a clip takes three updates: Wait, Process, then
// WaitEnd with a wait of 0.
void BFGimmickFigureViewState::OnUpdate() {
  switch (m_Phase) {
    case Phase::Wait:
      if (GetElapsed() < m_Wait) return;
      ResetElapsed();
      m_Phase = Phase::Process;
      return;
    case Phase::Process: {
      IBFGimmickWidget* anim = BFGimmickWidgetOf(View());
      if (anim != nullptr) {
        if (m_Show) {
          anim->PlayShowEffect();
        } else {
          anim->PlayHideEffect();
        }
      }
      const BlockType type = m_Kind == BlockKind::G_Cuckoo      ? BlockType::Cuckoo
                             : m_Kind == BlockKind::G_Butterfly ? BlockType::ButterFly
                                                                : BlockType::None;
      if (type != BlockType::None && anim != nullptr) {
        const BlockObjectAnimKind clip = m_Show ? BlockObjectAnimKind::Show : BlockObjectAnimKind::Hide;
        anim->PlayBlockObjectAnimation(type, clip, 1.0f, true);
        m_Wait = anim->GetBlockObjectAnimationLength(type, clip);
      } else {
        m_Wait = 0.0f;
      }
      // WaitEnd measures the clip from here, not from the start of the state.
      ResetElapsed();
      m_Phase = Phase::WaitEnd;
      return;
    }
    case Phase::WaitEnd:
      if (GetElapsed() >= m_Wait) Finish();
      return;
  }
}

void BFGimmickFigureViewState::OnExit() {
  if (IBFGimmickWidget* anim = BFGimmickWidgetOf(View())) anim->StopAnimation();
  // The visuals are built again from the view's block data.
  if (IBFBlockWidget* widget = View()->Widget()) widget->ShowBlock(*View());
}
