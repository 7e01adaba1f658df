/*
 * Carries the direction handlers' requests to three targets: the effect system, the in-game screen
 * and the board view. The targets may be missing, so calls test the pointer first; a request
 * without its target does nothing, and a query answers with a neutral value such as zero, false or
 * None. Handlers build on those answers: a flight length of 0 makes a landing due at once, and a
 * cell without a view reads as having no layer and no points. Cell data and the overlay sprites
 * drawn from the board are changed by separate calls, so a handler that alters a cell also asks
 * for the refresh.
 */
#include "game/presentation/handlers/direction_board_effects.h"

#include "game/presentation/effects/effect_system.h"
#include "game/presentation/handlers/ingame_hud.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_cell_object.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/match_records.h"
#include "game/toolkit/text_helper.h"

namespace {
// The mission icons' size on the screen's design grid.
constexpr float kMissionIconSize = 80.0f;
}  // namespace

// --- effects ---

void BFDirectionBoardEffects::SkillActorDirect(engine::Vector3 at) {
  if (m_Effects != nullptr) m_Effects->PlaySkillActorDirect(at);
}
void BFDirectionBoardEffects::SkillNormal(const BFSkillDirectSequenceInfoData& info, engine::Vector3 at, float scale,
                                          float duration) {
  // The fourth argument is fixed to false here, so callers of this interface have no say in it.
  if (m_Effects != nullptr) m_Effects->PlaySkillNormal(info, at, scale, false, duration);
}
void BFDirectionBoardEffects::SkillMoveTarget(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from,
                                              engine::Vector3 to, float scale, float duration) {
  if (m_Effects != nullptr) m_Effects->PlaySkillMoveTarget(info, from, to, scale, duration);
}
void BFDirectionBoardEffects::SkillMoveTargetCurve(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from,
                                                   engine::Vector3 to, bool left, float duration) {
  if (m_Effects != nullptr) m_Effects->PlaySkillMoveTargetCurve(info, from, to, left, duration);
}
void BFDirectionBoardEffects::SkillThunder(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from,
                                           engine::Vector3 to, float duration) {
  if (m_Effects != nullptr) m_Effects->PlaySkillThunder(info, from, to, duration);
}
void BFDirectionBoardEffects::SkillMoveTargetPingPong(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from,
                                                      engine::Vector3 to, float scale, float duration) {
  if (m_Effects != nullptr) m_Effects->PlaySkillMoveTargetPingPong(info, from, to, scale, duration);
}
void BFDirectionBoardEffects::SkillBlockChangeComplete(engine::Vector3 at) {
  if (m_Effects != nullptr) m_Effects->PlaySkillBlockChangeComplete(at);
}
void BFDirectionBoardEffects::Smoke(engine::Vector3 at) {
  if (m_Effects != nullptr) m_Effects->PlaySmoke(at);
}
void BFDirectionBoardEffects::FishUpgradeBooster(engine::Vector3 at) {
  if (m_Effects != nullptr) m_Effects->PlayBlockFishUpgradeBooster(at);
}
void BFDirectionBoardEffects::UpdateActiveSkillUI() {
  // Unlike its neighbours this goes to the screen, so it still works when there is no effect
  // system.
  if (m_Screen != nullptr) m_Screen->UpdateActiveSkillUI();
}

