#pragma once
// A play state over a throwaway preference store with the local records loaded, and stage
// start records with missions.
#include "engine/core/singleton_registry.h"
#include "game/player/local_record_store.h"
#include "game/rules/model/stage_play_state.h"
#include "game/stage/board_services.h"
#include "tests/game/core/prefs_fixture.h"

#include <memory>
#include <vector>

inline std::shared_ptr<BFStageMissionData> MissionData(int32_t count, BlockColor colour, BlockKind kind,
                                                       CellLayerKind layer = CellLayerKind::None, bool animal = false) {
  auto m = std::make_shared<BFStageMissionData>();
  m->Count = count;
  m->BlockType = colour;
  m->BlockTypeExt = kind;
  m->CellType = layer;
  m->IsAnimal = animal;
  return m;
}

class PlayStateFixture : public PrefsFixture {
 protected:
  void SetUp() override {
    PrefsFixture::SetUp();
    BFLocalRecordStore::Init();
    play.SetServices(&services);
  }
  void TearDown() override {
    BFLocalRecordStore::Release();
    engine::SingletonRegistry::Get().Clear();
    PrefsFixture::TearDown();
  }

  static LocalIgnoreSeedRecord& SeedRecord() {
    return *BFLocalRecordStore::GetRecord<LocalIgnoreSeedRecord>(LocalRecordKind::IgnoreSubRandomSeed);
  }

  // A stage start as the logic manager runs it: reset, set-up, map parameters.
  void Start(uint32_t stageUid, std::vector<int32_t> seeds, int32_t defaultSeed = 99) {
    StageStartInfo start;
    start.SubRandomSeedList = std::move(seeds);
    start.StageMap.StageUid = stageUid;
    start.StageMap.MaxMoveTurnCount = 20;
    play.Reset();
    play.SetupStage(start, 1, StageDifficulty::Normal, defaultSeed);
    play.SetStageMapParams(stageUid, 0, 0, 0, 0, 0, 0);
  }

  BFIngameBoardServices services;
  BFStagePlayState play;
};
