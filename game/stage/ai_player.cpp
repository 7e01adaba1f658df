/*
 * Runs the strategies of the computer player in a fixed order and turns their choice into an input
 * command. Setup wires the evaluator to the stage parts and a private random generator, then
 * builds the strategies. Act and Decide walk the same list, and a strategy answers through Issue,
 * which records the command and queues it unless Decide is running.
 */
#include "game/stage/ai_player.h"

#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/stage/ai_strategy.h"
#include "game/stage/ingame_player.h"

BFAIPlayer::BFAIPlayer() { m_Evaluator.SetSimulator(&m_Simulator); }

BFAIPlayer::~BFAIPlayer() { Release(); }

bool BFAIPlayer::Setup(std::shared_ptr<const BFAIData> profile, const BFAIStageParts& parts, bool withSkill,
                       bool withBlock) {
  // Comes before the checks, so a Setup that fails leaves an empty player rather than the previous
  // stage's strategies and parts.
  Release();
  if (profile == nullptr || parts.Board == nullptr || parts.Player == nullptr) return false;
  m_Profile = std::move(profile);
  m_Parts = parts;
  m_Random.SetSeed(parts.Seed);
  std::shared_ptr<const BFAIBlockControlData> control;
  // The evaluator gets the first row alone and a null control when the list is empty; the block
  // strategy walks the whole list itself.
  if (!m_Profile->AIBlockControlDataList.empty()) control = m_Profile->AIBlockControlDataList.front();
  m_Evaluator.Init(parts.PlayState, parts.Player, parts.Players, parts.Board, &m_Random, parts.Scanner,
                   parts.InputQueue, parts.StepDown, m_Profile, control);
  BuildStrategies(withSkill, withBlock);
  for (auto& strategy : m_Strategies) strategy->Setup(this);
  return true;
}

void BFAIPlayer::BuildStrategies(bool withSkill, bool withBlock) {
  // The order is the priority: Act and Decide stop at the first strategy that acts, so a charged
  // skill goes before a block move.
  if (withSkill) m_Strategies.push_back(std::make_unique<BFAISkillStrategy>());
  if (withBlock) m_Strategies.push_back(std::make_unique<BFAIBlockStrategy>());
}

void BFAIPlayer::Release() {
  m_Evaluator.Release();
  for (auto& strategy : m_Strategies) strategy->Release();
  m_Strategies.clear();
  m_Profile.reset();
  m_Parts = BFAIStageParts{};
  m_Last.reset();
}

bool BFAIPlayer::AttachToPlayer(IngamePlayer& player, uint32_t profileUid, const BFAIStageParts& parts,
                                const BFAICategory* table) {
  if (player.Computer != nullptr) return true;
  std::shared_ptr<const BFAICategory> shared;
  if (table == nullptr) {
    // Held until the function ends, so the raw table pointer stays valid during the lookup.
    shared = BFSingleton<BFAICategory>::Shared();
    table = shared.get();
  }
  std::shared_ptr<const BFAIData> profile = table != nullptr ? table->GetDataByUID(profileUid) : nullptr;
  if (profile == nullptr) return false;
  const BFSkillSlot* first = player.Items.WeaponSkillAt(0);
  const bool withSkill = first != nullptr && first->ActivateType() == BFSkillActivateType::Select;
  const bool withBlock = player.Items.Kind == IngamePlayerKind::Me;
  BFAIStageParts own = parts;
  own.Player = &player;
  auto computer = std::make_unique<BFAIPlayer>();
  if (!computer->Setup(std::move(profile), own, withSkill, withBlock)) return false;
  // m_Active starts true, so it is cleared before the player can be seen with its computer
  // attached.
  computer->SetActive(false);
  player.Computer = std::move(computer);
  return true;
}

bool BFAIPlayer::IsReady() const {
  for (const auto& strategy : m_Strategies)
    if (strategy->IsReady()) return true;
  return false;
}

bool BFAIPlayer::Act() {
  for (auto& strategy : m_Strategies)
    if (strategy->Act()) return true;
  return false;
}

std::optional<IngameInputCommand> BFAIPlayer::Decide(bool blockOnly) {
  // Issue reads this flag and then only fills m_Last, which the strategies' normal path leaves
  // here as the answer.
  m_DecideOnly = true;
  m_Last.reset();
  bool acted = false;
  for (auto& strategy : m_Strategies) {
    if (blockOnly && strategy->Kind() != BFAIStrategyType::Block) continue;
    if (strategy->Act()) {
      acted = true;
      break;
    }
  }
  m_DecideOnly = false;
  return acted ? m_Last : std::nullopt;
}

void BFAIPlayer::Issue(BFInputCommandType type, uint32_t value1, uint32_t value2, uint32_t value3) {
  const std::string& playerId = m_Parts.Player != nullptr ? m_Parts.Player->PlayerId() : std::string();
  m_Last = IngameInputCommand{type, playerId, value1, value2, value3};
  if (!m_DecideOnly && m_Parts.InputQueue != nullptr) m_Parts.InputQueue->Enqueue(*m_Last);
}
