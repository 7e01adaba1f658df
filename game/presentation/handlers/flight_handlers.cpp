/*
 * Turns render events about goals into flights from the board to an icon on the screen. A typical
 * OnStart casts the record, fetches the screen, fills a BFMissionFlight with its look and start
 * point, plays a burst there and hands the flight on. Mission flights go through FlyToMission with
 * a mission index, while skill charges, carpet pieces and gold set their own target, play the
 * flight directly and schedule the landing that raises the count. Without a screen nothing is
 * shown and the handler still completes its start or finishes. The handlers that work in OnUpdate
 * call Finish there themselves.
 */
#include "game/presentation/handlers/flight_handlers.h"

#include "game/rules/model/stage_play_state.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/board_layout.h"
#include "game/rules/records/render_events.h"
#include "game/data/property/block_property_data.h"
#include "game/presentation/sound/ingame_sound_system.h"

namespace {

// An animal's start burst sits on the middle of its footprint and grows with it; offsets are
// in cells (a 78-pixel cell is 1).
struct AnimalStart {
  float OffsetX;
  float OffsetY;
  float Scale;
};

// Each offset is half of the footprint's extra cells, measured from the animal's own cell, with Y
// going negative. Animal_2x4 spans four cells along X and two along Y, so it gets (4 - 1) / 2 =
// 1.5 and -(2 - 1) / 2 = -0.5. The eight-cell animals use scale 2.0, the smaller listed ones 1.2.
AnimalStart AnimalStartOf(AnimalType type) {
  switch (type) {
    case AnimalType::Animal_1x2:
      return {0.5f, 0.0f, 1.2f};
    case AnimalType::Animal_2x1:
      return {0.0f, -0.5f, 1.2f};
    case AnimalType::Animal_2x2:
      return {0.5f, -0.5f, 1.2f};
    case AnimalType::Animal_2x4:
      return {1.5f, -0.5f, 2.0f};
    case AnimalType::Animal_4x2:
      return {0.5f, -1.5f, 2.0f};
    // A size not listed above bursts on its own cell, unshifted and unscaled.
    default:
      return {0.0f, 0.0f, 1.0f};
  }
}

constexpr float kBigStartScale = 1.2f;
constexpr float kLightStartScale = 1.4f;

}  // namespace

