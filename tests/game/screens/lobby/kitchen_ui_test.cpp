// The kitchen on the Home tab, used by touches through the UI camera: edit mode, the sale
// bubble and a purchase saved to the account, two-finger zoom and the dragged picture's momentum,
// all on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/ui/drag_object.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "game/core/input_locker.h"
#include "game/core/message_bus.h"
#include "game/player/local_account.h"
#include "game/player/progress_query.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/lobby/kitchen_art.h"
#include "game/screens/lobby/kitchen_deco_object.h"
#include "game/screens/lobby/kitchen_ui.h"
#include "game/screens/popups/goods_info.h"
#include "lobby_scene_fixture.h"

namespace lobby_test {
namespace {

class KitchenScreenTest : public LobbySceneTest {
 protected:
  // A player back from stage 4 with the first decoration owned (the login grants it).
  void EnterWithStars(int32_t stars, int32_t bestLevel = 4) {
    Account().UserData.BestClearStageLevel = bestLevel;
    Account().UserData.TotalStarCount = stars;
    Login();
    EnterLobby();
  }
  BFUIFieldContents_Home* HomeView() const { return BFUIFieldContents_Home::Get(); }
  BFKitchenUI* KitchenUI() const { return HomeView()->m_KitchenUI.Get(); }
  BFKitchenUIDecorateObject* Deco(uint32_t id) const { return KitchenUI()->GetUIDecoObjectByID(id); }
  void OpenEditMode() {
    ASSERT_TRUE(HomeView()->m_KitchenShowButton->GetGameObject()->ActiveInHierarchy());
    Tap(HomeView()->m_KitchenShowButton->GetGameObject());
    ASSERT_TRUE(KitchenUI()->IsKitchenEditMode());
  }