// The completion is the caller's signal to go on, so it has to run even when there is nothing to
// play. With effects present it is moved into the effect call, which takes over running it.
void BFDirectionBoardEffects::ReadyForActiveSkill(int32_t weaponUid, engine::Vector3 from, engine::Vector3 to,
                                                  std::function<void()> completion) {
  if (m_Effects == nullptr) {
    // Calling an empty std::function throws, so a caller that passed no completion is let through
    // here.
    if (completion) completion();
    return;
  }
  m_Effects->PlayReadyForActiveSkill(weaponUid, from, to, std::move(completion));
}
void BFDirectionBoardEffects::FinishTimeMoveToTarget(engine::Vector3 from, engine::Vector3 to, BlockColor color) {
  if (m_Effects != nullptr) m_Effects->PlayFinishTimeMoveToTarget(from, to, color);
}
void BFDirectionBoardEffects::ImpossibleSwapWarning(engine::Vector3 at, bool wall) {
  if (m_Effects == nullptr) return;
  // The wall flag picks between two separate warnings; one call plays one of them, never both.
  if (wall) {
    m_Effects->PlayImpossibleSwapBlockWarningWall(at);
  } else {
    m_Effects->PlayImpossibleSwapBlockWarning(at);
  }
}
void BFDirectionBoardEffects::ImpossibleSelectWarning(engine::Vector3 at) {
  if (m_Effects != nullptr) m_Effects->PlayImpossibleSelectBlockWarning(at);
}
void BFDirectionBoardEffects::NotMatchForceGameEnd() {
  if (m_Effects != nullptr) m_Effects->PlayNotMatchForceGameEnd();
}
void BFDirectionBoardEffects::GameWinAnim() {
  if (m_Effects != nullptr) m_Effects->PlayGameWinAnim();
}
void BFDirectionBoardEffects::GameLoseAnim() {
  if (m_Effects != nullptr) m_Effects->PlayGameLoseAnim();
}
float BFDirectionBoardEffects::StageStartDirectMatch(const BFStagePlayState* playState,
                                                     const std::vector<engine::Vector3>& icons, bool lockStart,
                                                     const std::vector<uint32_t>& boostIds, engine::Vector3 source) {
  // The play state is passed on by reference, so a null one has to stop here as well. The 0 tells
  // the caller that there is no start sequence to wait for.
  if (m_Effects == nullptr || playState == nullptr) return 0.0f;
  return m_Effects->PlayStageStartDirectMatch(*playState, icons, lockStart, boostIds, source);
}
void BFDirectionBoardEffects::SpecialBlockMakeExplain(MatchShape shape, engine::Vector3 at, bool horizontal,
                                                      IngameInputState* input) {
  // The effect system takes the shape as a plain int, so the enum is converted here and its
  // numeric values matter to that call.
  if (m_Effects != nullptr) m_Effects->PlaySpecialblockMakeExplain(static_cast<int>(shape), at, horizontal, input);
}
void BFDirectionBoardEffects::CellIceDestroy(engine::Vector3 at) {
  if (m_Effects != nullptr) m_Effects->PlayCellIceDestroy(at);
}
void BFDirectionBoardEffects::CellCarpetDestroySound(engine::Vector3 at) {
  if (m_Effects != nullptr) m_Effects->PlayCellCarpetDestroySound(at);
}
void BFDirectionBoardEffects::MakeCellJam(engine::Vector3 at) {
  if (m_Effects != nullptr) m_Effects->PlayMakeCellJam(at);
}
void BFDirectionBoardEffects::MissionMoveStart(engine::Vector3 at) {
  // Missions start their burst with a zero vector and a factor of 1, as the handlers' interface
  // offers no way to vary them.
  if (m_Effects != nullptr) m_Effects->PlayMissionMoveStart(at, engine::Vector3::Zero(), 1.0f);
}
float BFDirectionBoardEffects::IceMoveToMission(engine::Vector3 from, engine::Vector3 to, engine::Vector2 size) {
  // The result is the flight's length, which StartMissionFlight stores as its landing time. With
  // no effects it is 0, so the handler lands the flight at its next update and the icon still
  // counts.
  return m_Effects != nullptr ? m_Effects->PlayIceMoveToMission(from, to, size.x, size.y) : 0.0f;
}
float BFDirectionBoardEffects::CarpetMoveToMission(engine::Vector3 from, engine::Vector3 to, engine::Vector2 size) {
  return m_Effects != nullptr ? m_Effects->PlayCarpetMoveToMission(from, to, size.x, size.y) : 0.0f;
}
// The layer is not used: whatever kind is asked for gets the same general flight, with no block
// colour. A layer that needs its own look has to be told apart here.
float BFDirectionBoardEffects::CellLayerMoveToMission(CellLayerKind /*layer*/, engine::Vector3 from, engine::Vector3 to,
                                                      engine::Vector2 size) {
  // The general flight draws the mission's own icon when given no sprite.
  return m_Effects != nullptr ? m_Effects->PlayGeneralMoveToMission(BlockColor::None, "", from, to, size.x, size.y)
                              : 0.0f;
}
// ChangeCellOilHandler waits out the same duration by its own timer, so nothing is returned and
// the cell still turns when there are no effects.
void BFDirectionBoardEffects::RedbrickMoveToTarget(engine::Vector3 from, engine::Vector3 to, float duration) {
  if (m_Effects != nullptr) m_Effects->PlayGimmickRedbrickMoveToTarget(from, to, duration);
}

// --- the screen ---

