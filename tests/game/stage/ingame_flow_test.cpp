/*
 * Drives the stage's phase machine with fake phases and checks which phase is entered, left,
 * stepped or handed a player action. The fake factory gives each phase the same event list, where
 * it notes its calls after its own phase number, so one list shows the order across phases. The
 * fixture sets up an undecided stage whose local player holds one item 30. A test moves to a phase
 * with Go, which also empties the list, then ticks the flow or calls an action and compares what
 * was noted. Scripts set on a phase run as its step and can request a change, wait or change phase
 * directly.
 */
#include "game/stage/ingame_flow.h"
#include "game/rules/model/mission_target.h"
#include "game/rules/model/stage_play_state.h"
#include "game/core/message_bus.h"
#include "game/core/time_util.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/ingame_player.h"
#include "game/stage/stage_messages.h"
#include "ingame_tables_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using T = BFIngamePhaseType;

// Records what the machine does with it; Script runs as its step.
class FakePhase : public BFIngameInputPhase {
 public:
  // The list is borrowed and has to outlive the phase, which writes to it even when it is left.
  explicit FakePhase(std::vector<std::string>* log) : m_Log(log) {}

  // Stays set until it is replaced, so a phase entered again later runs it again. An empty one
  // makes the step do nothing but count.
  std::function<void(FakePhase&)> Script;
  int32_t Steps = 0;
  // The message lives only during the entry: its target is kept, None for no message.
  T LastMessage = T::None;
  // Written only by an entry with an end-of-game message; other entries leave the old value.
  bool AllMissionsComplete = false;

  // Scripts are lambdas outside the class, so this and Wait pass their calls on to the phase's own
  // request and delay.
  void Request(T next) { RequestChange(next); }
  void Wait(float seconds) { SetDelay(seconds); }
  BFIngameFlow& Flow() { return *m_Context.Flow; }

  void EndInput(const std::string&) override { Note("EndInput"); }
  void ApplySwap(BoardCoord, BoardCoord) override { Note("ApplySwap"); }
  void UseItemAt(uint32_t itemId, BoardCoord, BoardCoord) override { Note("UseItemAt " + std::to_string(itemId)); }
  void RequestSwap(uint32_t, uint32_t) override { Note("RequestSwap"); }
  void OnDragStart(uint32_t) override { Note("OnDragStart"); }
  // Notes the call, then answers with TakesTap. By default the tap is not taken, which lets a test
  // see what the flow does next.
  bool OnBlockTap(uint32_t) override { return Note("OnBlockTap"), TakesTap; }
  void OnBlockTapUnhandled(uint32_t) override { Note("OnBlockTapUnhandled"); }
  void OnSkillButton(bool) override { Note("OnSkillButton"); }
  void OnItemButton(uint32_t) override { Note("OnItemButton"); }
  void UseSkillForAI(uint32_t, uint32_t, uint32_t) override { Note("UseSkillForAI"); }
  void CancelSelectMode() override { Note("CancelSelectMode"); }
  void BuyItemFromShop(uint32_t itemId, int32_t count) override {
    Note("BuyItemFromShop " + std::to_string(itemId) + "x" + std::to_string(count));
  }
  void AddPurchasedItem(uint32_t itemId, int32_t count, uint32_t) override {
    Note("AddPurchasedItem " + std::to_string(itemId) + "x" + std::to_string(count));
  }
  bool ReplayCommand(const IngameCommand&) override { return Note("ReplayCommand"), true; }
  void Revive(const std::string&, bool) override { Note("Revive"); }

  bool TakesTap = false;

 protected:
  // The message may be null, as on a plain phase change; the cast below then gives null too and
  // the flag is left alone.
  bool OnEnter(const PhaseEnterMessage* message) override {
    LastMessage = message != nullptr ? message->Target() : T::None;
    if (const auto* end = dynamic_cast<const EndGameEnterMessage*>(message))
      AllMissionsComplete = end->AllMissionsComplete;
    Note("enter");
    return true;
  }
  void OnExit() override { Note("exit"); }
  void Step() override {
    // Counted before the script, so a step that changes the phase still counts for the phase it
    // ran in.
    ++Steps;
    if (Script) Script(*this);
  }

 private:
  // Prefixes the phase number: a use that reaches the input phase reads "6 UseItemAt 30".
  void Note(const std::string& what) {
    m_Log->push_back(std::to_string(static_cast<int32_t>(GetPhaseType())) + " " + what);
  }
  std::vector<std::string>* m_Log;
};

