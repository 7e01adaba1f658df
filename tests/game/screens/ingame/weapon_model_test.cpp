// The weapon picture's timed skill glow and optional parts, the character model's states, skin
// and behaviours, the icon modules' numbers, and the character panel showing model and weapon.
#include <gtest/gtest.h>

#include <memory>

#include "engine/motion/tweens.h"
#include "engine/render/material.h"
#include "engine/renderers/skinned_rig.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/core/resource_cache.h"
#include "game/data/content_records.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/rules/resolve/skill_slot.h"
#include "game/screens/common/weapon_item_object.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/character_model_object.h"
#include "game/screens/ingame/icon_module.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/stage/ingame_player.h"
#include "game/toolkit/ui_attach_helpers.h"
#include "game/toolkit/widget_builders.h"
#include "tests/support/screens/popup_scene.h"

namespace {

// Drives the weapon picture, the character model, the icon modules and the character panel in a
// popup scene, and reads back tween targets, animator parameters, sprite names and transforms. The
// fixture installs one weapon row and the in-game templates, and its Weapon and Model helpers hang
// a new object under the scene's root on each call. Tweens, animator states and the panel's weapon
// follower advance with time, so tests run Frame or Seconds between a call and the check that
// depends on it. The last test joins the parts: there the panel itself makes the model and the
// weapon.
constexpr uint32_t kWeaponUid = 216323;

class WeaponAndModel : public velmira_testing::PopupScene {
 public:
  WeaponAndModel() {
    // The cache outlives a single test, and one test below puts a skin material in it. Clearing it
    // here and in the destructor lets the test that expects no skin pass in whatever order they
    // run.
    BFResourceCache::ResetForTests();
    auto items = std::make_shared<BFItemCategory>();
    auto weapon = std::make_shared<BFItemData_Weapon>();
    weapon->UID = kWeaponUid;
    weapon->IconSprite = "icon_heart";
    items->Datas[kWeaponUid] = weapon;
    BFSingleton<BFItemCategory>::SetInstance(items);
    BFUIIngameMain::RegisterTemplates();
  }
  ~WeaponAndModel() override { BFResourceCache::ResetForTests(); }