const IIngameScreen* BFDirectionBoardEffects::AnchorScreen() const { return m_Screen; }
engine::Vector3 BFDirectionBoardEffects::ActorSkillStartWorldPos() const {
  return m_Screen != nullptr ? m_Screen->GetSkillStartWorldPos() : engine::Vector3::Zero();
}
engine::Vector3 BFDirectionBoardEffects::ActiveSkillIconWorldPos() const {
  // Two things can be missing, the screen and then the panel at index 0, and either one gives the
  // zero point.
  const IIngameActorPanel* panel = m_Screen != nullptr ? m_Screen->GetUIActorObject(0) : nullptr;
  return panel != nullptr ? panel->GetCenterSkillIconObjectWorldPos() : engine::Vector3::Zero();
}
// The screen's own answer is passed back; with no screen the test stops at the null check and the
// result is false.
bool BFDirectionBoardEffects::SetCharacterUseSkill() { return m_Screen != nullptr && m_Screen->SetCharacterUseSkill(); }
void BFDirectionBoardEffects::ShowTalkBalloon(uint32_t textId) {
  // The lookup may find no text for the id; the balloon call is then still made, with an empty
  // string.
  if (m_Screen != nullptr) m_Screen->ShowTalkBalloon(BFTextHelper::GetText(textId).value_or(std::string{}));
}
// The weapon root and the active skill icon share one point, so a change to
// ActiveSkillIconWorldPos moves both.
engine::Vector3 BFDirectionBoardEffects::WeaponRootWorldPos() const { return ActiveSkillIconWorldPos(); }
// The same point as ActorSkillStartWorldPos, under the second name the interface asks for.
engine::Vector3 BFDirectionBoardEffects::SkillStartWorldPos() const { return ActorSkillStartWorldPos(); }
void BFDirectionBoardEffects::DecMoveTurnCount() {
  if (m_Screen != nullptr) m_Screen->DecMoveTurnCount();
}
engine::Vector3 BFDirectionBoardEffects::MoveTurnLabelWorldPos() const {
  return m_Screen != nullptr ? m_Screen->GetMoveTurnLabelWorldPos() : engine::Vector3::Zero();
}
void BFDirectionBoardEffects::AddGradePoint(int32_t points) {
  if (m_Screen != nullptr) m_Screen->AddGradePoint(points);
}
engine::Vector3 BFDirectionBoardEffects::MissionIconWorldPos(int32_t index) const {
  // Without a screen a flight is aimed at the zero point. It is still a valid target, so callers
  // need no check of their own.
  return m_Screen != nullptr ? m_Screen->GetMissionIconObjectWorldPos(index) : engine::Vector3::Zero();
}
// The index is not used: icons share one square size of 80 by 80, and the answer is the same even
// with no screen.
engine::Vector2 BFDirectionBoardEffects::MissionIconSize(int32_t /*index*/) const {
  return {kMissionIconSize, kMissionIconSize};
}
// Raises the collected count; the method below raises the maximum, as when a cell newly turned to
// oil adds to the mission.
void BFDirectionBoardEffects::IncMissionIconObjectCount(int32_t index) {
  if (m_Screen != nullptr) m_Screen->IncMissionIconObjectCount(index);
}
void BFDirectionBoardEffects::IncMissionIconObjectMaxCount(int32_t index) {
  if (m_Screen != nullptr) m_Screen->IncMissionIconObjectMaxCount(index);
}
void BFDirectionBoardEffects::SetActiveStartGameLocker(bool on) {
  if (m_Screen != nullptr) m_Screen->SetActiveStartGameLocker(on);
}
void BFDirectionBoardEffects::SetActiveMissionIconAll(bool on) {
  if (m_Screen != nullptr) m_Screen->SetActiveMissionIconAll(on);
}

// --- the board view ---

