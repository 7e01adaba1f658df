// A game played live and the same game resumed part way from its stored snapshot must reach the
// same model state: the resume replays the recorded commands through the phases, so any draw,
// fall or command that replays differently shows here. Every stage of the content plays, so
// each gimmick family is covered. The player brings the weapon and boosts the stage tool gives
// it, so skills fire, live and in the replay.
#include "tests/support/devtools/headless_play_fixture.h"

#include "engine/core/device.h"
#include "game/data/item_records.h"
#include "game/devtools/headless_stage.h"
#include "game/devtools/stage_tool.h"
#include "game/stage/ingame_board_util.h"
#include "game/stage/play_snapshot.h"

namespace golden_test {
namespace {

std::shared_ptr<BFContentsCommonCategory> ContentsTable() {
  return std::dynamic_pointer_cast<BFContentsCommonCategory>(Tables()->GetCategory("ContentsCommonCategory"));
}

std::shared_ptr<BFItemCategory> ItemTable() {
  return std::dynamic_pointer_cast<BFItemCategory>(Tables()->GetCategory("ItemCategory"));
}

std::unique_ptr<BFHeadlessStage> NewStage(const BFStageData& stageData) {
  PublishComputerTable();
  auto stage = std::make_unique<BFHeadlessStage>(nullptr, CommonTable().get());
  stage->SetContentsTable(ContentsTable().get());
  stage->SetPlayerSetup(BFStageTool::SkillLoadout(stageData, ItemTable().get()));
  return stage;
}

// Everything the rules keep: the board, the window, the play state's counters, the missions,
// the generator and the recorded commands.
std::string StateText(BFHeadlessStage& s) {
  const BFBoardModel& board = s.Board();
  const BFStagePlayState& p = s.PlayState();
  std::string text = BFBoardText::Print(board);
  text += fmt::format(
      "window {}..{} lines {} moves {} used {} score {} falls {} seed {} draws {} select {} cleared {} skills {}\n",
      board.MinY(), board.MaxY(), board.LineDecreaserRows(), p.MovesLeft, p.MovesUsed, p.GradePoint,
      p.TotalStepDownCount, s.Builder.Random.Seed(), s.Builder.Random.DrawCount(), p.IsSelectMode, p.IsCleared,
      p.GetSkillUseCount());
  for (int32_t i = 0; i < p.MissionCount(); ++i)
    text += fmt::format("mission {} {}/{}\n", i, p.GetMission(i)->Collected, p.GetMission(i)->Target);
  const IngameCommandLog& log = s.Logic.CommandLog;
  for (int32_t i = 0; i < log.RecordedCount(); ++i) {
    const IngameCommand* c = log.RecordedAt(i);
    text += fmt::format("command {} {} {} {}\n", static_cast<int32_t>(c->Type), c->Value1, c->Value2, c->Value3);
  }
  return text;
}

BFHeadlessStage::GameResult Play(BFHeadlessStage& stage, int32_t moveLimit = -1) {
  return stage.PlayComputerGame(moveLimit);
}

// The stored snapshot of the stage as it waits for its next move, through the stored bytes, as
// the launcher makes a launch record of it.
std::shared_ptr<StageStartInfo> ResumeRecord(BFHeadlessStage& live) {
  const StageStartInfo& start = *live.Logic.StartInfo;
  auto snapshot = BFBoardUtil::BuildPlaySnapshot(&start, &live.Logic.CommandLog, live.Builder.Random.Seed(), 0);
  if (snapshot == nullptr) return nullptr;
  const std::vector<uint8_t> bytes = PlaySnapshotCodec::Encode(*snapshot);
  const PlaySnapshotCodec::DecodeResult decoded = PlaySnapshotCodec::Decode(bytes, engine::Device::BuildNumber());
  if (!decoded.Snapshot) return nullptr;
  auto resume = std::make_shared<StageStartInfo>(start);
  resume->IsNewStart = 0;
  resume->StartMode = StageStartMode::LoadLastStage;
  resume->RandomSeed = decoded.Snapshot->RandomSeed;
  resume->SubRandomSeedList.clear();
  resume->CommandList = decoded.Snapshot->Commands;
  return resume;
}

TEST(StageReplayTest, EveryContentStageResumedHalfWayReachesTheLiveGamesState) {
  auto stages = std::dynamic_pointer_cast<BFStageCategory>(Tables()->GetCategory("StageCategory"));
  ASSERT_TRUE(stages);
  const BFStageTool::PublishedTables published(
      ItemTable(), std::dynamic_pointer_cast<BFSkillCategory>(Tables()->GetCategory("SkillCategory")));
  int32_t compared = 0;
  int32_t withSkills = 0;
  for (const auto& [uid, stageData] : stages->Datas) {
    const std::string where = fmt::format("stage {}", uid);
    constexpr int32_t kSeed = 7;
    // The whole game once, to know its length.
    auto whole = NewStage(*stageData);
    std::string error;
    ASSERT_TRUE(whole->SetupStage(*stageData, kSeed, &error)) << where << ": " << error;
    const BFHeadlessStage::GameResult full = Play(*whole);
    ASSERT_NE(full.End, BFHeadlessStage::GameEnd::Fault) << where << ": " << full.FaultText;
    const int32_t half = full.MovesUsed / 2;
    if (half < 1) continue;
    if (full.SkillsUsed > 0) ++withSkills;

    auto live = NewStage(*stageData);
    ASSERT_TRUE(live->SetupStage(*stageData, kSeed, &error)) << where;
    ASSERT_EQ(Play(*live, half).End, BFHeadlessStage::GameEnd::Stopped) << where;
    const std::string atSnapshot = StateText(*live);
    const std::shared_ptr<StageStartInfo> record = ResumeRecord(*live);
    ASSERT_TRUE(record) << where;
    ASSERT_GE(static_cast<int32_t>(record->CommandList.size()), half) << where;

    auto resumed = NewStage(*stageData);
    ASSERT_TRUE(resumed->SetupFromStart(record, *stageData, record->RandomSeed, &error)) << where << ": " << error;
    EXPECT_FALSE(resumed->Logic.IsReplaying()) << where;
    EXPECT_TRUE(resumed->IsWaitingForInput()) << where;
    EXPECT_EQ(resumed->Logic.FaultCount(), 0) << where;
    ASSERT_EQ(StateText(*resumed), atSnapshot) << where << " after the replay";

    // The computer player's draws are its own, not the stage's: the resumed stage's starts
    // afresh from the stage's seed, and so does the live one's here.
    ASSERT_NE(live->Computer(), nullptr) << where;
    live->Computer()->Random().SetSeed(live->Builder.Random.Seed());
    const BFHeadlessStage::GameResult liveEnd = Play(*live);
    const BFHeadlessStage::GameResult resumedEnd = Play(*resumed);
    EXPECT_EQ(resumedEnd.End, liveEnd.End) << where;
    EXPECT_EQ(StateText(*resumed), StateText(*live)) << where << " at the end";
    ++compared;
  }
  EXPECT_GT(compared, 40);
  EXPECT_GT(withSkills, 10);
}

}  // namespace
}  // namespace golden_test