  engine::Vector2 ScreenOf(const engine::GameObject* object) const {
    auto* camera = BFUIRoot::Get()->GetGameObject()->GetComponentInChildren<engine::Camera>(true);
    const engine::Vector3 p = camera->WorldToScreenPoint(object->GetTransform()->Position());
    return {p.x, p.y};
  }
  // Two fingers that go down at a and b on one frame.
  void Fingers(engine::Vector2 a, engine::Vector2 b) {
    engine::InputSystem::Get().PushPointerDown(1, a);
    engine::InputSystem::Get().PushPointerDown(2, b);
    m_Engine->RunFrames(1);
  }
  void MoveFingers(engine::Vector2 a, engine::Vector2 b) {
    engine::InputSystem::Get().PushPointerMove(1, a);
    engine::InputSystem::Get().PushPointerMove(2, b);
    m_Engine->RunFrames(1);
  }
  void Lift(engine::Vector2 a, engine::Vector2 b) {
    engine::InputSystem::Get().PushPointerUp(1, a);
    engine::InputSystem::Get().PushPointerUp(2, b);
    m_Engine->RunFrames(1);
  }
};

TEST_F(KitchenScreenTest, EditModeShowsTheDecorationsOnSaleGreyAndBuysOneByTouchesIntoTheSavedAccount) {
  BFSingleton<BFKitchenDecoDataCategory>::Instance()
      ->GetKitchenDecoData(kShelf)
      ->KitchenDecoItemDataList[0]
      ->BuyCompleteDesc = "What a shelf!";
  EnterWithStars(4);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(KitchenUI()->DecoObjects().size(), 5u);
  // Outside edit mode only what is owned is part of the picture.
  EXPECT_EQ(Deco(kRoot)->DecoState(), KitchenDecoState::Open);
  EXPECT_TRUE(Deco(kRoot)->GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(Deco(kShelf)->GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(Deco(kWindow)->GetGameObject()->ActiveInHierarchy());

  OpenEditMode();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(PlayButton()->ActiveInHierarchy()) << "the kitchen takes the Play buttons' place";
  // Children of the owned decoration are on sale: shown grey, each with its sale button, which is
  // grey itself while the stars do not reach the price (4 stars: the shelf at 3 yes, the lamp at 5 no).
  for (uint32_t id : {kShelf, kLamp}) {
    EXPECT_TRUE(Deco(id)->IsSaleButtonShown()) << id;
    EXPECT_TRUE(Deco(id)->IsItemGrey()) << id;
  }
  EXPECT_TRUE(Deco(kShelf)->IsAffordable());
  EXPECT_FALSE(Deco(kLamp)->IsAffordable());
  EXPECT_FALSE(Deco(kRoot)->IsItemGrey());
  EXPECT_FALSE(Deco(kCup)->GetGameObject()->ActiveInHierarchy()) << "its parent is not owned yet";
  EXPECT_TRUE(Shot("kitchen_edit"));
  // Each decoration stands where the table puts it, on its parent's object, and so does its sale
  // button on it.
  for (const auto& row : BFSingleton<BFKitchenDecoDataCategory>::Instance()->KitchenDecoDataList) {
    SCOPED_TRACE(row->UID);
    const BFKitchenUIDecorateObject* deco = Deco(row->UID);
    const engine::Vector3 at = deco->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, row->LocalPositionX);
    EXPECT_FLOAT_EQ(at.y, row->LocalPositionY);
    const engine::Vector3 sale = deco->m_SaleButtonGroup->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(sale.x, row->SaleLocalPositionX);
    EXPECT_FLOAT_EQ(sale.y, row->SaleLocalPositionY);
    const engine::Transform* parent = deco->GetTransform()->Parent();
    if (row->ParentUID != 0)
      EXPECT_EQ(parent, Deco(row->ParentUID)->m_ChildParent->GetTransform());
    else
      EXPECT_EQ(parent, KitchenUI()->m_DecoParent->GetTransform());
  }

  // The lamp's bubble cannot buy; its buy press asks nothing of the server and changes nothing.
  Tap(Deco(kLamp)->m_SaleButtonGroup.Get());
  BFKitchenUISaleInfoButton* info = KitchenUI()->SaleInfo();
  ASSERT_TRUE(info->IsShown());
  EXPECT_EQ(info->DecoID(), kLamp);
  EXPECT_FALSE(info->CanBuyShown());
  Tap(info->m_BuyButton.Get());
  EXPECT_TRUE(m_Answered.empty());
  EXPECT_FALSE(info->IsShown());
  m_Engine->RunFrames(2);
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::KitchenExplain)) << "the explanation of how to earn stars";
  BFPopupHelper::ClosePopup(BFPopupType::KitchenExplain);
  ASSERT_TRUE(FramesUntil([] { return !BFPopupHelper::IsAnyPopupOpen(); }, 120));
  m_Engine->RunFrames(2);

  Tap(Deco(kShelf)->m_SaleButtonGroup.Get());
  ASSERT_TRUE(info->IsShown());
  EXPECT_EQ(info->DecoID(), kShelf);
  EXPECT_TRUE(info->CanBuyShown());
  EXPECT_FALSE(Deco(kLamp)->IsSaleButtonShown()) << "the other sale buttons step back while a bubble is open";
  EXPECT_TRUE(Shot("kitchen_sale_info"));

  Tap(info->m_BuyButton.Get());
  ASSERT_TRUE(FramesUntil([&] { return !KitchenUI()->IsBuyPlaying(); }, 30));
  EXPECT_FALSE(BFInputLocker::Instance()->IsLocking());
  EXPECT_EQ(Deco(kShelf)->DecoState(), KitchenDecoState::Open);
  EXPECT_FALSE(Deco(kShelf)->IsItemGrey());
  EXPECT_EQ(Deco(kCup)->DecoState(), KitchenDecoState::ReadyForSale) << "the bought one's child goes on sale";
  EXPECT_TRUE(Deco(kCup)->IsSaleButtonShown());
  EXPECT_FALSE(Deco(kLamp)->IsAffordable());
  EXPECT_EQ(HomeView()->KitchenTalkText(), "What a shelf!") << "the character says the bought item's line";

