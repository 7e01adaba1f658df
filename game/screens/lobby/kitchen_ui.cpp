/*
 * Shows the player's kitchen as a picture that can be dragged and zoomed and whose decorations can
 * be bought. Bind finds the parts, Awake hooks the drag, and Initialize creates the decoration
 * objects and places them from their table rows. Pinch and wheel both end in ChangeSize, while
 * drags end in OnBackgroundMoved, which keeps the picture within DragLimit. A purchase goes from
 * OnDecoSaleClick through the sale bubble to RequestBuy, OnBuyResult and the PlayBuySuccess
 * routine. The scale object's transform holds the real zoom, and m_Pinch keeps a copy that has to
 * follow it.
 */
#include "game/screens/lobby/kitchen_ui.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/box_collider.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/drag_object.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/input_locker.h"
#include "game/core/message_bus.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/lobby/kitchen_deco_object.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/kitchen_explain_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_request.h"
#include "game/screens/tutorial/tutorial_manager.h"
#include "game/toolkit/notch_fitting.h"

namespace {

BFKitchenDecoModule* Kitchen() {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  return player ? player->GetModule<BFKitchenDecoModule>() : nullptr;
}

}  // namespace

BFKitchenUI* BFKitchenUI::Bind(engine::GameObject& root, std::string_view file) {
  // A missing part is logged and comes back null, so a broken template leaves that member empty
  // and later methods have to test for it.
  auto part = [&root, file](const char* path) { return BFLobbyTemplates::Part(root, path, file); };
  auto* kitchen = root.AddComponent<BFKitchenUI>();
  kitchen->m_KitchenPanel = root.GetComponent<engine::Panel>();
  kitchen->m_ScaleTransform = part("Scale");
  if (engine::GameObject* bg = part("Scale/Background")) {
    kitchen->m_BGDragObjectTransform = bg;
    bg->AddComponent<BFUIFieldTouchScaleObject>();
    auto* drag = bg->AddComponent<engine::DragObject>();
    drag->SetDragMovement({1, 0, 0});
    kitchen->m_BGDragObject = drag;
  }
  kitchen->m_ChParent = part("Scale/Background/Character");
  kitchen->m_CharacterModel = part("Scale/Background/Character/Model");
  kitchen->m_DecoParent = part("Scale/Background/Decorations");
  kitchen->m_SaleInfoButton = BFKitchenUISaleInfoButton::Bind(root, file);
  // The panel came after the widgets below it: they look for it again.
  engine::Widget::NotifyParentChanged(&root);
  return kitchen;
}

namespace {

float TableCoordinate(float value, uint32_t decoId, const char* column) {
  if (std::isfinite(value)) return value;
  engine::LogError("kitchen: decoration {} has no usable {} in the table; it stands at 0", decoId, column);
  return 0.0f;
}

}  // namespace

engine::Vector3 BFKitchenUI::DecoLocalPosition(const BFKitchenDecoData& row) {
  return {TableCoordinate(row.LocalPositionX, row.UID, "LocalPositionX"),
          TableCoordinate(row.LocalPositionY, row.UID, "LocalPositionY"), 0};
}

engine::Vector3 BFKitchenUI::SaleLocalPosition(const BFKitchenDecoData& row) {
  return {TableCoordinate(row.SaleLocalPositionX, row.UID, "SaleLocalPositionX"),
          TableCoordinate(row.SaleLocalPositionY, row.UID, "SaleLocalPositionY"), 0};
}

// In the picture's own units, since the background sits under the scaled object: half the view
// covers 360 / zoom of the picture. At zoom 1 the limit is 720 - 360 = 360, at 2.5 it is 720 - 144
// = 576. Below zoom 0.5 the difference would turn negative, so it stops at 0, which keeps the
// bounds of the clamp in OnBackgroundMoved in order.
float BFKitchenUI::DragLimit(float zoom) {
  return std::max(0.0f, BackgroundHalfWidth - DesignHalfWidth / std::max(zoom, 1e-3f));
}

