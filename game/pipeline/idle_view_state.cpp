/*
 * Cycles a resting block between a wait and its emotion clip. OnEnter seeds the generator for a
 * new uid and picks the first wait or an immediate play; OnUpdate then alternates between playing
 * through PlayEmotion and waiting for the time set by DrawEmotionWait. The clock restarts at each
 * change, so both times count from their own start.
 */
#include "game/pipeline/idle_view_state.h"

#include "game/pipeline/block_view.h"
#include "game/pipeline/block_widget.h"
#include "game/core/singleton.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"

#include <limits>

// The order of the shifts fixes the sequence. A state of 0 would stay 0 for good, which is why
// Seed replaces it.
float BFPresentationRandom::Value() {
  m_State ^= m_State << 13;
  m_State ^= m_State >> 17;
  m_State ^= m_State << 5;
  return static_cast<float>(m_State) / static_cast<float>(std::numeric_limits<uint32_t>::max());
}

IBFBlockEmotionWidget* IdleViewState::Emotion() const {
  return View() != nullptr ? dynamic_cast<IBFBlockEmotionWidget*>(View()->Widget()) : nullptr;
}

bool IdleViewState::OnEnter(BFBlockViewStateParam* record) {
  auto* param = static_cast<IdleViewStateParam*>(record);
  // Each block has its own sequence of waits, the same on every run; no other source sees it.
  if (View() != nullptr && View()->Uid != m_SeededUid) {
    // Entering again with the same uid carries the sequence on instead of restarting it. The added
    // 1 keeps uid 0 from giving a product of 0.
    m_SeededUid = View()->Uid;
    m_Random.Seed((m_SeededUid + 1u) * 2654435761u);
  }
  if (IBFBlockEmotionWidget* w = Emotion()) {
    w->StopAnimation();
    w->HideHitIdleObjectAll();
  }
  // Drawn even if PlayNow or FirstWait overrides it, so the generator advances alike in each case.
  // A FirstWait of 0 means the drawn wait stands.
  DrawEmotionWait();
  if (param->PlayNow) {
    m_Phase = IdlePhase::NextEmotionImmediatePlay;
  } else {
    if (param->FirstWait != 0.0f) m_EmotionWait = param->FirstWait;
    m_Phase = IdlePhase::NextEmotionPlay;
  }
  return true;
}

void IdleViewState::OnExit() {
  if (IBFBlockEmotionWidget* w = Emotion()) w->ResetBlockObjectAnimInfo();
}

void IdleViewState::OnUpdate() {
  switch (m_Phase) {
    case IdlePhase::NextEmotionImmediatePlay:
      break;
    case IdlePhase::NextEmotionPlay:
      if (GetElapsed() < m_EmotionWait) return;
      break;
    case IdlePhase::WaitEndEmotion:
      if (GetElapsed() < m_EmotionLength) return;
      DrawEmotionWait();
      ResetElapsed();
      if (IBFBlockEmotionWidget* w = Emotion()) w->StopAnimation();
      m_Phase = IdlePhase::NextEmotionPlay;
      return;
  }
  PlayEmotion();
  // The wait is drawn again when the clip ends, and that later value is the one waited for.
  // Removing either draw shifts the later random waits of the block.
  DrawEmotionWait();
  ResetElapsed();
  m_Phase = IdlePhase::WaitEndEmotion;
}

void IdleViewState::PlayEmotion() {
  IBFBlockEmotionWidget* w = Emotion();
  const BFBlockView* view = View();
  m_EmotionLength = w != nullptr && view != nullptr ? w->EmotionLength(*view) : 0.0f;
  // A missing widget or view also gives 0 and returns here, so both pointers are set below.
  if (m_EmotionLength <= 0.0f) {
    m_EmotionLength = 0.0f;
    return;
  }
  // A cuckoo away from hp 1 keeps the cycle without its clip.
  if (view->CanPlayEmotion()) w->PlayEmotion(*view);
}

void IdleViewState::DrawEmotionWait() {
  const BFBlockView* view = View();
  const BlockKind kind = view != nullptr ? view->Kind : BlockKind::Normal;
  switch (kind) {
    case BlockKind::G_Frog: {
      static const BFBlockPropertyData kDefaults;
      const BFBlockPropertyData* p = BFSingleton<BFBlockPropertyData>::Instance();
      if (p == nullptr) p = &kDefaults;
      const float u = m_Random.Value();
      // With a minimum of 2, a maximum of 6 and u at 0.25, the wait is 3 seconds.
      m_EmotionWait = p->m_FrogEmotionAnimationStartTimeMin +
                      (p->m_FrogEmotionAnimationStartTimeMax - p->m_FrogEmotionAnimationStartTimeMin) * u;
      return;
    }
    case BlockKind::G_Oven:
      // A working oven keeps its wait; a spent one repeats at once.
      if (view->Hp <= 0) m_EmotionWait = 0.0f;
      return;
    case BlockKind::CandyRainbow:
    case BlockKind::G_Balloon:
    case BlockKind::G_Cuckoo:
      // These kinds repeat without a pause and take nothing from the generator.
      m_EmotionWait = 0.0f;
      return;
    default: {
      static const BFGamePropertyData kDefaults;
      const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
      if (p == nullptr) p = &kDefaults;
      const float u = m_Random.Value();
      m_EmotionWait = p->m_BlockEmotionAnimationStartTimeMin +
                      (p->m_BlockEmotionAnimationStartTimeMax - p->m_BlockEmotionAnimationStartTimeMin) * u;
      return;
    }
  }
}