  const BFLocalData_Account saved = Reloaded();
  EXPECT_EQ(saved.UserData.KitchenDecoAccumUseStar, 3);
  const auto& owned = saved.KitchenData.KitchenDecoList;
  EXPECT_NE(std::find(owned.begin(), owned.end(), BFLocalKitchenDecoData{kShelf, 0}), owned.end());
  EXPECT_EQ(std::count_if(owned.begin(), owned.end(), [](const auto& d) { return d.ID == kLamp; }), 0);

  // Closing the kitchen brings the Play buttons back and hides what is on sale.
  Tap(HomeView()->m_KitchenCloseButton.Get());
  EXPECT_FALSE(KitchenUI()->IsKitchenEditMode());
  EXPECT_TRUE(PlayButton()->ActiveInHierarchy());
  EXPECT_FALSE(Deco(kCup)->GetGameObject()->ActiveInHierarchy());

  // Another tab closes the kitchen too, so the goods bar does not stay in its star-only mode.
  OpenEditMode();
  EXPECT_EQ(BFUIGoodsInfo::Get()->CurrentType(), GoodsInfoType::ShowOnlyKitchenStar);
  Tap(TabButton(FieldContentsType::Mail));
  EXPECT_EQ(CurrentTab(), FieldContentsType::Mail);
  EXPECT_FALSE(KitchenUI()->IsKitchenEditMode());
  EXPECT_NE(BFUIGoodsInfo::Get()->CurrentType(), GoodsInfoType::ShowOnlyKitchenStar);
}

TEST_F(KitchenScreenTest, TheBubbleNamesTheDecorationAndEachSaleButtonWearsItsRowsTemplate) {
  auto* table = BFSingleton<BFKitchenDecoDataCategory>::Instance();
  table->GetKitchenDecoData(kShelf)->DisplayName = "Oak shelf";
  table->GetKitchenDecoData(kShelf)->SaleButtonType = KitchenSaleTemplateType::TypeB_2;
  // A value outside the eight templates falls back to the first.
  table->GetKitchenDecoData(kLamp)->SaleButtonType = static_cast<KitchenSaleTemplateType>(12);
  EnterWithStars(4);
  ASSERT_FALSE(HasFatalFailure());
  OpenEditMode();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Deco(kShelf)->m_SaleButtonSprite->SpriteName(), "KitchenItemSalePrefabTypeB_2");
  EXPECT_EQ(Deco(kShelf)->m_LeftIndicator->GetComponent<engine::Sprite>()->SpriteName(),
            "KitchenItemSalePrefabTypeB_2");
  EXPECT_EQ(Deco(kLamp)->m_SaleButtonSprite->SpriteName(), "KitchenItemSalePrefabTypeA_1");

  Tap(Deco(kShelf)->m_SaleButtonGroup.Get());
  BFKitchenUISaleInfoButton* info = KitchenUI()->SaleInfo();
  ASSERT_TRUE(info->IsShown());
  EXPECT_EQ(info->m_NameLabel->Text(), "Oak shelf");
}

// A decoration's sale button and edge indicators draw a depth step above those of the decoration
// before it, each keeping its icon and price above its own button.
TEST_F(KitchenScreenTest, EachDecorationsSaleButtonDrawsAboveThoseBeforeIt) {
  EnterWithStars(4);
  ASSERT_FALSE(HasFatalFailure());
  const auto& decos = KitchenUI()->DecoObjects();
  ASSERT_GE(decos.size(), 2u);
  auto depthOf = [](engine::GameObject* o) { return o->GetComponent<engine::Widget>()->Depth(); };
  // The first decoration's item depth with its lift taken off.
  const int base = decos[0]->m_Item->Depth() - decos[0]->Index() * KitchenArt::DepthStep;
  for (size_t i = 0; i < decos.size(); ++i) {
    BFKitchenUIDecorateObject* deco = decos[i].Get();
    const int item = base + deco->Index() * KitchenArt::DepthStep;
    EXPECT_EQ(deco->m_Item->Depth(), item) << i;
    EXPECT_EQ(deco->m_SaleButtonSprite->Depth(), item + 2) << i;
    EXPECT_EQ(deco->m_PriceLabel->Depth(), item + 3) << i;
    for (engine::GameObject* indicator : {deco->m_LeftIndicator.Get(), deco->m_RightIndicator.Get()}) {
      EXPECT_EQ(depthOf(indicator), item + 2) << i;
      EXPECT_EQ(depthOf(indicator->GetTransform()->Find("Star")->GetGameObject()), item + 3) << i;
    }
  }
  // Bound again at another place in the table, it moves with it.
  BFKitchenUIDecorateObject* first = decos[0].Get();
  first->Set(first->GetDecoID(), 7, false);
  EXPECT_EQ(first->m_Item->Depth(), base + 7 * KitchenArt::DepthStep);
  EXPECT_EQ(first->m_SaleButtonSprite->Depth(), base + 2 + 7 * KitchenArt::DepthStep);
  EXPECT_EQ(depthOf(first->m_LeftIndicator.Get()), base + 2 + 7 * KitchenArt::DepthStep);
}

