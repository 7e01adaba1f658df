/*
 * Drives a stage through synthetic mouse touches as a state machine of three phases. Step looks
 * for a result popup, then for a playable stage, and then goes on with the current phase: Choose
 * picks a move and lays out its touches, Touching sends one touch a call, and Taking watches the
 * stage's move counter to learn whether the move was accepted. A taken move leads back to Choose,
 * and so does a stage that goes away.
 */
#include "game/devtools/stage_clicker.h"

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/ui_camera.h"
#include "engine/render/camera.h"
#include "engine/ui/sprite.h"
#include "game/core/game_constants.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "game/data/tag_categories.h"
#include "game/devtools/headless_stage.h"
#include "game/presentation/view/ui_block.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/model/mission_target.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/scenes/ingame_stage_scene.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

namespace {

bool ResultShown() {
  return BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew) ||
         BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed);
}

// Null while a scene loads, while another kind of scene is current, or until the stage is ready
// with its logic and board. Callers may therefore use Logic() of a returned scene without a check
// of their own.
BFIngameStageScene* ShownStage() {
  BFSceneFrameworkManager* manager = BFSingleton<BFSceneFrameworkManager>::Instance();
  if (manager == nullptr || manager->IsLoading()) return nullptr;
  auto* scene = dynamic_cast<BFIngameStageScene*>(manager->CurrentFramework());
  if (scene == nullptr || !scene->IsReady() || scene->Logic() == nullptr || scene->Board() == nullptr) return nullptr;
  return scene;
}

const engine::Camera* UiCamera() {
  BFUIRoot* root = BFUIRoot::Get();
  engine::UICamera* ui = root != nullptr ? root->UICamera() : nullptr;
  return ui != nullptr ? ui->GetGameObject()->GetComponent<engine::Camera>() : nullptr;
}

std::string CellText(BoardCoord c) { return fmt::format("{},{}", c.X, c.Y); }

// The legal swap that helps least: a special block or a mission's colour in it costs, the
// cheapest first found wins. None when no swap is legal.
std::optional<BFHeadlessStage::Move> LosingMove(BFIngameLogicManager& logic) {
  BFBoardModel& board = logic.Stage.Board;
  BFMatchScanner& scanner = logic.Stage.Scanner;
  const std::vector<BFMissionTarget>& missions = logic.Stage.PlayState.Missions;
  // One block costs 10 when it is not Normal, plus 1 for each mission of its colour, and a swap
  // costs the sum of its two blocks. A special block that matches one mission (11) swapped with a
  // plain block that matches none (0) costs 11. An empty cell counts 100, far more than a special
  // block.
  auto cost = [&](const BFBoardBlock* b) {
    if (b == nullptr) return 100;
    int32_t c = b->Kind != BlockKind::Normal ? 10 : 0;
    for (const BFMissionTarget& m : missions)
      if (m.Color == b->Color) ++c;
    return c;
  };
  std::optional<BFHeadlessStage::Move> best;
  int32_t bestCost = 0;
  for (int32_t y = 0; y < board.Height(); ++y)
    for (int32_t x = 0; x < board.Width(); ++x)
      for (const BoardCoord b : {BoardCoord{x + 1, y}, BoardCoord{x, y + 1}}) {
        const BoardCoord a{x, y};
        // Pairing each cell only with its neighbours at x + 1 and y + 1 meets every adjacent pair
        // once. In the last column or row b lies one past the board, so the cell test has to stay
        // ahead of the wall test, the scanner and GetBlock.
        if (!board.IsPlayableCell(a.X, a.Y) || !board.IsPlayableCell(b.X, b.Y) || board.HasWallBetween(a, b)) continue;
        if (!scanner.IsValidSwap(a, b)) continue;
        const int32_t c = cost(board.GetBlock(a.X, a.Y)) + cost(board.GetBlock(b.X, b.Y));
        // Costs are never negative, so the starting bestCost of 0 could not be beaten; the test
        // for an empty best lets the first legal swap in.
        if (!best || c < bestCost) {
          best = BFHeadlessStage::Move{false, a, b};
          bestCost = c;
        }
      }
  return best;
}

}  // namespace

