// The device's network and browser stand-in: what the game is told and what it hands over,
// without a network or a browser behind them.
#include "engine/online/network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Network keeps its state in statics, so the destructor resets it after each test, even one that
// failed halfway, and no opened address or switched-off state reaches the next test.
class NetworkTest : public ::testing::Test {
 protected:
  ~NetworkTest() override { engine::Network::ResetForTests(); }
};

TEST_F(NetworkTest, ReachableUntilSwitchedOff) {
  // Starts from the reset state, whatever ran earlier in the same process.
  engine::Network::ResetForTests();
  EXPECT_NE(engine::Network::Reachability(), engine::InternetReachability::NotReachable);
  engine::Network::SetReachable(false);
  EXPECT_EQ(engine::Network::Reachability(), engine::InternetReachability::NotReachable);
  engine::Network::SetReachable(true);
  EXPECT_NE(engine::Network::Reachability(), engine::InternetReachability::NotReachable);
}

TEST_F(NetworkTest, OnlyWebAddressesAreHandedToTheBrowser) {
  engine::Network::ResetForTests();
  struct Case {
    const char* url;
    bool taken;
  } cases[] = {{"https://example.org/privacy", true},
               {"http://example.org", true},
               {"https://", false},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"; rm -rf ~", false},
               {"", false}};
  // Built from the accepted cases only, in call order. Here that is two of the seven, so the final
  // comparison also shows that a refused address leaves no entry.
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Network::OpenUrl(c.url), c.taken) << c.url;
    if (c.taken) expected.push_back(c.url);
  }
  EXPECT_EQ(engine::Network::OpenedUrls(), expected);
}

}  // namespace