class FakeFactory final : public IBFIngamePhaseFactory {
 public:
  explicit FakeFactory(std::vector<std::string>* log) : m_Log(log) {}
  std::unique_ptr<BFIngamePhase> CreatePhase(BFIngamePhaseType type) override {
    // With Missing set, one phase cannot be made, which is how a failing setup is provoked.
    if (type == Missing) return nullptr;
    auto phase = std::make_unique<FakePhase>(m_Log);
    // Keeps a plain pointer beside the owner handed back, so it is valid only as long as that
    // owner keeps the phase.
    Made[type] = phase.get();
    return phase;
  }
  std::map<T, FakePhase*> Made;
  T Missing = T::None;

 private:
  std::vector<std::string>* m_Log;
};

class FakeServices final : public IBFIngameFlowServices {
 public:
  // Stores the answer callback instead of calling it, so the test decides when the spend is
  // answered, how, and whether the flow still exists by then.
  void RequestUseConsumeItem(uint32_t, std::function<void(bool)> done) override { Pending = std::move(done); }
  void ShowRequestFailedPopup(std::function<void()> onClose) override {
    ++FailedPopups;
    // Acts as a player who closes the popup at once, so the close action runs inside the request.
    onClose();
  }
  void ShowWeaponInfo(uint32_t) override { ++WeaponInfos; }
  void ClearPlaySnapshot() override { ++SnapshotClears; }

  std::function<void(bool)> Pending;
  int32_t FailedPopups = 0, WeaponInfos = 0, SnapshotClears = 0;
};

class LeaveCounter final : public BFMessageReceiver {
 public:
  void OnMessageProc(const BFUIMessagePtr& message) override {
    if (message->MessageId() == StageLeaveMessage::kId) ++Leaves;
  }
  int32_t Leaves = 0;
};

class IngameFlowTest : public IngameTablesTest {
 protected:
  IngameFlowTest() {
    // The dispatcher has to exist before the flow is set up, and the destructor removes it after
    // the flow.
    BFSingleton<BFMessageDispatcher>::Create();
    BFSingleton<BFMessageDispatcher>::Instance()->Initialize();
    AddSkill(301);
    AddConsume(30, 301);
    StagePlayerSetup setup;
    setup.PlayerId = "1";
    setup.ConsumeItemList = {{30, 1}};
    players.BuildLocalPlayer(setup, nullptr);
    // One open mission and moves left: the stage is not decided.
    BFMissionTarget mission;
    // Nothing is collected yet, so the mission is open; setting Collected to 5 completes it.
    mission.Target = 5;
    state.Missions.push_back(mission);
    state.MovesLeft = 10;
    BFIngameFlowSetup s;
    s.Factory = &factory;
    s.Players = &players;
    s.PlayState = &state;
    s.CommandLog = &log;
    s.Services = &services;
    EXPECT_TRUE(flow.Setup(s));
    log.Setup();
    // Drops whatever the setup noted, so tests start from an empty list.
    events.clear();
  }
  ~IngameFlowTest() override {
    // Members are destroyed only after this body, so without the explicit release the flow would
    // still be set up when the dispatcher goes.
    flow.Release();
    BFSingleton<BFMessageDispatcher>::DestroyInstance();
  }

  // Throws for a type the factory never made instead of adding an empty entry.
  FakePhase& Phase(T type) { return *factory.Made.at(type); }
  // Empties the list after the change, so the exit and entry it causes are not among the events a
  // test compares. Going to the current phase does not enter it again.
  void Go(T type) {
    flow.ChangePhase(type, nullptr);
    events.clear();
  }

  // Declared before the factory and the flow, and so destroyed after them, because the phases
  // write into it.
  std::vector<std::string> events;
  FakeFactory factory{&events};
  FakeServices services;
  IngamePlayerList players;
  BFStagePlayState state;
  IngameCommandLog log;
  BFIngameFlowTimed flow;
};

