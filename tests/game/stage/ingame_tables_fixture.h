/*
 * Publishes an empty item category and an empty skill category as the singletons for each test and
 * withdraws them afterwards, so that a test works with the records it adds itself. The Add helpers
 * write into those same category objects and may be called at any time during the test.
 */
#pragma once
// Hand-made item and skill tables, published for one test, over a fresh engine.
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "tests/support/engine_fixture.h"

#include <memory>
#include <vector>

class IngameTablesTest : public engine::testing::EngineTest {
 protected:
  IngameTablesTest() {
    BFSingleton<BFItemCategory>::SetInstance(m_Items);
    BFSingleton<BFSkillCategory>::SetInstance(m_Skills);
  }
  ~IngameTablesTest() override {
    // The singletons outlive the fixture, so they are reset here; otherwise the next test could
    // still find this one's records.
    BFSingleton<BFItemCategory>::SetInstance(nullptr);
    BFSingleton<BFSkillCategory>::SetInstance(nullptr);
  }

  void AddSkill(uint32_t uid, BFSkillEffectType type = BFSkillEffectType::BlockDestroyOnce) {
    auto skill = std::make_shared<BFSkillData>();
    skill->UID = uid;
    skill->BehaviourType = type;
    m_Skills->Datas[uid] = skill;
  }
  void AddWeapon(uint32_t uid, std::vector<uint32_t> skills, BlockColor colour = BlockColor::Red, int32_t target = 3) {
    auto weapon = std::make_shared<BFItemData_Weapon>();
    weapon->UID = uid;
    weapon->SkillRefUIDList = std::move(skills);
    weapon->CollectBlockType = colour;
    weapon->CollectBlockCount = target;
    m_Items->Datas[uid] = weapon;
  }
  void AddBoost(uint32_t uid, std::vector<uint32_t> skills) {
    auto boost = std::make_shared<BFItemData_Boost>();
    boost->UID = uid;
    boost->SkillRefUIDList = std::move(skills);
    m_Items->Datas[uid] = boost;
  }
  // Weapons, boosts and consume items share one map, so a uid used twice replaces the earlier item
  // even when the kinds differ.
  void AddConsume(uint32_t uid, uint32_t skill) {
    auto item = std::make_shared<BFItemData_Consume>();
    item->UID = uid;
    item->SkillRefUID = skill;
    m_Items->Datas[uid] = item;
  }

  // These initialisers run before the constructor body, which needs both objects to publish them.
  std::shared_ptr<BFItemCategory> m_Items = std::make_shared<BFItemCategory>();
  std::shared_ptr<BFSkillCategory> m_Skills = std::make_shared<BFSkillCategory>();
};