void BFDirectionBoardEffects::UpdateCellActive(int32_t top, int32_t bottom) {
  if (m_View != nullptr) m_View->UpdateCellActive(top, bottom);
}
bool BFDirectionBoardEffects::IsExistSupplyImageType() const {
  // No view counts as no supply image, so a caller that asks first has nothing to hide or show.
  return m_View != nullptr && m_View->IsExistSupplyImageType();
}
void BFDirectionBoardEffects::HideSupplyImageAll(float duration) {
  if (m_View != nullptr) m_View->HideSupplyImageAll(duration);
}
void BFDirectionBoardEffects::ShowSupplyImageAll(float duration) {
  if (m_View != nullptr) m_View->ShowSupplyImageAll(duration);
}
void BFDirectionBoardEffects::SetActiveMultiLineBGTop(bool on) {
  if (m_View != nullptr) m_View->SetActiveMultiLineBGTop(on);
}
void BFDirectionBoardEffects::SetActiveMultiLineBGBottom(bool on) {
  if (m_View != nullptr) m_View->SetActiveMultiLineBGBottom(on);
}
float BFDirectionBoardEffects::PlayMultiRoundBoardDirect(const engine::AnimationCurve& curve, float duration) {
  // The model is passed on by reference, so both pointers are needed. Returning 0 instead of the
  // duration keeps a caller from waiting for a move that never started.
  if (m_View == nullptr || m_Model == nullptr) return 0.0f;
  m_View->PlayMultiRoundBoardDirect(*m_Model, curve, duration);
  return duration;
}
void BFDirectionBoardEffects::SetPanelStaticMode(bool on) {
  if (m_View != nullptr) m_View->SetPanelStaticMode(on);
}
void BFDirectionBoardEffects::SetBlockPanelStaticMode(bool on) {
  if (m_View != nullptr) m_View->SetBlockPanelStaticMode(on);
}
void BFDirectionBoardEffects::MovingCellGradientColor() {
  if (m_View != nullptr) m_View->MovingCellGradientColor();
}
// The view takes the columns as integers but the rows as floats, so top and bottom are converted
// on the way.
void BFDirectionBoardEffects::UpdateCellGradientColor(int32_t left, int32_t right, int32_t top, int32_t bottom) {
  if (m_View != nullptr)
    m_View->UpdateCellGradiantColor(left, right, static_cast<float>(top), static_cast<float>(bottom));
}
// The cell methods below use this same lookup with the same arguments, so when this is true they
// find the cell too.
bool BFDirectionBoardEffects::HasCellView(int32_t x, int32_t y) const {
  return m_View != nullptr && m_View->GetCellObject(x, y, true) != nullptr;
}
CellLayerKind BFDirectionBoardEffects::CellViewLayer(int32_t x, int32_t y) const {
  const BFUICellObject* cell = m_View != nullptr ? m_View->GetCellObject(x, y, true) : nullptr;
  // None also stands for a missing cell, so a caller that must tell the two apart asks HasCellView
  // first, as LayerCheck does.
  return cell != nullptr ? cell->CellType : CellLayerKind::None;
}
int32_t BFDirectionBoardEffects::CellViewHP(int32_t x, int32_t y) const {
  const BFUICellObject* cell = m_View != nullptr ? m_View->GetCellObject(x, y, true) : nullptr;
  // DecreaseCellView reads 0 as a cleared layer, so a missing cell looks cleared too; its callers
  // check that the cell exists beforehand.
  return cell != nullptr ? cell->CellHP : 0;
}
void BFDirectionBoardEffects::DecCellViewHP(int32_t x, int32_t y) {
  // The cell is declared in the condition, so a missing view and a missing cell both end in the
  // same null test.
  if (BFUICellObject* cell = m_View != nullptr ? m_View->GetCellObject(x, y, true) : nullptr) cell->DecCellHP();
}
void BFDirectionBoardEffects::SetCellViewInfo(int32_t x, int32_t y, CellLayerKind layer, int32_t hp) {
  // Layer and points are set together. Handlers use it both ways: None with 0 clears a cell, and
  // Oil with the recorded points fills one.
  if (BFUICellObject* cell = m_View != nullptr ? m_View->GetCellObject(x, y, true) : nullptr)
    cell->SetCellInfo(layer, hp);
}
void BFDirectionBoardEffects::SetCellViewJam(int32_t x, int32_t y) {
  // This sets the flag and refreshes nothing; MakeCellJamHandler follows it with an overlay update
  // for the cells around.
  if (BFUICellObject* cell = m_View != nullptr ? m_View->GetCellObject(x, y, true) : nullptr) cell->IsJam = true;
}
void BFDirectionBoardEffects::HideCellCarpet(int32_t x, int32_t y) {
  // Hides the carpet object of this one cell. The carpet handler calls UpdateCellCarpetSprite
  // right after it to refresh the sprite.
  if (BFUICellObject* cell = m_View != nullptr ? m_View->GetCellObject(x, y, true) : nullptr)
    cell->HideCellTypeObjectType(CellTypeObjectType::Carpet);
}
void BFDirectionBoardEffects::UpdateCellCarpetSprite(int32_t x, int32_t y) {
  if (m_View != nullptr) m_View->UpdateCarpetType(x, y);
}
// The bounds go to the view as given, without clamping. The cell handlers reach three cells each
// way, so a cell at x = 1 asks for columns -2 to 4, and the view has to cope with positions off
// the board.
void BFDirectionBoardEffects::UpdateCellOverlay(BFCellOverlay overlay, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  if (m_View == nullptr) return;
  // Each overlay has its own sprite update, and there is no default: a new overlay kind does
  // nothing until it gets a case here.
  switch (overlay) {
    case BFCellOverlay::Ice:
      m_View->UpdateCellIceSprite(x0, x1, y0, y1, false);
      break;
    case BFCellOverlay::Oil:
      m_View->UpdateCellOilSprite(x0, x1, y0, y1, false);
      break;
    case BFCellOverlay::Grass:
      m_View->UpdateCellGrassSprite(x0, x1, y0, y1, false);
      break;
    case BFCellOverlay::Jam:
      m_View->UpdateCellJamSprite(x0, x1, y0, y1, false);
      break;
  }
}