// Starts with a flight that looks like the block itself and leaves from its cell, then lets the
// block's cover or kind override single fields. A kind that needs nothing special falls through to
// default and keeps that plain flight.
bool MoveTargetMissionBlockHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MoveTargetMissionBlockEvent*>(record);
  // Checked before the screen, so a record without a block returns false even when there is
  // nothing to draw on.
  if (r->Block == nullptr) return false;
  const BFBlockEvent& e = *r->Block;
  IBFBoardScreen* s = Screen();
  if (s == nullptr) return true;
  const bool complete = r->IsAlreadyComplete;

  BFMissionFlight f;
  f.Color = e.Color;
  f.Block = e.Kind;
  f.Cover = e.Prop;
  f.Cement = e.PropExt;
  f.From = CellWorld(e.Position);
  float startScale = 1.0f;
  bool secondStart = false;
  bool startTwice = false;
  bool fliesWhenComplete = false;
  // Value01 means different things by kind: a colour for the match gimmicks and the balloon, but a
  // raw number for G_LinkBrick, which passes it on as Extra. Only the cases that use this variable
  // may trust it as a colour.
  const BlockColor gimmickColour = static_cast<BlockColor>(e.Value01);
  // Shared by the 2x2 kinds: moves the start to the 2x2 position, drops the cover and enlarges the
  // burst. It edits f and startScale by reference, so it has to run after their defaults are set.
  // Without a layout the single-cell start stays.
  auto from2x2 = [&] {
    if (Context().Layout != nullptr)
      f.From = Context().Layout->CellToLocal2x2(static_cast<float>(e.Position.X), static_cast<float>(e.Position.Y));
    f.Cover = BlockPropKind::None;
    f.Cement = BlockPropExtKind::None;
    startScale = kBigStartScale;
  };

  // The order of these tests decides what is seen. A covered block never reaches the switch, so a
  // G_Duck2x2 under cement plays no duck sound, leaves from its single cell and bursts at scale 1.
  if (e.PropExt != BlockPropExtKind::None) {
    // Cement hides whatever is below: the plain flight.
  } else if (e.Prop == BlockPropKind::ColorBox) {
    f.Layer = e.CellLayer;
  } else {
    switch (e.Kind) {
      case BlockKind::G_LinkBrick:
        f.Layer = e.CellLayer;
        f.Extra = e.Value01;
        break;
      case BlockKind::G_RainbowBombMatch:
      case BlockKind::G_LineDecreaserMatch:
        f.Color = gimmickColour;
        break;
      // The one kind that still flies when its mission is already complete.
      case BlockKind::G_LadyBug:
        f.Kind = BFMissionFlightKind::LadyBug;
        fliesWhenComplete = true;
        break;
      case BlockKind::G_Gingerbread:
        f.Kind = BFMissionFlightKind::Gingerbread;
        break;
      case BlockKind::G_FireFly:
        f.Kind = BFMissionFlightKind::FireFly;
        break;
      // Sounds in this switch play before the completeness test further down, so they are heard
      // even when no flight follows.
      case BlockKind::G_Duck1x1:
        PlaySound(IngameSoundKind::Gimmick_DuckMoveToMission);
        break;
      case BlockKind::G_Duck2x2:
        PlaySound(IngameSoundKind::Gimmick_DuckMoveToMission);
        from2x2();
        break;
      case BlockKind::G_Balloon:
        f.Color = gimmickColour;
        f.Layer = e.CellLayer;
        break;
      case BlockKind::G_IceBrickBox2x2:
        // The piece leaves from where the box showed it, kept in (fractional) cells.
        if (e.FlightStartX >= 0.0f && e.FlightStartY >= 0.0f && Context().Layout != nullptr)
          f.From = Context().Layout->CellToLocal(e.FlightStartX, e.FlightStartY);
        // The piece is drawn through its cover alone, so the box's own colour and kind must not
        // remain in the flight.
        f.Color = BlockColor::None;
        f.Block = BlockKind::None;
        f.Cover = BlockPropKind::IceBrick;
        break;
      case BlockKind::G_RabbitCandy:
        PlaySound(IngameSoundKind::Gimmick_DonutBoxMoveMission);
        break;
      // The box sends a candy rather than itself, so colour, kind and cover are all replaced.
      case BlockKind::G_RabbitCandyBox:
        f.Color = BlockColor::Gimmick;
        f.Block = BlockKind::G_RabbitCandy;
        f.Cover = BlockPropKind::None;
        f.Cement = BlockPropExtKind::None;
        break;
      case BlockKind::G_BigCandy2x2:
        from2x2();
        break;
      // The harp asks for its second burst through a flag on the one start call, whereas the
      // sweater below makes the start call twice.
      case BlockKind::G_Harp:
        PlaySound(IngameSoundKind::Gimmick_DrumHit);
        f.Kind = BFMissionFlightKind::Harp;
        secondStart = true;
        break;
      case BlockKind::G_Sweater:
        f.Kind = BFMissionFlightKind::Sweater;
        startTwice = true;
        break;
      default:
        break;
    }
  }

  // Played before the completeness test, so a block whose mission is already full still bursts on
  // its cell but sends nothing.
  s->PlayMissionMoveStart(f.From, {0, 0}, startScale, secondStart);
  if (complete && !fliesWhenComplete) return true;
  if (startTwice) s->PlayMissionMoveStart(f.From, {0, 0}, startScale, secondStart);
  // The last argument is false only for a ladybug flying to a complete mission; any other block
  // that gets this far passes true.
  FlyToMission(*s, f, r->MissionIndex, !complete);
  return true;
}

