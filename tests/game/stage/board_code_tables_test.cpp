/*
 * Pins the fixed answers of the board helpers: conversions between colours, bits, indices and
 * directions, the end of a stage, the points a flight starts from or goes to, the filling and
 * copying of blocks, and the snapshot a stage is resumed from. The tests share no state; each
 * builds its own board, play state or fakes and calls the helpers directly. Much of the weight
 * lies on input outside the normal range, such as unknown codes, missing objects and oversized
 * counts, where the helpers answer with a default instead of failing.
 */
#include "engine/core/device.h"
#include "fake_ingame_screen.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/stage_play_state.h"
#include "game/stage/ingame_board_util.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/play_snapshot.h"
#include "tests/game/rules/model/board_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(BoardCodeTables, MappingsAndTheirDefaults) {
  // Each function is wrapped to take and return an integer, so one table can hold helpers that
  // work on colours, directions and levels alike.
  struct Case {
    std::string name;
    std::function<int32_t(int32_t)> f;
    std::vector<std::pair<int32_t, int32_t>> inOut;
  };
  auto colour = [](int32_t v) { return static_cast<BlockColor>(v); };
  auto asInt = [](BlockColor c) { return static_cast<int32_t>(c); };
  const int32_t red = asInt(BlockColor::Red), green = asInt(BlockColor::Green), purple = asInt(BlockColor::Purple),
                yellow = asInt(BlockColor::Yellow), sky = asInt(BlockColor::Sky), orange = asInt(BlockColor::Orange),
                none = asInt(BlockColor::None);
  // The index tables are not full inverses. Purple and orange have the light indices 3 and 6, but
  // IndexToColor gives none for both; red, green, yellow and sky survive the round trip. A
  // direction becomes the bit of its number, so 3 gives 8, and numbers outside 0 to 5 give 0.
  // ClampLevel does not move to the nearest bound: 4 becomes 0, not 3.
  const Case cases[] = {
      {"ColorBit",
       [&](int32_t v) { return BFBoardUtil::ColorBit(colour(v)); },
       {{red, 1}, {green, 2}, {yellow, 4}, {sky, 8}, {purple, 16}, {orange, 32}, {asInt(BlockColor::Black), 0}}},
      {"DirectionBit", BFBoardUtil::DirectionBit, {{0, 1}, {3, 8}, {5, 32}, {6, 0}, {-1, 0}}},
      {"IndexToColor",
       [&](int32_t v) { return asInt(BFBoardUtil::IndexToColor(v)); },
       {{1, red}, {2, green}, {3, none}, {4, yellow}, {5, sky}, {0, none}, {6, none}}},
      {"NextLightColor",
       [&](int32_t v) { return asInt(BFBoardUtil::NextLightColor(colour(v))); },
       {{red, green}, {green, sky}, {sky, yellow}, {yellow, red}, {purple, red}, {orange, red}, {none, red}}},
      {"LightIndexOfColor",
       [&](int32_t v) { return BFBoardUtil::LightIndexOfColor(colour(v)); },
       {{red, 1},
        {none, 1},
        {green, 2},
        {purple, 3},
        {yellow, 4},
        {sky, 5},
        {orange, 6},
        {asInt(BlockColor::Gimmick), 1}}},
      {"OppositeDirection", BFBoardUtil::OppositeDirection, {{2, 1}, {3, 0}, {4, 3}, {5, 2}, {0, 0}, {1, 0}, {6, 0}}},
      {"CellColorToBlockColor",
       [&](int32_t v) { return asInt(BFBoardUtil::CellColorToBlockColor(v)); },
       {{2, red}, {7, orange}, {4, purple}, {1, none}, {8, none}, {0, none}}},
      {"ClampLevel", BFBoardUtil::ClampLevel, {{1, 1}, {3, 3}, {0, 0}, {4, 0}, {-2, 0}}},
  };
  for (const Case& c : cases)
    for (auto [in, out] : c.inOut) EXPECT_EQ(c.f(in), out) << c.name << "(" << in << ")";
}