void BFKitchenUI::Awake() {
  if (m_Bound || !m_BGDragObject) return;
  // Stops a second subscription. It is set only once there is a drag object, so a call that came
  // too early can be repeated.
  m_Bound = true;
  engine::Ref<BFKitchenUI> self(this);
  m_BGDragObject->onMoved.Add([self](engine::Vector3) {
    if (BFKitchenUI* kitchen = self.Get()) kitchen->OnBackgroundMoved();
  });
}

void BFKitchenUI::OnEnable() {
  // On a desktop the wheel zooms as a pinch would.
  engine::Ref<BFKitchenUI> self(this);
  m_WheelListener = engine::InputSystem::Get().onScroll.Add([self](float notches, engine::Vector2 screen) {
    if (BFKitchenUI* kitchen = self.Get()) kitchen->OnMouseWheel(notches, screen);
  });
}

void BFKitchenUI::OnDisable() {
  if (m_WheelListener != 0 && engine::Engine::TryCurrent() != nullptr)
    engine::InputSystem::Get().onScroll.Remove(m_WheelListener);
  m_WheelListener = 0;
}

float BFKitchenUI::Zoom() const { return m_ScaleTransform ? m_ScaleTransform->GetTransform()->LocalScale().x : 1.0f; }

float BFKitchenUI::BackgroundX() const {
  return m_BGDragObjectTransform ? m_BGDragObjectTransform->GetTransform()->LocalPosition().x : 0.0f;
}

bool BFKitchenUI::IsCanMakeKitchen() { return BFProgressQuery::BestClearStageLevel() > 0; }

// Can be called again: the callbacks are replaced, CreateDecoObjects keeps the objects it already
// made, and SetDecoObjects lays them out afresh.
bool BFKitchenUI::Initialize(std::function<void()> onPlay, TalkCallback onTalk) {
  // Until a stage is cleared the picture can be neither dragged nor zoomed, so the player could
  // not undo an old offset or zoom; it is reset here.
  if (!IsCanMakeKitchen()) {
    if (m_BGDragObjectTransform) m_BGDragObjectTransform->GetTransform()->SetLocalPosition({0, 0, 0});
    if (m_ScaleTransform) m_ScaleTransform->GetTransform()->SetLocalScale({1, 1, 1});
  }
  // Has to follow the reset above, or the next pinch would start from the old scale.
  m_Pinch.SetScale(Zoom());
  m_OnPlay = std::move(onPlay);
  m_OnTalk = std::move(onTalk);
  SetEditMode(false);
  CreateDecoObjects();
  SetDecoObjects();
  if (BFKitchenUISaleInfoButton* info = m_SaleInfoButton.Get()) {
    engine::Ref<BFKitchenUI> self(this);
    info->SetEventListener(
        [self](uint32_t id) {
          if (BFKitchenUI* kitchen = self.Get()) kitchen->RequestBuy(id);
        },
        [self] {
          if (BFKitchenUI* kitchen = self.Get()) kitchen->HideSaleInfoButton();
        });
  }
  HideSaleInfoButton();
  return true;
}

// Object i belongs to Decorations[i], a pairing SetDecoObjects relies on. An entry without data
// still gets an object, with ID 0, so that the later ones do not shift. Once objects exist this
// does nothing.
void BFKitchenUI::CreateDecoObjects() {
  if (!m_DecoObjects.empty() || !m_DecoParent) return;
  const BFKitchenDecoModule* kitchen = Kitchen();
  if (kitchen == nullptr) return;
  engine::Ref<BFKitchenUI> self(this);
  int32_t index = 0;
  for (const BFKitchenDecoModule::Entry& e : kitchen->Decorations) {
    const uint32_t id = e.Data ? e.Data->UID : 0;
    BFKitchenUIDecorateObject* deco = BFKitchenUIDecorateObject::CreateDecoObject(*m_DecoParent, id, index++);
    deco->SetEventListener(
        [self](uint32_t decoId) {
          if (BFKitchenUI* k = self.Get()) k->OnDecoSaleClick(decoId);
        },
        [self](uint32_t decoId) {
          if (BFKitchenUI* k = self.Get()) k->CenterOnDeco(decoId);
        });
    if (id == FocusDeco1) deco->m_SaleButtonGroup->SetName(FocusName1);
    if (id == FocusDeco2) deco->m_SaleButtonGroup->SetName(FocusName2);
    m_DecoObjects.emplace_back(deco);
  }
}

