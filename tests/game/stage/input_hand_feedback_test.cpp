// The input phase's feedback to the player's hand on a content stage run by the real phases: the
// warnings it queues for the presentation, the tap mark and the select mode it asks of the
// screen, and the booster buttons it refreshes.
#include "game/pipeline/presentation_sinks.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/skill_events.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/ingame_phase_factory.h"
#include "game/stage/ingame_player.h"
#include "game/stage/ingame_screen.h"
#include "game/stage/stage_launcher.h"
#include "ingame_tables_fixture.h"
#include "tests/support/stage/golden_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The fixture puts both uids into its own tables and links the booster to the skill, so they need
// not exist in real content.
constexpr uint32_t kSkill = 501;
constexpr uint32_t kBooster = 41;

// Takes every record and plays none: the presentation is never busy.
class RecordingQueue final : public IBFRenderQueue {
 public:
  // Copies the few values the tests read and does not keep the record pointer. Records of other
  // kinds are accepted without a trace, so the phases carry on as if they had been played; null is
  // refused.
  bool AddEvent(BFRenderEvent* record) override {
    if (record == nullptr) return false;
    if (const auto* swap = dynamic_cast<const ImpossibleSwapBlockWarningEvent*>(record))
      SwapWarnings.emplace_back(swap->Cell, swap->WallBlocked);
    if (const auto* select = dynamic_cast<const ImpossibleSelectBlockWarningEvent*>(record))
      SelectWarnings.push_back(select->Cell);
    if (dynamic_cast<const ReadyForActiveSkillEvent*>(record) != nullptr) ++ReadyFlights;
    return true;
  }
  void UpdateFrame() override {}
  bool IsBusy() const override { return false; }
  float GetMaxPendingDelay() const override { return 0.0f; }
  void Stop(bool) override {}

  // The cell where the warning shows, and whether a wall was the reason.
  std::vector<std::pair<BoardCoord, bool>> SwapWarnings;
  std::vector<BoardCoord> SelectWarnings;
  int32_t ReadyFlights = 0;
};

// What the phase asks of the screen, in order.
class RecordingScreen final : public IIngameScreen {
 public:
  IIngameActorPanel* GetUIActorObject(int32_t) const override { return nullptr; }
  engine::Vector3 GetCenterTargetWorldPosition() const override { return {}; }
  engine::Vector3 GetCenterItemIconObjectWorldPosBySKillRefUID(uint32_t) const override { return {}; }
  engine::Vector3 GetSkillStartWorldPos() const override { return {}; }
  void PlaySelectedBlockDirect(BoardCoord cell) override {
    Calls.push_back("mark " + std::to_string(cell.X) + "," + std::to_string(cell.Y));
  }
  void StopSelectedBlockDirect() override { Calls.emplace_back("unmark"); }
  void StartBlockSelectMode(bool) override { Calls.emplace_back("start"); }
  void SetActiveItemCancelBtn(bool on) override { Calls.push_back(on ? "item cancel" : "no item cancel"); }
  void SetActiveSkillCancelBtn(bool on) override { Calls.push_back(on ? "skill cancel" : "no skill cancel"); }
  // The skill comes first and the item second, so select mode opened by the booster is recorded as
  // "cancel at 0/41".
  void SetBlockModeCancelBtnPosition(uint32_t skill, uint32_t item) override {
    Calls.push_back("cancel at " + std::to_string(skill) + "/" + std::to_string(item));
  }
  void CancelBlockSelectMode() override { Calls.emplace_back("cancel"); }
  void UpdateItemButtonActiveAll() override { Calls.emplace_back("items"); }
  // Without the marks, which come and go with every action.
  std::vector<std::string> ModeCalls() const {
    // Only "unmark" is dropped. A "mark x,y" call stays in the list and would make a comparison of
    // the mode calls fail.
    std::vector<std::string> out;
    for (const std::string& c : Calls)
      if (c != "unmark") out.push_back(c);
    return out;
  }
  std::vector<std::string> Calls;
};

class ScreenServices final : public IBFIngameFlowServices {
 public:
  // Answers true before it returns, so using a booster does not have to wait for a reply.
  void RequestUseConsumeItem(uint32_t, std::function<void(bool)> done) override { done(true); }
  void ShowRequestFailedPopup(std::function<void()>) override {}
  void ShowWeaponInfo(uint32_t) override {}
  void ClearPlaySnapshot() override {}
  IIngameScreen* Screen() const override { return Shown; }
  IIngameScreen* Shown = nullptr;
};