TEST_F(KitchenScreenTest, SpendingTheLastStarRaisesTheKitchenExitTrigger) {
  EnterWithStars(3);
  ASSERT_FALSE(HasFatalFailure());
  struct Receiver : BFMessageReceiver {
    void OnMessageProc(const BFUIMessagePtr& m) override {
      if (static_cast<const TutorialTriggerMessage&>(*m).TriggerKind ==
          TutorialStartConditionType::KitchenExitButtonTutorial)
        ++Raised;
    }
    int Raised = 0;
  } receiver;
  OpenEditMode();
  ASSERT_FALSE(HasFatalFailure());
  receiver.RegistReceiver(TutorialTriggerMessage::Id);
  Tap(Deco(kShelf)->m_SaleButtonGroup.Get());
  Tap(KitchenUI()->SaleInfo()->m_BuyButton.Get());
  ASSERT_TRUE(FramesUntil([&] { return !KitchenUI()->IsBuyPlaying(); }, 30));
  EXPECT_EQ(receiver.Raised, 1);
  receiver.UnregistReceiver(TutorialTriggerMessage::Id);
}

TEST_F(KitchenScreenTest, OnlyTheCloseButtonRaisesTheExitTriggerAndTheKitchensPlayWaitsLocked) {
  EnterWithStars(3);
  ASSERT_FALSE(HasFatalFailure());
  struct Receiver : BFMessageReceiver {
    void OnMessageProc(const BFUIMessagePtr& m) override {
      const auto& trigger = static_cast<const TutorialTriggerMessage&>(*m);
      if (trigger.TriggerKind == TutorialStartConditionType::KitchenExitTutorial &&
          trigger.Values == std::array<uint32_t, 4>{})
        ++Raised;
    }
    int Raised = 0;
  } receiver;
  receiver.RegistReceiver(TutorialTriggerMessage::Id);
  RecordingStageEntry entry;
  IBFStageEntry::Set(&entry);

  OpenEditMode();
  ASSERT_FALSE(HasFatalFailure());
  Tap(HomeView()->m_KitchenCloseButton.Get());
  EXPECT_FALSE(KitchenUI()->IsKitchenEditMode());
  EXPECT_EQ(receiver.Raised, 1);

  // Leaving for another tab closes the kitchen without the trigger.
  OpenEditMode();
  ASSERT_FALSE(HasFatalFailure());
  Tap(TabButton(FieldContentsType::Star));
  ASSERT_TRUE(FramesUntil([&] { return CurrentTab() == FieldContentsType::Star; }, 60));
  EXPECT_FALSE(KitchenUI()->IsKitchenEditMode());
  Tap(TabButton(FieldContentsType::Home));
  ASSERT_TRUE(FramesUntil([&] { return CurrentTab() == FieldContentsType::Home; }, 60));

  // The kitchen's own Play closes it, holds the input for its delay, then plays the next level.
  OpenEditMode();
  ASSERT_FALSE(HasFatalFailure());
  HomeView()->StartLevelFromKitchen();
  EXPECT_FALSE(KitchenUI()->IsKitchenEditMode());
  EXPECT_TRUE(BFInputLocker::Instance()->IsDirectLocking());
  m_Engine->RunFrames(30);
  EXPECT_TRUE(entry.Levels.empty()) << "half a second in";
  ASSERT_TRUE(FramesUntil([&] { return !entry.Levels.empty(); }, 90));
  EXPECT_EQ(entry.Levels, std::vector<int32_t>{5});
  EXPECT_FALSE(BFInputLocker::Instance()->IsLocking());
  EXPECT_EQ(receiver.Raised, 1);
  receiver.UnregistReceiver(TutorialTriggerMessage::Id);
}