  // The uid needs a row in the item category the constructor installed, because the picture takes
  // its icon from that row.
  BFWeaponItemObject* Weapon() {
    BFWeaponItemObject* weapon = BFWeaponItemObject::Create(kWeaponUid);
    weapon->SetParent(m_Root->GetTransform());
    return weapon;
  }
  BFCharacterModelObjectNew* Model() {
    BFCharacterModelObjectNew* model = BFCharacterModelObjectNew::Create();
    model->SetParentWithLayer(m_Root->GetTransform());
    return model;
  }
  // Reads the value the tween is heading for, not the alpha reached so far: 1 means fading in or
  // held, 0 means fading out or off. The checks therefore don't depend on how long the fade takes.
  static float SkillAlphaTarget(BFWeaponItemObject* weapon) { return weapon->m_twSkillAlpha->To(); }
};

TEST_F(WeaponAndModel, TheSkillGlowFadesInAndOutByItselfThreeSecondsLaterOrAtOnceWhenTurnedOff) {
  BFWeaponItemObject* weapon = Weapon();
  EXPECT_EQ(weapon->m_IconSprite->SpriteName(), "icon_heart") << "the item row's icon";
  weapon->PlaySkillBehaviourAlpha(true);
  EXPECT_EQ(SkillAlphaTarget(weapon), 1.0f);
  EXPECT_TRUE(weapon->m_twSkillAlpha->IsPlaying());
  // 2.9 seconds stops just short of the three-second hold, and the 0.2 below carries the total to
  // 3.1, just past it.
  Seconds(2.9);
  EXPECT_EQ(SkillAlphaTarget(weapon), 1.0f) << "still held";
  EXPECT_GT(weapon->SkillBehaviourHoldTime(), 0.0f);
  Seconds(0.2);
  EXPECT_EQ(SkillAlphaTarget(weapon), 0.0f) << "faded out by itself";
  EXPECT_EQ(weapon->SkillBehaviourHoldTime(), 0.0f);

  weapon->PlaySkillBehaviourAlpha(true);
  Seconds(1.0);
  weapon->PlaySkillBehaviourAlpha(false);
  EXPECT_EQ(SkillAlphaTarget(weapon), 0.0f);
  EXPECT_EQ(weapon->SkillBehaviourHoldTime(), 0.0f);
  // With the 1.0 second above this makes 3.5 seconds since the glow was turned on, past the point
  // where its hold would have run out, so a timer left over from that call would have had its
  // chance to act.
  Seconds(2.5);
  EXPECT_EQ(SkillAlphaTarget(weapon), 0.0f) << "no fade-in came back";
}

TEST_F(WeaponAndModel, TheNewMarkHidesOnlyWhenShownAndAPictureWithoutGlowIgnoresGlowCalls) {
  BFWeaponItemObject* weapon = Weapon();
  engine::TweenAlpha* hide = weapon->m_twNewSprite.Get();
  EXPECT_FALSE(weapon->m_IsNewSprite->GetGameObject()->ActiveSelf()) << "hidden from the start";
  // The mark is still inactive, so the call must leave the tween alone; the same call plays it
  // once the mark is shown.
  weapon->PlayHideNewTween();
  EXPECT_FALSE(hide->IsPlaying());
  weapon->SetActiveIsNewIcon(true);
  weapon->PlayHideNewTween();
  EXPECT_TRUE(hide->IsPlaying());
  EXPECT_EQ(hide->To(), 0.0f);

  // The glow colour takes red, green and blue only.
  weapon->SetGlowColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
  const engine::Color glow = weapon->m_GlowSprite->GetColor();
  EXPECT_FLOAT_EQ(glow.b, 0.6f);
  // The colour passed in had alpha 1, so 0.6 is the glow sprite's own alpha left as it was. It
  // matches the blue value above by coincidence.
  EXPECT_FLOAT_EQ(glow.a, 0.6f);

  // The bare component: every optional part missing.
  auto* bare = engine::GameObject::Create("Bare", m_Root->GetTransform())->AddComponent<BFWeaponItemObject>();
  // These calls have no checks of their own: the test passes if each one returns without touching
  // a part that isn't there.
  bare->SetActiveGlow(true);
  bare->SetGlowAlpha(0.5f);
  bare->SetGlowColor(engine::Color::White());
  bare->PlayHideNewTween();
  bare->PlayLoopPositionTween();
  bare->PauseLoopPositionTween();
  bare->PlaySkillBehaviourAlpha(true);
  // Runs past the three-second hold, so that a timed fade-out, if one had been started, would also
  // meet the missing tween.
  Seconds(3.5);
  EXPECT_EQ(bare->SkillBehaviourHoldTime(), 0.0f);
}

TEST_F(WeaponAndModel, TheBobbingLoopsPlaysBackOnPauseAndStopResetsItsTransform) {
  BFWeaponItemObject* weapon = Weapon();
  engine::TweenPosition* bob = weapon->m_twPosition.Get();
  weapon->PlayLoopPositionTween();
  EXPECT_EQ(bob->Style(), engine::TweenStyle::PingPong);
  Seconds(0.4);
  EXPECT_GT(bob->GetTransform()->LocalPosition().y, 0.0f);
  weapon->PauseLoopPositionTween();
  // Switching the style from PingPong to Once ends the loop without a jump: the tween runs back to
  // its start and stays there, which the second that follows gives it time to do.
  EXPECT_EQ(bob->Style(), engine::TweenStyle::Once);
  Seconds(1.0);
  EXPECT_NEAR(bob->GetTransform()->LocalPosition().y, 0.0f, 0.01f) << "back at its start";
  weapon->PlayLoopPositionTween();
  Seconds(0.3);
  weapon->StopPositionTween();
  // No frame runs between the stop and these checks, so the position is reset by the call itself
  // and can be compared exactly, unlike the pause, which needs time to travel back.
  EXPECT_FALSE(bob->Enabled());
  EXPECT_EQ(bob->GetTransform()->LocalPosition().y, 0.0f);
}

// Each state sets one animator parameter; the others keep their values.
TEST_F(WeaponAndModel, EachCharacterStateSetsItsAnimatorParameter) {
  struct Case {
    CharacterState state;
    int mode;
    bool skill, box, gotoIdle;
  };
  // Mode 7 is a marker the test writes first, and no state here sets it. A row expecting 7
  // therefore says the state left the mode alone, as UseSkill does while setting only "skill". The
  // value 42 is no listed state and must change nothing.
  const Case cases[] = {
      {CharacterState::Idle_Field, 0, false, false, false}, {CharacterState::Idle_Ingame, 1, false, false, false},
      {CharacterState::Victory, 2, false, false, false},    {CharacterState::Lose, 3, false, false, false},
      {CharacterState::UseSkill, 7, true, false, false},    {CharacterState::Rewerd, 7, false, true, false},
      {CharacterState::GoToIdle, 7, false, false, true},    {static_cast<CharacterState>(42), 7, false, false, false},
  };
  for (const Case& c : cases) {
    // A new model for each row keeps a flag set by one state, such as "skill", from showing up in
    // the next row.
    BFCharacterModelObjectNew* model = Model();
    engine::Animator* animator = model->GetAnimator();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr) << "the controller file loads";
    animator->SetInteger("mode", 7);
    // The parameters are read before a frame runs. Once the animator enters the skill or reward
    // state, the flag that led there is turned off again, and the check would miss it.
    model->SetState(c.state);
    EXPECT_EQ(animator->GetInteger("mode"), c.mode) << static_cast<int>(c.state);
    EXPECT_EQ(animator->GetBool("skill"), c.skill) << static_cast<int>(c.state);
    EXPECT_EQ(animator->GetBool("box"), c.box) << static_cast<int>(c.state);
    EXPECT_EQ(animator->GetBool("gotoIdle"), c.gotoIdle) << static_cast<int>(c.state);
    engine::Object::Destroy(model->GetGameObject());
  }
}

