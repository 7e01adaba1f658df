/*
 * Builds the Shop tab's view from a registered template and ties it to the lobby through a
 * controller. The scene load step creates the view, hangs it under the lobby frame and fills it
 * with the two lists; entering the tab shows it, and purchase messages refresh it. Which list
 * shows is decided by the active flag of its parent object, and UpdateUIState follows that flag.
 * Until the view is loaded, or if it could not be made, the controller's calls do nothing.
 */
#include "game/lobby/field_shop_tab.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/lobby/lobby_messages.h"
#include "game/lobby/ui_field_main.h"
#include "game/popups/gold_shop_items.h"
#include "game/popups/popup_widgets.h"
#include "game/popups/translated_label.h"

// ---- view -----------------------------------------------------------------------------------

BFUIFieldContents_Shop* BFUIFieldContents_Shop::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIFieldContents_Shop>() : nullptr;
}

void BFUIFieldContents_Shop::Awake() {
  // A second pass would add a second click handler to the same button.
  if (m_Bound) return;
  m_Bound = true;
  const engine::Transform* more = GetTransform()->Find("More");
  auto* button = more ? more->GetGameObject()->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) return;
  // The handler keeps a reference and looks the tab up on each click, so it does nothing once the
  // reference yields no tab.
  engine::Ref<BFUIFieldContents_Shop> self(this);
  button->onClick.Add([self] {
    if (BFUIFieldContents_Shop* tab = self.Get()) tab->OnClickMoreOffers();
  });
}

// Points a copy's references at its own objects instead of those of the template it was copied
// from.
void BFUIFieldContents_Shop::RemapReferences(const engine::ObjectRemap& remap) {
  remap.Remap(m_ShopParent);
  remap.Remap(m_ShopSimpleParent);
  remap.Remap(m_Panel);
  remap.Remap(fullList);
  remap.Remap(simpleList);
}

bool BFUIFieldContents_Shop::Initialize() {
  // One existing list is enough to count as initialized, so a repeated call never builds a second
  // set.
  if (fullList.Get() || simpleList.Get()) return true;
  engine::Panel* panel = m_Panel.Get();
  // Shared by both lists. A missing parent falls back to the tab itself, and the list's panel goes
  // one depth above the tab's, so a tab panel at depth 10 puts the list at 11.
  auto place = [&](BFUIGoldShopItemList* list, engine::GameObject* parent) {
    list->SetParent(parent ? parent->GetTransform() : GetTransform());
    if (panel != nullptr) list->SetPanelDepth(panel->SortingOrder(), panel->UseSortingOrder(), panel->Depth() + 1);
    list->SetActiveLabelField(false);
    list->SetActiveLabelPopup(false);
  };
  if (BFUIGoldShopItemList* full = BFUIGoldShopItemList::Create()) {
    full->Initialize(true, false);
    full->SetScrollViewRegionW(m_ScrollPanelW);
    place(full, m_ShopParent.Get());
    full->InitShowType(GoldShopShowType::All);
    fullList = full;
  }
  if (BFUIGoldShopItemList* simple = BFUIGoldShopItemList::Create()) {
    simple->m_SimpleShowCount = SimpleShowCount;
    simple->Initialize(false, false);
    simple->SetScrollViewRegionW(m_ScrollPanelW);
    place(simple, m_ShopSimpleParent.Get());
    simple->InitShowType(GoldShopShowType::Simple);
    simpleList = simple;
  }
  // A missing list is only logged and the result is still true; UpdateUIState checks each list
  // before using it.
  if (!fullList.Get() || !simpleList.Get()) engine::LogError("lobby: the Shop tab's lists could not be made");
  return true;
}

void BFUIFieldContents_Shop::Show() {
  BFObjectUtil::SetActive(GetGameObject(), true);
  // Every visit starts with the short list, even if the full one was open when the tab was last
  // shown. The parents are switched before the refresh because UpdateUIState passes over a list
  // whose parent is inactive.
  BFObjectUtil::SetActive(m_ShopSimpleParent.Get(), true);
  BFObjectUtil::SetActive(m_ShopParent.Get(), false);
  BFObjectUtil::SetActive(GetTransform()->Find("More") ? GetTransform()->Find("More")->GetGameObject() : nullptr, true);
  UpdateUIState(true);
}

void BFUIFieldContents_Shop::Hide() { BFObjectUtil::SetActive(GetGameObject(), false); }

void BFUIFieldContents_Shop::Destroy() {
  Hide();
  BFObjectUtil::Destroy(GetGameObject());
}