TEST_F(IngameFlowTest, AtMostTenStepsAFrameAndOncePerFramePhasesOnce) {
  // Every turn phase hands on to the next at once, so the chain is always ready.
  for (T t : {T::PreStartTurn, T::StartTurn, T::ShuffleBlock, T::ProcessBlockLoop, T::PreEndTurn, T::EndTurn})
    Phase(t).Script = [](FakePhase& p) {
      p.Flow().ChangePhase(
          p.GetPhaseType() == T::EndTurn ? T::PreStartTurn : static_cast<T>(static_cast<int32_t>(p.GetPhaseType()) + 1),
          nullptr);
    };
  // Replaces the general script, since number 5 plus one would be InputIdle, which steps once a
  // frame and would break the chain.
  Phase(T::ProcessBlockLoop).Script = [](FakePhase& p) { p.Flow().ChangePhase(T::PreEndTurn, nullptr); };
  Go(T::PreStartTurn);
  flow.Tick(0.02f);
  int32_t steps = 0;
  for (auto& [type, phase] : factory.Made) steps += phase->Steps;
  EXPECT_EQ(steps, BFIngameFlow::kMaxStepsPerFrame);
  flow.Tick(0.02f);
  steps = 0;
  for (auto& [type, phase] : factory.Made) steps += phase->Steps;
  // The step counts are never reset, so the second frame brings the sum to twice the limit.
  EXPECT_EQ(steps, 2 * BFIngameFlow::kMaxStepsPerFrame);

  Go(T::InputIdle);
  flow.Tick(0.02f);
  flow.Tick(0.02f);
  // One step for each of the two ticks, although the phase neither waits nor asks to leave.
  EXPECT_EQ(Phase(T::InputIdle).Steps, 2);
}

TEST_F(IngameFlowTest, ARequestedChangeHappensInTheNextFrame) {
  Go(T::StartTurn);
  // Request only raises a flag on the phase, unlike ChangePhase, which switches on the spot.
  Phase(T::StartTurn).Script = [](FakePhase& p) { p.Request(T::ProcessBlockLoop); };
  flow.Tick(0.02f);
  EXPECT_EQ(flow.CurrentPhaseType(), T::StartTurn);
  EXPECT_EQ(Phase(T::StartTurn).Steps, 1);  // a raised request ends the frame's steps
  flow.Tick(0.02f);
  EXPECT_EQ(flow.CurrentPhaseType(), T::ProcessBlockLoop);
  EXPECT_EQ((std::vector<std::string>{"3 exit", "5 enter"}), events);
  EXPECT_EQ(Phase(T::ProcessBlockLoop).Steps, 0);  // the change takes the frame

  // A request followed by a direct change stays on the old phase until it is entered again.
  events.clear();
  // The direct change wins, and the request is left standing on a phase that is no longer current.
  Phase(T::ProcessBlockLoop).Script = [](FakePhase& p) {
    p.Request(T::PreEndTurn);
    p.Flow().GoToInputIdle();
  };
  flow.Tick(0.02f);
  EXPECT_EQ(flow.CurrentPhaseType(), T::InputIdle);
  EXPECT_TRUE(Phase(T::ProcessBlockLoop).IsChangeRequested());
  Phase(T::ProcessBlockLoop).Script = nullptr;
  flow.ChangePhase(T::ProcessBlockLoop, nullptr);
  // Entering clears the old request; otherwise the phase would be left again at once.
  EXPECT_FALSE(Phase(T::ProcessBlockLoop).IsChangeRequested());

  // A request for None leaves no phase current.
  Phase(T::ProcessBlockLoop).Script = [](FakePhase& p) { p.Request(T::None); };
  // The first tick raises the request and the second carries it out.
  flow.Tick(0.02f);
  flow.Tick(0.02f);
  EXPECT_EQ(flow.CurrentPhaseType(), T::None);
  EXPECT_EQ(flow.CurrentPhase(), nullptr);
}

TEST_F(IngameFlowTest, EntryAndExitMessages) {
  Go(T::EndTurn);
  // Not decided: on to PreStartTurn, no message.
  flow.CheckEndOrNextTurn();
  EXPECT_EQ((std::vector<std::string>{"8 exit", "2 enter"}), events);
  EXPECT_EQ(Phase(T::PreStartTurn).LastMessage, T::None);

  // A decided stage goes to EndGame with whether every mission is complete, and the snapshot goes.
  Go(T::EndTurn);
  // Out of moves with the mission still open: decided, but lost.
  state.MovesLeft = 0;
  flow.CheckEndOrNextTurn();
  EXPECT_EQ(flow.CurrentPhaseType(), T::EndGame);
  EXPECT_EQ(Phase(T::EndGame).LastMessage, T::EndGame);
  EXPECT_FALSE(Phase(T::EndGame).AllMissionsComplete);
  EXPECT_EQ(services.SnapshotClears, 1);

  // While replaying the snapshot stays.
  Go(T::EndTurn);
  // Collected now equals the target of 5, so the same stage counts as won although no moves are
  // left.
  state.Missions[0].Collected = 5;
  log.StartMode = StageStartMode::LoadLastStage;
  flow.CheckEndOrNextTurn();
  EXPECT_TRUE(Phase(T::EndGame).AllMissionsComplete);
  // Still the one clear from the lost game above.
  EXPECT_EQ(services.SnapshotClears, 1);

  // Unlike the plain change to PreStartTurn, this entry carries a message, and its target names
  // the phase entered.
  EXPECT_TRUE(flow.GoToInputIdle());
  EXPECT_EQ(Phase(T::InputIdle).LastMessage, T::InputIdle);
}

