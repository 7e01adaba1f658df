#pragma once
// Runs the skills of a stage: one effect object per skill effect type, chosen by the slot's
// behaviour type for every query and every execution. The factory makes each effect with the
// stage's shared parts when its type is first asked for: most games use few skills or none.
#include "game/data/content_records.h"
#include "game/rules/resolve/skill_effect.h"
#include "game/rules/resolve/skill_slot.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class BFBoardBlock;

// Makes the effect of a type, set up; null for a type it cannot make.
class IBFSkillEffectFactory {
 public:
  virtual ~IBFSkillEffectFactory() = default;
  virtual std::unique_ptr<BFSkillEffect> Create(BFSkillEffectType type) = 0;
};

// The stage's effects over its shared parts, one of each of the twenty types.
class BFSkillEffectFactory final : public IBFSkillEffectFactory {
 public:
  // False without a board or a match processor; the other parts may be missing.
  bool Setup(BFBoardModel* board, IngamePlayerList* players, BFMatchProcessor* processor, BFStepDownSystem* stepDown,
             IBFBoardRecordSink* sink, IIngameScreen* screen, BFBoardLayout* layout, IBFMissionQuery* playState,
             BFRandom* random, BFMatchScanner* scanner);
  void Release();
  std::unique_ptr<BFSkillEffect> Create(BFSkillEffectType type) override;

 private:
  BFBoardModel* m_Board = nullptr;
  IngamePlayerList* m_Players = nullptr;
  BFMatchProcessor* m_Processor = nullptr;
  BFStepDownSystem* m_StepDown = nullptr;
  IBFBoardRecordSink* m_Sink = nullptr;
  IIngameScreen* m_Screen = nullptr;
  BFBoardLayout* m_Layout = nullptr;
  IBFMissionQuery* m_PlayState = nullptr;
  BFRandom* m_Random = nullptr;
  BFMatchScanner* m_Scanner = nullptr;
};

class BFSkillExecutor {
 public:
  // The effect types, in their slot order.
  static constexpr std::array<int32_t, 20> kRegisterOrder = {0,  1,    2,    3,    4,    9,    5,    6,    7,    8,
                                                             10, 1001, 1002, 1000, 1003, 1004, 1005, 1006, 1007, 1008};

  // Takes the factory that makes the effects, which must outlive this executor's effects (or
  // its Release). False without a factory.
  bool Setup(IBFSkillEffectFactory* factory);
  void Release();

  // Each answers false for no slot and for a behaviour type with no registered effect (logged
  // once per type).
  bool CanExecute(BFSkillSlot* slot, uint32_t uid1, uint32_t uid2);
  bool Execute(BFSkillSlot* slot, uint32_t uid1, uint32_t uid2, BFSkillUseSource source);
  bool CanFirstTarget(BFSkillSlot* slot, uint32_t uid);
  bool CanSecondTarget(BFSkillSlot* slot, uint32_t firstUid, uint32_t secondUid);
  // The blocks on the board's open cells, columns outer: valid are those of the playable rows
  // the skill could be aimed at (CanExecute with the block alone), masked (when given) the rest.
  void CollectTargets(BFBoardModel& board, BFSkillSlot* slot, std::vector<BFBoardBlock*>& valid,
                      std::vector<BFBoardBlock*>* masked);

  // Made at the first ask; null for a type the factory cannot make.
  BFSkillEffect* EffectOf(BFSkillEffectType type);
  // The effects made so far.
  int32_t EffectCount() const { return m_EffectCount; }

  // Set true by every execution (an effect may mark blocks as its targets); none: not kept.
  bool* TargetsMarked = nullptr;

 private:
  BFSkillEffect* Find(const BFSkillSlot* slot);

  IBFSkillEffectFactory* m_Factory = nullptr;
  // Slot i holds the effect of kRegisterOrder[i], once the factory was asked and made one.
  std::array<std::unique_ptr<BFSkillEffect>, kRegisterOrder.size()> m_Effects;
  std::array<bool, kRegisterOrder.size()> m_Asked{};
  int32_t m_EffectCount = 0;
  std::map<BFSkillEffectType, bool> m_Missing;
};
