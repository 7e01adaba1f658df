/*
 * Checks the binary form of a tutorial record and the lookup that fetches a row's steps from it. A
 * sample record is written to bytes, read back and compared, then served through an in-memory
 * source that counts requests. The lookup keeps what it got for a UID, good or bad, in static
 * state, so the fixture resets that state around each test. Damaged bytes must throw from the
 * direct read, while the lookup turns the same failure into an empty list and one logged error.
 */
#include "game/screens/tutorial/tutorial_file.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "game/data/binary_stream.h"
#include "game/data/other_categories.h"
#include "game/data/string_table.h"
#include "game/data/tag_root.h"
#include "game/data/tutorial_records.h"

namespace {

// Gives many fields values that are easy to tell apart and leaves some untouched, so a round trip
// checks both stored values and defaults. The two steps differ in name, completion type,
// completion value (7 and 8), dialog id (700100 and 700101) and focus cells.
std::shared_ptr<BFTutorialData> MakeTutorial() {
  auto t = std::make_shared<BFTutorialData>();
  t->UID = 899075;
  t->Name = "first moves";
  t->CompleteSendType = TutorialCompleteSendType::Complete;
  t->StartConditionData->TutorialStartConditionType = TutorialStartConditionType::IngameStageStart;
  t->StartConditionData->Value1 = 1001;
  auto reward = std::make_shared<BFTutorialStartRewardData>();
  reward->TutorialStartRewardType = TutorialStartRewardType::ConsumeItem;
  reward->Value1 = 200001;
  reward->Value2 = 3;
  t->StartRewardDataList.push_back(reward);
  for (int i = 0; i < 2; ++i) {
    auto s = std::make_shared<BFTutorialSequenceData>();
    s->Name = "step" + std::to_string(i);
    s->CompleteType = i == 0 ? TutorialCompleteType::ClickOperator : TutorialCompleteType::SwapBlock;
    s->CompleteValue1 = 7 + i;
    s->DelayShowTime = 1.5f;
    s->TimeScale = 0.5f;
    s->IsStopMainProcess = true;
    s->OperatorData->IsShow = true;
    s->OperatorData->IsTextBox = false;
    s->OperatorData->DialogUID = 700100 + static_cast<uint32_t>(i);
    s->OperatorData->LocalPositionY = -120.5f;
    s->IndicatorData->IsShow = true;
    s->IndicatorData->ShapeType = TutorialIndicatorShape::Target;
    s->IndicatorData->SizeX = 140.0f;
    s->IndicatorData->TargetName = "BoosterButton0";
    auto prefab = std::make_shared<BFTutorialSequencePrefabData>();
    prefab->PrefabPath = "Prefab/UI/Tutorial/Hand";
    prefab->LocalRotationZ = 45.0f;
    s->PrefabDataList.push_back(prefab);
    for (auto [x, y] : {std::pair{3, 4}, {4, 4}}) {
      auto cell = std::make_shared<BFTutorialFocusBlockData>();
      cell->CoordX = x;
      // The row shifts with the step: step 0 gets cells (3,4) and (4,4), step 1 gets (3,5) and
      // (4,5). Steps read back in the wrong order would therefore show in the coordinates.
      cell->CoordY = y + i;
      s->FocusBlockList.push_back(cell);
    }
    t->SequenceDataList.push_back(s);
  }
  return t;
}

class TutorialFileTest : public ::testing::Test {
 protected:
  TutorialFileTest() {
    BFTutorialFile::Reset();
    // Counts a request before looking the path up, so misses are counted too. Both callbacks read
    // the members at call time, which lets a test fill in files and strings after the fixture is
    // built.
    BFTutorialFile::SetSource({[this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
                                 ++m_Loads[path];
                                 auto it = m_Files.find(path);
                                 if (it == m_Files.end()) return std::nullopt;
                                 return it->second;
                               },
                               [this] { return m_Strings; }});
  }
  // The callbacks capture this fixture, so they must be dropped before its maps go.
  ~TutorialFileTest() override { BFTutorialFile::Reset(); }

