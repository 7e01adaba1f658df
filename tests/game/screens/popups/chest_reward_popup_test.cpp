// The chest reward popup: the chest's look by kind, the lines it shows (item 0 and unknown items
// left out, at most three) flying to their places, the close that runs the caller's end once,
// the results of made items before the exit, a mailed item's flight to the lobby's mail button,
// and the advert bonus granted through the local server with the gold counting up.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "game/player/quest_progress.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/chest_reward_popup.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/screens/popups/quest_popup.h"
#include "reward_popup_fixture.h"

namespace {

using Popup = BFPopup_ItemChestReward;

// Sets only the item and the count. A test that needs a mailed line sets IsMail itself.
RewardEntry Line(uint32_t item, int32_t count) {
  RewardEntry e;
  e.ItemUID = item;
  e.Count = count;
  return e;
}

// Opens the popup straight from a request, without a server having granted the lines first. The
// account therefore changes only through what the popup itself asks for.
class ChestReward : public velmira_testing::RewardPopupScene {
 public:
  ChestReward() {
    m_Texts = {{Popup::StarChestTitleTextId, "Star chest"},
               {Popup::QuestChestTitleTextId, "Quest chest"},
               {Popup::OpenTextId, "Open"},
               {Popup::AdsTextId, "Double it"},
               {Popup::ExitTextId, "OK"}};
    // Registered in the constructor, so that Heard counts each lobby refresh from the first popup
    // on.
    Listen(RefreshHomeMessage::Id);
  }
  // One test installs a quest table for the whole process, so it is cleared here for the tests
  // that follow.
  ~ChestReward() override { BFSingleton<BFQuestCategory>::SetInstance(nullptr); }
  // Returns whatever popup object the helper has after two frames. It may be null or not showing,
  // so callers check it before use.
  Popup* Show(std::shared_ptr<ItemChestRewardPopupRequest> request) {
    Popup::Open(std::move(request));
    Frame(2);
    return BFPopupHelper::GetPopup<Popup>(BFPopupType::ItemChestReward);
  }
  Popup* Show(ChestRewardKind kind, std::vector<RewardEntry> lines) {
    auto request = std::make_shared<ItemChestRewardPopupRequest>();
    request->ChestKind = kind;
    request->RewardLines = std::move(lines);
    // The counter belongs to the fixture and is not reset between shows, so a test that opens
    // several popups sees the sum.
    request->EndAction = [this] { ++m_Ends; };
    return Show(request);
  }
  // The opening: the open clip, 1.2 s, and the 0.5 s flights.
  void Opened() { Seconds(1.9); }
  static int ShownIcons(Popup* p) {
    int n = 0;
    for (int i = 0; i < Popup::IconCount; ++i) n += p->IconAt(i)->GetActive() ? 1 : 0;
    return n;
  }

