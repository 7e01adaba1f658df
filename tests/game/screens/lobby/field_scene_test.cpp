// The lobby scene as the game registers it: entered through the scene framework on the local
// server's account, drawn offscreen, and used by touches on its buttons through the UI camera
// and the colliders.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/tweens.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "game/core/app_environment.h"
#include "game/core/input_helper.h"
#include "game/core/input_locker.h"
#include "game/core/loading_screen.h"
#include "game/core/main.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/core/util.h"
#include "game/data/content_records.h"
#include "game/player/option_store.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/common/stage_entry.h"
#include "game/screens/lobby/field_home_controller.h"
#include "game/screens/lobby/field_mail_controller.h"
#include "game/screens/lobby/field_scene.h"
#include "game/screens/lobby/field_setting_tab.h"
#include "game/screens/lobby/field_star_tab.h"
#include "game/screens/lobby/ui_field_contents_home.h"
#include "game/screens/lobby/ui_field_left_bar.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/screens_boot.h"
#include "game/screens/tutorial/tutorial_manager.h"
#include "lobby_fixture.h"
#include "lobby_scene_fixture.h"
#include "tests/engine/render/golden.h"

namespace lobby_test {
namespace {

// The lobby scene over a logged-in account (lobby_scene_fixture.h).
class FieldSceneTest : public LobbySceneTest {};

// Plays the lobby as a user would, with taps, the back key and bus messages, and checks the tabs,
// the entry sequence, the account and the stored options. Tests usually set the account's values
// first, then call Login and EnterLobby, so that the lobby is built from those values. A failed
// ASSERT inside a helper leaves only that helper, which is why HasFatalFailure is checked after
// EnterLobby. Time passes in frames, through RunFrames or FramesUntil. The plain TEST cases call
// the row, gold, offer and day rules directly, or run load steps whose flow is gone, without
// entering a scene.
TEST_F(FieldSceneTest, HomeShowsTheNextStageAndPlayAsksTheStageEntryForIt) {
  Account().UserData.BestClearStageLevel = 4;
  Account().UserData.TotalStarCount = 9;
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldContents_Home* home = BFUIFieldContents_Home::Get();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->LevelLabelText(), "Level 5");
  EXPECT_EQ(home->ShownStartButton(), BFUIFieldContents_Home::StartButton::Normal);
  EXPECT_EQ(home->ShownStarCount(), 9);
  EXPECT_EQ(home->GetTransform()->Parent(), BFUIFieldMain::Get()->GetFieldContentsParent(FieldContentsType::Home));
  EXPECT_EQ(BFUIGoodsInfo::Get()->ShownGold(), 1000);
  EXPECT_FALSE(TitleShown()) << "Home has no title";
  EXPECT_TRUE(Shot("home"));

  // Without a stage entry Play stays in the lobby.
  Tap(PlayButton());
  EXPECT_EQ(m_Manager->CurrentSceneType(), BFSceneType::InField);