// The body picture follows the mode: a victory and a sad pose, back to idle; other states keep it.
TEST_F(WeaponAndModel, TheModesPoseTheBodyPicture) {
  BFCharacterModelObjectNew* model = Model();
  engine::SkinnedMeshRenderer* body = model->m_BodyMeshInstance.Get();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->SpriteName(), "body_idle");
  // The states without a pose come right after one that has a pose: UseSkill after Victory and
  // Rewerd after Lose. Keeping the picture can then be told apart from falling back to idle.
  const std::pair<CharacterState, const char*> steps[] = {
      {CharacterState::Victory, "body_victory"},  {CharacterState::UseSkill, "body_victory"},
      {CharacterState::Lose, "body_sad"},         {CharacterState::Rewerd, "body_sad"},
      {CharacterState::Idle_Ingame, "body_idle"}, {CharacterState::Lose, "body_sad"},
      {CharacterState::Idle_Field, "body_idle"},
  };
  for (const auto& [state, sprite] : steps) {
    model->SetState(state);
    EXPECT_EQ(body->SpriteName(), sprite) << static_cast<int>(state);
  }
  EXPECT_EQ(model->m_IngameHandRMeshInstance->SpriteName(), "arm_right") << "the weapon's hand";
  EXPECT_EQ(model->WeaponParent()->Parent(), model->m_IngameHandRMeshInstance->GetGameObject()->GetTransform());
  engine::Object::Destroy(model->GetGameObject());
}

