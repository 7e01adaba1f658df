/*
 * Plays a stage without a person: it gathers the swaps and bomb moves the board allows, lets the
 * evaluator pick one, and carries it out through the stage driver until the game ends. Attach
 * comes first and lends the player the stage's own objects, so the stage must outlive the
 * attachment; Detach or the destructor ends it. Attached to bare game logic the player can only
 * choose moves, since playing a game needs the driver. Move groups live from CollectMoves to the
 * next ReleaseMoves, and only coordinates and the tap flag leave ChooseMove.
 */
#include "game/devtools/auto_player.h"

#include "game/data/tag_categories.h"
#include "game/devtools/headless_stage.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/match_records.h"
#include "game/stage/ingame_player.h"

#include <fmt/format.h>

#include <algorithm>

BFAutoPlayer::BFAutoPlayer(std::shared_ptr<const BFAICategory> pointTable, std::shared_ptr<const BFAIData> profile)
    : m_PointTable(std::move(pointTable)), m_Profile(std::move(profile)) {
  m_Evaluator.SetSimulator(&m_Simulator);
}

BFAutoPlayer::~BFAutoPlayer() { Detach(); }

void BFAutoPlayer::Attach(BFHeadlessStage& driver) {
  Attach(driver.Logic);
  // Set after the other Attach, because that one starts with Detach, which clears m_Driver when a
  // stage was still attached.
  m_Driver = &driver;
}

void BFAutoPlayer::Attach(BFIngameLogicManager& logic) {
  Detach();
  m_Logic = &logic;
  BFStageBoardBuilder& stage = logic.Stage;
  std::shared_ptr<const BFAIBlockControlData> control;
  // Only the first entry counts; without a profile, or with an empty list, the evaluator is
  // started with a null control.
  if (m_Profile && !m_Profile->AIBlockControlDataList.empty()) control = m_Profile->AIBlockControlDataList.front();
  // The player's own draws, so the stage's generator sees only what the rules draw and the game
  // replays from its commands alone.
  m_Random.SetSeed(stage.Random.Seed());
  m_Evaluator.Init(&stage.PlayState, nullptr, nullptr, &stage.Board, &m_Random, &stage.Scanner, nullptr, &stage.System,
                   m_Profile, control);
  // The evaluator's own lookup reads the program-wide table; this player brings its own.
  m_Evaluator.PointTable = m_PointTable;
}

void BFAutoPlayer::Detach() {
  if (m_Logic == nullptr) return;
  // Has to run while m_Logic is still set, since it clears the scanner's results through it.
  ReleaseMoves();
  m_Evaluator.Release();
  m_Logic = nullptr;
  m_Driver = nullptr;
}

const char* BFAutoPlayer::GameEndText(GameEnd end) {
  switch (end) {
    case GameEnd::Cleared:
      return "cleared";
    case GameEnd::OutOfMoves:
      return "failed: out of moves";
    case GameEnd::NoMove:
      return "failed: no move left";
    case GameEnd::Fault:
      return "fault";
    case GameEnd::Stopped:
      return "stopped";
  }
  return "unknown";
}

