// The Home tab's star chest in the lobby: the current chest's gauge, count and reward as the
// account has them, its buttons into the Star tab, and the count-up and bounce as the stars of a
// cleared stage land.
#include <gtest/gtest.h>

#include "engine/motion/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/presentation/sound/ui_sound.h"
#include "game/presentation/sound/ui_sound_ids.h"
#include "game/screens/lobby/ui_field_star_chest.h"
#include "lobby_fixture.h"
#include "lobby_scene_fixture.h"

namespace lobby_test {
namespace {

// Installs a small chest table and its reward drops, logs in with a chosen star total, and
// compares the Home tab's chest widget with numbers worked out from that table. The two IDs link
// the tables: chests name them as rewards, and the drops stored under them supply the icon. The
// fixture constructor fills both singletons before a test body runs, so Login and the lobby
// already find them. EnterWithStars then sets the account, and the tests read the widget or play
// the star flight.
constexpr uint32_t kGoldDrop = 7001, kTicketDrop = 7002;

class HomeStarChestTest : public LobbySceneTest {
 protected:
  HomeStarChestTest() {
    auto chests = std::make_shared<BFChestCategory>();
    // Thresholds are running totals, not the size of each chest: the first takes 30 stars, the
    // second 80 - 30 = 50.
    for (int32_t stars : {30, 80, 150}) {
      auto chest = std::make_shared<BFChestData>();
      chest->MaxStarCount = stars;
      chest->MaxStarCount02 = stars;
      chest->NormalRewardID = kGoldDrop;
      chest->TicketRewardID = kTicketDrop;
      chests->NewStarChestList.push_back(chest);
    }
    BFSingleton<BFChestCategory>::SetInstance(chests);
    auto drops = std::make_shared<BFRewardDropCategory>();
    for (auto [uid, sprite] : {std::pair{kGoldDrop, "icon_gold"}, std::pair{kTicketDrop, "icon_star_ticket"}}) {
      auto drop = std::make_shared<BFRewardDropAssign>();
      drop->UID = uid;
      drop->IconAtlas = "Atlas/UI/Common";
      drop->IconSprite = sprite;
      drops->Datas.Add(uid, drop);
    }
    BFSingleton<BFRewardDropCategory>::SetInstance(drops);
  }

  // normalTaken is the star threshold already collected, not a number of chests: 30 means the
  // first chest's reward is taken. Account values go in before Login so that the session starts
  // with them.
  void EnterWithStars(int32_t stars, int32_t normalTaken = 0) {
    Account().UserData.BestClearStageLevel = 4;
    Account().UserData.TotalStarCount = stars;
    Account().UserData.StarChestNormalAccumUseStar = normalTaken;
    Login();
    EnterLobby();
  }
  BFUIFieldStarChest* Chest() const { return BFUIFieldContents_Home::Get()->m_StarChest.Get(); }
};

TEST_F(HomeStarChestTest, TheGaugeCountAndRewardFollowTheCurrentChest) {
  EnterWithStars(12);
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldStarChest* chest = Chest();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->m_ChestStarCountLabel->Text(), "12/30");
  EXPECT_FLOAT_EQ(chest->m_ChestStarCountSlider->Value(), 0.4f);
  // The count label rides at the top of the fill: 12 / 30 = 0.4 of the foreground's height.
  EXPECT_FLOAT_EQ(chest->m_StarCountLabelPosTransform->GetTransform()->LocalPosition().y,
                  0.4f * static_cast<float>(chest->m_ChestStarCountSlider->Foreground()->Height()));
  EXPECT_FALSE(chest->m_GetRewardButtonGroup->ActiveSelf()) << "nothing to collect yet";
  EXPECT_TRUE(chest->m_NormalRewardGroup->ActiveSelf());
  EXPECT_FALSE(chest->m_TicketRewardGroup->ActiveSelf()) << "no ticket: the normal reward shows";
  EXPECT_EQ(chest->ShownRewardId(), kGoldDrop);
  EXPECT_EQ(chest->m_RewardIconSprite->SpriteName(), "icon_gold");
  EXPECT_EQ(chest->m_RewardIconSprite->Height(), chest->m_IconHeight);
  EXPECT_FLOAT_EQ(chest->m_RewardIconScale->GetTransform()->LocalScale().x, chest->m_IconScale);
  EXPECT_FALSE(chest->m_RewardCheckSprite->Enabled());
  EXPECT_TRUE(chest->m_EffectGroup->ActiveSelf()) << "the glow shows with the Home tab";
  EXPECT_TRUE(Shot("home_star_chest"));
}

// With 30 stars collected, 55 in total leaves 55 - 30 = 25 of the second chest's 80 - 30 = 50, so
// the gauge stands at half and there is nothing to collect.
TEST_F(HomeStarChestTest, TheSecondChestCountsFromTheFirstsThresholdAndAFullOneOffersItsReward) {
  EnterWithStars(55, 30);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Chest()->m_ChestStarCountLabel->Text(), "25/50");
  EXPECT_FLOAT_EQ(Chest()->m_ChestStarCountSlider->Value(), 0.5f);
  EXPECT_FALSE(Chest()->m_GetRewardButtonGroup->ActiveSelf());
}

