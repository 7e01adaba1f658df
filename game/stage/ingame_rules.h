#pragma once
// The rules of one played stage over its board: the match processor and its partners (score,
// mission targets, the resolution order, spreading gimmicks, end-of-turn gimmicks, the move
// hint, the finish-time bonus) and the skills. The logic manager owns one and wires it to the
// board of each prepared stage; the phases reach it through their context.
#include "game/rules/model/score_calculator.h"
#include "game/rules/resolve/end_turn_gimmicks.h"
#include "game/rules/resolve/finish_time.h"
#include "game/rules/resolve/gimmick_match_processor.h"
#include "game/rules/resolve/mission_target_evaluator.h"
#include "game/rules/resolve/move_hint.h"
#include "game/rules/resolve/resolution_step.h"
#include "game/rules/resolve/spread_gimmick.h"
#include "game/stage/skill_executor.h"

class BFBoardDirector;
class BFContentsCommonCategory;
class BFIngameCommonCategory;
class BFStagePlayState;
class BFStageBoardBuilder;
class IngameInputState;
class IngamePlayerList;

class BFIngameRules {
 public:
  BFIngameRules(BFStageBoardBuilder& stage, BFBoardDirector& director);
  ~BFIngameRules() { Release(); }
  BFIngameRules(const BFIngameRules&) = delete;
  BFIngameRules& operator=(const BFIngameRules&) = delete;

  // The score points and frog damage (common table) and the finish-time gold (contents table);
  // without them the stage scores nothing and pays no finish-time gold. Taken at the next Wire.
  void SetTables(const BFIngameCommonCategory* common, const BFContentsCommonCategory* contents) {
    m_Common = common;
    m_Contents = contents;
  }
  // To the board the stage builder has just built.
  void Wire(IngamePlayerList* players, IngameInputState* input);
  void Release();
  bool IsWired() const { return m_Wired; }

  BFScoreCalculator Score;
  BFMissionTargetEvaluator Missions;
  BFGimmickMatchProcessor Processor;
  BFResolutionStep Resolution{Processor};
  BFSpreadGimmickRunner Spread;
  BFEndTurnGimmicks EndTurn;
  BFMoveHint Hint;
  BFFinishTime Finish;
  BFSkillEffectFactory SkillEffects;
  BFSkillExecutor Skills;

 private:
  // The local player's weapon skills collect the blocks the rules destroy.
  class Players final : public IBFResolvePlayers {
   public:
    bool IsCurrentPlayerMe() const override { return true; }
    bool CurrentPlayerCollectsBlock(const BFBoardBlock& block) const override;
    IngamePlayerList* List = nullptr;
  };

  // The play state's missions as the skills ask for them.
  class MissionView final : public IBFMissionQuery {
   public:
    const BFStagePlayState* State = nullptr;
    int32_t FindMissionIndex(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                             CellLayerKind layer, bool special) const override;
    bool IsMissionComplete(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                           CellLayerKind layer, bool special) const override;
    int32_t MovesLeft() const override;
  };

  BFStageBoardBuilder& m_Stage;
  MissionView m_MissionView;
  BFBoardDirector& m_Director;
  const BFIngameCommonCategory* m_Common = nullptr;
  const BFContentsCommonCategory* m_Contents = nullptr;
  Players m_Players;
  BFSpreadGimmickFactory m_SpreadFactory;
  bool m_Wired = false;
};
