// The weapon info popup's skill demonstration: the weapon's skill fires by itself on a board
// of its own, again and again, shown under the popup; it stands still while another popup
// covers it, and the next show builds the board for the shown weapon's skill.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/property/game_property_data.h"
#include "game/data/property/property_templates.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/handlers/ui_block_widget.h"
#include "game/presentation/view/ui_block.h"
#include "game/rules/model/board_text.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/skill_explain_widget.h"
#include "game/screens/popups/weapon_info_popup.h"
#include "game/stage/skill_explain_logic.h"
#include "tests/engine/render/golden.h"
#include "tests/support/screens/popup_scene.h"
#include "tests/support/stage/content_stage.h"

namespace {

constexpr uint32_t kStageUid = 1013;
// The wand carries the blast and the sword the line, so the demonstration's skill uid tells which
// weapon it was built for. The bow's skill has no row.
constexpr uint32_t kWand = 900001, kSword = 900002, kBow = 900003;
constexpr uint32_t kBlast = 5101, kLine = 5102;

// Puts small tables of its own behind the category singletons and opens the weapon info popup over
// them. The helpers look the popup, widget and demonstration up again on each call, so they follow
// a popup that was closed and reopened.
class SkillExplainPopupTest : public velmira_testing::PopupScene {
 public:
  SkillExplainPopupTest() {
    auto skill = [&](uint32_t uid, int32_t value03, uint32_t stage) {
      auto row = std::make_shared<BFSkillData>();
      row->UID = uid;
      row->BehaviourType = BFSkillEffectType::BlockDestroyOnce;
      row->Value03 = value03;
      row->ExplainStageMapUID = stage;
      // The key has to equal the row's UID, as weapons and tests refer to the row by that number.
      m_Skills->Datas.Add(uid, row);
    };
    skill(kBlast, 2, kStageUid);
    skill(kLine, 1, kStageUid);
    auto weapon = [&](uint32_t uid, std::vector<uint32_t> skills, const char* name) {
      auto row = std::make_shared<BFItemData_Weapon>();
      row->UID = uid;
      row->Name = name;
      row->SkillRefUIDList = std::move(skills);
      row->CollectBlockType = BlockColor::Red;
      row->CollectBlockCount = 12;
      m_Items->Datas.Add(uid, row);
    };
    weapon(kWand, {kBlast}, "Wand");
    weapon(kSword, {kLine}, "Sword");
    weapon(kBow, {777}, "Bow");  // a skill the table lacks
    // The cast only drops the const; the table shares the compiled stage and does not copy it.
    m_Stages->Datas.Add(kStageUid, std::const_pointer_cast<BFStageData>(CompiledContentStage(kStageUid)));
    BFSingleton<BFSkillCategory>::SetInstance(m_Skills);
    BFSingleton<BFItemCategory>::SetInstance(m_Items);
    BFSingleton<BFStageCategory>::SetInstance(m_Stages);
    BFRegisterPropertyTemplates();
    if (engine::GameObject* tuning = BFGamePropertyData::Create()) {
      m_Tuning = tuning->GetComponent<BFGamePropertyData>();
      BFSingleton<BFGamePropertyData>::SetInstance(m_Tuning);
      // The tuning's built-in cell gradient would darken the cells to black.
      m_Tuning->m_CellGradientColorTop = engine::Color::White();
      m_Tuning->m_CellGradientColorBottom = engine::Color::White();
    }
  }
  ~SkillExplainPopupTest() override {
    // The popups go first, while the pools and tables their demonstration draws on are still in
    // place.
    m_Manager->ReleaseAll();
    BFEffectPool::ReleaseEffectPool();
    BFUIBlockPool::Clear();
    BFSingleton<BFSkillCategory>::SetInstance(nullptr);
    BFSingleton<BFItemCategory>::SetInstance(nullptr);
    BFSingleton<BFStageCategory>::SetInstance(nullptr);
    // Cleared only if it is still this fixture's tuning; another instance set since then is left
    // alone.
    if (BFSingleton<BFGamePropertyData>::Instance() == m_Tuning) BFSingleton<BFGamePropertyData>::SetInstance(nullptr);
  }