// The burst is shifted to the middle of the footprint, but the flight leaves from the animal's own
// cell. With 78-pixel cells an Animal_4x2 bursts at (39, -117) from that cell, at scale 2.
bool MoveTargetMissionAnimalHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MoveTargetMissionAnimalEvent*>(record);
  IBFBoardScreen* s = Screen();
  if (s == nullptr) return true;
  const AnimalStart start = AnimalStartOf(r->Size);
  const float cell = Context().Layout != nullptr ? static_cast<float>(Context().Layout->CellWidth()) : 1.0f;
  const engine::Vector2 at = CellWorld(r->Position);
  s->PlayMissionMoveStart(at, {start.OffsetX * cell, start.OffsetY * cell}, start.Scale, false);
  BFMissionFlight f;
  f.Kind = BFMissionFlightKind::Animal;
  f.Animal = r->Size;
  f.From = at;
  // The animal's figure on its cell goes once its flying copy is shown.
  const float showDelay =
      Context().BlockProperties != nullptr ? Context().BlockProperties->m_AnimalShowDelayTime : 0.0f;
  // Copied out so that the scheduled step holds the cell by value and does not depend on the
  // record. It is scheduled under BFPendingCounter::None because hiding the figure raises no
  // count.
  const BoardCoord animalCell = r->Position;
  ScheduleLanding(BFPendingCounter::None, showDelay, [s, animalCell] { s->HideAnimalCell(animalCell); });
  FlyToMission(*s, f, r->MissionIndex);
  return true;
}

// Uses only the block's position; the flight is a frog whatever the block's colour or kind.
bool MoveTargetMissionTrainHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MoveTargetMissionTrainEvent*>(record);
  if (r->Block == nullptr) return false;
  IBFBoardScreen* s = Screen();
  if (s == nullptr) return true;
  BFMissionFlight f;
  f.Kind = BFMissionFlightKind::Frog;
  f.From = CellWorld(r->Block->Position);
  s->PlayMissionMoveStart(f.From, {0, 0}, 1.0f, false);
  FlyToMission(*s, f, r->MissionIndex);
  return true;
}

// The start point comes from the visual of the box's current Hp, and the screen writes it straight
// into the flight. If the box has no view, the handler returns before the burst, the flight and
// the sound.
bool MoveTargetMissionCookieBox2x2Handler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MoveTargetMissionCookieBox2x2Event*>(record);
  IBFBoardScreen* s = Screen();
  const BFBlockView* view = FindView(r->Uid);
  if (s == nullptr || view == nullptr) return true;
  BFMissionFlight f;
  f.Color = BlockColor::Gimmick;
  f.Block = BlockKind::G_CookieBox2x2;
  // Without its own visual the box's piece flies from the box's cell.
  if (!s->CookieBoxHpWorldPos(r->Uid, r->Hp, &f.From)) f.From = CellWorld(view->X, view->Y);
  s->PlayMissionMoveStart(f.From, {0, 0}, 1.0f, false);
  FlyToMission(*s, f, r->MissionIndex);
  PlaySound(IngameSoundKind::Gimmick_2x2CookieBoxDestroy);
  return true;
}

// The start point is worked out for the 3x3 kind from the view's cell, and falls back to the plain
// cell position without a layout.
bool MoveTargetMissionLight3x3Handler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MoveTargetMissionLight3x3Event*>(record);
  IBFBoardScreen* s = Screen();
  const BFBlockView* view = FindView(r->Uid);
  if (s == nullptr || view == nullptr) return true;
  BFMissionFlight f;
  f.Color = BlockColor::Gimmick;
  f.Block = BlockKind::G_Light3x3;
  f.From = Context().Layout != nullptr
               ? Context().Layout->CellToLocalForKind(BlockKind::G_Light3x3, static_cast<float>(view->X),
                                                      static_cast<float>(view->Y))
               : CellWorld(view->X, view->Y);
  s->PlayMissionMoveStart(f.From, {0, 0}, kLightStartScale, false);
  FlyToMission(*s, f, r->MissionIndex);
  return true;
}

bool MoveTargetSkillCollectBlockHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MoveTargetSkillCollectBlockEvent*>(record);
  if (r->Block == nullptr) return false;
  IBFBoardScreen* s = Screen();
  if (s == nullptr) return true;
  BFMissionFlight f;
  f.Kind = BFMissionFlightKind::SkillCollect;
  f.Color = r->Block->Color;
  f.From = CellWorld(r->Block->Position);
  f.To = s->SkillCollectIconWorldPos();
  // The screen returns the flight's length, and the landing waits exactly that long, so the count
  // rises as the charge arrives.
  const float d = s->PlayMissionFlight(f);
  ScheduleLanding(BFPendingCounter::SkillCollect, d, [s] { s->IncSkillCollectCount(); });
  return true;
}

// Target and size are both read from the icon of this carpet and mission, so the piece arrives at
// the icon's size. The flight and its landing share one fixed duration, and the value
// PlayMissionFlight returns is not used.
bool MoveToCarpetMissionHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MoveToCarpetMissionEvent*>(record);
  IBFBoardScreen* s = Screen();
  if (s == nullptr) return true;
  BFMissionFlight f;
  f.Kind = BFMissionFlightKind::Carpet;
  f.Color = r->Color;
  f.From = CellWorld(r->Position);
  f.To = s->CarpetMissionIconWorldPos(r->CarpetIndex, r->MissionIndex);
  f.Size = s->CarpetMissionIconSize(r->CarpetIndex, r->MissionIndex);
  f.Duration = kCarpetMissionMoveDuration;
  s->PlayMissionFlight(f);
  const int32_t carpet = r->CarpetIndex;
  const int32_t mission = r->MissionIndex;
  ScheduleLanding(BFPendingCounter::Carpet, kCarpetMissionMoveDuration,
                  [s, carpet, mission] { s->IncCarpetMissionIcon(carpet, mission); });
  return true;
}

void CompleteCarpetMissionHandler::OnUpdate() {
  auto* r = static_cast<CompleteCarpetMissionEvent*>(GetEvent());
  if (IBFBoardScreen* s = Screen()) s->HideCarpet(r->CarpetIndex);
  Finish();
}

// The pending value and its completion flag must be read by the animation before they are cleared.
// Clearing also happens without a screen, so an undrawn value is not added to the next one.
void AddQuestValueHandler::OnUpdate() {
  auto* r = static_cast<AddQuestValueEvent*>(GetEvent());
  BFStagePlayState* play = Context().PlayState;
  IBFBoardScreen* s = Screen();
  if (s != nullptr && play != nullptr)
    s->PlayQuestAddValue(CellWorld(r->Cell), s->QuestIconSprite(r->QuestId), play->PendingQuestValue,
                         play->IsPendingQuestComplete);
  if (play != nullptr) play->ClearPendingQuestValue();
  Finish();
}

// Finishes before the flight is sent, so the event waits neither for the gold to land nor for a
// screen. The gold is added on landing, under BFPendingCounter::Action.
void MakeRewardGoldHandler::OnUpdate() {
  auto* r = static_cast<MakeRewardGoldEvent*>(GetEvent());
  Finish();
  IBFBoardScreen* s = Screen();
  if (s == nullptr) return;
  BFMissionFlight f;
  f.Kind = BFMissionFlightKind::Gold;
  f.From = r->FromMoveCounter ? s->MoveTurnIconWorldPos() : CellWorld(r->X, r->Y);
  f.To = s->RewardGoldIconWorldPos();
  const float d = s->PlayMissionFlight(f);
  const int32_t gold = r->Gold;
  ScheduleLanding(BFPendingCounter::Action, d, [s, gold] { s->AddRewardGold(gold); });
}

bool IncMaxMissionCountHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<IncMaxMissionCountEvent*>(record);
  // An index of -1 stands for no mission icon, and the event then passes without effect.
  if (r->MissionIndex != -1) {
    if (IBFBoardScreen* s = Screen()) s->IncMissionIconMaxCount(r->MissionIndex);
  }
  return true;
}
