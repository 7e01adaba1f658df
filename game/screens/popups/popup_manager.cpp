/*
 * Show drives everything here: it finds or creates the popup of the request's kind, finishes a
 * close still running, sets the panel depths, hands over the request and then shows the popup.
 * m_Popups keeps one popup per kind, m_OpenList the open ones in order, and m_Lift the depth
 * already added to each, so that later shows add only the difference. SetRoot must come before
 * Show, and Instance finds this manager only after Register. A closing popup reports back through
 * the callback given to it in Create.
 */
#include "game/screens/popups/popup_manager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/resources.h"
#include "engine/ui/panel.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/toolkit/ui_loading.h"

// The kind's value is the index into this table, so the names must stay in the order of
// BFPopupType, and a new kind needs its name at the same position. Value 8 gives "Common".
std::string_view BFPopupTemplateName(BFPopupType type) {
  static constexpr std::string_view names[] = {"",
                                               "AdsBuyInduce",
                                               "AppEvaluateRequest",
                                               "BuyStarTicket",
                                               "BuyStarTicketResult",
                                               "BoostShop",
                                               "CashShopGetResult",
                                               "Cheat",
                                               "Common",
                                               "CommonAutoHide",
                                               "CommonAutoHideEx",
                                               "ConsumeItemShop",
                                               "ConsumeItemExplain",
                                               "DataSync",
                                               "DailyReward",
                                               "Error",
                                               "FreePresent",
                                               "EUGDPR",
                                               "GameServiceCenter",
                                               "GoldShop",
                                               "IngameClearNew",
                                               "IngameEnter",
                                               "IngameEnter_noweapon",
                                               "IngameFailed",
                                               "IngamePause",
                                               "ItemChestReward",
                                               "ItemGetResult",
                                               "ItemListGetResult",
                                               "KitchenExplain",
                                               "QuestInfo",
                                               "Roulette",
                                               "SelectLanguageConfirm",
                                               "SelectLanguageList",
                                               "Setting",
                                               "StaminaShort",
                                               "StarChestSeasonComplete",
                                               "Terms",
                                               "WeaponInfo"};
  const auto index = static_cast<int32_t>(type);
  // Refuses values of 0 or less and of MaxCount or more before the table is read.
  if (index <= 0 || index >= static_cast<int32_t>(BFPopupType::MaxCount)) return {};
  return names[index];
}

// ---- registry -------------------------------------------------------------------------------

BFPopupPrefabRegistry::BFPopupPrefabRegistry() {
  // Starts at 1 because entry 0 has no name. Value 8 leads to "Prefab/UI/Popup/UIPopup_Common".
  for (int32_t i = 1; i < static_cast<int32_t>(BFPopupType::MaxCount); ++i) {
    const auto type = static_cast<BFPopupType>(i);
    m_Paths[type] = "Prefab/UI/Popup/UIPopup_" + std::string(BFPopupTemplateName(type));
  }
}

const std::string& BFPopupPrefabRegistry::PathOf(BFPopupType type) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  auto it = m_Paths.find(type);
  return it == m_Paths.end() ? none : it->second;
}

BFPopupObject* BFPopupPrefabRegistry::InstantiatePopup(BFPopupType type) const {
  const std::string& path = PathOf(type);
  if (path.empty()) return nullptr;
  engine::GameObject* original = engine::Resources::Load(path);
  if (!original) return nullptr;
  engine::GameObject* copy = BFObjectUtil::Instantiate(original);
  if (!copy) return nullptr;
  // CloseSequence uses the object's name as the key of its input lock, so the copy's name matters
  // beyond display.
  copy->SetName(original->GetName());
  auto* popup = copy->GetComponent<BFPopupObject>();
  // A template without a popup component is of no use: its copy is destroyed so that it does not
  // stay in the scene, and nullptr is returned.
  if (!popup) BFObjectUtil::Destroy(copy);
  return popup;
}

// ---- manager --------------------------------------------------------------------------------

BFPopupManager* BFPopupManager::Instance() { return BFSingleton<BFPopupManager>::Instance(); }

bool BFPopupManager::Register() {
  if (!BFSingleton<BFPopupManager>::Instance()) {
    // shared_from_this requires that a shared_ptr already owns this manager. m_Registered marks
    // the instance that took the place; ReleaseAll does nothing on any other.
    BFSingleton<BFPopupManager>::SetInstance(shared_from_this());
    m_Registered = true;
  }
  return true;
}

bool BFPopupManager::SetRoot(engine::Transform* root) {
  // A null root is refused and leaves the earlier one in place.
  if (!root) return false;
  m_Root = engine::Ref<engine::GameObject>(root->GetGameObject());
  return true;
}