void BFKitchenUI::SetDecoObjects() {
  const BFKitchenDecoModule* kitchen = Kitchen();
  // If the number of decorations has changed, the pairing by index no longer holds, so nothing is
  // laid out.
  if (kitchen == nullptr || m_DecoObjects.size() != kitchen->Decorations.size()) return;
  for (size_t i = 0; i < m_DecoObjects.size(); ++i) {
    BFKitchenUIDecorateObject* deco = m_DecoObjects[i].Get();
    if (deco == nullptr) continue;
    const BFKitchenDecoModule::Entry& e = kitchen->Decorations[i];
    deco->Set(e.Data ? e.Data->UID : 0, static_cast<int32_t>(i), m_EditMode);
    // A child hangs under its parent's object so that it moves with it.
    BFKitchenUIDecorateObject* parent =
        e.Data && e.Data->ParentUID != 0 ? GetUIDecoObjectByID(e.Data->ParentUID) : nullptr;
    engine::Transform* t = deco->GetTransform();
    // A row that names itself as parent, or a parent with no object, goes under the decoration
    // root; a transform must not become its own child.
    t->SetParent(
        parent != nullptr && parent != deco ? parent->m_ChildParent->GetTransform() : m_DecoParent->GetTransform(),
        false);
    if (e.Data != nullptr) {
      t->SetLocalPosition(DecoLocalPosition(*e.Data));
      deco->m_SaleButtonGroup->GetTransform()->SetLocalPosition(SaleLocalPosition(*e.Data));
    }
  }
  UpdateParallax();
  UpdateDragEnabled();
}

void BFKitchenUI::SetEditMode(bool editMode) {
  if (m_EditMode == editMode) return;
  m_EditMode = editMode;
  for (auto& d : m_DecoObjects)
    if (BFKitchenUIDecorateObject* deco = d.Get()) deco->SetEditMode(editMode);
  UpdateEdgeIndicators();
}

void BFKitchenUI::ShowEditMode() {
  BFUIGoodsInfo::PushCurrGoodsInfoType();
  BFUIGoodsInfo::SetGoodsInfoType(GoodsInfoType::ShowOnlyKitchenStar);
  SetEditMode(true);
}

void BFKitchenUI::HideEditMode() {
  // ShowEditMode pushed the goods bar's type, so the pop below may run only if edit mode was on;
  // Release calls this in either mode.
  if (!m_EditMode) return;
  SetEditMode(false);
  // With m_EditMode already false this just clears the bubble; called before SetEditMode it would
  // bring sale buttons back.
  HideSaleInfoButton();
  BFUIGoodsInfo::PopLastGoodsInfoType();
}

void BFKitchenUI::UpdateKitchenDecoUIByDecoID() {
  for (auto& d : m_DecoObjects)
    if (BFKitchenUIDecorateObject* deco = d.Get()) deco->UpdateUIStageCheckState();
}

BFKitchenUIDecorateObject* BFKitchenUI::GetUIDecoObjectByID(uint32_t decoId) const {
  for (const auto& d : m_DecoObjects)
    if (BFKitchenUIDecorateObject* deco = d.Get(); deco && deco->GetDecoID() == decoId) return deco;
  return nullptr;
}

// Closes the bubble and, in edit mode, undoes the fading and button hiding that ShowSaleInfo did
// to the decorations.
void BFKitchenUI::HideSaleInfoButton() {
  BFKitchenUISaleInfoButton* info = m_SaleInfoButton.Get();
  if (info == nullptr) return;
  info->HideAndClear();
  if (!m_EditMode) return;
  for (auto& d : m_DecoObjects) {
    BFKitchenUIDecorateObject* deco = d.Get();
    if (deco == nullptr || !deco->IsSameKitchenDecoState()) continue;
    deco->SetItemFaded(false);
    deco->ShowSaleButton();
  }
}

void BFKitchenUI::Release() {
  StopAllRoutines();
  // Stopping the routines cuts PlayBuySuccess off at one of its waits, so the unlock it would have
  // done happens here. Either key may be the one held, hence both, and m_BuyPlaying tells whether
  // the routine was under way at all.
  for (const char* key : {BuyLockKey, OpenLockKey})
    if (BFInputLocker* locker = BFInputLocker::Instance(); locker && m_BuyPlaying) locker->DirectUnLock(key);
  m_BuyPlaying = false;
  HideEditMode();
  m_OnPlay = {};
  m_OnTalk = {};
}

