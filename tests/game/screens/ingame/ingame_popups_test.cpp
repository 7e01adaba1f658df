// The pause, failed and clear popups through touches on their buttons and the back key.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/motion/animator.h"
#include "engine/renderers/skinned_rig.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/content_records.h"
#include "game/data/tag_categories.h"
#include "game/player/option_store.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/screens/ingame/character_model_object.h"
#include "game/screens/ingame/ingame_popups.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "tests/support/screens/popup_scene.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using velmira_testing::PopupScene;

// Each test fills a request whose callbacks record what they hear, shows it through the popup
// manager, lets simulated time run, and touches objects found by their path. The checks then
// compare the recorded words, the visible objects and the global time scale. Popup objects outlive
// their closing and are used again by the next show, so table tests clear the record and close
// popups between cases. The clear popup has a derived fixture that can also call the clip events
// by hand and answer the advert later.
std::vector<BFMissionTarget> Missions() {
  BFMissionTarget red;
  red.Color = BlockColor::Red;
  red.Target = 20;
  // 12 red are still to collect.
  red.Collected = 8;
  BFMissionTarget green;
  green.Color = BlockColor::Green;
  green.Target = 10;
  // Already complete, so the list covers a mission with nothing left.
  green.Collected = 10;
  return {red, green};
}

class IngamePopups : public PopupScene {
 public:
  // Templates and player state must exist before the first show: the manager builds popups from
  // the templates, and Wallet() dereferences the player state without a check. The {0} in the
  // first text receives the number of hearts, giving "You lose 1 heart." below.
  IngamePopups() {
    BFIngamePopupTemplates::Register();
    BFSingleton<BFPlayerState>::Create();
    m_Texts = {{637442, "Give up? You lose {0} heart."},
               {539906, "Level"},
               {597506, "Endless"},
               {645378, "Daily"},
               {648962, "Continue"}};
  }
  // The time scale is global. A test that stops early with the pause popup open would otherwise
  // leave time at zero for the tests after it.
  ~IngamePopups() override { BFTimeUtil::SetTimeScale(1.0f); }
  BFHeartWalletModule& Wallet() { return *BFSingleton<BFPlayerState>::Instance()->GetModule<BFHeartWalletModule>(); }
  BFPopupObject* Popup(BFPopupType type) { return m_Manager->GetPopup(type); }
  // True only if the object exists and it and all its parents are active. A path that finds
  // nothing counts as not visible, like an inactive object.
  bool Visible(BFPopupType type, std::string_view path) {
    engine::GameObject* o = Find(Popup(type), path);
    return o && o->ActiveInHierarchy();
  }
  // Callbacks append here in call order, so ElementsAre checks both the sequence and the number of
  // calls.
  std::vector<std::string> m_Heard;
};

// ---- pause ----------------------------------------------------------------------------------

std::shared_ptr<IngamePausePopupRequest> PauseRequest(std::vector<std::string>* heard, bool moved, StageMode mode) {
  auto request = std::make_shared<IngamePausePopupRequest>();
  request->HasMoved = moved;
  request->PlayMode = mode;
  request->MissionTargets = Missions();
  request->OnGiveUp = [heard] { heard->push_back("give up"); };
  // The second slot records the close; the first stays empty here. Giving up reports through
  // OnGiveUp alone: when the give-up test looks, no "closed" has been recorded.
  request->SetCallbacks({}, [heard](BFPopupRequest&) { heard->push_back("closed"); });
  return request;
}

