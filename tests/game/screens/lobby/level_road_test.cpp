// The game's level road as the content ships it: every normal stage on it once, in order, each
// opened by the clear of the one before, and the lobby's Home showing the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "game/core/game_constants.h"
#include "game/core/input_locker.h"
#include "game/core/singleton.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/data/tag_data_manager.h"
#include "game/player/account_logic.h"
#include "game/player/packets.h"
#include "game/player/progress_query.h"
#include "game/screens/lobby/ui_field_contents_home.h"
#include "lobby_scene_fixture.h"
#include "tests/support/stage/golden_fixture.h"

namespace lobby_test {
namespace {

constexpr uint32_t kWeapon = 216323;

std::shared_ptr<BFFieldCategory> ContentFields() {
  return std::dynamic_pointer_cast<BFFieldCategory>(golden_test::Tables()->GetCategory("FieldCategory"));
}
std::shared_ptr<BFStageCategory> ContentStages() {
  return std::dynamic_pointer_cast<BFStageCategory>(golden_test::Tables()->GetCategory("StageCategory"));
}

// The content's normal stages in the order the road plays them: by stage id. A weapon skill's
// demonstration board is a stage of its own, never on the road.
std::vector<uint32_t> NormalStages() {
  std::set<uint32_t> demonstrations;
  if (auto skills = std::dynamic_pointer_cast<BFSkillCategory>(golden_test::Tables()->GetCategory("SkillCategory")))
    for (const auto& [uid, skill] : skills->Datas)
      if (skill && skill->ExplainStageMapUID != 0) demonstrations.insert(skill->ExplainStageMapUID);
  std::vector<uint32_t> uids;
  for (const auto& [uid, stage] : ContentStages()->Datas)
    if (stage && stage->StageType == StageDifficulty::Normal && !demonstrations.contains(uid)) uids.push_back(uid);
  std::sort(uids.begin(), uids.end());
  return uids;
}

// The content's road and stages published as the table load publishes them, with the highest
// level derived by the load's own rule.
void UseContentRoad() {
  BFSingleton<BFFieldCategory>::SetInstance(ContentFields());
  BFSingleton<BFStageCategory>::SetInstance(ContentStages());
  BFTagDataManager().BuildDerivedIds();
}

TEST(ContentLevelRoadTest, EachMapTypePlaysEveryNormalStageOnceInOrderThenEnds) {
  ASSERT_TRUE(ContentFields() && ContentStages());
  const std::vector<uint32_t> stages = NormalStages();
  ASSERT_GT(stages.size(), 10u);
  std::set<uint32_t> rowIds;
  for (int32_t type : {0, 1}) {
    SCOPED_TRACE(type);
    const std::vector<std::shared_ptr<BFFieldData>>* list = ContentFields()->GetLevelFieldList(type);
    ASSERT_NE(list, nullptr);
    // One row per stage, then the row that marks the end of the road.
    ASSERT_EQ(list->size(), stages.size() + 1);
    std::set<uint32_t> played;
    for (size_t i = 0; i < stages.size(); ++i) {
      const int32_t level = static_cast<int32_t>(i) + 1;
      const BFFieldData* row = ContentFields()->GetLevelFieldByLevel(type, level);
      ASSERT_NE(row, nullptr) << "level " << level << " cannot be looked up";
      EXPECT_EQ(row->StageMapUID, stages[i]) << "level " << level;
      EXPECT_TRUE(played.insert(row->StageMapUID).second) << "stage " << row->StageMapUID << " twice";
      EXPECT_TRUE(rowIds.insert(row->UID).second) << "row id " << row->UID << " twice";
    }
    const std::shared_ptr<BFFieldData>& end = list->back();
    EXPECT_EQ(end->Level, static_cast<int32_t>(stages.size()) + 1);
    EXPECT_EQ(end->StageMapUID, 0u);
    EXPECT_TRUE(rowIds.insert(end->UID).second);
  }
}

// The stage handlers of the on-device server over the content's road.
class ContentRoadServerTest : public LobbyTest {
 protected:
  ContentRoadServerTest() {
    UseContentRoad();
    Account().UserData.WeaponCount01 = 1;
  }

