/*
 * Drives the tutorial manager frame by frame, from a raised trigger through the steps to the saved
 * completion. A trigger marks rows in the progress module as ready, the next tick starts the first
 * ready one and asks the factory for an overlay, and clicks or stage events then complete the
 * steps. The overlay is a fake that records calls, so the tests see the manager's decisions
 * without any drawing. Time comes from a hooked clock and focus messages arrive through the
 * dispatcher, which the frame helper pumps after each tick. The last test swaps this setup for a
 * running engine to check its global click event.
 */
#include "game/screens/tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/singleton_registry.h"
#include "engine/input/input_system.h"
#include "game/core/message_bus.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/other_categories.h"
#include "game/data/tutorial_records.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/response_applier.h"
#include "game/screens/tutorial/tutorial_file.h"
#include "game/screens/tutorial/tutorial_step_player.h"
#include "tests/game/player/save_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using C = TutorialCompleteType;
using T = TutorialStartConditionType;

// Records what the manager asks of the overlay; the operator's leave can be held to show the
// step advance that waits for it.
class FakeOverlay final : public IBFTutorialOverlay {
 public:
  void SetActive(bool active) override { Active = active; }
  bool IsActive() const override { return Active; }
  void SetLocker(bool on) override { Locker = on; }
  void DeactiveObjectAll() override {}
  // Keeps the step's name in order of arrival and the last flag of the latest call. A delayed step
  // appears in Started only once its delay is over, which is how the tests tell a step that is up
  // from one that has started.
  void StartSequence(const BFTutorialSequenceData& step, bool, bool isLast) override {
    Started.push_back(step.Name);
    LastStarted = isLast;
  }
  void EndSequence() override { ++Ended; }
  void HideIndicator(float seconds) override { HideFades.push_back(seconds); }
  void ClearStepVisuals() override {}
  // Passes the back key on as an operator click. The handler may be null, before SetHandlers or
  // after ClearHandlers, hence the check.
  void ProcessBackButton() override {
    ++BackPresses;
    if (OperatorClick) OperatorClick();
  }
  // The return value tells the manager who goes on. False means there is no leave to wait for and
  // done is dropped uncalled, so the manager advances by itself; true means done is kept in Leave
  // until the test calls it.
  bool PlayOperatorDisappear(std::function<void()> done) override {
    if (!HoldLeave) return false;
    Leave = std::move(done);
    return true;
  }
  void ClearOperatorDisappear() override {}
  void DelayDeActive(float seconds) override { HideAfter = seconds; }
  bool IsOperatorCollider(std::string_view name) const override { return name == "OperatorCollider"; }
  void SetHandlers(std::function<void()> onOperatorClick, std::function<void()> onSkip) override {
    OperatorClick = std::move(onOperatorClick);
    SkipClick = std::move(onSkip);
  }
  void ClearHandlers() override {
    OperatorClick = nullptr;
    SkipClick = nullptr;
  }

  bool Active = false;
  bool Locker = false;
  bool LastStarted = false;
  bool HoldLeave = false;
  int Ended = 0;
  int BackPresses = 0;
  // Negative until DelayDeActive is called, so a recorded delay can be told from no call at all.
  float HideAfter = -1.0f;
  std::vector<std::string> Started;
  std::vector<float> HideFades;
  std::function<void()> Leave;
  std::function<void()> OperatorClick;
  std::function<void()> SkipClick;
};

// Copies each message out of its shared pointer so the tests can look at it after the dispatcher
// is done. The cast is unchecked and relies on the fixture registering this receiver for
// TutorialFocusBlocksMessage::Id and nothing else.
class FocusReceiver final : public BFMessageReceiver {
 public:
  void OnMessageProc(const BFUIMessagePtr& message) override {
    Seen.push_back(*static_cast<const TutorialFocusBlocksMessage*>(message.get()));
  }
  std::vector<TutorialFocusBlocksMessage> Seen;
};

std::shared_ptr<BFTutorialSequenceData> Step(std::string name, C type, int32_t value1 = 0) {
  auto s = std::make_shared<BFTutorialSequenceData>();
  s->Name = std::move(name);
  s->CompleteType = type;
  s->CompleteValue1 = value1;
  return s;
}