  RecordingStageEntry entry;
  IBFStageEntry::Set(&entry);
  Tap(PlayButton());
  EXPECT_EQ(entry.Levels, std::vector<int32_t>{5});
}

TEST_F(FieldSceneTest, AFirstVisitShowsLevelOneAndEveryStageClearedShowsTheEndlessButton) {
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(BFUIFieldContents_Home::Get()->LevelLabelText(), "Level 1");
  EXPECT_TRUE(Shot("home_first_visit"));

  Account().UserData.BestClearStageLevel = GameConstants::MaxStageLevel;
  // Showing Home again makes it read the account changed on the line above; the lobby was entered
  // with nothing cleared.
  BFUIFieldContents_Home::Get()->Show();
  EXPECT_EQ(BFUIFieldContents_Home::Get()->LevelLabelText(), "Endless");
  EXPECT_EQ(BFUIFieldContents_Home::Get()->ShownStartButton(), BFUIFieldContents_Home::StartButton::Infinite);
  RecordingStageEntry entry;
  IBFStageEntry::Set(&entry);
  Tap(PlayButton());
  EXPECT_TRUE(entry.Levels.empty()) << "the infinite stage is not a normal stage's enter popup";
  EXPECT_EQ(entry.InfiniteOpened, 1) << "Play past the last level opens the infinite stage's popup";
}

TEST_F(FieldSceneTest, TabButtonsSwitchTabsByTouchAndTheFrameFollows) {
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(NoPopup());
  BFUIFieldMain* frame = BFUIFieldMain::Get();
  // Entering the lobby may already have played clips, so the records are emptied to leave only
  // what the taps below cause.
  for (auto& b : frame->m_FieldMainButtonList) b->PlayedClips.clear();
  frame->PlayedClips.clear();

  Tap(TabButton(FieldContentsType::Shop));
  EXPECT_EQ(CurrentTab(), FieldContentsType::Shop);
  // Only the button that lost the focus plays its clip; the new one plays the focus clip.
  for (int tab = 0; tab < 5; ++tab) {
    // Both lists are compared whole, so a clip played twice or on a third button fails as well.
    const auto& clips = frame->m_FieldMainButtonList[static_cast<size_t>(tab)]->PlayedClips;
    if (tab == static_cast<int>(FieldContentsType::Home))
      EXPECT_EQ(clips, std::vector<std::string>{"FieldButtonUnFocus@1"});
    else if (tab == static_cast<int>(FieldContentsType::Shop))
      EXPECT_EQ(clips, std::vector<std::string>{"FieldButtonFocus@1"});
    else
      EXPECT_TRUE(clips.empty()) << "button " << tab;
  }
  EXPECT_TRUE(TitleShown());
  EXPECT_EQ(TitleText(), "Shop");
  EXPECT_EQ(frame->PlayedClips.back(), "FieldContentsTitleShowAnimation@1");
  m_Engine->RunFrames(30);
  // The strip slid to the Shop page, and the row is centred with the focused button widest.
  const engine::Transform* strip = frame->m_twContentsUIPosition->GetTransform();
  // A page is 720 wide and Shop lies two pages after Home, so the strip ends 1440 to the left. The
  // 30 frames above give the slide time to finish.
  EXPECT_NEAR(strip->LocalPosition().x, -720.0f * 2, 0.5f);
  const float homeX = TabButton(FieldContentsType::Home)->GetTransform()->LocalPosition().x;
  const float settingX = TabButton(FieldContentsType::Setting)->GetTransform()->LocalPosition().x;
  const float shopX = TabButton(FieldContentsType::Shop)->GetTransform()->LocalPosition().x;
  // Home and Setting are the two ends of the row, so positions that add up to 0 mean it is
  // centred, even though the focused button is wider than the rest.
  EXPECT_NEAR(homeX + settingX, 0.0f, 0.5f) << "the row is centred";
  EXPECT_NEAR(shopX, 0.0f, 0.5f) << "the focused middle button sits in the middle";

  // Between two titled tabs the title hides and shows again with the new text.
  Tap(TabButton(FieldContentsType::Mail));
  EXPECT_EQ(CurrentTab(), FieldContentsType::Mail);
  EXPECT_EQ(frame->PlayedClips.back(), "FieldContentsTitleHideShowAnimation@1");
  EXPECT_EQ(TitleText(), "Mail");
  // The mail tab sweeps only while it is the open tab: it starts here and must have stopped after
  // the return to Home below.
  EXPECT_TRUE(Flow()->Switcher()->Find<BFFieldMailController>(FieldContentsType::Mail)->IsSweeping());
  // The switch point is the clips' event on the title: raised again, the title stays on the tab
  // the frame remembers, whatever its labels showed before.
  ASSERT_NE(frame->m_TitleAnimationEvent.Get(), nullptr);
  EXPECT_EQ(frame->m_TitleAnimationEvent->GetGameObject(), frame->m_TitleGroup.Get());
  // With a wrong text on the labels, "Mail" can come back only if the event's handler writes it
  // again.
  for (auto& label : frame->m_TitleLabels) label->SetText("stale");
  engine::AnimationEvent event;
  event.functionName = "OnEndAnimationEvent";
  EXPECT_TRUE(frame->m_TitleAnimationEvent->OnAnimationEvent(event));
  EXPECT_EQ(TitleText(), "Mail");

  // A tap on the tab already shown changes nothing.
  const size_t clips = frame->PlayedClips.size();
  Tap(TabButton(FieldContentsType::Mail));
  EXPECT_EQ(frame->PlayedClips.size(), clips);

  Tap(TabButton(FieldContentsType::Home));
  EXPECT_EQ(CurrentTab(), FieldContentsType::Home);
  EXPECT_FALSE(TitleShown());
  EXPECT_FALSE(Flow()->Switcher()->Find<BFFieldMailController>(FieldContentsType::Mail)->IsSweeping());
  m_Engine->RunFrames(30);
  EXPECT_NEAR(strip->LocalPosition().x, 0.0f, 0.5f);

  // The new markers follow the account: a delivered mail, a free-gold advert whose time came.
  auto marker = [&](FieldContentsType tab) {
    return frame->m_FieldMainButtonList[static_cast<size_t>(tab)]->m_NewGuideGroup->ActiveSelf();
  };
  // The advert is due in 60 seconds, so the Shop marker must stay off. Setting the time to now,
  // further down, makes it due and turns the marker on.
  Account().OnlyClientData.NextFreeGoldAdsTimeSec = BFTimeUtil::LocalNowSeconds() + 60;
  // Mail and advert are switched in opposite directions, so a marker wired to the wrong tab would
  // fail in both halves.
  m_Player->GetModule<BFMailboxModule>()->HasNewMail = true;
  m_Engine->RunFrames(1);
  EXPECT_TRUE(marker(FieldContentsType::Mail));
  EXPECT_FALSE(marker(FieldContentsType::Shop));
  Account().OnlyClientData.NextFreeGoldAdsTimeSec = BFTimeUtil::LocalNowSeconds();
  m_Player->GetModule<BFMailboxModule>()->HasNewMail = false;
  m_Engine->RunFrames(1);
  EXPECT_FALSE(marker(FieldContentsType::Mail));
  EXPECT_TRUE(marker(FieldContentsType::Shop));
  EXPECT_FALSE(marker(FieldContentsType::Star));

  // The same through the bus, as a quest's go button sends it.
  auto open = std::make_shared<OpenFieldContentsMessage>();
  open->Contents = FieldContentsType::Star;
  BFMessageHelper::Post(open);
  // The message is handled as frames run, not inside Post, so the tab is checked after two frames.
  m_Engine->RunFrames(2);
  EXPECT_EQ(CurrentTab(), FieldContentsType::Star);
}

TEST_F(FieldSceneTest, TheBackKeyAsksToQuitOnABareLobbyAndGoesToAnOpenPopupFirst) {
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  BFInputHelper::Instance()->Dispatch(BFInputEvent::Escape);
  m_Engine->RunFrames(2);
  ASSERT_EQ(BFPopupHelper::GetOpenPopupCount(), 1);
  // The type is taken from whichever popup is on top, so the test doesn't rely on which one asks
  // the question.
  const BFPopupType quit = BFPopupHelper::GetTopPopupType();
  // The popup takes the key now, and closes; the lobby does not open a second one.
  m_Engine->RunFrames(30);
  BFInputHelper::Instance()->Dispatch(BFInputEvent::Escape);
  // Closing takes time, so the popup gets up to 180 frames. The count of 0 that follows shows that
  // the second key press did not also reach the lobby.
  EXPECT_TRUE(FramesUntil([&] { return !BFPopupHelper::IsPopupShowing(quit); }, 180));
  EXPECT_EQ(BFPopupHelper::GetOpenPopupCount(), 0);
}

TEST_F(FieldSceneTest, AStageClearRewardPlaysFirstWithTheGoldHeldBackAndTheStarsCountedIn) {
  Account().UserData.TotalStarCount = 12;
  Login();
  auto* reward = m_Player->GetModule<BFLobbyDirectModule>()->GetDirect<StageClearRewardDirect>(
      static_cast<int32_t>(LobbyDirectType::StageClearReward));
  ASSERT_NE(reward, nullptr);
  reward->PendingGold = 300;
  // The account's totals already include the reward: of the 12 stars, 5 are still to fly, so Home
  // starts at 7 and counts up to 12. The gold works the same way, starting 300 below the wallet's
  // 1000.
  reward->PendingStars = 5;
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldContents_Home* home = BFUIFieldContents_Home::Get();
  ASSERT_TRUE(FramesUntil([&] { return home->IsDirectPlaying(); }, 10));
  EXPECT_FALSE(reward->HasPending()) << "the flight took the reward";
  EXPECT_TRUE(BFInputLocker::Instance()->IsLocking());
  EXPECT_EQ(home->ShownStarCount(), 12 - 5);
  // Only an upper bound is checked, because gold may already have started to arrive by this frame.
  EXPECT_LT(BFUIGoodsInfo::Get()->ShownGold(), 1000);
  // While it plays nothing else of the entry sequence runs.
  m_Engine->RunFrames(30);
  EXPECT_EQ(Home()->StepsShown(), std::vector{BFFieldHomeController::EntryStep::RewardFlight});
  ASSERT_TRUE(FramesUntil([&] { return !home->IsDirectPlaying(); }, 240));
  EXPECT_EQ(home->ShownStarCount(), 12);
  EXPECT_FALSE(BFInputLocker::Instance()->IsLocking());
  // The bar is waited for separately, since its count may still be running when the flight itself
  // has ended.
  ASSERT_TRUE(FramesUntil([&] { return BFUIGoodsInfo::Get()->ShownGold() == 1000; }, 240));
  m_Engine->RunFrames(2);
  EXPECT_EQ(Home()->StepsShown(), (std::vector{BFFieldHomeController::EntryStep::RewardFlight,
                                               BFFieldHomeController::EntryStep::TutorialTriggers}));
}

TEST_F(FieldSceneTest, TheEntrySequenceShowsOneThingAtATimeInItsOrder) {
  // With a start level of 0 the daily reward is open even to an account that has cleared no stage,
  // so its step can take its place in the sequence.
  BFSingleton<BFContentsCommonCategory>::Instance()->DailyRewardStartStageLevel = 0;
  Account().UserData.TotalStarCount = 2;
  Login();
  auto* reward = m_Player->GetModule<BFLobbyDirectModule>()->GetDirect<StageClearRewardDirect>(
      static_cast<int32_t>(LobbyDirectType::StageClearReward));
  reward->PendingStars = 2;  // stars alone still fly
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  using Step = BFFieldHomeController::EntryStep;
  // The three steps are recorded as they are shown, so the wait ends once the flight and the
  // tutorial check are over and the daily reward has come up.
  ASSERT_TRUE(FramesUntil([&] { return Home()->StepsShown().size() == 3; }, 400));
  EXPECT_EQ(Home()->StepsShown(), (std::vector{Step::RewardFlight, Step::TutorialTriggers, Step::DailyReward}));
  ASSERT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::DailyReward));
  // Nothing follows while the popup is open, and leaving Home pauses the sequence.
  m_Engine->RunFrames(60);
  EXPECT_EQ(Home()->StepsShown().size(), 3u);
  BFPopupHelper::ClosePopup(BFPopupType::DailyReward);
  // No frame runs between closing the popup and leaving Home, so the sequence gets no frame on
  // Home in which to go on. The count staying at 3 then shows the pause.
  Flow()->SwitchContents(FieldContentsType::Mail);
  m_Engine->RunFrames(60);
  EXPECT_EQ(Home()->StepsShown().size(), 3u);
}

