#pragma once
// Content stages in headless play: a turn driver on a stage, the careless player that always
// takes the first legal swap, and the stage's computer player.
#include "tests/support/stage/golden_fixture.h"

#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/devtools/headless_stage.h"
#include "game/stage/ai_player.h"

#include <memory>

namespace golden_test {

using Outcome = BFHeadlessStage::SwapOutcome;

inline std::shared_ptr<BFIngameCommonCategory> CommonTable() {
  return std::dynamic_pointer_cast<BFIngameCommonCategory>(Tables()->GetCategory("IngameCommonCategory"));
}

inline std::shared_ptr<BFAICategory> AITable() {
  return std::dynamic_pointer_cast<BFAICategory>(Tables()->GetCategory("AICategory"));
}

// A computer player table of a test's own, published while the object lives; the stages built
// meanwhile take their computer player from it.
class ScopedComputerTable {
 public:
  explicit ScopedComputerTable(std::shared_ptr<BFAICategory> table) : m_Previous(BFSingleton<BFAICategory>::Shared()) {
    BFSingleton<BFAICategory>::SetInstance(std::move(table));
  }
  ~ScopedComputerTable() { BFSingleton<BFAICategory>::SetInstance(m_Previous); }
  ScopedComputerTable(const ScopedComputerTable&) = delete;
  ScopedComputerTable& operator=(const ScopedComputerTable&) = delete;

 private:
  std::shared_ptr<BFAICategory> m_Previous;
};

// A profile under the stage's default profile uid with one block control: the least a
// computer player plays by.
inline std::shared_ptr<BFAIData> PlainProfile(float missRate = 0.0f) {
  auto profile = std::make_shared<BFAIData>();
  profile->UID = GameConstants::DefaultAIUID;
  profile->MissRate = missRate;
  profile->AIBlockControlDataList.push_back(std::make_shared<BFAIBlockControlData>());
  return profile;
}

// The stages built afterwards take their computer player from the content's table, unless a
// test published its own.
inline void PublishComputerTable() {
  if (BFSingleton<BFAICategory>::Shared() == nullptr) BFSingleton<BFAICategory>::SetInstance(AITable());
}

// The stage set up for a seed; null (and a failure) when it is missing or does not build.
inline std::unique_ptr<BFHeadlessStage> DriveStage(uint32_t uid, int32_t seed) {
  PublishComputerTable();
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
inline BFHeadlessStage::GameResult PlayComputerGame(BFHeadlessStage& driver) { return driver.PlayComputerGame(); }

}  // namespace golden_test
