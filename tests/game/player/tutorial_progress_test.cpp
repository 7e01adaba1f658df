/*
 * Checks when a tutorial becomes ready and which ready one runs first. A single TutorialProgress
 * entry is tested against triggers and account contexts, then a module holding several entries is
 * tested for order and lookup. Both read their rows from the registered BFTutorialCategory, so the
 * table has to be set before Init or RebuildFromTable. A matching trigger moves an entry from Ing
 * to ConditionComplete, while Complete is set directly and no later trigger changes it.
 */
#include "game/player/tutorial_progress.h"

#include <gtest/gtest.h>

#include "engine/core/singleton_registry.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/tutorial_records.h"

namespace {

using T = TutorialStartConditionType;

// Builds a row with one start condition. It writes straight through StartConditionData, so it
// relies on a new BFTutorialData already having that object.
std::shared_ptr<BFTutorialData> Row(uint32_t uid, T type, uint32_t value1 = 0) {
  auto row = std::make_shared<BFTutorialData>();
  row->UID = uid;
  row->StartConditionData->TutorialStartConditionType = type;
  row->StartConditionData->Value1 = value1;
  return row;
}

class TutorialProgressTest : public ::testing::Test {
 protected:
  // Removes the registered table, so the next test does not start with this one's rows.
  ~TutorialProgressTest() override { engine::SingletonRegistry::Get().Clear(); }

  // RebuildFromTable takes no argument and reads the singleton, so the table is registered first.
  // The returned reference is m_Module itself, not a copy.
  BFTutorialProgressModule& Build(std::vector<std::shared_ptr<BFTutorialData>> rows) {
    auto table = std::make_shared<BFTutorialCategory>();
    table->Datas = std::move(rows);
    BFSingleton<BFTutorialCategory>::SetInstance(table);
    m_Module.RebuildFromTable();
    return m_Module;
  }