  int m_Ends = 0;
};

TEST_F(ChestReward, TheChestLooksAsItsKind) {
  struct Case {
    ChestRewardKind kind;
    const char* body;
    const char* title;
  } const cases[] = {{ChestRewardKind::StarChest, "rboxp_01", "Star chest"},
                     {ChestRewardKind::Quest, "rboxm_01", "Quest chest"},
                     {static_cast<ChestRewardKind>(5), "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Popup* popup = Show(c.kind, {Line(kGold, 500)});
    ASSERT_TRUE(popup && popup->IsShow());
    EXPECT_EQ(popup->m_BoxSpriteContainer[0].Get()->SpriteName(), c.body);
    // Takes the first seven characters of the body's name and adds a 3, so "rboxp_01" gives
    // "rboxp_03". The empty name is handled apart, because copying seven characters from it would
    // read past its end.
    EXPECT_EQ(popup->m_BoxSpriteContainer[2].Get()->SpriteName(),
              std::string(c.body).empty() ? "" : std::string(c.body, 7) + "3");
    EXPECT_EQ(TextAt(popup, "Window/Title"), c.title);
    // The half second lets the close finish, so the next case opens a popup that is fully closed.
    m_Manager->CloseAll();
    Seconds(0.5);
  }
}

TEST_F(ChestReward, OnlyKnownItemsShowAndEachFliesToItsPlace) {
  // Item 0 and an item the table does not have are left out of the caller's list.
  auto request = std::make_shared<ItemChestRewardPopupRequest>();
  request->RewardLines = {Line(0, 5), Line(kGold, 500), Line(999999, 1), Line(kHeart, 2)};
  Popup* popup = Show(request);
  ASSERT_TRUE(popup && popup->IsShow());
  // The popup trims the list inside the request it was given, and the test still holds that
  // request. Four lines become two and keep their order, so the heart moves from index 3 to index
  // 1.
  ASSERT_EQ(request->RewardLines.size(), 2u);
  EXPECT_EQ(request->RewardLines[1].ItemUID, kHeart);
  EXPECT_EQ(ShownIcons(popup), 0) << "the icons wait inside the chest";
  EXPECT_TRUE(Active(popup, "Locker"));
  Opened();
  ASSERT_EQ(ShownIcons(popup), 2);
  // With two lines, each icon ends at the place of the same index in the container for two. The
  // last clip played shows that the flight finished and did not merely pass by.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const engine::Vector3 at = popup->IconAt(i)->GetTransform()->Position();
    const engine::Vector3 place =
        popup->m_MoveToEndPositionContainer2[static_cast<size_t>(i)].Get()->GetTransform()->Position();
    EXPECT_NEAR(at.x, place.x, 0.01f);
    EXPECT_NEAR(at.y, place.y, 0.01f);
    EXPECT_EQ(popup->IconAt(i)->PlayedClips().back(), "ItemMoveToEndComplete");
  }
  EXPECT_EQ(popup->IconAt(0)->CountText(), "500");
  EXPECT_TRUE(Active(popup, "Window/Open"));
  // The request did not offer the advert bonus, so the plain button shows.
  EXPECT_FALSE(Active(popup, "Window/Ads"));
  EXPECT_TRUE(Shot(__FILE__, "chest_reward"));
  m_Manager->CloseAll();
  Seconds(0.5);

  // Four lines are cut to three; one line flies to the single place.
  popup = Show(ChestRewardKind::StarChest, {Line(kGold, 1), Line(kHeart, 2), Line(kHammer, 3), Line(kBomb, 4)});
  EXPECT_EQ(popup->ChestRequest()->RewardLines.size(), 3u);
  Opened();
  EXPECT_EQ(ShownIcons(popup), 3);
  m_Manager->CloseAll();
  Seconds(0.5);
  // A single line has an end position of its own and does not use the first place of the container
  // for two.
  popup = Show(ChestRewardKind::StarChest, {Line(kGold, 1)});
  Opened();
  EXPECT_NEAR(popup->IconAt(0)->GetTransform()->Position().x,
              popup->m_MoveToEndPosition1.Get()->GetTransform()->Position().x, 0.01f);
  m_Manager->CloseAll();
  Seconds(0.5);
  // The only line is unknown, so trimming leaves an empty list. The returned pointer is ignored
  // because an object from the earlier shows may still exist.
  Show(ChestRewardKind::StarChest, {Line(999999, 1)});
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::ItemChestReward)) << "nothing to show never opens";
}

TEST_F(ChestReward, OpeningClosesRunsTheEndOnceAndRefreshesTheLobby) {
  Popup* popup = Show(ChestRewardKind::StarChest, {Line(kGold, 500)});
  ASSERT_TRUE(popup);
  PressBack();
  EXPECT_TRUE(popup->IsShow()) << "the back key waits for the opening";
  Opened();
  Tap(Find(popup, "Window/Open/Button"));
  // The end runs on the tap itself, before the closing clip is over. The second tap and the back
  // key below fall into that closing time and must not run it again.
  EXPECT_EQ(m_Ends, 1);
  EXPECT_FALSE(Active(popup, "Window/Open"));
  Tap(Find(popup, "Window/Open/Button"));
  PressBack();
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(m_Ends, 1);
  EXPECT_EQ(Heard(RefreshHomeMessage::Id), 1);
  EXPECT_EQ(popup->PlayedClips().back(), "Close");
}

// Pieces that complete an item: each made item shows as its own result, one after the other,
// before the exit button; only then does the chest close and the lobby refresh.
TEST_F(ChestReward, MadeItemsShowOneByOneBeforeTheExit) {
  Popup* popup = Show(ChestRewardKind::StarChest, {Line(kGold, 500), Line(kHammer, 2), Line(kRune, 1)});
  ASSERT_TRUE(popup);
  Opened();
  // The lines carry no made items, so the links are put on the icons by hand. This has to happen
  // after the opening and before the tap that reads them.
  popup->IconAt(1)->MakeItemLinkUID = kWand;
  popup->IconAt(1)->MakeItemCount = 1;
  popup->IconAt(2)->MakeItemLinkUID = kSword;
  popup->IconAt(2)->MakeItemCount = 1;
  Tap(Find(popup, "Window/Open/Button"));
  // With links present the tap does not close the chest but opens the first result, for the icon
  // with the lower index.
  Frame(2);
  auto* result = BFPopupHelper::GetPopup<BFPopupObject>(BFPopupType::ItemGetResult);
  ASSERT_TRUE(result && result->IsShow());
  EXPECT_EQ(TextAt(result, "Window/Name"), "Wand");
  Tap(Find(popup, "Window/Open/Button"));
  EXPECT_EQ(m_Ends, 0) << "the chest waits for its made items";
  Tap(Find(result, "Window/OK"));
  Seconds(0.1);
  EXPECT_FALSE(result->IsShow()) << "a pause between the results";
  // The next result appears between 0.1 and 0.4 seconds after the first was closed.
  Seconds(0.3);
  ASSERT_TRUE(result->IsShow());
  EXPECT_EQ(TextAt(result, "Window/Name"), "Sword");
  EXPECT_FALSE(Active(popup, "Window/Exit"));
  // The back key goes to the second result, which lies on top, and leaves the chest open with its
  // exit button.
  PressBack();
  Seconds(0.5);
  EXPECT_TRUE(Active(popup, "Window/Exit"));
  EXPECT_FALSE(Active(popup, "Window/Open"));
  EXPECT_EQ(Heard(RefreshHomeMessage::Id), 0) << "made-item results leave the refresh to the chest";
  Tap(Find(popup, "Window/Exit/Button"));
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(m_Ends, 1);
  EXPECT_EQ(Heard(RefreshHomeMessage::Id), 1);

  // A new show forgets the links of the last.
  popup = Show(ChestRewardKind::StarChest, {Line(kGold, 500), Line(kHammer, 2)});
  // The icons are reused from show to show, so a link left over would open a result for an item
  // this chest never made.
  EXPECT_EQ(popup->IconAt(1)->MakeItemLinkUID, 0u);
}

