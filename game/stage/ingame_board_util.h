#pragma once
// The board helpers that need stage play's records and the in-game screen: flight anchors and
// the resume snapshot. They join the board model's BFBoardUtil helpers under the same name.
#include "engine/core/math.h"
#include "game/data/property/direct_position.h"

#include <cstdint>
#include <memory>

class BFBlockEvent;
class BFBoardLayout;
class BFStagePlayState;
class IIngameScreen;
class IngameCommandLog;
struct PlaySnapshot;
struct StageStartInfo;

namespace BFBoardUtil {
// --- flight anchors ---
// Block kinds give board-local positions (z 0), the others world positions; the zero
// position when the screen, the layout or the play state is missing, or for kinds with no
// anchor.
engine::Vector3 GetDirectPosition(uint32_t skillRefUid, DirectPositionKind kind, const IIngameScreen* screen,
                                  const BFBoardLayout* layout, const BFStagePlayState* playState,
                                  const BFBlockEvent* event1, const BFBlockEvent* event2, const BFBlockEvent* event3);

// --- resume snapshot ---
// Null without the start record or the command log. Item counts are capped at 65535.
std::unique_ptr<PlaySnapshot> BuildPlaySnapshot(const StageStartInfo* start, const IngameCommandLog* log, int32_t seed,
                                                int32_t playSeconds);
// A turn start keeps a snapshot only while the play state allows it, nothing is replaying, the
// stage is not timed and it is a Normal variant.
bool CanStorePlaySnapshot(const BFStagePlayState& state, const IngameCommandLog& log, const StageStartInfo& start);
}  // namespace BFBoardUtil
