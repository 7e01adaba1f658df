#pragma once
// A content stage prepared and shown before it starts, as the in-game scene sets it up: the
// logic manager with the stage's own phases (not instant), the board's block views and handlers
// attached to its director, and an engine whose frames resume the routines the stage start runs
// (on a host of the test's). The registry starts empty, as a fresh stage's does.
#include "engine/core/game_object.h"
#include "game/devtools/headless_stage.h"
#include "game/stage/ingame_phase_factory.h"
#include "game/stage/stage_launcher.h"
#include "tests/game/presentation/handlers/handler_fixture.h"
#include "tests/support/devtools/headless_play_fixture.h"
#include "tests/support/engine_fixture.h"

#include <memory>
#include <set>
#include <string>

namespace handlers_test {

class ShownStageStartTest : public engine::testing::EngineTest {
 protected:
  ShownStageStartTest() {
    m_Host = engine::GameObject::Create("host")->AddComponent<engine::testing::Plain>();
    Logic.SetTables(golden_test::CommonTable().get(), nullptr);
    Logic.Setup(&m_Factory);
  }
  ~ShownStageStartTest() override {
    Present.reset();
    Logic.Release();
  }

  // The stage from its own launch record, or from the one given (a resumed stage's).
  bool Prepare(uint32_t uid, int32_t seed, std::shared_ptr<StageStartInfo> start = nullptr) {
    m_Stage = golden_test::ContentStage(uid);
    if (m_Stage == nullptr) {
      ADD_FAILURE() << "no stage " << uid;
      return false;
    }
    if (start == nullptr) {
      start = std::make_shared<StageStartInfo>();
      BFStageLauncher::FillFromStage(*start, *m_Stage, false, 0);
      start->PlayerSetup = PlayerSetup;
    }
    std::string error;
    if (!Logic.PrepareStage(std::move(start), *m_Stage, seed, &error)) {
      ADD_FAILURE() << "stage " << uid << ": " << error;
      return false;
    }
    Present = std::make_unique<Presentation>(Logic.Director, Logic.Stage.Board, &Logic.Stage.PlayState,
                                             &Logic.Stage.Properties());
    Present->Views.ReleaseAllViews();
    Logic.SetRoutineHost(m_Host);
    return true;
  }

  // One rendered frame: the engine's (routines), the logic's, then the views'.
  void Frame() {
    engine().Tick();
    Logic.FrameStep(m_Clock.Delta);
    for (const BFDirectHandler* h : Present->Render.Running()) Played.insert(h->GetEventType());
    Present->Views.UpdateFrame(m_Clock.Delta, m_Clock.Delta);
  }
  // Frames until the stage waits for a move; false past the limit.
  bool FramesUntilInput(int32_t limit = 3000) {
    for (int32_t i = 0; i < limit; ++i) {
      if (BFHeadlessStage::IsWaitingForInput(Logic) && !Logic.Director.IsBusy()) return true;
      Frame();
    }
    return false;
  }
  BFIngamePhaseType Phase() const { return Logic.Flow ? Logic.Flow->CurrentPhaseType() : BFIngamePhaseType::None; }
  // Blocks of the whole grid, each of which gets a view.
  int32_t BlockCount() const {
    int32_t n = 0;
    const BFBoardModel& board = Logic.Stage.Board;
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x) n += board.GetBlock(x, y) != nullptr;
    return n;
  }
  BFBlockView* ViewAt(int32_t x, int32_t y) const {
    const BFBoardBlock* block = Logic.Stage.Board.GetBlock(x, y);
    return block != nullptr ? Present->Views.FindByUid(block->Uid) : nullptr;
  }

  BFIngameLogicManager Logic;
  std::unique_ptr<Presentation> Present;
  // The weapon, boosts and items the player brings (their tables published by the test).
  StagePlayerSetup PlayerSetup;
  // Kinds of every handler seen running.
  std::set<BFRenderEventType> Played;

 private:
  ManualFrameClock m_Clock;
  BFIngamePhaseFactory m_Factory;
  std::shared_ptr<BFStageData> m_Stage;
  engine::testing::Plain* m_Host = nullptr;
};

}  // namespace handlers_test
