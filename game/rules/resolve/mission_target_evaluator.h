#pragma once
// Chooses the block a fish flies to: every eligible block of the active window is scored by how
// much a hit on it serves the stage's missions; one of the best is drawn with the stage's
// seeded generator, a multi-cell box holding one ticket per remaining hit point.
#include "game/data/board_types.h"
#include "game/rules/model/mission_target.h"

#include <array>
#include <cstdint>
#include <vector>

class BFBoardBlock;
class BFBoardCell;
class BFBoardModel;
class BFIngameCommonCategory;
class BFRandom;
class BFStagePlayState;

class BFMissionTargetEvaluator {
 public:
  BFMissionTargetEvaluator();

  // False (nothing stored) without a board.
  bool Setup(BFStagePlayState* playState, BFBoardModel* board, BFRandom* random);
  void Release();
  // The mission bonus point; without a table it is 0.
  void SetCommonTable(const BFIngameCommonCategory* table) { m_Common = table; }

  // excludePlainFish: the finish time has begun; withJam: the fish spreads jam.
  BFBoardBlock* PickTarget(bool excludePlainFish, bool withJam);
  bool IsEligible(bool excludePlainFish, const BFBoardBlock* block) const;
  int32_t ScoreBlock(bool withJam, const BFBoardBlock* block) const;
  int32_t AspectValue(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                      CellLayerKind layer, MissionSpecialKind special, bool unbeatable, int32_t value01,
                      bool& missionHit) const;
  int32_t LookupValue(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                      CellLayerKind layer, MissionSpecialKind special, bool unbeatable, int32_t value01) const;

  // The names the match processor uses.
  BFBoardBlock* ChooseTarget(bool finishTime, bool withJam) { return PickTarget(finishTime, withJam); }
  bool IsTargetValid(bool finishTime, const BFBoardBlock* block) const { return IsEligible(finishTime, block); }

 private:
  BFStagePlayState* m_PlayState = nullptr;
  BFBoardModel* m_Board = nullptr;
  BFRandom* m_Random = nullptr;
  const BFIngameCommonCategory* m_Common = nullptr;
  std::vector<BFBoardBlock*> m_Others;
  std::vector<BFBoardBlock*> m_Best;
  // Within one PickTarget nothing a score reads but the block changes: the colour and kind
  // aspects of a block are looked up once per colour or kind (and unbeatable state).
  struct AspectMemo {
    uint32_t Pass = 0;
    int32_t Value = 0;
    bool Hit = false;
  };
  mutable std::vector<AspectMemo> m_ColourMemo;
  mutable std::vector<AspectMemo> m_KindMemo;
  // The scores of plain blocks (no overlay, no value read) within one PickTarget, by what they
  // hang on; valid for the pass they were made in.
  struct ScoreMemo {
    uint32_t Pass = 0;
    BlockColor Color = BlockColor::None;
    BlockKind Kind = BlockKind::None;
    CellLayerKind Layer = CellLayerKind::None;
    bool Unbeatable = false;
    int32_t Score = 0;
  };
  std::array<ScoreMemo, 64> m_ScoreMemo{};
  // IsEligible without the cell tests, for a block known to stand on a playable open cell.
  bool IsEligibleBlock(bool excludePlainFish, const BFBoardBlock* block) const;
  // ScoreBlock within PickTarget, through the memo of plain blocks; cell: the cell under the
  // block.
  int32_t ScoreInPick(bool withJam, const BFBoardBlock* block, const BFBoardCell* cell);
  // The PickTarget under way (0: none, no memo).
  uint32_t m_MemoPass = 0;
  uint32_t m_LastPass = 0;
  // Everything a score reads apart from the block and its cell, as it stood when the last pass
  // began: while all of it still reads the same, the next pick keeps that pass and its memo.
  using MissionFacts = BFMissionTarget::Facts;
  struct ValueRowFacts {
    const void* Row;
    bool IncludeUnbeatable;
    BlockColor Colour;
    BlockKind Kind;
    BlockPropKind Prop;
    BlockPropExtKind PropExt;
    CellLayerKind Layer;
    MissionSpecialKind Special;
    int32_t Value01;
    int32_t Point;
    bool operator==(const ValueRowFacts&) const = default;
  };
  struct ScoreInputs {
    const BFStagePlayState* PlayState = nullptr;
    const BFIngameCommonCategory* Common = nullptr;
    const BFIngameCommonCategory* ValueTable = nullptr;
    int32_t MissionBonus = 0;
    uint32_t MissionFlags = 0;
    bool WithJam = false;
    std::vector<MissionFacts> Missions;
    std::vector<ValueRowFacts> Rows;
  };
  ScoreInputs m_PassInputs;
  // Fills inputs from the state as it is now.
  void ReadScoreInputs(bool withJam, ScoreInputs& inputs) const;
  bool ScoreInputsHold(bool withJam);
  ScoreInputs m_ScratchInputs;
};
