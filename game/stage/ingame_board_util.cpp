/*
 * Answers two kinds of question from the state of a running stage: where an effect should fly to
 * or from, and what must be kept so that the stage can be resumed. Positions come from the board
 * layout for block kinds and from the screen or its first actor panel for the rest. The snapshot
 * joins the launch record, the seed, the play time and the recorded commands into one record.
 * CanStorePlaySnapshot is a separate check that BuildPlaySnapshot does not make itself, so a
 * caller has to ask it first.
 */
#include "game/stage/ingame_board_util.h"

#include "engine/core/device.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/stage_play_state.h"
#include "game/pipeline/board_layout.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/ingame_screen.h"
#include "game/stage/play_snapshot.h"

#include <algorithm>

// Events 1 to 3 serve only the matching Block kinds, and skillRefUid only the item icon kinds. The
// play state is required but not read further.
engine::Vector3 BFBoardUtil::GetDirectPosition(uint32_t skillRefUid, DirectPositionKind kind,
                                               const IIngameScreen* screen, const BFBoardLayout* layout,
                                               const BFStagePlayState* playState, const BFBlockEvent* event1,
                                               const BFBlockEvent* event2, const BFBlockEvent* event3) {
  const engine::Vector3 zero = engine::Vector3::Zero();
  if (screen == nullptr || layout == nullptr || playState == nullptr) return zero;
  // An event's cell is turned into a board-local point; a missing event gives zero, so callers may
  // pass null for blocks they do not have.
  auto cellOf = [&](const BFBlockEvent* event) {
    if (event == nullptr) return zero;
    const engine::Vector2 p =
        layout->CellToLocal(static_cast<float>(event->Position.X), static_cast<float>(event->Position.Y));
    return engine::Vector3(p.x, p.y, 0.0f);
  };
  // The panel of the player in play.
  const IIngameActorPanel* panel = screen->GetUIActorObject(0);
  switch (kind) {
    case DirectPositionKind::PlayerCurrCenter:
      return screen->GetCenterTargetWorldPosition();
    case DirectPositionKind::Block01:
      return cellOf(event1);
    case DirectPositionKind::Block02:
      return cellOf(event2);
    case DirectPositionKind::Block03:
      return cellOf(event3);
    case DirectPositionKind::SkillIconCenter:
      return panel ? panel->GetCenterSkillIconObjectWorldPos() : zero;
    case DirectPositionKind::SkillIconRandom:
      return panel ? panel->GetRandomSkillIconWorldPosition() : zero;
    case DirectPositionKind::ItemIconCenter:
      return screen->GetCenterItemIconObjectWorldPosBySKillRefUID(skillRefUid);
    case DirectPositionKind::ItemIconRandom:
      return panel ? panel->GetRandomItemIconObjectWorldPosBySKillRefUID(skillRefUid) : zero;
    case DirectPositionKind::WeaponIconCenter:
      return screen->GetSkillStartWorldPos();
    default:
      return zero;  // PlayerCurrRandom, PlayerOther*, values outside the table
  }
}

std::unique_ptr<PlaySnapshot> BFBoardUtil::BuildPlaySnapshot(const StageStartInfo* start, const IngameCommandLog* log,
                                                             int32_t seed, int32_t playSeconds) {
  if (start == nullptr || log == nullptr) return nullptr;
  auto snapshot = std::make_unique<PlaySnapshot>();
  const StagePlayerSetup& setup = start->PlayerSetup;
  // Counts are clamped before they are narrowed to 16 bits: 70000 is kept as 65535, where a bare
  // cast would wrap it to 4464, and a negative count becomes 0.
  for (const StartItemCount& item : setup.ConsumeItemList)
    snapshot->ConsumeItems.push_back({item.UID, static_cast<uint16_t>(std::clamp(item.Count, 0, 65535))});
  for (const StartItemId& item : setup.BoostItemList) snapshot->BoostItems.push_back({item.UID});
  snapshot->Version = engine::Device::BuildNumber();
  snapshot->FieldUID = start->FieldUID;
  snapshot->Level = start->Level;
  snapshot->StageKind = static_cast<int32_t>(start->StageKind);
  snapshot->DailyFieldType = static_cast<int32_t>(start->DailyFieldType);
  snapshot->StageMapUID = start->StageMap.StageUid;
  snapshot->StageLayoutChecksum = start->StageLayoutChecksum;
  snapshot->IsInfinite = start->IsInfinite;
  snapshot->MoveLimit = start->StageMap.MaxMoveTurnCount;
  snapshot->SkillEnabled = start->SkillEnabled;
  snapshot->RandomSeed = seed;
  snapshot->PlayTimeSeconds = playSeconds;
  // Only the first weapon of the list is kept; 0 stands for no weapon.
  snapshot->WeaponUID = setup.WeaponList.empty() ? 0 : setup.WeaponList.front().UID;
  snapshot->Commands.reserve(static_cast<size_t>(log->RecordedCount()));
  // Commands keep the order in which they were recorded, because a replay feeds them back one
  // after another.
  for (int32_t i = 0; i < log->RecordedCount(); ++i)
    if (const IngameCommand* command = log->RecordedAt(i)) snapshot->Commands.push_back(*command);
  return snapshot;
}

bool BFBoardUtil::CanStorePlaySnapshot(const BFStagePlayState& state, const IngameCommandLog& log,
                                       const StageStartInfo& start) {
  // StartMode is what marks a replay here, not the queue: PeekNext and ConsumeCurrent leave it as
  // it is, so an emptied queue alone does not make snapshots storable again.
  return state.IsSnapshotEnabled && log.StartMode == StageStartMode::None && state.LimitType != StageLimitType::Time &&
         start.Variant == StageVariant::Normal;
}
