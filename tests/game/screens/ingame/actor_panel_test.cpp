// The character panel: buttons for the actor's slots, the booster lock of the own player, one
// character state a frame, and the anchors the board's flights aim at.
#include <gmock/gmock.h>

#include "engine/ui/label.h"

#include "game/data/content_records.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/resolve/skill_slot.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/ingame/skill_buttons.h"
#include "game/stage/ingame_player.h"
#include "tests/support/screens/popup_scene.h"

namespace {

using ::testing::ElementsAre;

class ActorPanel : public velmira_testing::PopupScene {
 public:
  ActorPanel() {
    auto items = std::make_shared<BFItemCategory>();
    for (uint32_t uid = 101; uid <= 104; ++uid) {
      auto item = std::make_shared<BFItemData_Consume>();
      item->UID = uid;
      item->SkillRefUID = uid + 1000;
      items->Datas[uid] = item;
    }
    BFSingleton<BFItemCategory>::SetInstance(items);
    m_Actor.Init(IngamePlayerKind::Me, "me");
    const BFSkillActivateType kinds[] = {BFSkillActivateType::Select, BFSkillActivateType::Passive,
                                         BFSkillActivateType::Immediate};
    for (int i = 0; i < 3; ++i) {
      auto data = std::make_shared<BFSkillData>();
      data->UID = static_cast<uint32_t>(500 + i);
      data->ActivateType = kinds[i];
      m_Actor.AddSkill(std::make_shared<BFSkillSlot>(data, BlockColor::Red));
    }
    for (uint32_t uid = 101; uid <= 104; ++uid) {
      auto slot = std::make_shared<IngameItemSlot>();
      slot->Init(uid, static_cast<int32_t>(uid - 100));
      m_Actor.AddItem(slot);
    }
    BFUIIngameMain::RegisterTemplates();
    m_Screen = BFUIIngameMain::Create();
    m_Screen->SetParent(m_Root->GetTransform());
  }
  IngameActor m_Actor;
  BFUIIngameMain* m_Screen = nullptr;
  std::vector<uint32_t> m_Selected;
};

TEST_F(ActorPanel, ShowsThreeBoostersAndNoButtonForAPassiveSkill) {
  EXPECT_EQ(m_Screen->GetUIActorObject(0), nullptr);
  BFUIActorObject* panel =
      m_Screen->InitActorPanel(&m_Actor, 20, 10, [this](uint32_t id) { m_Selected.push_back(id); });
  ASSERT_TRUE(panel);
  EXPECT_EQ(m_Screen->GetUIActorObject(0), panel);
  EXPECT_EQ(panel->ShownItemButtonCount(), 3);
  EXPECT_EQ(panel->ShownSkillButtonCount(), 2);
  EXPECT_EQ(panel->GetItemButton(2)->GetGameObject()->GetName(), "UIItemObject_2");
  EXPECT_EQ(panel->GetItemButton(1)->m_ItemCountLabel->Text(), "2");
  Frame();
  Tap(panel->GetItemButton(1)->GetGameObject());
  EXPECT_THAT(m_Selected, ElementsAre(102u));
  // The flights aim at the booster of a skill, and at nothing for an unknown one.
  EXPECT_EQ(m_Screen->GetCenterItemIconObjectWorldPosBySKillRefUID(1101),
            panel->GetItemButton(0)->GetTransform()->Position());
  EXPECT_EQ(m_Screen->GetCenterItemIconObjectWorldPosBySKillRefUID(9999), engine::Vector3{});
  // A second set-up reuses the buttons.
  m_Screen->InitActorPanel(&m_Actor, 20, 10, {});
  EXPECT_EQ(panel->ShownItemButtonCount(), 3);
}

TEST_F(ActorPanel, BoostersAreLockedOnlyForTheOwnPlayerBelowTheUnlockLevel) {
  struct Case {
    IngamePlayerKind kind;
    int best;
    bool locked;
  };
  // Me is the only kind; the level decides.
  const Case cases[] = {{IngamePlayerKind::Me, 9, true}, {IngamePlayerKind::Me, 10, false}};
  for (const Case& c : cases) {
    m_Actor.Kind = c.kind;
    BFUIActorObject* panel = m_Screen->InitActorPanel(&m_Actor, c.best, 10, {});
    EXPECT_EQ(panel->GetItemButton(0)->IsLocked(), c.locked) << c.best;
  }
}

TEST_F(ActorPanel, TheCharacterStateIsSetAtMostOnceAFrame) {
  EXPECT_FALSE(m_Screen->SetCharacterState(1));  // no panel yet
  m_Screen->InitActorPanel(&m_Actor, 20, 10, {});
  Frame();
  EXPECT_TRUE(m_Screen->SetCharacterState(1));
  EXPECT_FALSE(m_Screen->SetCharacterState(2));
  EXPECT_EQ(m_Screen->ActorPanel()->CharacterState(), 1);
  Frame();
  EXPECT_TRUE(m_Screen->SetCharacterState(2));
  EXPECT_EQ(m_Screen->ActorPanel()->CharacterState(), 2);
}

// A skill button asks only when its tapped skill is charged; an immediate skill never asks.
// The gauges and the booster buttons follow the slots' counts after the stage changed them.
TEST_F(ActorPanel, SkillTapsAskOnlyWhenChargedAndBoosterCountsFollowTheSlots) {
  int asked = 0;
  BFUIActorObject* panel = m_Screen->InitActorPanel(&m_Actor, 20, 10, {});
  panel->SetOnSelectSkill([&] { ++asked; });
  BFSkillSlot* select = m_Actor.SkillAt(0);
  BFSkillSlot* immediate = m_Actor.SkillAt(2);
  for (BFSkillSlot* slot : {select, immediate}) slot->SetCollectTarget(5);
  Frame();
  Tap(panel->GetSkillButton(0));
  EXPECT_EQ(asked, 0) << "an empty gauge asks nothing";
  select->FillCharge();
  immediate->FillCharge();
  Tap(panel->GetSkillButton(0));
  EXPECT_EQ(asked, 1);
  Tap(panel->GetSkillButton(2));
  EXPECT_EQ(asked, 1) << "an immediate skill is never tapped into use";

  panel->SyncCounts();
  auto* gauge = panel->GetSkillButton(0)->GetComponentInChildren<BFUISkillObjectCollectInfo>(true);
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->m_CountLabel->Text(), "5 / 5");

