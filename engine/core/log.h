#pragma once
// Logging: levels, UTF-8 text, to stderr and optionally to a file; sinks let tests record lines.
#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);

void Log(LogLevel level, std::string_view message);

// Whether a line of this level would reach anyone; the helpers below format only then.
bool IsLogEnabled(LogLevel level);

template <typename... Args>
void LogDebug(fmt::format_string<Args...> f, Args&&... args) {
  if (IsLogEnabled(LogLevel::Debug)) Log(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogInfo(fmt::format_string<Args...> f, Args&&... args) {
  if (IsLogEnabled(LogLevel::Info)) Log(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
  if (IsLogEnabled(LogLevel::Warning)) Log(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
  if (IsLogEnabled(LogLevel::Error)) Log(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Lines below this level are dropped before any sink sees them. The starting level comes
// from VELMIRA_LOG_LEVEL (debug, info, warning, error) and defaults to info.
void SetLogLevel(LogLevel minimum);
LogLevel GetLogLevel();

// stderr output can be muted (tools that print their own results); sinks still receive lines.
void SetLogToStderr(bool enabled);

// Appends every line to this file from now on; an empty path closes the file.
// Returns false (and keeps logging elsewhere) when the file cannot be opened.
bool SetLogFile(const std::filesystem::path& path);

using LogSink = std::function<void(LogLevel, std::string_view)>;
int AddLogSink(LogSink sink);
void RemoveLogSink(int id);

// Records every line logged while it lives; for tests that check a diagnostic was written.
class ScopedLogCapture {
 public:
  explicit ScopedLogCapture(LogLevel minimum = LogLevel::Debug);
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return m_Lines; }
  bool Contains(std::string_view text) const;
  size_t Count(LogLevel level) const;
  void Clear() { m_Lines.clear(); }

 private:
  int m_SinkId = -1;
  LogLevel m_PreviousLevel;
  std::vector<std::pair<LogLevel, std::string>> m_Lines;
};

}  // namespace engine
