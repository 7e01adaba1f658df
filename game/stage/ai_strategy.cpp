/*
 * Chooses what the computer player does and issues it through the owning BFAIPlayer. The block
 * strategy gathers match swaps and bomb moves, and hands them to its controls until one issues a
 * command. The skill strategy tries each charged weapon skill, whose use lets the evaluator pick
 * the best target cell. Both share the owner's evaluator and random generator. Setup has to come
 * before Act, and Release drops the borrowed owner and slots.
 */
#include "game/stage/ai_strategy.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/match_records.h"
#include "game/rules/model/match_scanner.h"
#include "game/stage/ai_player.h"
#include "game/stage/ingame_player.h"
#include "game/stage/skill_executor.h"

#include <algorithm>

namespace {

// The chosen and candidate target lists of a skill use never hold more than this many blocks
// for long; room for them is kept.
constexpr size_t kTargetRoom = 16;

}  // namespace

// --- strategy ---

bool BFAIStrategy::Setup(BFAIPlayer* owner) {
  m_Owner = owner;
  return OnSetup();
}

void BFAIStrategy::Release() {
  // Runs while m_Owner is still set, because the block strategy's ReleaseMoves needs the owner to
  // reach the scanner and clear its results.
  OnRelease();
  m_Owner = nullptr;
}

// --- block control ---

bool BFAIBlockControl::Setup(BFAIPlayer* owner) {
  m_Owner = owner;
  const BFAIStageParts& parts = owner->Parts();
  m_FishTargets.Setup(parts.PlayState, parts.Board, &owner->Random());
  return OnSetup();
}

void BFAIBlockControl::Release() {
  OnRelease();
  m_FishTargets.Release();
  m_Owner = nullptr;
}

bool BFAIBlockSelect::Act(const std::vector<MatchGroup*>& moves) {
  BFAISwapEvaluator& evaluator = m_Owner->Evaluator();
  evaluator.BuildFromMoves(moves);
  // The tally refers to the move groups held by the strategy, so the command has to be issued
  // before CollectMoves' result is released.
  const SwapSimulationTally* best = evaluator.ChooseBest(BFAIStrategyType::Block);
  if (best == nullptr || best->Groups.empty()) return false;
  const MatchGroup& move = *best->Groups.front();
  const BFBoardModel& board = *m_Owner->Parts().Board;
  const BFBoardBlock* source = board.GetBlock(move.Source.X, move.Source.Y);
  if (source == nullptr) return false;
  // A tap is coded as a bomb move onto its own cell. For a bomb at (3,4), the candidate (3,4) to
  // (3,4) becomes SelectBlock with the bomb's Uid, while (2,4) to (3,4) becomes SwapBlock with the
  // neighbour's Uid first and the bomb's second.
  if (move.Shape == MatchShape::Active && move.Source == move.Target) {
    m_Owner->Issue(BFInputCommandType::SelectBlock, source->Uid);
    return true;
  }
  const BFBoardBlock* target = board.GetBlock(move.Target.X, move.Target.Y);
  if (target == nullptr) return false;
  m_Owner->Issue(BFInputCommandType::SwapBlock, source->Uid, target->Uid);
  return true;
}

std::unique_ptr<BFAIBlockControl> BFAIBlockControlFactory::Create(std::shared_ptr<const BFAIBlockControlData> entry) {
  // A null result is how an unsupported or missing entry is skipped: OnSetup keeps only the
  // controls that were created.
  if (entry == nullptr || entry->AIBlockControlType != BFAIBlockControlType::HighPoint) return nullptr;
  return std::make_unique<BFAIBlockSelect>(std::move(entry));
}

// --- block strategy ---

BFAIBlockStrategy::~BFAIBlockStrategy() { ReleaseMoves(); }

bool BFAIBlockStrategy::OnSetup() {
  m_Controls.clear();
  for (const auto& entry : m_Owner->Profile()->AIBlockControlDataList)
    if (std::unique_ptr<BFAIBlockControl> control = BFAIBlockControlFactory::Create(entry))
      m_Controls.push_back(std::move(control));
  for (auto& control : m_Controls) control->Setup(m_Owner);
  return true;
}