// A mailed item flies from its icon to the lobby's mail button, only while the lobby shows.
TEST_F(ChestReward, AMailedItemFliesToTheLobbysMailButtonOnClose) {
  engine::GameObject* lobby = Child("Lobby");
  auto* frame = lobby->AddComponent<BFUIFieldMain>();
  frame->m_FieldMainMailButton = engine::Ref<engine::GameObject>(bf_widgets::Child(*lobby, "Mail", {250, -560, 0}));
  // Read while the lobby is active, and before any flight, as the fixed target for the distances
  // below.
  const engine::Vector3 mail = frame->GetMailButtonWorldPosition();
  RewardEntry mailed = Line(kHammer, 2);
  mailed.IsMail = true;
  // The order matters: the hidden lobby comes last, and its pass ends early because there is no
  // flight to follow.
  for (bool lobbyShows : {true, false}) {
    SCOPED_TRACE(lobbyShows);
    lobby->SetActive(lobbyShows);
    Popup* popup = Show(ChestRewardKind::StarChest, {Line(kGold, 500), mailed});
    ASSERT_TRUE(popup);
    Opened();
    // Read before the tap, since the flight has to begin where the icon was when the chest started
    // to close.
    const engine::Vector3 from = popup->IconAt(1)->GetTransform()->Position();
    Tap(Find(popup, "Window/Open/Button"));
    Frame();
    BFUIEffect* flight = BFUIEffect::OldestActive(EffectKind::HeartIncDirect);
    if (!lobbyShows) {
      EXPECT_EQ(flight, nullptr);
      continue;
    }
    ASSERT_NE(flight, nullptr);
    auto* icon = flight->GetGameObject()->GetComponentInChildren<engine::Sprite>(true);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->SpriteName(), "boost_hammer");
    // One frame after the tap the effect must still be within a fifth of the whole way from the
    // icon.
    EXPECT_LT((flight->GetTransform()->Position() - from).Magnitude(), (mail - from).Magnitude() * 0.2f);
    engine::Vector3 last = flight->GetTransform()->Position();
    // The position is stored before each frame, so it ends as the last one seen while the effect
    // was active. The limit of 240 frames keeps a flight that never ends from hanging the test.
    for (int i = 0; i < 240 && flight->IsEffectActive(); ++i) {
      last = flight->GetTransform()->Position();
      Frame();
    }
    EXPECT_FALSE(flight->IsEffectActive()) << "gone on arrival";
    EXPECT_LT((last - mail).Magnitude(), (mail - from).Magnitude() * 0.2f);
    Seconds(0.5);
  }

  // The single-item result flies a mailed item the same way and asks the lobby to refresh.
  lobby->SetActive(true);
  // The chests closed above have already sent refreshes, so only the difference counts from here.
  const int refreshes = Heard(RefreshHomeMessage::Id);
  BFPopupHelper::ShowItemGetResult(mailed);
  Seconds(0.3);
  PressBack();
  Frame();
  BFUIEffect* flight = BFUIEffect::OldestActive(EffectKind::HeartIncDirect);
  ASSERT_NE(flight, nullptr);
  Seconds(2.0);
  EXPECT_FALSE(flight->IsEffectActive());
  EXPECT_EQ(Heard(RefreshHomeMessage::Id), refreshes + 1);
}