// The run function holds the clicker by shared_ptr, so its phase and pending touches last from one
// call to the next. Copies of the spec share that one clicker.
engine::ScriptCommandSpec BFStageClicker::ScriptCommand(bool lose) {
  engine::ScriptCommandSpec spec;
  auto clicker = std::make_shared<BFStageClicker>(lose);
  spec.run = [clicker](engine::ScriptCall& call) {
    if (call.first) clicker->Restart();
    return clicker->Step(call.reason);
  };
  spec.check = [](const std::vector<std::string>& args) {
    return args.size() <= 1 ? std::string() : std::string("takes at most a timeout (N frames or Ts)");
  };
  spec.timeout = {engine::ScriptDelay::Kind::Seconds, kDefaultTimeoutSeconds};
  spec.timeoutArgument = 0;
  return spec;
}

void BFStageClicker::Restart() {
  m_Phase = Phase::Choose;
  m_Gesture.clear();
  m_NextTouch = 0;
  m_IdleFrames = 0;
  m_Move.clear();
  m_Played = 0;
}

engine::ScriptStepState BFStageClicker::Step(std::string& reason) {
  // Asked before the stage is looked up, so a result ends the run in whatever phase the clicker
  // is.
  if (ResultShown()) {
    reason = fmt::format("the result shows after {} move{}", m_Played, m_Played == 1 ? "" : "s");
    return engine::ScriptStepState::Done;
  }
  BFIngameStageScene* scene = ShownStage();
  if (scene == nullptr) {
    // A touch begun on a stage that went is let go where it is, not finished on another.
    if (m_Phase == Phase::Touching && m_NextTouch > 0)
      engine::InputSystem::Get().PushPointerUp(engine::InputSystem::kMouseId, m_Gesture[m_NextTouch - 1].At);
    // The old gesture may stay in m_Gesture, as Choose rebuilds it before Touching reads it again.
    m_Phase = Phase::Choose;
    reason = "the InGame scene shows no stage";
    return engine::ScriptStepState::Waiting;
  }
  BFIngameLogicManager& logic = *scene->Logic();
  switch (m_Phase) {
    case Phase::Choose:
      return Choose(*scene, reason);
    case Phase::Touching: {
      // The index is in range: Choose enters this phase with at least a Down and an Up queued, and
      // sending the last touch leaves it. A drag is 8 touches (Down, 6 moves, Up) and so takes 8
      // calls, a tap takes 2.
      const Touch& touch = m_Gesture[m_NextTouch++];
      engine::InputSystem& input = engine::InputSystem::Get();
      if (touch.What == Touch::Kind::Down)
        input.PushPointerDown(engine::InputSystem::kMouseId, touch.At);
      else if (touch.What == Touch::Kind::Move)
        input.PushPointerMove(engine::InputSystem::kMouseId, touch.At);
      else
        input.PushPointerUp(engine::InputSystem::kMouseId, touch.At);
      if (m_NextTouch == m_Gesture.size()) {
        m_Phase = Phase::Taking;
        m_IdleFrames = 0;
      }
      reason = fmt::format("touching the move {}", m_Move);
      return engine::ScriptStepState::Waiting;
    }
    case Phase::Taking:
      // A counter that differs from the value Choose saved shows that the stage spent the move.
      // Moves are counted only here, so a refused one does not add to MovesPlayed.
      if (logic.Stage.PlayState.MovesUsed != m_MovesBefore) {
        ++m_Played;
        m_Phase = Phase::Choose;
        reason = fmt::format("the move {} plays", m_Move);
        return engine::ScriptStepState::Waiting;
      }
      // The stage may take a few frames to pick the move up; one that goes on waiting for
      // a move refused it, and touching it again would refuse it again.
      if (BFHeadlessStage::IsWaitingForInput(logic) && ++m_IdleFrames > kTakeFrames) {
        // Only calls that find the stage waiting raise m_IdleFrames, so a busy stage does not use
        // up the limit. With kTakeFrames at 60 the 61st such call fails.
        reason = fmt::format("the stage did not take the move {}: it still waits for a move {} frames after the touch",
                             m_Move, kTakeFrames);
        return engine::ScriptStepState::Failed;
      }
      reason = fmt::format("the stage takes the move {}", m_Move);
      return engine::ScriptStepState::Waiting;
  }
  return engine::ScriptStepState::Waiting;
}

