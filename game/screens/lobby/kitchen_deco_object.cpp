/*
 * Puts the kitchen's decorations and its sale bubble on screen, reading the player's kitchen and
 * the decoration table. RegisterTemplate wires the template that CreateDecoObject copies; Set then
 * binds a copy to its row and leads into ApplyState, which turns the sale state into colour,
 * visibility and the wish for a sale button. That wish and the screen edge test meet in
 * RefreshSaleButton, which decides between button and indicators. Presses buy nothing here: they
 * go to listeners with the decoration's id. The bubble follows global clicks and drags while
 * enabled, and asks its listener to close it instead of hiding itself.
 */
#include "game/screens/lobby/kitchen_deco_object.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/input_locker.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/other_categories.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/screens/lobby/kitchen_art.h"
#include "game/screens/lobby/kitchen_ui.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/popups/popup_object.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/widget_depth_controller.h"

namespace {

// Drawn a little see-through while on sale, so the owned ones stand out.
constexpr float kForSaleAlpha = 0.75f;
// Used only for items on sale; an owned item stays at full alpha even while m_Faded is set.
constexpr float kFadedAlpha = 0.3f;

// Null when there is no player state or no kitchen module. Callers then fall back to state None
// and price 0.
const BFKitchenDecoModule* Kitchen() {
  const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  return player ? player->GetModule<BFKitchenDecoModule>() : nullptr;
}

// The second modulo keeps negative indexes within 0..5: -1 % 6 is -1, plus 6 is 5, giving
// "deco_5"; index 7 wraps to "deco_1".
std::string DecoSprite(int32_t index) { return "deco_" + std::to_string(((index % 6) + 6) % 6); }

// Reads the table itself, whereas Price goes through the player's kitchen entries. The result may
// be null and has to be tested before use.
std::shared_ptr<BFKitchenDecoData> Row(uint32_t decoId) {
  const BFKitchenDecoDataCategory* table = BFSingleton<BFKitchenDecoDataCategory>::Instance();
  return table ? table->GetKitchenDecoData(decoId) : nullptr;
}

}  // namespace

// ---- decoration ------------------------------------------------------------------------------

namespace {

constexpr const char* kDecoFile = "ui/lobby/kitchen_deco.json";

}  // namespace

