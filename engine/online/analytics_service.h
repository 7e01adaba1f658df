#pragma once
// The analytics and attribution services the game reports to. Here they are local: the file sink
// appends every call as one JSON line to a file in the data folder ("analytics.jsonl"), and the
// recording sink keeps the calls for tests. Neither needs a key; a real service's key would be a
// setting, and no key is ever written out.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

using AnalyticsParams = std::map<std::string, std::string>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // `params` may be null: an event without parameters.
  virtual void LogEvent(const std::string& name, const AnalyticsParams* params) = 0;
  virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
};

// One line per call: {"source":<source>,"kind":"event"|"property","name":..,"params":{..}}
// ("value" for a property), with "time" in Unix milliseconds. A write that fails is logged once
// and the call is dropped; the game goes on.
class JsonLinesAnalyticsSink : public AnalyticsService {
 public:
  static constexpr const char* FileName = "analytics.jsonl";

  JsonLinesAnalyticsSink(std::filesystem::path file, std::string source);
  // The file "analytics.jsonl" in the data folder; an empty path when it cannot be had.
  static std::filesystem::path DefaultPath();

  void LogEvent(const std::string& name, const AnalyticsParams* params) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  const std::filesystem::path& Path() const { return m_File; }

 private:
  void Append(const std::string& line);

  std::filesystem::path m_File;
  std::string m_Source;
  std::mutex m_Mutex;
  bool m_FailureLogged = false;
};

class RecordingAnalyticsSink : public AnalyticsService {
 public:
  struct Entry {
    bool IsProperty = false;
    std::string Name;  // the property key for a property
    AnalyticsParams Params;
    bool HasParams = false;
    std::string Value;  // a property's value
  };

  void LogEvent(const std::string& name, const AnalyticsParams* params) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;

  const std::vector<Entry>& Entries() const { return m_Entries; }
  // Events only, in order.
  std::vector<Entry> Events() const;
  int Count(const std::string& name) const;
  void Clear() { m_Entries.clear(); }

 private:
  std::vector<Entry> m_Entries;
};

}  // namespace engine