// Builds a table row around its start condition. The send type decides when completion is
// reported: Complete at the end, Immediate at the start, and NotSend leaves the saved account
// untouched.
std::shared_ptr<BFTutorialData> Tutorial(uint32_t uid, T type, uint32_t value1, TutorialCompleteSendType send,
                                         std::vector<std::shared_ptr<BFTutorialSequenceData>> steps) {
  auto t = std::make_shared<BFTutorialData>();
  t->UID = uid;
  t->CompleteSendType = send;
  t->StartConditionData->TutorialStartConditionType = type;
  t->StartConditionData->Value1 = value1;
  t->SequenceDataList = std::move(steps);
  return t;
}

// Puts a save manager, a player state and a message dispatcher in place as singletons, with the
// local server's responses applied through BFResponseApplier. A test then calls SetTable, Init and
// RaiseTrigger before it runs frames.
class TutorialManagerTest : public player_test::SaveTest {
 protected:
  TutorialManagerTest() {
    m_Store = std::make_shared<BFLocalSaveManager>();
    m_Store->Init();
    BFSingleton<BFLocalSaveManager>::SetInstance(m_Store);
    m_Store->Account().UserData.UserID = "n1";
    BFLocalServer::SetApplier(&BFResponseApplier::Apply);
    BFSingleton<BFPlayerState>::SetInstance(std::make_shared<BFPlayerState>());
    auto bus = std::make_shared<BFMessageDispatcher>();
    BFSingleton<BFMessageDispatcher>::SetInstance(bus);
    // The dispatcher is installed and initialized before the focus receiver registers, so that the
    // receiver ends up on the bus that Frames pumps.
    bus->Initialize();
    m_Focus.RegistReceiver(TutorialFocusBlocksMessage::Id);
    BFTimeUtil::EngineClockHooks hooks;
    // Yields game time: the frame length times the current time scale. A 0.5 s frame at scale 0.5
    // counts as 0.25 s, so tests can change the speed in the middle of a delay.
    hooks.deltaTime = [this] { return m_Delta * BFTimeUtil::GetTimeScale(); };
    BFTimeUtil::SetEngineClockHooks(std::move(hooks));
    BFTimeUtil::SetTimeScale(1.0f);
    BFTutorialFile::Reset();
    // Finds no file for any path, so a row without steps has nowhere to get them from unless a
    // test sets another source.
    BFTutorialFile::SetSource({[](const std::string&) { return std::nullopt; }, {}});
  }
  ~TutorialManagerTest() override {
    // The manager goes first, while the singletons and clock hooks are still there. Members are
    // destroyed after this body, by which time the registry has been cleared.
    m_Manager.Release();
    m_Focus.UnregistReceiver(TutorialFocusBlocksMessage::Id);
    BFTutorialFile::Reset();
    BFTimeUtil::ResetEngineClockHooks();
    BFLocalServer::SetApplier({});
    engine::SingletonRegistry::Get().Clear();
  }

  // Rebuilds the progress after the table is installed, since the progress entries come from the
  // table's rows. A trigger raised before this would find none of them.
  void SetTable(std::vector<std::shared_ptr<BFTutorialData>> rows) {
    auto table = std::make_shared<BFTutorialCategory>();
    table->Datas = std::move(rows);
    BFSingleton<BFTutorialCategory>::SetInstance(table);
    Progress().RebuildFromTable();
  }
  // Looked up on each call and not kept, because the restart part of the first test replaces the
  // whole player state.
  BFTutorialProgressModule& Progress() {
    return *BFSingleton<BFPlayerState>::Instance()->GetModule<BFTutorialProgressModule>();
  }
  // The factory hands ownership to the manager, and m_Overlay is just a view of the overlay made
  // last. It must not be used once the manager has let that overlay go.
  void Init() {
    m_Manager.Initialize([this]() -> std::unique_ptr<IBFTutorialOverlay> {
      ++m_OverlaysAsked;
      if (m_FailOverlay) return nullptr;
      auto overlay = std::make_unique<FakeOverlay>();
      m_Overlay = overlay.get();
      return overlay;
    });
  }
  // Ticks first and dispatches second, so a message posted during a tick is delivered in the same
  // pass. One posted by a click between two calls waits for the next call.
  void Frames(int n, float delta = 0.1f) {
    m_Delta = delta;
    for (int i = 0; i < n; ++i) {
      m_Manager.Tick();
      BFSingleton<BFMessageDispatcher>::Instance()->DispatchDue();
    }
  }
  // An empty string stands for no current step or a step without data, which lets the tests
  // compare names without checking pointers.
  std::string CurrentName() const {
    auto* step = m_Manager.CurrentStep();
    return step != nullptr && step->Data() != nullptr ? step->Data()->Name : "";
  }

