#include "game/services/analytics.h"

#include <algorithm>

namespace {
BFAnalytics::Sink& CurrentSink() {
  static BFAnalytics::Sink sink;
  return sink;
}
}  // namespace

void BFAnalytics::LogEvent(const std::string& name, const Params& params) {
  // A copy: a sink may replace itself while it runs.
  Sink sink = CurrentSink();
  if (sink) sink(name, params);
}

void BFAnalytics::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

bool BFAnalytics::HasHub() { return static_cast<bool>(CurrentSink()); }

BFAnalyticsRecorder::BFAnalyticsRecorder() {
  BFAnalytics::SetSink([this](const std::string& name, const BFAnalytics::Params& params) {
    m_Events.push_back({name, params});
  });
}

BFAnalyticsRecorder::~BFAnalyticsRecorder() { BFAnalytics::SetSink({}); }

int BFAnalyticsRecorder::Count(const std::string& name) const {
  return static_cast<int>(
      std::count_if(m_Events.begin(), m_Events.end(), [&](const Event& e) { return e.Name == name; }));
}
