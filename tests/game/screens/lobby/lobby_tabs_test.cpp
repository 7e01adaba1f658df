/*
 * Checks the lobby's tab switching and the star chest arithmetic directly, without a scene or a
 * server. For the tabs, recording controllers write each enter, leave and update into one shared
 * log, whose order is then compared as a whole. For the chests, a three-row table is fed to a pure
 * computation with different star counts, and the texts, gauges and reward flags are compared with
 * numbers worked out by hand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/tag_categories.h"
#include "game/screens/lobby/field_contents_switcher.h"
#include "game/screens/lobby/star_chest_info.h"

namespace {

// Points at a vector local to the running test. It must be set before the first switch, since Log
// does not check it, and set back to null before that vector goes away.
std::vector<std::string>* g_Log = nullptr;

class Recorder : public BFFieldContentsController {
 public:
  using BFFieldContentsController::BFFieldContentsController;
  void OnEnter(FieldContentsType previous) override { Log("enter", previous); }
  void OnLeave(FieldContentsType next) override { Log("leave", next); }
  void OnUpdate() override { Log("update", GetContentsType()); }

 private:
  // An entry is the controller's own tab number, the event and the other tab's number: "0leave3"
  // is Home (0) left for Mail (3).
  void Log(const char* what, FieldContentsType other) {
    g_Log->push_back(std::to_string(static_cast<int>(GetContentsType())) + what +
                     std::to_string(static_cast<int>(other)));
  }
};

TEST(LobbyTabs, SwitchLeavesThenEnters) {
  std::vector<std::string> log;
  g_Log = &log;
  BFFieldContentsSwitcher tabs;
  for (auto t : {FieldContentsType::Home, FieldContentsType::Star, FieldContentsType::Mail})
    tabs.Add(std::make_unique<Recorder>(t));
  // MaxCount doubles as "no tab". That is why the first entry expected below is "0enter5": Home
  // entered from nothing.
  EXPECT_EQ(tabs.GetCurrentType(), FieldContentsType::MaxCount);
  tabs.UpdateCurrent();  // nothing current: nothing runs
  EXPECT_TRUE(tabs.Switch(FieldContentsType::Home));
  EXPECT_TRUE(tabs.Switch(FieldContentsType::Mail));
  // Switching to the tab already shown is refused, with no leave or enter logged.
  EXPECT_FALSE(tabs.Switch(FieldContentsType::Mail));
  // Tabs without a controller are refused and the lobby keeps its tab.
  EXPECT_FALSE(tabs.Switch(FieldContentsType::Setting));
  EXPECT_FALSE(tabs.Switch(FieldContentsType::MaxCount));
  tabs.UpdateCurrent();
  EXPECT_EQ(tabs.GetCurrentType(), FieldContentsType::Mail);
  // Four entries are all there may be, so this also proves that the refused switches and the early
  // update reached no controller.
  EXPECT_EQ(log, (std::vector<std::string>{"0enter5", "0leave3", "3enter0", "3update3"}));
  EXPECT_FALSE(tabs.OnBackKey());
  // g_Log stays set until after this call, as releasing the tabs may still reach the recorders.
  tabs.Release();
  EXPECT_EQ(tabs.GetCurrentType(), FieldContentsType::MaxCount);
  g_Log = nullptr;
}

class StarChestTest : public testing::Test {
 protected:
  StarChestTest() {
    // The thresholds are running totals, not the cost of one chest: the second chest of the first
    // column costs 80 - 30 = 50 stars.
    for (auto [s0, s1] : {std::pair{30, 40}, {80, 100}, {150, 200}}) {
      auto chest = std::make_shared<BFChestData>();
      chest->MaxStarCount = s0;
      chest->MaxStarCount02 = s1;
      m_Chests.NewStarChestList.push_back(chest);
    }
  }
  BFChestCategory m_Chests;
};

// Stars already used are taken off both sides. With 55 stars, 30 used and the second chest
// current, that is 55 - 30 = 25 of 80 - 30 = 50. With 90 stars the text keeps the surplus, 60/50,
// while the gauge stops at 1.
TEST_F(StarChestTest, GaugeAndCountOfTheCurrentChest) {
  struct Case {
    BFStarChestInput in;
    const char* count;
    float gauge;
  } cases[] = {
      {{.TotalStars = 12}, "12/30", 0.4f},
      {{.TotalStars = 55, .NormalAccumUseStar = 30, .NormalChestIndex = 1}, "25/50", 0.5f},
      // Season 1: thresholds of the second column, counts less the last chest's (200).
      {{.TotalStars = 220, .Season = 1, .NormalAccumUseStar = 200}, "20/40", 0.5f},
      {{.TotalStars = 90, .NormalAccumUseStar = 30, .NormalChestIndex = 1}, "60/50", 1.0f},
  };
  for (const Case& c : cases) {
    BFStarChestInfo info = BFStarChestView::Compute(m_Chests, c.in);
    EXPECT_EQ(info.CountText(), c.count);
    EXPECT_FLOAT_EQ(info.Gauge, c.gauge) << c.count;
  }
}

// In the last case the normal side has 40 - 30 = 10 of 50 stars and is not ready, while the ticket
// side is still at the first chest, where 40 passes 30. Once the ticket side has used its 30, the
// normal group is shown.
TEST_F(StarChestTest, ReadyRewardsAndTheGroupShown) {
  struct Case {
    BFStarChestInput in;
    bool normal, ticket, button;
    StarChestRewardGroup group;
  } cases[] = {
      {{.TotalStars = 12}, false, false, false, StarChestRewardGroup::Normal},
      {{.TotalStars = 30}, true, false, true, StarChestRewardGroup::Normal},
      {{.TotalStars = 30, .HasTicket = true}, true, true, true, StarChestRewardGroup::Ticket},
      {{.TotalStars = 30, .TicketAccumUseStar = 30, .HasTicket = true},
       true,
       false,
       true,
       StarChestRewardGroup::Normal},
      {{.TotalStars = 12, .HasTicket = true}, false, false, false, StarChestRewardGroup::Ticket},
      // The ticket chest lags behind the normal one: the lower is shown.
      {{.TotalStars = 40, .NormalAccumUseStar = 30, .HasTicket = true, .NormalChestIndex = 1},
       false,
       true,
       true,
       StarChestRewardGroup::Ticket},
  };
  for (const Case& c : cases) {
    BFStarChestInfo info = BFStarChestView::Compute(m_Chests, c.in);
    EXPECT_EQ(info.NormalReady, c.normal) << c.in.TotalStars;
    EXPECT_EQ(info.TicketReady, c.ticket) << c.in.TotalStars;
    EXPECT_EQ(info.ShowsRewardButton(), c.button);
    EXPECT_EQ(info.Group, c.group);
  }
}

TEST_F(StarChestTest, AnEmptyTableIsAnErrorAtLoad) {
  EXPECT_EQ(BFStarChestView::CheckTable(&m_Chests), "");
  // The answer is an error text, empty when the table is usable. A null table and one with no rows
  // both have to give a text.
  EXPECT_NE(BFStarChestView::CheckTable(nullptr), "");
  BFChestCategory empty;
  EXPECT_NE(BFStarChestView::CheckTable(&empty).find("no rows"), std::string::npos);
}

}  // namespace