  std::shared_ptr<BFLocalSaveManager> m_Store;
  BFTutorialManager m_Manager;
  FakeOverlay* m_Overlay = nullptr;
  FocusReceiver m_Focus;
  float m_Delta = 0.1f;
  bool m_FailOverlay = false;
  int m_OverlaysAsked = 0;
};

TEST_F(TutorialManagerTest, AFirstStageTutorialRunsToItsEndIsSavedAndDoesNotRunAgainAfterARestart) {
  auto swap = Step("swap", C::SwapBlock);
  auto cell = std::make_shared<BFTutorialFocusBlockData>();
  cell->CoordX = 3;
  cell->CoordY = 4;
  swap->FocusBlockList.push_back(cell);
  swap->IndicatorData->IsShow = true;
  SetTable({Tutorial(899075, T::IngameStageStart, 1001, TutorialCompleteSendType::Complete,
                     {Step("hello", C::ClickOperator), swap, Step("bye", C::ClickOperator)})});
  Init();
  Frames(1);
  EXPECT_EQ(m_Manager.CurrentTutorial(), nullptr);  // nothing ready yet

  m_Manager.RaiseTrigger(T::IngameStageStart, 1002);
  Frames(1);
  EXPECT_EQ(m_Manager.CurrentTutorial(), nullptr);
  m_Manager.RaiseTrigger(T::IngameStageStart, 1001);
  Frames(1);
  ASSERT_NE(m_Manager.CurrentTutorial(), nullptr);
  // A stage-start tutorial waits for the stage to ask for its first step.
  EXPECT_EQ(CurrentName(), "hello");
  EXPECT_FALSE(m_Manager.CurrentStep()->IsShown());
  EXPECT_TRUE(m_Manager.IsPlaying());
  EXPECT_FALSE(BFTutorialResourceNames::TryCompleteCurrentStep(C::ClickOperator));  // not shown: refused
  EXPECT_TRUE(m_Manager.ShowCurrentStep());
  EXPECT_FALSE(m_Overlay->Locker);

  // The operator's click both ends this step and puts the next one up: no ShowCurrentStep call
  // follows, yet the focus message for the swap arrives as shown. A step ended by a stage event,
  // further down, leaves the next one hidden.
  m_Overlay->OperatorClick();
  EXPECT_EQ(CurrentName(), "swap");
  ASSERT_EQ(m_Focus.Seen.size(), 0u);  // delivered on the next pass
  Frames(1);
  ASSERT_EQ(m_Focus.Seen.size(), 1u);
  EXPECT_TRUE(m_Focus.Seen[0].IsShow);
  EXPECT_TRUE(m_Focus.Seen[0].IsIndicatorShown);
  ASSERT_EQ(m_Focus.Seen[0].Cells.size(), 1u);
  EXPECT_EQ(m_Focus.Seen[0].Cells[0].X, 3);
  EXPECT_EQ(m_Focus.Seen[0].Cells[0].Y, 4);

  // Only the swap completes the swap step; the operator and other stage events do not.
  m_Overlay->OperatorClick();
  EXPECT_FALSE(BFTutorialResourceNames::TryCompleteCurrentStep(C::SelectItem));
  EXPECT_EQ(CurrentName(), "swap");
  EXPECT_TRUE(BFTutorialResourceNames::TryCompleteCurrentStep(C::SwapBlock));
  EXPECT_EQ(CurrentName(), "bye");
  EXPECT_FALSE(m_Manager.CurrentStep()->IsShown());  // the stage shows it when it wants
  Frames(1);
  ASSERT_EQ(m_Focus.Seen.size(), 2u);
  // The second message takes the focus off the cells again. Without it the board would keep its
  // highlight after the swap is done.
  EXPECT_FALSE(m_Focus.Seen[1].IsShow);
  m_Manager.ShowCurrentStep();
  EXPECT_TRUE(m_Overlay->LastStarted);
  m_Overlay->OperatorClick();

  EXPECT_EQ(m_Manager.CurrentTutorial(), nullptr);
  EXPECT_FALSE(m_Manager.IsPlaying());
  EXPECT_FALSE(m_Overlay->Active);
  EXPECT_EQ(Progress().Find(899075)->GetState(), TutorialState::Complete);
  // A second save manager loads the account from storage, so the check covers what was written and
  // not just what the running manager holds in memory.
  BFLocalSaveManager reloaded;
  reloaded.LoadAccount();
  EXPECT_EQ(reloaded.Account().TutorialData.CompleteTutorialIDList, (std::vector<uint32_t>{899075}));

  // A restart: a fresh player state from the table, then the login from the saved account.
  BFSingleton<BFPlayerState>::SetInstance(std::make_shared<BFPlayerState>());
  // The rebuild gives fresh entries that know nothing of the earlier run. The Complete state seen
  // after the login therefore has to come from the saved account.
  Progress().RebuildFromTable();
  bool loggedIn = false;
  BFRequestApi::Login([&](BFPacket& r) { loggedIn = r.IsSuccess; });
  ASSERT_TRUE(loggedIn);
  EXPECT_EQ(Progress().Find(899075)->GetState(), TutorialState::Complete);
  m_Manager.RaiseTrigger(T::IngameStageStart, 1001);
  Frames(2);
  EXPECT_EQ(m_Manager.CurrentTutorial(), nullptr);
}

