/*
 * Hands tests the table set that golden_test compiles and loads once per process, and can replace
 * the published field and stage singletons with small ones built around one of its stages. Records
 * are shared, not rebuilt, so a change made through one pointer shows in later tests of the same
 * process.
 */
#include "tests/support/stage/content_stage.h"

#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "tests/support/stage/golden_fixture.h"

std::shared_ptr<const BFStageData> CompiledContentStage(uint32_t uid) { return golden_test::ContentStage(uid); }

// Nothing here restores the level limit or the two singletons afterwards; with levels at 0 the
// field list is empty.
void PublishContentStageAtLevels(uint32_t uid, int32_t levels) {
  GameConstants::MaxStageLevel = levels;
  auto fields = std::make_shared<BFFieldCategory>();
  auto list = std::make_shared<BFFieldListData>();
  for (int32_t level = 1; level <= levels; ++level) {
    auto field = std::make_shared<BFFieldData>();
    field->UID = 700 + static_cast<uint32_t>(level);
    field->Level = level;
    field->StageMapUID = uid;
    list->FieldList.push_back(field);
  }
  // Both entries point at one list, so an edit through either shows in both.
  fields->Datas = {list, list};
  BFSingleton<BFFieldCategory>::SetInstance(fields);
  auto stages = std::make_shared<BFStageCategory>();
  // The cast only drops const: the published table holds the compiled set's own record, or null
  // under uid when the stage is missing.
  stages->Datas.Add(uid, std::const_pointer_cast<BFStageData>(CompiledContentStage(uid)));
  BFSingleton<BFStageCategory>::SetInstance(stages);
}

// The cast yields null when the category has another type.
std::shared_ptr<BFAICategory> ContentComputerTable() {
  return std::dynamic_pointer_cast<BFAICategory>(golden_test::Tables()->GetCategory("AICategory"));
}

std::shared_ptr<BFItemCategory> ContentItemTable() {
  return std::dynamic_pointer_cast<BFItemCategory>(golden_test::Tables()->GetCategory("ItemCategory"));
}

std::shared_ptr<BFSkillCategory> ContentSkillTable() {
  return std::dynamic_pointer_cast<BFSkillCategory>(golden_test::Tables()->GetCategory("SkillCategory"));
}

std::shared_ptr<BFStageCategory> ContentStageTable() {
  return std::dynamic_pointer_cast<BFStageCategory>(golden_test::Tables()->GetCategory("StageCategory"));
}
