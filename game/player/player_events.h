#pragma once
// Where the player data reports its analytics events. The player layer sits below the services,
// so the boot code connects this hook to the analytics; until then events are dropped.
#include <functional>
#include <map>
#include <string>

class BFPlayerEvents {
 public:
  using Params = std::map<std::string, std::string>;
  using Sink = std::function<void(const std::string& name, const Params& params)>;

  static void SetSink(Sink sink);
  static void Log(const std::string& name, const Params& params);

  // Attribution events (install-source milestones) go to their own service, without parameters.
  using AttributionSink = std::function<void(const std::string& name)>;
  static void SetAttributionSink(AttributionSink sink);
  static void LogAttribution(const std::string& name);
};