TEST_F(IngameFlowTest, AnUnknownPhaseOrAMismatchedMessageKeepsTheOldPhase) {
  Go(T::StartTurn);
  // Its target is EndGame, so it does not fit the change to InputIdle below.
  const EndGameEnterMessage wrong(true);
  EXPECT_FALSE(flow.ChangePhase(T::InputIdle, &wrong));
  EXPECT_FALSE(flow.ChangePhase(T::None, nullptr));
  EXPECT_FALSE(flow.ChangePhase(T::MaxCount, nullptr));
  EXPECT_FALSE(flow.ChangePhase(static_cast<T>(42), nullptr));
  EXPECT_FALSE(flow.ChangePhase(T::StartTurn, nullptr));  // already current
  EXPECT_EQ(flow.CurrentPhaseType(), T::StartTurn);
  // The checks have to come before the old phase is left: a refused change must not cost it an
  // exit.
  EXPECT_TRUE(events.empty());  // neither exited nor entered
}

TEST_F(IngameFlowTest, SetupFailsWithoutEveryPhase) {
  std::vector<std::string> other;
  FakeFactory partial(&other);
  // A single phase that cannot be made is enough to fail the whole setup.
  partial.Missing = T::FinishTimeDirect;
  BFIngameFlowTimed second;
  BFIngameFlowSetup s;
  s.Factory = &partial;
  EXPECT_FALSE(second.Setup(s));
  // After a failed setup the flow refuses to start.
  EXPECT_FALSE(second.StartGame());
  BFIngameFlowSetup none;
  // An empty setup has no factory at all and fails as well.
  EXPECT_FALSE(second.Setup(none));
}

TEST_F(IngameFlowTest, DelaysHoldThePhaseExceptDuringAReplay) {
  Go(T::StartTurn);
  // Every step asks for the wait again, so the phase steps on only when the wait has run out.
  Phase(T::StartTurn).Script = [](FakePhase& p) { p.Wait(0.1f); };
  flow.Tick(0.02f);
  EXPECT_EQ(Phase(T::StartTurn).Steps, 1);
  flow.Tick(0.05f);
  EXPECT_EQ(Phase(T::StartTurn).Steps, 1);  // 0.05 s of 0.1
  // Brings the elapsed time to 0.05 + 0.06 = 0.11 s, past the 0.1 s asked for.
  flow.Tick(0.06f);
  EXPECT_GE(Phase(T::StartTurn).Steps, 2);

  log.StartMode = StageStartMode::LoadLastStage;
  Go(T::PreEndTurn);
  Phase(T::PreEndTurn).Script = [](FakePhase& p) { p.Wait(5.0f); };
  // A tick of zero length: no time passes, so the ten steps can only come from ignoring the 5 s
  // wait.
  flow.Tick(0.0f);
  EXPECT_EQ(Phase(T::PreEndTurn).Steps, BFIngameFlow::kMaxStepsPerFrame);  // no waits while replaying

  // Time scale 0 holds the elapsed time.
  log.StartMode = StageStartMode::None;
  Go(T::StartTurn);
  BFTimeUtil::SetTimeScale(0.0f);
  Phase(T::StartTurn).Script = [](FakePhase& p) { p.Wait(0.1f); };
  flow.Tick(0.0f);
  // Taken after a first tick, in which the script may still run and set its wait; only the second
  // tick has to stand still.
  const int32_t steps = Phase(T::StartTurn).Steps;
  flow.Tick(0.0f);
  EXPECT_EQ(Phase(T::StartTurn).Steps, steps);
  // The scale is shared by the whole program and would stop the clock for later tests.
  BFTimeUtil::SetTimeScale(1.0f);
  // The sum of the ticks that had a length; the zero ticks, replayed or not, add nothing.
  EXPECT_FLOAT_EQ(flow.GetPlayTime(), 0.02f + 0.05f + 0.06f);
}

