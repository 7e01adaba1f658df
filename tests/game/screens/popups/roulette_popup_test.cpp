// The roulette over the local server: the wheel laid out from the table, the free spin and the
// advert spins, the wheel stopping inside the slot the server chose, and the prize granted and
// saved; a table the wheel cannot show is refused before anything opens.
#include <cmath>
#include <memory>

#include "engine/core/shared_random.h"
#include "engine/ui/sprite.h"
#include "game/core/input_locker.h"
#include "game/player/quest_progress.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/reward_result_popups.h"
#include "game/screens/popups/roulette_popup.h"
#include "reward_popup_fixture.h"

namespace {

using Popup = BFPopup_Roulette;
// Row i of the wheel rewards drop kFirstDrop + i. The table and the fixture's drops both count
// from here, so the two must change together.
constexpr uint32_t kFirstDrop = 9601;
// The winner is a zero-based slot. Its drop pays 10 * (5 + 1) = 60 gold, the sum behind the 60 and
// 20060 expected below.
constexpr int kSlots = 8, kWinner = 5;

// Builds a wheel table of any length, so that tests can also make tables the wheel must refuse.
// The default of -1 matches no row, leaving every grade valid.
std::shared_ptr<BFRouletteCategory> Table(int rows, int badGradeAt = -1) {
  auto table = std::make_shared<BFRouletteCategory>();
  for (int i = 0; i < rows; ++i) {
    auto row = std::make_shared<BFRouletteRewardData>();
    row->RewardID = kFirstDrop + static_cast<uint32_t>(i);
    // Only the winner has a weight, so the server's pick is known.
    row->Rate = i == kWinner ? 1.0f : 0.0f;
    // Grades cycle through 0, 1 and 2. The value 7 is one that the table check rejects.
    row->RouletteSlotGradeType = static_cast<BFRouletteSlotGradeType>(i == badGradeAt ? 7 : i % 3);
    table->SlotDataList.push_back(row);
  }
  return table;
}

class Roulette : public velmira_testing::RewardPopupScene {
 public:
  Roulette() {
    // The drops go into the table that the base constructor installed, so this cannot run before
    // it. Each slot pays a different amount, 10 to 80, which makes a wrong slot visible in the
    // gold.
    for (int i = 0; i < kSlots; ++i) AddDrop(kFirstDrop + static_cast<uint32_t>(i), kGold, 10 * (i + 1));
    BFSingleton<BFRouletteCategory>::SetInstance(Table(kSlots));
    m_Contents->RouletteRewardStartStageLevel = 1;
    // A fresh period has three spins and the first of them is free, so a count of 3 means the free
    // spin is still there.
    m_Contents->MaxRewardAdsRouletteCount = 3;
    m_Contents->RewardAdsRouletteFillIntervalTimeSec = 600;
    m_Texts = {{Popup::TitleTextId, "Roulette"},
               {Popup::SpinTextId, "Spin"},
               {Popup::DescriptionTextId, "Watch an advert to spin"},
               {Popup::FreeDescriptionTextId, "The first spin is free"}};
    // Without this registration the log would stay empty and Heard would return 0 whatever was
    // sent.
    Listen(FreeRewardUsedMessage::Id);
  }
  ~Roulette() override {
    BFSingleton<BFRouletteCategory>::SetInstance(nullptr);
    BFSingleton<BFQuestCategory>::SetInstance(nullptr);
  }
  // A running quest of one roulette spin.
  void SpinQuest() {
    auto quests = std::make_shared<BFQuestCategory>();
    quests->QuestStartStageLevel = 1;
    auto q = std::make_shared<BFQuestData>();
    q->UID = 8601;
    q->GroupID = 1;
    q->ComplementType = BFQuestComplementType::UseRoulette;
    q->CompleteValue01 = 1;
    quests->QuestList.push_back(q);
    BFSingleton<BFQuestCategory>::SetInstance(quests);
    BFLocalQuestData running;
    running.QuestGroupID = 1;
    // The account's running quest must name the same group and quest as the table row, or the spin
    // would have no quest to advance.
    running.DuringQuestID = q->UID;
    Account().OnlyClientData.QuestList = {running};
    // The end lies a day ahead, so the quest is still running when the spin comes.
    Account().OnlyClientData.QuestEndTimeSec = BFTimeUtil::LocalNowSeconds() + 86400;
  }