TEST_F(IngamePopups, PauseStopsTheGameTimeUntilItClosesEvenWhileTimeStandsStill) {
  ASSERT_TRUE(m_Manager->Show(PauseRequest(&m_Heard, false, StageMode::Normal)));
  // Read with no frame in between, so the show itself has to stop the time.
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 0.0f);
  // The show tween runs on real time, so the popup can be closed while the game is paused.
  Seconds(0.3);
  // The end of the show tween must not start the time again; only closing does.
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 0.0f);
  Tap(Find(Popup(BFPopupType::IngamePause), "Window/Close"));
  EXPECT_FALSE(m_Manager->IsShowing(BFPopupType::IngamePause));
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 1.0f);
  EXPECT_THAT(m_Heard, ElementsAre("closed"));
  // The missions of the stage are listed with what is still to collect.
  auto* icons = Find(Popup(BFPopupType::IngamePause), "Window/Missions")->GetComponent<BFUIMissionIconGroup>();
  // Both missions count, including green with 10 of 10 collected.
  ASSERT_EQ(icons->GetActiveMissionIconObjectCount(), 2);
}

TEST_F(IngamePopups, GivingUpAsksFirstOnlyWhenItCostsAHeart) {
  struct Case {
    const char* name;
    bool moved;
    StageMode mode;
    // Whether hearts are free of charge at the time of the show.
    bool infinite;
    bool asks;
  };
  const Case cases[] = {{"normal stage after a move", true, StageMode::Normal, false, true},
                        {"normal stage before any move", false, StageMode::Normal, false, false},
                        {"infinite hearts", true, StageMode::Normal, true, false},
                        {"daily stage", true, StageMode::Daily, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Heard.clear();
    // The field holds an end time in Unix seconds: an hour ahead covers the whole case, zero means
    // no free time. It is written for every case, so the free hour of the third does not reach the
    // daily stage after it.
    Wallet().EndWingFreeTimeSec = c.infinite ? BFTimeUtil::UnixTimeSeconds() + 3600 : 0;
    m_Manager->Show(PauseRequest(&m_Heard, c.moved, c.mode));
    Seconds(0.3);
    // Infinite hearts do not change which button is shown, only whether it asks. In the third case
    // moved is true and the mode is Normal, so the heart button appears, yet asks is false and the
    // tap gives up at once.
    const bool heartButton = c.moved && c.mode != StageMode::Daily;
    EXPECT_EQ(Visible(BFPopupType::IngamePause, "Window/GiveUpHeart"), heartButton);
    EXPECT_EQ(Visible(BFPopupType::IngamePause, "Window/GiveUpNoHeart"), !heartButton);
    Tap(Find(Popup(BFPopupType::IngamePause), heartButton ? "Window/GiveUpHeart" : "Window/GiveUpNoHeart"));
    EXPECT_EQ(Visible(BFPopupType::IngamePause, "Question"), c.asks);
    if (c.asks) {
      EXPECT_EQ(TextAt(Popup(BFPopupType::IngamePause), "Question/Text"), "Give up? You lose 1 heart.");
      // The heart button has only opened the question; nothing is reported until Ok is tapped.
      EXPECT_THAT(m_Heard, IsEmpty());
      Tap(Find(Popup(BFPopupType::IngamePause), "Question/Ok"));
    }
    // Reached by both routes, directly or through the question, with exactly one report each.
    EXPECT_THAT(m_Heard, ElementsAre("give up"));
    // Checked before CloseAll, so giving up itself must let the time run again.
    EXPECT_EQ(BFTimeUtil::GetTimeScale(), 1.0f);
    m_Manager->CloseAll();
  }
}

TEST_F(IngamePopups, TheBackKeyFirstClosesTheQuestionThenThePause) {
  m_Manager->Show(PauseRequest(&m_Heard, true, StageMode::Normal));
  Seconds(0.3);
  Tap(Find(Popup(BFPopupType::IngamePause), "Window/GiveUpHeart"));
  ASSERT_TRUE(Visible(BFPopupType::IngamePause, "Question"));
  // The question takes this press for itself, so the pause popup below must survive it.
  PressBack();
  EXPECT_FALSE(Visible(BFPopupType::IngamePause, "Question"));
  EXPECT_TRUE(m_Manager->IsShowing(BFPopupType::IngamePause));
  PressBack();
  EXPECT_FALSE(m_Manager->IsShowing(BFPopupType::IngamePause));
  // Two presses but one report: dismissing the question does not count as closing the popup.
  EXPECT_THAT(m_Heard, ElementsAre("closed"));
}

TEST_F(IngamePopups, SoundSwitchesAreKeptInTheOptions) {
  BFSingleton<BFOptionManager>::Create();
  // Loaded before the popup is shown, because its switches are drawn from these options.
  BFSingleton<BFOptionManager>::Instance()->LoadOptions();
  m_Manager->Show(PauseRequest(&m_Heard, false, StageMode::Normal));
  Seconds(0.3);
  BFPopupObject* pause = Popup(BFPopupType::IngamePause);
  ASSERT_TRUE(Visible(BFPopupType::IngamePause, "Window/Bgm/On"));
  Tap(Find(pause, "Window/Bgm"));
  EXPECT_FALSE(Visible(BFPopupType::IngamePause, "Window/Bgm/On"));
  // The two switches are independent: turning the music off leaves the effects on.
  EXPECT_TRUE(Visible(BFPopupType::IngamePause, "Window/Sfx/On"));
  // A fresh start of the game reads the switch back.
  BFOptionManager reloaded;
  // A second manager has none of the first one's memory, so it can know the change only from what
  // the tap stored.
  reloaded.LoadOptions();
  // The options store mute flags, the inverse of the On mark: On hidden means mute is true.
  EXPECT_TRUE(reloaded.GetSoundOption().MasterBGMMute);
  EXPECT_FALSE(reloaded.GetSoundOption().SFXMute);
  Tap(Find(pause, "Window/Bgm"));
  // The popup has stayed open throughout, so each tap must store its change at once and not wait
  // for the close.
  reloaded.LoadOptions();
  EXPECT_FALSE(reloaded.GetSoundOption().MasterBGMMute);
}

// ---- failed ---------------------------------------------------------------------------------

std::shared_ptr<IngameFailedPopupRequest> FailedRequest(std::vector<std::string>* heard, int tickets) {
  auto request = std::make_shared<IngameFailedPopupRequest>();
  request->RevivalMoveTurn = 5;
  // The gold price of a continue; the cases below sit on this limit and one below it.
  request->RevivalCost = 900;
  request->StageLevel = 42;
  request->ContinueTicketCount = tickets;
  request->MissionTargets = Missions();
  request->OnRetry = [heard] { heard->push_back("retry"); };
  request->OnGiveUp = [heard] { heard->push_back("give up"); };
  // A paid continue comes back through the first slot, while retry and give up have callbacks of
  // their own.
  request->SetCallbacks([heard](BFPopupRequest&) { heard->push_back("revive"); }, {});
  return request;
}

TEST_F(IngamePopups, ContinuePaysWithATicketOrEnoughGoldAndOtherwiseStays) {
  struct Case {
    const char* name;
    int tickets;
    int gold;
    // Exactly the price is enough (900 against 900), one gold less is not (899). A ticket works
    // even with no gold.
    bool revives;
  };
  const Case cases[] = {{"one ticket and no gold", 1, 0, true},
                        {"no ticket, enough gold", 0, 900, true},
                        {"no ticket, too little gold", 0, 899, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Heard.clear();
    // Set anew for each case, so nothing left from an earlier payment decides the next one.
    Wallet().Gold = c.gold;
    m_Manager->Show(FailedRequest(&m_Heard, c.tickets));
    Seconds(0.3);
    BFPopupObject* failed = Popup(BFPopupType::IngameFailed);
    EXPECT_EQ(TextAt(failed, "Window/Continue/Moves"), "+5");
    // Ticket and price exclude each other: one ticket hides the gold price, none brings it back.
    EXPECT_EQ(Visible(BFPopupType::IngameFailed, "Window/Continue/Ticket"), c.tickets > 0);
    EXPECT_EQ(Visible(BFPopupType::IngameFailed, "Window/Continue/Gold"), c.tickets == 0);
    if (c.tickets > 0) {
      EXPECT_EQ(TextAt(failed, "Window/Continue/Ticket/Count"), "1");
    }
    Tap(Find(failed, "Window/Continue"));
    EXPECT_EQ(m_Heard, c.revives ? std::vector<std::string>{"revive"} : std::vector<std::string>{});
    // A continue that cannot be paid reports nothing and leaves the popup open, so the player can
    // still choose something else.
    EXPECT_EQ(m_Manager->IsShowing(BFPopupType::IngameFailed), !c.revives);
    m_Manager->CloseAll();
  }
}

TEST_F(IngamePopups, TheGoodsBarShowsOnlyGoldWhileTheFailedPopupIsOpen) {
  BFUIGoodsInfo::RegisterTemplate();
  BFUIGoodsInfo* bar = BFUIGoodsInfo::Create();
  // Starting from hidden makes sure that the gold seen below comes from the popup's show.
  bar->InitGoodsInfoType(GoodsInfoType::AllHide);
  Wallet().Gold = 321;
  m_Manager->Show(FailedRequest(&m_Heard, 0));
  EXPECT_EQ(bar->CurrentType(), GoodsInfoType::ShowOnlyGold);
  EXPECT_EQ(bar->ShownGold(), 321);
  m_Manager->CloseAll();
  // Closing must put back the type the bar had before, not leave the gold on screen.
  EXPECT_EQ(bar->CurrentType(), GoodsInfoType::AllHide);
}

TEST_F(IngamePopups, FailedShowsTheLevelByModeAndTheBackKeyRetries) {
  const std::pair<StageMode, const char*> modes[] = {
      {StageMode::Normal, "Level 42"}, {StageMode::Infinite, "Endless"}, {StageMode::Daily, "Daily"}};
  // The requests are shown one after another without closing, so each show must replace the texts
  // of the last. All carry level 42, but only the normal mode prints it.
  for (auto [mode, text] : modes) {
    auto request = FailedRequest(&m_Heard, 0);
    request->PlayMode = mode;
    request->StageDifficulty = StageDifficulty::Hard;
    m_Manager->Show(request);
    // The hard window has a level label of its own, so the text is read there while the normal
    // window stays hidden.
    EXPECT_EQ(TextAt(Popup(BFPopupType::IngameFailed), "Window/Hard/Level"), text);
    EXPECT_TRUE(Visible(BFPopupType::IngameFailed, "Window/Hard"));
    EXPECT_FALSE(Visible(BFPopupType::IngameFailed, "Window/Normal"));
  }
  // Drops anything recorded during the repeated shows, so the list below starts with the back key.
  m_Heard.clear();
  PressBack();
  // Retry waits while the show clip plays, until its event allows it.
  auto* failed = static_cast<BFPopup_IngameFailed*>(Popup(BFPopupType::IngameFailed));
  // Set by hand to put the popup in the state it has during its show clip; OnCanPlayRetryAnim
  // below stands for the clip's event.
  failed->m_ShowClipPlaying = true;
  Seconds(0.3);
  Tap(Find(failed, "Window/Retry"));
  failed->OnCanPlayRetryAnim();
  Tap(Find(failed, "Window/Retry"));
  Tap(Find(failed, "Window/GiveUp"));
  // The first "retry" is the back key, the second the tap after the event. The tap during the clip
  // leaves no entry, neither then nor later.
  EXPECT_THAT(m_Heard, ElementsAre("retry", "retry", "give up"));
  // The popup only reports: it is still up.
  EXPECT_TRUE(m_Manager->IsShowing(BFPopupType::IngameFailed));
}

// ---- clear ----------------------------------------------------------------------------------

class ClearPopup : public IngamePopups {
 public:
  // Shows the popup with two stars and the given gold, and returns it so that tests can call its
  // clip events. With standInShow the popup runs through its show without those calls.
  BFPopup_IngameClearNew* Show(int gold, bool hard, bool standInShow = false) {
    auto request = std::make_shared<IngameClearPopupRequest>();
    request->RewardGold = gold;
    request->RewardStar = 2;
    request->IsHard = hard;
    request->OnContinue = [this] { m_Heard.push_back("continue"); };
    request->RequestAdsBonus = [this](std::function<void(bool, int32_t)> done) {
      // The answer is kept instead of given, so a test can press again while the advert is still
      // pending.
      m_Heard.push_back("advert");
      m_AdsDone = std::move(done);
    };
    // Kept so that a test can change the same request and show it again.
    m_Request = request;
    // The first show makes the popup; scripted shows drive the clip events themselves.
    if (!Popup(BFPopupType::IngameClearNew)) {
      // m_StandInShow is a field of the popup object, which does not exist before a first show.
      // This show only creates it and is closed at once.
      m_Manager->Show(request);
      m_Manager->CloseAll();
    }
    auto* popup = static_cast<BFPopup_IngameClearNew*>(Popup(BFPopupType::IngameClearNew));
    // Must be set before the show below, the one the test looks at.
    popup->m_StandInShow = standInShow;
    m_Manager->Show(request);
    return popup;
  }
  std::string GoldText() { return TextAt(Popup(BFPopupType::IngameClearNew), "Window/Gold/Count"); }
  std::shared_ptr<IngameClearPopupRequest> m_Request;
  // Empty until the advert button is pressed; calling it earlier would throw
  // std::bad_function_call.
  std::function<void(bool, int32_t)> m_AdsDone;
};

TEST_F(ClearPopup, GoldCountsUpInStepsAndContinueWaitsForTheCount) {
  BFPopup_IngameClearNew* popup = Show(12, false);
  EXPECT_EQ(GoldText(), "0");
  // Stands for the clip event that starts the count. The first step appears at once: the text read
  // on the next line is already "2".
  popup->PlayGoodsDirect();
  std::vector<std::string> shown{GoldText()};
  // This is the only press before the count ends, so the single "continue" found afterwards must
  // come from it.
  Tap(Find(popup, "Window/Continue"));  // two frames: still counting
  // Half transparent shows that the press was taken and is waiting.
  EXPECT_EQ(Find(popup, "Window/Continue")->GetComponent<engine::Widget>()->Alpha(), 0.5f);
  // The limit of 40 frames ends the loop even if the count never finishes; the list check then
  // fails.
  for (int i = 0; i < 40 && popup->IsCounting(); ++i) {
    Frame();
    // Only changes are stored, so a skipped or repeated step would show in the list: 12 gold in
    // steps of 2 gives six texts.
    if (GoldText() != shown.back()) shown.push_back(GoldText());
  }
  EXPECT_THAT(shown, ElementsAre("2", "4", "6", "8", "10", "12"));
  EXPECT_THAT(m_Heard, ElementsAre("continue"));
  // Finished: nothing answers again.
  Tap(Find(popup, "Window/Continue"));
  PressBack();
  EXPECT_THAT(m_Heard, ElementsAre("continue"));
}

TEST_F(ClearPopup, ItsOwnCharacterCheersInTheVictoryPoseAtEveryShow) {
  // The second round meets the character of the first, which must be used again and not joined by
  // another.
  for (int show = 0; show < 2; ++show) {
    BFPopup_IngameClearNew* popup = Show(10, false);
    Frame(3);
    engine::GameObject* stand = Find(popup, "Window/Character");
    ASSERT_NE(stand, nullptr);
    ASSERT_EQ(stand->GetTransform()->ChildCount(), 1) << "show " << show << ": one character, made once";
    BFCharacterModelObjectNew* model = popup->m_Character.Get();
    ASSERT_NE(model, nullptr);
    // The model has to hang under the popup's own stand.
    EXPECT_EQ(model->GetTransform()->Parent(), stand->GetTransform());
    EXPECT_TRUE(model->GetGameObject()->ActiveInHierarchy());
    auto* rig = model->GetGameObject()->GetComponent<engine::SkinnedRig>();
    ASSERT_NE(rig, nullptr);
    // The pose has two sides: the rig must carry the victory picture, and the animator must be in
    // the matching state.
    EXPECT_EQ(rig->Parts().front()->SpriteName(), "body_victory");
    EXPECT_TRUE(model->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Victory"))
        << model->GetAnimator()->GetCurrentAnimatorStateInfo(0).name;
    m_Manager->CloseAll();
    Frame();
  }
}

TEST_F(ClearPopup, TheAdvertOfferIsOnlyForHardStagesAndAsksOncePerPress) {
  BFPopup_IngameClearNew* normal = Show(10, false);
  EXPECT_FALSE(Visible(BFPopupType::IngameClearNew, "Window/Ads"));
  // Lets the normal stage's count finish before the same popup is shown again for the hard stage.
  normal->PlayGoodsDirect();
  Seconds(1.0);
  BFPopup_IngameClearNew* popup = Show(10, true);
  ASSERT_TRUE(Visible(BFPopupType::IngameClearNew, "Window/Ads"));
  // While counting the offer is not taken.
  Tap(Find(popup, "Window/Ads/Button"));
  EXPECT_THAT(m_Heard, IsEmpty());
  popup->PlayGoodsDirect();
  Seconds(1.0);
  ASSERT_FALSE(popup->IsCounting());
  Tap(Find(popup, "Window/Ads/Button"));
  // The first request has not been answered yet, so this press must not send another.
  Tap(Find(popup, "Window/Ads/Button"));
  EXPECT_THAT(m_Heard, ElementsAre("advert"));
  // The advert succeeded with 10 more gold: 10 from the stage plus 10 gives the "20" below.
  m_AdsDone(true, 10);
  Seconds(1.0);
  EXPECT_EQ(GoldText(), "20");
  // The offer is gone once its reward is paid, and Continue still works after it.
  EXPECT_FALSE(Visible(BFPopupType::IngameClearNew, "Window/Ads"));
  Tap(Find(popup, "Window/Continue"));
  EXPECT_THAT(m_Heard, ElementsAre("advert", "continue"));
}

TEST_F(ClearPopup, TheStandInShowRaisesTheStarsAndTheGold) {
  BFPopup_IngameClearNew* popup = Show(1234, false, true);
  Seconds(3.0);
  EXPECT_EQ(popup->ShownStars(), 2);
  // Amounts of a thousand or more are written with a separator.
  EXPECT_EQ(GoldText(), "1,234");
  EXPECT_FALSE(popup->IsCounting());
  // Once the count is done, the back key answers like the Continue button.
  PressBack();
  EXPECT_THAT(m_Heard, ElementsAre("continue"));
}

// The quest the clear advanced: its bar moves from the value before to the value after, held at
// the target, in the popup's slider time; a finished quest shows its mark; without quests the
// panel hides.
TEST_F(ClearPopup, TheQuestPanelMovesItsBarFromBeforeToAfterWithinTheTarget) {
  auto quests = std::make_shared<BFQuestCategory>();
  auto quest = std::make_shared<BFQuestData>();
  quest->UID = 41;
  quest->CompleteValue01 = 10;
  quests->QuestList.push_back(quest);
  // The quest state carries only an id and two values. The target of 10 comes from this category,
  // found through id 41.
  BFSingleton<BFQuestCategory>::SetInstance(quests);
  struct Case {
    int32_t Before;
    int32_t After;
    std::string Start;
    std::string End;
    bool Complete;
  };
  const Case cases[] = {
      {1, 3, "1 / 10", "3 / 10", false},
      {8, 14, "8 / 10", "10 / 10", true},
  };
  // Going from 8 to 14 with a target of 10 must end at "10 / 10" and count as complete; going from
  // 1 to 3 stays below it.
  for (const Case& c : cases) {
    PacketQuestState state;
    state.QuestID = 41;
    state.PrevQuestValue = c.Before;
    state.QuestValue = c.After;
    BFPopup_IngameClearNew* popup = Show(0, false);
    // Show() has already opened the popup without quests, so the list is added to the kept request
    // and shown once more.
    m_Request->QuestStateList = {state};
    m_Manager->Show(m_Request);
    ASSERT_TRUE(Visible(BFPopupType::IngameClearNew, "Window/QuestItem")) << c.Before;
    EXPECT_EQ(TextAt(popup, "Window/QuestItem/Bar/Label"), c.Start);
    // The mark depends on the value after the clear, so it is there before the bar has moved.
    EXPECT_EQ(Visible(BFPopupType::IngameClearNew, "Window/QuestItem/Complete"), c.Complete);
    popup->StartQuestSliderAnim();
    std::vector<std::string> shown{TextAt(popup, "Window/QuestItem/Bar/Label")};
    for (int i = 0; i < 30; ++i) {
      Frame();
      if (TextAt(popup, "Window/QuestItem/Bar/Label") != shown.back())
        shown.push_back(TextAt(popup, "Window/QuestItem/Bar/Label"));
    }
    // The value after is held at the target here: 14 must read as 10.
    EXPECT_EQ(shown.back(), c.End) << c.Before;
    // Whole steps give at most one text per value, so 1 to 3 allows three: 1, 2 and 3.
    EXPECT_LE(shown.size(), static_cast<size_t>(c.After - c.Before + 1)) << "the bar went past the target";
  }
  // An empty list must hide a panel that the show before had left open.
  m_Request->QuestStateList.clear();
  m_Manager->Show(m_Request);
  EXPECT_FALSE(Visible(BFPopupType::IngameClearNew, "Window/QuestItem"));
  // The category is global and would otherwise still offer this quest to later tests.
  BFSingleton<BFQuestCategory>::SetInstance(nullptr);
}

// The bar counts in whole steps toward its target, never past it, up or down, and calls its end
// once.
TEST_F(ClearPopup, TheSliderAnimationCountsToItsTargetAndEndsOnce) {
  engine::GameObject* host = engine::GameObject::Create("Slider");
  auto* label = host->AddComponent<engine::Label>();
  auto* anim = host->AddComponent<BFSliderValueAnimation>();
  // There is no template behind this object, so label and duration are set by hand before the
  // first play.
  anim->m_Label = label;
  anim->m_DurationTime = 0.5f;
  int ends = 0;
  anim->SetFunc([&] { ++ends; });
  anim->PlayAnimation(2, 7, 10);
  // Read before any frame has run: the starting value 2 is not written yet.
  EXPECT_EQ(label->Text(), "0 / 1") << "the first use starts from nothing";
  int last = 2;
  while (anim->IsPlaying()) {
    Frame();
    if (anim->IsPlaying()) {
      // Comparing with the value of the frame before catches a step backwards, not just a value
      // outside 2 to 7.
      EXPECT_GE(anim->ShownValue(), last);
      EXPECT_LE(anim->ShownValue(), 7);
      last = anim->ShownValue();
    }
  }
  EXPECT_EQ(label->Text(), "7 / 10");
  // Checked before the second run, which uses the same callback and may add to the counter.
  EXPECT_EQ(ends, 1);
  // Now downwards on the same object, so the limit to hold is the lower one.
  anim->PlayAnimation(7, 3, 10);
  for (int i = 0; i < 60 && anim->IsPlaying(); ++i) {
    Frame();
    if (anim->IsPlaying()) {
      EXPECT_GE(anim->ShownValue(), 3);
    }
  }
  EXPECT_EQ(label->Text(), "3 / 10");
  anim->Clear();
  // Clear returns to the same text as before the first run.
  EXPECT_EQ(label->Text(), "0 / 1");
}

}  // namespace