void BFUIFieldContents_Shop::OnClickMoreOffers() {
  BFObjectUtil::SetActive(m_ShopSimpleParent.Get(), false);
  BFObjectUtil::SetActive(m_ShopParent.Get(), true);
  // The button stays hidden until the next Show brings it back.
  BFObjectUtil::SetActive(GetTransform()->Find("More") ? GetTransform()->Find("More")->GetGameObject() : nullptr,
                          false);
  UpdateUIState(true);
}

// Refreshes only the list whose parent is switched on. The other one may go stale, which is
// harmless because Show and OnClickMoreOffers refresh right after switching.
void BFUIFieldContents_Shop::UpdateUIState(bool reposition) {
  const engine::GameObject* full = m_ShopParent.Get();
  const engine::GameObject* simple = m_ShopSimpleParent.Get();
  if (BFUIGoldShopItemList* list = fullList.Get(); list && full && full->ActiveSelf()) list->UpdateUIState(reposition);
  if (BFUIGoldShopItemList* list = simpleList.Get(); list && simple && simple->ActiveSelf())
    list->UpdateUIState(reposition);
}

void BFUIFieldContents_Shop::RegisterTemplate() {
  engine::Resources::RegisterTemplate(TemplatePath, [](engine::GameObject& root) {
    using namespace bf_widgets;
    auto* tab = root.AddComponent<BFUIFieldContents_Shop>();
    SpriteChild(root, "Background", "white", 720, 1280, 0)->SetColor(engine::Color(0.98f, 0.9f, 0.8f, 1));
    auto* panel = Child(root, "Panel")->AddComponent<engine::Panel>();
    panel->SetDepth(BFUIFieldMain::PanelDepth);
    tab->m_Panel = panel;
    // Between the title bar and the tab buttons.
    tab->m_ScrollPanelW = 780.0f;
    tab->m_ShopSimpleParent = Child(root, "ShopSimpleParent", {0, -20, 0});
    tab->m_ShopParent = Child(root, "ShopParent", {0, -20, 0});
    // Awake, Show and OnClickMoreOffers find this button by the name "More", as a direct child of
    // the root; renaming it here means changing them too.
    engine::Button* more =
        ButtonChild(root, "More", "button_green", 300, 70, BFUIFieldMain::PanelDepth + 8, {0, -460, 0}, "");
    TranslatedCaption(more, BFUIGoldShopItemList::MoreOffersTextId);
    // Comes last so that the recursion reaches all the children made above.
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

// ---- controller -----------------------------------------------------------------------------

bool BFFieldShopController::OnInit() {
  // Paired with the call in OnRelease; both must name the same message.
  RegistReceiver(PurchaseDoneMessage::Id);
  return true;
}

void BFFieldShopController::OnRelease() {
  UnregistReceiver(PurchaseDoneMessage::Id);
  if (BFUIFieldContents_Shop* view = m_View.Get()) view->Destroy();
  // With the reference emptied, a later enter or message finds no view and is ignored.
  m_View = nullptr;
}

void BFFieldShopController::OnEnter(FieldContentsType /*previous*/) {
  if (BFUIFieldContents_Shop* view = m_View.Get()) view->Show();
}

void BFFieldShopController::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  // The function captures this controller, so the controller has to live until the load step has
  // run.
  functions.Add(SceneLoadHandler("BFFieldShopController.LoadView",
                                 [this](SceneLoadArgs args) { return LoadView(std::move(args)); }));
}

engine::Routine BFFieldShopController::LoadView(SceneLoadArgs /*args*/) {
  BFUIFieldContents_Shop* view = BFUIFieldContents_Shop::Create();
  if (view != nullptr) {
    BFUIFieldMain* frame = GetFieldMain();
    if (engine::Transform* parent = frame ? frame->GetFieldContentsParent(FieldContentsType::Shop) : nullptr)
      view->SetParent(parent);
    // Runs after the parent is set and before the view is stored, so the controller never holds a
    // view without its lists having been attempted.
    view->Initialize();
    m_View = view;
  } else {
    engine::LogError("lobby: the Shop tab's screen could not be made");
  }
  // Makes this function a coroutine and lets the load step end a frame after the view was built.
  co_await engine::NextFrame{};
}

void BFFieldShopController::OnMessageProc(const BFUIMessagePtr& message) {
  if (message == nullptr || message->MessageId() != PurchaseDoneMessage::Id) return;
  const auto* done = dynamic_cast<const PurchaseDoneMessage*>(message.get());
  if (BFUIFieldContents_Shop* view = m_View.Get(); view && done) view->UpdateUIState(done->IsOnlyOneOffer);
}
