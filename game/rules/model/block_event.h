#pragma once
// The snapshot of one block at the moment something happens to it. The board logic never
// touches a view: it fills snapshots and hands them to presentation records, whose handlers
// play and release them. A snapshot is also the request form for running a special block.
//
// Snapshots are pooled program-wide (a cascade makes hundreds). A snapshot is also a plain
// copyable value: `BFBlockEvent copy = *snapshot;` is an owned copy that no pool operation
// can change, for a record that must keep what a block looked like.
#include "game/rules/model/match_records.h"

#include <cstdint>
#include <optional>

class BFBoardBlock;

class BFBlockEvent : public BFPoolLink {
 public:
  // What Create copies from the block. GimmickHP to PropHP are in the order BFBoardBlock keeps
  // them, so they are copied in a few wide moves.
  BoardCoord Position;
  uint32_t Uid = 0;
  uint32_t ParentUid = 0;
  BlockColor Color = BlockColor::None;
  BlockKind Kind = BlockKind::None;
  BlockPropKind Prop = BlockPropKind::None;
  BlockPropExtKind PropExt = BlockPropExtKind::None;
  bool IsComboCenter = false;
  bool Immune = false;
  int32_t GimmickHP = 0;
  int32_t GimmickHPInit = 0;
  int32_t Value01 = 0;
  int32_t Value01Init = 0;
  int32_t Value02 = 0;
  int32_t Value02Init = 0;
  int32_t Value03 = 0;
  int32_t Value03Init = 0;
  int32_t HitCount = 0;
  int32_t PropHP = 0;
  int32_t PropExtHP = 0;
  float Delay = 0.0f;
  // The effect fields Reset clears, side by side so that clearing them is a few wide stores:
  // first those that become zero, then those that become None.
  bool FixedOnPath = false;
  bool BecomesSpecial = false;
  bool Merged = false;
  bool MatchOrigin = false;
  bool JamSource = false;
  bool SkipDestroy = false;
  bool Converted = false;
  bool FloatAway = false;
  int32_t ComboCount = 0;
  uint32_t HitterUid = 0;
  uint32_t FlightTargetUid = 0;
  float HoldTime = 0.0f;
  float ExtraDelay = 0.0f;
  float Distance = 0.0f;
  BlockColor LaunchColor = BlockColor::None;
  BlockKind MadeKind = BlockKind::None;
  BlockColor FlightTargetColor = BlockColor::None;
  BlockKind FlightTargetKind = BlockKind::None;
  CellLayerKind CellLayer = CellLayerKind::None;
  BoardCoord FlightTargetPosition = BoardCoord::None();
  float FlightStartX = -1.0f;
  float FlightStartY = -1.0f;
  // Set only by SetLaunchPoint; Create, Clone and Reset leave it as it is.
  BoardCoord LaunchPosition;
  std::optional<BlockDescriptor> Descriptor;

  // --- pool ---
  // A pooled snapshot still holds its last values.
  static BFBlockEvent* Take();
  // Takes a snapshot and fills it from the block; null for no block.
  static BFBlockEvent* Create(const BFBoardBlock* block, float delay);
  static BFBlockEvent* CreateFrom(const BFBoardBlock* block, float delay) { return Create(block, delay); }
  // A pooled copy of what identifies the block and its hit points; the effect fields are
  // reset, JamSource is kept. Null for null.
  static BFBlockEvent* Clone(const BFBlockEvent* snapshot);
  // False for null, for a snapshot already in the pool and for one not taken from it.
  static bool Release(BFBlockEvent* snapshot);
  static void ClearPool();
  static int32_t PoolCount();
  static int32_t TakenCount();

  // Strict orders for std::sort: highest kind first / smallest distance first; missing last.
  static bool CompareByKind(const BFBlockEvent* a, const BFBlockEvent* b);
  static bool CompareByDistance(const BFBlockEvent* a, const BFBlockEvent* b);

  // --- per snapshot ---
  void Reset();
  BlockColor GetMatchColor() const;

  void SetPosition(BoardCoord v) { Position = v; }
  void SetUid(uint32_t v) { Uid = v; }
  void SetColor(BlockColor v) { Color = v; }
  void SetKind(BlockKind v) { Kind = v; }
  void SetProp(BlockPropKind v) { Prop = v; }
  void SetPropExt(BlockPropExtKind v) { PropExt = v; }
  void SetComboCenter(bool v) { IsComboCenter = v; }
  void SetHp(int32_t v) { GimmickHP = v; }
  void SetValue01(int32_t v) { Value01 = v; }
  void SetPropHP(int32_t v) { PropHP = v; }
  void SetPropExtHP(int32_t v) { PropExtHP = v; }
  void SetDelay(float v) { Delay = v; }
  void SetExtraDelay(float v) { ExtraDelay = v; }
  void SetDistance(float v) { Distance = v; }
  void SetDescriptor(std::optional<BlockDescriptor> v) { Descriptor = v; }
  void SetCellLayer(CellLayerKind v) { CellLayer = v; }
  void SetMadeKind(BlockKind v) { MadeKind = v; }
  void SetHitterUid(uint32_t v) { HitterUid = v; }
  void SetComboCount(int32_t v) { ComboCount = v; }
  void SetFixedOnPath(bool v) { FixedOnPath = v; }
  void SetBecomesSpecial(bool v) { BecomesSpecial = v; }
  void SetMerged(bool v) { Merged = v; }
  void SetMatchOrigin(bool v) { MatchOrigin = v; }
  void SetJamSource(bool v) { JamSource = v; }
  void SetSkipDestroy(bool v) { SkipDestroy = v; }
  void SetConverted(bool v) { Converted = v; }
  void SetFloatAway(bool v) { FloatAway = v; }
  void SetHps(int32_t gimmickHP, int32_t propHP, int32_t propExtHP) {
    GimmickHP = gimmickHP;
    PropHP = propHP;
    PropExtHP = propExtHP;
  }
  void SetLaunchPoint(BlockColor color, BoardCoord position) {
    LaunchColor = color;
    LaunchPosition = position;
  }
  void SetFlightTarget(uint32_t uid, BoardCoord position, BlockColor color, BlockKind kind) {
    FlightTargetUid = uid;
    FlightTargetPosition = position;
    FlightTargetColor = color;
    FlightTargetKind = kind;
  }
  void SetFlightStart(float x, float y) {
    FlightStartX = x;
    FlightStartY = y;
  }
  void SetHoldTime(float t) { HoldTime = t > 0.0f ? t : 0.0f; }
  void ClearValue03() { Value03Init = Value03 = 0; }
  void ClearParentUid() { ParentUid = 0; }
};
