/*
 * Checks how the loading screen picks, keeps and drops its picture, and how it takes input while
 * shown. The fixture installs an empty category table, registers the templates and creates one
 * screen; a test then fills a group of records, sets a loading type and reads the title of the
 * resulting picture. Setting the type already in force keeps the picture, so tests pass through
 * another type when they want a fresh pick. The table, the cash-shop condition and the random seed
 * are shared state and must be set before the pick that depends on them.
 */
#include "game/toolkit/ui_loading.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/shared_random.h"
#include "engine/input/input_system.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "game/core/app_environment.h"
#include "game/core/input_helper.h"
#include "game/core/singleton.h"
#include "game/data/content_records.h"
#include "game/data/tag_categories.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr const char* kIntro = "Prefab/UI/Loading/Loading_Intro";
constexpr const char* kField = "Prefab/UI/Loading/Loading_FieldToSingle";
constexpr const char* kTown = "Prefab/UI/Loading/Loading_SingleToField";

// With the defaults this is a general record: stage 0, no level ranges, no cash-shop flag. Starts
// and ends pair up by position, so {1} and {10} mean levels 1 to 10.
std::shared_ptr<BFLoadingData> Record(const char* prefab, uint32_t stage = 0, std::vector<int32_t> starts = {},
                                      std::vector<int32_t> ends = {}, bool cashShop = false) {
  auto d = std::make_shared<BFLoadingData>();
  d->LoadingPrefab = prefab;
  d->TargetStageID = stage;
  d->RangeStartStageLevelList = std::move(starts);
  d->RangeEndStageLevelList = std::move(ends);
  d->IsCashShopLoading = cashShop;
  return d;
}

class UILoadingTest : public engine::testing::EngineTest {
 protected:
  UILoadingTest() {
    // Pushed key and focus events wait in the input system until a Tick runs this hook.
    engine().SetInputHook([] { engine::InputSystem::Get().ProcessFrame(); });
    BFSingleton<BFInputHelper>::CreateNamed(BFInputHelper::ObjectName, true);
    m_Table = std::make_shared<BFLoadingCategory>();
    BFSingleton<BFLoadingCategory>::SetInstance(m_Table);
    BFUILoading::RegisterTemplates();
    m_Screen = BFUILoading::Create();
  }
  // The condition is static and would otherwise carry over into the next test.
  ~UILoadingTest() override { BFUILoading::SetCashShopCondition({}); }

  void Group(BFLoadingType type, std::vector<std::shared_ptr<BFLoadingData>> records) {
    auto g = std::make_shared<BFLoadingGroupData>();
    g->LoadingDataList = std::move(records);
    // The screen reads this same table through the singleton, so a group added after the screen
    // was created still counts. A second call for one type replaces its group.
    m_Table->Datas[static_cast<int32_t>(type)] = g;
  }
  // The title of the picture now shown ("" without one).
  std::string Shown() const {
    BFUILoadingObject* p = m_Screen->Picture();
    // No picture reads as "", so a test can tell it from a picture with a title.
    if (!p) return "";
    return p->GetGameObject()->GetTransform()->Find("Title")->GetGameObject()->GetComponent<engine::Label>()->Text();
  }

  std::shared_ptr<BFLoadingCategory> m_Table;
  BFUILoading* m_Screen = nullptr;
};

}  // namespace

TEST_F(UILoadingTest, ThePictureIsChosenByStageThenLevelThenTheGeneralPick) {
  // One record for each way to match: a level range, a stage, a range with unequal lists, and a
  // general one. Level 22 would fit 20 to 25 if the third record's lists were paired.
  Group(BFLoadingType::FieldToSingle,
        {Record(kIntro, 0, {1}, {10}), Record(kField, 42), Record(kTown, 0, {20, 30}, {25}), Record(kTown)});
  struct Case {
    int32_t level;
    uint32_t stage;
    const char* shown;
  };
  const Case cases[] = {
      {5, 42, "To the stage"},      // the stage's own record wins over its level range
      {10, 7, "Welcome"},           // range ends are included
      {1, 7, "Welcome"},            //
      {22, 7, "Back to the town"},  // start and end lists differ in length: no match, general pick
      {50, 7, "Back to the town"},  // no range: the only general record
      {5, 0, ""},                   // stage 0 ignores the level (a random pick over the group)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.stage));
    // Without this reset the second case would repeat the type and keep the first case's picture.
    m_Screen->SetLoadingType(BFLoadingType::None);
    m_Screen->SetLoadingType(BFLoadingType::FieldToSingle, c.level, c.stage);
    // An empty title marks the random pick, where the test can only ask that some picture is
    // shown.
    if (*c.shown)
      EXPECT_EQ(Shown(), c.shown);
    else
      EXPECT_NE(Shown(), "");
  }
}

