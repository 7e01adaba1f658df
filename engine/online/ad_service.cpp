/*
 * Imitates a rewarded advert by posting scripted replies to a ReplyPump, which Pump delivers to
 * the listener. A load sets m_Loaded, a show uses it up, and the chosen ShowEnd decides which
 * events follow. Each load or show reply carries the generation current when it was posted and
 * does nothing if DestroyRewarded has raised it since.
 */
#include "engine/online/ad_service.h"

namespace engine {

void LocalAdService::Initialize(std::function<void()> done) {
  m_Replies.Post(m_InitScript, [done = std::move(done)] {
    if (done) done();
  });
}

void LocalAdService::LoadRewarded(const std::string& unitId, RewardedAdListener* listener) {
  m_UnitId = unitId;
  m_Listener = listener;
  ++m_LoadCount;
  // Taken now, so changing the load script later does not alter this reply.
  bool refuse = m_LoadScript.Refuses();
  int generation = m_Generation;
  m_Replies.Post(m_LoadScript, [this, refuse, generation] {
    if (generation != m_Generation || !m_Listener) return;
    if (refuse) {
      m_Listener->OnAdFailedToLoad(m_FailureMessage);
      return;
    }
    m_Loaded = true;
    m_Listener->OnAdLoaded();
  });
}

bool LocalAdService::ShowRewarded() {
  if (!m_Loaded || !m_Listener) return false;
  ++m_ShowCount;
  // One load pays for one show, even a show that fails; another needs a new load.
  m_Loaded = false;
  int generation = m_Generation;
  if (m_ShowEnd == ShowEnd::FailsToShow) {
    m_Replies.Post({}, [this, generation] {
      if (generation == m_Generation && m_Listener) m_Listener->OnAdFailedToShow("Ad failed to show");
    });
    return true;
  }
  m_Playing = true;
  m_Replies.Post({}, [this, generation] {
    if (generation == m_Generation && m_Listener) m_Listener->OnAdOpening();
  });
  // No closing reply is posted, so m_Playing stays set after the opening event until
  // DestroyRewarded or a later show's end clears it.
  if (m_ShowEnd == ShowEnd::Silent) return true;
  ShowEnd end = m_ShowEnd;
  ReplyScript played{ReplyMode::Late, m_PlaySeconds};
  m_Replies.Post(played, [this, generation, end] {
    if (generation != m_Generation || !m_Listener) return;
    m_Playing = false;
    if (end == ShowEnd::ClosedEarly) {
      m_Listener->OnAdClosed();
      return;
    }
    m_Listener->OnUserEarnedReward();
    if (end == ShowEnd::WatchedToEnd) {
      m_Listener->OnAdClosed();
      return;
    }
    // The close comes with a later Pump.
    m_Replies.Post({ReplyMode::Late, 1e-6}, [this, generation] {
      if (generation == m_Generation && m_Listener) m_Listener->OnAdClosed();
    });
  });
  return true;
}

void LocalAdService::DestroyRewarded() {
  // Outdates the load and show replies still queued without removing them from the pump.
  ++m_Generation;
  m_Loaded = false;
  m_Playing = false;
}

}  // namespace engine