void BFAIBlockStrategy::OnRelease() {
  ReleaseMoves();
  for (auto& control : m_Controls) control->Release();
  m_Controls.clear();
}

const std::vector<MatchGroup*>& BFAIBlockStrategy::CollectMoves() {
  // Returns the groups of an earlier call first; otherwise its bomb groups would be dropped
  // without going back to the pool.
  ReleaseMoves();
  const BFAIStageParts& parts = m_Owner->Parts();
  BFBoardModel& board = *parts.Board;
  const int32_t maxY = board.PlayableMaxY();
  if (parts.Scanner != nullptr) {
    m_Moves = parts.Scanner->FindMovesPerDirection(board.MinX(), board.MaxX(), board.MinY(), maxY, true);
    m_Holding = true;
  }

  auto addBomb = [&](BoardCoord source, BoardCoord bomb) {
    // Each bomb group is listed twice: in m_Moves as a candidate and in m_BombMoves as one this
    // strategy has to give back itself.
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
  if (!anyBomb) return m_Moves;
  // The upper bounds are exclusive: with MinX 0 and MaxX 9 the columns are 0 to 8.
  for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
    for (int32_t y = board.MinY(); y < maxY; ++y) {
      const BFBoardBlock* block = board.GetBlock(x, y);
      if (block == nullptr || !BFBoardBlock::IsGimmickKind(block->Kind) || !block->IsActiveGimmickBomb() ||
          !board.IsPlayableCell(x, y))
        continue;
      const BoardCoord cell{x, y};
      addBomb(cell, cell);
      // A neighbour is the source and the bomb's cell the target. A bomb in the leftmost column
      // also yields x - 1 here, and CanSwapInto decides whether such a cell counts.
      for (BoardCoord n : {BoardCoord{x - 1, y}, BoardCoord{x + 1, y}, BoardCoord{x, y - 1}, BoardCoord{x, y + 1}})
        if (board.CanSwapInto(block, n.X, n.Y)) addBomb(n, cell);
    }
  return m_Moves;
}

void BFAIBlockStrategy::ReleaseMoves() {
  // Copied and cleared up front, so a second call finds nothing to release. Bomb groups go back to
  // the pool one by one, while those found by the scanner are dropped together by its
  // ClearResults, and only if this strategy asked for them.
  const bool held = m_Holding;
  m_Holding = false;
  for (MatchGroup* group : m_BombMoves) MatchGroup::Release(group);
  m_BombMoves.clear();
  m_Moves.clear();
  if (held && m_Owner != nullptr && m_Owner->Parts().Scanner != nullptr) m_Owner->Parts().Scanner->ClearResults();
}

bool BFAIBlockStrategy::Act() {
  if (m_Owner == nullptr || m_Owner->Parts().Board == nullptr) return false;
  const std::vector<MatchGroup*>& moves = CollectMoves();
  bool acted = false;
  if (!moves.empty())
    for (auto& control : m_Controls)
      if (control->Act(moves)) {
        acted = true;
        break;
      }
  // Follows the loop because the controls read the groups through raw pointers. The reference in
  // moves is an empty list from here on.
  ReleaseMoves();
  return acted;
}

// --- skill use ---

bool BFAISkillUseBase::Setup(BFAIPlayer* owner) {
  m_Owner = owner;
  m_Chosen.reserve(kTargetRoom);
  return true;
}

void BFAISkillUseBase::Release() {
  m_Chosen.clear();
  m_Owner = nullptr;
  m_Slot = nullptr;
}

bool BFAISkillUseBase::Act() {
  if (m_Owner == nullptr || m_Slot == nullptr) return false;
  FindTarget();
  if (m_Chosen.empty()) return false;
  // The cast to unsigned keeps a negative draw from giving a negative index: -1 becomes
  // 4294967295, which for three targets gives index 0. The draw is made even for a single target,
  // so each choice advances the generator once.
  const size_t index = static_cast<size_t>(static_cast<uint32_t>(m_Owner->Random().Next()) % m_Chosen.size());
  const BFBoardBlock* target = m_Chosen[index];
  m_Chosen.clear();
  BFSkillExecutor* skills = m_Owner->Parts().Skills;
  // Asked before issuing, so a refused target returns false and the strategy can go on to its next
  // use.
  if (skills == nullptr || !skills->CanExecute(m_Slot, target->Uid, 0)) return false;
  m_Owner->Issue(BFInputCommandType::ExecuteSkillForAI, m_Slot->SkillUid(), target->Uid);
  return true;
}

BFAISkillUse::BFAISkillUse() {
  m_Valid.reserve(kTargetRoom);
  m_Masked.reserve(kTargetRoom);
}

void BFAISkillUse::FindTarget() {
  m_Chosen.clear();
  const BFAIStageParts& parts = m_Owner->Parts();
  if (parts.Skills == nullptr || parts.Board == nullptr) return;
  parts.Skills->CollectTargets(*parts.Board, m_Slot, m_Valid, &m_Masked);
  // Returning with m_Chosen empty is how Act learns that there is no target; the same holds for
  // the other early returns.
  if (m_Valid.empty()) return;
  BFAISwapEvaluator& evaluator = m_Owner->Evaluator();
  evaluator.BuildFromTargets(m_Slot->BehaviourType(), m_Valid);
  const SwapSimulationTally* best = evaluator.ChooseBest(BFAIStrategyType::Skill);
  m_Valid.clear();
  m_Masked.clear();
  if (best == nullptr) return;
  // The evaluator answers with a cell, so the block is looked up on the board; an empty cell
  // leaves nothing chosen. At most one block is added, and the random pick in Act then has a
  // single candidate.
  BFBoardBlock* block = parts.Board->GetBlock(best->TargetCell.X, best->TargetCell.Y);
  if (block != nullptr) m_Chosen.push_back(block);
}

std::unique_ptr<BFAISkillUseBase> BFAISkillUseFactory::Create(BFSkillEffectType type) {
  // The type selects whether a skill can be simulated for a best target. A skill that gets null
  // here has no entry in the strategy's list and is never fired by it.
  switch (type) {
    case BFSkillEffectType::BlockDestroyXLine:
    case BFSkillEffectType::BlockDestroyYLine:
    case BFSkillEffectType::BlockDestroyDiagonal:
    case BFSkillEffectType::BlockDestroyCross:
    case BFSkillEffectType::BlockDestroyPowerUp:
    case BFSkillEffectType::BlockDestroyDiamond13:
    case BFSkillEffectType::BlockDestroyTargetColor:
      return std::make_unique<BFAISkillUse>();
    default:
      return nullptr;
  }
}

// --- skill strategy ---

BFAISkillStrategy::~BFAISkillStrategy() = default;

bool BFAISkillStrategy::OnSetup() {
  m_Uses.clear();
  IngamePlayer* player = m_Owner->Parts().Player;
  // The null test sits in the loop condition, so a stage without a player simply ends up with no
  // uses.
  for (int32_t i = 0; player != nullptr && i < player->Items.WeaponSkillCount(); ++i) {
    BFSkillSlot* slot = player->Items.WeaponSkillAt(i);
    if (slot == nullptr || slot->ActivateType() == BFSkillActivateType::Passive) continue;
    if (std::unique_ptr<BFAISkillUseBase> use = BFAISkillUseFactory::Create(slot->BehaviourType())) {
      use->SetSlot(slot);
      m_Uses.push_back(std::move(use));
    }
  }
  // Setup follows SetSlot, and Act of a use needs both: it returns false while the owner or the
  // slot is null.
  for (auto& use : m_Uses) use->Setup(m_Owner);
  return true;
}

void BFAISkillStrategy::OnRelease() {
  for (auto& use : m_Uses) use->Release();
  m_Uses.clear();
}

bool BFAISkillStrategy::IsReady() const {
  const IngamePlayer* player = m_Owner != nullptr ? m_Owner->Parts().Player : nullptr;
  return player != nullptr && player->Items.AnyWeaponSkillCharged();
}

bool BFAISkillStrategy::Act() {
  // Readiness looks at every weapon skill of the player, even those without a use. It can
  // therefore be true while the loop below finds nothing to fire, and the block strategy then gets
  // its turn.
  if (!IsReady()) return false;
  // A use of a skill that is not charged would only be refused.
  for (auto& use : m_Uses)
    if (use->Slot()->IsCharged() && use->Act()) return true;
  return false;
}