class InputHandFeedbackTest : public IngameTablesTest {
 protected:
  // The base constructor has already published the tables, so the records added here are in place
  // before any stage is set up.
  InputHandFeedbackTest() {
    AddSkill(kSkill);
    auto& skill = *m_Skills->Datas[kSkill];
    // Select makes the booster wait for a target instead of acting on the click, and SelectOnce
    // ends the mode after one accepted target. The select mode tests depend on both.
    skill.ActivateType = BFSkillActivateType::Select;
    skill.ApplyType = BFSkillApplyType::SelectOnce;
    AddConsume(kBooster, kSkill);
    services.Shown = &screen;
  }
  // Runs while the queue, screen, services and factory still exist and before the base class
  // withdraws the item and skill tables.
  ~InputHandFeedbackTest() override { logic.Release(); }

  // Leaves the stage waiting for its first move. A failed assertion in here returns from this
  // helper alone, so the calling test still runs on and may report further failures after the real
  // one.
  void StartStage() {
    const auto stage = golden_test::ContentStage(1013);
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(logic.Setup(&factory, &services));
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, *stage, false, 10);
    // Two boosters let a test tell a cancelled use, which leaves 2, from a completed one, which
    // leaves 1.
    info->PlayerSetup.ConsumeItemList = {{kBooster, 2}};
    ASSERT_TRUE(logic.PrepareStage(info, *stage, 7));
    // Comes after PrepareStage, which sets up the stage whose board and properties are passed
    // here, and before Start, so the records of the opening phases already go to the recording
    // queue.
    logic.Director.Setup(&logic.Stage.Board, &logic.Stage.Properties(), &queue);
    logic.Start();
    ASSERT_TRUE(FramesUntilInput()) << "the stage never waited for a move";
  }
  // The state is tested before each step, so no frame is spent if the stage is already waiting.
  // 600 frames are 10 seconds of play.
  bool FramesUntilInput(int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      // The phase alone is not enough: a turn may still be pending while the phase is InputIdle.
      if (logic.Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle && !logic.InputState.HasPendingTurn())
        return true;
      logic.FrameStep(1.0f / 60.0f);
    }
    return false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) logic.FrameStep(1.0f / 60.0f);
  }
  BFBoardModel& Board() { return logic.Stage.Board; }
  // As rows a line decreaser holds are.
  void TakeLowestRowOutOfPlay() {
    BFBoardModel& b = Board();
    // Height minus PlayableMaxY is the number of rows already held, and the 1 adds another. With 9
    // rows all in play this gives 9 - 9 + 1 = 1, and a second call would give 2. Afterwards
    // PlayableMaxY is the y of the row just taken out.
    b.SetLineDecreaserRows(b.Height() - b.PlayableMaxY() + 1);
  }
  uint32_t UidAt(BoardCoord c) { return Board().GetBlock(c.X, c.Y)->Uid; }
  // Two plain neighbours in a row of play.
  std::pair<BoardCoord, BoardCoord> PlainNeighbours() {
    BFBoardModel& b = Board();
    // The upper bounds keep both cells on the board and in a row that is in play, so rows taken
    // out earlier are never returned.
    for (int32_t y = b.MinY(); y < b.PlayableMaxY(); ++y)
      for (int32_t x = b.MinX(); x + 1 < b.MaxX(); ++x) {
        const BFBoardBlock* p = b.GetBlock(x, y);
        const BFBoardBlock* q = b.GetBlock(x + 1, y);
        if (p != nullptr && q != nullptr && p->IsPlainNormal() && q->IsPlainNormal()) return {{x, y}, {x + 1, y}};
      }
    // ASSERT macros cannot be used in a function that returns a value. The failure is recorded and
    // the test goes on with (0,0) for both cells.
    ADD_FAILURE() << "no plain neighbours";
    return {};
  }

  BFIngamePhaseFactory factory;
  RecordingScreen screen;
  ScreenServices services;
  RecordingQueue queue;
  // Declared last and so destroyed first, before the factory, services and queue it was given
  // pointers to.
  BFIngameLogicManager logic;
};