// The indices follow the colour order and not their own: 1, 2, 5, 4 and back to 1.
TEST(BoardCodeTables, TheLightRunsRedGreenSkyYellowAndRestartsFromAnythingElse) {
  int32_t index = 1;
  std::vector<int32_t> cycle;
  // The assignment inside the call feeds each result into the next step, so the list is one
  // continuous walk.
  for (int32_t i = 0; i < 5; ++i) cycle.push_back(index = BFBoardUtil::NextLightIndex(index));
  EXPECT_EQ(cycle, (std::vector<int32_t>{2, 5, 4, 1, 2}));
  // 3 and 6 are the light indices of purple and orange, which are not part of the cycle, so they
  // restart at red just as 0 and 17 do.
  for (int32_t stray : {0, 3, 6, 17}) EXPECT_EQ(BFBoardUtil::NextLightIndex(stray), 1) << stray;
}

// Either condition is enough. With 0 moves and an open mission the stage is over but not won; with
// 2 moves it goes on until the single red is collected, and then it is over with moves to spare.
TEST(BoardCodeTables, AStageIsOverWhenItsMissionsAreDoneOrItsLimitIsSpent) {
  BFStagePlayState play;
  BFMissionTarget target;
  target.Setup(1, BlockColor::Red, BlockKind::Normal, {}, {}, {}, false);
  play.Missions = {target};
  play.MovesLeft = 0;
  EXPECT_TRUE(BFBoardUtil::IsStageOver(play));
  EXPECT_FALSE(play.AllMissionsComplete());  // the cleared flag passed on is false
  play.MovesLeft = 2;
  EXPECT_FALSE(BFBoardUtil::IsStageOver(play));
  // Progress is made through play.Missions, because the list holds a copy and the local target no
  // longer affects it.
  play.Missions[0].TryCollect();
  EXPECT_TRUE(BFBoardUtil::IsStageOver(play));
  EXPECT_TRUE(BFBoardUtil::AllowsFinishTimeDirect(play));
}

TEST(FlightAnchors, EachKindAsksTheScreenThePanelOrTheLayout) {
  FakeIngameScreen screen;
  FakeBoardLayout layout;
  BFStagePlayState play;
  BFBlockEvent e1, e2, e3;
  // The three events stand on different cells, so the result shows which one was asked. A cell is
  // 100 units and y points down the board: (1, 2) becomes (100, -200).
  e1.Position = {1, 2};
  e2.Position = {3, 0};
  e3.Position = {0, 4};
  // A null argument here means the default, so a missing screen or event cannot be tested through
  // this helper. The checks further down call the function directly for that reason.
  auto at = [&](DirectPositionKind kind, const IIngameScreen* s = nullptr, const BFBlockEvent* first = nullptr) {
    return BFBoardUtil::GetDirectPosition(42, kind, s ? s : &screen, &layout, &play, first ? first : &e1, &e2, &e3);
  };
  using K = DirectPositionKind;
  const engine::Vector3 zero = engine::Vector3::Zero();
  // The 42 in the y of the item icons is the id given as first argument, which proves that it is
  // passed on. The last two rows are values without a case of their own and fall back to zero.
  const std::pair<K, engine::Vector3> expected[] = {
      {K::PlayerCurrCenter, {1, 2, 3}}, {K::PlayerCurrRandom, zero},     {K::PlayerOtherCenter, zero},
      {K::PlayerOtherRandom, zero},     {K::Block01, {100, -200, 0}},    {K::Block02, {300, 0, 0}},
      {K::Block03, {0, -400, 0}},       {K::SkillIconCenter, {6, 0, 0}}, {K::SkillIconRandom, {7, 0, 0}},
      {K::ItemIconCenter, {8, 42, 0}},  {K::ItemIconRandom, {9, 42, 0}}, {K::WeaponIconCenter, {11, 0, 0}},
      {static_cast<K>(12), zero},       {static_cast<K>(-1), zero},
  };
  for (auto [kind, position] : expected) EXPECT_EQ(at(kind), position) << static_cast<int>(kind);

  // Missing pieces give the zero position.
  EXPECT_EQ(BFBoardUtil::GetDirectPosition(42, K::PlayerCurrCenter, nullptr, &layout, &play, &e1, &e2, &e3), zero);
  EXPECT_EQ(BFBoardUtil::GetDirectPosition(42, K::PlayerCurrCenter, &screen, nullptr, &play, &e1, &e2, &e3), zero);
  EXPECT_EQ(BFBoardUtil::GetDirectPosition(42, K::PlayerCurrCenter, &screen, &layout, nullptr, &e1, &e2, &e3), zero);
  EXPECT_EQ(BFBoardUtil::GetDirectPosition(42, K::Block02, &screen, &layout, &play, &e1, nullptr, &e3), zero);
  // With the panel gone, the kinds that ask it give zero. The centre of the item icon comes from
  // the screen itself and is not affected.
  FakeIngameScreen noPanel;
  noPanel.Panel.reset();
  for (K kind : {K::SkillIconCenter, K::SkillIconRandom, K::ItemIconRandom}) EXPECT_EQ(at(kind, &noPanel), zero);
  EXPECT_EQ(at(K::ItemIconCenter, &noPanel), engine::Vector3(8, 42, 0));  // the screen's own anchor
}