TEST_F(FieldSceneTest, TheSettingTabStoresEachSwitchAndLeavesTheOthersAsTheyWere) {
  auto options = std::make_shared<BFOptionManager>();
  BFSingleton<BFOptionManager>::SetInstance(options);
  options->LoadOptions();
  BFPushOptionData push = options->GetPushOption();
  // Turned off beforehand so that the last checks can see whether storing the Push switch
  // overwrites this neighbouring value.
  push.UseGlobalPush = false;
  options->SetPushOption(push);
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  Tap(TabButton(FieldContentsType::Setting));
  ASSERT_EQ(CurrentTab(), FieldContentsType::Setting);
  m_Engine->RunFrames(30);
  auto* tab = Flow()->Switcher()->Find<BFFieldSettingController>(FieldContentsType::Setting);
  ASSERT_NE(tab, nullptr);
  BFUIFieldContents_Setting* view = tab->View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTransform()->Parent(), BFUIFieldMain::Get()->GetFieldContentsParent(FieldContentsType::Setting));
  EXPECT_EQ(view->m_AuthIDLabel->Text(), "") << "signed out: no id";
  EXPECT_FALSE(view->m_RestoreGroup->ActiveSelf()) << "the local store has no restore";
  EXPECT_TRUE(Shot("setting"));

  // Finds a switch by its path in the view, such as "Rows/Music/Switch", and taps it through the
  // collider like a user.
  auto tapSwitch = [&](const char* row) {
    Tap(view->GetTransform()->Find(std::string("Rows/") + row + "/Switch")->GetGameObject());
  };
  tapSwitch("Music");
  // Load reads the stored options again, so this checks what was saved and not just what the view
  // shows.
  EXPECT_TRUE(BFOptionStore::Load().Sound.MasterBGMMute);
  EXPECT_FALSE(BFOptionStore::Load().Sound.SFXMute);
  // The store keeps a mute flag while the switch shows "on", so the two run opposite: muted is
  // true and the active mark is hidden.
  EXPECT_FALSE(view->m_BGMSP_ButtonActive->ActiveSelf());
  tapSwitch("Effects");
  tapSwitch("Music");
  const BFOptionStore stored = BFOptionStore::Load();
  EXPECT_FALSE(stored.Sound.MasterBGMMute);
  EXPECT_TRUE(stored.Sound.SFXMute) << "turning the music back on kept the effects off";

  tapSwitch("Push");
  // Compared with the value read at the start, so the test doesn't assume whether push is on by
  // default.
  EXPECT_EQ(BFOptionStore::Load().Push.UsePush, !push.UsePush);
  EXPECT_FALSE(BFOptionStore::Load().Push.UseGlobalPush);
  EXPECT_EQ(view->m_Push_ButtonActive->ActiveSelf(), !push.UsePush);
}

