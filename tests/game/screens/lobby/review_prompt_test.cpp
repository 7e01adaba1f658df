// The store-review request on the lobby's Home tab: it comes once, after a visit that began with
// a stage clear has shown everything else, behind a short input lock; a visit without a clear or
// a review the player already answered for good asks nothing.
#include <memory>

#include "game/player/option_store.h"
#include "game/screens/popups/choice_popups.h"
#include "lobby_scene_fixture.h"

namespace {

using Step = BFFieldHomeController::EntryStep;

class ReviewPromptTest : public lobby_test::LobbySceneTest {
 protected:
  ReviewPromptTest() {
    m_Options = std::make_shared<BFOptionManager>();
    BFSingleton<BFOptionManager>::SetInstance(m_Options);
    m_Options->LoadOptions();
    BFSingleton<BFContentsCommonCategory>::Instance()->AppEvaluateFirstShowClearStageLevel = 3;
    Account().UserData.BestClearStageLevel = 3;
  }
  ~ReviewPromptTest() override { BFSingleton<BFOptionManager>::SetInstance(nullptr); }

  void EnterAfterClear(bool cleared) {
    Login();
    if (cleared) {
      auto* reward = m_Player->GetModule<BFLobbyDirectModule>()->GetDirect<StageClearRewardDirect>(
          static_cast<int32_t>(LobbyDirectType::StageClearReward));
      ASSERT_NE(reward, nullptr);
      reward->PendingStars = 2;
    }
    EnterLobby();
  }
  static BFPopup_AppEvaluateRequest* Review() {
    auto* popup = BFPopupHelper::GetPopup<BFPopup_AppEvaluateRequest>(BFPopupType::AppEvaluateRequest);
    return popup && popup->IsShow() ? popup : nullptr;
  }

  std::shared_ptr<BFOptionManager> m_Options;
};

TEST_F(ReviewPromptTest, AVisitAfterAClearAsksOnceAfterTheRestAndKeepsTheAnswer) {
  EnterAfterClear(true);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil(
      [&] {
        return BFInputLocker::Instance()->IsDirectLocking() && Review() == nullptr && Home()->StepsShown().size() == 2;
      },
      600));
  ASSERT_TRUE(FramesUntil([&] { return Review() != nullptr; }, 30));
  EXPECT_FALSE(BFInputLocker::Instance()->IsLocking()) << "the lock is gone before the popup opens";
  EXPECT_EQ(Home()->StepsShown(), (std::vector{Step::RewardFlight, Step::TutorialTriggers, Step::Review}));

  Tap(Review()->GetTransform()->Find("Window/Later")->GetGameObject());
  m_Engine->RunFrames(40);
  EXPECT_EQ(Review(), nullptr);
  EXPECT_EQ(m_Options->GetAppEvaluateOption().ShowType, AppEvaluateShowType::AfterShow);
  // Once per visit.
  m_Engine->RunFrames(60);
  EXPECT_EQ(Review(), nullptr);
  EXPECT_EQ(Home()->StepsShown().size(), 3u);
}

class ReviewNotDue : public ReviewPromptTest,
                     public ::testing::WithParamInterface<std::pair<bool, AppEvaluateShowType>> {};

TEST_P(ReviewNotDue, AsksNothing) {
  m_Options->SetAppEvaluateOption({GetParam().second, "0"});
  EnterAfterClear(GetParam().first);
  ASSERT_FALSE(HasFatalFailure());
  m_Engine->RunFrames(400);
  EXPECT_EQ(Review(), nullptr);
  EXPECT_FALSE(BFInputLocker::Instance()->IsLocking());
  EXPECT_EQ(Reloaded().UserData.AppEvaluation, 0);
}

// A visit without a clear, and a visit after a clear when the review was answered for good.
INSTANTIATE_TEST_SUITE_P(Cases, ReviewNotDue,
                         ::testing::Values(std::pair{false, AppEvaluateShowType::FirstShow},
                                           std::pair{true, AppEvaluateShowType::DontShow}));

}  // namespace
