// The end of a stage through the real phases: the finish-time bonus with and without its skip,
// the clear, the failure with its revival (granted, refused for gold, or a request that fails),
// a replay that cannot go on, and a weapon skill that takes two targets.
#include "tests/game/stage/ingame_tables_fixture.h"
#include "tests/support/devtools/headless_play_fixture.h"

#include "game/core/message_bus.h"
#include "game/devtools/headless_stage.h"
#include "game/stage/ending_phases.h"
#include "game/stage/ingame_player.h"
#include "game/stage/stage_launcher.h"
#include "game/stage/stage_messages.h"

namespace golden_test {
namespace {

using T = BFIngamePhaseType;

// Stands in for the services the flow asks while a stage ends. Requests are answered before the
// call returns, from values the test sets, while the closures of the failed, request-failed and
// gold popups are kept, so the test decides when a popup is closed.
class RecordingServices final : public IBFIngameFlowServices {
 public:
  // Item use is refused straight away; the tests here never depend on an item being spent.
  void RequestUseConsumeItem(uint32_t, std::function<void(bool)> done) override { done(false); }
  void ShowRequestFailedPopup(std::function<void()> onClose) override {
    ++RequestFailedPopups;
    RequestFailedClose = std::move(onClose);
  }
  void ShowWeaponInfo(uint32_t) override {}
  void ClearPlaySnapshot() override { ++SnapshotsCleared; }
  void RequestClearStage(std::function<void(bool)> done) override {
    ++ClearRequests;
    // The answer comes inside the call, so whatever the flow does with it has already run when the
    // request returns. The counter above goes up first for that reason.
    done(ClearSucceeds);
  }
  void ShowClearPopup(bool hasNextStage) override {
    ++ClearPopups;
    NextStage = hasNextStage;
  }
  void ShowFailedPopup(BFFailedPopupActions actions) override {
    ++FailedPopups;
    // A second failed popup replaces the actions of the first, so a test that goes through two of
    // them acts on the latest one.
    Failed = std::move(actions);
  }
  void RequestRevival(bool, std::function<void(BFRequestOutcome)> done) override {
    ++RevivalRequests;
    done(Revival);
  }
  void ShowNotEnoughGoldPopup(std::function<void()> onClose) override {
    ++GoldPopups;
    GoldClose = std::move(onClose);
  }
  void ReportStageFailure() override { ++FailureReports; }

  // Read when the request is made, not when the stage starts; a test can change either answer up
  // to that moment.
  bool ClearSucceeds = true;
  BFRequestOutcome Revival = BFRequestOutcome::Succeeded;
  int32_t RequestFailedPopups = 0, SnapshotsCleared = 0, ClearRequests = 0, ClearPopups = 0, FailedPopups = 0,
          RevivalRequests = 0, GoldPopups = 0, FailureReports = 0;
  bool NextStage = false;
  BFFailedPopupActions Failed;
  std::function<void()> RequestFailedClose, GoldClose;
};

class MessageCounter final : public BFMessageReceiver {
 public:
  void OnMessageProc(const BFUIMessagePtr& message) override {
    // The id is compared before the cast because static_cast checks nothing: another message type
    // read as StageLeaveMessage would be undefined behaviour.
    if (message->MessageId() == StageLeaveMessage::kId) {
      ++Leaves;
      WaitForLoading = static_cast<const StageLeaveMessage&>(*message).WaitForLoading;
    }
  }
  int32_t Leaves = 0;
  bool WaitForLoading = false;
};

class StageResultTest : public IngameTablesTest {
 protected:
  // The dispatcher has to exist before the counter registers with it, and the services and
  // contents table are handed to the stage before any test calls Start.
  StageResultTest() {
    BFSingleton<BFMessageDispatcher>::Create();
    BFSingleton<BFMessageDispatcher>::Instance()->Initialize();
    BFSingleton<BFContentsCommonCategory>::SetInstance(Contents());
    m_Counter.RegistReceiver(StageLeaveMessage::kId);
    stage.SetFlowServices(&services);
    stage.SetContentsTable(Contents().get());
  }
  // Undoes the constructor while the singletons still exist: the receiver leaves the dispatcher
  // and the logic is released first, then the shared contents and the dispatcher go. The members
  // themselves are destroyed only after this body.
  ~StageResultTest() override {
    m_Counter.UnregistReceiver(StageLeaveMessage::kId);
    stage.Logic.Release();
    BFSingleton<BFContentsCommonCategory>::SetInstance(nullptr);
    BFSingleton<BFMessageDispatcher>::DestroyInstance();
  }

  // The cast shares ownership with the table set and gives null if the category is absent or of
  // another type.
  static std::shared_ptr<BFContentsCommonCategory> Contents() {
    return std::dynamic_pointer_cast<BFContentsCommonCategory>(Tables()->GetCategory("ContentsCommonCategory"));
  }

