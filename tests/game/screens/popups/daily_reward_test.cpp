// The daily reward calendar over the local server: the days it shows, and today's reward taken
// by touch or by the back key, with the result popup each reward calls for.
#include <memory>

#include "game/core/game_constants.h"
#include "game/data/item_records.h"
#include "game/data/reward_drop_records.h"
#include "game/player/account_logic.h"
#include "game/screens/popups/daily_reward_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/reward_result_popups.h"
#include "game/toolkit/ui_template_file.h"
#include "popup_server_scene.h"

namespace {

using Popup = BFPopup_DailyReward;
using Cell = BFUIDailyRewardItemObject;
constexpr uint32_t Gold = 600002, Heart = 600001, Star = 600003;

// Builds a small item table, seven fixed drops and a calendar over them, then plays claims against
// the local server. Gold starts at 100, so each expected balance is 100 plus the day's reward.
class DailyReward : public velmira_testing::PopupServerScene {
 public:
  DailyReward() {
    // These ids are global and are matched to the rows below, so that a granted item reaches the
    // right balance. The destructor resets them for later tests.
    GameConstants::GoldItemUID = Gold;
    GameConstants::StaminaItemUID = Heart;
    GameConstants::StarTicketItemUID = Star;
    auto items = std::make_shared<BFItemCategory>();
    const std::pair<uint32_t, const char*> rows[] = {{Gold, "icon_gold"}, {Heart, "icon_heart"}, {Star, "icon_star"}};
    for (auto [uid, sprite] : rows) {
      auto item = std::make_shared<BFItemData_Money>();
      item->UID = uid;
      item->IconAtlas = "Atlas/UI/Common";
      item->IconSprite = sprite;
      items->Datas.Add(uid, item);
    }
    BFSingleton<BFItemCategory>::SetInstance(items);
    auto drops = std::make_shared<BFRewardDropCategory>();
    auto table = std::make_shared<BFDailyRewardCategory>();
    // Day 1 one gold, day 2 two hearts, ... day 7 gold and star tickets together.
    const std::vector<std::vector<std::pair<uint32_t, int32_t>>> days = {
        {{Gold, 1}}, {{Heart, 2}}, {{Gold, 300}}, {{Star, 1}}, {{Gold, 500}}, {{Heart, 5}}, {{Gold, 1000}, {Star, 3}}};
    // Row d of the calendar points at drop 9100 + d, so the zero-based index 2 gives drop 9102,
    // named "Day 3 chest", with 300 gold.
    for (size_t d = 0; d < days.size(); ++d) {
      auto drop = std::make_shared<BFRewardDropAssign>();
      drop->UID = 9100 + static_cast<uint32_t>(d);
      drop->DisplayName = "Day " + std::to_string(d + 1) + " chest";
      for (auto [uid, count] : days[d]) {
        // Each item gets a group of its own. Day 7 therefore has two groups and grants both gold
        // and star tickets.
        auto group = std::make_shared<BFRewardDropAssignItemGroup>();
        auto line = std::make_shared<BFRewardDropAssignItem>();
        line->ItemRefUID = uid;
        // Equal bounds with a rate of 1 take chance out of the drop, so the tests can expect exact
        // amounts.
        line->MinCount = line->MaxCount = count;
        line->Rate = 1.0f;
        group->Datas.push_back(line);
        drop->Datas.push_back(group);
      }
      drops->Datas.Add(drop->UID, drop);
      auto row = std::make_shared<BFDailyRewardData>();
      row->RewardID = drop->UID;
      table->RewardList.push_back(row);
    }
    BFSingleton<BFRewardDropCategory>::SetInstance(drops);
    BFSingleton<BFDailyRewardCategory>::SetInstance(table);
    Account().UserData.Gold = 100;
    m_Texts = {{Popup::TitleTextId, "Daily rewards"},
               {Cell::DayTextId, "Day {0}"},
               {Popup::NormalTextId, "Take"},
               {Popup::AdsTextId, "Take x2"},
               {Popup::CloseTextId, "Close"}};
  }
  ~DailyReward() override { GameConstants::ResetDerivedIds(); }