TEST_F(FieldSceneTest, TheRouletteButtonComesWhenTheRouletteOpensAndCountsDownItsWait) {
  auto contents = BFSingleton<BFContentsCommonCategory>::Instance();
  // The roulette opens at level 10 and the account starts at 5, so the button must be hidden at
  // first.
  contents->RouletteRewardStartStageLevel = 10;
  contents->MaxRewardAdsRouletteCount = 3;
  Account().UserData.BestClearStageLevel = 5;
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldMainUI_LeftBar* bar = BFUIFieldContents_Home::Get()->m_LeftBar.Get();
  BFFieldMainUI_LeftBarRoulette* roulette = bar->m_LeftBarRoulette.Get();
  m_Engine->RunFrames(5);
  EXPECT_FALSE(roulette->GetActiveRootObject());
  // Layouts are counted from here, so the checks don't depend on how many the bar needed while it
  // was being built.
  const int laidOut = bar->RepositionCount();
  m_Engine->RunFrames(30);
  EXPECT_EQ(bar->RepositionCount(), laidOut) << "nothing changed, nothing laid out";

  // Full spins and no wait: the button, no countdown, the free badge.
  BFLocalOnlyClientData& client = Account().OnlyClientData;
  const int64_t now = BFTimeUtil::LocalNowSeconds();
  Account().UserData.BestClearStageLevel = 10;
  client.RewardAdsRouletteCount = 3;
  // The refill of the spins is a day away, so it can't change the count set here during the test.
  client.NextRewardAdsRouletteCountResetTimeSec = now + 86400;
  client.NextRewardAdsRoulettePlayTimeSec = now;
  m_Engine->RunFrames(1);
  ASSERT_TRUE(roulette->GetActiveRootObject()) << "shown on the first frame the roulette is open";
  // One more layout for the button's appearance, and no further ones in the 30 frames that follow.
  EXPECT_EQ(bar->RepositionCount(), laidOut + 1);
  EXPECT_FALSE(roulette->m_Label->Enabled());
  EXPECT_TRUE(roulette->m_FreeGroup->ActiveSelf());
  m_Engine->RunFrames(30);
  EXPECT_EQ(bar->RepositionCount(), laidOut + 1);

  // A spin used: the wait counts down within a tenth of a second, in minutes or in hours.
  client.RewardAdsRouletteCount = 2;
  client.NextRewardAdsRoulettePlayTimeSec = now + 125;
  // Seven frames are run so that the next refresh of the countdown falls within them.
  m_Engine->RunFrames(7);
  EXPECT_TRUE(roulette->m_Label->Enabled());
  // 125 seconds are 2 minutes and 5 seconds. From hours on, only the hours are shown: 3 * 3600 + 5
  // seconds reads "3h", the 5 keeping the wait above three hours if a second passes meanwhile.
  EXPECT_EQ(roulette->m_Label->Text(), "02:05");
  EXPECT_TRUE(roulette->m_RouletteSpriteList[0]->IsGrey());
  EXPECT_FALSE(roulette->m_FreeGroup->ActiveSelf());
  client.NextRewardAdsRoulettePlayTimeSec = now + 3 * 3600 + 5;
  m_Engine->RunFrames(7);
  EXPECT_EQ(roulette->m_Label->Text(), "3h");
}