  std::map<std::string, std::vector<uint8_t>> m_Files;
  std::map<std::string, int> m_Loads;
  std::shared_ptr<BFTagStringTable> m_Strings;
};

TEST_F(TutorialFileTest, ATutorialRoundTripsThroughItsFile) {
  const auto written = MakeTutorial();
  const std::vector<uint8_t> bytes = BFTutorialFile::Write(*written);
  const auto read = BFTutorialFile::Read(bytes, "t", nullptr);
  ASSERT_NE(read, nullptr);
  // Every stored field takes part in the bytes, so equal bytes mean an equal record.
  EXPECT_EQ(BFTutorialFile::Write(*read), bytes);
  EXPECT_EQ(read->CompleteSendType, TutorialCompleteSendType::Complete);
  ASSERT_EQ(read->SequenceDataList.size(), 2u);
  const BFTutorialSequenceData& second = *read->SequenceDataList[1];
  EXPECT_EQ(second.CompleteType, TutorialCompleteType::SwapBlock);
  EXPECT_FLOAT_EQ(second.DelayShowTime, 1.5f);
  EXPECT_EQ(second.IndicatorData->TargetName, "BoosterButton0");
  // The sample sets SizeX but not SizeY, so 300 is the record's default coming back through the
  // file. IsActiveCollider below is a default too, while IsTextBox was set to false explicitly.
  EXPECT_FLOAT_EQ(second.IndicatorData->SizeY, 300.0f);
  EXPECT_FALSE(second.OperatorData->IsTextBox);
  EXPECT_TRUE(second.OperatorData->IsActiveCollider);
  ASSERT_EQ(second.FocusBlockList.size(), 2u);
  EXPECT_EQ(second.FocusBlockList[1]->CoordX, 4);
  EXPECT_EQ(second.FocusBlockList[1]->CoordY, 5);
  EXPECT_EQ(read->StartRewardDataList.at(0)->Value2, 3);
}

TEST_F(TutorialFileTest, StepsComeFromTheFileOnceAndTheirDialogInTheLanguageOfThatRead) {
  m_Strings = std::make_shared<BFTagStringTable>();
  m_Strings->Init(BFLanguageType::ENG, false, 0);
  // 700100 is the dialog id of the sample's first step, so this text is expected in steps[0].
  m_Strings->GetOrCreateEntry(700100).SetText("Swap two blocks");
  const auto source = MakeTutorial();
  m_Files[BFTutorialFile::ResourcePath(899075)] = BFTutorialFile::Write(*source);
  EXPECT_EQ(BFTutorialFile::ResourcePath(899075), "Exteral Resources/Tag/Binary/Tutorial/Tutorial_899075");

  BFTutorialData row;
  row.UID = 899075;
  const auto& steps = BFTutorialFile::GetSequenceDataList(row);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0]->OperatorData->Dialog, "Swap two blocks");
  // Changing the string after the first read must not show up: the steps were filled when the file
  // was read, and the second call returns those same steps. The load count of 1 confirms that the
  // file was not asked for again.
  m_Strings->GetOrCreateEntry(700100).SetText("changed");
  EXPECT_EQ(BFTutorialFile::GetSequenceDataList(row)[0]->OperatorData->Dialog, "Swap two blocks");
  EXPECT_EQ(m_Loads[BFTutorialFile::ResourcePath(899075)], 1);

  // A row that carries its steps never reads a file.
  BFTutorialData own = *source;
  // No file is stored under UID 5, so two steps can only come from the row itself.
  own.UID = 5;
  EXPECT_EQ(BFTutorialFile::GetSequenceDataList(own).size(), 2u);
  EXPECT_EQ(m_Loads.count(BFTutorialFile::ResourcePath(5)), 0u);

  BFTutorialData missing;
  missing.UID = 6;
  EXPECT_TRUE(BFTutorialFile::GetSequenceDataList(missing).empty());
}

TEST_F(TutorialFileTest, ACorruptFileIsRefusedLoggedOnceAndLeavesNoSteps) {
  const std::vector<uint8_t> good = BFTutorialFile::Write(*MakeTutorial());
  // Keeps the first n bytes, and n must not exceed the size of the good file. The cuts land in
  // different places: an eighth of the way in, nine bytes before the end and one byte before the
  // end.
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)); };
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  std::vector<uint8_t> hugeText = good;
  hugeText[0] = hugeText[1] = hugeText[2] = 0xFF;  // the first header string's length
  std::vector<uint8_t> flipped = good;
  for (size_t i = good.size() / 2; i < good.size(); ++i) flipped[i] = 0xFF;
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"header only", cut(good.size() / 8)},
      {"cut in the steps", cut(good.size() - 9)},
      {"one byte short", cut(good.size() - 1)},
      {"a byte after the record", trailing},
      {"a header string longer than the file", hugeText},
      {"counts and lengths overwritten", flipped},
  };
  // Incremented before use, so the seven cases take UIDs 101 to 107. A separate UID gives each
  // case its own path and keeps one case's remembered failure from answering for the next.
  uint32_t uid = 100;
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(BFTutorialFile::Read(bytes, name, nullptr), BFTagReadError);
    m_Files[BFTutorialFile::ResourcePath(++uid)] = bytes;
    BFTutorialData row;
    row.UID = uid;
    engine::ScopedLogCapture log(engine::LogLevel::Error);
    EXPECT_TRUE(BFTutorialFile::GetSequenceDataList(row).empty());
    EXPECT_TRUE(BFTutorialFile::GetSequenceDataList(row).empty());
    // Two lookups give one error and one load, so a failed read is remembered just like a good
    // one. Without that, a broken file would be loaded and logged again on every call.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(m_Loads[BFTutorialFile::ResourcePath(uid)], 1);
  }
}

}  // namespace