  // Takes a zero-based day. The account is set to the same day and claim state before the popup
  // opens, so the server and the popup agree on what can be taken.
  Popup* Open(int32_t day, bool canReceive) {
    Account().OnlyClientData.TodayDailyRewardIdx = day;
    Account().OnlyClientData.DailyRewardAccepted = !canReceive;
    BFPopupHelper::ShowDailyRewardPopup(day, canReceive, [this] { ++m_Actions; });
    Seconds(0.3);
    return BFPopupHelper::GetPopup<Popup>(BFPopupType::DailyReward);
  }
  static Cell* CellAt(Popup* p, int i) { return p->Cells()[static_cast<size_t>(i)].Get(); }

  int m_Actions = 0;
};

TEST_F(DailyReward, TheCalendarShowsEachDayFromTheTable) {
  Popup* popup = Open(2, true);
  ASSERT_TRUE(popup && popup->IsShow());
  ASSERT_EQ(popup->Cells().size(), 7u);
  EXPECT_EQ(TextAt(popup, "Window/Days/Day0/Day"), "Day 1") << "row 0 is day 1";
  EXPECT_FALSE(Active(popup, "Window/Days/Day0/Count")) << "a count of 1 shows no number";
  EXPECT_EQ(TextAt(popup, "Window/Days/Day1/Count"), "2");
  EXPECT_EQ(CellAt(popup, 1)->m_RewardIconSprite.Get()->SpriteName(), "icon_heart");
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // With day 2 open, cells 0 and 1 are taken and cells 2 to 6 share the Tomorrow state. Today's
    // cell differs from the later ones by its effect, checked on the next line.
    EXPECT_EQ(CellAt(popup, i)->CurrentState(), i < 2 ? Cell::State::AlreadyGetReward : Cell::State::Tomorrow);
    EXPECT_EQ(Active(popup, ("Window/Days/Day" + std::to_string(i) + "/Effect").c_str()), i == 2);
  }
  // Day 7 is the one row with two kinds, so its cell shows the second icon group with 3 star
  // tickets, while day 6 keeps that group hidden.
  EXPECT_TRUE(Active(popup, "Window/Days/Day6/Second"));
  EXPECT_EQ(TextAt(popup, "Window/Days/Day6/Second/Count2"), "3");
  EXPECT_FALSE(Active(popup, "Window/Days/Day5/Second"));
  EXPECT_TRUE(Active(popup, "Window/Confirm"));
  EXPECT_FALSE(Active(popup, "Window/CloseGroup"));
  EXPECT_TRUE(Shot(__FILE__, "daily_reward"));

  // Shown again once taken: only the calendar and the close button.
  m_Manager->CloseAll();
  Seconds(0.5);
  popup = Open(2, false);
  EXPECT_FALSE(Active(popup, "Window/Days/Day2/Effect"));
  EXPECT_FALSE(Active(popup, "Window/Confirm"));
  EXPECT_TRUE(Active(popup, "Window/CloseGroup"));
  m_Manager->CloseAll();
  Seconds(0.5);
  // The table has rows 0 to 6, so 7 is the first index past its end.
  Open(7, true);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::DailyReward)) << "a day outside the calendar never opens";
}

