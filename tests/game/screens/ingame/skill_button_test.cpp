// The skill button's charged look: shown exactly when its tapped skill's gauge is full and the
// stage allows skills, with its charge effect following the tuning's curves over the charge.
#include "engine/motion/animation.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/sprite.h"
#include "game/core/resource_cache.h"
#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/data/resource_manager.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/resolve/skill_slot.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/ingame/skill_buttons.h"
#include "game/stage/ingame_player.h"
#include "game/toolkit/resource_cache_loader.h"
#include "tests/engine/render/golden.h"
#include "tests/support/screens/popup_scene.h"

namespace {

// Sets up an actor with two skills, one tapped and one firing by itself, and checks how their
// buttons follow the charge of the slots. Tests change a slot first and then sync the button,
// because the button takes over a new charge only at a sync or when a slot is set. The tuning is a
// global instance and has to be in place before the screen and its buttons are made. The derived
// fixture adds weapons and their pictures, reached through the global categories and the resource
// cache.
class SkillButton : public velmira_testing::PopupScene {
 public:
  SkillButton() {
    // Speed 0.5 .. 2 and the brightness straight along the charge.
    auto* tuning = Child("Tuning")->AddComponent<BFGamePropertyData>();
    tuning->m_SkillEffectAnimSpeedMin = 0.5f;
    tuning->m_SkillEffectAnimSpeedMax = 2.0f;
    // The curve gives the share between the two speeds: 3 of 5 charged is 0.6, and 0.5 + 0.6 * 1.5
    // = 1.4.
    tuning->m_SkillEffectSpeedAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // This curve gives the brightness itself: at 0.6 it is 0.2 + 0.6 * 0.8 = 0.68.
    tuning->m_SkillEffectAlphaAnimationCurve = engine::AnimationCurve::Linear(0, 0.2f, 1, 1);
    BFSingleton<BFGamePropertyData>::SetInstance(tuning);
    m_Actor.Init(IngamePlayerKind::Me, "me");
    // The order fixes the indexes used below: the tapped skill is slot 0, the immediate one slot
    // 1.
    for (auto activate : {BFSkillActivateType::Select, BFSkillActivateType::Immediate}) {
      auto data = std::make_shared<BFSkillData>();
      data->UID = activate == BFSkillActivateType::Select ? 500u : 501u;
      data->ActivateType = activate;
      auto slot = std::make_shared<BFSkillSlot>(data, BlockColor::Red);
      slot->SetCollectTarget(5);
      m_Actor.AddSkill(slot);
    }
    BFUIIngameMain::RegisterTemplates();
    m_Screen = BFUIIngameMain::Create();
    m_Screen->SetParent(m_Root->GetTransform());
  }
  // The tuning is a component in the scene. This runs before the base class takes the scene down,
  // so the global pointer is cleared while its target still exists.
  ~SkillButton() override { BFSingleton<BFGamePropertyData>::SetInstance(nullptr); }

  static float Speed(BFUISkillObject* b) {
    return b->m_SkillEffectAnimation->GetState(BFUISkillObject::ActiveEffectState)->Speed();
  }
  // The brightness is carried by the alpha of the particles' start colour.
  static float Alpha(BFUISkillObject* b) { return b->m_SkillEffectParticleSystem->StartColor().min.a; }

