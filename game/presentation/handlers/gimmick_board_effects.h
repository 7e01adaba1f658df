/*
 * Declares the adapter through which gimmick handlers reach the scene's visuals. Handlers call the
 * IBFGimmickEffects interface, and each call is passed to one of three objects given at
 * construction. The class keeps no state beyond those pointers, so what is shown at any moment
 * lives in the objects behind them.
 */
#pragma once
// The board and gimmick effects of the in-game scene: the effect manager, the board view and
// the in-game screen (any may be null).
#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/handlers/gimmick_effects.h"

// A forward declaration is enough here because the class only holds a pointer; the full type is
// needed in the .cpp file.
class IBFIngameHud;

// The three objects are borrowed: nothing here deletes them, so they have to outlive this adapter.
class BFGimmickBoardEffects final : public IBFGimmickEffects {
 public:
  // Stores the pointers as given. A null one switches off its own group of calls and leaves the
  // other groups working.
  BFGimmickBoardEffects(BFIngameEffectSystem* effects, BFUIBoard* board, IBFIngameHud* screen)
      : m_Effects(effects), m_Board(board), m_Screen(screen) {}

  // --- the gimmick effects ---
  void RedbrickMoveToTarget(engine::Vector2 from, engine::Vector2 to, float duration) override;
  void RainbowBombLightningSphere(engine::Vector2 at, const std::string& sprite, float duration) override;
  // The result tells the caller who runs done: the effect on true, the caller on false.
  bool MirrorChange(engine::Vector2 at, BlockColor color, uint32_t mirrorUid, std::function<void()> done) override;
  void HeartRingBoxTargetChange(engine::Vector2 at) override;
  void HeartRingBoxMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) override;
  void IceBrickTargetChange(engine::Vector2 at) override;
  void IceBrickMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) override;
  void RabbitCandyMoveTarget(engine::Vector2 from, engine::Vector2 to, float width, float height,
                             float duration) override;
  void BeeMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) override;
  void FirecrackerMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) override;
  void MissionMoveStart(engine::Vector2 at, engine::Vector2 offset, float scale) override;
  // The returned seconds are the caller's only measure of when the clock arrives, since no
  // completion is passed in.
  float ClockMoveToTarget(engine::Vector2 from, engine::Vector2 to, int32_t count) override;
  bool CarpetBundleDestroy(engine::Vector2 at, std::function<void()> done) override;
  bool MakeCellGrass(const std::vector<std::string>& sprites, engine::Vector2 at, std::function<void()> done) override;
  void LineDecreaserFocus(engine::Vector2 at, float duration, bool down) override;
  void LineDecreaserMoveLine(engine::Vector2 from, bool down, float duration) override;
  void LineDecreaserLineLight(bool vertical, bool down, float duration) override;

  void IncMissionIconMaxCount(int32_t missionIndex) override;
  void IncMissionIcon(int32_t missionIndex) override;
  engine::Vector2 MoveTurnIconWorldPosition() const override;
  void IncMoveTurnCount(int32_t moves) override;
  void PlayIncMoveTurnAnim() override;

  // Lets a caller find out beforehand that board calls would do nothing, as the void methods below
  // give no sign of it.
  bool HasBoardView() const override { return m_Board != nullptr; }
  void SetCellLayer(int32_t x, int32_t y, CellLayerKind layer, int32_t hp) override;
  void UpdateCarpetType(int32_t x, int32_t y) override;
  void UpdateCarpetTypeWithAnimation(int32_t x, int32_t y, bool leftOfBundle) override;
  // Fills a list that belongs to the caller and may already hold names.
  void GetCellGrassSpriteNames(BoardCoord cell, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                               std::vector<std::string>& names) const override;
  void UpdateCellGrassSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1) override;
  void IncAndPlayCantSwapbleHeight(int32_t lines, float duration, float delay) override;
  void DecAndPlayCantSwapbleHeight(int32_t lines, float duration, float delay, bool addHidden) override;
  int32_t HiddenLineCount() const override;
  // False both for a cell without a road and for a missing board view.
  bool HasFrogRoad(int32_t x, int32_t y) const override;
  void SetFrogRoadRailOn(int32_t x, int32_t y, bool on) override;
  void SetFrogRoadRailOffGroup(int32_t x, int32_t y, bool on) override;
  void SetFrogRoadFloor(int32_t x, int32_t y, bool on) override;
  void SetFrogRoadRailOffSprite(int32_t x, int32_t y, const std::string& sprite) override;
  float PlayFrogRoadFloor(int32_t x, int32_t y, BFFrogRoadFloorAnim anim) override;
  void HideFrogRoad(int32_t x, int32_t y) override;
  void UpdateFrogRoadRail(const BFRailroadPath* path, int32_t x, int32_t y) override;

 private:
  // Used by the effect calls, from RedbrickMoveToTarget to LineDecreaserLineLight.
  BFIngameEffectSystem* m_Effects;
  // Used by the cell, carpet, grass, line and frog road calls, and by two of the line decreaser
  // effects for their line bar.
  BFUIBoard* m_Board;
  // Used by the mission icon and move counter calls.
  IBFIngameHud* m_Screen;
};
