/*
 * Passes the board handlers' requests on to three targets: the effect system for flights, blasts
 * and sounds, the main screen for icon positions and counters, and the board view for carpets and
 * cells. Each target is tested for null before use, so a missing one turns its calls into no-ops
 * or into default results instead of stopping the handlers. Handlers work in flat positions, which
 * are widened to three dimensions for the effects and cut back when read from icons. Starting a
 * flight and counting it up are separate calls, so PlayMissionFlight returns a time and leaves the
 * counters alone.
 */
#include "game/presentation/handlers/ingame_board_screen.h"

#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/presentation/effects/effect_system.h"
#include "game/presentation/effects/pers_flight_cameras.h"
#include "game/presentation/handlers/ingame_hud.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_cell_object.h"

namespace {
// Flat positions get a z of zero here, and Flat below drops z again, so depth from the screen
// never reaches the handlers.
engine::Vector3 At(engine::Vector2 p) { return {p.x, p.y, 0.0f}; }
engine::Vector2 Flat(engine::Vector3 p) { return {p.x, p.y}; }
// Pixels of a block on the board.
constexpr float kBlockSize = 78.0f;
}  // namespace

// The three pointers are kept as given and not owned; whoever creates this object must keep the
// targets alive as long as it is used.
BFIngameBoardScreen::BFIngameBoardScreen(BFIngameEffectSystem* effects, BFUIBoard* board, IBFIngameHud* screen)
    : m_Effects(effects), m_Board(board), m_Screen(screen) {
  // The flights to the screen's icons go through perspective cameras; a screen that brought
  // none gets the shared ones over the UI camera, or every such flight would be dropped.
  if (m_Effects != nullptr && !m_Effects->HasFlightCameras()) {
    const BFPersFlightCameras cameras = BFPersFlightCameras::ForUICamera(m_Effects->UICamera());
    // Only the right camera is tested: when it is null, none of the three is set and the effect
    // system stays without flight cameras.
    if (cameras.Right != nullptr) m_Effects->SetFlightCameras(cameras.Right, cameras.Left, cameras.Center);
  }
}

// Picks the effect for the flight's kind and returns the time that effect reports. Zero comes back
// without an effect system, so a caller that waits for the returned time doesn't wait at all.
float BFIngameBoardScreen::PlayMissionFlight(const BFMissionFlight& f) {
  if (m_Effects == nullptr) return 0.0f;
  const engine::Vector3 from = At(f.From);
  const engine::Vector3 to = At(f.To);
  switch (f.Kind) {
    case BFMissionFlightKind::General:
      return m_Effects->PlayGeneralMoveToMission(f.Color, BFBoardSpriteNames::BlockSpriteName(f.Color, f.Block), from,
                                                 to, f.Size.x, f.Size.y);
    case BFMissionFlightKind::Harp:
      return m_Effects->PlayGeneralMoveToMissionForHarp(f.Color, BFBoardSpriteNames::BlockSpriteName(f.Color, f.Block),
                                                        from, to, f.Size.x, f.Size.y);
    case BFMissionFlightKind::LadyBug:
      return m_Effects->PlayGimmickLadyBugMoveTarget(from, to);
    case BFMissionFlightKind::Gingerbread:
      return m_Effects->PlayGingerbreadMoveToMission(from, to, f.Size.x, f.Size.y);
    case BFMissionFlightKind::FireFly:
      return m_Effects->PlayGimmickFireFly(from, to);
    case BFMissionFlightKind::Sweater:
      return m_Effects->PlaySweaterMoveToMission(from, to, f.Size.x, f.Size.y);
    case BFMissionFlightKind::Animal:
      return m_Effects->PlayAnimalMoveToMission(static_cast<AnimalKind>(f.Animal), from, to, f.Size.x, f.Size.y);
    case BFMissionFlightKind::Frog:
      return m_Effects->PlayFrogMoveToMission(from, to, f.Size.x, f.Size.y);
    case BFMissionFlightKind::SkillCollect:
      return m_Effects->PlaySkillCollectMoveTarget(from, to, f.Color);
    case BFMissionFlightKind::Carpet:
      // This effect is told its length instead of reporting one, so the caller's own duration is
      // handed back.
      m_Effects->PlayCarpetMissionMove(f.Color, from, to, f.Size.x, f.Size.y, f.Duration);
      return f.Duration;
    case BFMissionFlightKind::Gold:
      return m_Effects->PlayIngameMakeGold(from, to);
  }
  return 0.0f;
}

