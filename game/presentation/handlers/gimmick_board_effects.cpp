/*
 * Passes gimmick requests on to the effect system, the board view or the in-game screen, turning
 * 2D positions into 3D ones on the way. A request whose receiver is null does nothing, and one
 * that returns a value gives false, zero or the origin. Cell requests first look up the cell's
 * view object and skip cells that have none. The frog road methods share one lookup, and
 * UpdateFrogRoadRail is the one with logic of its own: it picks a rail sprite from the lit points
 * of the path.
 */
#include "game/presentation/handlers/gimmick_board_effects.h"

#include "engine/ui/sprite.h"
#include "game/presentation/effects/effect_system.h"
#include "game/presentation/handlers/ingame_hud.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_cell_object.h"
#include "game/presentation/view/ui_cell_type_object.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/railroad_path.h"

#include <algorithm>

namespace {

// Puts a 2D point on the z = 0 plane, for positions and offsets alike.
engine::Vector3 At(engine::Vector2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

void BFGimmickBoardEffects::RedbrickMoveToTarget(engine::Vector2 from, engine::Vector2 to, float duration) {
  if (m_Effects) m_Effects->PlayGimmickRedbrickMoveToTarget(At(from), At(to), duration);
}
void BFGimmickBoardEffects::RainbowBombLightningSphere(engine::Vector2 at, const std::string& sprite, float duration) {
  if (m_Effects) m_Effects->PlayGimmickRainbowBombLightningSphere(At(at), sprite, duration);
}
// On false, done has not been run here. It is taken by value, so a caller that must run the
// completion itself has to keep its own copy. The mirror's uid is not used.
bool BFGimmickBoardEffects::MirrorChange(engine::Vector2 at, BlockColor color, uint32_t /*mirrorUid*/,
                                         std::function<void()> done) {
  return m_Effects != nullptr && m_Effects->PlayGimmickMirrorChange(At(at), color, nullptr, std::move(done));
}
void BFGimmickBoardEffects::HeartRingBoxTargetChange(engine::Vector2 at) {
  if (m_Effects) m_Effects->PlayGimmickHeartRingBoxTargetChange(At(at));
}
void BFGimmickBoardEffects::HeartRingBoxMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) {
  if (m_Effects) m_Effects->PlayGimmickHeartRingBoxMoveTarget(At(from), At(to), duration);
}
void BFGimmickBoardEffects::IceBrickTargetChange(engine::Vector2 at) {
  if (m_Effects) m_Effects->PlayGimmickChangeIceBrickTargetChange(At(at));
}
void BFGimmickBoardEffects::IceBrickMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) {
  if (m_Effects) m_Effects->PlayGimmickChangeIceBrickMoveTarget(At(from), At(to), duration);
}
void BFGimmickBoardEffects::RabbitCandyMoveTarget(engine::Vector2 from, engine::Vector2 to, float width, float height,
                                                  float duration) {
  if (m_Effects) m_Effects->PlayGimmickChangeRabbitCandyMoveTarget(At(from), At(to), width, height, duration);
}
void BFGimmickBoardEffects::BeeMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) {
  if (m_Effects) m_Effects->PlayGimmickBeeMoveTarget(At(from), At(to), duration);
}
void BFGimmickBoardEffects::FirecrackerMoveTarget(engine::Vector2 from, engine::Vector2 to, float duration) {
  if (m_Effects) m_Effects->PlayGimmickFirecrackerMoveTarget(At(from), At(to), duration);
}
void BFGimmickBoardEffects::MissionMoveStart(engine::Vector2 at, engine::Vector2 offset, float scale) {
  if (m_Effects) m_Effects->PlayMissionMoveStart(At(at), At(offset), scale);
}
// Zero seconds without an effect system, so a caller that times its landing by this value has
// nothing to wait for.
float BFGimmickBoardEffects::ClockMoveToTarget(engine::Vector2 from, engine::Vector2 to, int32_t count) {
  return m_Effects != nullptr ? m_Effects->PlayClockMoveToTarget(At(from), At(to), count) : 0.0f;
}
// Follows the same rule as MirrorChange: false without an effect system, with done left for the
// caller to run.
bool BFGimmickBoardEffects::CarpetBundleDestroy(engine::Vector2 at, std::function<void()> done) {
  return m_Effects != nullptr && m_Effects->PlayGimmickCarpetBundleDestroy(At(at), std::move(done));
}
bool BFGimmickBoardEffects::MakeCellGrass(const std::vector<std::string>& sprites, engine::Vector2 at,
                                          std::function<void()> done) {
  return m_Effects != nullptr && m_Effects->PlayGimmickMakeCellGrass(sprites, At(at), std::move(done));
}
void BFGimmickBoardEffects::LineDecreaserFocus(engine::Vector2 at, float duration, bool down) {
  if (m_Effects) m_Effects->PlayGimmickLineDecreaserFocus(At(at), duration, down);
}
// The effect is played even without a board view; it then receives a null line bar.
void BFGimmickBoardEffects::LineDecreaserMoveLine(engine::Vector2 from, bool down, float duration) {
  if (m_Effects)
    m_Effects->PlayGimmickLineDecreaserMoveLine(At(from), m_Board != nullptr ? m_Board->AreaLineBar() : nullptr, down,
                                                duration);
}
void BFGimmickBoardEffects::LineDecreaserLineLight(bool vertical, bool down, float duration) {
  if (m_Effects)
    m_Effects->PlayGimmickLineDecreaserLineLight(m_Board != nullptr ? m_Board->AreaLineBar() : nullptr, vertical, down,
                                                 duration);
}