engine::Transform* BFPopupManager::Root() const {
  engine::GameObject* root = m_Root.Get();
  return root ? root->GetTransform() : nullptr;
}

BFPopupObject* BFPopupManager::GetPopup(BFPopupType type) const {
  auto it = m_Popups.find(type);
  return it == m_Popups.end() ? nullptr : it->second.Get();
}

// Makes the popup, puts it under the root and binds it to this manager; Show calls it only when
// the kind has no popup yet.
BFPopupObject* BFPopupManager::Create(BFPopupType type) {
  BFPopupObject* popup = m_Registry.InstantiatePopup(type);
  if (!popup) return nullptr;
  popup->SetParent(Root());
  // IsShow reads the active state, so a fresh popup must be inactive or Show would take its first
  // request for a refresh.
  popup->GetGameObject()->SetActive(false);
  m_Popups[type] = engine::Ref<BFPopupObject>(popup);
  if (!popup->Initialize([this](BFPopupObject* closed) { OnPopupClosed(closed); })) return nullptr;
  return popup;
}

namespace {
// The depth a popup's panels must be lifted by to draw over the loading screen, 0 when it is not
// up. The start checks ask their questions while the loading screen still covers the scene.
int LoadingLift() {
  BFUILoading* loading = BFUILoading::Get();
  // A loading screen that exists but is not active in the scene covers nothing and needs no lift.
  if (!loading || !loading->GetGameObject()->ActiveInHierarchy()) return 0;
  const engine::Panel* cover = loading->GetGameObject()->GetComponent<engine::Panel>();
  // With the cover at key 30 the lift is 31, so even a panel that starts at key 0 ends up above
  // it.
  return cover ? cover->OrderKey() + 1 : 0;
}

// The lowest and highest order keys of a popup's panels; empty when it has none.
std::optional<std::pair<int, int>> PanelKeys(const BFPopupObject& popup) {
  std::optional<std::pair<int, int>> keys;
  for (const engine::Panel* panel : popup.GetGameObject()->GetComponentsInChildren<engine::Panel>(true)) {
    const int key = panel->OrderKey();
    // The first panel sets both ends and later ones widen them: keys 5, 9, 3 give (5, 5), (5, 9),
    // (3, 9).
    keys = keys ? std::pair{std::min(keys->first, key), std::max(keys->second, key)} : std::pair{key, key};
  }
  return keys;
}
}  // namespace

// Works out the lift the popup should have now, compares it with the lift it already has and moves
// the panels by the difference, so showing a popup again does not raise it a little more each
// time.
void BFPopupManager::LiftForShow(BFPopupType type, BFPopupObject& popup, bool comingUp) {
  Lift& current = m_Lift[type];
  // A refresh keeps its place among the popups, but the loading part is measured anew each time,
  // as the loading screen may have come or gone since.
  Lift wanted{LoadingLift(), comingUp ? 0 : current.stack};
  const std::optional<std::pair<int, int>> own = PanelKeys(popup);
  if (!own) return;
  if (comingUp) {
    // Its keys as its template has them.
    const int base = own->first - current.Total();
    for (const auto& [otherType, ref] : m_Popups) {
      const BFPopupObject* other = ref.Get();
      if (other == nullptr || other == &popup || !other->IsShow()) continue;
      const std::optional<std::pair<int, int>> keys = PanelKeys(*other);
      if (!keys) continue;
      // A popup of a higher layer (a toast over dialogs) stays above.
      auto lift = m_Lift.find(otherType);
      // Layers are compared by template keys, without the lift. A dialog of base 5 lifted by 40
      // sits at 45 and would otherwise pass for a higher layer than a popup of base 20.
      const int otherBase = keys->first - (lift == m_Lift.end() ? 0 : lift->second.Total());
      if (otherBase > base) continue;
      // Finds the smallest stack lift that clears the other popup's highest key. With base 5, no
      // loading lift and the other at keys 5 to 8, it is 8 + 1 - 5 = 4, which puts the lowest
      // panel at 9. A loading lift of 11 already clears it: the result is -7 and the stack stays
      // as it was.
      wanted.stack = std::max(wanted.stack, keys->second + 1 - base - wanted.loading);
    }
  }
  const int delta = wanted.Total() - current.Total();
  // Writes through the reference into m_Lift, so the delta must be taken before this line.
  current = wanted;
  if (delta == 0) return;
  for (engine::Panel* panel : popup.GetGameObject()->GetComponentsInChildren<engine::Panel>(true)) {
    // The delta can be negative: a lift going from 11 to 4 lowers the panels by 7. All panels move
    // by the same amount, which keeps their order within the popup.
    panel->SetDepth(panel->Depth() + delta);
    if (panel->UseSortingOrder()) panel->SetSortingOrder(panel->SortingOrder() + delta);
  }
}

