// The review request, the cloud-account choice and the game-service panel by touches: what each
// answer stores (the review option and the account's review flag, saved; Rate opens the store's
// review), which question the account choice shows and what it answers, and which touches close
// the game-service panel.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/online/review_service.h"
#include "game/player/option_store.h"
#include "game/screens/popups/choice_popups.h"
#include "game/screens/popups/popup_helper.h"
#include "game/services/online_services.h"
#include "popup_server_scene.h"

namespace {

// Installs its own options and review service in place of the shared ones and counts the answers
// of each popup. The counters run on across several shows in one test.
class ChoicePopups : public velmira_testing::PopupServerScene {
 public:
  ChoicePopups() {
    m_Options = std::make_shared<BFOptionManager>();
    BFSingleton<BFOptionManager>::SetInstance(m_Options);
    m_Options->LoadOptions();
    // The member is created by its initializer before this body runs, so it can be handed over
    // here. The fixture keeps its own reference to read the opened pages later.
    BFOnlineServices::Current().Review = m_Review;
    using Review = BFPopup_AppEvaluateRequest;
    using Sync = BFPopup_DataSync;
    for (auto [id, text] : std::initializer_list<std::pair<uint32_t, const char*>>{
             {Review::TitleTextId, "Enjoying Velmira?"},
             {Review::MessageTextId, "Would you rate us in the store?"},
             {Review::RateTextId, "Rate now"},
             {Review::LaterTextId, "Later"},
             {Review::ExitTextId, "No thanks"},
             {Sync::TitleTextId, "Cloud save found"},
             {Sync::LocalTextId, "This device"},
             {Sync::ServerTextId, "Cloud"},
             {Sync::StageTextId, "Stage"},
             {Sync::GoldTextId, "Gold"},
             {Sync::SyncQuestionTextId, "Load the cloud account on this device?"},
             {Sync::DontSyncQuestionTextId, "Keep this device's account?"},
             {Sync::SyncTextId, "Load"},
             {Sync::ShowNotSyncTextId, "Don't load"},
             {Sync::RefuseTextId, "Back"},
             {Sync::NotSyncConfirmTextId, "Keep"},
             {BFPopup_GameServiceCenter::TitleTextId, "Game Service"},
             {BFPopup_GameServiceCenter::AchievementTextId, "Achievements"},
             {BFPopup_GameServiceCenter::LeaderBoardTextId, "Leaderboard"}})
      m_Texts[id] = text;
  }
  // Both are shared by the whole process, so they are taken out again before the next test.
  ~ChoicePopups() override {
    BFOnlineServices::Current().Review.reset();
    BFSingleton<BFOptionManager>::SetInstance(nullptr);
  }

  BFPopup_AppEvaluateRequest* OpenReview() {
    BFPopup_AppEvaluateRequest::Open([this] { ++m_Ends; });
    Seconds(0.3);
    return BFPopupHelper::GetPopup<BFPopup_AppEvaluateRequest>(BFPopupType::AppEvaluateRequest);
  }
  // The amounts are chosen for their format: 1234567 needs two separators as gold, while 1045 must
  // stay without one as a stage. Confirm and cancel have separate counters, so a test can tell
  // which answer came.
  BFPopup_DataSync* OpenSync() {
    auto request = std::make_shared<DataSyncPopupRequest>();
    request->LocalGold = 2500;
    request->LocalClearStage = 12;
    request->ServerGold = 1234567;
    request->ServerClearStage = 1045;
    request->SetCallbacks([this](BFPopupRequest&) { ++m_Confirmed; }, [this](BFPopupRequest&) { ++m_Cancelled; });
    BFPopupHelper::RequestPopup(request);
    Seconds(0.3);
    return BFPopupHelper::GetPopup<BFPopup_DataSync>(BFPopupType::DataSync);
  }

  std::shared_ptr<BFOptionManager> m_Options;
  std::shared_ptr<engine::LocalReviewService> m_Review = std::make_shared<engine::LocalReviewService>();
  int m_Ends = 0;
  int m_Confirmed = 0;
  int m_Cancelled = 0;
};

TEST_F(ChoicePopups, EachReviewAnswerStoresItsOptionAndOnlyAFinalAnswerMarksTheAccount) {
  // The fixture's clock in seconds, turned into ticks and moved to the start of the tick count.
  // The option stores it as text, so the cases compare strings.
  constexpr int64_t kTicks = BFTimeUtil::EpochTicks + kNow * BFTimeUtil::TicksPerSecond;
  // Only Later keeps the question open: it stores the time and leaves the account's flag at 0. The
  // back key must give the same result as the exit button.
  const struct {
    const char* button;  // nullptr: the back key
    AppEvaluateShowType stored;
    std::string ticks;
    int32_t accountFlag;
    bool review;
  } cases[] = {
      {"Window/Later", AppEvaluateShowType::AfterShow, std::to_string(kTicks), 0, false},
      {"Window/Exit", AppEvaluateShowType::DontShow, "0", 1, false},
      {nullptr, AppEvaluateShowType::DontShow, "0", 1, false},
      {"Window/Rate", AppEvaluateShowType::DontShow, "0", 1, true},
  };
  bool shot = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button ? c.button : "back key");
    // Each case starts again from the defaults. Otherwise the DontShow stored by one case would
    // let the next one pass without storing anything.
    m_Options->SetAppEvaluateOption(BFAppEvaluateOptionData::Defaults());
    Account().UserData.AppEvaluation = 0;
    m_Ends = 0;
    // The service keeps its opened pages over all cases, so each case compares with the number
    // before it.
    const std::size_t pagesBefore = m_Review->OpenedPages().size();
    BFPopup_AppEvaluateRequest* popup = OpenReview();
    ASSERT_TRUE(popup && popup->IsShow());
    if (!shot) {
      EXPECT_TRUE(Shot(__FILE__, "app_evaluate"));
      shot = true;
    }
    if (c.button)
      Tap(Find(popup, c.button));
    else
      PressBack();
    Seconds(0.5);
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(m_Ends, 1);
    EXPECT_EQ(m_Options->GetAppEvaluateOption().ShowType, c.stored);
    EXPECT_EQ(m_Options->GetAppEvaluateOption().AfterShowCheckStartUtcTicks, c.ticks);
    // Loads the options afresh and does not ask m_Options, which would also answer correctly if
    // nothing had been written.
    EXPECT_EQ(BFOptionStore::Load().AppEvaluate.ShowType, c.stored) << "kept in the preferences";
    EXPECT_EQ(Saved().UserData.AppEvaluation, c.accountFlag);
    // Only Rate asks the store; without an in-app review the game's store page opens.
    const std::vector<std::string>& pages = m_Review->OpenedPages();
    // Fatal, because the Rate case reads the last page right after and needs at least one.
    ASSERT_EQ(pages.size(), pagesBefore + (c.review ? 1 : 0));
    if (c.review) {
      EXPECT_EQ(pages.back(), "https://play.google.com/store/apps/details?id=com.orvalstudio.velmira");
    }
  }
}