TEST_F(KitchenScreenTest, TwoFingersOnThePictureZoomByTheChangeOfTheirDistanceWithinItsLimits) {
  EnterWithStars(4);
  ASSERT_FALSE(HasFatalFailure());
  OpenEditMode();
  ASSERT_FALSE(HasFatalFailure());
  BFKitchenUI* kitchen = KitchenUI();
  // Screen pixels: the test's window is half the design size.
  const engine::Vector2 c{180, 420};
  Fingers({c.x - 50, c.y}, {c.x + 50, c.y});
  EXPECT_EQ(kitchen->PinchState(), KitchenPinchState::Use);
  EXPECT_FLOAT_EQ(kitchen->Zoom(), 1.0f) << "the first frame only measures";
  MoveFingers({c.x - 100, c.y}, {c.x + 100, c.y});  // 100 pixels further apart
  EXPECT_NEAR(kitchen->Zoom(), 1.0f + 0.03f * 100 * 0.05f, 1e-4f);
  MoveFingers({c.x - 175, c.y}, {c.x + 175, c.y});
  EXPECT_NEAR(kitchen->Zoom(), 1.375f, 1e-4f);
  for (int i = 0; i < 20; ++i) MoveFingers({c.x - 175 - 40.f * i, c.y}, {c.x + 175 + 40.f * i, c.y});
  EXPECT_FLOAT_EQ(kitchen->Zoom(), BFKitchenPinch::MaxScale);
  // However far it zooms, the background still covers the screen.
  EXPECT_LE(std::fabs(kitchen->BackgroundX()), BFKitchenUI::DragLimit(kitchen->Zoom()) + 1e-3f);
  // Pinching in all the way stops at the smallest zoom.
  MoveFingers({c.x - 10, c.y}, {c.x + 10, c.y});
  EXPECT_FLOAT_EQ(kitchen->Zoom(), BFKitchenPinch::MinScale);
  Lift({c.x - 10, c.y}, {c.x + 10, c.y});
  EXPECT_EQ(kitchen->PinchState(), KitchenPinchState::None);

  // A gesture that starts with a finger on a button never zooms, even once both are on the picture.
  const engine::Vector2 button = ScreenOf(HomeView()->m_KitchenCloseButton.Get());
  Fingers(button, {c.x + 50, c.y});
  EXPECT_EQ(kitchen->PinchState(), KitchenPinchState::NotUse);
  MoveFingers({c.x - 100, c.y}, {c.x + 100, c.y});
  EXPECT_FLOAT_EQ(kitchen->Zoom(), 1.0f);
  Lift({c.x - 100, c.y}, {c.x + 100, c.y});

  // On a desktop the wheel zooms the same way, one notch for 40 pixels of fingers.
  engine::InputSystem::Get().PushWheel(1.0f, c);
  m_Engine->RunFrames(1);
  EXPECT_NEAR(kitchen->Zoom(), 1.0f + 0.03f * 40 * 0.05f, 1e-4f);
  // Nothing zooms while the input is locked.
  BFInputLocker::Instance()->DirectLock("test");
  engine::InputSystem::Get().PushWheel(3.0f, c);
  m_Engine->RunFrames(1);
  kitchen->OnMouseWheel(3.0f, c);
  EXPECT_NEAR(kitchen->Zoom(), 1.06f, 1e-4f);
  BFInputLocker::Instance()->DirectUnLock("test");
}