// Returns false without a root, without a request, for kind None, when the popup cannot be made,
// or when the popup refuses the request.
bool BFPopupManager::Show(std::shared_ptr<BFPopupRequest> request) {
  if (!Root() || !request || request->PopupType() == BFPopupType::None) return false;
  const BFPopupType type = request->PopupType();
  BFPopupObject* popup = GetPopup(type);
  if (!popup && !(popup = Create(type))) return false;
  // A popup still closing would hide itself (and answer the new request) when its close ends:
  // the close finishes now, with the answer it would have given, and the request shows anew.
  popup->FinishPendingClose();
  // Read after the pending close is finished: until then a closing popup is still active and would
  // count as showing.
  const bool wasShowing = popup->IsShow();
  LiftForShow(type, *popup, !wasShowing);
  popup->SetData(std::move(request));
  if (!wasShowing) {
    // Keeps a popup from standing in the open list twice, which would make OpenCount too high.
    if (std::none_of(m_OpenList.begin(), m_OpenList.end(),
                     [popup](const engine::Ref<BFPopupObject>& r) { return r.Get() == popup; }))
      m_OpenList.emplace_back(popup);
    // The popup is already in the open list while its OnShow runs, so counts asked for there
    // include it; a refusal takes it out again.
    if (popup->Show()) return true;
    RemoveFromOpenList(popup);
    return false;
  }
  // A refresh keeps the popup's old position in the open list, so it does not become the top
  // popup.
  if (popup->Show()) return true;
  RemoveFromOpenList(popup);
  return false;
}

bool BFPopupManager::ClosePopup(BFPopupType type) {
  BFPopupObject* popup = GetPopup(type);
  if (!popup || !popup->IsShow()) return false;
  popup->CloseNoResponse();
  return true;
}

bool BFPopupManager::CloseAll() {
  // Goes over m_Popups and not m_OpenList, because each close erases from m_OpenList through
  // OnPopupClosed and would invalidate a loop over it.
  for (auto& [type, ref] : m_Popups)
    if (BFPopupObject* popup = ref.Get(); popup && popup->IsShow()) popup->CloseNoResponse();
  return true;
}

bool BFPopupManager::IsShowing(BFPopupType type) const {
  BFPopupObject* popup = GetPopup(type);
  return popup && popup->IsShow();
}

BFPopupType BFPopupManager::TopPopupType() const {
  // Searches from the newest entry back and skips references that no longer lead to a popup.
  for (auto it = m_OpenList.rbegin(); it != m_OpenList.rend(); ++it)
    if (BFPopupObject* popup = it->Get()) return popup->PopupType();
  return BFPopupType::MaxCount;
}

// Unlike UpdateUI, this also reaches a popup that has been made but is hidden.
bool BFPopupManager::UpdateDirect(BFPopupType type, const std::shared_ptr<BFPopupRequest>& request) {
  BFPopupObject* popup = GetPopup(type);
  if (!popup) return false;
  popup->UpdateDirect(request);
  return true;
}

bool BFPopupManager::UpdateUI(BFPopupType type) {
  BFPopupObject* popup = GetPopup(type);
  if (!popup || !popup->IsShow()) return false;
  popup->UpdateUI();
  return true;
}

// Also clears out empty references, so they do not add to OpenCount.
void BFPopupManager::RemoveFromOpenList(BFPopupObject* popup) {
  std::erase_if(m_OpenList, [popup](const engine::Ref<BFPopupObject>& r) { return !r || r.Get() == popup; });
}

// Popups call this at the start of a close, before they hide and answer, so an answer handler
// already sees the lowered count.
void BFPopupManager::OnPopupClosed(BFPopupObject* popup) { RemoveFromOpenList(popup); }

void BFPopupManager::ReleaseAll() {
  // Makes a second call, or a call on a manager that never took the place, do nothing.
  if (!m_Registered) return;
  // The program's share may be the last one; this call finishes first.
  std::shared_ptr<BFPopupManager> keep = shared_from_this();
  if (BFSingleton<BFPopupManager>::Instance() == this) BFSingleton<BFPopupManager>::SetInstance(nullptr);
  m_Root = {};
  // Release stops a close still running and drops the callback that holds a pointer to this
  // manager, so it must come before the references are cleared.
  for (auto& [type, ref] : m_Popups)
    if (BFPopupObject* popup = ref.Get()) popup->Release();
  m_Popups.clear();
  m_OpenList.clear();
  m_Registered = false;
}
