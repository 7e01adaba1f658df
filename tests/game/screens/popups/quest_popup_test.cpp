// The quest popup over the local server: the rows and the period's progress as the account has
// them, a finished quest's reward and the final chest taken by touch, and the quest info asking
// the lobby to open the quest's content.
#include <memory>

#include "game/core/message_bus.h"
#include "game/player/packets.h"
#include "game/player/quest_progress.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/popups/popup_common.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/quest_popup.h"
#include "game/screens/popups/reward_result_popups.h"
#include "shop_fixture.h"

namespace {

using Popup = BFPopup_QuestInfo;
constexpr uint32_t kGold = 600002;
constexpr uint32_t kRedQuest = 8101, kRouletteQuest = 8201, kGiftQuest = 8301, kFinalDrop = 9501, kQuestDrop = 9502;

class QuestReceiver : public BFMessageReceiver {
 public:
  void OnMessageProc(const BFUIMessagePtr& message) override {
    // Keeps the quest type of each message in order of arrival, so a test sees both how many came
    // and what they asked for.
    if (auto* q = dynamic_cast<const QuestContentMessage*>(message.get())) Types.push_back(q->ComplementType);
  }
  std::vector<BFQuestComplementType> Types;
};

class QuestInfo : public velmira_testing::ShopScene {
 public:
  QuestInfo() {
    // The bus is installed before the receiver registers at the end of this constructor.
    BFSingleton<BFMessageDispatcher>::SetInstance(m_Dispatcher);
    GameConstants::GoldItemUID = kGold;
    auto gold = std::make_shared<BFItemData_Money>();
    gold->UID = kGold;
    gold->MoneyType = BFMoneyType::Gold;
    gold->IconAtlas = "Atlas/UI/Common";
    gold->IconSprite = "icon_gold";
    BFSingleton<BFItemCategory>::Instance()->Datas.Add(kGold, gold);
    auto* drops = BFSingleton<BFRewardDropCategory>::Instance();
    for (auto [uid, count] : {std::pair{kQuestDrop, 50}, {kFinalDrop, 500}}) {
      auto drop = std::make_shared<BFRewardDropAssign>();
      drop->UID = uid;
      auto group = std::make_shared<BFRewardDropAssignItemGroup>();
      auto line = std::make_shared<BFRewardDropAssignItem>();
      line->ItemRefUID = kGold;
      line->MinCount = count;
      // Here the bounds differ by one, yet the tests expect exactly 50 and 500: the lower bound is
      // what gets granted.
      line->MaxCount = count + 1;
      line->Rate = 1.0f;
      group->Datas.push_back(line);
      drop->Datas.push_back(group);
      drops->Datas.Add(uid, drop);
    }
    auto quests = std::make_shared<BFQuestCategory>();
    quests->QuestStartStageLevel = 1;
    quests->RewardID = kFinalDrop;
    const std::tuple<uint32_t, int32_t, BFQuestComplementType, const char*> rows[] = {
        {kRedQuest, 1, BFQuestComplementType::CollectRed, "Collect 10 red blocks"},
        {kRouletteQuest, 2, BFQuestComplementType::UseRoulette, "Spin the roulette twice"},
        {kGiftQuest, 3, BFQuestComplementType::FreeGift, "Open a free present"}};
    // The group id, not the quest uid, decides which slot a quest fills; SetQuest and FindQuest go
    // by it as well.
    for (auto [uid, group, type, text] : rows) {
      auto q = std::make_shared<BFQuestData>();
      q->UID = uid;
      q->GroupID = group;
      q->Rate = 1.0f;
      q->ComplementType = type;
      // Targets are 2 spins, 10 red blocks and 1 present.
      q->CompleteValue01 = uid == kRouletteQuest ? 2 : uid == kRedQuest ? 10 : 1;
      q->RewardID = kQuestDrop;
      q->Description = text;
      q->IconAtlas = "Atlas/UI/Common";
      q->IconSprite = "icon_star";
      quests->QuestList.push_back(q);
    }
    BFSingleton<BFQuestCategory>::SetInstance(quests);
    m_Texts = {{Popup::HourTextId, "h"},
               {Popup::MinuteTextId, "m"},
               {Popup::SecondTextId, "s"},
               {Popup::InfoTitleTextId, "Quest"},
               {Popup::InfoRouletteTextId, "Go to the roulette?"},
               {Popup::InfoFreeGiftTextId, "Go to the free present?"},
               {Popup::InfoOtherTextId, "Go to the next stage?"}};
    // Red: 12 of 10, ready; roulette: 1 of 2; free present: rewarded.
    SetQuest(1, kRedQuest, 12, false);
    SetQuest(2, kRouletteQuest, 1, false);
    SetQuest(3, kGiftQuest, 1, true);
    // The period ends in 7,507 seconds. The end time is written to the server's account and copied
    // to the player's module, so both sides agree when the popup opens.
    Account().OnlyClientData.QuestEndTimeSec = BFTimeUtil::LocalNowSeconds() + 2 * 3600 + 5 * 60 + 7;
    m_Player->GetModule<BFQuestModule>()->QuestEndTimeSec = Account().OnlyClientData.QuestEndTimeSec;
    // Replaces the chest screen with a recorder, so tests can check the kind and the granted lines
    // without running it.
    Popup::SetChestOpener([this](ChestRewardKind kind, const RewardBundle&, std::vector<RewardEntry> granted) {
      m_Chests.push_back(kind);
      m_ChestLines = std::move(granted);
    });
    BFMessageHelper::Register(QuestContentMessage::Id, &m_Receiver);
  }
  ~QuestInfo() override {
    // The recorder captures this fixture, so it has to be taken out before the fixture is gone.
    Popup::SetChestOpener({});
    BFSingleton<BFMessageDispatcher>::SetInstance(nullptr);
    BFSingleton<BFQuestCategory>::SetInstance(nullptr);
  }