// The star counts are totals along the road, not the price of each chest: the second opens at 30
// stars overall, 20 after the first. Both count fields get the same number, so the result doesn't
// depend on which one is read.
std::shared_ptr<BFChestCategory> ThreeChests() {
  auto chests = std::make_shared<BFChestCategory>();
  for (int32_t stars : {10, 30, 60}) {
    auto chest = std::make_shared<BFChestData>();
    chest->MaxStarCount = chest->MaxStarCount02 = stars;
    chests->NewStarChestList.push_back(chest);
  }
  return chests;
}

TEST_F(FieldSceneTest, TheStarTabCollectsTheCurrentChestByTouchAndSavesIt) {
  // The chests are installed before the lobby is entered, because the Star tab builds its rows
  // from them.
  BFSingleton<BFChestCategory>::SetInstance(ThreeChests());
  Account().UserData.TotalStarCount = 12;
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  Tap(TabButton(FieldContentsType::Star));
  ASSERT_EQ(CurrentTab(), FieldContentsType::Star);
  m_Engine->RunFrames(30);
  BFUIFieldContents_Star* tab = Flow()->Switcher()->Find<BFFieldStarController>(FieldContentsType::Star)->View();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->Rows().size(), 3u);
  BFUIFieldContents_StarItemReward* first = tab->Rows()[0]->m_NormalItemUI.Get();
  // 12 stars reach the first chest at 10 but not the second at 30, so only the first row offers
  // its button.
  ASSERT_TRUE(first->m_GetButtonGroup->ActiveSelf());
  EXPECT_FALSE(tab->Rows()[1]->m_NormalItemUI->m_GetButtonGroup->ActiveSelf());
  EXPECT_TRUE(tab->Rows()[0]->m_TicketItemUI->m_LockGroup->ActiveSelf()) << "no ticket: every ticket slot locked";
  EXPECT_EQ(TitleText(), "Stars");
  EXPECT_TRUE(Shot("star"));

  Tap(first->m_GetButtonGroup.Get());
  m_Engine->RunFrames(5);
  // The saved value is the chest's own 10 stars, not the 12 the account has, and it is read from a
  // reloaded account to show that it was written.
  EXPECT_EQ(Reloaded().UserData.StarChestNormalAccumUseStar, 10) << "the chest was collected and saved";
  EXPECT_TRUE(first->m_AlreadyGetGroup->ActiveSelf());
  EXPECT_FALSE(first->m_GetButtonGroup->ActiveSelf());
}

