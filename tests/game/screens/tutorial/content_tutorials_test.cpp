// The tutorials the game ships: they read from the text form with their texts, survive the
// per-tutorial file format, and the first stage's runs from its trigger to its end.
#include <gtest/gtest.h>

#include "engine/core/singleton_registry.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/record_reflection.h"
#include "game/data/string_table.h"
#include "game/data/table_tool.h"
#include "game/data/tag_root.h"
#include "game/data/tutorial_records.h"
#include "game/player/tutorial_progress.h"
#include "game/screens/tutorial/tutorial_file.h"

namespace {

const std::string kTextRoot = std::string(VELMIRA_TEST_CONTENT_DIR) + "/Assets/Exteral Resources/Tag/TagRoot.txt";

// Loads the text tag set once per test and keeps both the root and the tutorial table from it. The
// root has to stay alive through a test because the file source asks it for the string table.
class ContentTutorialsTest : public ::testing::Test {
 protected:
  ContentTutorialsTest() {
    BFTagTypeRegistry::Init();
    m_Root = BFTableTool::LoadTextSet(kTextRoot);
    m_Table = std::dynamic_pointer_cast<BFTutorialCategory>(m_Root->GetCategory("TutorialCategory"));
  }
  // The file source set in the first test captures this fixture and locals of its loop, and it
  // lives in static state. Resetting it here keeps a later test from calling into destroyed
  // objects.
  ~ContentTutorialsTest() override {
    BFTutorialFile::Reset();
    engine::SingletonRegistry::Get().Clear();
  }

  std::unique_ptr<BFTagRoot> m_Root;
  std::shared_ptr<BFTutorialCategory> m_Table;
};

TEST_F(ContentTutorialsTest, EveryShippedTutorialHasTextedStepsAndRoundTripsThroughItsFile) {
  ASSERT_NE(m_Table, nullptr);
  ASSERT_NE(m_Table->GetDataByUID(899075), nullptr);  // the first stage's first moves
  ASSERT_NE(m_Table->GetDataByUID(899331), nullptr);  // the free booster
  for (const auto& row : m_Table->Datas) {
    SCOPED_TRACE(row->UID);
    ASSERT_FALSE(row->SequenceDataList.empty());
    for (const auto& step : row->SequenceDataList) {
      ASSERT_NE(step->OperatorData->DialogUID, 0u);
      // The entry must be one that holds all languages, since the loop asks the same entry for its
      // Korean and its English text. An entry of another type makes the cast null and stops the
      // test.
      for (BFLanguageType language : {BFLanguageType::KOR, BFLanguageType::ENG}) {
        auto* texts = dynamic_cast<BFTagStringAllLanguages*>(
            &m_Root->StringTable()->GetOrCreateEntry(step->OperatorData->DialogUID));
        ASSERT_NE(texts, nullptr);
        EXPECT_FALSE(texts->GetTextOf(language).empty());
      }
    }
    // Exported without the steps in the table row, the file brings them back.
    const std::vector<uint8_t> file = BFTutorialFile::Write(*row);
    // Each pass needs a fresh start: the source below holds references to this pass's row and
    // file, which end with the pass.
    BFTutorialFile::Reset();
    BFTutorialFile::SetSource({[&](const std::string& path) -> std::optional<std::vector<uint8_t>> {
                                 if (path != BFTutorialFile::ResourcePath(row->UID)) return std::nullopt;
                                 return file;
                               },
                               [this] { return m_Root->StringTable(); }});
    // The bare row carries a UID and no steps. That forces the lookup to go to the file, as a row
    // with its own steps would be answered without one.
    BFTutorialData bare;
    bare.UID = row->UID;
    const auto& steps = BFTutorialFile::GetSequenceDataList(bare);
    ASSERT_EQ(steps.size(), row->SequenceDataList.size());
    EXPECT_FALSE(steps.front()->OperatorData->Dialog.empty());
    // The texts follow the language of each read; everything else is the same record.
    BFTutorialData back = *row;
    // Replaces the steps but keeps the header fields of the table row. The list holds shared
    // pointers, so clearing the dialogs below changes the step records themselves, in the table
    // row as well as in the ones read back.
    back.SequenceDataList = steps;
    for (const auto* list : {&back.SequenceDataList, &row->SequenceDataList})
      for (const auto& step : *list) step->OperatorData->Dialog.clear();
    EXPECT_EQ(BFTutorialFile::Write(back), BFTutorialFile::Write(*row));
  }
}

TEST_F(ContentTutorialsTest, TheFirstMovesAreReadyOnTheFirstStageOnly) {
  BFSingleton<BFTutorialCategory>::SetInstance(m_Table);
  BFTutorialProgressModule progress;
  progress.RebuildFromTable();
  const TutorialTriggerContext newPlayer{false, 0, 0};
  // Stage 1002 is tried first to show that the trigger's value counts and not just its type: the
  // same start condition with 1001 readies the tutorial.
  progress.ApplyTrigger({TutorialStartConditionType::IngameStageStart, 1002}, newPlayer);
  EXPECT_EQ(progress.FirstReady(), nullptr);
  progress.ApplyTrigger({TutorialStartConditionType::IngameStageStart, 1001}, newPlayer);
  ASSERT_NE(progress.FirstReady(), nullptr);
  EXPECT_EQ(progress.FirstReady()->GetUID(), 899075u);
  const auto& steps = progress.FirstReady()->GetData()->SequenceDataList;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[1]->CompleteType, TutorialCompleteType::SwapBlock);
}

}  // namespace