  BFTutorialProgressModule m_Module;
};

TEST_F(TutorialProgressTest, TriggersMatchByKindValueAndAccount) {
  // One row's condition, the trigger sent against it, the account it is judged by, and whether the
  // two should match.
  struct Case {
    const char* name;
    T condition;
    uint32_t conditionValue;
    TutorialTrigger trigger;
    TutorialTriggerContext context;
    bool ready;
  };
  // As the cases use them, the context values are the legacy flag, the best level and the free
  // weapon. The two accounts differ only in the flag, so a different result for the same trigger
  // comes from it alone.
  const TutorialTriggerContext modern{false, 1, 868867};
  const TutorialTriggerContext legacy{true, 1, 868867};
  // Kind and value must normally both match, and further trigger values are ignored for a lobby
  // entry. The weapon popup and skill kinds also need a legacy account. A free weapon start needs
  // the trigger's weapon to equal the context's, yet 0 against 0 does not count. The kitchen kind
  // ignores the row's value, as 77 against 0 shows, and is ready at best level 1 but not 0.
  const Case cases[] = {
      {"stage start, same stage", T::IngameStageStart, 1001, {T::IngameStageStart, 1001}, modern, true},
      {"stage start, other stage", T::IngameStageStart, 1001, {T::IngameStageStart, 1002}, modern, false},
      {"other kind, same value", T::EnterField, 1001, {T::IngameStageStart, 1001}, modern, false},
      {"lobby entry at level 5", T::EnterField, 5, {T::EnterField, 5, 9, 9, 9}, modern, true},
      {"free boost", T::EnterIngameUIForFreeBoost, 3, {T::EnterIngameUIForFreeBoost, 3}, modern, true},
      {"weapon popup, new account", T::EnterIngameUIForWeapon, 3, {T::EnterIngameUIForWeapon, 3}, modern, false},
      {"weapon popup, legacy account", T::EnterIngameUIForWeapon, 3, {T::EnterIngameUIForWeapon, 3}, legacy, true},
      {"use skill, new account", T::IngameUseSkill, 1001, {T::IngameUseSkill, 1001}, modern, false},
      {"free weapon start, right weapon",
       T::IngameStageStartForFreeWeapon,
       1001,
       {T::IngameStageStartForFreeWeapon, 1001, 868867},
       legacy,
       true},
      {"free weapon start, other weapon",
       T::IngameStageStartForFreeWeapon,
       1001,
       {T::IngameStageStartForFreeWeapon, 1001, 216323},
       legacy,
       false},
      {"free weapon start, empty list",
       T::IngameStageStartForFreeWeapon,
       1001,
       {T::IngameStageStartForFreeWeapon, 1001, 0},
       {true, 1, 0},
       false},
      {"kitchen at best level 1", T::KitchenTutorial, 77, {T::KitchenTutorial, 0}, modern, true},
      {"kitchen at best level 0", T::KitchenTutorial, 0, {T::KitchenTutorial, 0}, {false, 0, 0}, false},
      {"kitchen exit at best level 2", T::KitchenExitTutorial, 0, {T::KitchenExitTutorial, 0}, {false, 2, 0}, false},
      {"explanation never", T::OnlyExplain, 0, {T::OnlyExplain, 0}, modern, false},
      {"kind outside the table's", static_cast<T>(13), 0, {static_cast<T>(13), 0}, modern, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialProgress entry;
    auto table = std::make_shared<BFTutorialCategory>();
    // A table of one row, replaced for each case, from which Init finds UID 10.
    table->Datas = {Row(10, c.condition, c.conditionValue)};
    BFSingleton<BFTutorialCategory>::SetInstance(table);
    ASSERT_TRUE(entry.Init(10, TutorialState::Ing));
    // The match is asked before the trigger is applied, while the entry is still in Ing. Applying
    // must then agree with it: no match leaves the state alone.
    EXPECT_EQ(entry.MatchesTrigger(c.trigger, c.context), c.ready);
    entry.ApplyTrigger(c.trigger, c.context);
    EXPECT_EQ(entry.GetState(), c.ready ? TutorialState::ConditionComplete : TutorialState::Ing);
    // A finished tutorial never becomes ready again.
    entry.SetState(TutorialState::Complete);
    entry.ApplyTrigger(c.trigger, c.context);
    EXPECT_EQ(entry.GetState(), TutorialState::Complete);
  }
}

TEST_F(TutorialProgressTest, TheTableOrderDecidesWhichReadyTutorialRunsFirst) {
  // Of five rows, the OnlyExplain row and the second row with UID 2 produce no entry, which leaves
  // 2, 3 and 4 in table order.
  BFTutorialProgressModule& m = Build({Row(1, T::OnlyExplain), Row(2, T::EnterField, 5), Row(3, T::EnterField, 4),
                                       Row(4, T::EnterField, 5), Row(2, T::EnterField, 5)});
  ASSERT_EQ(m.Entries().size(), 3u);  // no explanation, one entry per UID
  // A default context is enough here, because these rows match on kind and value.
  const TutorialTriggerContext context;
  EXPECT_TRUE(m.QueryTrigger({T::EnterField, 5}, context));
  EXPECT_EQ(m.FirstReady(), nullptr);  // a query changes nothing
  m.ApplyTrigger({T::EnterField, 5}, context);
  ASSERT_NE(m.FirstReady(), nullptr);
  // Level 5 makes both 2 and 4 ready, and 2 stands earlier in the table. Entry 3 waits for level
  // 4.
  EXPECT_EQ(m.FirstReady()->GetUID(), 2u);
  EXPECT_EQ(m.Find(3)->GetState(), TutorialState::Ing);
  m.SetState(2, TutorialState::Complete);
  // Entry 4 has been ready since the same trigger, so it moves up without a new one.
  EXPECT_EQ(m.FirstReady()->GetUID(), 4u);
  m.SetState(99, TutorialState::Complete);  // unknown: nothing
  // No row has UID 99, so adding it creates no entry and Find still returns null.
  m.AddTutorial(99);
  EXPECT_EQ(m.Find(99), nullptr);

  // A rebuild (a restart) forgets readiness: only completion is saved.
  m.RebuildFromTable();
  EXPECT_EQ(m.FirstReady(), nullptr);
  // Entry 2 was set to Complete only inside the module, so rebuilding brings it back as Ing.
  EXPECT_EQ(m.Find(2)->GetState(), TutorialState::Ing);
}

}  // namespace