TEST_F(TutorialManagerTest, AFailedOverlayLeavesTheTutorialReadyForTheNextFrame) {
  SetTable({Tutorial(7, T::EnterField, 1, TutorialCompleteSendType::Immediate, {Step("a", C::ClickOperator)})});
  m_FailOverlay = true;
  Init();
  m_Manager.RaiseTrigger(T::EnterField, 1);
  Frames(3);
  // The overlay is asked for once per tick while a tutorial is ready, so three frames make three
  // failed attempts. None of them uses up the ready entry, and one good attempt later starts it
  // without a new trigger.
  EXPECT_EQ(m_OverlaysAsked, 3);
  EXPECT_EQ(m_Manager.CurrentTutorial(), nullptr);
  EXPECT_EQ(Progress().FirstReady()->GetUID(), 7u);

  m_FailOverlay = false;
  Frames(1);
  ASSERT_NE(m_Manager.CurrentTutorial(), nullptr);
  EXPECT_EQ(CurrentName(), "a");
  EXPECT_TRUE(m_Manager.CurrentStep()->IsShown());  // a lobby tutorial shows at once
  // Immediate: reported done when it started.
  EXPECT_TRUE(m_Store->Account().TutorialData.IsTutorialComplete(7));
}

TEST_F(TutorialManagerTest, ATutorialWithoutStepsEndsAtOnceAndTheNextReadyOneFollows) {
  // 1 has no steps in its row and its file does not read: it runs without them.
  BFTutorialFile::SetSource({[](const std::string&) { return std::vector<uint8_t>{1, 2, 3}; }, {}});
  SetTable({Tutorial(1, T::EnterField, 1, TutorialCompleteSendType::Complete, {}),
            Tutorial(2, T::EnterField, 1, TutorialCompleteSendType::NotSend, {Step("b", C::ClickOperator)})});
  Init();
  m_Manager.RaiseTrigger(T::EnterField, 1);
  // Both rows become ready from the same trigger. The first tick starts and finishes tutorial 1,
  // and tutorial 2 has to wait for the second tick, so at most one tutorial is started per tick
  // here.
  Frames(1);
  EXPECT_EQ(Progress().Find(1)->GetState(), TutorialState::Complete);
  EXPECT_EQ(m_Manager.CurrentTutorial(), nullptr);
  Frames(1);
  ASSERT_NE(m_Manager.CurrentTutorial(), nullptr);
  EXPECT_EQ(m_Manager.CurrentTutorial()->UID, 2u);

  // A skipped NotSend tutorial waits for its trigger again and runs again on it.
  m_Overlay->SkipClick();
  EXPECT_EQ(m_Manager.CurrentTutorial(), nullptr);
  // Skipping does not count as completing for this send type: the entry is back in Ing and nothing
  // is saved, which is why the same trigger can ready it once more.
  EXPECT_EQ(Progress().Find(2)->GetState(), TutorialState::Ing);
  EXPECT_FALSE(m_Store->Account().TutorialData.IsTutorialComplete(2));
  m_Manager.RaiseTrigger(T::EnterField, 1);
  Frames(1);
  ASSERT_NE(m_Manager.CurrentTutorial(), nullptr);
  EXPECT_EQ(m_Manager.CurrentTutorial()->UID, 2u);
}

