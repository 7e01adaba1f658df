/*
 * Runs every tween of the target object as one group and, for a hide, waits before calling back.
 * Both directions share one start routine, which looks up the tweens and records the longest
 * duration; the hide then turns that duration into the length of its wait. One handle holds the
 * wait, so only one callback can be pending.
 */
#include "game/toolkit/auto_play_tween.h"

#include "engine/core/routine.h"

namespace {
engine::Routine WaitThenCall(float seconds, std::function<void()> then) {
  co_await engine::WaitForSeconds{seconds};
  co_await engine::EndOfFrame{};
  if (then) then();
}
}  // namespace

bool BFAutoPlayTween::Play(bool forward) {
  if (!m_Collected) {
    // Set even when nothing is found: tweens added to the target after the first play are not
    // picked up.
    m_Collected = true;
    if (engine::GameObject* target = m_TweenTargetObject.Get())
      for (engine::Tweener* tween : target->GetComponents<engine::Tweener>()) m_Tweens.emplace_back(tween);
  }
  if (m_Tweens.empty()) return false;
  for (const auto& ref : m_Tweens) {
    engine::Tweener* tween = ref.Get();
    if (!tween) continue;
    tween->SetEnabled(true);
    tween->Play(forward);
    tween->ResetToBeginning();
    tween->Play(forward);
    if (tween->Duration() > m_LongestDuration) m_LongestDuration = tween->Duration();
  }
  return true;
}

bool BFAutoPlayTween::PlayForward() { return Play(true); }

bool BFAutoPlayTween::PlayReverseThen(std::function<void()> then) {
  if (!Play(false)) return false;
  // A second hide replaces the first one's callback, while a refused hide has already returned and
  // leaves an earlier wait running.
  StopReverseWait();
  m_ReverseWait = StartRoutine(WaitThenCall(m_LongestDuration, std::move(then)));
  return true;
}

void BFAutoPlayTween::StopReverseWait() {
  if (m_ReverseWait.IsRunning()) StopRoutine(m_ReverseWait);
  m_ReverseWait = {};
}

void BFAutoPlayTween::SetDuration(float seconds) {
  for (const auto& ref : m_Tweens)
    if (engine::Tweener* tween = ref.Get()) tween->SetDuration(seconds);
}

bool BFAutoPlayTween::IsPlaying() const {
  for (const auto& ref : m_Tweens)
    if (const engine::Tweener* tween = ref.Get(); tween && tween->IsPlaying()) return true;
  return false;
}