void BFKitchenUI::OnDecoSaleClick(uint32_t decoId) {
  if (m_EditMode) ShowSaleInfo(decoId);
}

void BFKitchenUI::ShowSaleInfo(uint32_t decoId) {
  BFKitchenUIDecorateObject* chosen = GetUIDecoObjectByID(decoId);
  BFKitchenUISaleInfoButton* info = m_SaleInfoButton.Get();
  if (chosen == nullptr || info == nullptr) return;
  for (auto& d : m_DecoObjects) {
    BFKitchenUIDecorateObject* deco = d.Get();
    if (deco == nullptr || deco->DecoState() != KitchenDecoState::ReadyForSale) continue;
    deco->HideSaleButton();
    if (deco != chosen) deco->SetItemFaded(true);
  }
  const engine::Vector3 world = chosen->GetTransform()->Position();
  const engine::Vector3 local = info->GetTransform()->Parent()->InverseTransformPoint(world);
  // The sprite's height is in unzoomed units: a 200-high item at zoom 1.5 is passed on as 300.
  // Without an item sprite it is 0.
  const float itemHeight = chosen->m_Item ? static_cast<float>(chosen->m_Item->Height()) : 0.0f;
  info->Show(decoId, local, itemHeight * Zoom());
}

void BFKitchenUI::CenterOnDeco(uint32_t decoId) {
  if (!m_EditMode || !m_BGDragObject) return;
  BFKitchenUIDecorateObject* deco = GetUIDecoObjectByID(decoId);
  if (deco == nullptr) return;
  // Measured in the background's parent, where the middle is x = 0: a decoration at 150 pushes the
  // picture by -150. One near the edge may not reach the middle because of DragLimit.
  const engine::Vector3 p =
      m_BGDragObjectTransform->GetTransform()->Parent()->InverseTransformPoint(deco->GetTransform()->Position());
  m_BGDragObject->Push({-p.x, 0, 0});
}

void BFKitchenUI::OnBackgroundMoved() {
  // The picture may not show past its edge at the current zoom.
  if (engine::GameObject* bg = m_BGDragObjectTransform.Get()) {
    engine::Transform* t = bg->GetTransform();
    const float limit = DragLimit(Zoom());
    engine::Vector3 p = t->LocalPosition();
    const float x = std::clamp(p.x, -limit, limit);
    if (x != p.x) t->SetLocalPosition({x, p.y, p.z});
  }
  UpdateParallax();
}

void BFKitchenUI::UpdateParallax() {
  if (m_ChParent) {
    // The character hangs under the background and already moves with it, so this adds just the
    // difference: at b = 100 and factor 0.9 it is shifted by -10 and travels 90 in all. A factor
    // of 0 switches the effect off and leaves the character fixed to the picture.
    const float b = BackgroundX();
    m_ChParent->GetTransform()->SetLocalPosition(
        m_ChPersFactor == 0.0f ? engine::Vector3{0, 0, 0} : engine::Vector3{b * (m_ChPersFactor - 1.0f), 0, 0});
  }
  UpdateEdgeIndicators();
}

void BFKitchenUI::UpdateEdgeIndicators() {
  for (auto& d : m_DecoObjects)
    if (BFKitchenUIDecorateObject* deco = d.Get()) deco->UpdateEdgeIndicator(*GetTransform());
}

void BFKitchenUI::UpdateDragEnabled() {
  if (engine::DragObject* drag = m_BGDragObject.Get()) drag->SetEnabled(IsCanMakeKitchen());
}

bool BFKitchenUI::Blocked() const {
  if (BFTutorialManager* tutorial = BFTutorialManager::Instance(); tutorial && tutorial->IsPlaying()) return true;
  if (BFInputLocker* locker = BFInputLocker::Instance(); locker && locker->IsLocking()) return true;
  return !IsCanMakeKitchen();
}