  // A failed open is reported here but does not stop the test, since a fatal assertion needs a
  // function returning void. Callers therefore check the pointer before they use it.
  Popup* Open() {
    EXPECT_TRUE(Popup::Open());
    Seconds(0.3);
    return BFPopupHelper::GetPopup<Popup>(BFPopupType::Roulette);
  }
  // Spins used this period, and whether the next one waits.
  void SpinsLeft(int32_t count, int64_t waitSec) {
    // `count` is what remains of the three spins: 2 means the free one is gone, 0 that the period
    // is used up.
    auto& c = Account().OnlyClientData;
    c.RewardAdsRouletteCount = count;
    const int64_t now = BFTimeUtil::LocalNowSeconds();
    // The reset lies an hour ahead, so the count set above is not refilled while the test looks at
    // it.
    c.NextRewardAdsRouletteCountResetTimeSec = now + 3600;
    c.NextRewardAdsRoulettePlayTimeSec = now + waitSec;
  }
  static float AdIconX(Popup* p) { return p->m_AdIconSprite.Get()->GetTransform()->LocalPosition().x; }
  // Where inside its slot the pointer stopped, in degrees from the slot's start edge.
  static float StopInSlot(Popup* p, int slot) {
    const float target = std::fmod(360.0f - p->WheelAngle(), 360.0f);
    // With eight slots each covers 45 degrees, so slot 5 starts at 225; a target of 250 is 25
    // degrees into it.
    return target - 360.0f / kSlots * static_cast<float>(slot);
  }
};

TEST(RouletteRules, TheTableMustFitTheWheel) {
  struct Case {
    int rows, badGradeAt;
    // An empty answer from the check means the table fits. The limit is tried from both sides: as
    // many rows as pins are accepted, one more is not, and neither is a table without rows.
    bool fits;
  } const cases[] = {
      {8, -1, true}, {Popup::PinCount, -1, true}, {Popup::PinCount + 1, -1, false}, {8, 3, false}, {0, -1, false}};
  for (const Case& c : cases) {
    const std::string problem = Popup::CheckTable(Table(c.rows, c.badGradeAt).get());
    EXPECT_EQ(problem.empty(), c.fits) << c.rows << " rows, bad grade at " << c.badGradeAt << ": " << problem;
  }
  EXPECT_FALSE(Popup::CheckTable(nullptr).empty());
}

TEST(RouletteRules, TheWheelStopsInsideTheSlotAfterWholeTurns) {
  // A fixed seed makes the 400 draws below the same in every run, so a failure can be repeated.
  engine::SharedRandom::InitState(7);
  for (int slot = 0; slot < kSlots; ++slot)
    for (int draw = 0; draw < 50; ++draw) {
      // Taking off the slot's start edge leaves the place inside the slot. The limits 4.5 and 40.5
      // are a tenth and nine tenths of 45 degrees, so the pointer never stops on or near a pin.
      const float target = Popup::PickTargetAngle(slot, kSlots) - 45.0f * static_cast<float>(slot);
      ASSERT_GE(target, 4.5f - 1e-3f) << slot;
      ASSERT_LE(target, 40.5f + 1e-3f) << slot;
    }
  // The generator is shared, so the seed is dropped before other code draws from it.
  engine::SharedRandom::Reset();
  // No slots means no slot width to work with; the answer is 0.
  EXPECT_EQ(Popup::PickTargetAngle(0, 0), 0.0f);
  // From 100, the delta of -1570 ends at -1470: back to zero, then 30 degrees on, then four whole
  // turns of 360.
  EXPECT_FLOAT_EQ(Popup::SpinDelta(100.0f, 30.0f, 4), -100.0f - 30.0f - 1440.0f);
}

// Follows one free spin from the laid-out wheel to the closed result. The server's answer is
// complete before the wheel moves, so the animation only shows a prize that is already granted and
// saved.
TEST_F(Roulette, TheFreeSpinStopsOnTheServersSlotAndGrantsItsPrize) {
  Popup* popup = Open();
  ASSERT_TRUE(popup && popup->IsShow());
  ASSERT_EQ(popup->SlotItems().size(), static_cast<size_t>(kSlots));
  EXPECT_EQ(popup->SlotCount(), kSlots);
  for (int i = 0; i < kSlots; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(popup->SlotItems()[static_cast<size_t>(i)].Get()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(popup->SlotItems()[static_cast<size_t>(i)].Get()->GetCountLabel()->Text(), std::to_string(10 * (i + 1)));
    engine::Transform* pin = popup->m_RoullettePinList[static_cast<size_t>(i)].Get()->GetTransform();
    EXPECT_TRUE(pin->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(pin->LocalPosition().Magnitude(), popup->m_RoullettePinLength, 1e-3f) << "on the rim";
  }
  EXPECT_GT(popup->m_RoullettePinLength, 0.0f) << "the file gives the rim's radius";
  // Eight rows use pins 0 to 7, so the next pin in the list must be switched off.
  EXPECT_FALSE(popup->m_RoullettePinList[kSlots].Get()->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Enabled(popup, "Window/Buttons/Spin"));
  EXPECT_TRUE(Active(popup, "Window/Buttons/Spin/Free"));
  EXPECT_FALSE(Active(popup, "Window/Buttons/Spin/AdIcon"));
  EXPECT_EQ(TextAt(popup, "Window/Description"), "The first spin is free");
  EXPECT_TRUE(Shot(__FILE__, "roulette"));

  Tap(Find(popup, "Window/Buttons/Spin"));
  EXPECT_TRUE(popup->IsSpinning()) << "the free spin needs no advert";
  EXPECT_FALSE(Active(popup, "Window/Buttons"));
  EXPECT_TRUE(BFInputLocker::Instance()->IsDirectLocking());
  // The starting 20000 plus the winner's 60.
  EXPECT_EQ(Account().UserData.Gold, 20060) << "granted by the server before the wheel turns";
  EXPECT_EQ(Saved().UserData.Gold, 20060);
  EXPECT_EQ(Saved().OnlyClientData.RewardAdsRouletteCount, 2);
  EXPECT_EQ(popup->ResultIndex(), kWinner);
  // Heard delivers the due messages before it counts, so a message still waiting in the dispatcher
  // would be found here.
  EXPECT_EQ(Heard(FreeRewardUsedMessage::Id), 0) << "no roulette quest ran";
  PressBack();
  EXPECT_TRUE(popup->IsShow()) << "no way out while the wheel turns";

  Seconds(6);
  // The two waits bracket the turn: still running after 6 seconds, over by 12.1.
  EXPECT_TRUE(popup->IsSpinning());
  Seconds(6.1);
  ASSERT_FALSE(popup->IsSpinning());
  const float stop = StopInSlot(popup, kWinner);
  // The same limits as for the picked angle, with a wider tolerance because the angle is now read
  // back from the turned wheel.
  EXPECT_GE(stop, 4.5f - 0.05f);
  EXPECT_LE(stop, 40.5f + 0.05f);
  const auto& sounds = popup->PlayedSounds();
  // The wheel makes at least four whole turns, and each passes all eight slots, so 32 ticks are
  // the least to expect.
  EXPECT_GE(std::count(sounds.begin(), sounds.end(), Popup::TickSoundId), kSlots * 4) << "a tick per slot passed";
  EXPECT_EQ(sounds.back(), Popup::ResultSoundId);
  EXPECT_FALSE(popup->SlotItems()[kWinner].Get()->m_TweenScale.Get()->ActiveSelf()) << "the prize left its slot";

  // Between the stop and the result the prize is still being presented. Input must be free again
  // by the time the result shows, or its button could not be touched.
  Seconds(2.7);
  EXPECT_FALSE(BFInputLocker::Instance()->IsDirectLocking());
  auto* result = BFPopupHelper::GetPopup<BFPopup_ItemGetResult>(BFPopupType::ItemGetResult);
  ASSERT_TRUE(result && result->IsShow());
  EXPECT_EQ(result->Icon()->ItemCount(), 60);
  result->Confirm();
  Seconds(0.5);
  // The wheel is laid out again, and the next spin is an advert spin.
  EXPECT_TRUE(Active(popup, "Window/Buttons"));
  EXPECT_TRUE(popup->SlotItems()[kWinner].Get()->m_TweenScale.Get()->ActiveSelf());
  EXPECT_TRUE(Enabled(popup, "Window/Buttons/Spin"));
  EXPECT_FALSE(Active(popup, "Window/Buttons/Spin/Free"));
  EXPECT_TRUE(Active(popup, "Window/Buttons/Spin/AdIcon"));
  EXPECT_EQ(TextAt(popup, "Window/Description"), "Watch an advert to spin");
}

// A result popup made earlier in the session (by another reward) is older than the wheel; the
// prize's result must still show above the wheel and take the touch, or the player is left with
// an empty prize box and a wheel that never comes back.
TEST_F(Roulette, AResultPopupMadeBeforeTheWheelShowsAboveItAndTakesTheTouch) {
  RewardEntry earlier;
  earlier.ItemUID = kGold;
  earlier.Count = 1;
  // This creates the result popup before the wheel exists. The same pointer is used again after
  // the spin, so the test relies on a closed popup being kept and shown again.
  ASSERT_TRUE(BFPopupHelper::ShowItemGetResult(earlier));
  Seconds(0.3);
  auto* result = BFPopupHelper::GetPopup<BFPopup_ItemGetResult>(BFPopupType::ItemGetResult);
  ASSERT_TRUE(result && result->IsShow());
  result->Confirm();
  Seconds(0.5);

  Popup* popup = Open();
  ASSERT_TRUE(popup);
  Tap(Find(popup, "Window/Buttons/Spin"));
  // The first part covers the turn, the second the prize's way to the result popup.
  Seconds(12.1 + 2.7);
  ASSERT_TRUE(result->IsShow());
  // A real touch is needed here: calling Confirm would close the result even if the wheel lay over
  // it.
  Tap(Find(result, "Window/OK"));
  Seconds(0.5);
  EXPECT_FALSE(result->IsShow()) << "the touch went to the wheel drawn over the result";
  EXPECT_TRUE(Active(popup, "Window/Buttons")) << "the wheel is offered again";
}

TEST_F(Roulette, TheButtonFollowsTheSpinsLeftAndTheWait) {
  struct Case {
    int32_t count;
    int64_t wait;
    bool enabled, free, timeShown;
    bool iconAside;  // moved aside for the wait
  } const cases[] = {
      {3, 0, true, true, false, false},    // a fresh period
      {2, 0, true, false, false, false},   // an advert spin is ready
      {2, 125, false, false, true, true},  // waiting for the next one
      {0, 0, false, false, false, false},  // none left this period
  };
  // The popup stays open through all the cases and only the account changes, so the button has to
  // follow the account by itself within the short wait.
  Popup* popup = Open();
  ASSERT_TRUE(popup);
  // Both places come from the file; they must differ for the wait to show beside the icon.
  ASSERT_NE(popup->m_AdIconWaitingX, popup->m_AdIconX);
  for (const Case& c : cases) {
    // Joins count and wait into one number, such as 2125 for two spins and 125 seconds, so that
    // each case can be told apart in a failure.
    SCOPED_TRACE(c.count * 1000 + c.wait);
    if (c.count == 3)
      Account().OnlyClientData.NextRewardAdsRouletteCountResetTimeSec = 0;
    else
      SpinsLeft(c.count, c.wait);
    Seconds(0.15);
    EXPECT_EQ(Enabled(popup, "Window/Buttons/Spin"), c.enabled);
    EXPECT_EQ(Active(popup, "Window/Buttons/Spin/Free"), c.free);
    EXPECT_EQ(Active(popup, "Window/Buttons/Spin/AdIcon"), !c.free);
    EXPECT_EQ(Active(popup, "Window/Buttons/Spin/Time"), c.timeShown);
    EXPECT_FLOAT_EQ(AdIconX(popup), c.iconAside ? popup->m_AdIconWaitingX : popup->m_AdIconX);
  }
  SpinsLeft(0, 0);
  // The button is disabled by now, so the handler is called directly to show that it checks the
  // spins itself.
  popup->OnClickAdsFree();
  EXPECT_FALSE(popup->IsSpinning()) << "nothing left to spin";
  EXPECT_EQ(Account().UserData.Gold, 20000);
}

TEST_F(Roulette, AnAdvertSpinWaitsForTheAdvertAndAFailedOneChangesNothing) {
  auto ads = InstallAds();
  // Set before opening, so the free spin is already used and the first touch needs an advert.
  SpinsLeft(2, 0);
  Popup* popup = Open();
  ASSERT_TRUE(popup);
  ads->SetShowEnd(engine::LocalAdService::ShowEnd::ClosedEarly);
  Tap(Find(popup, "Window/Buttons/Spin"));
  // The advert plays for 0.2 seconds, so it has long ended when the checks run.
  Seconds(1.5);
  EXPECT_FALSE(popup->IsSpinning());
  EXPECT_TRUE(Active(popup, "Window/Buttons"));
  EXPECT_EQ(Account().UserData.Gold, 20000);
  // The failed advert must also release the input, or the player could not try again.
  EXPECT_FALSE(BFInputLocker::Instance()->IsDirectLocking());

  ads->SetShowEnd(engine::LocalAdService::ShowEnd::WatchedToEnd);
  SpinQuest();
  BFPopupHelper::CloseAllPopups();
  Seconds(0.5);
  popup = Open();
  Tap(Find(popup, "Window/Buttons/Spin"));
  Seconds(1.5);
  EXPECT_TRUE(popup->IsSpinning());
  EXPECT_EQ(Account().UserData.Gold, 20060);
  const BFLocalData_Account saved = Saved();
  // One less than the 2 set at the start: the advert closed early cost no spin.
  EXPECT_EQ(saved.OnlyClientData.RewardAdsRouletteCount, 1);
  EXPECT_EQ(saved.OnlyClientData.NextRewardAdsRoulettePlayTimeSec, BFTimeUtil::LocalNowSeconds() + 600)
      << "advert spins are spaced by the interval";
  // The quest asks for a single roulette use, so this one spin completes it.
  EXPECT_EQ(Heard(FreeRewardUsedMessage::Id), 1) << "the spin finished the roulette quest";
}

TEST_F(Roulette, AWheelTheTableCannotFillNeverOpens) {
  // Replaces the valid table of the fixture with one two rows longer than the pins allow; the
  // check has to look at the table in place at the moment of opening.
  BFSingleton<BFRouletteCategory>::SetInstance(Table(Popup::PinCount + 2));
  EXPECT_FALSE(Popup::Open());
  Seconds(0.3);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::Roulette));
  // Nor through a request that skips the opener.
  BFPopupHelper::RequestPopup(std::make_shared<RoulettePopupRequest>());
  Seconds(0.3);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::Roulette));
}

}  // namespace
