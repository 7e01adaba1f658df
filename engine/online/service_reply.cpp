/*
 * A mutex-guarded queue holds callbacks with their due times. Post adds them directly or through a
 * worker thread that sleeps first, and Pump moves the due ones out and runs them on its caller's
 * thread. Destruction sets m_Closing and then joins, so no worker outlives the queue it writes to.
 */
#include "engine/online/service_reply.h"

#include "engine/core/engine.h"

namespace engine {

ReplyPump::~ReplyPump() {
  {
    std::lock_guard lock(m_Mutex);
    m_Closing = true;
  }
  JoinWorkers();
}

double ReplyPump::Now() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->UnscaledTime() : 0.0;
}

void ReplyPump::Post(const ReplyScript& script, std::function<void()> reply) {
  switch (script.Mode) {
    case ReplyMode::NeverAnswer:
      return;
    case ReplyMode::Answer:
    case ReplyMode::Refuse: {
      std::lock_guard lock(m_Mutex);
      m_Queue.push_back({0.0, std::move(reply)});
      return;
    }
    case ReplyMode::Late: {
      std::lock_guard lock(m_Mutex);
      // Posted at 10.0 with a delay of 2.5, the reply is due at 12.5; a Pump at 12.4 leaves it
      // queued.
      m_Queue.push_back({Now() + script.DelaySeconds, std::move(reply)});
      return;
    }
    case ReplyMode::OffThread: {
      std::lock_guard lock(m_Mutex);
      ++m_OnWorkers;
      auto delay = std::chrono::duration<double>(script.DelaySeconds);
      m_Workers.emplace_back([this, delay, reply = std::move(reply)]() mutable {
        std::this_thread::sleep_for(delay);
        // One lock covers the decrement and the push, so PendingCount never misses a reply between
        // the two.
        std::lock_guard workerLock(m_Mutex);
        --m_OnWorkers;
        if (!m_Closing) m_Queue.push_back({0.0, std::move(reply)});
      });
      return;
    }
  }
}

std::size_t ReplyPump::Pump() {
  double now = Now();
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(m_Mutex);
    for (auto it = m_Queue.begin(); it != m_Queue.end();) {
      if (it->DueTime <= now) {
        due.push_back(std::move(it->Reply));
        it = m_Queue.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Outside the lock: a reply may call the service again, which posts.
  for (auto& reply : due)
    if (reply) reply();
  return due.size();
}

std::size_t ReplyPump::PendingCount() const {
  std::lock_guard lock(m_Mutex);
  return m_Queue.size() + m_OnWorkers;
}

void ReplyPump::JoinWorkers() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(m_Mutex);
    // Swapping the list out lets the joins run unlocked; each worker needs m_Mutex to finish, so
    // joining under the lock would deadlock.
    workers.swap(m_Workers);
  }
  for (auto& worker : workers)
    if (worker.joinable()) worker.join();
}

}  // namespace engine