TEST_F(TutorialManagerTest, ADelayedStepKeepsTheLockerOnForItsDelayOfGameTime) {
  auto late = Step("late", C::ClickButton);
  late->DelayShowTime = 1.5f;
  // The cell's coordinates don't matter here. It is present so that the step sends a focus message
  // whose Delay can be checked.
  auto cell = std::make_shared<BFTutorialFocusBlockData>();
  late->FocusBlockList.push_back(cell);
  SetTable({Tutorial(3, T::EnterField, 2, TutorialCompleteSendType::NotSend, {late, Step("end", C::EndTurn, 2)})});
  Init();
  m_Manager.RaiseTrigger(T::EnterField, 2);
  Frames(1, 0.5f);
  ASSERT_EQ(CurrentName(), "late");
  // A delayed step already counts as shown while the overlay has not been told to start it. The
  // locker covers that gap.
  EXPECT_TRUE(m_Manager.CurrentStep()->IsShown());
  EXPECT_TRUE(m_Overlay->Locker);
  EXPECT_TRUE(m_Overlay->Started.empty());
  BFTimeUtil::SetTimeScale(0.5f);  // half speed: 1.5 s of game time is 3 s
  // Each frame is worth 0.5 x 0.5 = 0.25 s of game time, so five make 1.25 s and the sixth reaches
  // 1.5 s. The frame that started the step does not count towards the delay.
  Frames(5, 0.5f);
  EXPECT_TRUE(m_Overlay->Started.empty());
  Frames(1, 0.5f);
  ASSERT_EQ(m_Overlay->Started, (std::vector<std::string>{"late"}));
  EXPECT_FALSE(m_Overlay->Locker);
  ASSERT_EQ(m_Focus.Seen.size(), 1u);
  EXPECT_FLOAT_EQ(m_Focus.Seen[0].Delay, 1.5f);
  BFTimeUtil::SetTimeScale(1.0f);

  // Clicks on tutorial controls and on the operator never complete a button step; back is kept.
  for (const char* name : {"SkipBtn", "Locker", "UI_TutorialLocker_Top", "OperatorCollider"}) {
    m_Manager.OnUIClick(name);
    EXPECT_EQ(CurrentName(), "late") << name;
  }
  // Escape is reported as handled and reaches the overlay, whose fake turns it into an operator
  // click. That click does not complete a ClickButton step, so the step stays.
  EXPECT_TRUE(m_Manager.CurrentStep()->OnInputEvent(BFInputEvent::Escape));
  EXPECT_EQ(m_Overlay->BackPresses, 1);
  EXPECT_EQ(CurrentName(), "late");
  m_Manager.OnUIClick("BoosterButton0");
  ASSERT_EQ(CurrentName(), "end");
  // The next step is up without a request from a stage, because this tutorial started from
  // EnterField.
  EXPECT_TRUE(m_Manager.CurrentStep()->IsShown());

  // The value must match as well as the type: the step was made with 2, so an end of turn reported
  // with 1 is refused.
  EXPECT_FALSE(BFTutorialResourceNames::TryCompleteCurrentStep(C::EndTurn, 1));
  // The last step's completion ends the tutorial, so there is no next step to report.
  EXPECT_FALSE(BFTutorialResourceNames::TryCompleteCurrentStep(C::EndTurn, 2));
  EXPECT_EQ(m_Manager.CurrentTutorial(), nullptr);
  EXPECT_FALSE(m_Overlay->Locker);
}

