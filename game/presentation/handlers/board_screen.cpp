/*
 * Holds flight landings back until their waits run out, keeping a play-state counter raised for
 * each that names one. Schedule raises the counter and queues the landing; Update counts the waits
 * down while LandAll ignores them, and both finish a landing through Run. StopAll empties the
 * lists and lowers no counter.
 */
#include "game/presentation/handlers/board_screen.h"

#include "game/rules/model/stage_play_state.h"

#include <utility>

void BFFlightLandings::Begin(BFStagePlayState* playState, BFPendingCounter counter) {
  if (playState == nullptr) return;
  switch (counter) {
    case BFPendingCounter::None:
      break;
    case BFPendingCounter::Action:
      playState->BeginPendingAction();
      break;
    case BFPendingCounter::SkillCollect:
      playState->BeginSkillCollect();
      break;
    case BFPendingCounter::Carpet:
      playState->BeginCarpetFlight();
      break;
  }
}

void BFFlightLandings::End(BFStagePlayState* playState, BFPendingCounter counter) {
  if (playState == nullptr) return;
  switch (counter) {
    case BFPendingCounter::None:
      break;
    case BFPendingCounter::Action:
      playState->EndPendingAction();
      break;
    case BFPendingCounter::SkillCollect:
      playState->EndSkillCollect();
      break;
    case BFPendingCounter::Carpet:
      playState->EndCarpetFlight();
      break;
  }
}

void BFFlightLandings::Schedule(BFStagePlayState* playState, BFPendingCounter counter, float wait, Action action) {
  Begin(playState, counter);
  m_Landings.push_back({playState, counter, wait, std::move(action)});
}

void BFFlightLandings::Run(Landing& landing) {
  End(landing.PlayState, landing.Counter);
  if (landing.Land) landing.Land();
}

void BFFlightLandings::Update(float deltaTime) {
  // Due landings leave the list before any runs, so a landing that schedules another (or a
  // StopAll from inside one) never sees a half-walked list.
  m_Due.clear();
  // Waiting landings slide down over the due ones and keep their order. With waits 0.25, 1.0 and
  // 0.5 and a step of 0.5, the first and third become due and the second moves to slot 0, so kept
  // ends at 1.
  size_t kept = 0;
  for (size_t i = 0; i < m_Landings.size(); ++i) {
    Landing& l = m_Landings[i];
    l.Wait -= deltaTime;
    if (l.Wait <= 0.0f) {
      m_Due.push_back(std::move(l));
    } else {
      if (kept != i) m_Landings[kept] = std::move(l);
      ++kept;
    }
  }
  m_Landings.resize(kept);
  std::vector<Landing> due;
  due.swap(m_Due);
  for (Landing& l : due) Run(l);
  // Keeps the capacity for the next frame.
  due.clear();
  if (m_Due.empty()) m_Due.swap(due);
}

void BFFlightLandings::LandAll() {
  std::vector<Landing> all;
  // A landing scheduled from inside one of these goes into the emptied list and stays queued for a
  // later call.
  all.swap(m_Landings);
  for (Landing& l : all) Run(l);
}

void BFFlightLandings::StopAll() {
  m_Landings.clear();
  m_Due.clear();
}
