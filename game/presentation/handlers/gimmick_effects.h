#pragma once
// What the gimmick handlers ask of the effects, the board view (cell layers, frog roads, the
// line bar) and the screen (mission icons, the move counter). The board effects handed to the
// handlers offer it by also deriving from this; without it the handlers skip what it shows
// and keep their timing, so a turn never waits on a missing screen. Positions are world
// positions; cells are board cells.
#include "engine/core/math.h"
#include "game/data/board_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BFRailroadPath;

enum class BFFrogRoadFloorAnim : int32_t { Show = 0, Hide = 1, ShowAndHide = 2 };

class IBFGimmickEffects {
 public:
  virtual ~IBFGimmickEffects() = default;

  // --- effects; a completion runs once, at the effect's end or when it is cut short; false
  // when nothing played, and then the caller runs it ---
  virtual void RedbrickMoveToTarget(engine::Vector2 from, engine::Vector2 to, float duration) = 0;
  virtual void RainbowBombLightningSphere(engine::Vector2 at, const std::string& sprite, float duration) = 0;
  virtual bool MirrorChange(engine::Vector2 at, BlockColor color, uint32_t mirrorUid, std::function<void()> done) = 0;
  virtual void HeartRingBoxTargetChange(engine::Vector2 at) = 0;
  virtual void HeartRingBoxMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) = 0;
  virtual void IceBrickTargetChange(engine::Vector2 at) = 0;
  virtual void IceBrickMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) = 0;
  virtual void RabbitCandyMoveTarget(engine::Vector2 from, engine::Vector2 to, float width, float height,
                                     float duration) = 0;
  virtual void BeeMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) = 0;
  // Plays its own launch sound.
  virtual void FirecrackerMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) = 0;
  virtual void MissionMoveStart(engine::Vector2 at, engine::Vector2 offset, float scale) = 0;
  // Seconds of the flight.
  virtual float ClockMoveToTarget(engine::Vector2 from, engine::Vector2 to, int32_t count) = 0;
  virtual bool CarpetBundleDestroy(engine::Vector2 at, std::function<void()> done) = 0;
  virtual bool MakeCellGrass(const std::vector<std::string>& sprites, engine::Vector2 at,
                             std::function<void()> done) = 0;
  virtual void LineDecreaserFocus(engine::Vector2 at, float duration, bool down) = 0;
  virtual void LineDecreaserMoveLine(engine::Vector2 from, bool down, float duration) = 0;
  virtual void LineDecreaserLineLight(bool vertical, bool down, float duration) = 0;

  // --- the screen ---
  virtual void IncMissionIconMaxCount(int32_t missionIndex) = 0;
  virtual void IncMissionIcon(int32_t missionIndex) = 0;
  virtual engine::Vector2 MoveTurnIconWorldPosition() const = 0;
  virtual void IncMoveTurnCount(int32_t moves) = 0;
  virtual void PlayIncMoveTurnAnim() = 0;

  // --- the board view ---
  virtual bool HasBoardView() const = 0;
  virtual void SetCellLayer(int32_t x, int32_t y, CellLayerKind layer, int32_t hp) = 0;
  virtual void UpdateCarpetType(int32_t x, int32_t y) = 0;
  virtual void UpdateCarpetTypeWithAnimation(int32_t x, int32_t y, bool leftOfBundle) = 0;
  virtual void GetCellGrassSpriteNames(BoardCoord cell, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                                       std::vector<std::string>& names) const = 0;
  virtual void UpdateCellGrassSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1) = 0;
  // The line bar over the rows the decreasers lock.
  virtual void IncAndPlayCantSwapbleHeight(int32_t lines, float duration, float delay) = 0;
  virtual void DecAndPlayCantSwapbleHeight(int32_t lines, float duration, float delay, bool addHidden) = 0;
  virtual int32_t HiddenLineCount() const = 0;
  // The frog road of a cell; false where the cell has none.
  virtual bool HasFrogRoad(int32_t x, int32_t y) const = 0;
  virtual void SetFrogRoadRailOn(int32_t x, int32_t y, bool on) = 0;
  virtual void SetFrogRoadRailOffGroup(int32_t x, int32_t y, bool on) = 0;
  virtual void SetFrogRoadFloor(int32_t x, int32_t y, bool on) = 0;
  virtual void SetFrogRoadRailOffSprite(int32_t x, int32_t y, const std::string& sprite) = 0;
  // Seconds of the floor clip.
  virtual float PlayFrogRoadFloor(int32_t x, int32_t y, BFFrogRoadFloorAnim anim) = 0;
  virtual void HideFrogRoad(int32_t x, int32_t y) = 0;
  // Redraws the rail at the cell from the path's lit points.
  virtual void UpdateFrogRoadRail(const BFRailroadPath* path, int32_t x, int32_t y) = 0;
};