TEST(FieldStarRows, OnlyTheCurrentChestCanBeCollectedOnceItsStarsAreReached) {
  const std::shared_ptr<BFChestCategory> chests = ThreeChests();
  BFStarChestInput in;
  in.TotalStars = 12;
  std::vector<BFStarRowState> rows = BFUIFieldContents_Star::ComputeRows(*chests, in);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Road, StarRoadKind::Start);
  EXPECT_EQ(rows[1].Road, StarRoadKind::Road);
  EXPECT_EQ(rows[2].Road, StarRoadKind::End);
  EXPECT_TRUE(rows[0].NormalGet);
  EXPECT_FLOAT_EQ(rows[0].Fill, 1.0f);
  // Fill measures progress between two chests: with 12 stars the second row has (12 - 10) / (30 -
  // 10) = 0.1, while the first is full and the third has not begun.
  EXPECT_FLOAT_EQ(rows[1].Fill, 0.1f);
  EXPECT_FLOAT_EQ(rows[2].Fill, 0.0f);
  for (const BFStarRowState& r : rows) EXPECT_TRUE(r.TicketLocked && !r.TicketGet);

  // The first chest taken: the second is current but its stars are not there yet.
  in.NormalAccumUseStar = 10;
  in.NormalChestIndex = 1;
  rows = BFUIFieldContents_Star::ComputeRows(*chests, in);
  EXPECT_TRUE(rows[0].NormalCollected && !rows[0].NormalGet);
  EXPECT_FALSE(rows[1].NormalGet);

  // With a ticket and the ticket road behind, the ticket chest comes first.
  in.TotalStars = 35;
  in.HasTicket = true;
  in.TicketChestIndex = 0;
  rows = BFUIFieldContents_Star::ComputeRows(*chests, in);
  // The normal road stands at index 1 and the ticket road at 0. Once the ticket index reaches 1 as
  // well, the second row offers both chests.
  EXPECT_FALSE(rows[1].NormalGet) << "the normal road waits for the ticket road";
  EXPECT_TRUE(rows[0].TicketGet);
  EXPECT_FALSE(rows[0].TicketLocked);
  in.TicketAccumUseStar = 10;
  in.TicketChestIndex = 1;
  rows = BFUIFieldContents_Star::ComputeRows(*chests, in);
  EXPECT_TRUE(rows[1].NormalGet && rows[1].TicketGet);

  auto one = std::make_shared<BFChestCategory>();
  one->NewStarChestList.push_back(chests->NewStarChestList[0]);
  // The lone row is first and last at once, so this fixes which of the two kinds wins.
  EXPECT_EQ(BFUIFieldContents_Star::ComputeRows(*one, {})[0].Road, StarRoadKind::Start) << "a lone row starts the road";

  // The marker goes one row past the second argument: 0 gives 1 and 1 gives 2. At 2 there is no
  // next row, so the result is -1.
  EXPECT_EQ(BFUIFieldContents_Star::MarkerRow(2, 0), 1);
  EXPECT_EQ(BFUIFieldContents_Star::MarkerRow(2, 1), 2);
  EXPECT_EQ(BFUIFieldContents_Star::MarkerRow(2, 2), -1) << "hidden at the last chest";
}