  // Builds the start info from the content stage and sets the stage up with it. It returns void
  // because the ASSERT macros need that, and a failed one ends only this helper, not the calling
  // test.
  void Start(uint32_t uid, const StagePlayerSetup& player = {}) {
    m_Data = ContentStage(uid);
    ASSERT_TRUE(m_Data);
    auto start = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*start, *m_Data, false, 0);
    start->PlayerSetup = player;
    std::string error;
    PublishComputerTable();
    ASSERT_TRUE(stage.SetupFromStart(start, *m_Data, 3, &error)) << error;
  }

  // Plays the computer player's moves until the stage is decided.
  void PlayToTheEnd() {
    // The limit of 100 moves keeps a stage that is never decided from looping forever; the phase
    // check after the loop then fails instead.
    for (int32_t move = 0; move < 100 && !stage.IsEnded(); ++move) {
      const std::optional<BFHeadlessStage::Move> next = stage.ComputerMove();
      ASSERT_TRUE(next);
      // A tap needs only cell A, a swap needs both. A move that is refused fails here at once
      // rather than using up the loop.
      ASSERT_EQ((next->Tap ? stage.PlayTap(next->A) : stage.PlayMove(next->A, next->B)).Outcome,
                BFHeadlessStage::SwapOutcome::Played);
    }
    // Reaching EndGame is not enough, since a lost stage gets there too; the missions tell a clear
    // from a failure.
    ASSERT_EQ(stage.CurrentPhase(), T::EndGame);
    ASSERT_TRUE(stage.PlayState().AllMissionsComplete());
  }

  // One move that leaves the stage without moves: a failure.
  void FailAfterOneMove() {
    // With one move left, the single computer move spends the last one. The check below on the
    // missions guards against that move happening to clear the stage.
    stage.PlayState().MovesLeft = 1;
    stage.PlayComputerGame(1);
    ASSERT_EQ(stage.CurrentPhase(), T::EndGame);
    ASSERT_FALSE(stage.PlayState().AllMissionsComplete());
  }

  // From here on the phases wait as they do on a device, at 10 frames a second.
  void RunShown(int32_t frames) {
    // Nothing turns instant mode on again, so later calls in the same test go on with timed
    // phases. At 0.1 seconds a frame, RunShown(5) is half a second and RunShown(60) is six.
    // Messages are dispatched once, after the last frame.
    stage.Logic.Flow->SetInstant(false);
    for (int32_t i = 0; i < frames; ++i) stage.Logic.FrameStep(0.1f);
    BFSingleton<BFMessageDispatcher>::Instance()->DispatchDue();
  }