  IngameActor m_Actor;
  BFUIIngameMain* m_Screen = nullptr;
};

TEST_F(SkillButton, TheChargedLookShowsOnlyForAFullTappedSkillWhereSkillsAreAllowed) {
  BFStagePlayState play;
  BFUIActorObject* panel = m_Screen->InitActorPanel(&m_Actor, 20, 10, {});
  // Initialized a second time to hand over the play state, from which the panel learns whether
  // skills are allowed.
  panel->Initialize(&m_Actor, 20, 10, {}, &play);
  BFUISkillObject* select = panel->GetSkillObject(0);
  BFUISkillObject* immediate = panel->GetSkillObject(1);
  ASSERT_TRUE(select && immediate);
  const struct {
    const char* What;
    int32_t Collected;
    bool Allowed;
    bool Charged;
    float Speed;
    float Alpha;
  } cases[] = {
      {"empty", 0, true, false, 0.5f, 0.2f},
      {"three of five", 3, true, false, 1.4f, 0.68f},
      {"full", 5, true, true, 2.0f, 1.0f},
      {"past full", 7, true, true, 2.0f, 1.0f},
      {"full where skills are off", 5, false, false, 2.0f, 1.0f},
  };
  for (const auto& c : cases) {
    // Changed through the state the panel already points to, so no new Initialize is needed
    // between cases.
    play.IsSkillEnabled = c.Allowed;
    for (int32_t i = 0; i < 2; ++i) {
      BFSkillSlot* slot = m_Actor.SkillAt(i);
      // FillCharge fills up to the target, so the target is set to the wanted amount, filled, and
      // then put back to 5. This leaves 3 of 5, or even 7 of 5, in the slot.
      slot->SetCollectTarget(c.Collected);
      slot->FillCharge();
      slot->SetCollectTarget(5);
    }
    // The transition is needed only when the look is due but not shown yet: true for "full", false
    // for "past full", where the case before has already shown it. The order of the cases
    // therefore matters.
    const bool needsDirect = c.Charged && !select->IsActiveLookShown();
    EXPECT_EQ(select->IsNeedActiveSkillDirect(), needsDirect) << c.What;
    panel->SyncCounts();
    EXPECT_EQ(select->IsActiveLookShown(), c.Charged) << c.What;
    EXPECT_EQ(select->m_NotActiveSkillGroup->ActiveSelf(), !c.Charged) << c.What;
    // The sync has shown the look, so the same question must now be answered with no.
    EXPECT_FALSE(select->IsNeedActiveSkillDirect()) << c.What;
    // The share is held at 1: 7 of 5 gives the speed of a full gauge. Where skills are off the
    // values still follow the charge, although the look is hidden.
    EXPECT_NEAR(Speed(select), c.Speed, 1e-4f) << c.What;
    EXPECT_NEAR(Alpha(select), c.Alpha, 1e-4f) << c.What;
    // An immediate skill fires by itself: never the charged look.
    EXPECT_FALSE(immediate->IsActiveLookShown()) << c.What;
  }
}

// Two weapons carrying the tapped skill, each naming its picture; the slots as the stage sets them up.
class WeaponSkillButton : public SkillButton {
 public:
  // The third weapon has an empty picture name and covers the button without an icon.
  static constexpr uint32_t kWand = 868867, kHammer = 216323, kBare = 4;
  WeaponSkillButton() {
    // The pictures come through the resource cache, as in the game.
    BFResourceCache::ResetForTests();
    BFResourceManager::Reset();
    BFResourceManager::Init();
    BFResourceCacheLoader::Install();
    auto skills = std::make_shared<BFSkillCategory>();
    // A copy of the tapped skill under its own id, because Setup in SlotOf is given only ids and
    // no skill data.
    skills->Datas[500] = std::make_shared<BFSkillData>(*m_Actor.SkillAt(0)->SkillData());
    BFSingleton<BFSkillCategory>::SetInstance(skills);
    auto items = std::make_shared<BFItemCategory>();
    for (auto [uid, sprite] :
         {std::pair{kWand, "weapon_wand"}, std::pair{kHammer, "boost_hammer"}, std::pair{kBare, ""}}) {
      auto weapon = std::make_shared<BFItemData_Weapon>();
      weapon->UID = uid;
      weapon->IconAtlas = "Atlas/UI/IngameEnter";
      weapon->IconSprite = sprite;
      weapon->CollectBlockType = BlockColor::Red;
      // The same 5 blocks for each weapon, so that the buttons differ only in their picture.
      weapon->CollectBlockCount = 5;
      items->Datas[uid] = weapon;
    }
    BFSingleton<BFItemCategory>::SetInstance(items);
  }
  // Empties the categories and the cache for later tests; the base destructor then clears the
  // tuning.
  ~WeaponSkillButton() override {
    BFSingleton<BFSkillCategory>::SetInstance(nullptr);
    BFSingleton<BFItemCategory>::SetInstance(nullptr);
    BFResourceCache::ResetForTests();
    BFResourceManager::Reset();
  }
  std::shared_ptr<BFSkillSlot> SlotOf(uint32_t weapon) {
    auto slot = std::make_shared<BFSkillSlot>();
    // EXPECT and not ASSERT, because a fatal check can only be used in a function returning void.
    EXPECT_TRUE(slot->Setup(500, weapon));
    return slot;
  }
};

TEST_F(WeaponSkillButton, EachWeaponsSkillShowsItsPictureGreyedUntilCharged) {
  BFUISkillObject* button = BFUISkillObject::CreateForCollect(m_Root->GetTransform(), 0);
  engine::Sprite* icon = button->m_IconSprite.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->GetGameObject()->ActiveSelf()) << "no slot, no picture";
  // The button is handed plain pointers, so these owners stay alive until the end of the test.
  auto wand = SlotOf(kWand), hammer = SlotOf(kHammer), bare = SlotOf(kBare);
  button->Set(wand.get(), nullptr);
  EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
  EXPECT_EQ(icon->SpriteName(), "weapon_wand");
  // The grey is read only after a frame has run.
  Frame();
  EXPECT_GT(icon->GreyStrength(), 0.5f) << "uncharged";
  wand->FillCharge();
  // Filling changes only the slot; this call brings the new charge to the button.
  button->SyncCurrCollectCount();
  Frame();
  EXPECT_EQ(icon->GreyStrength(), 0.0f) << "charged";
  // Replaces a charged slot directly, without Clear in between, so nothing of the wand's picture
  // may remain.
  button->Set(hammer.get(), nullptr);
  EXPECT_EQ(icon->SpriteName(), "boost_hammer") << "a new slot, its own weapon's picture";
  button->Set(bare.get(), nullptr);
  EXPECT_FALSE(icon->GetGameObject()->ActiveSelf()) << "a weapon without a picture shows none";
  button->Clear();
  EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
}