TEST_F(IngameFlowTest, AHeldItemComesOffTheAccountBeforeItIsUsed) {
  Go(T::InputIdle);
  // Neither an unknown player nor an item the player does not hold gets as far as asking for the
  // spend.
  EXPECT_FALSE(flow.UseItem("2", 30, {0, 0}, {0, 0}));
  EXPECT_FALSE(flow.UseItem("1", 31, {0, 0}, {0, 0}));
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(services.Pending);

  // Held: the spend is asked first, and the item used only once it is granted.
  EXPECT_TRUE(flow.UseItem("1", 30, {4, 4}, {5, 5}));
  ASSERT_TRUE(services.Pending);
  EXPECT_TRUE(events.empty());
  services.Pending(true);
  EXPECT_EQ((std::vector<std::string>{"6 UseItemAt 30"}), events);
  events.clear();

  // Refused: nothing is used, the request-failed popup shows and its close leaves the stage.
  LeaveCounter leaves;
  leaves.RegistReceiver(StageLeaveMessage::kId);
  // Emptied so that the check below proves a new request. The item can be used again because the
  // fake phase only notes the use and takes nothing off the slot.
  services.Pending = nullptr;
  EXPECT_TRUE(flow.UseItem("1", 30, {4, 4}, {5, 5}));
  ASSERT_TRUE(services.Pending);
  services.Pending(false);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(services.FailedPopups, 1);
  // The leave message goes through the dispatcher, so it is counted only once the due messages are
  // delivered.
  BFSingleton<BFMessageDispatcher>::Instance()->DispatchDue();
  EXPECT_EQ(leaves.Leaves, 1);
  // The counter is a local, so it signs off before it goes out of scope.
  leaves.UnregistReceiver(StageLeaveMessage::kId);

  // Outside the input phase the stage would not take the use: nothing is spent.
  services.Pending = nullptr;
  Go(T::PreEndTurn);
  EXPECT_FALSE(flow.UseItem("1", 30, {0, 0}, {0, 0}));
  EXPECT_FALSE(services.Pending);

  // None left: nothing is asked and nothing used.
  Go(T::InputIdle);
  // The item keeps its slot with a count of zero, which must be refused like an item never held.
  players.GetLocal()->Items.FindItem(30)->SetOwnedCount(0);
  EXPECT_FALSE(flow.UseItem("1", 30, {0, 0}, {0, 0}));
  EXPECT_FALSE(services.Pending);
  EXPECT_TRUE(events.empty());
}