TEST_F(ChoicePopups, TheAccountChoiceShowsBothAccountsAndAnswersOnlyFromItsLastQuestion) {
  BFPopup_DataSync* popup = OpenSync();
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(TextAt(popup, "Window/Local/Stage"), "12");
  EXPECT_EQ(TextAt(popup, "Window/Server/Stage"), "1045") << "stage numbers are not grouped";
  EXPECT_EQ(TextAt(popup, "Window/Local/Gold"), "2,500");
  EXPECT_EQ(TextAt(popup, "Window/Server/Gold"), "1,234,567");
  EXPECT_TRUE(popup->IsSyncQuestionShown());
  EXPECT_TRUE(Shot(__FILE__, "data_sync"));

  // Refusing asks again; going back returns to the first question; the back key switches too.
  Tap(Find(popup, "Window/Sync/DontLoad"));
  EXPECT_FALSE(popup->IsSyncQuestionShown());
  Tap(Find(popup, "Window/DontSync/Back"));
  EXPECT_TRUE(popup->IsSyncQuestionShown());
  // The back key swaps the two questions in both directions and never closes the popup, so the
  // player cannot leave without an answer.
  PressBack();
  EXPECT_FALSE(popup->IsSyncQuestionShown());
  PressBack();
  EXPECT_TRUE(popup->IsSyncQuestionShown());
  EXPECT_TRUE(popup->IsShow());
  // The sum is 0 only if neither callback has run, so moving between the questions has answered
  // nothing.
  EXPECT_EQ(m_Confirmed + m_Cancelled, 0);

  // Loading is answered directly from the first question. Keeping the local account takes two
  // taps, the second one on the other question.
  Tap(Find(popup, "Window/Sync/Load"));
  Seconds(0.5);
  EXPECT_EQ(m_Confirmed, 1);
  popup = OpenSync();
  // The popup was last closed by an answer, and a new request has to bring back the first question
  // whatever was shown before.
  EXPECT_TRUE(popup->IsSyncQuestionShown()) << "every show starts on the first question";
  Tap(Find(popup, "Window/Sync/DontLoad"));
  Tap(Find(popup, "Window/DontSync/Keep"));
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
  // Still 1 from the first show, so the refusal has reached only the cancel callback.
  EXPECT_EQ(m_Confirmed, 1);
  EXPECT_EQ(m_Cancelled, 1);
}

TEST_F(ChoicePopups, TheGameServicePanelClosesOnATouchAnywhereButItsTwoButtons) {
  auto request = std::make_shared<GameServiceCenterPopupRequest>();
  int closed = 0;
  // The panel reports its closing through the cancel callback, so the confirm one stays empty.
  request->SetCallbacks([](BFPopupRequest&) {}, [&](BFPopupRequest&) { ++closed; });
  BFPopupHelper::RequestPopup(request);
  Seconds(0.3);
  auto* popup = BFPopupHelper::GetPopup<BFPopup_GameServiceCenter>(BFPopupType::GameServiceCenter);
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_TRUE(Shot(__FILE__, "game_service_center"));
  // Both buttons are tapped before the wait, so the panel has time to close if either touch had
  // counted as one outside.
  Tap(Find(popup, "Window/Achievements"));
  Tap(Find(popup, "Window/LeaderBoard"));
  Seconds(0.5);
  EXPECT_TRUE(popup->IsShow());
  Tap(Find(popup, "Window/Title"));  // on the window, outside both buttons
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(closed, 1);

  // Hidden, it hears no touches; shown again, it closes once more.
  Tap(Find(popup, "Window/Title"));
  // A fresh request without callbacks, so the count above belongs to the first show alone.
  BFPopupHelper::RequestPopup(std::make_shared<GameServiceCenterPopupRequest>());
  Seconds(0.3);
  EXPECT_TRUE(popup->IsShow());
  // The first close came from a touch on the window itself; this one comes from the blocker,
  // outside the window.
  Tap(Find(popup, "Blocker"));
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
}

}  // namespace
