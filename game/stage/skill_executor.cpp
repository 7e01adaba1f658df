/*
 * Turns a skill slot's behaviour type into an effect object and passes every query and execution
 * on to it. The factory picks a class by the numeric value of the type and hands it the stage's
 * shared parts. The executor asks the factory once per type, keeps the answer, a null one
 * included, and serves later calls from its slot. Setup must come first, since without a factory
 * each query ends as false.
 */
#include "game/stage/skill_executor.h"

#include "engine/core/log.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/resolve/skill_block_change_effect.h"
#include "game/stage/skill_area_effect.h"
#include "game/stage/skill_charge_effects.h"
#include "game/stage/skill_colour_effect.h"

bool BFSkillEffectFactory::Setup(BFBoardModel* board, IngamePlayerList* players, BFMatchProcessor* processor,
                                 BFStepDownSystem* stepDown, IBFBoardRecordSink* sink, IIngameScreen* screen,
                                 BFBoardLayout* layout, IBFMissionQuery* playState, BFRandom* random,
                                 BFMatchScanner* scanner) {
  if (board == nullptr || processor == nullptr) return false;
  m_Board = board;
  m_Players = players;
  m_Processor = processor;
  m_StepDown = stepDown;
  m_Sink = sink;
  m_Screen = screen;
  m_Layout = layout;
  m_PlayState = playState;
  m_Random = random;
  m_Scanner = scanner;
  return true;
}

// Assigning a fresh instance nulls the ten pointers at once. They are plain pointers, so the
// stage's parts themselves are not destroyed here.
void BFSkillEffectFactory::Release() { *this = BFSkillEffectFactory(); }

std::unique_ptr<BFSkillEffect> BFSkillEffectFactory::Create(BFSkillEffectType type) {
  std::unique_ptr<BFSkillEffect> effect;
  const auto value = static_cast<int32_t>(type);
  // Types are chosen by numeric range, both ends included, so an enumerator numbered between these
  // two gets the area effect without further code. The tests below are not exclusive: if two
  // matched, the later one would replace the effect.
  if (value >= static_cast<int32_t>(BFSkillEffectType::BlockDestroyOnce) &&
      value <= static_cast<int32_t>(BFSkillEffectType::BlockDestroyDiamond13))
    effect = std::make_unique<BFSkillAreaEffect>();
  if (type == BFSkillEffectType::BlockDestroyTargetColor) effect = std::make_unique<BFSkillTargetColorEffect>();
  if (type == BFSkillEffectType::BlockDestroyCollectColor) effect = std::make_unique<BFSkillCollectColorEffect>();
  if (type == BFSkillEffectType::FillSkillCollectCount) effect = std::make_unique<BFSkillFillChargeEffect>();
  if (type == BFSkillEffectType::FishUpgrade) effect = std::make_unique<BFSkillFishUpgradeEffect>();
  if (value >= static_cast<int32_t>(BFSkillEffectType::BlockChangeBomb) &&
      value <= static_cast<int32_t>(BFSkillEffectType::BlockChangeRandomSpecialBlock))
    effect = std::make_unique<BFSkillBlockChangeEffect>();
  if (effect == nullptr) return nullptr;
  // An effect that refuses its parts is destroyed on return, and the caller sees the same null as
  // for an unknown type.
  if (!effect->Setup(m_Board, m_Players, m_Processor, m_StepDown, m_Sink, m_Screen, m_Layout, m_PlayState, m_Random,
                     m_Scanner))
    return nullptr;
  return effect;
}

bool BFSkillExecutor::Setup(IBFSkillEffectFactory* factory) {
  // Effects made by an earlier factory go first, so they are never mixed with those of the new
  // one. After a null factory the executor stays empty.
  Release();
  if (factory == nullptr) return false;
  m_Factory = factory;
  return true;
}

// TargetsMarked is left alone, so its wiring survives a new Setup.
void BFSkillExecutor::Release() {
  for (std::unique_ptr<BFSkillEffect>& effect : m_Effects)
    if (effect != nullptr) {
      effect->Release();
      effect.reset();
    }
  // Without this reset the emptied slots would count as already asked, and a new factory would
  // never be called for them.
  m_Asked.fill(false);
  m_Factory = nullptr;
  m_EffectCount = 0;
  m_Missing.clear();
}

