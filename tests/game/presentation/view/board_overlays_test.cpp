// The overlays the input phase drives (select mode, focus marker, swap hint), the cement
// overlay's grey mode and the creature models of the block visuals.
#include "engine/core/engine.h"
#include "engine/motion/tweens.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/presentation/view/ui_block_select.h"
#include "game/presentation/view/ui_cell_type_object.h"
#include "game/presentation/view/ui_creature_group.h"
#include "tests/game/presentation/view/board_view_fixture.h"

namespace board_view_test {
namespace {

// Adds nothing to the scene; it gives these tests a suite name of their own.
class BoardOverlays : public BoardViewScene {};

TEST_F(BoardOverlays, TheSelectModeGroupLiftsFlaggedMembersOnceAndReturnsThemHome) {
  engine::GameObject* raised = Child("Raised");
  // The numbers make the lift visible: the member starts at depth 5, the raised panel is at 40,
  // and the lifted member must end at 41, just above the panel.
  raised->AddComponent<engine::Panel>()->SetDepth(40);
  engine::GameObject* home = Child("Home");
  auto* group = Child("Group")->AddComponent<BFUIBlockSelectModeGroup>();
  group->SetParentTransform(raised->GetTransform());
  engine::GameObject* a = Child("A", home);
  a->AddComponent<engine::Panel>()->SetDepth(5);
  auto* lifted = a->AddComponent<BFUIBlockSelectModeObject>();
  auto* kept = Child("B", home)->AddComponent<BFUIBlockSelectModeObject>();
  kept->SetUserSelectModeFlag(false);
  group->AddMember(lifted);
  group->AddMember(kept);

  group->SetActive(true);
  // The second call must neither raise the depth again nor take the present parent for the home.
  // If it noted Raised as home, switching off would leave the member there, and the parent check
  // after SetActive(false) would fail.
  group->SetActive(true);
  EXPECT_EQ(a->Parent(), raised);
  EXPECT_EQ(a->GetComponent<engine::Panel>()->Depth(), 41) << "switching on twice does not add up";
  EXPECT_EQ(kept->GetGameObject()->Parent(), home) << "an unflagged member stays home";
  // Switching off has to undo everything the lift changed, both the parent and the old depth of 5,
  // and it hides the group's own object as well.
  group->SetActive(false);
  EXPECT_EQ(a->Parent(), home);
  EXPECT_EQ(a->GetComponent<engine::Panel>()->Depth(), 5);
  EXPECT_FALSE(group->GetGameObject()->ActiveSelf());
}

TEST_F(BoardOverlays, TheCancelButtonsMoveTogetherAndCancelOnlyWithAReceiver) {
  BFUIBlockSelectInfo* info = BFUIBlockSelectInfo::Create(m_Root->GetTransform());
  info->SetActive(true);
  info->SetActiveItemCancelBtn(false);
  // One call places both buttons, whichever of them is shown, so the item button is already in
  // place when it is switched on later. Both numbers are exact in binary, which lets the checks
  // use plain equality.
  info->SetSelectCancelBtnPosition({0.25f, -0.5f, 0});
  EXPECT_EQ(info->SkillCancelBtn()->GetTransform()->Position().x, 0.25f);
  EXPECT_EQ(info->ItemCancelBtn()->GetTransform()->Position().y, -0.5f) << "the hidden button moves too";
  info->OnClickCancelSelectBlockMode();  // no receiver yet: nothing
  int cancels = 0;
  info->SetInputController([&] { ++cancels; });
  info->OnClickCancelSelectBlockMode();
  EXPECT_EQ(cancels, 1);
}

TEST_F(BoardOverlays, MarkersPulseAfreshEachTimeTheyAreShown) {
  BFUIPossibleSwapEffect* hint = BFUIPossibleSwapEffect::Create(m_Root->GetTransform());
  hint->SetActive(true);
  // The pulse needs some frames to leave 0; without them the restart check below would pass even
  // if nothing had been reset.
  Frame(10);
  EXPECT_GT(hint->Marker()->PulseFactor(), 0.0f);
  hint->SetActive(true);
  EXPECT_EQ(hint->Marker()->PulseFactor(), 0.0f) << "shown again while shown: the pulse restarts";
  BFUIIngameFocusBlock* focus = BFUIIngameFocusBlock::Create(m_Root->GetTransform());
  // PlayDirect both shows the marker and starts its pulse, and StopDirect undoes both. The test
  // reads the two states separately, since a hidden marker that went on pulsing would look the
  // same on screen.
  focus->PlayDirect({0.1f, 0.2f, 0});
  EXPECT_TRUE(focus->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(focus->IsPulsing());
  focus->StopDirect();
  EXPECT_FALSE(focus->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(focus->IsPulsing());
}

TEST_F(BoardOverlays, ACementOverlayShownAgainAfterGreyIsInColour) {
  BFUICellObjectEx* corner = BFUICellObjectEx::Create(m_Root->GetTransform());
  corner->ShowCellTypeObjectType(CellTypeObjectExType::Cement);
  // The pointer is kept across the hide and the second show. That works because hiding keeps the
  // visual and showing reuses it, which is why the count below stays at 1. It is also why grey has
  // to be cleared on showing: a reused visual would otherwise come back grey.
  BFUICellTypeObjectEx* cement = corner->FindCellTypeObject(CellTypeObjectExType::Cement);
  cement->SetGrayScale(true);
  EXPECT_TRUE(cement->MainSprite()->IsGrey());
  corner->HideCellTypeObjectType(CellTypeObjectExType::Cement);
  corner->ShowCellTypeObjectType(CellTypeObjectExType::Cement);
  EXPECT_FALSE(cement->MainSprite()->IsGrey());
  EXPECT_EQ(corner->VisualCount(), 1) << "showing twice keeps one visual";
  // Only cement greys.
  corner->ShowCellTypeObjectType(CellTypeObjectExType::Jam);
  BFUICellTypeObjectEx* jam = corner->FindCellTypeObject(CellTypeObjectExType::Jam);
  jam->SetGrayScale(true);
  EXPECT_FALSE(jam->MainSprite()->IsGrey());
}

TEST_F(BoardOverlays, CreatureVisualsMakeTheirModelsAndGoWithoutWhenATemplateIsMissing) {
  BFUIBlock* block = BFUIBlock::CreateAndActive(m_Root->GetTransform());
  block->SetInfo(3, nullptr);
  // Showing the type is what creates the visual, and the visual in turn makes its creature model,
  // so GetBlockObject and Creature() are asked only afterwards.
  block->ShowBlockObjectType(static_cast<int32_t>(BlockType::FireFly));
  auto* firefly = block->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::FireFly));
  ASSERT_NE(firefly, nullptr);
  auto* model = dynamic_cast<BFUIFireFlyGroup*>(firefly->Creature());
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->RotationTween()->Enabled()) << "the reset starts the slow turn";
  // Any duration from 20 to 30 is accepted, both ends included, so the test does not depend on an
  // exact value.
  const float first = model->RotationTween()->Duration();
  EXPECT_GE(first, 20.0f);
  EXPECT_LE(first, 30.0f);
  // Set before the call, because PlayFlyEffectImmediate hands this value to the rotation tween as
  // its duration.
  model->m_ImmediateDuration = 0.5f;
  model->PlayFlyEffectImmediate();
  EXPECT_EQ(model->RotationTween()->Duration(), 0.5f);

  // The empty template has to be registered before the bee is shown, since the visual makes its
  // model at that point. The bee must then do without: Creature() is null and the main sprite
  // stays enabled, so the block can still be seen.
  engine::Engine::Current().GetResources().RegisterTemplate(BFUIBeeGroup::kTemplatePath, [](engine::GameObject&) {});
  EXPECT_EQ(BFUIBeeGroup::CreateInstance(), nullptr) << "a template without the model gives none";
  block->ShowBlockObjectType(static_cast<int32_t>(BlockType::Bee));
  auto* bee = block->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::Bee));
  ASSERT_NE(bee, nullptr);
  EXPECT_EQ(bee->Creature(), nullptr);
  EXPECT_TRUE(bee->MainSprite()->Enabled()) << "without a model the bee keeps its plain picture";
}

}  // namespace
}  // namespace board_view_test