TEST_F(UILoadingTest, ACashShopDrawWithoutTheConditionFallsBackToTheFirstRecord) {
  Group(BFLoadingType::SingleToField, {Record(kTown, 0, {}, {}, true), Record(kField, 0, {}, {}, true)});
  for (int seed = 0; seed < 8; ++seed) {
    // A fixed seed makes each draw repeatable; eight seeds show that the fallback does not depend
    // on the draw.
    engine::SharedRandom::InitState(static_cast<uint32_t>(seed));
    m_Screen->SetLoadingType(BFLoadingType::None);
    m_Screen->SetLoadingType(BFLoadingType::SingleToField);
    EXPECT_EQ(Shown(), "Back to the town") << "the first record, though it is a cash-shop one too";
  }
  BFUILoading::SetCashShopCondition([] { return true; });
  bool sawSecond = false;
  // With the condition met the draw counts, so one seed in sixteen that gives the second record is
  // enough.
  for (int seed = 0; seed < 16 && !sawSecond; ++seed) {
    engine::SharedRandom::InitState(static_cast<uint32_t>(seed));
    m_Screen->SetLoadingType(BFLoadingType::None);
    m_Screen->SetLoadingType(BFLoadingType::SingleToField);
    sawSecond = Shown() == "To the stage";
  }
  EXPECT_TRUE(sawSecond);
}

TEST_F(UILoadingTest, TheLogoIsFixedAndTheSameTypeKeepsThePicture) {
  // This record's title would be "Back to the town"; seeing "VELMIRA" instead proves that Intro
  // ignores its group.
  Group(BFLoadingType::Intro, {Record(kTown)});
  BFAppEnvironment::AppVersion = "1.2.3";
  m_Screen->SetLoadingType(BFLoadingType::Intro);
  EXPECT_EQ(Shown(), "VELMIRA");
  BFUILoadingObject* picture = m_Screen->Picture();
  EXPECT_EQ(picture->m_VersionLabel->Text(), "version 1.2.3");
  m_Screen->SetLoadingProgress(0.5f);
  EXPECT_TRUE(picture->m_LoadProgressBar->GetGameObject()->ActiveSelf());
  // Repeating the type keeps the picture object but sets its bar back to 0 and hides it.
  m_Screen->SetLoadingType(BFLoadingType::Intro);
  EXPECT_EQ(m_Screen->Picture(), picture) << "kept";
  EXPECT_EQ(picture->m_LoadProgressBar->Value(), 0.0f);
  EXPECT_FALSE(picture->m_LoadProgressBar->GetGameObject()->ActiveSelf());
  m_Screen->DestroyIntroLoadingObject();
  EXPECT_EQ(m_Screen->LoadingType(), BFLoadingType::None);
  EXPECT_EQ(m_Screen->Picture(), nullptr);
  m_Screen->SetLoadingType(BFLoadingType::Logo);
  EXPECT_EQ(Shown(), "VELMIRA");
  // Missing group or template: no new picture, never a crash.
  m_Screen->SetLoadingType(BFLoadingType::FieldToSingle);
  EXPECT_EQ(Shown(), "VELMIRA");
  Group(BFLoadingType::FieldToSingle, {Record("Prefab/UI/Loading/Nowhere")});
  // This changes the type in between, so the next call is not a repeat of FieldToSingle and really
  // looks up the new record.
  m_Screen->SetLoadingType(BFLoadingType::SingleToField);
  m_Screen->SetLoadingType(BFLoadingType::FieldToSingle);
  EXPECT_EQ(m_Screen->Picture(), nullptr);
  EXPECT_FALSE(m_Screen->PlayShowAnimation());
  EXPECT_EQ(m_Screen->GetHideAnimationDuration(), 0.0f);
}

TEST_F(UILoadingTest, WhileShownItSwallowsTheBackKeyAndPause) {
  struct Below : IInputHandler {
    int heard = 0;
    // The count is at least 1 after the increment, so this handler reports every event as handled.
    bool OnInputEvent(BFInputEvent) override { return ++heard > 0; }
  } below;
  BFInputHelper::Instance()->AddLast(&below);
  // Switching off and on makes the screen join the handlers again after Below, which puts it on
  // top.
  m_Screen->SetActive(false);
  m_Screen->SetActive(true);
  EXPECT_EQ(BFInputHelper::Instance()->Top(), static_cast<IInputHandler*>(m_Screen));
  engine::InputSystem::Get().PushBackKeyReleased();
  engine::InputSystem::Get().PushFocus(false);
  engine().Tick();
  EXPECT_EQ(below.heard, 0);
  m_Screen->SetActive(false);
  EXPECT_FALSE(BFInputHelper::Instance()->Contains(m_Screen));
  engine::InputSystem::Get().PushBackKeyReleased();
  engine().Tick();
  EXPECT_EQ(below.heard, 1);
}