  // Declared before the stage, which keeps a pointer to it: members are destroyed in reverse
  // order, so the services outlive the stage.
  RecordingServices services;
  BFHeadlessStage stage{nullptr, CommonTable().get()};
  MessageCounter m_Counter;
  std::shared_ptr<BFStageData> m_Data;
};

TEST_F(StageResultTest, AClearedStagePlaysItsBonusAskedToBeCountedThenShowsTheClearPopup) {
  Start(1002);
  PlayToTheEnd();
  const int32_t movesLeft = stage.PlayState().MovesLeft;
  // Without moves left the bonus would have nothing to turn into score, and the comparison with
  // the grade point taken here would prove nothing.
  ASSERT_GT(movesLeft, 0);
  const int32_t before = stage.PlayState().GradePoint;
  // The bonus waits its delay before the first step.
  RunShown(5);
  EXPECT_EQ(stage.CurrentPhase(), T::FinishTimeDirect);
  // The clear is requested only once the bonus is over, not when the missions are completed.
  EXPECT_EQ(services.ClearRequests, 0);
  RunShown(60);
  EXPECT_EQ(stage.CurrentPhase(), T::ResultGame);
  EXPECT_GT(stage.PlayState().GradePoint, before) << "the remaining moves score";
  EXPECT_EQ(services.ClearRequests, 1);
  EXPECT_EQ(services.ClearPopups, 1);
  EXPECT_EQ(services.FailedPopups, 0);
  EXPECT_EQ(m_Counter.Leaves, 0);
}

TEST_F(StageResultTest, SkippingTheBonusKeepsItsModelWorkAndTwoPressesAreOne) {
  Start(1002);
  PlayToTheEnd();
  RunShown(2);
  // Gives null if the flow is in another phase after 0.2 seconds. The pointer is used again after
  // more frames, which is why the phase is asserted once more before the skip.
  auto* finish = dynamic_cast<BFFinishTimePhase*>(stage.Logic.Flow->CurrentPhase());
  ASSERT_NE(finish, nullptr);
  EXPECT_FALSE(finish->IsSkipButtonShown());
  // A presentation that runs long holds the bonus until the skip is offered.
  stage.PlayState().PendingActionCount = 1;
  RunShown(50);
  ASSERT_EQ(stage.CurrentPhase(), T::FinishTimeDirect) << "the skip is offered before the bonus is over";
  EXPECT_TRUE(finish->IsSkipButtonShown());
  // The second press must change nothing: the stage still reaches its result and shows a single
  // clear popup.
  finish->Skip();
  finish->Skip();
  EXPECT_TRUE(stage.Director.IsFinishSkipped());
  EXPECT_TRUE(stage.PlayState().IsFinishTimeSkipped);
  // Releases the action that held the bonus open, so the phase can end and the flow can move on to
  // the result.
  stage.PlayState().PendingActionCount = 0;
  RunShown(60);
  EXPECT_EQ(stage.CurrentPhase(), T::ResultGame);
  EXPECT_FALSE(stage.Director.IsFinishSkipped()) << "cleared again when the bonus ends";
  EXPECT_EQ(services.ClearPopups, 1);
}

TEST_F(StageResultTest, AFailureShowsTheFailedPopupAndASucceededRevivalPlaysOn) {
  Start(1001);
  FailAfterOneMove();
  RunShown(6);
  ASSERT_EQ(stage.CurrentPhase(), T::ResultGame);
  ASSERT_EQ(services.FailedPopups, 1);
  EXPECT_EQ(services.ClearRequests, 0);
  // The services answer inside this call, so the moves, the revival count and the log entry can be
  // checked without running a frame.
  services.Failed.Revive(false);
  EXPECT_EQ(services.RevivalRequests, 1);
  // The failed move left 0 moves, so the total is exactly what the revival grants.
  EXPECT_EQ(stage.PlayState().MovesLeft, Contents()->RevivalMoveTurn);
  EXPECT_EQ(stage.PlayState().RevivalCount, 1);
  EXPECT_EQ(stage.Logic.CommandLog.RecordedAt(stage.Logic.CommandLog.RecordedCount() - 1)->Type,
            IngameCommandType::Revival);
  RunShown(30);
  EXPECT_EQ(stage.CurrentPhase(), T::InputIdle);
  EXPECT_EQ(m_Counter.Leaves, 0);
}

TEST_F(StageResultTest, ARevivalRefusedForGoldLeavesAfterItsPopupWithoutMoves) {
  // Set before the failure so that the revival asked for below gets this answer.
  services.Revival = BFRequestOutcome::NotEnoughGold;
  Start(1001);
  FailAfterOneMove();
  RunShown(6);
  ASSERT_EQ(services.FailedPopups, 1);
  services.Failed.Revive(false);
  EXPECT_EQ(services.GoldPopups, 1);
  EXPECT_EQ(stage.PlayState().MovesLeft, 0);
  EXPECT_EQ(stage.PlayState().RevivalCount, 0);
  // Closing the popup reports the failure and posts the leave message. No frame runs here, so the
  // message is delivered by the explicit dispatch that follows.
  services.GoldClose();
  BFSingleton<BFMessageDispatcher>::Instance()->DispatchDue();
  EXPECT_EQ(services.FailureReports, 1);
  EXPECT_EQ(m_Counter.Leaves, 1);
  // Leaving is only announced by the message; the flow itself stays in its last phase.
  EXPECT_EQ(stage.CurrentPhase(), T::ResultGame);
}

TEST_F(StageResultTest, ARevivalRequestThatFailsGivesNoMovesAndOffersTheFailedPopupAgain) {
  services.Revival = BFRequestOutcome::Failed;
  Start(1001);
  FailAfterOneMove();
  RunShown(6);
  ASSERT_EQ(services.FailedPopups, 1);
  services.Failed.Revive(true);
  EXPECT_EQ(services.RequestFailedPopups, 1);
  EXPECT_EQ(stage.PlayState().MovesLeft, 0);
  EXPECT_EQ(stage.PlayState().RevivalCount, 0);
  // Closing the error popup brings the failed popup back, with a new set of actions for the player
  // to choose from.
  services.RequestFailedClose();
  EXPECT_EQ(services.FailedPopups, 2);
  // Half a second more must not leave the stage by itself; it waits for the player's choice.
  RunShown(5);
  EXPECT_EQ(stage.CurrentPhase(), T::ResultGame);
  EXPECT_EQ(m_Counter.Leaves, 0);
  // Giving up from the popup shown again reports the loss and leaves.
  services.Failed.Leave();
  BFSingleton<BFMessageDispatcher>::Instance()->DispatchDue();
  EXPECT_EQ(services.FailureReports, 1);
  EXPECT_EQ(m_Counter.Leaves, 1);
}

// Does its own setup instead of calling Start, because Start asserts that the setup succeeds and
// this replay is meant to break off.
TEST_F(StageResultTest, AReplayThatCannotGoOnStopsAndItsPopupLeavesOnceLoaded) {
  m_Data = ContentStage(1001);
  ASSERT_TRUE(m_Data);
  auto start = std::make_shared<StageStartInfo>();
  BFStageLauncher::FillFromStage(*start, *m_Data, false, 0);
  start->StartMode = StageStartMode::LoadLastStage;
  // Blocks that the board never had.
  start->CommandList = {{IngameCommandType::SwapBlock, 900000, 900001, 0}};
  bool ready = false;
  // Registered before the setup, since the callback is expected to have fired by the time
  // SetupFromStart returns; no frame is run in between.
  stage.Logic.SetReadyCallback([&ready] { ready = true; });
  std::string error;
  stage.SetupFromStart(start, *m_Data, 3, &error);
  EXPECT_TRUE(ready) << "the waiting scene is released";
  EXPECT_EQ(stage.Logic.Flow->CurrentPhase(), nullptr) << "no phase goes on";
  EXPECT_EQ(services.SnapshotsCleared, 1);
  ASSERT_EQ(services.RequestFailedPopups, 1);
  services.RequestFailedClose();
  BFSingleton<BFMessageDispatcher>::Instance()->DispatchDue();
  EXPECT_EQ(m_Counter.Leaves, 1);
  EXPECT_TRUE(m_Counter.WaitForLoading);
}

TEST_F(StageResultTest, ASkillOfTwoTargetsRunsOnBothIsRecordedAndKeepsTheMove) {
  // The skill and the weapon carrying it go into the tables before Start, whose player setup
  // refers to weapon 77 by its uid.
  AddSkill(501, BFSkillEffectType::BlockChangeBomb);
  m_Skills->Datas[501]->ActivateType = BFSkillActivateType::Select;
  m_Skills->Datas[501]->ApplyType = BFSkillApplyType::SelectTwice;
  AddWeapon(77, {501});
  StagePlayerSetup player;
  player.WeaponList = {{77}};
  Start(1001, player);
  IngamePlayer* local = stage.Logic.Players.GetLocal();
  ASSERT_NE(local, nullptr);
  ASSERT_NE(local->Items.WeaponSkillAt(0), nullptr);
  // Fills the charge directly, so the skill can be used without first playing moves to earn it.
  local->Items.WeaponSkillAt(0)->FillCharge();
  BFBoardModel& board = stage.Board();
  // The uids are taken before the skill runs, because the blocks may be changed by it and the log
  // is compared with these values at the end.
  const uint32_t first = board.GetBlock(1, 1)->Uid;
  const uint32_t second = board.GetBlock(2, 2)->Uid;

  // A click only enters the input state; the frame step after it acts on it. A step of 0.0f
  // handles the input without letting time pass.
  stage.Logic.InputState.OnSkillClick();
  stage.Logic.FrameStep(0.0f);
  ASSERT_TRUE(stage.PlayState().IsSelectMode);
  stage.Logic.InputState.OnBlockClick(first);
  stage.Logic.InputState.OnBlockClick(first);
  stage.Logic.FrameStep(0.0f);
  EXPECT_EQ(stage.PlayState().GetSkillUseCount(), 0) << "the same block twice only warns";
  EXPECT_TRUE(stage.PlayState().IsSelectMode);
  const int32_t movesUsed = stage.PlayState().MovesUsed;
  // The first block is still held as a target after the repeated click, so one pick of another
  // block completes the pair and sets the skill off.
  const auto done = stage.PlayCommand(BFInputCommandType::SelectBlock, second);
  ASSERT_EQ(done.Outcome, BFHeadlessStage::SwapOutcome::Played);
  EXPECT_EQ(stage.PlayState().GetSkillUseCount(), 1);
  EXPECT_FALSE(stage.PlayState().IsSelectMode);
  EXPECT_EQ(stage.PlayState().MovesUsed, movesUsed) << "the turn is kept";
  const IngameCommandLog& log = stage.Logic.CommandLog;
  // Guards the index below: with an empty log, count minus one would be -1.
  ASSERT_GE(log.RecordedCount(), 1);
  const IngameCommand* used = log.RecordedAt(log.RecordedCount() - 1);
  EXPECT_EQ(used->Type, IngameCommandType::UseSkill);
  // The targets are logged in the order they were picked, first in Value2 and second in Value3.
  EXPECT_EQ(used->Value2, first);
  EXPECT_EQ(used->Value3, second);
  EXPECT_TRUE(stage.IsWaitingForInput());
}

}  // namespace
}  // namespace golden_test