TEST_F(TutorialManagerTest, AStepsTimeScaleHoldsForItsRestoreDelayOfGameTime) {
  auto slow = Step("slow", C::ClickOperator);
  slow->TimeScale = 0.5f;
  slow->RestoreTimeScaleDelayTimeSec = 2.0f;
  slow->DelayHideTime = 0.4f;
  SetTable({Tutorial(4, T::EnterField, 3, TutorialCompleteSendType::NotSend, {slow})});
  Init();
  m_Manager.RaiseTrigger(T::EnterField, 3);
  Frames(1);
  m_Overlay->OperatorClick();
  // The tutorial's one step is over by now, yet its time scale stays in force until the restore
  // delay has run out. The manager therefore has to keep ticking that delay with no tutorial
  // current.
  EXPECT_FLOAT_EQ(BFTimeUtil::GetTimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(m_Overlay->HideAfter, 0.4f);
  EXPECT_EQ(m_Overlay->HideFades, (std::vector<float>{0.4f}));
  // 39 frames give 39 x 0.1 x 0.5 = 1.95 s of game time, just short of the 2.0 s delay. Two more
  // make 2.05 s, which keeps the check off the exact limit, where float rounding could decide it.
  Frames(39);  // 3.9 s of real time at half speed
  EXPECT_FLOAT_EQ(BFTimeUtil::GetTimeScale(), 0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(BFTimeUtil::GetTimeScale(), 1.0f);
}

TEST_F(TutorialManagerTest, AStepAdvanceWaitsForTheOperatorToLeave) {
  SetTable({Tutorial(5, T::EnterField, 4, TutorialCompleteSendType::NotSend,
                     {Step("one", C::ClickOperator), Step("two", C::ClickOperator)})});
  Init();
  m_Manager.RaiseTrigger(T::EnterField, 4);
  Frames(1);
  m_Overlay->HoldLeave = true;
  // The fake now holds the leave callback, so the click has been accepted but the step must not
  // change until Leave is called.
  m_Overlay->OperatorClick();
  EXPECT_EQ(CurrentName(), "one");
  m_Overlay->HoldLeave = false;
  m_Overlay->Leave();
  EXPECT_EQ(CurrentName(), "two");
  EXPECT_TRUE(m_Manager.ShowCurrentStep());

  // Released mid-tutorial: a leave that ends later reaches nothing.
  m_Overlay->HoldLeave = true;
  m_Overlay->OperatorClick();
  // Takes a copy of the callback before the release, because the overlay that stores it belongs to
  // the manager and m_Overlay may dangle afterwards. Calling the copy then stands for an animation
  // that ends too late.
  auto leave = m_Overlay->Leave;
  m_Manager.Release();
  EXPECT_EQ(BFTutorialManager::Instance(), nullptr);
  leave();
  EXPECT_EQ(m_Manager.CurrentStep(), nullptr);
}

}  // namespace

namespace {

// With an engine running, a button step hears the engine's global clicks, and only while it is up.
class TutorialClickTest : public engine::testing::EngineTest {
 protected:
  ~TutorialClickTest() override {
    // Releases the manager while the engine of the base fixture is still running, since a button
    // step may still be listening to the input system's click event.
    m_Manager.Release();
    BFTutorialFile::Reset();
    engine::SingletonRegistry::Get().Clear();
  }
  BFTutorialManager m_Manager;
};

TEST_F(TutorialClickTest, AButtonStepCompletesOnAGlobalClickOfAnythingButTheTutorialsOwnControls) {
  BFSingleton<BFPlayerState>::SetInstance(std::make_shared<BFPlayerState>());
  auto table = std::make_shared<BFTutorialCategory>();
  table->Datas = {Tutorial(9, T::EnterField, 1, TutorialCompleteSendType::NotSend,
                           {Step("press", C::ClickButton), Step("read", C::ClickOperator)})};
  BFSingleton<BFTutorialCategory>::SetInstance(table);
  auto* progress = BFSingleton<BFPlayerState>::Instance()->GetModule<BFTutorialProgressModule>();
  progress->RebuildFromTable();
  m_Manager.Initialize([] { return std::make_unique<FakeOverlay>(); });
  m_Manager.RaiseTrigger(T::EnterField, 1);
  // A single tick starts the tutorial and shows its first step, because an EnterField tutorial
  // does not wait to be asked. That is the moment the click listener is added.
  m_Manager.Tick();
  ASSERT_NE(m_Manager.CurrentStep(), nullptr);

  engine::InputSystem& input = engine::InputSystem::Get();
  ASSERT_FALSE(input.onClick.Empty());
  // The click carries just an object, and its name decides: SkipBtn is one of the tutorial's own
  // controls and is ignored, while PlayButton completes the step.
  input.onClick(engine::GameObject::Create("SkipBtn"));
  EXPECT_EQ(m_Manager.CurrentStep()->Data()->Name, "press");
  input.onClick(engine::GameObject::Create("PlayButton"));
  EXPECT_EQ(m_Manager.CurrentStep()->Data()->Name, "read");
  // No listener outlives the button step.
  EXPECT_TRUE(input.onClick.Empty());
}

}  // namespace