  EnterNormalStageResponse Enter(int32_t level) {
    EnterNormalStageResponse out;
    BFRequestApi::EnterNormalStage(level, kWeapon, false, false, false, {}, 0,
                                   [&](BFPacket& r) { out = static_cast<EnterNormalStageResponse&>(r); });
    return out;
  }
  bool Clear(int32_t level) {
    ClearNormalStageRequest clear;
    clear.FieldLevel = level;
    clear.PlayWeaponUID = kWeapon;
    bool ok = false;
    BFRequestApi::ClearNormalStage(clear, [&](BFPacket& r) { ok = r.IsSuccess; });
    return ok;
  }
};

// A new account walks the road to its end, one clear at a time, for a current and a legacy
// account (the two map types); the level past the next one stays shut all the way.
TEST_F(ContentRoadServerTest, EachClearOpensTheNextStageUntilTheRoadEnds) {
  const std::vector<uint32_t> stages = NormalStages();
  ASSERT_EQ(GameConstants::MaxStageLevel, static_cast<int32_t>(stages.size()));
  for (int32_t version : {100, 1}) {
    SCOPED_TRACE(version);
    Account().UserData.CreateVersionNumber = version;
    Account().UserData.BestClearStageLevel = 0;
    Login();
    for (size_t i = 0; i < stages.size(); ++i) {
      const int32_t level = BFProgressQuery::NextStageLevel();
      ASSERT_EQ(level, static_cast<int32_t>(i) + 1);
      EnterNormalStageResponse ahead = Enter(level + 1);
      if (level < GameConstants::MaxStageLevel) {
        EXPECT_FALSE(ahead.IsSuccess) << "level " << level + 1 << " is open";
      }
      EnterNormalStageResponse entered = Enter(level);
      ASSERT_TRUE(entered.IsSuccess) << "level " << level;
      EXPECT_EQ(entered.StageMapUID, stages[i]);
      ASSERT_TRUE(Clear(level));
      EXPECT_EQ(Account().UserData.BestClearStageLevel, level);
    }
    EXPECT_EQ(BFProgressQuery::BestClearStageLevel(), GameConstants::MaxStageLevel);
    EXPECT_FALSE(Enter(GameConstants::MaxStageLevel + 1).IsSuccess) << "the end row plays no stage";
  }
}

class ContentRoadSceneTest : public LobbySceneTest {
 protected:
  ContentRoadSceneTest() {
    UseContentRoad();
    Account().UserData.WeaponCount01 = 1;
    Account().UserData.CreateVersionNumber = 100;
  }
};

TEST_F(ContentRoadSceneTest, ClearingStage1010ShowsAndEntersStage1011FromHome) {
  ASSERT_EQ(BFAccountLogic::GetLevelField(10)->StageMapUID, 1010u);
  Account().UserData.BestClearStageLevel = 9;
  Login();
  // The clear as the stage's result sends it.
  ClearNormalStageRequest clear;
  clear.FieldLevel = 10;
  clear.PlayWeaponUID = kWeapon;
  bool cleared = false;
  BFRequestApi::ClearNormalStage(clear, [&](BFPacket& r) { cleared = r.IsSuccess; });
  ASSERT_TRUE(cleared);

  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldContents_Home* home = BFUIFieldContents_Home::Get();
  EXPECT_EQ(home->LevelLabelText(), "Level 11");
  EXPECT_EQ(home->ShownStartButton(), BFUIFieldContents_Home::StartButton::Normal);
  // Back from the clear, its reward flight plays first; then Play asks for level 11.
  ASSERT_TRUE(FramesUntil([&] { return !home->IsDirectPlaying() && !BFInputLocker::Instance()->IsLocking(); }, 600));
  RecordingStageEntry entry;
  IBFStageEntry::Set(&entry);
  Tap(PlayButton());
  ASSERT_EQ(entry.Levels, std::vector<int32_t>{11});
  EnterNormalStageResponse entered;
  BFRequestApi::EnterNormalStage(11, kWeapon, false, false, false, {}, 0,
                                 [&](BFPacket& r) { entered = static_cast<EnterNormalStageResponse&>(r); });
  EXPECT_TRUE(entered.IsSuccess);
  EXPECT_EQ(entered.StageMapUID, 1011u);
}

}  // namespace
}  // namespace lobby_test