  // Sets a quest on both sides, in the server's account and in the player's module. The group's
  // old entry is erased first, so the account keeps one quest per group however often a test calls
  // this. It grants no reward, even when done is true.
  void SetQuest(int32_t group, uint32_t quest, int32_t value, bool done) {
    BFLocalQuestData q;
    q.QuestGroupID = group;
    q.DuringQuestID = quest;
    q.QuestValue = value;
    q.IsComplete = done;
    auto& list = Account().OnlyClientData.QuestList;
    std::erase_if(list, [&](const BFLocalQuestData& e) { return e.QuestGroupID == group; });
    list.push_back(q);
    m_Player->GetModule<BFQuestModule>()->SetQuestState(group, quest, value, done);
  }
  Popup* Open() {
    BFPopupHelper::RequestPopup(std::make_shared<QuestInfoPopupRequest>());
    Seconds(0.3);
    return BFPopupHelper::GetPopup<Popup>(BFPopupType::QuestInfo);
  }

  std::shared_ptr<BFMessageDispatcher> m_Dispatcher = std::make_shared<BFMessageDispatcher>();
  QuestReceiver m_Receiver;
  std::vector<ChestRewardKind> m_Chests;
  std::vector<RewardEntry> m_ChestLines;
};

// Runs without a scene, so it installs a text lookup of its own and removes it after the last
// formatted time.
TEST(QuestFormat, RemainTimeAndBarValuesWithEmptyWholes) {
  BFUtil::SetTextLookup([](uint32_t id) {
    return id == Popup::HourTextId ? "h" : id == Popup::MinuteTextId ? "m" : id == Popup::SecondTextId ? "s" : "?";
  });
  // At most two units are shown, the largest ones that are not zero, so the 7 seconds drop out
  // here. Without minutes the seconds move up, as the next line shows.
  EXPECT_EQ(Popup::FormatRemainTime(2 * 3600 + 5 * 60 + 7), "02h 05m");
  EXPECT_EQ(Popup::FormatRemainTime(2 * 3600 + 7), "02h 07s");
  EXPECT_EQ(Popup::FormatRemainTime(5 * 60 + 7), "05m 07s");
  // A time already past reads as zero and not as a negative count.
  EXPECT_EQ(Popup::FormatRemainTime(-3), "00m 00s");
  BFUtil::SetTextLookup(nullptr);
  // No quests reads as an empty bar, a quest with a target of 0 as a full one.
  EXPECT_EQ(Popup::Ratio(0, 0, false), 0.0f);
  EXPECT_EQ(Popup::Ratio(0, 0, true), 1.0f);
  EXPECT_EQ(Popup::Ratio(3, 5, false), 0.6f);
}

TEST_F(QuestInfo, RowsShowTheAccountsQuestsAndAFinishedOneIsRewardedByTouch) {
  Popup* popup = Open();
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(TextAt(popup, "Window/RemainTime"), "02h 05m");
  // Only the present was rewarded in the setup; the red quest has reached its target but counts
  // only once its reward is taken.
  EXPECT_EQ(TextAt(popup, "Window/Slider/Label"), "1 / 3");
  // The account holds 12, and the label stops at the target of 10.
  EXPECT_EQ(TextAt(popup, "Window/Rows/Row0/Slider/Label"), "10 / 10") << "a value above the target";
  EXPECT_EQ(TextAt(popup, "Window/Rows/Row0/RewardCount"), "50");
  EXPECT_TRUE(Active(popup, "Window/Rows/Row0/GetReward"));
  EXPECT_TRUE(Active(popup, "Window/Rows/Row1/NotComplete"));
  EXPECT_EQ(TextAt(popup, "Window/Rows/Row1/Slider/Label"), "1 / 2");
  EXPECT_TRUE(Active(popup, "Window/Rows/Row2/AlreadyGet"));
  EXPECT_TRUE(Active(popup, "Window/Rows/Row2/Check"));
  // Three quests fill three rows, and the row left over is switched off.
  EXPECT_FALSE(Active(popup, "Window/Rows/Row3"));
  EXPECT_FALSE(Active(popup, "Window/GetRewardAll"));
  EXPECT_TRUE(Shot(__FILE__, "quest_info"));

  Tap(Find(popup, "Window/Rows/Row0/GetReward/Get"));
  Seconds(0.3);
  // 20,000 at the start plus the quest's 50.
  EXPECT_EQ(Account().UserData.Gold, 20050);
  // The argument is the group id: 1 is the red quest's group.
  EXPECT_TRUE(Account().OnlyClientData.FindQuest(1)->IsComplete);
  EXPECT_TRUE(Saved().OnlyClientData.FindQuest(1)->IsComplete);
  EXPECT_TRUE(Active(popup, "Window/Rows/Row0/AlreadyGet"));
  EXPECT_EQ(TextAt(popup, "Window/Slider/Label"), "2 / 3");
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::ItemGetResult));
}