TEST_F(WeaponSkillButton, AChargedButtonIsDrawnWithItsSelectSprite) {
  // A plain button on the left, the charged one on the right, both twice their size.
  BFUISkillObject* plain = BFUISkillObject::CreateForCollect(m_Root->GetTransform(), 0);
  BFUISkillObject* charged = BFUISkillObject::CreateForCollect(m_Root->GetTransform(), 1);
  auto full = SlotOf(kWand), empty = SlotOf(kHammer);
  // Filled before Set, so the charged look must come from setting the slot, without a separate
  // sync.
  full->FillCharge();
  plain->Set(empty.get(), nullptr);
  charged->Set(full.get(), nullptr);
  // Fatal checks: if the two looks did not differ, comparing the picture below would tell nothing.
  ASSERT_FALSE(plain->IsActiveLookShown());
  ASSERT_TRUE(charged->IsActiveLookShown());
  for (auto [button, x] : {std::pair{plain, -80.0f}, std::pair{charged, 80.0f}}) {
    button->GetTransform()->SetLocalPosition({x, 0, 0});
    button->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The charge effect's particles move with the clock: none in the picture.
    button->m_SkillEffectParticleSystem->GetGameObject()->SetActive(false);
  }
  // The fixture's whole game screen is also under the root and would be drawn into the picture.
  m_Screen->GetGameObject()->SetActive(false);
  // Both buttons are attached by now, so the recursive call reaches them too.
  engine::SetLayerRecursive(m_Root, engine::kUiLayer);
  Frame(2);
  EXPECT_TRUE(engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__),
                                             "skill_button_charged"));
}

}  // namespace