bool BFKitchenUI::AreTouchesOnScaleObjects() const {
  const engine::InputSystem& input = engine::InputSystem::Get();
  for (int i = 0; i < input.TouchCount(); ++i) {
    // The marker is looked for on the hit object itself, so an object in front of the background
    // that should allow zooming needs its own.
    engine::GameObject* hit = input.HitTest(input.GetTouch(i)->position);
    if (hit != nullptr && hit->GetComponent<BFUIFieldTouchScaleObject>() == nullptr) return false;
  }
  return true;
}

// The result is in the kitchen's local space, outside the scaled object, as ChangeSize expects.
// Without a camera the zoom goes about the kitchen's own x = 0.
float BFKitchenUI::ScreenToKitchenX(engine::Vector2 screen) const {
  const engine::Camera* camera = engine::FindEventCamera(GetGameObject());
  if (camera == nullptr) return 0.0f;
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return GetTransform()->InverseTransformPoint(world).x;
}

void BFKitchenUI::UpdateScale() {
  const engine::InputSystem& input = engine::InputSystem::Get();
  BFKitchenPinch::Frame frame;
  for (int i = 0; i < input.TouchCount(); ++i) {
    const engine::Touch* t = input.GetTouch(i);
    frame.Touches.push_back({t->position.x, t->position.y});
  }
  // Asked only on the frame that decides the gesture: the rays are not free.
  if (frame.Touches.size() >= 2 && m_Pinch.State() == KitchenPinchState::None)
    frame.TouchesOnPicture = AreTouchesOnScaleObjects();
  frame.Blocked = Blocked();
  const float before = m_Pinch.Scale();
  float centre = 0.0f;
  const float after = m_Pinch.Update(frame, &centre);
  // At either end of the range Update can still report a midpoint, so the change is judged by the
  // scale.
  if (after != before) ChangeSize(after, ScreenToKitchenX({centre, 0}));
}

void BFKitchenUI::OnMouseWheel(float notches, engine::Vector2 screen) {
  if (notches == 0.0f || Blocked()) return;
  // A notch counts as 40 pixels of finger travel and goes through the pinch's formula: 40 * 0.03 *
  // 0.05 = 0.06, so one notch at zoom 1 gives 1.06.
  const float d = (notches > 0 ? 1.0f : -1.0f) * BFKitchenPinch::ZoomFactor() * std::fabs(notches) * WheelNotchPixels;
  const float zoom = std::clamp(Zoom() + d * 0.05f, BFKitchenPinch::MinScale, BFKitchenPinch::MaxScale);
  // Keeps the pinch's copy in step, or the next pinch would jump back to its old scale.
  m_Pinch.SetScale(zoom);
  ChangeSize(zoom, ScreenToKitchenX(screen));
}

void BFKitchenUI::ChangeSize(float newZoom, float centreX) {
  if (BFInputLocker* locker = BFInputLocker::Instance(); locker && locker->IsLocking()) return;
  engine::GameObject* pivot = m_ScaleTransform.Get();
  engine::GameObject* bg = m_BGDragObjectTransform.Get();
  if (pivot == nullptr || bg == nullptr) return;
  // The point of the picture under the fingers stays under them.
  const float s = Zoom();
  engine::Transform* t = bg->GetTransform();
  engine::Vector3 p = t->LocalPosition();
  // A point u of the picture shows at zoom * (p.x + u) in the kitchen, so u is centreX / s - p.x.
  // With s = 1, p.x = 0 and centreX = 100, u is 100; at zoom 2 the new x is 50 - 100 = -50, and 2
  // * (-50 + 100) is 100 again.
  const float under = centreX / s - p.x;
  pivot->GetTransform()->SetLocalScale({newZoom, newZoom, 1});
  t->SetLocalPosition({centreX / newZoom - under, p.y, p.z});
  // An open sale bubble closes on a zoom as it would on a drag.
  engine::InputSystem::Get().onDragStart(GetGameObject());
  // A new zoom means a new DragLimit, so the position just set has to be clamped again. Without a
  // drag object Awake has subscribed nothing, hence the direct call.
  if (engine::DragObject* drag = m_BGDragObject.Get())
    drag->Push({0, 0, 0});
  else
    OnBackgroundMoved();
  UpdateDragEnabled();
}