TEST_F(QuestInfo, TheFinalRewardOpensTheQuestChestOnce) {
  // The present is already done from the setup, so these two calls bring the period to 3 of 3
  // before the popup opens.
  SetQuest(1, kRedQuest, 10, true);
  SetQuest(2, kRouletteQuest, 2, true);
  Popup* popup = Open();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(Active(popup, "Window/GetRewardAll"));
  Tap(Find(popup, "Window/GetRewardAll/Button"));
  Seconds(0.3);
  ASSERT_EQ(m_Chests.size(), 1u);
  EXPECT_EQ(m_Chests[0], ChestRewardKind::Quest);
  // Pins the number behind the enum value, so reordering the kinds fails here.
  EXPECT_EQ(static_cast<int>(ChestRewardKind::Quest), 2);
  ASSERT_FALSE(m_ChestLines.empty());
  EXPECT_EQ(m_ChestLines[0].Count, 500);
  // Only the final 500 was added, because the quests were marked done directly and paid nothing
  // themselves.
  EXPECT_EQ(Account().UserData.Gold, 20500);
  EXPECT_TRUE(Saved().OnlyClientData.IsQuestCompleteAll);
  EXPECT_FALSE(Active(popup, "Window/GetRewardAll"));
  EXPECT_TRUE(Active(popup, "Window/CompleteAll"));

  // The button is hidden by now, so the handler is called directly to show that the reward is
  // guarded by more than its visibility.
  popup->OnClickQuestAllComplete();
  Seconds(0.3);
  EXPECT_EQ(m_Chests.size(), 1u) << "the final reward is taken once";
  EXPECT_EQ(Account().UserData.Gold, 20500);
}

TEST_F(QuestInfo, AnUnfinishedQuestAsksAndSendsTheLobbyToItsContent) {
  Popup* popup = Open();
  ASSERT_TRUE(popup);
  // Row1 is the roulette quest at 1 of 2, so the row offers its info button and not a reward.
  Tap(Find(popup, "Window/Rows/Row1/NotComplete/Info"));
  Seconds(0.3);
  auto* ask = BFPopupHelper::GetPopup<BFPopup_Common>(BFPopupType::Common);
  ASSERT_TRUE(ask && ask->IsShow());
  EXPECT_EQ(TextAt(ask, "Context"), "Go to the roulette?");
  Tap(Find(ask, "Buttons/YesNo/Yes"));
  Seconds(0.5);
  // Exactly one message, and only after Yes was tapped; it carries the quest's type, which tells
  // the lobby what to open.
  ASSERT_EQ(m_Receiver.Types.size(), 1u);
  EXPECT_EQ(m_Receiver.Types[0], BFQuestComplementType::UseRoulette);
}

TEST_F(QuestInfo, AnEndedPeriodIsRenewedWhileThePopupShows) {
  Popup* popup = Open();
  ASSERT_TRUE(popup);
  // Three hours is 10,800 seconds, past the 7,507 left in the period. The popup stays open, so the
  // renewal has to come from its own running and not from a new opening.
  PinClock(kNow + 3 * 3600);
  Seconds(0.2);
  EXPECT_GT(Account().OnlyClientData.QuestEndTimeSec, BFTimeUtil::LocalNowSeconds());
  // Group 3 was the one quest already rewarded in the setup, so its cleared flag shows that the
  // old state was dropped.
  EXPECT_FALSE(Account().OnlyClientData.FindQuest(3)->IsComplete) << "the new period starts afresh";
  EXPECT_EQ(TextAt(popup, "Window/Slider/Label"), "0 / 3");
}

}  // namespace