void BFGimmickBoardEffects::IncMissionIconMaxCount(int32_t missionIndex) {
  if (m_Screen) m_Screen->IncMissionIconObjectMaxCount(missionIndex);
}
void BFGimmickBoardEffects::IncMissionIcon(int32_t missionIndex) {
  if (m_Screen) m_Screen->IncMissionIconObjectCount(missionIndex);
}
// The origin is returned without a screen, and a caller cannot tell that from an icon that really
// is at (0, 0). The depth is dropped.
engine::Vector2 BFGimmickBoardEffects::MoveTurnIconWorldPosition() const {
  if (m_Screen == nullptr) return {0, 0};
  const engine::Vector3 p = m_Screen->GetMoveTurnIconWorldPos();
  return {p.x, p.y};
}
// Changes the count only; the animation is the separate PlayIncMoveTurnAnim, so a caller that
// wants both makes both calls.
void BFGimmickBoardEffects::IncMoveTurnCount(int32_t moves) {
  if (m_Screen) m_Screen->IncMoveTurnCount(moves);
}
void BFGimmickBoardEffects::PlayIncMoveTurnAnim() {
  if (m_Screen) m_Screen->PlayIncMoveTurnAnim();
}

// A cell without a view object is skipped silently.
void BFGimmickBoardEffects::SetCellLayer(int32_t x, int32_t y, CellLayerKind layer, int32_t hp) {
  if (m_Board == nullptr) return;
  if (BFUICellObject* cell = m_Board->GetCellObject(x, y)) cell->SetCellInfo(layer, hp);
}
void BFGimmickBoardEffects::UpdateCarpetType(int32_t x, int32_t y) {
  if (m_Board) m_Board->UpdateCarpetType(x, y);
}

void BFGimmickBoardEffects::UpdateCarpetTypeWithAnimation(int32_t x, int32_t y, bool leftOfBundle) {
  if (m_Board) m_Board->UpdateCarpetTypeWithAnimation(x, y, leftOfBundle);
}
// Appends to names without clearing it, row by row, and keeps duplicates. The upper limits are
// excluded: x0 = 2, x1 = 4, y0 = 1, y1 = 3 tests the corners (2,1), (3,1), (2,2) and (3,2). The
// cell argument is not used.
void BFGimmickBoardEffects::GetCellGrassSpriteNames(BoardCoord /*cell*/, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                                                    std::vector<std::string>& names) const {
  if (m_Board == nullptr) return;
  // One corner tile per grid corner of the window that has grass around it.
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) {
      const int32_t mask = m_Board->GetCellNotExistTypeByCellType(x, y, false, CellLayerKind::Grass);
      // 15 has all four bits set, meaning grass is missing on every side of the corner, so there
      // is no tile to draw. A mask of 7 still has grass on one side and adds the overlay name for
      // 7.
      if (mask == 15) continue;
      names.push_back(BFBoardSpriteNames::OverlayName("Grass", mask));
    }
}
void BFGimmickBoardEffects::UpdateCellGrassSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  if (m_Board) m_Board->UpdateCellGrassSprite(x0, x1, y0, y1, false);
}
void BFGimmickBoardEffects::IncAndPlayCantSwapbleHeight(int32_t lines, float duration, float delay) {
  if (m_Board) m_Board->IncAndPlayCantSwapbleHeight(lines, duration, delay);
}
// Zero without a board view, the same as when no line is hidden.
int32_t BFGimmickBoardEffects::HiddenLineCount() const { return m_Board ? m_Board->GetHideLocalPosYToLineCountY() : 0; }

void BFGimmickBoardEffects::DecAndPlayCantSwapbleHeight(int32_t lines, float duration, float delay, bool addHidden) {
  if (m_Board) m_Board->DecAndPlayCantSwapbleHeight(lines, duration, delay, addHidden);
}

namespace {
// Returns null when the board, the cell's view object or the cell's frog road is absent, so
// callers need a single test.
BFUICellTypeObject_FrogRoad* Road(const BFUIBoard* board, int32_t x, int32_t y) {
  if (board == nullptr) return nullptr;
  BFUICellObject* cell = board->GetCellObject(x, y);
  return cell != nullptr ? cell->GetCellTypeObject<BFUICellTypeObject_FrogRoad>(CellTypeObjectType::FrogRoad) : nullptr;
}
}  // namespace