  IngameItemSlot* second = m_Actor.ItemAt(1);
  second->SetOwnedCount(12345);
  second->SetFreeCount(0);
  panel->SyncCounts();
  EXPECT_EQ(panel->GetItemButton(1)->m_ItemCountLabel->Text(), "12,345");
  EXPECT_EQ(panel->GetItemButton(0)->m_ItemCountLabel->Text(), "1") << "the other buttons keep their slots' counts";
}

// Where the stage allows no skills the skill buttons show no gauge and a charged tap asks
// nothing; the gauges follow the play state's flag at the next sync.
TEST_F(ActorPanel, SkillGaugesHideAndTapsAskNothingWhileTheStageAllowsNoSkills) {
  BFStagePlayState play;
  play.IsSkillEnabled = false;
  BFSkillSlot* select = m_Actor.SkillAt(0);
  select->SetCollectTarget(5);
  select->FillCharge();
  BFUIActorObject* panel = m_Screen->InitActorPanel(&m_Actor, 20, 10, {});
  panel->Initialize(&m_Actor, 20, 10, {}, &play);
  int asked = 0;
  panel->SetOnSelectSkill([&] { ++asked; });
  auto* gauge = panel->GetSkillButton(0)->GetComponentInChildren<BFUISkillObjectCollectInfo>(true);
  ASSERT_NE(gauge, nullptr);
  EXPECT_FALSE(gauge->GetGameObject()->ActiveSelf()) << "the gauge shows where skills are off";
  EXPECT_EQ(panel->ShownSkillButtonCount(), 2) << "the buttons stay, only their gauges hide";
  Frame();
  Tap(panel->GetSkillButton(0));
  EXPECT_EQ(asked, 0) << "a charged skill asked where skills are off";

  play.IsSkillEnabled = true;
  panel->SyncCounts();
  EXPECT_TRUE(gauge->GetGameObject()->ActiveSelf());
  Tap(panel->GetSkillButton(0));
  EXPECT_EQ(asked, 1);
}

}  // namespace