TEST_F(KitchenScreenTest, BeforeTheFirstClearThereIsNoKitchenToZoomOrDrag) {
  EnterWithStars(0, 0);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(HomeView()->m_KitchenShowButton->GetGameObject()->ActiveInHierarchy());
  BFKitchenUI* kitchen = KitchenUI();
  EXPECT_FALSE(kitchen->m_BGDragObject->Enabled());
  const engine::Vector2 c{180, 420};
  Fingers({c.x - 50, c.y}, {c.x + 50, c.y});
  MoveFingers({c.x - 150, c.y}, {c.x + 150, c.y});
  EXPECT_FLOAT_EQ(kitchen->Zoom(), 1.0f);
  Lift({c.x - 150, c.y}, {c.x + 150, c.y});
  kitchen->OnMouseWheel(2.0f, c);
  EXPECT_FLOAT_EQ(kitchen->Zoom(), 1.0f);
}

TEST_F(KitchenScreenTest, ADraggedPictureGlidesOnAfterReleaseAndStopsAtItsEdge) {
  EnterWithStars(4);
  ASSERT_FALSE(HasFatalFailure());
  OpenEditMode();
  ASSERT_FALSE(HasFatalFailure());
  BFKitchenUI* kitchen = KitchenUI();
  engine::InputSystem& input = engine::InputSystem::Get();
  engine::Vector2 p{260, 300};
  input.PushPointerDown(engine::InputSystem::kMouseId, p);
  m_Engine->RunFrames(1);
  for (int i = 0; i < 4; ++i) {
    p.x -= 10;
    input.PushPointerMove(engine::InputSystem::kMouseId, p);
    m_Engine->RunFrames(1);
  }
  const float dragged = kitchen->BackgroundX();
  EXPECT_LT(dragged, -40.0f) << "moved left with the finger (two design units a pixel)";
  input.PushPointerUp(engine::InputSystem::kMouseId, p);
  m_Engine->RunFrames(1);
  const float released = kitchen->BackgroundX();
  m_Engine->RunFrames(10);
  const float gliding = kitchen->BackgroundX();
  EXPECT_LT(gliding, released - 5.0f) << "the momentum carries it on";
  m_Engine->RunFrames(120);
  const float rest = kitchen->BackgroundX();
  m_Engine->RunFrames(10);
  EXPECT_FLOAT_EQ(kitchen->BackgroundX(), rest) << "and dies away";
  // The character layer lags behind the background by its parallax factor.
  EXPECT_NEAR(kitchen->m_ChParent->GetTransform()->LocalPosition().x, rest * (0.9f - 1.0f), 1e-3f);

  // A fast fling stops where the picture's edge meets the screen's.
  input.PushPointerDown(engine::InputSystem::kMouseId, {40, 300});
  m_Engine->RunFrames(1);
  for (int i = 1; i <= 6; ++i) {
    input.PushPointerMove(engine::InputSystem::kMouseId, {40.0f + 50.f * i, 300});
    m_Engine->RunFrames(1);
  }
  input.PushPointerUp(engine::InputSystem::kMouseId, {340, 300});
  m_Engine->RunFrames(120);
  EXPECT_FLOAT_EQ(kitchen->BackgroundX(), BFKitchenUI::DragLimit(1.0f));
}

