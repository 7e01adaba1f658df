#pragma once
// Content stages in headless play: a turn driver on a stage, the careless player that always
// takes the first legal swap, and the computer player.
#include "tests/support/stage/golden_fixture.h"

#include "game/core/game_constants.h"
#include "game/devtools/auto_player.h"
#include "game/devtools/headless_stage.h"

#include <memory>

namespace golden_test {

using Outcome = BFHeadlessStage::SwapOutcome;

inline std::shared_ptr<BFIngameCommonCategory> CommonTable() {
  return std::dynamic_pointer_cast<BFIngameCommonCategory>(Tables()->GetCategory("IngameCommonCategory"));
}

inline std::shared_ptr<BFAICategory> AITable() {
  return std::dynamic_pointer_cast<BFAICategory>(Tables()->GetCategory("AICategory"));
}

// The stage set up for a seed; null (and a failure) when it is missing or does not build.
inline std::unique_ptr<BFHeadlessStage> DriveStage(uint32_t uid, int32_t seed) {
  std::shared_ptr<BFStageData> stage = ContentStage(uid);
  auto driver = std::make_unique<BFHeadlessStage>(nullptr, CommonTable().get());
  std::string error;
  if (stage == nullptr || !driver->SetupStage(*stage, seed, &error)) {
    ADD_FAILURE() << "stage " << uid << " seed " << seed << ": " << error;
    return nullptr;
  }
  return driver;
}

// The first legal swap, rows top down, each cell with its right and then its lower neighbour;
// outcome NoMatch when the board offers none.
inline BFHeadlessStage::MoveResult PlayFirstLegalSwap(BFHeadlessStage& driver) {
  BFBoardModel& board = driver.Board();
  for (int32_t y = board.MinY(); y < board.PlayableMaxY(); ++y)
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
      for (BoardCoord to : {BoardCoord{x + 1, y}, BoardCoord{x, y + 1}}) {
        const auto move = driver.PlayMove({x, y}, to);
        if (move.Outcome == Outcome::Played) return move;
      }
  return {};
}

// A whole game of the computer player on the driver's stage.
inline BFAutoPlayer::GameResult PlayComputerGame(BFHeadlessStage& driver) {
  BFAutoPlayer player(AITable(), AITable()->GetDataByUID(GameConstants::DefaultAIUID));
  player.Attach(driver);
  return player.PlayGame();
}

}  // namespace golden_test
