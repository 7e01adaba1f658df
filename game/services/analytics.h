#pragma once
// Game analytics events. Until an analytics hub is installed every event is dropped, so board
// code can log unconditionally and tests run without backends.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class BFAnalytics {
 public:
  using Params = std::map<std::string, std::string>;
  using Sink = std::function<void(const std::string& name, const Params& params)>;

  // Logs the event on every backend of the hub; nothing happens while there is no hub.
  static void LogEvent(const std::string& name, const Params& params);

  // The hub (or a test) installs the one sink that receives every event; an empty sink removes it.
  static void SetSink(Sink sink);
  static bool HasHub();
};

// Records every event while it lives; installs itself as the sink and removes itself again.
class BFAnalyticsRecorder {
 public:
  struct Event {
    std::string Name;
    BFAnalytics::Params Params;
  };

  BFAnalyticsRecorder();
  ~BFAnalyticsRecorder();
  BFAnalyticsRecorder(const BFAnalyticsRecorder&) = delete;
  BFAnalyticsRecorder& operator=(const BFAnalyticsRecorder&) = delete;

  const std::vector<Event>& Events() const { return m_Events; }
  int Count(const std::string& name) const;

 private:
  std::vector<Event> m_Events;
};