bool BFGimmickBoardEffects::HasFrogRoad(int32_t x, int32_t y) const { return Road(m_Board, x, y) != nullptr; }
// Switches the road's main sprite alone, and needs a second null test because a road may have no
// such sprite.
void BFGimmickBoardEffects::SetFrogRoadRailOffGroup(int32_t x, int32_t y, bool on) {
  if (auto* road = Road(m_Board, x, y); road != nullptr && road->MainSprite() != nullptr)
    road->MainSprite()->SetEnabled(on);
}
void BFGimmickBoardEffects::SetFrogRoadFloor(int32_t x, int32_t y, bool on) {
  if (auto* road = Road(m_Board, x, y)) road->SetActiveFloorSprite(on);
}
void BFGimmickBoardEffects::SetFrogRoadRailOffSprite(int32_t x, int32_t y, const std::string& sprite) {
  if (auto* road = Road(m_Board, x, y)) road->SetRailOffSpriteName(sprite);
}
// Translates the handler's animation value into the view's own clip and returns its seconds. Zero
// comes back for a cell without a road, and after the switch for a value outside the enum.
float BFGimmickBoardEffects::PlayFrogRoadFloor(int32_t x, int32_t y, BFFrogRoadFloorAnim anim) {
  auto* road = Road(m_Board, x, y);
  if (road == nullptr) return 0.0f;
  switch (anim) {
    case BFFrogRoadFloorAnim::Show:
      return road->PlayFloorClip(FrogFloorClip::Show);
    case BFFrogRoadFloorAnim::Hide:
      return road->PlayFloorClip(FrogFloorClip::Hide);
    case BFFrogRoadFloorAnim::ShowAndHide:
      return road->PlayFloorClip(FrogFloorClip::ShowAndHide);
  }
  return 0.0f;
}
// Hides by type through the cell itself, so the road object is not looked up first.
void BFGimmickBoardEffects::HideFrogRoad(int32_t x, int32_t y) {
  if (m_Board == nullptr) return;
  if (BFUICellObject* cell = m_Board->GetCellObject(x, y)) cell->HideCellTypeObjectType(CellTypeObjectType::FrogRoad);
}

void BFGimmickBoardEffects::SetFrogRoadRailOn(int32_t x, int32_t y, bool on) {
  if (auto* road = Road(m_Board, x, y)) road->SetActiveRailOn(on);
}

// Redraws one cell's lit rail from the current state of the path. It reads the neighbouring points
// too, so when a point becomes lit, the cells next to it on the path need a redraw as well.
void BFGimmickBoardEffects::UpdateFrogRoadRail(const BFRailroadPath* path, int32_t x, int32_t y) {
  namespace N = BFBoardSpriteNames;
  auto* road = Road(m_Board, x, y);
  // A null path gives -1, just like a cell that is not on the path; the rail is then left as it
  // was.
  const int32_t i = path != nullptr ? path->IndexOf(x, y) : -1;
  if (road == nullptr || i < 0) return;
  // Indices off either end of the path count as unlit, so the neighbours i - 1 and i + 1 can be
  // tested without a bounds check.
  auto lit = [&](int32_t index) {
    if (index < 0 || index >= path->PointCount() || path->Board == nullptr) return false;
    const BoardCoord p = path->GetPoint(index);
    const BFBoardCell* cell = path->Board->GetCell(p.X, p.Y);
    return cell != nullptr && cell->IsRailroadUsed;
  };
  // An unlit point only has its rail switched off; the sprite name stays until the point is lit
  // again.
  if (!lit(i)) {
    road->SetActiveRailOn(false);
    return;
  }
  // The last point takes the goal sprite, turned towards the point before it whether or not that
  // one is lit.
  if (i + 1 == path->PointCount()) {
    road->SetRailOnSpriteName(N::RailroadGoalSpriteName(N::RailroadNeighbourDirection(*path, x, y, i - 1)));
  } else {
    // The piece is lit towards each lit neighbour, so a lit stretch reads as one line.
    int32_t sides = 0;
    // The directions are combined as bits. On a path of five points with 1 and 2 lit, the cell at
    // index 2 gets only the side towards 1, and gains the side towards 3 once that is lit. At
    // index 0 the neighbour -1 fails lit and adds nothing.
    for (int32_t n : {i - 1, i + 1})
      if (lit(n)) sides |= static_cast<int32_t>(N::RailroadNeighbourDirection(*path, x, y, n));
    road->SetRailOnSpriteName(N::RailroadCellOnSpriteName(*path, sides, x, y));
  }
  // Switched on after the sprite name is set, so the rail does not appear with its previous piece.
  road->SetActiveRailOn(true);
}
