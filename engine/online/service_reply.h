#pragma once
// How the local stand-ins of the online services answer, and how their answers reach the game.
// A real service answers later and often from one of its own threads; the stand-ins can be told
// to do the same, and to refuse or never answer at all, so the game's waiting, time-outs and
// failure paths run without a network. Whatever thread produced an answer, it is handed to the
// game only by Pump, which the owner of the service calls on the main thread once per frame.
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

enum class ReplyMode {
  Answer,       // on the next Pump
  Refuse,       // on the next Pump, as a failure
  NeverAnswer,  // the call is dropped
  Late,         // after a delay of unscaled time
  OffThread,    // produced on a worker thread after a delay, handed over by a later Pump
};

struct ReplyScript {
  ReplyMode Mode = ReplyMode::Answer;
  double DelaySeconds = 0.0;  // Late and OffThread

  bool Refuses() const { return Mode == ReplyMode::Refuse; }
};

class ReplyPump {
 public:
  ReplyPump() = default;
  // Waits for the workers still running; their replies are dropped.
  ~ReplyPump();
  ReplyPump(const ReplyPump&) = delete;
  ReplyPump& operator=(const ReplyPump&) = delete;

  // Queues a reply as the script says: NeverAnswer drops it, Late waits DelaySeconds, OffThread
  // lets a worker hand it over after the delay; the others run at the next Pump.
  void Post(const ReplyScript& script, std::function<void()> reply);
  // Runs, in posting order, every reply that is due; replies posted meanwhile wait for the next
  // Pump. Returns how many ran. Main thread only.
  std::size_t Pump();
  // Replies queued or still on a worker (dropped ones not counted).
  std::size_t PendingCount() const;
  // Blocks until every worker has handed its reply over (tests).
  void JoinWorkers();

  // Unscaled time of the running engine; 0 without one.
  static double Now();

 private:
  struct Entry {
    double DueTime = 0.0;
    std::function<void()> Reply;
  };

  mutable std::mutex m_Mutex;
  std::vector<Entry> m_Queue;
  std::vector<std::thread> m_Workers;
  std::size_t m_OnWorkers = 0;
  bool m_Closing = false;
};

}  // namespace engine