TEST_F(WeaponAndModel, EnteringItsStatesResetsTheParametersTheBehavioursOwn) {
  BFCharacterModelObjectNew* model = Model();
  engine::Animator* animator = model->GetAnimator();
  model->SetState(CharacterState::Idle_Ingame);
  // The animator needs frames to move between states, so the idle state is reached before the
  // skill is asked for.
  Frame(2);
  model->SetState(CharacterState::UseSkill);
  Frame(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("UseSkill"));
  EXPECT_FALSE(animator->GetBool("skill")) << "turned off as the skill state began";
  // The test checks the range, 0 and 98 included, so it holds for whichever number in it turns up.
  const int random = animator->GetInteger("random");
  EXPECT_GE(random, 0);
  EXPECT_LE(random, 98);
  // The reward is asked for straight from the skill state, with no idle in between.
  model->SetState(CharacterState::Rewerd);
  Frame(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Reward"));
  EXPECT_FALSE(animator->GetBool("box"));
  EXPECT_FALSE(animator->GetBool("gotoIdle"));
}

TEST_F(WeaponAndModel, WithoutItsSkinTheModelAnimatesAndLeavesTheHandQueueUnset) {
  BFCharacterModelObjectNew* model = Model();
  // The fixture emptied the resource cache, so the model finds no skin to copy. It must still
  // animate, and report the hand's queue as not ready.
  EXPECT_EQ(model->SkinMaterial(), nullptr);
  EXPECT_FALSE(model->IsHandRenderQueueReady());
  model->SetState(CharacterState::Idle_Ingame);
  Frame(2);
  model->SetState(CharacterState::Victory);
  Frame(2);
  EXPECT_TRUE(model->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Victory"));
  model->SetAlpha(0.5f);
  // The alpha has to reach each part even though there is no skin material to carry it.
  for (const auto& part : model->m_MeshInstanceList) EXPECT_FLOAT_EQ(part->Alpha(), 0.5f);
}

TEST_F(WeaponAndModel, WithItsSkinTheModelDrawsWithItsOwnCopyWhichGoesWithIt) {
  auto skin = std::make_shared<engine::Material>("MainCharacterSkin");
  auto entry = std::make_shared<ResourceCacheEntry>();
  entry->SetAsset(skin);
  // The entry goes in under the model's own skin path before the model is made; a model created
  // earlier would start without a skin.
  ASSERT_TRUE(BFResourceCache::Add(BFCharacterModelObjectNew::SkinMaterialPath, entry));
  BFCharacterModelObjectNew* model = Model();
  // Held weakly on purpose: a shared pointer here would keep the copy alive and make the expiry
  // check at the end fail.
  std::weak_ptr<engine::Material> copy = model->SkinMaterial();
  ASSERT_FALSE(copy.expired());
  EXPECT_NE(copy.lock(), skin);
  EXPECT_TRUE(model->IsHandRenderQueueReady());
  // The hand that holds the weapon is left out of this list and must not draw with the copy, so
  // the list is one shorter than the list of parts.
  ASSERT_EQ(model->CharacterQueueRenderers().size(), model->m_MeshInstanceList.size() - 1) << "all but the hand";
  // Comparing pointers shows that the parts share one copy, rather than each having its own.
  for (const auto& part : model->CharacterQueueRenderers()) EXPECT_EQ(part->Materials().Shared(), copy.lock());
  EXPECT_NE(model->m_IngameHandRMeshInstance->Materials().Shared(), copy.lock());
  engine::Object::Destroy(model->GetGameObject());
  // A frame runs after Destroy so that the model is gone, and its hold on the copy with it, before
  // the pointer is checked.
  Frame();
  EXPECT_TRUE(copy.expired()) << "the copy went with the model";
  EXPECT_EQ(skin->Name(), "MainCharacterSkin") << "the shared skin is untouched";
}

TEST_F(WeaponAndModel, IconModulesShowCountsAboveZeroAndSkillPointsWithSeparators) {
  engine::GameObject* o = engine::GameObject::Create("Icon", m_Root->GetTransform());
  auto* item = o->AddComponent<BFIconModule_Item>();
  item->m_CountLabel = bf_widgets::LabelChild(*o, "Count", "", 20, 1);
  item->SetCount(0);
  // A count of 0 turns off the label's object, rather than showing "0".
  EXPECT_FALSE(item->m_CountLabel->GetGameObject()->ActiveSelf());
  item->SetCount(12345);
  EXPECT_TRUE(item->m_CountLabel->GetGameObject()->ActiveSelf());
  EXPECT_EQ(item->m_CountLabel->Text(), "12,345");
  auto* skill = engine::GameObject::Create("Skill", m_Root->GetTransform())->AddComponent<BFIconModule_Skill>();
  skill->m_NeedSPLabel = bf_widgets::LabelChild(*skill->GetGameObject(), "SP", "", 20, 1);
  skill->SetNeedSP(1500);
  EXPECT_EQ(skill->m_NeedSPLabel->Text(), "1,500");
  skill->SetScale(0.5f);
  EXPECT_FLOAT_EQ(skill->GetTransform()->LocalScale().x, 0.5f);
  // The scale is applied in the plane only: x becomes 0.5 and z stays 1.
  EXPECT_FLOAT_EQ(skill->GetTransform()->LocalScale().z, 1.0f);
}

// The panel stands the character by the buttons with the first skill's weapon in its hand (kept
// there by the panel's follower, on the screen's plane); its states reach the model once a frame,
// and using a skill lights the weapon.
TEST_F(WeaponAndModel, TheCharacterPanelShowsTheModelWithTheWeaponAndPassesItsStates) {
  IngameActor actor;
  actor.Init(IngamePlayerKind::Me, "me");
  auto data = std::make_shared<BFSkillData>();
  data->UID = 500;
  data->ActivateType = BFSkillActivateType::Select;
  auto skills = std::make_shared<BFSkillCategory>();
  skills->Datas[500] = data;
  // Setup is given only uids, so the skill row for 500 is installed before the slot is set up.
  BFSingleton<BFSkillCategory>::SetInstance(skills);
  auto slot = std::make_shared<BFSkillSlot>();
  ASSERT_TRUE(slot->Setup(500, kWeaponUid));
  actor.AddSkill(slot);
  BFUIIngameMain* screen = BFUIIngameMain::Create();
  screen->SetParent(m_Root->GetTransform());
  BFUIActorObject* panel = screen->InitActorPanel(&actor, 20, 10, {});
  ASSERT_NE(panel, nullptr);
  BFCharacterModelObjectNew* model = panel->CharacterModel();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(panel->Weapon(), nullptr);
  EXPECT_EQ(panel->GetWeaponUID(), kWeaponUid);
  BFUIFollowObject* follower = panel->WeaponFollower();
  ASSERT_NE(follower, nullptr);
  // The weapon hangs from the follower, not from the model's hand, and the follower takes its
  // place from the hand it targets. That is how the weapon can keep its own depth.
  EXPECT_EQ(panel->Weapon()->GetTransform()->Parent(), follower->GetTransform());
  EXPECT_EQ(follower->m_TargetObject.Get(), model->WeaponParent()->GetGameObject());
  // Compares x, y and the turn about z with the hand, but z with 0, because the weapon stays on
  // the screen's plane however deep the hand lies.
  auto expectInHand = [&](const char* when) {
    const engine::Vector3 hand = model->WeaponParent()->Position();
    const engine::Vector3 weapon = panel->Weapon()->GetTransform()->Position();
    EXPECT_NEAR(weapon.x, hand.x, 1e-3f) << when;
    EXPECT_NEAR(weapon.y, hand.y, 1e-3f) << when;
    EXPECT_NEAR(weapon.z, 0.0f, 1e-3f) << when;
    EXPECT_NEAR(panel->Weapon()->GetTransform()->Rotation().EulerAngles().z,
                model->WeaponParent()->Rotation().EulerAngles().z, 1e-2f)
        << when;
  };
  expectInHand("placed at once");
  // The model moves off the screen's plane and the arm turns: a frame later the weapon is back in
  // the hand, still at z 0.
  model->GetTransform()->SetLocalPosition({30, -12, 5});
  // Turning the arm above the weapon's parent both moves and rotates the hand, so the follower has
  // to copy position and angle.
  model->WeaponParent()->Parent()->SetLocalEulerAngles({0, 0, 35});
  Frame();
  // Makes sure the hand really left the plane; otherwise the weapon's z of 0 would prove nothing.
  ASSERT_NE(model->WeaponParent()->Position().z, 0.0f);
  expectInHand("after a frame");
  EXPECT_EQ(model->GetAnimator()->GetInteger("mode"), 1) << "idle in the stage";
  // One state is taken per frame, so a new frame starts before the next request.
  Frame();
  EXPECT_TRUE(screen->SetCharacterState(static_cast<int32_t>(CharacterState::Victory)));
  EXPECT_FALSE(screen->SetCharacterState(static_cast<int32_t>(CharacterState::Lose))) << "one a frame";
  // Still 2 for Victory: the refused Lose, which would set 3, did not reach the model or wait its
  // turn.
  EXPECT_EQ(model->GetAnimator()->GetInteger("mode"), 2);
  Frame();
  EXPECT_TRUE(screen->SetCharacterState(static_cast<int32_t>(CharacterState::UseSkill)));
  // A running hold time shows that the state given to the screen also started the glow on the
  // panel's weapon.
  EXPECT_GT(panel->Weapon()->SkillBehaviourHoldTime(), 0.0f);
  // A second stage keeps the one model.
  screen->InitActorPanel(&actor, 20, 10, {});
  EXPECT_EQ(panel->CharacterModel(), model);
}

}  // namespace