// Uses that spend nothing on the account: a free use, a replay, a stage without services.
TEST_F(IngameFlowTest, FreeUsesReplaysAndStagesWithoutServicesUseTheItemAtOnce) {
  struct Case {
    const char* Name;
    int32_t Owned, Free;
    StageStartMode Mode;
    bool WithServices;
  };
  // In the second row the item is both free and held: the free use goes first, so the account is
  // not asked.
  const Case cases[] = {
      {"free use", 0, 1, StageStartMode::None, true},
      {"free use before a held one", 1, 1, StageStartMode::None, true},
      {"replay", 1, 0, StageStartMode::LoadLastStage, true},
      {"no services", 1, 0, StageStartMode::None, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> made;
    FakeFactory own(&made);
    // Start mode and services belong to a setup, so each case gets a flow and a log of its own and
    // shares only the players and the play state.
    BFIngameFlowTimed other;
    IngameCommandLog otherLog;
    otherLog.StartMode = c.Mode;
    BFIngameFlowSetup s;
    s.Factory = &own;
    s.Players = &players;
    s.PlayState = &state;
    s.CommandLog = &otherLog;
    s.Services = c.WithServices ? &services : nullptr;
    ASSERT_TRUE(other.Setup(s));
    other.ChangePhase(T::InputIdle, nullptr);
    made.clear();
    IngameItemSlot* slot = players.GetLocal()->Items.FindItem(30);
    // The slot belongs to the shared players, so both counts are written for each case and nothing
    // is left from the one before.
    slot->SetOwnedCount(c.Owned);
    slot->SetFreeCount(c.Free);
    services.Pending = nullptr;
    EXPECT_TRUE(other.UseItem("1", 30, {0, 0}, {0, 0})) << c.Name;
    EXPECT_FALSE(services.Pending) << c.Name << ": the account was asked";
    EXPECT_EQ((std::vector<std::string>{"6 UseItemAt 30"}), made) << c.Name;
    other.Release();
  }
}

TEST_F(IngameFlowTest, AnItemSpendAnsweredAfterTheStageEndedUsesNothing) {
  std::vector<std::string> other;
  FakeFactory otherFactory(&other);
  // Held by pointer so that the flow can be destroyed while its request is still open.
  auto gone = std::make_unique<BFIngameFlowTimed>();
  BFIngameFlowSetup s;
  s.Factory = &otherFactory;
  s.Players = &players;
  s.Services = &services;
  ASSERT_TRUE(gone->Setup(s));
  gone->ChangePhase(T::InputIdle, nullptr);
  EXPECT_TRUE(gone->UseItem("1", 30, {0, 0}, {0, 0}));
  ASSERT_TRUE(services.Pending);
  gone->Release();
  gone.reset();
  // Leaving the stage may note an exit, which is not what is being checked.
  other.clear();
  // The stored callback outlives the flow, so it must notice that the flow is gone before touching
  // it. Both answers are tried: a grant must use no item and a refusal must show no popup.
  services.Pending(true);
  services.Pending(false);
  EXPECT_TRUE(other.empty());
  EXPECT_EQ(services.FailedPopups, 0);
}

TEST_F(IngameFlowTest, PlayerActionsFollowThePhase) {
  Go(T::InputIdle);
  flow.ApplyPurchasedItems({{30, 2}});
  Go(T::ProcessBlockLoop);
  flow.ApplyPurchasedItems({{30, 3}});
  // Outside input the bought items still go to phase 6, but are only added. The purchase made
  // during input is not listed, because Go emptied the list.
  EXPECT_EQ((std::vector<std::string>{"6 AddPurchasedItem 30x3"}), events);

  struct Case {
    T current;
    bool opensWeaponInfo;
    bool opensMenu;
  };
  const Case cases[] = {{T::None, true, true},        {T::StartGame, false, false}, {T::PreStartTurn, true, true},
                        {T::EndTurn, true, true},     {T::EndGame, false, false},   {T::FinishTimeDirect, false, false},
                        {T::ResultGame, false, false}};
  for (const Case& c : cases) {
    // Leaves no phase current, which is itself the first case and gives the others the same start.
    flow.Reset();
    if (c.current != T::None) flow.ChangePhase(c.current, nullptr);
    // The counter runs on through all cases, so the difference is compared.
    const int32_t before = services.WeaponInfos;
    flow.ShowWeaponInfo(7);
    EXPECT_EQ(services.WeaponInfos - before, c.opensWeaponInfo ? 1 : 0) << static_cast<int32_t>(c.current);
    EXPECT_EQ(flow.CanOpenMenu(), c.opensMenu) << static_cast<int32_t>(c.current);
  }

  // A tap the input phase does not take reaches it again only in a turn phase.
  flow.Reset();
  events.clear();
  flow.SelectBlock(1);
  // With no current phase the tap skips OnBlockTap and arrives as unhandled straight away.
  EXPECT_EQ((std::vector<std::string>{"6 OnBlockTapUnhandled"}), events);
  Go(T::EndGame);
  flow.SelectBlock(1);
  flow.OnDragStart(1);
  // At the end of the game the tap is offered once and, though not taken, does not come back; the
  // drag is not passed on at all.
  EXPECT_EQ((std::vector<std::string>{"6 OnBlockTap"}), events);
}

// Runs without the fixture: a factory alone is enough for setup, and buying needs neither players
// nor services.
TEST(IngameFlowBuy, BuyingDuringInputEndsTheTurnThroughTheInputPhase) {
  std::vector<std::string> events;
  FakeFactory factory(&events);
  BFIngameFlowTimed flow;
  BFIngameFlowSetup s;
  s.Factory = &factory;
  ASSERT_TRUE(flow.Setup(s));
  flow.ChangePhase(T::InputIdle, nullptr);
  events.clear();
  flow.ApplyPurchasedItems({{30, 2}, {31, 1}});
  // One call for each bought item, in the order given, and as a shop purchase rather than the
  // plain adding used outside input.
  EXPECT_EQ((std::vector<std::string>{"6 BuyItemFromShop 30x2", "6 BuyItemFromShop 31x1"}), events);
  flow.Release();
}

}  // namespace