TEST_F(KitchenScreenTest, ASaleButtonPastTheScreenEdgeBecomesAnIndicatorThatBringsItBack) {
  EnterWithStars(4);
  ASSERT_FALSE(HasFatalFailure());
  OpenEditMode();
  ASSERT_FALSE(HasFatalFailure());
  BFKitchenUI* kitchen = KitchenUI();
  BFKitchenUIDecorateObject* shelf = Deco(kShelf);
  EXPECT_FALSE(shelf->IsLeftIndicatorShown());
  // The picture moved left until the shelf's button crosses the left edge.
  kitchen->m_BGDragObject->Push({-110, 0, 0});
  EXPECT_TRUE(shelf->IsLeftIndicatorShown());
  EXPECT_FALSE(shelf->IsRightIndicatorShown());
  EXPECT_FALSE(shelf->IsSaleButtonShown());
  const engine::Vector3 pinned =
      kitchen->GetTransform()->InverseTransformPoint(shelf->m_LeftIndicator->GetTransform()->Position());
  const engine::Vector3 button =
      kitchen->GetTransform()->InverseTransformPoint(shelf->m_SaleButtonGroup->GetTransform()->Position());
  const float indicatorWidth = static_cast<float>(shelf->m_LeftIndicator->GetComponent<engine::Widget>()->Width());
  EXPECT_NEAR(pinned.x, -360.0f + indicatorWidth * 0.5f, 0.01f) << "at the edge";
  EXPECT_NEAR(pinned.y, button.y, 0.01f) << "at the button's height";
  EXPECT_TRUE(Deco(kLamp)->IsSaleButtonShown()) << "the lamp is still on screen";

  // Its tap brings the shelf back to the middle, where its own button shows again.
  Tap(shelf->m_LeftIndicator.Get());
  EXPECT_FALSE(shelf->IsLeftIndicatorShown());
  EXPECT_TRUE(shelf->IsSaleButtonShown());
  const engine::Vector3 centred = kitchen->GetTransform()->InverseTransformPoint(shelf->GetTransform()->Position());
  EXPECT_NEAR(centred.x, 0.0f, 1.0f);
}

TEST(KitchenPlacement, TheSaleBubbleStaysOnScreenOnTheFarSideOfTheDecoration) {
  struct Case {
    float x, half, clamped;
  } clamps[] = {{0, 150, 0}, {300, 150, 210}, {-300, 150, -210}, {210, 150, 210}};
  for (const Case& c : clamps) EXPECT_FLOAT_EQ(BFKitchenUISaleInfoButton::ClampToScreen(c.x, c.half), c.clamped) << c.x;
  // Above the middle the bubble hangs below the decoration, else it sits above it.
  EXPECT_FLOAT_EQ(BFKitchenUISaleInfoButton::PlaceY(100, 150, 170, 10), 100 - (10 + 75 + 85));
  EXPECT_FLOAT_EQ(BFKitchenUISaleInfoButton::PlaceY(-100, 150, 170, 10), -100 + (10 + 75 + 85));
  EXPECT_FLOAT_EQ(BFKitchenUISaleInfoButton::PlaceY(0, 150, 170, 10), 170);
  // The background may move until its edge meets the screen's, further the more it is zoomed.
  EXPECT_FLOAT_EQ(BFKitchenUI::DragLimit(1.0f), 360.0f);
  EXPECT_FLOAT_EQ(BFKitchenUI::DragLimit(2.0f), 540.0f);
}

TEST(KitchenPlacement, APositionTheTableCannotGiveIsLoggedAndReadAsZero) {
  BFKitchenDecoData row;
  row.UID = 77;
  row.LocalPositionX = std::numeric_limits<float>::quiet_NaN();
  row.LocalPositionY = 40;
  row.SaleLocalPositionX = 12;
  row.SaleLocalPositionY = std::numeric_limits<float>::infinity();
  engine::ScopedLogCapture log(engine::LogLevel::Error);
  const engine::Vector3 at = BFKitchenUI::DecoLocalPosition(row);
  const engine::Vector3 sale = BFKitchenUI::SaleLocalPosition(row);
  EXPECT_EQ(at.x, 0.0f);
  EXPECT_EQ(at.y, 40.0f);
  EXPECT_EQ(sale.x, 12.0f);
  EXPECT_EQ(sale.y, 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains("decoration 77 has no usable LocalPositionX"));
}