void BFIngameBoardScreen::PlayMissionMoveStart(engine::Vector2 at, engine::Vector2 offset, float scale, bool second) {
  if (m_Effects == nullptr) return;
  if (second) {
    m_Effects->PlayMissionMoveStart2(At(at), At(offset), scale);
  } else {
    m_Effects->PlayMissionMoveStart(At(at), At(offset), scale);
  }
}

void BFIngameBoardScreen::PlayQuestAddValue(engine::Vector2 at, const std::string& iconSprite, int32_t value,
                                            bool complete) {
  if (m_Effects != nullptr) m_Effects->PlayQuestAddValue(At(at), iconSprite, value, complete);
}

void BFIngameBoardScreen::PlayShuffle(engine::Vector2 at) {
  if (m_Effects != nullptr) m_Effects->PlayShuffle(At(at));
}

void BFIngameBoardScreen::PlayDummyBalloon(BlockColor color, BlockKind kind, engine::Vector2 from, engine::Vector2 to) {
  if (m_Effects != nullptr)
    m_Effects->PlayDummyBalloon(color, BFBoardSpriteNames::BlockSpriteName(color, kind), At(from), At(to), false);
}

void BFIngameBoardScreen::PlayGimmickBlast(BFGimmickBlast blast, engine::Vector2 at) {
  if (m_Effects == nullptr) return;
  // There is no default case, so a new blast value plays nothing until it gets a case here.
  switch (blast) {
    case BFGimmickBlast::WingBomb:
      m_Effects->PlayGimmickWingBombBoom(At(at));
      break;
    case BFGimmickBlast::DiamondBomb:
      m_Effects->PlayGimmickDiamondBombBoom(At(at));
      break;
    case BFGimmickBlast::DiamondBombLarge:
      m_Effects->PlayGimmickDiamondBombBoom13(At(at));
      break;
  }
}

void BFIngameBoardScreen::PlayHeartRingBoxHit(engine::Vector2 at) {
  if (m_Effects != nullptr) m_Effects->PlayGimmickHeartRingBoxHit(At(at));
}

void BFIngameBoardScreen::PlayMushroomDestroy(engine::Vector2 at) {
  if (m_Effects != nullptr) m_Effects->PlayGimmickMushroomDestroy(At(at));
}

engine::Vector2 BFIngameBoardScreen::MissionIconWorldPos(int32_t mission) const {
  return m_Screen != nullptr ? Flat(m_Screen->GetMissionIconObjectWorldPos(mission)) : engine::Vector2{0, 0};
}

engine::Vector2 BFIngameBoardScreen::MissionIconSize(int32_t mission) const {
  // Both sides have to be positive. An icon of 60 by 40 is used as it is, while one of 60 by 0 is
  // replaced whole by 78 by 78.
  const engine::Vector2 size =
      m_Screen != nullptr ? Flat(m_Screen->GetMissionIconSize(mission)) : engine::Vector2{0, 0};
  // A flight never shrinks to nothing: without an icon it lands at a block's size.
  return size.x > 0.0f && size.y > 0.0f ? size : engine::Vector2{kBlockSize, kBlockSize};
}

