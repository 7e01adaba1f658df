#include "game/rules/resolve/resolve_context.h"

#include "engine/core/log.h"
#include "game/rules/model/stage_play_state.h"
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"

#include <fmt/format.h>

#include <string>

bool BFResolveContext::IsFinishTime() const { return PlayState != nullptr && PlayState->IsFinishTime; }

void BFResolveContext::WriteDiagnostic(const char* prefix) const {
  const uint32_t fieldUid = PlayState != nullptr ? PlayState->FieldUid : 0;
  const int32_t movesUsed = PlayState != nullptr ? PlayState->MovesUsed : 0;
  const int32_t seed = Random != nullptr ? Random->Seed() : 0;
  const uint32_t stageUid = PlayState != nullptr ? PlayState->StageUid : 0;
  const std::string line =
      fmt::format("{}. [ StageUID : {}, Turn : {}, RandomSeed : {}, PlayerRandomSeed : {}, StageMapUID : {} ]", prefix,
                  fieldUid, movesUsed, seed, 0, stageUid);
  engine::LogWarning("{}", line);
  if (Properties != nullptr) Properties->m_StageEditorErrorString = line;
}