void BFAutoPlayer::CollectMoves() {
  ReleaseMoves();
  BFBoardModel& board = m_Logic->Stage.Board;
  BFMatchScanner& scanner = m_Logic->Stage.Scanner;
  const int32_t maxY = board.PlayableMaxY();
  // Groups reach m_Moves from two sources: these come from the scanner and are given up through
  // ClearResults, while the bomb groups are taken from the pool and also kept in m_BombMoves so
  // that ReleaseMoves can return them.
  m_Moves = scanner.FindMovesPerDirection(board.MinX(), board.MaxX(), board.MinY(), maxY, true);

  auto addBomb = [&](BoardCoord source, BoardCoord bomb) {
    MatchGroup* group = MatchGroup::Take();
    group->Set(MatchShape::Active, std::nullopt, 0, source, bomb, nullptr);
    group->Origin = bomb;
    m_BombMoves.push_back(group);
    m_Moves.push_back(group);
  };
  // Most boards hold no gimmick bomb: one look at the kinds spares the walk of the window.
  const bool anyBomb = std::any_of(board.Blocks().begin(), board.Blocks().end(), [](const BFBoardBlock* b) {
    return b != nullptr && BFBoardBlock::IsGimmickKind(b->Kind) && BFBoardBlock::IsGimmickBombKind(b->Kind);
  });
  if (!anyBomb) return;
  // Upper bounds are exclusive. A bomb at 3,4 adds a tap from 3,4 to 3,4 and up to four swaps,
  // from 2,4, 4,4, 3,3 and 3,5. Neighbours are not checked against the window here; CanSwapInto
  // decides on them.
  for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
    for (int32_t y = board.MinY(); y < maxY; ++y) {
      const BFBoardBlock* block = board.GetBlock(x, y);
      // Only a gimmick can be an active bomb: the kind is the cheap look, first.
      if (block == nullptr || !BFBoardBlock::IsGimmickKind(block->Kind) || !block->IsActiveGimmickBomb() ||
          !board.IsPlayableCell(x, y))
        continue;
      const BoardCoord cell{x, y};
      addBomb(cell, cell);
      for (BoardCoord n : {BoardCoord{x - 1, y}, BoardCoord{x + 1, y}, BoardCoord{x, y - 1}, BoardCoord{x, y + 1}})
        if (board.CanSwapInto(block, n.X, n.Y)) addBomb(n, cell);
    }
}

void BFAutoPlayer::ReleaseMoves() {
  for (MatchGroup* group : m_BombMoves) MatchGroup::Release(group);
  m_BombMoves.clear();
  m_Moves.clear();
  if (m_Logic != nullptr) m_Logic->Stage.Scanner.ClearResults();
}

std::optional<BFAutoPlayer::Move> BFAutoPlayer::ChooseMove() {
  if (m_Logic == nullptr) return std::nullopt;
  CollectMoves();
  std::optional<Move> move;
  if (!m_Moves.empty()) {
    m_Evaluator.BuildFromMoves(m_Moves);
    const SwapSimulationTally* best = m_Evaluator.ChooseBest(BFAIStrategyType::Block);
    if (best != nullptr && !best->Groups.empty()) {
      const MatchGroup& group = *best->Groups.front();
      // Source equal to target marks a tap, as CollectMoves wrote it: 3,4 to 3,4 is a tap, 2,4 to
      // 3,4 a swap. Active alone is not enough, because swapped bombs carry that shape too.
      move = Move{group.Shape == MatchShape::Active && group.Source == group.Target, group.Source, group.Target};
    }
  }
  ReleaseMoves();
  return move;
}

