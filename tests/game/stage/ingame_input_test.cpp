// The input state turns touches into commands and the queue runs them against the phase machine
// in order; the turn record's reads are bounded.
#include "game/stage/ingame_input.h"

#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_phase.h"
#include "game/stage/ingame_player.h"
#include "game/stage/stage_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using T = BFIngamePhaseType;

// An input phase that notes what reaches it.
class NotingInput final : public BFIngameInputPhase {
 public:
  // The log is borrowed, so it must outlive each phase that writes to it.
  explicit NotingInput(std::vector<std::string>* log) : m_Log(log) {}
  void EndInput(const std::string&) override {}
  void ApplySwap(BoardCoord, BoardCoord) override {}
  void UseItemAt(uint32_t, BoardCoord, BoardCoord) override {}
  void RequestSwap(uint32_t a, uint32_t b) override { Note("swap " + std::to_string(a) + ">" + std::to_string(b)); }
  void OnDragStart(uint32_t uid) override { Note("drag " + std::to_string(uid)); }
  // The comma expression writes the note and then yields true. OnBlockTapUnhandled writes nothing,
  // so a tap that went there would leave no entry.
  bool OnBlockTap(uint32_t uid) override { return Note("tap " + std::to_string(uid)), true; }
  void OnBlockTapUnhandled(uint32_t) override {}
  void OnSkillButton(bool) override { Note("skill"); }
  void OnItemButton(uint32_t id) override { Note("item " + std::to_string(id)); }
  void UseSkillForAI(uint32_t, uint32_t, uint32_t) override {}
  void CancelSelectMode() override { Note("cancel"); }
  void BuyItemFromShop(uint32_t, int32_t) override {}
  void AddPurchasedItem(uint32_t, int32_t, uint32_t) override {}
  bool ReplayCommand(const IngameCommand&) override { return false; }
  void Revive(const std::string&, bool) override {}

 protected:
  bool OnEnter(const PhaseEnterMessage*) override { return true; }
  void OnExit() override {}
  void Step() override {}

 private:
  void Note(std::string text) { m_Log->push_back(std::move(text)); }
  std::vector<std::string>* m_Log;
};

class IdlePhase final : public BFIngamePhase {
 protected:
  bool OnEnter(const PhaseEnterMessage*) override { return true; }
  void OnExit() override {}
  void Step() override {}
};

class Factory final : public IBFIngamePhaseFactory {
 public:
  explicit Factory(std::vector<std::string>* log) : m_Log(log) {}
  std::unique_ptr<BFIngamePhase> CreatePhase(T type) override {
    // Just InputIdle gets the noting phase; other types get a silent IdlePhase, so the log holds
    // nothing but what reached the input phase.
    if (type == T::InputIdle) return std::make_unique<NotingInput>(m_Log);
    return std::make_unique<IdlePhase>();
  }

 private:
  std::vector<std::string>* m_Log;
};

class IngameInputTest : public ::testing::Test {
 protected:
  // The order follows the pointers: the flow needs its factory before ChangePhase can make a
  // phase, the queue needs the flow, and the input state needs the queue. Setup is checked with
  // EXPECT because the ASSERT macros return from the function, which a constructor does not allow.
  IngameInputTest() {
    BFIngameFlowSetup setup;
    setup.Factory = &factory;
    setup.Players = &players;
    EXPECT_TRUE(flow.Setup(setup));
    flow.ChangePhase(T::InputIdle, nullptr);
    queue.Setup(&flow);
    input.Setup(&queue, &players);
  }
  // The input state holds the address of the list, so a player added here counts for the touches
  // that come afterwards.
  void AddLocalPlayer() {
    auto player = std::make_unique<IngamePlayer>();
    player->Init(IngamePlayerKind::Me, "1");
    players.Add(std::move(player));
  }

  // Declared first because the factory takes its address, and because members are destroyed in
  // reverse order, which keeps the log alive past the factory and the flow.
  std::vector<std::string> log;
  Factory factory{&log};
  BFIngameFlowTimed flow;
  IngamePlayerList players;
  IngameInputQueue queue;
  IngameInputState input;
};

TEST_F(IngameInputTest, ADragOverItsNeighbourSwapsAtOnceAndADragBackOrWithoutASourceQueuesNothing) {
  AddLocalPlayer();
  input.OnDragStart(5);
  input.OnDragOver(5);
  // The empty log also shows that the drag start from 5 is still waiting in the queue.
  EXPECT_TRUE(log.empty()) << "the drag back onto its own block is no swap";
  input.OnDragOver(6);
  // The drag over runs the queue at once: the drag start, then the swap.
  EXPECT_EQ((std::vector<std::string>{"drag 5", "swap 5>6"}), log);
  log.clear();
  input.ClearDragSource();
  input.OnDragOver(7);
  // Without this run a wrongly queued swap would stay pending and the empty log would prove
  // nothing.
  queue.Execute();
  EXPECT_TRUE(log.empty());
}

// Five touches go in and two notes come out: the drag over, the item click and the cancel leave no
// trace while the player list is empty.
TEST_F(IngameInputTest, WithoutALocalPlayerOnlyTheDragStartAndTheSharedButtonsAreQueued) {
  input.OnDragStart(5);
  input.OnDragOver(6);
  input.OnItemClick(30);
  input.OnCancelSelectMode();
  input.OnSkillClick();
  queue.Execute();
  EXPECT_EQ((std::vector<std::string>{"drag 5", "skill"}), log);
}

TEST_F(IngameInputTest, CommandsOfOneFrameRunInTheOrderTheyCame) {
  AddLocalPlayer();
  input.OnBlockClick(3);
  input.OnBlockClick(4);
  input.OnItemClick(30);
  input.OnCancelSelectMode();
  EXPECT_TRUE(log.empty()) << "nothing runs before the queue";
  queue.Execute();
  EXPECT_EQ((std::vector<std::string>{"tap 3", "tap 4", "item 30", "cancel"}), log);
  EXPECT_EQ(queue.PendingCount(), 0);
}

TEST_F(IngameInputTest, TheTurnRecordKnowsSwapsAndTapsAndReadsNothingOutsideItsList) {
  EXPECT_FALSE(input.HasSwapOrSelect());
  input.SetSwapCells({1, 2}, {2, 2});
  EXPECT_TRUE(input.HasSwapOrSelect());
  // Clearing the swap cells first lets the next check show that a selected cell is enough by
  // itself.
  input.ResetCells();
  input.SetSelectedCell({0, 4});
  EXPECT_TRUE(input.HasSwapOrSelect());
  // The pair adds two entries, with 12 at index 1, so -1 and 2 are the nearest indexes outside the
  // list; both read as 0.
  input.AddSwappedPair(11, 12);
  EXPECT_EQ(input.SelectedCount(), 2);
  EXPECT_EQ(input.GetSelectedUid(1), 12u);
  EXPECT_EQ(input.GetSelectedUid(-1), 0u);
  EXPECT_EQ(input.GetSelectedUid(2), 0u);
  input.TurnCount = BFTurnCountType::DecTurn;
  // ResetInput empties the selected list but leaves TurnCount as it was; it takes ResetTurn to
  // drop the pending turn.
  input.ResetInput();
  EXPECT_TRUE(input.HasPendingTurn()) << "a stage start keeps the turn kind";
  EXPECT_EQ(input.SelectedCount(), 0);
  input.ResetTurn();
  EXPECT_FALSE(input.HasPendingTurn());
  EXPECT_FALSE(input.HasSwapOrSelect());
}

}  // namespace