TEST_F(DailyReward, TakingTodaysRewardGrantsItSavesItAndShowsTheResult) {
  Popup* popup = Open(2, true);
  ASSERT_TRUE(popup);
  Tap(Find(popup, "Window/Confirm/Normal"));
  Seconds(0.3);
  // 100 to start with plus the 300 of day 3. The saved copy is compared as well, so a grant that
  // changed only memory would fail.
  EXPECT_EQ(Account().UserData.Gold, 400);
  const BFLocalData_Account saved = Saved();
  EXPECT_EQ(saved.UserData.Gold, 400);
  EXPECT_TRUE(saved.OnlyClientData.DailyRewardAccepted);
  EXPECT_EQ(CellAt(popup, 2)->CurrentState(), Cell::State::AlreadyGetReward);
  EXPECT_FALSE(Active(popup, "Window/Days/Day2/Effect"));
  EXPECT_TRUE(Active(popup, "Window/CloseGroup"));
  auto* result = BFPopupHelper::GetPopup<BFPopup_ItemGetResult>(BFPopupType::ItemGetResult);
  ASSERT_TRUE(result && result->IsShow()) << "one kind: the single result popup";
  EXPECT_EQ(result->Icon()->ItemCount(), 300);

  // A second claim the same day is refused and changes nothing.
  m_Manager->CloseAll();
  Seconds(0.5);
  popup = Open(2, true);
  // The popup was opened as claimable, so its Take button is there to tap. Marking the account
  // taken afterwards makes the refusal come from the claim itself and not from a hidden button.
  Account().OnlyClientData.DailyRewardAccepted = true;
  Tap(Find(popup, "Window/Confirm/Normal"));
  Seconds(0.3);
  EXPECT_EQ(Account().UserData.Gold, 400);
  EXPECT_TRUE(Active(popup, "Window/CloseGroup")) << "still marked taken";
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::ItemGetResult));
}

TEST_F(DailyReward, TheBackKeyTakesThePlainRewardAndSeveralKindsOpenTheTitledList) {
  Popup* popup = Open(6, true);
  ASSERT_TRUE(popup);
  // On an unclaimed day the back key acts as the plain Take button. Gold goes from 100 to 1100; a
  // doubled claim would give 2100.
  PressBack();
  Seconds(0.3);
  EXPECT_TRUE(popup->IsShow()) << "the back key claimed instead of closing";
  EXPECT_EQ(Account().UserData.Gold, 1100) << "plain, never doubled";
  EXPECT_EQ(Account().UserData.StarChestTicket, 3);
  auto* list = BFPopupHelper::GetPopup<BFPopup_ItemListGetResult>(BFPopupType::ItemListGetResult);
  ASSERT_TRUE(list && list->IsShow());
  // Two kinds were granted, so the list popup opens in place of the single result, titled with the
  // drop's display name.
  EXPECT_EQ(TextAt(list, "Window/Name"), "Day 7 chest");
  // The list is confirmed first so that the next back key reaches the calendar beneath it.
  list->Confirm();
  Seconds(0.5);
  PressBack();
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow()) << "once taken the back key closes";
  // The callback given at opening ran once over the whole claim and close, not once for each back
  // key.
  EXPECT_EQ(m_Actions, 1);
}

// A day cell's file that lost a part the cell shows is refused when built, naming what it lacks,
// rather than giving a calendar that crashes or shows nothing on that day.
TEST_F(DailyReward, ADayCellFileWithoutItsCheckIsRefusedByName) {
  std::string error;
  // The text is valid JSON with a day, an icon and a count, so parsing succeeds and the missing
  // part comes to light when the cell is built.
  auto file = bf_widgets::UiTemplateFile::Parse(R"({
    "components": [{"type": "DailyRewardDay", "firstIconWithSecond": [-24, 12]}],
    "children": [
      {"name": "Day", "kind": "label", "size": 22, "depth": 5},
      {"name": "Icon", "kind": "sprite", "sprite": "icon_gold", "size": [64, 64], "depth": 4},
      {"name": "Count", "kind": "label", "size": 24, "depth": 6}]})",
                                                "day.json", error);
  ASSERT_TRUE(file) << error;
  engine::GameObject root("root");
  EXPECT_FALSE(file->Build(root, &error));
  // The message must quote the missing child's name, so whoever edits the file can tell which part
  // to put back.
  EXPECT_NE(error.find("\"Check\""), std::string::npos) << error;
}

}  // namespace