// The hint balloon over the kitchen button: once a visit while a decoration can be bought and
// the kitchen is young; the character's balloon says the line of what was bought.
TEST_F(KitchenScreenTest, TheHintShowsOnceAVisitAndTheCharacterSaysWhatWasBought) {
  BFSingleton<BFKitchenDecoDataCategory>::Instance()
      ->GetKitchenDecoData(kShelf)
      ->KitchenDecoItemDataList[0]
      ->BuyCompleteDesc = "What a shelf!";
  EnterWithStars(4);
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldKitchenShowButton* show = HomeView()->m_KitchenShowButton.Get();
  BFUIFieldKitchenChatacterBalloon* talk = HomeView()->m_KitchenBalloon.Get();
  ASSERT_TRUE(show && talk);
  EXPECT_TRUE(show->m_GuideGroup->ActiveSelf()) << "the shelf can be bought";
  EXPECT_TRUE(show->m_Balloon->ActiveSelf());
  EXPECT_FALSE(talk->m_BalloonObject->ActiveSelf()) << "the character has nothing to say yet";
  EXPECT_TRUE(Shot("home_kitchen_hint"));

  // It fades after a while, and coming back to the Home tab in the same visit does not bring it back.
  auto* hint = show->m_Balloon->GetComponent<engine::Panel>();
  ASSERT_TRUE(FramesUntil([&] { return hint->Alpha() < 0.05f; }, 600));

  Tap(TabButton(FieldContentsType::Star));
  ASSERT_TRUE(FramesUntil([&] { return CurrentTab() == FieldContentsType::Star; }, 60));
  Tap(TabButton(FieldContentsType::Home));
  ASSERT_TRUE(FramesUntil([&] { return CurrentTab() == FieldContentsType::Home; }, 60));
  m_Engine->RunFrames(3);
  EXPECT_LT(hint->Alpha(), 0.05f) << "not shown again";

  // The shelf bought in the kitchen: the character says its line, and with no star left the
  // marker goes once the kitchen closes.
  OpenEditMode();
  ASSERT_FALSE(HasFatalFailure());
  m_Engine->RunFrames(30);
  if (BFPopupHelper::IsPopupShowing(BFPopupType::KitchenExplain))
    BFPopupHelper::ClosePopup(BFPopupType::KitchenExplain);
  ASSERT_TRUE(FramesUntil([] { return !BFPopupHelper::IsAnyPopupOpen(); }, 120));
  m_Engine->RunFrames(2);
  Tap(Deco(kShelf)->m_SaleButtonGroup.Get());
  BFKitchenUISaleInfoButton* info = KitchenUI()->SaleInfo();
  ASSERT_TRUE(info && info->IsShown());
  Tap(info->m_BuyButton.Get());
  ASSERT_TRUE(FramesUntil([&] { return !KitchenUI()->IsBuyPlaying(); }, 30));
  EXPECT_TRUE(talk->m_BalloonObject->ActiveInHierarchy());
  EXPECT_EQ(talk->m_BalloonLabel->Text(), "What a shelf!");
  Tap(HomeView()->m_KitchenCloseButton.Get());
  m_Engine->RunFrames(30);
  EXPECT_FALSE(show->m_GuideGroup->ActiveSelf()) << "one star left buys nothing";
  EXPECT_TRUE(Shot("home_kitchen_talk"));
}

TEST_F(KitchenScreenTest, NoHintOnceMoreThanFourDecorationsAreOpen) {
  auto decos = BFSingleton<BFKitchenDecoDataCategory>::Shared();
  auto extra = std::make_shared<BFKitchenDecoData>(*decos->GetKitchenDecoData(kCup));
  extra->UID = 111;
  extra->ParentUID = kRoot;
  decos->KitchenDecoDataList.push_back(extra);
  decos->GetKitchenDecoData(kRoot)->AddChildID(111);
  Kitchen().RebuildFromTable();
  for (uint32_t id : {kShelf, kLamp, kCup, 111u}) Account().KitchenData.KitchenDecoList.push_back({id, 0});
  EnterWithStars(20);
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldKitchenShowButton* show = HomeView()->m_KitchenShowButton.Get();
  EXPECT_TRUE(show->m_GuideGroup->ActiveSelf()) << "the window can be bought";
  EXPECT_EQ(BFProgressQuery::OpenDecorationCount(*m_Player), 5);
  EXPECT_FALSE(show->m_Balloon->ActiveSelf()) << "five decorations are open";
}

}  // namespace
}  // namespace lobby_test
