// The weapon explanation of the character panel: its button shows from the skill start level on,
// and its tap opens the weapon info popup without the buy offer, which closes again.
#include <memory>

#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/weapon_info_popup.h"
#include "game/stage/ingame_player.h"
#include "tests/game/screens/popups/shop_fixture.h"

namespace {

class WeaponExplain : public velmira_testing::ShopScene {
 public:
  WeaponExplain() {
    auto skills = std::make_shared<BFSkillCategory>();
    auto skill = std::make_shared<BFSkillData>();
    skill->UID = 5001;
    skill->ActivateType = BFSkillActivateType::Select;
    skills->Datas[5001] = skill;
    BFSingleton<BFSkillCategory>::SetInstance(skills);
    m_Actor.Init(IngamePlayerKind::Me, "me");
    auto slot = std::make_shared<BFSkillSlot>();
    EXPECT_TRUE(slot->Setup(5001, kWand));
    m_Actor.AddSkill(slot);
    BFUIIngameMain::RegisterTemplates();
    m_Screen = BFUIIngameMain::Create();
    m_Screen->SetParent(m_Root->GetTransform());
  }
  ~WeaponExplain() override { BFSingleton<BFSkillCategory>::SetInstance(nullptr); }

  BFUIActorObject* Panel(int32_t best) {
    BFUIActorObject* panel = m_Screen->InitActorPanel(&m_Actor, best, 0, {});
    // The stage's ShowWeaponInfo service.
    if (panel != nullptr)
      panel->SetOnShowWeaponInfo([this](uint32_t weapon) {
        m_Asked.push_back(weapon);
        BFPopup_WeaponInfo::OpenInStage(weapon);
      });
    return panel;
  }

  IngameActor m_Actor;
  BFUIIngameMain* m_Screen = nullptr;
  std::vector<uint32_t> m_Asked;
};

TEST_F(WeaponExplain, TheButtonShowsFromOneLevelBeforeTheSkillStartLevel) {
  // Skills start at level 4 for this account.
  const struct {
    int32_t Best;
    bool Shown;
  } cases[] = {{2, false}, {3, true}, {6, true}};
  for (const auto& c : cases) {
    BFUIActorObject* panel = Panel(c.Best);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->IsWeaponExplainShown(), c.Shown) << c.Best;
    m_Asked.clear();
    panel->OnClickSelectSkill();
    EXPECT_EQ(m_Asked.size(), c.Shown ? 1u : 0u) << c.Best;
  }
  // A player account that never unlocks skills sees no button.
  Account().UserData.CreateVersionNumber = GameConstants::LegacyAccountVersion;
  EXPECT_FALSE(Panel(6)->IsWeaponExplainShown());
}

TEST_F(WeaponExplain, ATapOpensTheWeaponsInfoWithoutTheOfferAndItsOkClosesIt) {
  Account().UserData.BestClearStageLevel = 6;
  BFUIActorObject* panel = Panel(6);
  ASSERT_NE(panel, nullptr);
  Frame();
  engine::GameObject* button = Find(panel, "WeaponExplain/Button");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->ActiveInHierarchy());
  Tap(button);
  Seconds(0.5);
  ASSERT_EQ(m_Asked, std::vector<uint32_t>{kWand});
  auto* popup = BFPopupHelper::GetPopup<BFPopup_WeaponInfo>(BFPopupType::WeaponInfo);
  ASSERT_TRUE(popup != nullptr && popup->IsShow());
  EXPECT_EQ(popup->m_WeaponItemList->WeaponID(), kWand);
  // The stage offers no purchase, even of a weapon the player does not own.
  EXPECT_FALSE(Active(popup, "Window/Info/NotExist"));
  EXPECT_TRUE(Active(popup, "Window/Info/Exist"));
  Tap(Find(popup, "Window/Info/Exist/OK"));
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(BFPopupHelper::GetTopPopupType(), BFPopupType::MaxCount);
}

}  // namespace
