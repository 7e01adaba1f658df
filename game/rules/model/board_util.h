#pragma once
// Stateless board helpers: fall-path lookups, the fall curve, positions of moving blocks and
// motion timing. Positions are in cell units on the board's axes (rows grow downward); time
// is counted in step-down passes. A direction names the side a block comes from: Top moves
// toward +y, Bottom toward -y, Left toward +x, Right toward -x.
//
// The position functions run for every moving block in every frame of a fall: nothing here
// allocates, and each walks a path at most once.
#include "engine/core/math.h"
#include "game/data/board_types.h"
#include "game/data/content_records.h"
#include "game/rules/model/block_fall_step.h"
#include "game/rules/model/board_code_tables.h"

#include <cstdint>
#include <memory>
#include <vector>

class BFBoardBlock;
class BFBoardModel;
class BFBlockEvent;
class BFGamePropertyData;
class BFMissionTarget;
class BFStagePlayState;
class StageBlockData;

using BFFallPath = std::vector<BFBlockFallStep>;

// Where a block is along a straight run, the step it is in and how far into that step.
struct BFFallPathPoint {
  engine::Vector2 Position;
  BFBlockFallStep Step;
  float Fraction = 0.0f;
};

// A namespace, not a class: stage play adds the helpers that need its records and the screen
// (game/stage/ingame_board_util.h) without the board model depending on them.
namespace BFBoardUtil {
// What a lookup returns when it finds nothing: Step -1, every other field 0 or false.
BFBlockFallStep EmptyFallStep();
inline bool IsEmptyFallStep(const BFBlockFallStep& step) { return step.Step == -1; }

// --- path lookups ---
BFBlockFallStep FirstFallStep(const BFFallPath& path);
BFBlockFallStep LastFallStep(const BFFallPath& path);
BFBlockFallStep FirstDiagonalStep(const BFFallPath& path);
BFBlockFallStep FindFallStep(const BFFallPath& path, int32_t pass);
// The last of the leading steps with Step <= pass.
BFBlockFallStep FindLastStepAtOrBefore(const BFFallPath& path, int32_t pass);
// The first later slide step.
BFBlockFallStep FindNextTurnStep(const BFFallPath& path, const BFBlockFallStep& step);
// Last and first step of the straight run holding step: a run ends at a gap of more than one
// pass or at a step that turns. Steps ending outside the board's window do not start a run.
BFBlockFallStep FindRunEnd(const BFFallPath& path, const BFBlockFallStep& step);
BFBlockFallStep FindRunStart(const BFFallPath& path, const BFBlockFallStep& step, const BFBoardModel& board);
bool IsStraightFallStep(const BFBlockFallStep& step);
inline bool SameStepIndex(const BFBlockFallStep& a, const BFBlockFallStep& b) { return a.Step == b.Step; }
inline bool IsAtCoord(float x, float y, BoardCoord coord) {
  return x == static_cast<float>(coord.X) && y == static_cast<float>(coord.Y);
}
bool IsFallFinished(const BFFallPath& path, int32_t pass);
bool IsFallNearEnd(const BFFallPath& path, int32_t pass);
// Folds the waits into the steps: each Step is lowered by the waits of itself and all
// earlier steps.
void RemoveStepWaits(BFFallPath& path);

// --- the fall curve ---
// Cells covered after t passes of acceleration, g t^p / 2. Tuning whose gravity or power is
// not positive lands a block at once. Capped so a long time cannot overflow a cell index.
float FallDistance(const BFGamePropertyData& props, float t);
inline float FallEase(const BFGamePropertyData& props, float t) { return FallDistance(props, t); }
// Passes needed to cover d cells, (2d / g)^(1 / p); 0 for degenerate tuning.
float FallTimeForDistance(const BFGamePropertyData& props, float d);
constexpr float kMaxFallDistance = 65536.0f;

// --- positions ---
engine::Vector2 FallStepPosition(const BFGamePropertyData& props, const BFBlockFallStep& step, float time);
// The block accelerates from the start of the run, not from each step.
BFFallPathPoint FallPathPosition(const BFGamePropertyData& props, const BFFallPath& path,
                                 const BFBlockFallStep& runStart, const BFBlockFallStep& runEnd, float time);
engine::Vector2 LinearStepPosition(const BFBlockFallStep& step, float time);
// A rising balloon: covers the step's rows at constant speed.
engine::Vector2 FallStepPositionLinear(const BFBlockFallStep& step, float time);
// A moving-walk step through two midpoints.
engine::Vector2 InterpolateDiagonalStep(const BFBlockFallStep& step, float time, engine::Vector2 firstMid,
                                        engine::Vector2 secondMid);
// A diagonal slide: t is the progress 0 .. 1, offset the start offset along the main axis.
engine::Vector2 FallStepSideOffset(const BFGamePropertyData& props, const BFBlockFallStep& step, float offset, float t);
// Wait before the turning step a when it starts on the line where the run b ends.
float SameLineFallDelay(const BFBlockFallStep& a, const BFBlockFallStep& b, float time);

// --- timing ---
// base + planar distance / standard distance * seconds per standard distance; z is ignored.
float TravelTime(engine::Vector3 from, engine::Vector3 to, float baseSeconds, float standardDistance,
                 float secondsPerStandardDistance);
// Sum of n intervals, each the previous one less the acceleration, never below 0.
float CandyDirectionTime(const BFGamePropertyData& props, int32_t n, int32_t unused = 0);

// --- grid geometry ---
BoardCoord NeighborOnSide(BoardCoord cell, BoardDirection direction);
BoardCoord DiagonalNeighbor(BoardCoord cell, BoardDirection direction, int32_t n);
bool AreNotOpposite(BoardDirection a, BoardDirection b);
BoardDirection MoveDirection(BoardCoord p, BoardCoord q);
FillPathSide FillPathSideOf(BoardCoord p, BoardCoord q);
// 1 leftward, 0 rightward; vertical: 3 upward, 2 downward; 0 for no offset.
int32_t DirectionOf(engine::Vector2Int offset);
bool IsRowNearWindow(const BFBoardModel& board, int32_t y);

// --- missions and quests ---
// An animal target counts the anchor cell of an animal mark; any other target asks the
// board whether the cell holds a fixed target of it.
bool IsMissionCell(BoardCoord position, const BFMissionTarget& target, const BFBoardModel& board);
// The points a fish gives a target, from the in-game common table: the first entry with the
// same unbeatable flag and Value01 whose field of the first non-empty query value (prop-ext,
// prop, kind, layer, fish target type, colour) is equal. 0 when none fits.
int32_t FishTargetValue(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                        CellLayerKind layer, MissionSpecialKind fishTargetType, bool includeUnbeatable,
                        int32_t value01);
// Red .. Orange give 1 .. 6 (the CollectRed .. CollectOrange quests), anything else 0.
int32_t ColorIndex(BlockColor colour);
BFQuestComplementType QuestTypeForSpecial(BlockKind kind);

// --- code tables (every other input gives the default noted) ---
// Red 1, Green 2, Yellow 4, Sky 8, Purple 16, Orange 32; 0.
int32_t ColorBit(BlockColor colour);
// Bit i for 0 .. 5; 0.
int32_t DirectionBit(int32_t i);
// The colour of a light index: 1 Red, 2 Green, 3 None, 4 Yellow, 5 Sky; None.
BlockColor IndexToColor(int32_t index);
// Red > Green > Sky > Yellow > Red, and Purple > Red; Red.
BlockColor NextLightColor(BlockColor colour);
// Green 2, Purple 3, Yellow 4, Sky 5, Orange 6; 1.
int32_t LightIndexOfColor(BlockColor colour);
// The light index after the next move: 1 > 2 > 5 > 4 > 1, any other index restarts at 1.
inline int32_t NextLightIndex(int32_t index) { return LightIndexOfColor(NextLightColor(IndexToColor(index))); }
// 2 > 1, 3 > 0, 4 > 3, 5 > 2; 0.
int32_t OppositeDirection(int32_t code);
// A cell's colour setting 2 .. 7 gives Red .. Orange; None.
BlockColor CellColorToBlockColor(int32_t code);
// 1, 2 and 3 unchanged; 0.
int32_t ClampLevel(int32_t n);

// --- stage state ---
bool IsStageOver(const BFStagePlayState& playState);
inline bool AllowsFinishTimeDirect(const BFStagePlayState&) { return true; }

// --- block data ---
// A stage placement onto a block; a heart-ring box counts down from Value01 - Value02 while
// Value01Init keeps the stage value. Nothing without both.
void ApplyBlockData(BFBoardBlock* block, const StageBlockData* data);
// The destination starts fresh from the source's starting values. Nothing without both.
void CopyBlock(BFBoardBlock* destination, const BFBoardBlock* source);
}  // namespace BFBoardUtil