TEST_F(InputHandFeedbackTest, OnlyAWallBetweenNeighboursWarnsAtTheSecondCell) {
  StartStage();
  const auto [a, b] = PlainNeighbours();
  // Two rows down in the same column, so it is never next to the first cell.
  const BoardCoord far{a.X, a.Y + 2};
  const int32_t moves = logic.Stage.PlayState.MovesLeft;
  logic.InputState.OnDragStart(UidAt(a));
  logic.InputState.OnDragOver(UidAt(far));
  Frames(2);
  EXPECT_TRUE(queue.SwapWarnings.empty()) << "a swap with a cell that is no neighbour is refused in silence";

  // The second cell lies to the right of this one, so a wall on the left and right sides stands
  // between them. The warning is still expected at the second cell, the one the drag moved onto.
  Board().GetCell(a.X, a.Y)->Walls = CellWallKind::LeftRight;
  logic.InputState.OnDragStart(UidAt(a));
  logic.InputState.OnDragOver(UidAt(b));
  Frames(2);
  ASSERT_EQ(queue.SwapWarnings.size(), 1u);
  EXPECT_EQ(queue.SwapWarnings[0].first, b);
  EXPECT_TRUE(queue.SwapWarnings[0].second) << "the wall's warning";
  // A refused swap costs no move and leaves no turn behind.
  EXPECT_EQ(logic.Stage.PlayState.MovesLeft, moves);
  EXPECT_FALSE(logic.InputState.HasPendingTurn());
}

TEST_F(InputHandFeedbackTest, ADragFromARowOutOfPlayWarnsAtMostOnceASecond) {
  StartStage();
  BFBoardModel& b = Board();
  std::optional<BoardCoord> outside;
  // Looks for an open cell that holds a block but is out of play, in case the stage already has
  // such a row.
  for (int32_t y = b.MinY(); y < b.MaxY() && !outside; ++y)
    for (int32_t x = b.MinX(); x < b.MaxX() && !outside; ++x)
      if (b.IsOpenCell(x, y) && !b.IsPlayableCell(x, y) && b.GetBlock(x, y) != nullptr) outside = BoardCoord{x, y};
  if (!outside) {
    // The stage plays every open row: the lowest one is taken out of play.
    TakeLowestRowOutOfPlay();
    // PlayableMaxY is an exclusive bound, so once the row is out of play it names that very row.
    outside = BoardCoord{b.MinX(), b.PlayableMaxY()};
  }
  ASSERT_NE(b.GetBlock(outside->X, outside->Y), nullptr);
  const uint32_t uid = UidAt(*outside);
  // Asked for after the row may have been taken out, so that the pair is certain to lie in play.
  const auto [inside, unused] = PlainNeighbours();

  logic.InputState.OnDragStart(UidAt(inside));
  Frames(1);
  EXPECT_TRUE(queue.SwapWarnings.empty()) << "a drag in play warns of nothing";
  logic.InputState.OnDragStart(uid);
  Frames(1);
  logic.InputState.OnDragStart(uid);
  // The second drag comes one frame after the first. The 30 frames take about half a second, so
  // its warning would have shown by now if it were going to.
  Frames(30);
  ASSERT_EQ(queue.SwapWarnings.size(), 1u) << "a second drag within the second is quiet";
  EXPECT_EQ(queue.SwapWarnings[0].first, *outside);
  EXPECT_FALSE(queue.SwapWarnings[0].second);
  // 30 and 40 frames at 60 a second are about 1.17 seconds since the first warning, which is just
  // past the limit.
  Frames(40);
  logic.InputState.OnDragStart(uid);
  Frames(1);
  EXPECT_EQ(queue.SwapWarnings.size(), 2u) << "after a second the drag warns again";
}

TEST_F(InputHandFeedbackTest, ATapMarksTheBlockAndASecondTapOrASwapRemovesTheMark) {
  StartStage();
  const auto [a, b] = PlainNeighbours();
  // Drops the calls made while the stage started, so the next comparison sees the tap alone.
  screen.Calls.clear();
  logic.InputState.OnBlockClick(UidAt(a));
  Frames(1);
  // Comparing the whole list also shows that the first tap did not ask for an unmark before the
  // mark.
  EXPECT_EQ(screen.Calls, (std::vector<std::string>{"mark " + std::to_string(a.X) + "," + std::to_string(a.Y)}));
  logic.InputState.OnBlockClick(UidAt(a));
  Frames(1);
  EXPECT_EQ(screen.Calls.back(), "unmark");

  // A marked block and a tap on its neighbour: the mark goes whether the swap is taken or not.
  logic.InputState.OnBlockClick(UidAt(a));
  Frames(1);
  logic.InputState.OnBlockClick(UidAt(b));
  Frames(1);
  EXPECT_EQ(screen.Calls.back(), "unmark");
}

