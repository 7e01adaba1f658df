#pragma once
// What the device says of its network, and its web browser. This build reaches no network and
// starts no browser: the stand-in reports the internet reachable until it is switched off (the
// --offline flag, or a test), and keeps the addresses it was asked to open instead of opening
// them. Nothing here runs a program or a shell.
#include <string>
#include <vector>

namespace engine {

enum class InternetReachability { NotReachable = 0, ViaCarrierData = 1, ViaLocalArea = 2 };

class Network {
 public:
  static InternetReachability Reachability();
  static void SetReachable(bool reachable);

  // Hands a web page to the browser. Only http and https addresses are taken; false otherwise.
  static bool OpenUrl(const std::string& url);
  // The pages handed over, oldest first.
  static std::vector<std::string> OpenedUrls();

  // Reachable again, no pages opened.
  static void ResetForTests();
};

}  // namespace engine