// Picks the next move and turns it into touches. What may pass by itself (a busy stage, locked
// input, a covered cell) gives Waiting, and the next call starts over with a fresh choice. A
// missing computer player, move or camera gives Failed.
engine::ScriptStepState BFStageClicker::Choose(BFIngameStageScene& scene, std::string& reason) {
  BFIngameLogicManager& logic = *scene.Logic();
  if (!BFHeadlessStage::IsWaitingForInput(logic)) {
    reason = fmt::format("the stage is not waiting for a move (phase {})",
                         static_cast<int32_t>(logic.Flow ? logic.Flow->CurrentPhaseType() : BFIngamePhaseType::None));
    return engine::ScriptStepState::Waiting;
  }
  engine::InputSystem& input = engine::InputSystem::Get();
  if (input.IsLocked()) {
    reason = "input is locked";
    return engine::ScriptStepState::Waiting;
  }
  // Checked in losing mode too, because the computer player is the fallback when LosingMove finds
  // no legal swap.
  if (BFHeadlessStage::Computer(logic) == nullptr) {
    reason = "the stage has no computer player (its profile is not in the computer player's table)";
    return engine::ScriptStepState::Failed;
  }
  std::optional<BFHeadlessStage::Move> move = m_Lose ? LosingMove(logic) : std::nullopt;
  if (!move) move = BFHeadlessStage::ComputerMove(logic);
  if (!move) {
    reason = "the computer player finds no move on the board";
    return engine::ScriptStepState::Failed;
  }
  m_Move = move->Tap ? "tap " + CellText(move->A) : CellText(move->A) + " onto " + CellText(move->B);

  const engine::Camera* camera = UiCamera();
  if (camera == nullptr) {
    reason = "no UI camera shows the board";
    return engine::ScriptStepState::Failed;
  }
  const BFBoardLayout& layout = scene.Layout();
  auto onScreen = [&](BoardCoord c) {
    const engine::Vector2 world = layout.CellToWorld(static_cast<float>(c.X), static_cast<float>(c.Y));
    const engine::Vector3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
    return engine::Vector2{p.x, p.y};
  };
  const engine::Vector2 from = onScreen(move->A);
  const engine::Vector2 to = onScreen(move->B);

  // The touch must land on the block the move starts from, as a player's would.
  const BFBoardBlock* block = logic.Stage.Board.GetBlock(move->A.X, move->A.Y);
  const BFUIBlock* widget = block != nullptr ? scene.Blocks().FindByUid(block->Uid) : nullptr;
  if (widget == nullptr || widget->DragColliderWidget() == nullptr) {
    reason = fmt::format("no block widget shows the cell {}", CellText(move->A));
    return engine::ScriptStepState::Waiting;
  }
  // The hit object must be this very widget's collider, since anything drawn over the cell would
  // take the touch instead. Waiting gives whatever covers it time to go.
  const engine::GameObject* top = input.HitTest(from);
  if (top != widget->DragColliderWidget()->GetGameObject()) {
    reason = top != nullptr ? fmt::format("'{}' is on top of the cell {}", top->Name(), CellText(move->A))
                            : fmt::format("nothing is hit at the cell {}", CellText(move->A));
    return engine::ScriptStepState::Waiting;
  }

  m_Gesture.clear();
  m_Gesture.push_back({Touch::Kind::Down, from});
  // Move i lies i/6 of the way along. For cells 60 pixels apart the moves land at 10, 20 and so on
  // to 60, so the pointer is on the target cell before it is let go. The float cast keeps i / 6
  // from being cut to 0.
  if (!move->Tap)
    for (int32_t i = 1; i <= kDragSteps; ++i)
      m_Gesture.push_back({Touch::Kind::Move, from + (to - from) * (static_cast<float>(i) / kDragSteps)});
  m_Gesture.push_back({Touch::Kind::Up, move->Tap ? from : to});
  m_NextTouch = 0;
  // Saved before the first touch goes out, because Taking compares the counter with it.
  m_MovesBefore = logic.Stage.PlayState.MovesUsed;
  m_Phase = Phase::Touching;
  // The touch goes down before this frame.
  return Step(reason);
}