TEST_F(InputHandFeedbackTest, ABoosterEntersSelectModeWhoseCancelLeavesItAndSpendsNothing) {
  StartStage();
  // It has to be the very first call the screen received since the stage began.
  EXPECT_EQ(screen.Calls.front(), "items") << "the booster buttons are refreshed as the input begins";
  screen.Calls.clear();
  // The slot is looked up once and read again after the cancel, so the count checked at the end
  // belongs to the same slot.
  const IngameItemSlot* slot = logic.Players.GetLocal()->Items.FindItem(kBooster);
  ASSERT_NE(slot, nullptr);

  logic.InputState.OnItemClick(kBooster);
  Frames(1);
  ASSERT_TRUE(logic.Stage.PlayState.IsSelectMode);
  EXPECT_EQ(screen.ModeCalls(), (std::vector<std::string>{"start", "item cancel", "no skill cancel",
                                                          "cancel at 0/" + std::to_string(kBooster)}));
  // Swaps wait while a target is chosen.
  const auto [a, b] = PlainNeighbours();
  logic.InputState.OnDragStart(UidAt(a));
  logic.InputState.OnDragOver(UidAt(b));
  Frames(1);
  EXPECT_FALSE(logic.InputState.HasPendingTurn());

  screen.Calls.clear();
  // Cancelling goes through the input state like a tap does and takes effect in the next frame.
  logic.InputState.OnCancelSelectMode();
  Frames(1);
  EXPECT_FALSE(logic.Stage.PlayState.IsSelectMode);
  EXPECT_EQ(screen.ModeCalls(), (std::vector<std::string>{"cancel"}));
  EXPECT_EQ(slot->TotalCount(), 2);
  EXPECT_FALSE(logic.InputState.HasPendingTurn());
}

TEST_F(InputHandFeedbackTest, ATargetTheBoosterDoesNotTakeWarnsAndKeepsSelectMode) {
  StartStage();
  logic.InputState.OnItemClick(kBooster);
  Frames(1);
  ASSERT_TRUE(logic.Stage.PlayState.IsSelectMode);
  BFBoardModel& b = Board();
  // A block out of play is never a target.
  TakeLowestRowOutOfPlay();
  // The row that was just taken out of play, for the reason given at TakeLowestRowOutOfPlay.
  const BoardCoord outside{b.MinX(), b.PlayableMaxY()};
  ASSERT_NE(b.GetBlock(outside.X, outside.Y), nullptr);
  logic.InputState.OnBlockClick(UidAt(outside));
  Frames(1);
  ASSERT_EQ(queue.SelectWarnings.size(), 1u);
  EXPECT_EQ(queue.SelectWarnings[0], outside);
  // A wrong target costs nothing: the mode stays open for another tap and both boosters are still
  // there.
  EXPECT_TRUE(logic.Stage.PlayState.IsSelectMode);
  EXPECT_EQ(logic.Players.GetLocal()->Items.FindItem(kBooster)->TotalCount(), 2);

  // A plain block in play is taken: the booster is used and the mode ends.
  const auto [a, unused] = PlainNeighbours();
  logic.InputState.OnBlockClick(UidAt(a));
  Frames(1);
  // Still the one warning from the first tap, so the accepted target added none.
  EXPECT_EQ(queue.SelectWarnings.size(), 1u);
  EXPECT_FALSE(logic.Stage.PlayState.IsSelectMode);
  EXPECT_EQ(logic.Players.GetLocal()->Items.FindItem(kBooster)->TotalCount(), 1);
}

// The charged weapon's flight plays before the input is taken, once an entry even when the
// screen keeps asking for it.
TEST_F(InputHandFeedbackTest, AChargedWeaponsFlightPlaysOnceAnEntryBeforeTheInput) {
  StartStage();
  // The query says yes every time it is asked. If the flight plays once, it is the phase that
  // holds it back and not the answer.
  logic.Director.SetActiveSkillDirectQuery([] { return true; });
  // StartStage has already been through the input phase without this query, so the stage is sent
  // back to come into InputIdle afresh.
  logic.Flow->ChangePhase(BFIngamePhaseType::PreEndTurn, nullptr);
  ASSERT_TRUE(FramesUntilInput());
  // Half a second of waiting gives a repeated flight time to show up in the count.
  Frames(30);
  EXPECT_EQ(queue.ReadyFlights, 1);
  const auto [a, b] = PlainNeighbours();
  screen.Calls.clear();
  logic.InputState.OnBlockClick(UidAt(a));
  Frames(1);
  EXPECT_FALSE(screen.Calls.empty()) << "the input is taken after the flight";
}

}  // namespace
