/*
 * Writes each log line, with local time and level, to stderr and an optional file, then passes the
 * bare message to the registered sinks. Everything shares one process-wide state: the level
 * threshold is an atomic read without locking, while the outputs and the sink list are guarded by
 * a mutex. A message is filtered first, written under the lock, and handed to the sinks after the
 * lock is released. The scoped capture is built on the same calls, holding a sink and a possibly
 * lowered threshold for its lifetime.
 */
#include "engine/core/log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Matching is exact and case-sensitive, so "DEBUG" falls back to Info just as an unset variable
// does.
LogLevel LevelFromEnvironment() {
  const char* v = std::getenv("VELMIRA_LOG_LEVEL");
  if (!v) return LogLevel::Info;
  std::string_view s(v);
  if (s == "debug") return LogLevel::Debug;
  if (s == "warning") return LogLevel::Warning;
  if (s == "error") return LogLevel::Error;
  return LogLevel::Info;
}

using SinkList = std::vector<std::pair<int, std::shared_ptr<const LogSink>>>;

struct LogState {
  std::mutex mutex;  // the game is single-threaded; the backends' callbacks may not be
  std::atomic<LogLevel> minimum{LevelFromEnvironment()};
  bool toStderr = true;
  std::ofstream file;
  // Replaced whole when a sink comes or goes, so a line only takes a reference to the list.
  std::shared_ptr<const SinkList> sinks = std::make_shared<SinkList>();
  int nextId = 1;
};

// Built on first use, so logging from another file's static initialiser works; the environment is
// read at that moment and not again.
LogState& State() {
  static LogState state;
  return state;
}

std::string Timestamp() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // std::tm stops at whole seconds, so the milliseconds come from the epoch count: 1234567 ms
  // gives 567.
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return fmt::format("{:02}:{:02}:{:02}.{:03}", tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

bool IsLogEnabled(LogLevel level) { return level >= State().minimum.load(std::memory_order_relaxed); }

void Log(LogLevel level, std::string_view message) {
  LogState& s = State();
  // Checked before locking, so a filtered message costs neither the mutex nor formatting.
  if (!IsLogEnabled(level)) return;
  std::shared_ptr<const SinkList> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.toStderr || s.file.is_open()) {
      std::string line = fmt::format("{} [{}] {}\n", Timestamp(), LogLevelName(level), message);
      if (s.toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
      if (s.file.is_open()) {
        s.file << line;
        s.file.flush();
      }
    }
    sinks = s.sinks;
  }
  // Sinks run outside the lock so one may log or remove itself (the list it runs from stays).
  for (auto& [id, sink] : *sinks) (*sink)(level, message);
}

void SetLogLevel(LogLevel minimum) { State().minimum.store(minimum, std::memory_order_relaxed); }

LogLevel GetLogLevel() { return State().minimum.load(std::memory_order_relaxed); }

void SetLogToStderr(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().toStderr = enabled;
}

// The old file is closed first, so a failed open returns false with file output off. An empty path
// just turns file output off and succeeds.
bool SetLogFile(const std::filesystem::path& path) {
  std::lock_guard lock(State().mutex);
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app | std::ios::binary);
  return s.file.is_open();
}

int AddLogSink(LogSink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  // Copied, not edited in place, because a Log call may be iterating the current list without the
  // lock.
  auto sinks = std::make_shared<SinkList>(*s.sinks);
  sinks->emplace_back(id, std::make_shared<const LogSink>(std::move(sink)));
  s.sinks = std::move(sinks);
  return id;
}

void RemoveLogSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  auto sinks = std::make_shared<SinkList>(*s.sinks);
  std::erase_if(*sinks, [id](const auto& entry) { return entry.first == id; });
  s.sinks = std::move(sinks);
}

ScopedLogCapture::ScopedLogCapture(LogLevel minimum) : m_PreviousLevel(GetLogLevel()) {
  // The threshold is only ever lowered: capturing Warning while the level is Info leaves Info
  // lines flowing, and the sink's own check drops them.
  if (minimum < m_PreviousLevel) SetLogLevel(minimum);
  m_SinkId = AddLogSink([this, minimum](LogLevel level, std::string_view text) {
    if (level >= minimum) m_Lines.emplace_back(level, std::string(text));
  });
}

// Restores the level saved at construction, undoing changes made meanwhile, so nested captures
// must end in reverse order.
ScopedLogCapture::~ScopedLogCapture() {
  RemoveLogSink(m_SinkId);
  SetLogLevel(m_PreviousLevel);
}

bool ScopedLogCapture::Contains(std::string_view text) const {
  for (auto& [level, line] : m_Lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

size_t ScopedLogCapture::Count(LogLevel level) const {
  size_t n = 0;
  for (auto& [l, line] : m_Lines)
    if (l == level) ++n;
  return n;
}

}  // namespace engine