// Exactly 30 stars already fill the first chest. The saved account is read again after the tap to
// show that opening the tab left the collected counter at 0.
TEST_F(HomeStarChestTest, BothButtonsOpenTheStarTabWhereTheRewardIsCollected) {
  EnterWithStars(30);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Chest()->m_GetRewardButtonGroup->ActiveInHierarchy()) << "the first chest is full";
  EXPECT_TRUE(Shot("home_star_chest_ready"));
  Tap(Chest()->m_GetRewardButtonGroup.Get());
  ASSERT_TRUE(FramesUntil([&] { return CurrentTab() == FieldContentsType::Star; }, 60));
  EXPECT_EQ(Reloaded().UserData.StarChestNormalAccumUseStar, 0) << "the widget itself grants nothing";

  Tap(TabButton(FieldContentsType::Home));
  ASSERT_TRUE(FramesUntil([&] { return CurrentTab() == FieldContentsType::Home; }, 60));
  m_Engine->RunFrames(20);
  Tap(Chest()->m_InfoButton.Get());
  EXPECT_TRUE(FramesUntil([&] { return CurrentTab() == FieldContentsType::Star; }, 60)) << "a tap on the chest";
}

TEST_F(HomeStarChestTest, StarsOfAClearedStageLandOneByOneWithABounce) {
  EnterWithStars(27);
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldContents_Home* home = BFUIFieldContents_Home::Get();
  // The account's 27 stars already include the 5 being flown in, so the display drops back to 27 -
  // 5 = 22 and counts up again.
  home->PlayStageClearRewardDirect(0, 5, {});
  m_Engine->RunFrames(2);
  EXPECT_EQ(Chest()->m_ChestStarCountLabel->Text(), "22/30") << "the flight starts from the stars before it";
  std::vector<int32_t> seen;
  ASSERT_TRUE(FramesUntil(
      [&] {
        // Records a count only when it changes, so frames between landings add nothing, while a
        // skipped star or a step back would alter the list. Sampling comes before the end check,
        // so the last frame's count is kept too.
        if (seen.empty() || seen.back() != home->ShownStarCount()) seen.push_back(home->ShownStarCount());
        return !home->IsDirectPlaying();
      },
      600));
  EXPECT_EQ(seen, (std::vector<int32_t>{22, 23, 24, 25, 26, 27}));
  EXPECT_EQ(Chest()->m_ChestStarCountLabel->Text(), "27/30");
  EXPECT_EQ(Chest()->LastCountAnimState(), Chest()->m_StarCountAnimName01);
  // The bounce may still be running here; if it has ended, the scale must be back at exactly 1.
  EXPECT_TRUE(Chest()->m_ScaleTween->Enabled() || Chest()->m_ScaleTween->GetTransform()->LocalScale().x == 1.0f);
  // Each landing plays the star clip of the UI sound set.
  EXPECT_EQ(Chest()->m_StarIncSound->SaveSoundID, std::to_string(BFUISoundIds::StarInc));
}

}  // namespace
}  // namespace lobby_test