  // The request is followed by two frames before the lookup, so the tests get a popup that has
  // already run. The demonstration starts with the popup, without a further call.
  BFPopup_WeaponInfo* Open(uint32_t weapon) {
    auto request = std::make_shared<WeaponInfoPopupRequest>();
    request->WeaponUID = weapon;
    request->ShowBuy = false;
    BFPopupHelper::RequestPopup(request);
    Frame(2);
    return BFPopupHelper::GetPopup<BFPopup_WeaponInfo>(BFPopupType::WeaponInfo);
  }
  BFIngameSkillExplain* Widget() const {
    auto* popup = BFPopupHelper::GetPopup<BFPopup_WeaponInfo>(BFPopupType::WeaponInfo);
    engine::GameObject* area = Find(popup, "Window/Info/Offset/SkillExplain");
    return area ? area->GetComponent<BFIngameSkillExplain>() : nullptr;
  }
  BFSkillExplainLogicManager* Demo() const { return Widget() ? Widget()->Logic() : nullptr; }
  // Counts firings in total, not from the call on: a count already reached returns true without
  // running a frame. Waiting for one more therefore means passing the current count plus one. The
  // check after the loop covers the last frame run.
  bool FramesUntilFired(int count, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (Demo() && Demo()->FiredCount() >= count) return true;
      Frame();
    }
    return Demo() && Demo()->FiredCount() >= count;
  }
  // Looks at inactive children too and tests each effect's own switch, so an effect left on below
  // a hidden parent still counts.
  int ActiveEffects() const {
    int n = 0;
    if (BFIngameSkillExplain* w = Widget())
      for (auto* effect : w->GetGameObject()->GetComponentsInChildren<BFUIEffect>(true))
        n += effect->GetGameObject()->ActiveSelf();
    return n;
  }
  ::testing::AssertionResult Shot(const char* name) {
    // Blocks and effects made since the last shot need the UI layer too, so it is set again each
    // time. The frame that draws them also moves the demonstration on by one.
    engine::SetLayerRecursive(m_Root, engine::kUiLayer);
    Frame(1);
    return engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__), name, 6.0);
  }

  // The fixture keeps its own pointers to the tables, which lets a test change a row between two
  // shows.
  std::shared_ptr<BFSkillCategory> m_Skills = std::make_shared<BFSkillCategory>();
  std::shared_ptr<BFItemCategory> m_Items = std::make_shared<BFItemCategory>();
  BFGamePropertyData* m_Tuning = nullptr;
  std::shared_ptr<BFStageCategory> m_Stages = std::make_shared<BFStageCategory>();
};

TEST_F(SkillExplainPopupTest, TheWeaponsSkillFiresOnABoardOfItsOwnAgainAndAgain) {
  ASSERT_NE(Open(kWand), nullptr);
  BFSkillExplainLogicManager* demo = Demo();
  ASSERT_NE(demo, nullptr) << "the weapon info shows no demonstration";
  // The popup has already started a demonstration of its own. It is configured and started again
  // after the seed is set, so that the board is the same in every run, as the golden images
  // require.
  demo->FixedSeed = 5;
  demo->Configure(kBlast, kWand, kStageUid);
  demo->StartDemo();
  ASSERT_TRUE(demo->HasBoard());
  EXPECT_EQ(demo->SkillUid(), kBlast);
  EXPECT_EQ(demo->ItemUid(), kWand);
  // Half of the one-second wait, so the board is still untouched for the first image.
  Seconds(0.5);
  EXPECT_EQ(demo->FiredCount(), 0) << "the skill waits a second first";
  EXPECT_TRUE(Shot("skill_explain_board"));

  ASSERT_TRUE(FramesUntilFired(1, 120));
  // The blast's blocks are gone and the refill falls in.
  Frame(17);
  EXPECT_TRUE(Shot("skill_explain_refill"));
  // The cycle ends, a fresh board is built and the skill fires again, and again.
  ASSERT_TRUE(FramesUntilFired(3, 900)) << "the demonstration does not loop";
  EXPECT_EQ(demo->FaultCount(), 0);
}

TEST_F(SkillExplainPopupTest, CoveredByAnotherPopupItStandsStillAndGoesOnWhenUncovered) {
  ASSERT_NE(Open(kWand), nullptr);
  ASSERT_TRUE(FramesUntilFired(1, 200));
  BFSkillExplainLogicManager* demo = Demo();
  ASSERT_TRUE(BFPopupHelper::ShowCommonPopup("Title", "Over the explanation", BFPopupButtonType::Confirm, nullptr));
  Frame(2);
  // Read once the covering popup is up, as the skill may have fired again before that.
  const int fired = demo->FiredCount();
  const std::string board = BFBoardText::Print(demo->Stage.Board);
  Seconds(5);
  EXPECT_EQ(demo->FiredCount(), fired);
  EXPECT_EQ(BFBoardText::Print(demo->Stage.Board), board);

  BFPopupHelper::ClosePopup(BFPopupType::Common);
  EXPECT_TRUE(FramesUntilFired(fired + 1, 400)) << "the demonstration did not go on";
}