TEST_F(FieldSceneTest, AQuestsGoButtonOpensWhatTheQuestNeeds) {
  Account().UserData.BestClearStageLevel = 7;
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  RecordingStageEntry entry;
  IBFStageEntry::Set(&entry);
  // Posts the message a quest's go button sends, then runs frames so that the bus delivers it and
  // the lobby reacts before the checks.
  auto go = [&](BFQuestComplementType kind) {
    auto message = std::make_shared<QuestContentMessage>();
    message->ComplementType = kind;
    BFMessageHelper::Post(message);
    m_Engine->RunFrames(3);
  };
  go(BFQuestComplementType::CollectRed);
  EXPECT_EQ(entry.Levels, std::vector<int32_t>{8}) << "a stage quest plays the next stage";
  // A quest of no kind must do nothing: no second level is asked for and the tab stays on Home.
  go(BFQuestComplementType::None);
  EXPECT_EQ(entry.Levels.size(), 1u);
  EXPECT_EQ(CurrentTab(), FieldContentsType::Home);
  go(BFQuestComplementType::FreeGift);
  EXPECT_EQ(CurrentTab(), FieldContentsType::Shop);
}

TEST_F(FieldSceneTest, ASecondVisitBuildsTheLobbyAgainOnHomeWithOneScreenPerTab) {
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  // The first visit ends on another tab, so a second visit that opens on Home shows that the old
  // tab was not carried over.
  Tap(TabButton(FieldContentsType::Setting));
  ASSERT_EQ(CurrentTab(), FieldContentsType::Setting);
  // The scene asked for is the one already running, hence the forced change.
  m_Manager->NextScene(BFSceneType::InField, std::make_shared<DefaultSceneParam>(), false, LoadingShowType::OnlyHide,
                       /*force=*/true);
  m_Engine->RunFrames(2);
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(TitleShown());
  BFUIFieldMain* frame = BFUIFieldMain::Get();
  // A screen left over from the first visit would make the count 2 under its tab.
  for (FieldContentsType tab : {FieldContentsType::Home, FieldContentsType::Star, FieldContentsType::Setting})
    EXPECT_EQ(frame->GetFieldContentsParent(tab)->ChildCount(), 1) << "tab " << static_cast<int>(tab);
  EXPECT_EQ(BFUIRoot::Get()->FieldUIParent()->ChildCount(), 1) << "one frame";
  EXPECT_TRUE(BFUIFieldContents_Home::Get()->GetActive());
  Tap(TabButton(FieldContentsType::Mail));
  EXPECT_EQ(CurrentTab(), FieldContentsType::Mail) << "the new visit's tab buttons answer";
}

TEST_F(FieldSceneTest, NewQuestMarksStayWhenTheQuestPopupCannotOpen) {
  Login();
  BFLocalQuestData quest;
  quest.QuestGroupID = 1;
  quest.IsNewCanGetReward = true;
  Account().OnlyClientData.QuestList.push_back(quest);
  Account().OnlyClientData.QuestEndTimeSec = BFTimeUtil::LocalNowSeconds() + 86400;  // the quests run on
  // Checks the premise first: if the quest popup could open, the marks would rightly be cleared
  // and the checks below would mean nothing.
  ASSERT_FALSE(BFPopupHelper::RequestPopup(std::make_shared<BFPopupRequest>(BFPopupType::QuestInfo)))
      << "this test needs a game without the quest popup";
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  m_Engine->RunFrames(10);
  // The quest step is not recorded as shown when its popup is refused, and the sequence doesn't
  // stop the lobby.
  EXPECT_EQ(Home()->StepsShown(), std::vector{BFFieldHomeController::EntryStep::TutorialTriggers});
  EXPECT_TRUE(Account().OnlyClientData.QuestList.back().IsNewCanGetReward) << "the player never saw the quests";
}