// The count and the sound depend on different targets: without a screen the landing is still
// heard, and without effects it is still counted.
void BFIngameBoardScreen::IncMissionIcon(int32_t mission, bool forJam) {
  if (m_Screen != nullptr) m_Screen->IncMissionIconObjectCount(mission);
  if (m_Effects != nullptr)
    m_Effects->PlayEffectSound(forJam ? IngameSoundKind::Mission_MoveToEndForJam : IngameSoundKind::Mission_MoveToEnd);
}

void BFIngameBoardScreen::IncMissionIconMaxCount(int32_t mission) {
  if (m_Screen != nullptr) m_Screen->IncMissionIconObjectMaxCount(mission);
}

engine::Vector2 BFIngameBoardScreen::SkillCollectIconWorldPos() const {
  // Panel 0 is the only one asked. Screen and panel can each be missing, and both cases give zero.
  const IIngameActorPanel* actor = m_Screen != nullptr ? m_Screen->GetUIActorObject(0) : nullptr;
  return actor != nullptr ? Flat(actor->GetCenterSkillIconObjectWorldPos()) : engine::Vector2{0, 0};
}

void BFIngameBoardScreen::IncSkillCollectCount() {
  if (m_Screen != nullptr) m_Screen->SyncCurrSkillCollectCount();
}

engine::Vector2 BFIngameBoardScreen::MoveTurnIconWorldPos() const {
  return m_Screen != nullptr ? Flat(m_Screen->GetMoveTurnIconWorldPos()) : engine::Vector2{0, 0};
}

engine::Vector2 BFIngameBoardScreen::RewardGoldIconWorldPos() const {
  return m_Screen != nullptr ? Flat(m_Screen->GetRewardGoldIconWorldPos()) : engine::Vector2{0, 0};
}

void BFIngameBoardScreen::AddRewardGold(int32_t amount) {
  if (m_Screen != nullptr) m_Screen->AddRewardGold(amount);
}

std::string BFIngameBoardScreen::QuestIconSprite(uint32_t questId) const {
  const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance();
  // The shared pointer keeps the quest data alive while its sprite name is copied out. A missing
  // category or a quest that isn't found ends in an empty name.
  std::shared_ptr<BFQuestData> quest = quests != nullptr ? quests->GetQuestDataByUID(questId) : nullptr;
  return quest != nullptr ? quest->IconSprite : std::string{};
}

engine::Vector2 BFIngameBoardScreen::CarpetMissionIconWorldPos(int32_t carpet, int32_t icon) const {
  if (m_Board == nullptr) return {0, 0};
  const engine::Vector3 p = m_Board->GetCarpetMissionIconObjectWorldPos(carpet, icon);
  return {p.x, p.y};
}
// There is no fallback to a block's size here, unlike MissionIconSize: the board's answer is
// passed on as it is, and zero without a board.
engine::Vector2 BFIngameBoardScreen::CarpetMissionIconSize(int32_t carpet, int32_t icon) const {
  if (m_Board == nullptr) return {0, 0};
  const engine::Vector3 p = m_Board->GetCarpetMissionIconSize(carpet, icon);
  return {p.x, p.y};
}
void BFIngameBoardScreen::IncCarpetMissionIcon(int32_t carpet, int32_t icon) {
  if (m_Board != nullptr) m_Board->IncCarpetMissionIconObjectCount(carpet, icon);
}
void BFIngameBoardScreen::HideCarpet(int32_t carpet) {
  if (m_Board != nullptr) m_Board->HideCarpet(carpet);
}
void BFIngameBoardScreen::HideAnimalCell(BoardCoord cell) {
  // A cell without a view is skipped, just like a missing board.
  BFUICellObject* view = m_Board != nullptr ? m_Board->GetCellObject(cell.X, cell.Y) : nullptr;
  if (view != nullptr) view->HideCellTypeObjectType(CellTypeObjectType::Animal);
}

void BFIngameBoardScreen::PlayFulldownArrowDirect() {
  if (m_Board != nullptr) m_Board->PlayFulldownArrowDirect();
}