// The index in kRegisterOrder, not the type's value, selects the entry in m_Effects and m_Asked.
// For example, type 9 stands at index 5 and type 5 at index 6. A value outside the table gives
// null without asking the factory.
BFSkillEffect* BFSkillExecutor::EffectOf(BFSkillEffectType type) {
  for (size_t i = 0; i < kRegisterOrder.size(); ++i) {
    if (kRegisterOrder[i] != static_cast<int32_t>(type)) continue;
    if (!m_Asked[i] && m_Factory != nullptr) {
      // Set before the call and whatever it returns, so a type the factory cannot make is not
      // requested again on each query.
      m_Asked[i] = true;
      m_Effects[i] = m_Factory->Create(type);
      if (m_Effects[i] != nullptr) ++m_EffectCount;
    }
    return m_Effects[i].get();
  }
  return nullptr;
}

BFSkillEffect* BFSkillExecutor::Find(const BFSkillSlot* slot) {
  if (slot == nullptr) return nullptr;
  BFSkillEffect* effect = EffectOf(slot->BehaviourType());
  // Looking up a type not yet in the map inserts false, so the first miss passes this test and
  // later ones stay silent, even for another skill of the same type.
  if (effect == nullptr && !m_Missing[slot->BehaviourType()]) {
    m_Missing[slot->BehaviourType()] = true;
    engine::LogWarning("BFSkillExecutor: no effect of type {} (skill {}); the skill does nothing",
                       static_cast<int32_t>(slot->BehaviourType()), slot->SkillUid());
  }
  return effect;
}

bool BFSkillExecutor::CanExecute(BFSkillSlot* slot, uint32_t uid1, uint32_t uid2) {
  BFSkillEffect* effect = Find(slot);
  return effect != nullptr && effect->IsValidTarget(slot, uid1, uid2);
}

bool BFSkillExecutor::Execute(BFSkillSlot* slot, uint32_t uid1, uint32_t uid2, BFSkillUseSource source) {
  BFSkillEffect* effect = Find(slot);
  // Raised before the effect runs and regardless of its result, because an effect may mark blocks
  // and still return false. A missed raise would let the next step down skip clearing those marks.
  if (effect != nullptr && TargetsMarked != nullptr) *TargetsMarked = true;
  return effect != nullptr && effect->Execute(slot, uid1, uid2, source);
}

bool BFSkillExecutor::CanFirstTarget(BFSkillSlot* slot, uint32_t uid) {
  BFSkillEffect* effect = Find(slot);
  return effect != nullptr && effect->CanFirstTarget(slot, uid);
}

bool BFSkillExecutor::CanSecondTarget(BFSkillSlot* slot, uint32_t firstUid, uint32_t secondUid) {
  BFSkillEffect* effect = Find(slot);
  return effect != nullptr && effect->CanSecondTarget(slot, firstUid, secondUid);
}

void BFSkillExecutor::CollectTargets(BFBoardModel& board, BFSkillSlot* slot, std::vector<BFBoardBlock*>& valid,
                                     std::vector<BFBoardBlock*>* masked) {
  valid.clear();
  if (masked != nullptr) masked->clear();
  const int32_t playableMaxY = board.PlayableMaxY();
  for (int32_t x = board.MinX(); x < board.MaxX(); ++x) {
    for (int32_t y = board.MinY(); y < board.MaxY(); ++y) {
      BFBoardBlock* block = board.IsOpenCell(x, y) ? board.GetBlock(x, y) : nullptr;
      if (block == nullptr) continue;
      // Rows from playableMaxY up are never put to the effect. With rows 0 to 17 and playableMaxY
      // 9, blocks in rows 0 to 8 can be valid and those in rows 9 to 17 go to masked. A null slot
      // or a missing effect sends every block to masked.
      if (y < playableMaxY && CanExecute(slot, block->Uid, 0))
        valid.push_back(block);
      else if (masked != nullptr)
        masked->push_back(block);
    }
  }
}