// A negative moveLimit means no limit. It is compared with the stage's total MovesUsed, so with 3
// moves already used a limit of 5 leaves two more. Every exit after the driver check goes through
// finish, which reads the figures at that moment.
BFAutoPlayer::GameResult BFAutoPlayer::PlayGame(int32_t moveLimit) {
  GameResult game;
  if (m_Driver == nullptr) {
    game.FaultText = "no stage to play";
    return game;
  }
  BFStagePlayState& play = m_Driver->PlayState();
  auto finish = [&](GameEnd end) {
    game.End = end;
    game.MovesUsed = play.MovesUsed;
    game.Score = play.GradePoint;
    // The stage also fires a charged weapon skill of its own; every use counts.
    game.SkillsUsed = play.GetSkillUseCount();
    game.BoostsUsed = play.IsBoostApplied && m_Driver->Logic.Players.GetLocal() != nullptr &&
                      m_Driver->Logic.Players.GetLocal()->Items.BoostSkillCount() > 0;
    for (int32_t i = 0; i < play.MissionCount(); ++i) {
      const BFMissionTarget* m = play.GetMission(i);
      game.Missions.emplace_back(m->Collected, m->Target);
    }
    return game;
  };
  // A stage can never take more moves than it has; the bound only guards a stage whose moves
  // are refilled by its rules.
  for (int32_t turn = 0; turn < BFHeadlessStage::kStepLimit; ++turn) {
    if (play.AllMissionsComplete() || m_Driver->IsEnded()) {
      // Completed missions win over an ended stage, so a last move that completes them still
      // counts as cleared.
      if (!play.AllMissionsComplete()) return finish(play.IsNoMoveDraw ? GameEnd::NoMove : GameEnd::OutOfMoves);
      const int32_t before = play.GradePoint;
      if (m_Driver->PlayFinishTime().Unsettled) {
        game.FaultText = "the finish time did not settle";
        return finish(GameEnd::Fault);
      }
      // Going from 1200 to 1500 points gives a bonus of 300; finish reads Score afterwards, so
      // Score includes the bonus.
      game.FinishBonus = play.GradePoint - before;
      return finish(GameEnd::Cleared);
    }
    if (play.MovesLeft <= 0) return finish(GameEnd::OutOfMoves);
    if (moveLimit >= 0 && play.MovesUsed >= moveLimit) return finish(GameEnd::Stopped);
    // A used skill starts a new turn, so the end checks run again before a move is chosen.
    if (TryWeaponSkill()) continue;
    const std::optional<Move> move = ChooseMove();
    if (!move) return finish(GameEnd::NoMove);
    const BFHeadlessStage::MoveResult result =
        move->Tap ? m_Driver->PlayTap(move->A) : m_Driver->PlayMove(move->A, move->B);
    if (result.Outcome != BFHeadlessStage::SwapOutcome::Played) {
      game.FaultText = fmt::format("the chosen move {},{} {},{} was refused: {}", move->A.X, move->A.Y, move->B.X,
                                   move->B.Y, BFHeadlessStage::OutcomeText(result.Outcome));
      return finish(GameEnd::Fault);
    }
    if (result.Unsettled) {
      game.FaultText = fmt::format("the move {},{} {},{} did not settle", move->A.X, move->A.Y, move->B.X, move->B.Y);
      return finish(GameEnd::Fault);
    }
  }
  game.FaultText = "the stage did not end";
  return finish(GameEnd::Fault);
}

bool BFAutoPlayer::TryWeaponSkill() {
  IngamePlayer* local = m_Driver->Logic.Players.GetLocal();
  BFSkillSlot* slot = local != nullptr ? local->Items.WeaponSkillAt(0) : nullptr;
  if (slot == nullptr || !slot->HasSkillData() || !slot->IsCharged() || !m_Driver->PlayState().IsSkillEnabled)
    return false;
  const int32_t usesBefore = m_Driver->PlayState().GetSkillUseCount();
  // A skill without a target needs none; one with targets takes the first blocks it accepts.
  uint32_t first = 0, second = 0;
  if (slot->ActivateType() == BFSkillActivateType::Select && !slot->IsSelectRandom()) {
    BFSkillExecutor& skills = m_Driver->Logic.Rules.Skills;
    BFBoardModel& board = m_Driver->Board();
    for (int32_t y = board.MinY(); y < board.PlayableMaxY() && second == 0; ++y)
      for (int32_t x = board.MinX(); x < board.MaxX() && second == 0; ++x) {
        const BFBoardBlock* block = board.GetBlock(x, y);
        if (block == nullptr || !board.IsPlayableCell(x, y)) continue;
        if (first == 0) {
          if (skills.CanFirstTarget(slot, block->Uid)) {
            first = block->Uid;
            // The 1 is a marker here, not a target: it ends both loops and is turned back into 0
            // before the command is sent.
            if (!slot->IsSelectTwice()) second = 1;
          }
        } else if (block->Uid != first && skills.CanSecondTarget(slot, first, block->Uid)) {
          second = block->Uid;
        }
      }
    if (first == 0) return false;
    if (second == 1) second = 0;
  }
  const BFHeadlessStage::MoveResult result =
      m_Driver->PlayCommand(BFInputCommandType::ExecuteSkillForAI, slot->SkillUid(), first, second);
  // The use count has to rise as well: a command that was accepted without using the skill could
  // otherwise be repeated turn after turn up to the step limit, with no move played.
  return result.Outcome == BFHeadlessStage::SwapOutcome::Played && !result.Unsettled &&
         m_Driver->PlayState().GetSkillUseCount() > usesBefore;
}