// A placement sets both the current and the starting values, and the two may differ from the
// outset.
TEST(BlockData, APlacementFillsTheBlockAndAHeartRingBoxCountsDown) {
  auto board = MakeBoard("R R");
  BFBoardBlock* block = board->GetBlock(0, 0);
  StageBlockData data;
  data.Set(0, 0, BlockColor::Gimmick, BlockKind::G_HeartRingBox, BlockPropKind::Jelly, BlockPropExtKind::Cement, 150, 3,
           5, 9, 2, 120);
  BFBoardUtil::ApplyBlockData(block, &data);
  EXPECT_EQ(block->Color, BlockColor::Gimmick);
  EXPECT_EQ(block->Kind, BlockKind::G_HeartRingBox);
  EXPECT_EQ(block->Prop, BlockPropKind::Jelly);
  EXPECT_EQ(block->PropExt, BlockPropExtKind::Cement);
  // The current hit points are taken as given, while the starting ones stop at 100. The outer
  // cover follows the same rule with 120 and 100.
  EXPECT_EQ(block->GimmickHP, 150);
  EXPECT_EQ(block->GimmickHPInit, 100);
  EXPECT_EQ(block->Value01, 0);  // 3 - 5, not below 0
  EXPECT_EQ(block->Value01Init, 3);
  EXPECT_EQ(block->Value02, 5);
  EXPECT_EQ(block->Value03Init, 9);
  EXPECT_EQ(block->PropHP, 2);
  EXPECT_EQ(block->PropExtHP, 120);
  EXPECT_EQ(block->PropExtHPInit, 100);

  // With 7 and 2 the subtraction stays above zero: the counter reads 5, and its starting value
  // keeps the full 7.
  data.Set(0, 0, BlockColor::Gimmick, BlockKind::G_HeartRingBox, {}, {}, 1, 7, 2, 0, 0, 0);
  BFBoardUtil::ApplyBlockData(block, &data);
  EXPECT_EQ(block->Value01, 5);
  EXPECT_EQ(block->Value01Init, 7);
  // Nothing but the kind changes, so the 7 that follows is down to the kind alone.
  data.SetKind(BlockKind::G_Clock);
  BFBoardUtil::ApplyBlockData(block, &data);
  EXPECT_EQ(block->Value01, 7);  // only the heart-ring box counts down

  // A null on either side leaves the block as it was, which the unchanged clock confirms.
  BFBoardUtil::ApplyBlockData(nullptr, &data);
  BFBoardUtil::ApplyBlockData(block, nullptr);
  EXPECT_EQ(block->Kind, BlockKind::G_Clock);
}

// A copy takes what the source was placed with and not what is left of it: 3 hit points although 1
// remains, and 4 in Value01 although it has dropped to 0. The target's former jelly is wiped, and
// it does not take over the source's Uid.
TEST(BlockData, ACopyStartsFreshFromTheSourcesStartingValues) {
  auto board = MakeBoard("$Chocolate:3 R+j2");
  BFBoardBlock* source = board->GetBlock(0, 0);
  BFBoardBlock* destination = board->GetBlock(1, 0);
  source->SetValues(4, 5, 6);
  // Written straight to the fields, so the starting values set above stay as they were and the two
  // can be told apart.
  source->GimmickHP = 1;  // worn down since it was placed
  source->Value01 = 0;
  BFBoardUtil::CopyBlock(destination, source);
  EXPECT_EQ(destination->Kind, BlockKind::G_Chocolate);
  EXPECT_EQ(destination->Color, BlockColor::Gimmick);
  EXPECT_EQ(destination->Prop, BlockPropKind::None);
  EXPECT_EQ(destination->GimmickHP, 3);
  EXPECT_EQ(destination->Value01, 4);
  EXPECT_EQ(destination->Value03, 6);
  EXPECT_NE(destination->Uid, source->Uid);
  BFBoardUtil::CopyBlock(nullptr, source);
  BFBoardUtil::CopyBlock(destination, nullptr);
}