TEST_F(ChestReward, TheAdvertBonusGrantsTheRollAgainAndCountsTheGoldUp) {
  InstallAds();
  auto request = std::make_shared<ItemChestRewardPopupRequest>();
  request->ChestKind = ChestRewardKind::Quest;
  request->OfferAdsBonus = true;
  request->RewardLines = {Line(kGold, 100), Line(kHeart, 1)};
  RewardBundle rolled;
  rolled.Gold = 100;
  rolled.Heart = 1;
  // The bundle is what the advert grants again, while the lines are what the popup shows. The two
  // must describe the same roll, or the shown counts and the account would drift apart.
  request->Bundle = rolled;
  Popup* popup = Show(request);
  ASSERT_TRUE(popup);
  Opened();
  ASSERT_TRUE(Active(popup, "Window/Ads"));
  EXPECT_FALSE(Active(popup, "Window/Open"));
  Tap(Find(popup, "Window/Ads/Button"));
  std::vector<std::string> shown;
  for (int i = 0; i < 120; ++i) {
    Frame();
    const std::string text = popup->IconAt(0)->CountText();
    // Stores a text only when it differs from the one before, so 120 frames shrink to the steps of
    // the count.
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  // From 100 to 200 in three steps of 33 and a last one of 1, so the count ends on the exact sum
  // and does not stop at 199 or pass 200.
  EXPECT_EQ(shown, (std::vector<std::string>{"100", "133", "166", "199", "200"}));
  EXPECT_EQ(popup->IconAt(0)->ItemCount(), 200);
  EXPECT_EQ(popup->IconAt(1)->CountText(), "2");
  // Only the bonus of 100 is added to the starting 20000, because the first roll was never granted
  // in this test.
  EXPECT_EQ(Account().UserData.Gold, 20100);
  EXPECT_EQ(Saved().UserData.Gold, 20100);
  EXPECT_TRUE(Active(popup, "Window/Open")) << "once granted, the plain button";
  EXPECT_FALSE(Active(popup, "Window/Ads"));
}

// The quest popup's final reward, wired at start-up, opens the chest as a quest chest.
TEST_F(ChestReward, TheQuestsFinalRewardOpensTheQuestChest) {
  constexpr uint32_t kFinalDrop = 9551, kQuest = 8551;
  AddDrop(kFinalDrop, kGold, 500);
  auto quests = std::make_shared<BFQuestCategory>();
  // A single quest in a single group, so finishing it is enough for the final reward.
  quests->QuestStartStageLevel = 1;
  quests->RewardID = kFinalDrop;
  auto q = std::make_shared<BFQuestData>();
  q->UID = kQuest;
  q->GroupID = 1;
  q->Rate = 1.0f;
  q->ComplementType = BFQuestComplementType::CollectRed;
  q->CompleteValue01 = 1;
  quests->QuestList.push_back(q);
  BFSingleton<BFQuestCategory>::SetInstance(quests);
  BFLocalQuestData done;
  done.QuestGroupID = 1;
  done.DuringQuestID = kQuest;
  done.QuestValue = 1;
  done.IsComplete = true;
  Account().OnlyClientData.QuestList = {done};
  // An hour ahead, so the quests have not run out when the popup opens.
  Account().OnlyClientData.QuestEndTimeSec = BFTimeUtil::LocalNowSeconds() + 3600;
  // The account and the player's module each hold the quest state. Both get the same end time and
  // the same finished quest, so the popup and the server agree that the reward is due.
  m_Player->GetModule<BFQuestModule>()->QuestEndTimeSec = Account().OnlyClientData.QuestEndTimeSec;
  m_Player->GetModule<BFQuestModule>()->SetQuestState(1, kQuest, 1, true);

  BFPopupHelper::RequestPopup(std::make_shared<QuestInfoPopupRequest>());
  Seconds(0.3);
  auto* quest = BFPopupHelper::GetPopup<BFPopup_QuestInfo>(BFPopupType::QuestInfo);
  ASSERT_TRUE(quest && Active(quest, "Window/GetRewardAll"));
  Tap(Find(quest, "Window/GetRewardAll/Button"));
  Seconds(0.3);
  auto* chest = BFPopupHelper::GetPopup<Popup>(BFPopupType::ItemChestReward);
  ASSERT_TRUE(chest && chest->IsShow());
  EXPECT_EQ(chest->ChestRequest()->ChestKind, ChestRewardKind::Quest);
  ASSERT_EQ(chest->ChestRequest()->RewardLines.size(), 1u);
  EXPECT_EQ(chest->ChestRequest()->RewardLines[0].Count, 500);
  EXPECT_TRUE(chest->ChestRequest()->Bundle.has_value());
  EXPECT_EQ(TextAt(chest, "Window/Title"), "Quest chest");
  // The starting 20000 and the drop's 500, read from the save. The reward was granted once, before
  // the chest was closed.
  EXPECT_EQ(Saved().UserData.Gold, 20500);
}

}  // namespace