TEST(FieldFlowLoad, StepsLeftQueuedAfterTheLobbyIsGoneDoNothing) {
  auto flow = std::make_shared<BFFieldFlow>();
  ASSERT_TRUE(flow->Initialize());
  BFSceneLoadFunctionList steps;
  flow->AddLoadFunctions(steps);
  ASSERT_GT(steps.Count(), 5) << "the flow's own steps and the tabs' screens";
  // Drops the test's pointer while the steps are still queued. Each step has to notice that the
  // flow is gone and return an empty routine, rather than run on it.
  flow.reset();
  for (int i = 0; i < steps.Count(); ++i) {
    engine::Routine routine = steps.Get(i)->Function(steps.Get(i)->Args);
    EXPECT_FALSE(routine.IsValid()) << steps.GetFunctionName(i);
  }
}

TEST(FieldFlowGold, TheGoodsBarStartsBelowTheWalletByTheRewardStillToFly) {
  struct Case {
    int32_t wallet, pending, shown, kept;
  };
  // With 1000 in the wallet and 300 to fly, the bar starts at 700. With only 200 it can't go below
  // 0, so the pending gold is cut to 200 as well, and the flight ends on the wallet's amount
  // instead of above it.
  for (const Case c : {Case{1000, 300, 700, 300}, Case{200, 300, 0, 200}, Case{500, 0, 500, 0}}) {
    StageClearRewardDirect reward;
    reward.PendingGold = c.pending;
    EXPECT_EQ(BFFieldFlow::ShownGoldBeforeFlight(c.wallet, &reward), c.shown) << c.wallet << "/" << c.pending;
    EXPECT_EQ(reward.PendingGold, c.kept);
  }
  // Without a reward nothing is held back and the whole wallet shows.
  EXPECT_EQ(BFFieldFlow::ShownGoldBeforeFlight(800, nullptr), 800);
}

TEST(FieldHomeOffer, TheOfferShowsAtListedLevelsThenByTheInterval) {
  const std::vector<int32_t> list = {5, 10, 15};
  struct Case {
    int32_t best, interval;
    bool shows;
  };
  // Up to the last listed level, 15, only listed levels show the offer, so 7 doesn't. Beyond it
  // the interval decides: 0 never shows it, -1 shows it at each level tried, and 5 shows it at 20
  // but not at 22.
  for (const Case c :
       {Case{4, 0, false}, Case{5, 0, true}, Case{7, 0, false}, Case{15, 0, true}, Case{16, 0, false},
        Case{30, 0, false}, Case{16, -1, true}, Case{99, -1, true}, Case{20, 5, true}, Case{22, 5, false}}) {
    EXPECT_EQ(BFFieldHomeController::IsOfferLevel(c.best, list, c.interval), c.shows)
        << "best " << c.best << " interval " << c.interval;
  }
  // Level 10 is listed and the interval is -1, yet nothing shows: a list this short turns the
  // offer off altogether.
  EXPECT_FALSE(BFFieldHomeController::IsOfferLevel(10, {5, 10}, -1)) << "a list of fewer than three";
}

TEST(FieldLeftBarDailyReward, TheViewOnlyPopupOpensOnTheNextDayWrappedToTheTable) {
  struct Case {
    int32_t index;
    bool accepted;
    int32_t rows, day;
  };
  // An unaccepted day is shown itself, so 2 stays 2; an accepted one moves on to 3. After the last
  // of 7 rows, 6 + 1 wraps to 0. With an empty table there is nothing to wrap by, so 3 + 1 stays 4
  // and no division by zero takes place.
  for (const Case c : {Case{2, false, 7, 2}, Case{2, true, 7, 3}, Case{6, true, 7, 0}, Case{3, true, 0, 4}}) {
    EXPECT_EQ(BFFieldMainUI_LeftBarObjectDailyReward::ViewDay(c.index, c.accepted, c.rows), c.day)
        << c.index << (c.accepted ? " accepted" : "") << " of " << c.rows;
  }
}

}  // namespace
}  // namespace lobby_test