void BFKitchenUIDecorateObject::RegisterTemplate() {
  // The kitchen's sale bubble, bound by BFKitchenUISaleInfoButton::Bind.
  bf_widgets::RegisterUiComponent("KitchenSaleInfo", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    // The component is added while the file is being read, so that Bind later finds it on the
    // "SaleInfo" part with the gap already filled in.
    return r.Number("gap", object.AddComponent<BFKitchenUISaleInfoButton>()->m_Gap, true);
  });
  bf_widgets::RegisterUiTemplateFile(kDecoFile, TemplatePath, [](engine::GameObject& root) {
    auto* deco = root.AddComponent<BFKitchenUIDecorateObject>();
    deco->m_Item = BFLobbyTemplates::PartComponent<engine::Sprite>(root, "Item", kDecoFile);
    deco->m_ChildParent = BFLobbyTemplates::Part(root, "Children", kDecoFile);
    // The group, its sprite and its depth controller are all taken from the one "SaleButton" part,
    // and the price label sits below it, so hiding the group hides the price as well.
    deco->m_SaleButtonGroup = BFLobbyTemplates::Part(root, "SaleButton", kDecoFile);
    deco->m_SaleButtonSprite = BFLobbyTemplates::PartComponent<engine::Sprite>(root, "SaleButton", kDecoFile);
    deco->m_PriceLabel = BFLobbyTemplates::PartComponent<engine::Label>(root, "SaleButton/Price", kDecoFile);
    deco->m_LeftIndicator = BFLobbyTemplates::Part(root, "LeftIndicator", kDecoFile);
    deco->m_RightIndicator = BFLobbyTemplates::Part(root, "RightIndicator", kDecoFile);
    // The item, the sale button and the indicators stand at the first decoration's depths; their
    // depth controllers lift them by the decoration's index (see Set).
    using Depth = BFUIWidgetDepthController;
    deco->m_ItemDepth = BFLobbyTemplates::PartComponent<Depth>(root, "Item", kDecoFile);
    deco->m_SaleDepth = BFLobbyTemplates::PartComponent<Depth>(root, "SaleButton", kDecoFile);
    deco->m_LeftIndicatorDepth = BFLobbyTemplates::PartComponent<Depth>(root, "LeftIndicator", kDecoFile);
    deco->m_RightIndicatorDepth = BFLobbyTemplates::PartComponent<Depth>(root, "RightIndicator", kDecoFile);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

// Fills in the name, sprite, id, index and depth only. Price, edit mode and visibility wait for
// Set, so a new object is not ready to show before that call. Returns null, after logging, when
// the template cannot be copied or lacks the component.
BFKitchenUIDecorateObject* BFKitchenUIDecorateObject::CreateDecoObject(engine::GameObject& parent, uint32_t decoId,
                                                                       int32_t index) {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  auto* deco = copy ? copy->GetComponent<BFKitchenUIDecorateObject>() : nullptr;
  if (deco == nullptr) {
    engine::LogError("kitchen: the decoration object template could not be made");
    return nullptr;
  }
  copy->SetName("Deco_" + std::to_string(decoId));
  engine::Transform* t = copy->GetTransform();
  t->SetParent(parent.GetTransform(), false);
  t->SetLocalPosition({0, 0, 0});
  if (engine::Sprite* item = deco->m_Item.Get()) item->SetSpriteName(DecoSprite(index));
  deco->m_DecoId = decoId;
  deco->m_Index = index;
  deco->ApplyIndexDepth(index);
  return deco;
}

void BFKitchenUIDecorateObject::Awake() {
  // An Awake that comes before the parts are assigned leaves m_Bound false, so a later one can
  // still wire the buttons. Once set, the flag keeps a second Awake from adding the handlers
  // again, which would report each press twice.
  if (m_Bound || !m_SaleButtonGroup) return;
  m_Bound = true;
  if (auto* button = m_SaleButtonGroup->GetComponent<engine::Button>()) {
    // The handler holds a Ref and asks it again at each press, so a press that arrives after the
    // decoration is gone does nothing.
    engine::Ref<BFKitchenUIDecorateObject> self(this);
    button->onClick.Add([self] {
      if (BFKitchenUIDecorateObject* deco = self.Get()) deco->OnClickBuy();
    });
  }
  // Both indicators lead to the same handler; m_PastLeft plays no part in the press, only in which
  // one is visible.
  for (engine::GameObject* o : {m_LeftIndicator.Get(), m_RightIndicator.Get()})
    if (auto* button = o ? o->GetComponent<engine::Button>() : nullptr) {
      engine::Ref<BFKitchenUIDecorateObject> self(this);
      button->onClick.Add([self] {
        if (BFKitchenUIDecorateObject* deco = self.Get()) deco->OnClickIndicator();
      });
    }
  // Hidden until ApplyState has worked out whether the decoration is on sale.
  BFObjectUtil::SetActive(m_SaleButtonGroup.Get(), false);
}

// Each call replaces both listeners, so leaving out the second one clears an indicator listener
// set earlier.
void BFKitchenUIDecorateObject::SetEventListener(DecoListener onSaleClick, DecoListener onIndicatorClick) {
  m_OnSaleClick = std::move(onSaleClick);
  m_OnIndicatorClick = std::move(onIndicatorClick);
}

// Looks the state up afresh, while m_Shown holds the state last drawn; IsSameKitchenDecoState
// compares the two.
KitchenDecoState BFKitchenUIDecorateObject::EntryState() const {
  const BFKitchenDecoModule* kitchen = Kitchen();
  return kitchen ? BFKitchenDecoStates::GetState(*kitchen, m_DecoId) : KitchenDecoState::None;
}

// An id that no entry carries costs 0, which any star count would cover. UpdateAffordable
// therefore tests the sale state as well as the price.
int32_t BFKitchenUIDecorateObject::Price() const {
  const BFKitchenDecoModule* kitchen = Kitchen();
  if (kitchen == nullptr) return 0;
  for (const BFKitchenDecoModule::Entry& e : kitchen->Decorations)
    if (e.Data && e.Data->UID == m_DecoId) return e.Data->Price;
  return 0;
}

void BFKitchenUIDecorateObject::ApplyIndexDepth(int32_t index) {
  // Index 3 gives a lift of 3 * 5 = 15, and index 0 stays at the template's own depths. Item,
  // button and indicators get the same lift, which keeps their order among themselves.
  const int32_t lift = index * KitchenArt::DepthStep;
  for (BFUIWidgetDepthController* c :
       {m_ItemDepth.Get(), m_SaleDepth.Get(), m_LeftIndicatorDepth.Get(), m_RightIndicatorDepth.Get()})
    if (c != nullptr) c->ModDepth(lift);
}

// The id has to be stored first, because the price, the button's look and the state are all looked
// up by m_DecoId. The edit mode must likewise be in place before ApplyState reads it. Any fade
// left from an earlier binding is dropped.
void BFKitchenUIDecorateObject::Set(uint32_t decoId, int32_t index, bool editMode) {
  m_DecoId = decoId;
  m_Index = index;
  ApplyIndexDepth(index);
  m_EditMode = editMode;
  m_Faded = false;
  if (engine::Label* price = m_PriceLabel.Get()) price->SetText(std::to_string(Price()));
  ApplySaleButtonLook();
  ApplyState();
}

std::string BFKitchenUIDecorateObject::SaleButtonSpriteName(KitchenSaleTemplateType type) {
  // The sprite is named after the template the row chooses, out-of-range values included.
  const std::string path = BFUtil::KitchenSaleTemplatePath(type);
  // Keeps what follows the last slash: "A/B/Name" becomes "Name". Without a slash, rfind returns
  // npos, and npos + 1 wraps to 0, so the whole path is kept.
  return path.substr(path.rfind('/') + 1);
}

void BFKitchenUIDecorateObject::ApplySaleButtonLook() {
  std::shared_ptr<BFKitchenDecoData> row = Row(m_DecoId);
  // A decoration without a table row still gets a valid look, that of TypeA_1.
  const std::string name = SaleButtonSpriteName(row ? row->SaleButtonType : KitchenSaleTemplateType::TypeA_1);
  if (engine::Sprite* button = m_SaleButtonSprite.Get()) button->SetSpriteName(name);
  // The edge indicators wear the sale button's look.
  for (engine::GameObject* o : {m_LeftIndicator.Get(), m_RightIndicator.Get()})
    if (auto* sprite = o ? o->GetComponent<engine::Sprite>() : nullptr) sprite->SetSpriteName(name);
}

void BFKitchenUIDecorateObject::SetEditMode(bool editMode) {
  m_EditMode = editMode;
  m_Faded = false;
  ApplyState();
}

// Redraws everything from the current sale state. This also overrides an earlier HideSaleButton: a
// decoration on sale in edit mode wants its button again afterwards.
void BFKitchenUIDecorateObject::ApplyState() {
  const KitchenDecoState state = EntryState();
  engine::GameObject* self = GetGameObject();
  engine::Sprite* item = m_Item.Get();
  switch (state) {
    case KitchenDecoState::None:
      BFObjectUtil::SetActive(self, false);
      break;
    case KitchenDecoState::Open:
      // Grey and alpha are reset because the same object may have been drawn as on sale before it
      // was bought.
      BFObjectUtil::SetActive(self, true);
      if (item) {
        item->SetGrey(false);
        item->SetAlpha(1.0f);
      }
      m_SaleWanted = false;
      break;
    case KitchenDecoState::ReadyForSale:
      // Outside edit mode a decoration on sale is not part of the picture.
      BFObjectUtil::SetActive(self, m_EditMode);
      if (item) {
        item->SetGrey(true);
        item->SetAlpha(m_Faded ? kFadedAlpha : kForSaleAlpha);
      }
      // Outside edit mode this turns off the indicators too, since they also depend on
      // m_SaleWanted.
      m_SaleWanted = m_EditMode;
      break;
  }
  if (state == KitchenDecoState::None) m_SaleWanted = false;
  // Must be stored before UpdateAffordable, which judges by m_Shown and would otherwise use the
  // previous state.
  m_Shown = state;
  RefreshSaleButton();
  UpdateAffordable();
}

void BFKitchenUIDecorateObject::HideIndicators() {
  m_PastEdge = false;
  RefreshSaleButton();
}

// The three conditions exclude one another, so at most one of the button and the two indicators is
// active. Wanted and past the left edge, for example, shows the left indicator alone.
void BFKitchenUIDecorateObject::RefreshSaleButton() {
  // While pinned to an edge the button itself hides; with a bubble open neither shows.
  BFObjectUtil::SetActive(m_SaleButtonGroup.Get(), m_SaleWanted && !m_PastEdge);
  BFObjectUtil::SetActive(m_LeftIndicator.Get(), m_SaleWanted && m_PastEdge && m_PastLeft);
  BFObjectUtil::SetActive(m_RightIndicator.Get(), m_SaleWanted && m_PastEdge && !m_PastLeft);
}

void BFKitchenUIDecorateObject::UpdateEdgeIndicator(const engine::Transform& screen) {
  engine::GameObject* button = m_SaleButtonGroup.Get();
  // The test is on the decoration's own activity, not the button's: a pinned button is inactive,
  // yet its position must still be followed so that it can return when scrolled back into view.
  if (button == nullptr || m_Shown != KitchenDecoState::ReadyForSale || !m_EditMode ||
      !GetGameObject()->ActiveInHierarchy())
    return;
  const engine::Vector3 c = screen.InverseTransformPoint(button->GetTransform()->Position());
  const float buttonWidth = m_SaleButtonSprite ? static_cast<float>(m_SaleButtonSprite->Width()) : 0.0f;
  // The difference between the screen x of local points 1 and 0 is the horizontal scale, zoom
  // included. A button 100 wide at scale 1.5 has a half width of 100 * 0.5 * 1.5 = 75.
  const float half = buttonWidth * 0.5f *
                     (screen.InverseTransformPoint(GetTransform()->TransformPoint({1, 0, 0})).x -
                      screen.InverseTransformPoint(GetTransform()->Position()).x);
  const float edge = BFKitchenUI::DesignHalfWidth;
  // With the edge at 360 and a half width of 75, a centre at x = -320 reaches -395 and counts as
  // past the left edge. Crossing by any amount is enough. Left is tested first, so a button wider
  // than the screen never counts as both.
  const bool left = c.x - half < -edge, right = !left && c.x + half > edge;
  m_PastEdge = left || right;
  m_PastLeft = left;
  // Called before the early return below, so that a button back inside the edges replaces its
  // indicator.
  RefreshSaleButton();
  engine::GameObject* pinned = left ? m_LeftIndicator.Get() : (right ? m_RightIndicator.Get() : nullptr);
  if (pinned == nullptr) return;
  const engine::Widget* face = pinned->GetComponent<engine::Widget>();
  const float halfIndicator = face ? static_cast<float>(face->Width()) * 0.5f : 0.0f;
  // The indicator is moved in by half its width so that it lies wholly on screen: 80 wide at the
  // left edge gives -360 + 40 = -320. Its height follows the button's.
  const float x = left ? -edge + halfIndicator : edge - halfIndicator;
  pinned->GetTransform()->SetPosition(screen.TransformPoint({x, c.y, 0}));
}

// ActiveInHierarchy is also false when the decoration or a parent above it is hidden, whatever the
// indicator's own setting.
bool BFKitchenUIDecorateObject::IsLeftIndicatorShown() const {
  return m_LeftIndicator && m_LeftIndicator->ActiveInHierarchy();
}

bool BFKitchenUIDecorateObject::IsRightIndicatorShown() const {
  return m_RightIndicator && m_RightIndicator->ActiveInHierarchy();
}

void BFKitchenUIDecorateObject::OnClickIndicator() {
  if (m_Shown != KitchenDecoState::ReadyForSale || !m_PastEdge) return;
  if (m_OnIndicatorClick) m_OnIndicatorClick(m_DecoId);
}

// Stars equal to the price are enough. The result only greys the button: OnClickBuy does not
// consult m_Affordable, so the listener hears of presses on a grey button too.
void BFKitchenUIDecorateObject::UpdateAffordable() {
  const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  m_Affordable = m_Shown == KitchenDecoState::ReadyForSale && player != nullptr &&
                 BFKitchenDecoStates::SpendableStars(*player) >= Price();
  if (engine::Sprite* button = m_SaleButtonSprite.Get()) button->SetGrey(!m_Affordable);
}

void BFKitchenUIDecorateObject::UpdateUIStageCheckState() {
  // With the sale state unchanged only the star count can matter, and skipping ApplyState leaves a
  // button hidden by HideSaleButton hidden.
  if (IsSameKitchenDecoState())
    UpdateAffordable();
  else
    ApplyState();
}

bool BFKitchenUIDecorateObject::IsSameKitchenDecoState() const { return m_Shown == EntryState(); }

// Ignored for a decoration that is not on sale or outside edit mode, so callers may use it on any
// decoration.
void BFKitchenUIDecorateObject::ShowSaleButton() {
  if (m_Shown != KitchenDecoState::ReadyForSale || !m_EditMode) return;
  m_SaleWanted = true;
  RefreshSaleButton();
  UpdateAffordable();
}

// Takes the edge indicators away as well, because all three depend on m_SaleWanted.
void BFKitchenUIDecorateObject::HideSaleButton() {
  m_SaleWanted = false;
  RefreshSaleButton();
}

void BFKitchenUIDecorateObject::SetItemFaded(bool faded) {
  // Remembered in every state, so that a later ApplyState draws the item with the right alpha. Set
  // and SetEditMode clear it.
  m_Faded = faded;
  if (m_Shown == KitchenDecoState::ReadyForSale)
    if (engine::Sprite* item = m_Item.Get()) item->SetAlpha(faded ? kFadedAlpha : kForSaleAlpha);
}

bool BFKitchenUIDecorateObject::IsSaleButtonShown() const {
  // Pinned to an edge counts as not shown: the button itself cannot be pressed then.
  return m_SaleButtonGroup && m_SaleButtonGroup->ActiveInHierarchy();
}

bool BFKitchenUIDecorateObject::IsItemGrey() const { return m_Item && m_Item->IsGrey(); }

void BFKitchenUIDecorateObject::OnClickBuy() {
  // A button caught half-way through fading cannot be pressed.
  if (m_Shown != KitchenDecoState::ReadyForSale || !IsSaleButtonShown()) return;
  // An alpha of exactly 0.5 is refused too, matching the limit in IsIgnoredClickTarget. A missing
  // sprite does not block the press.
  if (m_SaleButtonSprite && m_SaleButtonSprite->Alpha() <= 0.5f) return;
  if (m_OnSaleClick) m_OnSaleClick(m_DecoId);
}

// ---- sale bubble -----------------------------------------------------------------------------

BFKitchenUISaleInfoButton* BFKitchenUISaleInfoButton::Bind(engine::GameObject& kitchen, std::string_view file) {
  engine::GameObject* root = BFLobbyTemplates::Part(kitchen, "SaleInfo", file);
  if (root == nullptr) return nullptr;
  auto* info = root->GetComponent<BFKitchenUISaleInfoButton>();
  if (info == nullptr) {
    engine::LogError("{}: \"SaleInfo\" needs the \"KitchenSaleInfo\" component", file);
    info = root->AddComponent<BFKitchenUISaleInfoButton>();
  }
  info->m_NameLabel = BFLobbyTemplates::PartComponent<engine::Label>(kitchen, "SaleInfo/Name", file);
  info->m_BuyButton = BFLobbyTemplates::Part(kitchen, "SaleInfo/Buy", file);
  info->m_BuySprite = BFLobbyTemplates::PartComponent<engine::Sprite>(kitchen, "SaleInfo/Buy", file);
  info->m_PriceLabel = BFLobbyTemplates::PartComponent<engine::Label>(kitchen, "SaleInfo/Buy/Price", file);
  return info;
}

void BFKitchenUISaleInfoButton::Awake() {
  // The buy button can be wired only once Bind has set m_BuyButton; an earlier call returns with
  // m_Bound still false.
  if (m_Bound || !m_BuyButton) return;
  m_Bound = true;
  if (auto* button = m_BuyButton->GetComponent<engine::Button>()) {
    engine::Ref<BFKitchenUISaleInfoButton> self(this);
    button->onClick.Add([self] {
      if (BFKitchenUISaleInfoButton* info = self.Get()) info->OnClickBuy();
    });
  }
}

// Shifts the bubble by exactly the overhang. With the edge at 360 and a half width of 150, x =
// -300 reaches -450, 90 too far, and becomes -210; x = 300 becomes 210 in the same way.
float BFKitchenUISaleInfoButton::ClampToScreen(float x, float halfWidth) {
  const float edge = BFKitchenUI::DesignHalfWidth;
  if (x - halfWidth < -edge) return x + (-edge - (x - halfWidth));
  if (x + halfWidth > edge) return x - ((x + halfWidth) - edge);
  return x;
}

float BFKitchenUISaleInfoButton::PlaceY(float decoY, float decoHeight, float bubbleHeight, float gap) {
  // The distance between the two centres: half of each height plus the gap. Heights 100 and 60
  // with gap 10 give 50 + 30 + 10 = 90, so a decoration at y = 200 puts the bubble at 110, and one
  // at y = 0 puts it at 90.
  const float o = gap + decoHeight * 0.5f + bubbleHeight * 0.5f;
  return decoY > 0 ? decoY - o : decoY + o;
}

void BFKitchenUISaleInfoButton::SetEventListener(std::function<void(uint32_t)> onBuy, std::function<void()> onClose) {
  m_OnBuy = std::move(onBuy);
  m_OnClose = std::move(onClose);
}

void BFKitchenUISaleInfoButton::Show(uint32_t decoId, engine::Vector3 local, float decoHeight) {
  m_DecoId = decoId;
  // The bubble's background is the object's own widget.
  const engine::Widget* back = GetGameObject()->GetComponent<engine::Widget>();
  const float width = back ? static_cast<float>(back->Width()) : 0.0f;
  const float height = back ? static_cast<float>(back->Height()) : 0.0f;
  const float x = ClampToScreen(local.x, width * 0.5f);
  GetTransform()->SetLocalPosition({x, PlaceY(local.y, decoHeight, height, m_Gap), 0});
  // Activated only after the move, so the bubble does not appear where it last stood.
  GetGameObject()->SetActive(true);

  std::shared_ptr<BFKitchenDecoData> row = Row(decoId);
  const int32_t price = row ? row->Price : 0;
  if (engine::Label* label = m_PriceLabel.Get()) label->SetText(std::to_string(price));
  if (engine::Label* label = m_NameLabel.Get()) label->SetText(row ? row->DisplayName : std::string());
  const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  // The row is tested explicitly because a missing one leaves the price at 0, which any star count
  // would meet.
  m_CanBuy = row && player && BFKitchenDecoStates::SpendableStars(*player) >= price;
  if (engine::Sprite* buy = m_BuySprite.Get()) buy->SetGrey(!m_CanBuy);
}

void BFKitchenUISaleInfoButton::Hide() { GetGameObject()->SetActive(false); }

// Id 0 stands for no decoration, and OnClickBuy ignores it. Plain Hide keeps the last id, which
// DecoID goes on reporting.
void BFKitchenUISaleInfoButton::HideAndClear() {
  Hide();
  m_DecoId = 0;
}

bool BFKitchenUISaleInfoButton::IsShown() const { return GetGameObject()->ActiveInHierarchy(); }

void BFKitchenUISaleInfoButton::OnClickBuy() {
  if (m_DecoId != 0 && m_OnBuy) m_OnBuy(m_DecoId);
}

// Clicks and drag starts share one handler, so beginning to scroll the kitchen closes the bubble
// just as a click elsewhere does. The returned ids are kept because OnDisable needs them to remove
// the listeners.
void BFKitchenUISaleInfoButton::OnEnable() {
  engine::InputSystem& input = engine::InputSystem::Get();
  engine::Ref<BFKitchenUISaleInfoButton> self(this);
  auto relay = [self](engine::GameObject* target) {
    if (BFKitchenUISaleInfoButton* info = self.Get()) info->OnGlobalClick(target);
  };
  m_ClickListener = input.onClick.Add(relay);
  m_DragListener = input.onDragStart.Add(relay);
}

void BFKitchenUISaleInfoButton::OnDisable() {
  engine::InputSystem& input = engine::InputSystem::Get();
  input.onClick.Remove(m_ClickListener);
  input.onDragStart.Remove(m_DragListener);
  m_ClickListener = m_DragListener = 0;
}

// Expects a non-null target, which OnGlobalClick has checked. For a decoration only the sale
// button object itself is exempt; a click on its item still closes the bubble.
bool BFKitchenUISaleInfoButton::IsIgnoredClickTarget(engine::GameObject* target) const {
  if (target->GetComponentInParent<BFPopupObject>() != nullptr) return true;
  // A sale button opens its own bubble in place of this one.
  if (const auto* deco = target->GetComponentInParent<BFKitchenUIDecorateObject>();
      deco && deco->m_SaleButtonGroup.Get() == target)
    return true;
  // A target without a widget is not ignored, so clicking it closes the bubble.
  const auto* widget = target->GetComponent<engine::Widget>();
  return widget != nullptr && widget->Alpha() <= 0.5f;
}

void BFKitchenUISaleInfoButton::OnGlobalClick(engine::GameObject* target) {
  if (target == nullptr || !IsShown()) return;
  // Walks up through the parents so that a click on any child counts as inside the bubble.
  for (engine::GameObject* o = target; o != nullptr; o = o->Parent())
    if (o == GetGameObject()) return;  // the bubble and its buy button
  if (IsIgnoredClickTarget(target)) return;
  // While input is locked the bubble stays open.
  if (BFInputLocker* locker = BFInputLocker::Instance(); locker && locker->IsLocking()) return;
  if (m_OnClose) m_OnClose();
}