TEST_F(SkillExplainPopupTest, TheNextShowBuildsTheBoardForTheShownWeaponsSkillAndTheOldEffectsAreGone) {
  BFPopup_WeaponInfo* popup = Open(kWand);
  ASSERT_TRUE(FramesUntilFired(1, 200));
  // An effect may appear some frames after the firing is counted, so up to 60 frames are allowed
  // for it.
  for (int i = 0; i < 60 && ActiveEffects() == 0; ++i) Frame();
  // Without an effect seen here, the zero expected after closing would prove nothing.
  ASSERT_GT(ActiveEffects(), 0) << "the skill showed no effect";
  popup->Close(true);
  Seconds(0.5);
  EXPECT_EQ(ActiveEffects(), 0) << "the hidden demonstration's effects still play";

  Open(kSword);
  BFSkillExplainLogicManager* demo = Demo();
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->SkillUid(), kLine);
  EXPECT_EQ(demo->ItemUid(), kSword);
  // The wand's show had fired at least once, so zero means that the count starts anew with the
  // next show.
  EXPECT_EQ(demo->FiredCount(), 0);
  EXPECT_TRUE(FramesUntilFired(1, 200));

  // A skill without a demonstration stage shows no board at all, not the last one.
  m_Skills->Datas[kLine]->ExplainStageMapUID = 0;
  // The changed row takes effect at the next show, hence the closing and reopening.
  BFPopupHelper::GetPopup<BFPopup_WeaponInfo>(BFPopupType::WeaponInfo)->Close(true);
  Seconds(0.5);
  ASSERT_NE(Open(kSword), nullptr);
  Frame(2);
  // The demonstration object itself remains; it only has no board.
  EXPECT_FALSE(Demo()->HasBoard());
  // Passes both when there is no board object and when there is one that is hidden.
  EXPECT_FALSE(Find(Widget(), "UIBoard") != nullptr && Find(Widget(), "UIBoard")->ActiveInHierarchy())
      << "the last skill's board still shows";
  m_Skills->Datas[kLine]->ExplainStageMapUID = kStageUid;

  // A skill without a row keeps the last show's board; the popup shows as ever.
  BFPopupHelper::GetPopup<BFPopup_WeaponInfo>(BFPopupType::WeaponInfo)->Close(true);
  Seconds(0.5);
  ASSERT_NE(Open(kBow), nullptr);
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::WeaponInfo));
  // The bow names skill 777, which has no row, so the uid is still that of the sword's skill.
  EXPECT_EQ(Demo()->SkillUid(), kLine);
}

// The content's own tables: every weapon's skill names a demonstration stage of the content,
// and the weapon info plays that skill on its board.
class ContentSkillExplainTest : public SkillExplainPopupTest {
 public:
  // The base constructor has already set the small tables; these replace them, while its tuning
  // and property templates stay in use. The base destructor clears the singletons here as well.
  ContentSkillExplainTest() {
    BFSingleton<BFSkillCategory>::SetInstance(ContentSkillTable());
    BFSingleton<BFItemCategory>::SetInstance(ContentItemTable());
    BFSingleton<BFStageCategory>::SetInstance(ContentStageTable());
  }
};

TEST_F(ContentSkillExplainTest, EveryWeaponSkillsDemonstrationShowsItsBoardPlaying) {
  auto items = ContentItemTable();
  auto skills = ContentSkillTable();
  auto stages = ContentStageTable();
  ASSERT_TRUE(items && skills && stages);
  int32_t weapons = 0;
  for (const auto& [uid, item] : items->Datas) {
    const auto* weapon = dynamic_cast<const BFItemData_Weapon*>(item.get());
    // The table holds other items too: the cast gives null for those, and they are skipped like
    // weapons without a skill.
    if (weapon == nullptr || weapon->SkillRefUIDList.empty()) continue;
    SCOPED_TRACE(::testing::Message() << "weapon " << uid);
    ++weapons;
    // Only the first skill of the list is expected to be demonstrated.
    const uint32_t skillUid = weapon->SkillRefUIDList.front();
    std::shared_ptr<BFSkillData> skill = skills->GetDataByUID(skillUid);
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(skill->ExplainStageMapUID, 0u) << "skill " << skillUid << " names no demonstration stage";
    ASSERT_NE(stages->GetStageByUID(skill->ExplainStageMapUID), nullptr);

    BFPopup_WeaponInfo* popup = Open(uid);
    ASSERT_NE(popup, nullptr);
    BFSkillExplainLogicManager* demo = Demo();
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(demo->HasBoard());
    EXPECT_EQ(demo->SkillUid(), skillUid);
    const engine::GameObject* board = Find(Widget(), "UIBoard");
    EXPECT_TRUE(board != nullptr && board->ActiveInHierarchy());
    EXPECT_TRUE(FramesUntilFired(1, 300)) << "the skill never fires on its board";
    EXPECT_EQ(demo->FaultCount(), 0);
    // Closed before the next weapon is opened, so that each one gets a show of its own.
    popup->Close(true);
    Seconds(0.5);
  }
  // Guards against a loop that skipped everything and so checked nothing.
  EXPECT_GE(weapons, 2);
}

}  // namespace