TEST(ResumeSnapshot, TheSnapshotCarriesTheStartRecordTheSeedAndTheCommands) {
  StageStartInfo start;
  start.FieldUID = 3;
  start.Level = 12;
  start.StageKind = StageKind::Daily;
  start.DailyFieldType = DailyFieldType::Random;
  start.StageLayoutChecksum = 0xABCD;
  start.IsInfinite = true;
  start.SkillEnabled = false;
  start.StageMap.StageUid = 555;
  start.StageMap.MaxMoveTurnCount = 25;
  start.PlayerSetup.WeaponList = {{9001}, {9002}};
  // The snapshot limits a count to the range 0 to 65535. The four items cover a value above it,
  // one exactly on the limit, an ordinary one and a negative one, which becomes 0.
  start.PlayerSetup.ConsumeItemList = {{1, 70000}, {2, 65535}, {3, 4}, {4, -1}};
  start.PlayerSetup.BoostItemList = {{77}, {78}};
  IngameCommandLog log;
  log.Record(IngameCommandType::SwapBlock, 1, 2, 0);
  log.Record(IngameCommandType::Revival, 1, 0, 0);

  // The last two arguments are the random seed and the seconds played. The seed is negative to
  // show that its sign is kept.
  const auto snapshot = BFBoardUtil::BuildPlaySnapshot(&start, &log, -123, 61);
  ASSERT_NE(snapshot, nullptr);
  EXPECT_EQ(snapshot->Version, engine::Device::BuildNumber());
  EXPECT_EQ(snapshot->FieldUID, 3u);
  EXPECT_EQ(snapshot->Level, 12);
  EXPECT_EQ(snapshot->StageKind, 1);
  EXPECT_EQ(snapshot->DailyFieldType, 1);
  EXPECT_EQ(snapshot->StageMapUID, 555u);
  EXPECT_EQ(snapshot->StageLayoutChecksum, 0xABCDu);
  EXPECT_EQ(snapshot->RandomSeed, -123);
  EXPECT_EQ(snapshot->PlayTimeSeconds, 61);
  // Two weapons were set up, but the snapshot has room for one UID and takes the first.
  EXPECT_EQ(snapshot->WeaponUID, 9001u);
  EXPECT_TRUE(snapshot->IsInfinite);
  EXPECT_EQ(snapshot->MoveLimit, 25);
  EXPECT_FALSE(snapshot->SkillEnabled);
  ASSERT_EQ(snapshot->ConsumeItems.size(), 4u);
  EXPECT_EQ(snapshot->ConsumeItems[0].Count, 65535);  // 70000 is capped, not wrapped
  EXPECT_EQ(snapshot->ConsumeItems[1].Count, 65535);
  EXPECT_EQ(snapshot->ConsumeItems[2].Count, 4);
  EXPECT_EQ(snapshot->ConsumeItems[3].Count, 0);
  EXPECT_EQ(snapshot->ConsumeItems[2].UID, 3u);
  ASSERT_EQ(snapshot->BoostItems.size(), 2u);
  EXPECT_EQ(snapshot->BoostItems[1].UID, 78u);
  ASSERT_EQ(snapshot->Commands.size(), 2u);
  // Commands keep the order in which they were logged, so the revival comes second.
  EXPECT_EQ(snapshot->Commands[1], (IngameCommand{IngameCommandType::Revival, 1, 0, 0}));

  // An empty weapon list is valid and is stored as UID 0. A missing start record or command log,
  // by contrast, gives no snapshot at all.
  start.PlayerSetup.WeaponList.clear();
  EXPECT_EQ(BFBoardUtil::BuildPlaySnapshot(&start, &log, 0, 0)->WeaponUID, 0u);
  EXPECT_EQ(BFBoardUtil::BuildPlaySnapshot(nullptr, &log, 0, 0), nullptr);
  EXPECT_EQ(BFBoardUtil::BuildPlaySnapshot(&start, nullptr, 0, 0), nullptr);
}

}  // namespace
