/*
 * Two sinks take the same two calls, an event with optional text parameters or a user property,
 * and keep them differently. The file sink builds a JSON object, dumps it to one line and hands it
 * to Append, which opens, writes and flushes the file under a mutex. The recording sink stores
 * entries in a vector in call order, without a lock, and its event queries filter the properties
 * out.
 */
#include "engine/online/analytics_service.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"

namespace engine {

namespace {
long long NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file, std::string source)
    : m_File(std::move(file)), m_Source(std::move(source)) {}

// An empty result can go to the constructor as it is: Append then skips the open and goes straight
// to its warning.
std::filesystem::path JsonLinesAnalyticsSink::DefaultPath() {
  DataFolderResult folder = DataFolder::Ensure();
  if (folder.path.empty()) return {};
  return folder.path / FileName;
}

void JsonLinesAnalyticsSink::LogEvent(const std::string& name, const AnalyticsParams* params) {
  // ordered_json keeps keys in insertion order, so the assignments below fix the order of the
  // fields in the line.
  nlohmann::ordered_json line;
  line["source"] = m_Source;
  line["kind"] = "event";
  line["name"] = name;
  // Starts as an empty object, so an event with null `params` still writes {} here and not null.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  if (params)
    for (const auto& [key, value] : *params) values[key] = value;
  line["params"] = std::move(values);
  line["time"] = NowMilliseconds();
  // Replacement of bad UTF-8 keeps one broken text from losing the whole line.
  Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesAnalyticsSink::SetUserProperty(const std::string& key, const std::string& value) {
  nlohmann::ordered_json line;
  line["source"] = m_Source;
  line["kind"] = "property";
  line["name"] = key;
  line["value"] = value;
  line["time"] = NowMilliseconds();
  Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesAnalyticsSink::Append(const std::string& line) {
  std::lock_guard lock(m_Mutex);
  if (!m_File.empty()) {
    // Binary mode keeps the line end a single byte on Windows too.
    std::ofstream out(m_File, std::ios::app | std::ios::binary);
    if (out) {
      out << line << '\n';
      // Flushing before the test brings a write error, such as a full disk, into the stream state;
      // a buffered line could otherwise fail unnoticed when the stream closes.
      out.flush();
      if (out) return;
    }
  }
  // Reached on an empty path, a failed open or a failed write. The flag is never reset, so later
  // failures are silent, yet each call still tries a non-empty path again.
  if (!m_FailureLogged) {
    m_FailureLogged = true;
    LogWarning("analytics: cannot append to '{}'; events are dropped", m_File.string());
  }
}

void RecordingAnalyticsSink::LogEvent(const std::string& name, const AnalyticsParams* params) {
  Entry entry;
  entry.Name = name;
  // HasParams tells a null pointer from an empty map; Params is empty in both cases.
  if (params) {
    entry.Params = *params;
    entry.HasParams = true;
  }
  m_Entries.push_back(std::move(entry));
}

void RecordingAnalyticsSink::SetUserProperty(const std::string& key, const std::string& value) {
  Entry entry;
  entry.IsProperty = true;
  entry.Name = key;
  entry.Value = value;
  m_Entries.push_back(std::move(entry));
}

std::vector<RecordingAnalyticsSink::Entry> RecordingAnalyticsSink::Events() const {
  std::vector<Entry> events;
  for (const auto& entry : m_Entries)
    if (!entry.IsProperty) events.push_back(entry);
  return events;
}

int RecordingAnalyticsSink::Count(const std::string& name) const {
  int count = 0;
  for (const auto& entry : m_Entries)
    if (!entry.IsProperty && entry.Name == name) ++count;
  return count;
}

}  // namespace engine
