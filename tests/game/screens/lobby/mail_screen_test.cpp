// The Mail tab's screen by touches: a row per mail of the saved mailbox, a tap claims the mail
// into the saved account and the row goes, a reward-drop mail shows what it held, and the
// no-mail label once the box is empty.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/screens/lobby/field_mail_controller.h"
#include "game/screens/lobby/field_mail_view.h"
#include "lobby_scene_fixture.h"

namespace lobby_test {
namespace {

using player_test::kNow;

class MailScreenTest : public LobbySceneTest {
 protected:
  MailScreenTest() {
    BFUtil::SetTextLookup([](uint32_t id) -> std::string {
      switch (id) {
        case BFUIFieldContents_MailItem::DropTitleTextId:
          return "Gift box";
        case BFUIFieldContents_MailItem::DropDescTextId:
          return "Open it to see what is inside";
        case BFUIFieldContents_MailItem::ItemDescTextId:
          return "A gift for you";
        case BFUIFieldContents_MailItem::DayUnitTextId:
          return "d";
        case BFUIFieldContents_Mail::NoMailTextId:
          return "No mail";
        case BFUIFieldContents_MailItem::GetTextId:
          return "Get";
        default:
          return EnglishText(id);
      }
    });
    GameConstants::GoldItemUID = 600002;
    if (auto gold = BFSingleton<BFItemCategory>::Instance()->GetItemByUID(600002)) {
      gold->Name = "Gold";
      gold->IconAtlas = "Atlas/UI/Common";
      gold->IconSprite = "icon_gold";
    }
    player_test::AddFixedDrop(8801, 600002, 70);
    // A second day left on the drop mail's neighbour.
    Account().MailData.AddMail({9, "", BFMailItemType::RewardItem, kNow, 86400 + 3723, 200, "600002"});
  }

  BFUIFieldContents_Mail* View() const {
    return Flow()->Switcher()->Find<BFFieldMailController>(FieldContentsType::Mail)->View();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const auto& row : View()->ItemViews())
      if (row && row->GetGameObject()->ActiveSelf()) names.push_back(row->GetGameObject()->Name());
    return names;
  }
};

TEST_F(MailScreenTest, ATapOnAMailClaimsItIntoTheSavedAccountAndItsRowGoes) {
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  Tap(TabButton(FieldContentsType::Mail));
  m_Engine->RunFrames(30);
  ASSERT_EQ(CurrentTab(), FieldContentsType::Mail);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"MailItem_001", "MailItem_002", "MailItem_003", "MailItem_004"}));
  EXPECT_FALSE(View()->m_noMail->ActiveSelf());
  BFUIFieldContents_MailItem* gold = View()->ItemView(3);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->LB_Username->Text(), "Gold");
  EXPECT_EQ(gold->LB_Amount->Text(), "500");
  EXPECT_EQ(gold->LB_TimeLeft->Text(), "1d 00:00:00");
  EXPECT_EQ(View()->ItemView(9)->LB_TimeLeft->Text(), "1d 01:02:03");
  EXPECT_EQ(View()->ItemView(5)->LB_Username->Text(), "Gift box");
  EXPECT_FALSE(View()->ItemView(5)->LB_Amount->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Shot("mail"));

  const int32_t before = Account().UserData.Gold;
  Tap(gold->GetGameObject());
  m_Engine->RunFrames(3);
  EXPECT_EQ(View()->ItemView(3), nullptr);
  // The others keep their numbers until the tab opens again.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"MailItem_002", "MailItem_003", "MailItem_004"}));
  EXPECT_EQ(Reloaded().UserData.Gold, before + 500);
  EXPECT_EQ(Reloaded().MailData.FindMail(3), nullptr);

  // A reward-drop mail shows what it held.
  Tap(View()->ItemView(5)->GetGameObject());
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsAnyPopupOpen(); }, 60));
  EXPECT_EQ(Reloaded().UserData.Gold, before + 570);
  BFPopupHelper::CloseAllPopups();
  ASSERT_TRUE(FramesUntil([] { return !BFPopupHelper::IsAnyPopupOpen(); }, 120));

  for (int32_t id : {4, 9}) {
    ASSERT_NE(View()->ItemView(id), nullptr) << id;
    Tap(View()->ItemView(id)->GetGameObject());
    m_Engine->RunFrames(3);
  }
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(View()->m_noMail->ActiveSelf());
  EXPECT_TRUE(Reloaded().MailData.MailItemList.empty());
}

// A long mailbox: one row per mail down the grid in name order; a claimed row is kept and the
// rows made once serve the tab when it opens again.
TEST_F(MailScreenTest, ALongMailboxListsEveryMailInNameOrderAndReusesItsRows) {
  for (int32_t id = 100; id < 120; ++id)
    Account().MailData.AddMail({id, "", BFMailItemType::RewardItem, kNow, 86400, id, "600002"});
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  Tap(TabButton(FieldContentsType::Mail));
  m_Engine->RunFrames(30);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->MailCount(), 24);
  const std::size_t made = View()->ItemViews().size();
  EXPECT_EQ(made, 24u);
  // Top to bottom, one cell apart, in the order of the names.
  std::vector<std::pair<float, std::string>> column;
  for (const auto& row : View()->ItemViews())
    if (row && row->GetGameObject()->ActiveSelf())
      column.emplace_back(-row->GetTransform()->LocalPosition().y, row->GetGameObject()->Name());
  std::sort(column.begin(), column.end());
  ASSERT_EQ(column.size(), 24u);
  for (std::size_t i = 0; i < column.size(); ++i) {
    EXPECT_EQ(column[i].second, fmt::format("MailItem_{:03}", i + 1));
    EXPECT_FLOAT_EQ(column[i].first, 150.0f * static_cast<float>(i));
  }

  View()->m_ItemListScrollView->MoveRelative({0, 150.0f * 12, 0});
  m_Engine->RunFrames(2);
  BFUIFieldContents_MailItem* row = View()->ItemView(110);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->LB_Amount->Text(), "110");
  EXPECT_TRUE(Shot("mail_scrolled"));
  const int32_t before = Account().UserData.Gold;
  row->OnClickItem();
  m_Engine->RunFrames(3);
  EXPECT_EQ(Reloaded().UserData.Gold, before + 110);
  EXPECT_EQ(Reloaded().MailData.FindMail(110), nullptr);
  EXPECT_EQ(View()->MailCount(), 23);
  EXPECT_EQ(View()->ItemViews().size(), made) << "a claimed row waits to be reused";

  Tap(TabButton(FieldContentsType::Home));
  m_Engine->RunFrames(30);
  Tap(TabButton(FieldContentsType::Mail));
  m_Engine->RunFrames(30);
  EXPECT_EQ(View()->MailCount(), 23);
  EXPECT_EQ(View()->ItemViews().size(), made) << "no row made while rows wait";
}

}  // namespace
}  // namespace lobby_test
