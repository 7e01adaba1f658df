/*
 * Gives gimmick handlers their effects, tuning values and pending counters, with a fallback
 * wherever the context lacks one. m_Held records what this handler has raised on the play state,
 * so EndPending never lowers a counter on another's behalf and EndAllPending can drain the rest at
 * release.
 */
#include "game/presentation/handlers/gimmick_handler.h"

#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/handlers/gimmick_effects.h"
#include "game/rules/model/stage_play_state.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_director.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"

IBFGimmickEffects* BFGimmickHandler::Gimmicks() const {
  return Effects() != nullptr ? Effects()->GimmickEffects() : nullptr;
}

const BFGamePropertyData& BFGimmickHandler::Props() const {
  static const BFGamePropertyData kDefaults;
  return Context().Properties != nullptr ? *Context().Properties : kDefaults;
}

const BFBlockPropertyData& BFGimmickHandler::BlockProps() const {
  static const BFBlockPropertyData kDefaults;
  return Context().BlockProperties != nullptr ? *Context().BlockProperties : kDefaults;
}

void BFGimmickHandler::BeginPending(BFPendingKind kind) {
  BFStagePlayState* state = Context().PlayState;
  if (state == nullptr) return;
  if (kind == BFPendingKind::Action) {
    state->BeginPendingAction();
  } else {
    state->BeginPendingEffect();
  }
  // Counted only once the state has been raised; without a play state nothing is held and a later
  // EndPending does nothing.
  ++m_Held[static_cast<size_t>(kind)];
}

void BFGimmickHandler::EndPending(BFPendingKind kind) {
  int32_t& held = m_Held[static_cast<size_t>(kind)];
  if (held <= 0) return;
  // Lowered before the play state is checked, so the loops in EndAllPending end even when it is
  // gone.
  --held;
  BFStagePlayState* state = Context().PlayState;
  if (state == nullptr) return;
  if (kind == BFPendingKind::Action) {
    state->EndPendingAction();
  } else {
    state->EndPendingEffect();
  }
}

void BFGimmickHandler::EndAllPending() {
  while (m_Held[0] > 0) EndPending(BFPendingKind::Action);
  while (m_Held[1] > 0) EndPending(BFPendingKind::Gimmick);
}

std::function<void()> BFGimmickHandler::Guard(std::function<void()> fn) {
  if (!m_Life) m_Life = std::make_shared<int>(0);
  // The closure keeps only a weak pointer. A shared one would hold the token alive past
  // EndActivation, and fn would still run.
  std::weak_ptr<int> life = m_Life;
  return [life, fn = std::move(fn)] {
    if (!life.expired()) fn();
  };
}

void BFGimmickHandler::DestroyBlockView(const BFBlockEvent& snapshot) {
  PlayDestroyEffect(snapshot);
  if (Context().Registry != nullptr) Context().Registry->HideByUid(snapshot.Uid);
}

bool BFGimmickHandler::SubmitFollowUp(BFRenderEvent* record) {
  if (record == nullptr || Context().Director == nullptr) return false;
  return Context().Director->SubmitEvent(record);
}