void BFKitchenUI::RequestBuy(uint32_t decoId) {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  // While PlayBuySuccess is running, further requests are dropped.
  if (player == nullptr || m_BuyPlaying) return;
  engine::Ref<BFKitchenUI> self(this);
  BFKitchenDecoStates::Buy(*player, decoId, [self, decoId](KitchenDecoBuyResult result) {
    if (BFKitchenUI* kitchen = self.Get()) kitchen->OnBuyResult(decoId, result);
  });
}

void BFKitchenUI::OnBuyResult(uint32_t decoId, KitchenDecoBuyResult result) {
  if (result == KitchenDecoBuyResult::Bought) {
    StartRoutine(PlayBuySuccess(decoId));
    return;
  }
  HideSaleInfoButton();
  // Short of stars: the explanation's Play goes to the next stage to earn them.
  auto request = std::make_shared<KitchenExplainPopupRequest>();
  request->OnPlay = m_OnPlay;
  if (!BFPopupHelper::RequestPopup(request))
    engine::LogWarning("kitchen: decoration {} not bought ({}) and no explanation to show", decoId,
                       static_cast<int>(result));
}

// Runs over several frames with input locked: the star flies, then the bubble and the decorations
// are refreshed, and last the tutorial trigger and the talk line go out. Each co_await is a point
// where Release may stop it, which is why Release undoes the locks.
engine::Routine BFKitchenUI::PlayBuySuccess(uint32_t decoId) {
  m_BuyPlaying = true;
  BFInputLocker* locker = BFInputLocker::Instance();
  if (locker) locker->DirectLock(BuyLockKey);
  if (BFKitchenUISaleInfoButton* info = m_SaleInfoButton.Get()) info->Hide();
  // The spent star flies from the goods bar to the decoration before it shows.
  if (BFKitchenUIDecorateObject* deco = GetUIDecoObjectByID(decoId)) {
    // Shared with the flight's callback, which may fire after this routine has given up waiting or
    // been stopped; a plain local would be gone by then.
    auto landed = std::make_shared<bool>(false);
    BFUIGoodsInfo::PlayKitchenStaruseDirect(deco->GetTransform()->Position(), [landed] { *landed = true; });
    // A bar switched off mid-flight never lands its star; the purchase goes on regardless.
    for (float waited = 0.0f; !*landed && waited < 2.0f; waited += engine::Time::DeltaTime())
      co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  if (locker) locker->DirectUnLock(BuyLockKey);

  // There is no wait between the unlock above and this lock, so no frame passes without one of
  // them held.
  if (locker) locker->DirectLock(OpenLockKey);
  co_await engine::NextFrame{};
  HideSaleInfoButton();
  UpdateKitchenDecoUIByDecoID();
  if (locker) locker->DirectUnLock(OpenLockKey);
  // Cleared before the message and the talk callback, so that whatever they call finds the
  // purchase finished.
  m_BuyPlaying = false;

  const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  if (player && BFKitchenDecoStates::SpendableStars(*player) <= 0) {
    auto trigger = std::make_shared<TutorialTriggerMessage>();
    trigger->TriggerKind = TutorialStartConditionType::KitchenExitButtonTutorial;
    BFMessageHelper::PostNow(trigger);
  }
  if (m_OnTalk) {
    const BFKitchenDecoDataCategory* table = BFSingleton<BFKitchenDecoDataCategory>::Instance();
    std::shared_ptr<BFKitchenDecoData> row = table ? table->GetKitchenDecoData(decoId) : nullptr;
    const BFKitchenDecoModule* kitchen = Kitchen();
    // The talk line belongs to the item selected for the decoration: with SelectItemOrder 1 the
    // second entry's text is used. An order outside the list, or an empty slot, means no talk; a
    // decoration not found in the module falls back to order 0.
    int32_t order = 0;
    if (kitchen)
      for (const auto& e : kitchen->Decorations)
        if (e.Data && e.Data->UID == decoId) order = e.SelectItemOrder;
    if (row && order >= 0 && static_cast<size_t>(order) < row->KitchenDecoItemDataList.size() &&
        row->KitchenDecoItemDataList[static_cast<size_t>(order)])
      m_OnTalk(row->KitchenDecoItemDataList[static_cast<size_t>(order)]->BuyCompleteDesc);
  }
}
