#include "game/screens/popups/ingame_enter_popup.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/shared_random.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/game_constants.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/data/tutorial_records.h"
#include "game/player/account_logic.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/player/reward_grant.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/rules/model/mission_target.h"
#include "game/screens/common/weapon_item_object.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/screens/popups/tutorial_triggers.h"
#include "game/services/economy_analytics.h"
#include "game/services/reward_ads_helper.h"
#include "game/stage/stage_launcher.h"
#include "game/toolkit/transform_util.h"
#include "game/toolkit/ui_object_factory.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

namespace {

BFPlayerState* Player() { return BFSingleton<BFPlayerState>::Instance(); }
BFItemModule* Items() {
  BFPlayerState* player = Player();
  return player != nullptr ? player->GetModule<BFItemModule>() : nullptr;
}
const BFContentsCommonCategory* Contents() { return BFSingleton<BFContentsCommonCategory>::Instance(); }
int32_t UseBoostStartLevel() { return Contents() != nullptr ? Contents()->UseBoostStartLevel : 0; }

uint32_t EquipWeaponUid() {
  const BFPlayerState* player = Player();
  return player != nullptr ? BFProgressQuery::EquipWeaponUid(*player) : 0;
}

using bf_ref::At;
using bf_ref::ObjectAt;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  BFObjectUtil::SetActive(object.Get(), active);
}
void SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& o : objects) SetActive(o, active);
}

void ClickOn(engine::GameObject* object, std::function<void()> click) {
  if (object == nullptr) return;
  if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Add(std::move(click));
}

constexpr const char* kWeaponsFile = "ui/popups/ingame_enter.json";
constexpr const char* kNoWeaponFile = "ui/popups/ingame_enter_noweapon.json";
constexpr const char* kBoostFile = "ui/popups/ingame_enter_boost.json";
constexpr const char* kWeaponCellFile = "ui/popups/ingame_enter_weapon.json";

// The rows a stage's mission icons are made from.
std::shared_ptr<const BFStageData> StageOfField(const BFFieldData* field) {
  return field != nullptr ? BFStageLauncher::FindStage(field->StageMapUID) : nullptr;
}

const BFFieldData* DailyField(::DailyFieldType type, int32_t level) {
  const BFFieldCategory* fields = BFSingleton<BFFieldCategory>::Instance();
  return fields != nullptr ? fields->GetDailyFieldByLevel(static_cast<int32_t>(type), level) : nullptr;
}

// A copy of the template through the resource cache, else straight from the resources (the
// cache has no loader before boot installs one).
template <class T>
T* MakeFrom(const char* path) {
  if (T* made = BFUIObjectFactory::Create<T>(path)) return made;
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(path));
  return copy != nullptr ? copy->GetComponent<T>() : nullptr;
}

BFIngameEnterPopupBase::BoostShopOpener& BoostShop() {
  static BFIngameEnterPopupBase::BoostShopOpener opener;
  return opener;
}
BFIngameEnterPopupBase::WeaponInfoOpener& WeaponInfo() {
  static BFIngameEnterPopupBase::WeaponInfoOpener opener;
  return opener;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Booster slot

BFPopup_IngameEnterBoostInfo* BFPopup_IngameEnterBoostInfo::Create() {
  return MakeFrom<BFPopup_IngameEnterBoostInfo>(TemplatePath);
}

void BFPopup_IngameEnterBoostInfo::RegisterTemplate() {
  RegisterUiTemplateFile(kBoostFile, TemplatePath, [](engine::GameObject& root) {
    auto* slot = root.AddComponent<BFPopup_IngameEnterBoostInfo>();
    slot->m_BoostIconSprite = At<engine::Sprite>(root, "Icon");
    slot->m_CountLabel = At<engine::Label>(root, "UnLock/Count");
    slot->m_CheckSprite = ObjectAt(root, "Check");
    slot->m_FreeSpriteGroup = ObjectAt(root, "Free");
    slot->m_LockObject = ObjectAt(root, "Lock");
    slot->m_UnLockObject = ObjectAt(root, "UnLock");
    slot->m_GraySpriteList = {At<engine::Sprite>(root, "Back"), slot->m_BoostIconSprite};
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

bool BFPopup_IngameEnterBoostInfo::Initialize(uint32_t boostUid) {
  m_BoostUID = boostUid;
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData> row = items != nullptr ? items->GetItemByUID(boostUid) : nullptr;
  if (engine::Sprite* icon = m_BoostIconSprite.Get(); icon != nullptr && row != nullptr && !row->IconSprite.empty()) {
    if (!row->IconAtlas.empty()) icon->SetAtlas(std::string_view(row->IconAtlas));
    icon->SetSpriteName(row->IconSprite);
  }
  engine::Transform* back = GetTransform()->Find("Back");
  if (engine::Button* button = back != nullptr ? back->GetGameObject()->GetComponent<engine::Button>() : nullptr) {
    engine::Ref<BFPopup_IngameEnterBoostInfo> self(this);
    button->onClick.Add([self] {
      if (BFPopup_IngameEnterBoostInfo* slot = self.Get()) slot->OnClickEnter();
    });
  }
  return true;
}

void BFPopup_IngameEnterBoostInfo::SetParent(engine::Transform* parent) {
  BFTransformUtil::AttachChild(parent, GetTransform());
}

void BFPopup_IngameEnterBoostInfo::ResetInfo() {
  m_IsUse = false;
  m_IsFree = false;
}

void BFPopup_IngameEnterBoostInfo::SetFree() {
  m_IsUse = false;
  m_IsFree = true;
  UpdateUIState();
}

int32_t BFPopup_IngameEnterBoostInfo::OwnedCount() const {
  const BFItemModule* items = Items();
  const ItemCount* line = items != nullptr ? items->GetItem(m_BoostUID) : nullptr;
  return line != nullptr ? line->Count : 0;
}

void BFPopup_IngameEnterBoostInfo::UpdateUIState() {
  const int32_t count = OwnedCount();
  if (engine::Label* label = m_CountLabel.Get()) label->SetText(count <= 0 ? "+" : std::to_string(count));
  BFObjectUtil::SetActive(m_CheckSprite.Get(), m_IsUse || m_IsFree);
  BFObjectUtil::SetActive(m_FreeSpriteGroup.Get(), m_IsFree);
  const bool unlocked = BFProgressQuery::IsBoostUnlocked();
  BFObjectUtil::SetActive(m_LockObject.Get(), !unlocked);
  BFObjectUtil::SetActive(m_UnLockObject.Get(), unlocked);
  for (const auto& sprite : m_GraySpriteList)
    if (engine::Sprite* s = sprite.Get()) s->SetGrey(!unlocked);
}

void BFPopup_IngameEnterBoostInfo::OnClickEnter() {
  if (m_IsFree) return;
  if (!BFProgressQuery::IsBoostUnlocked()) {
    BFPopupHelper::ShowUnlockLevelToast(UseBoostStartLevel() + 1);
    return;
  }
  if (OwnedCount() > 0) {
    m_IsUse = !m_IsUse;
    UpdateUIState();
    return;
  }
  engine::Ref<BFPopup_IngameEnterBoostInfo> self(this);
  BFIngameEnterPopupBase::OpenBoostShop(m_BoostUID, [self] {
    if (BFPopup_IngameEnterBoostInfo* slot = self.Get()) slot->UpdateUIState();
  });
}

// ---------------------------------------------------------------------------------------------
// Weapon cell

BFPopup_IngameEnterWeaponItem* BFPopup_IngameEnterWeaponItem::Create() {
  return MakeFrom<BFPopup_IngameEnterWeaponItem>(TemplatePath);
}

void BFPopup_IngameEnterWeaponItem::RegisterTemplate() {
  RegisterUiComponent("IngameEnterWeaponCell", [](engine::GameObject& object, UiFieldReader& r) {
    return r.Number("modelDepth", object.AddComponent<BFPopup_IngameEnterWeaponItem>()->m_ModelDepth, true);
  });
  RegisterUiTemplateFile(kWeaponCellFile, TemplatePath, [](engine::GameObject& root) {
    auto* cell = root.GetComponent<BFPopup_IngameEnterWeaponItem>();
    if (cell == nullptr) {
      engine::LogError("{}: the root needs the \"IngameEnterWeaponCell\" component", kWeaponCellFile);
      cell = root.AddComponent<BFPopup_IngameEnterWeaponItem>();
    }
    cell->m_ModelTransform = ObjectAt(root, "Model");
    cell->m_SelectUIGroup = ObjectAt(root, "Select");
    cell->m_DailyFreeGroup = ObjectAt(root, "DailyFree");
    cell->m_PriceGroup = ObjectAt(root, "Price");
    cell->m_PriceLabel = At<engine::Label>(root, "Price/Label");
    cell->m_SaleGroup = ObjectAt(root, "Sale");
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

void BFPopup_IngameEnterWeaponItem::SetParent(engine::Transform* parent) {
  BFTransformUtil::AttachChild(parent, GetTransform());
}

void BFPopup_IngameEnterWeaponItem::SetWeapon(uint32_t uid) {
  m_WeaponID = uid;
  RebuildVisual();
}

// The weapon's picture, its icon from the item row; a row without an icon shows nothing.
void BFPopup_IngameEnterWeaponItem::RebuildVisual() {
  if (BFWeaponItemObject* old = m_Visual.Get()) BFObjectUtil::DeactivateAndDestroy(old->GetGameObject());
  m_Visual = {};
  engine::GameObject* parent = m_ModelTransform.Get();
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData> row = items != nullptr ? items->GetItemByUID(m_WeaponID) : nullptr;
  if (parent == nullptr || row == nullptr || row->IconSprite.empty()) return;
  BFWeaponItemObject* visual = BFWeaponItemObject::Create(m_WeaponID);
  if (visual == nullptr) return;
  visual->SetParent(parent->GetTransform());
  visual->SetDepth(m_ModelDepth);
  visual->SetActiveGlow(false);
  visual->SetActiveSkillBehaviourGroup(false);
  m_Visual = visual;
}

void BFPopup_IngameEnterWeaponItem::SetSelect(bool selected) {
  BFObjectUtil::SetActive(m_SelectUIGroup.Get(), selected);
}
bool BFPopup_IngameEnterWeaponItem::IsSelected() const {
  const engine::GameObject* o = m_SelectUIGroup.Get();
  return o != nullptr && o->ActiveSelf();
}

const ItemCount* BFPopup_IngameEnterWeaponItem::Entry() const {
  const BFItemModule* items = Items();
  return m_HasData && items != nullptr ? items->GetItem(m_WeaponID) : nullptr;
}

void BFPopup_IngameEnterWeaponItem::UpdateData(uint32_t forcedWeaponUid) {
  m_HasData = true;
  m_IsDailyFreeWeapon = forcedWeaponUid == 0 && BFProgressQuery::IsDailyFreeWeapon(m_WeaponID);
  m_ForcedWeaponUID = forcedWeaponUid;
}

bool BFPopup_IngameEnterWeaponItem::IsItemHas() const {
  const ItemCount* e = Entry();
  return e != nullptr && e->IsOwnedWeapon();
}
bool BFPopup_IngameEnterWeaponItem::IsCanSelect() const {
  return Entry() != nullptr && (m_IsDailyFreeWeapon || IsItemHas());
}
int32_t BFPopup_IngameEnterWeaponItem::BuyPrice() const {
  const ItemCount* e = Entry();
  return e != nullptr ? e->GetterShopPrice : 0;
}
uint32_t BFPopup_IngameEnterWeaponItem::GetterShopItemUID() const {
  const ItemCount* e = Entry();
  return e != nullptr ? e->GetterShopItemUID : 0;
}
std::string BFPopup_IngameEnterWeaponItem::Name() const {
  const ItemCount* e = Entry();
  return e != nullptr && e->ItemData != nullptr ? e->ItemData->Name : std::string();
}

bool BFPopup_IngameEnterWeaponItem::IsGreyed() const {
  if (m_ForcedWeaponUID != 0) return m_WeaponID != m_ForcedWeaponUID;
  return !IsCanSelect();
}

void BFPopup_IngameEnterWeaponItem::UpdateUIState() {
  BFObjectUtil::SetActive(m_DailyFreeGroup.Get(), m_IsDailyFreeWeapon);
  if (BFWeaponItemObject* visual = m_Visual.Get()) visual->SetGrayScale(IsGreyed());
  BFObjectUtil::SetActive(m_PriceGroup.Get(), !IsCanSelect());
  BFObjectUtil::SetActive(m_SaleGroup.Get(), BFProgressQuery::IsWeaponOnSale(m_WeaponID));
  if (engine::Label* label = m_PriceLabel.Get())
    label->SetText(BFUtil::FormatThousands(BFProgressQuery::GetWeaponPrice(m_WeaponID, BuyPrice())));
}

int32_t BFPopup_IngameEnterWeaponItem::GetSortPoint(uint32_t freeWeaponUid) const {
  const ItemCount* e = Entry();
  const int32_t order = e != nullptr ? e->UIOrderPoint : 0;
  if (freeWeaponUid != 0 && m_WeaponID == freeWeaponUid) return 500;
  if (m_ForcedWeaponUID != 0 && m_WeaponID == m_ForcedWeaponUID) return 400;
  if (e != nullptr && e->IsOwnedWeapon()) return order + 100;
  if (m_IsDailyFreeWeapon) return 300;
  if (BFProgressQuery::IsWeaponOnSale(m_WeaponID)) return 200;
  return order;
}

void BFPopup_IngameEnterWeaponItem::OnClickItem() {
  if (m_Click && BFProgressQuery::IsSkillUnlocked()) m_Click(this);
}

void BFPopup_IngameEnterWeaponItem::OnClickExplain() {
  engine::Ref<BFPopup_IngameEnterWeaponItem> self(this);
  BFIngameEnterPopupBase::OpenWeaponInfo(m_WeaponID, [self] {
    if (BFPopup_IngameEnterWeaponItem* cell = self.Get()) cell->UpdateUIState();
  });
}

// ---------------------------------------------------------------------------------------------
// Both popups

void BFIngameEnterPopupBase::SetBoostShopOpener(BoostShopOpener opener) { BoostShop() = std::move(opener); }
void BFIngameEnterPopupBase::SetWeaponInfoOpener(WeaponInfoOpener opener) { WeaponInfo() = std::move(opener); }

void BFIngameEnterPopupBase::OpenBoostShop(uint32_t boostUid, std::function<void()> done) {
  if (BoostShopOpener opener = BoostShop()) return opener(boostUid, std::move(done));
  engine::LogInfo("BFPopup_IngameEnter: no booster shop to offer booster {}", boostUid);
}

void BFIngameEnterPopupBase::OpenWeaponInfo(uint32_t weaponUid, std::function<void()> done) {
  if (WeaponInfoOpener opener = WeaponInfo()) return opener(weaponUid, std::move(done));
  engine::LogInfo("BFPopup_IngameEnter: no weapon info to show weapon {}", weaponUid);
}

void BFIngameEnterPopupBase::Bind(engine::GameObject& root, const char* path,
                                  std::function<void(BFIngameEnterPopupBase&)> click,
                                  engine::Ref<BFIngameEnterPopupBase> self) {
  engine::Transform* t = root.GetTransform()->Find(path);
  ClickOn(t != nullptr ? t->GetGameObject() : nullptr, [self, click] {
    if (BFIngameEnterPopupBase* popup = self.Get()) click(*popup);
  });
}

bool BFIngameEnterPopupBase::OnInitialize() {
  engine::GameObject& root = *GetGameObject();
  m_LevelNameLabel = At<engine::Label>(root, "Window/Title");
  m_InfiniteMissionGroup = ObjectAt(root, "Window/InfiniteMission");
  m_MissionIconGroup = At<BFUIMissionIconGroup>(root, "Window/Missions");
  m_BoostItemGrid = At<engine::Grid>(root, "Window/Boosts");
  m_CloseBtnGroup = ObjectAt(root, "Window/CloseGroup");
  m_FreeBoostBtnGroup = ObjectAt(root, "Window/FreeBoost");
  m_NotFreeBoostBtnGroup = ObjectAt(root, "Window/NotFreeBoost");
  m_PopupLockBGSprite = ObjectAt(root, "LockBG");
  m_PlayBtn_NormalContainer = {ObjectAt(root, "Window/Play/Normal")};
  m_PlayBtn_HardContainer = {ObjectAt(root, "Window/Play/Hard")};
  m_PlayBtn_InfiniteContainer = {ObjectAt(root, "Window/Play/Infinite")};
  if (engine::Ref<engine::GameObject> daily = ObjectAt(root, "Window/Play/Daily")) m_PlayBtn_DailyContainer = {daily};

  engine::Ref<BFIngameEnterPopupBase> self(this);
  for (const char* play : {"Window/Play/Normal", "Window/Play/Hard", "Window/Play/Infinite", "Window/Play/Daily"})
    Bind(
        root, play, [](BFIngameEnterPopupBase& p) { p.OnClickPlay(); }, self);
  Bind(
      root, "Window/CloseGroup/Close", [](BFIngameEnterPopupBase& p) { p.OnClick_Close(); }, self);
  Bind(
      root, "Window/FreeBoost/Button", [](BFIngameEnterPopupBase& p) { p.OnClickFreeBoost(); }, self);

  m_BoostSlots.clear();
  engine::Transform* grid = m_BoostItemGrid ? m_BoostItemGrid.Get()->GetTransform() : root.GetTransform();
  for (size_t i = 0; i < GameConstants::BoostItemUIDList.size(); ++i) {
    BFPopup_IngameEnterBoostInfo* slot = BFPopup_IngameEnterBoostInfo::Create();
    if (slot == nullptr) {
      engine::LogWarning("BFPopup_IngameEnter: the booster slot template is missing");
      break;
    }
    slot->GetGameObject()->SetName(fmt::format("{:04d}", i));
    slot->Initialize(GameConstants::BoostItemUIDList[i]);
    slot->SetParent(grid);
    slot->SetFocusObjectName(fmt::format("IngameEnterBoost{}", i));
    m_BoostSlots.emplace_back(slot);
  }
  if (engine::Grid* g = m_BoostItemGrid.Get()) g->Reposition();
  return true;
}

void BFIngameEnterPopupBase::BeginShow(Shown shown) {
  m_Shown = std::move(shown);
  m_PlayPending = false;
  m_OfferFreeBoost = m_Shown.OfferFreeBoost && BFProgressQuery::BestClearStageLevel() >= UseBoostStartLevel() &&
                     (BFAccountLogic::HeartCount() > 0 || BFAccountLogic::IsFreeHeartTime());
}

void BFIngameEnterPopupBase::GiveTutorialFreeBoost() {
  m_OfferFreeBoost = false;
  if (!m_BoostSlots.empty())
    if (BFPopup_IngameEnterBoostInfo* first = m_BoostSlots.front().Get()) first->SetFree();
  UpdateFreeBoostButtons();
}

void BFIngameEnterPopupBase::EndShow() {
  BFUIGoodsInfo::PushCurrGoodsInfoType();
  BFUIGoodsInfo::SetGoodsInfoType(GoodsInfoType::ShowStaminaAndGold);
  BFUIGoodsInfo::SyncCurrGold();
  LogPopupEvent(ShowEventName);
}

void BFIngameEnterPopupBase::OnHide() { BFUIGoodsInfo::PopLastGoodsInfoType(); }

void BFIngameEnterPopupBase::LogPopupEvent(const char* eventName) const {
  if (IsDaily())
    BFEconomyAnalytics::LogDailyEnterPopupEvent(eventName, m_Shown.DailyFieldType, m_Shown.StageLevel,
                                                m_Shown.IsGiveUp);
  else
    BFEconomyAnalytics::LogEnterPopupEvent(eventName, m_Shown.IsInfinite ? "infinite" : "general",
                                           m_Shown.StageDifficulty, m_Shown.StageLevel, m_Shown.IsGiveUp);
}

void BFIngameEnterPopupBase::UpdateTitle() {
  engine::Label* label = m_LevelNameLabel.Get();
  if (label == nullptr) return;
  if (m_Shown.StageDifficulty == ::StageDifficulty::Daily)
    label->SetText(BFPopupHelper::Text(DailyTitleTextId));
  else if (m_Shown.IsInfinite)
    label->SetText(BFPopupHelper::Text(InfiniteTitleTextId));
  else
    label->SetText(
        BFPopupHelper::Format("{0} {1}", {BFPopupHelper::Text(LevelTitleTextId), std::to_string(m_Shown.StageLevel)}));
}

void BFIngameEnterPopupBase::UpdateMissions(bool dailyLookup) {
  if (m_Shown.IsInfinite && m_Shown.StageLevel == 0) {
    SetActive(m_InfiniteMissionGroup, true);
    if (BFUIMissionIconGroup* icons = m_MissionIconGroup.Get()) BFObjectUtil::SetActive(icons->GetGameObject(), false);
    return;
  }
  SetActive(m_InfiniteMissionGroup, false);
  BFUIMissionIconGroup* icons = m_MissionIconGroup.Get();
  if (icons == nullptr) return;
  BFObjectUtil::SetActive(icons->GetGameObject(), true);
  std::shared_ptr<const BFFieldData> levelField;
  const BFFieldData* field = nullptr;
  if (dailyLookup) {
    field = DailyField(m_Shown.DailyFieldType, m_Shown.StageLevel);
  } else {
    levelField = BFAccountLogic::GetLevelField(m_Shown.StageLevel);
    field = levelField.get();
  }
  std::vector<BFMissionTarget> missions;
  if (const std::shared_ptr<const BFStageData> stage = StageOfField(field)) {
    for (const auto& row : stage->MissionDataList) {
      if (row == nullptr) continue;
      BFMissionTarget& m = missions.emplace_back();
      m.Setup(row->Count + row->AddCount, row->BlockType, row->BlockTypeExt, row->BlockPropType, row->BlockPropTypeExt,
              row->CellType, row->IsAnimal);
    }
  } else {
    engine::LogWarning("BFPopup_IngameEnter: no stage for level {}; no missions shown", m_Shown.StageLevel);
  }
  icons->Initialize(&missions);
}

void BFIngameEnterPopupBase::ResetBoostSlots() {
  for (const auto& slot : m_BoostSlots) {
    if (BFPopup_IngameEnterBoostInfo* s = slot.Get()) {
      s->ResetInfo();
      s->UpdateUIState();
    }
  }
}

void BFIngameEnterPopupBase::UpdateFreeBoostButtons() {
  SetActive(m_FreeBoostBtnGroup, m_OfferFreeBoost);
  SetActive(m_NotFreeBoostBtnGroup, !m_OfferFreeBoost);
}

void BFIngameEnterPopupBase::UpdatePlayButtons(bool hasDaily) {
  for (const auto* list :
       {&m_PlayBtn_NormalContainer, &m_PlayBtn_HardContainer, &m_PlayBtn_InfiniteContainer, &m_PlayBtn_DailyContainer})
    SetActiveAll(*list, false);
  if (m_Shown.IsInfinite)
    SetActiveAll(m_PlayBtn_InfiniteContainer, true);
  else if (hasDaily && m_Shown.StageDifficulty == ::StageDifficulty::Daily)
    SetActiveAll(m_PlayBtn_DailyContainer, true);
  else if (m_Shown.StageDifficulty == ::StageDifficulty::Hard)
    SetActiveAll(m_PlayBtn_HardContainer, true);
  else
    SetActiveAll(m_PlayBtn_NormalContainer, true);
}

void BFIngameEnterPopupBase::OnClickPlay() {
  // One entry per Play: a second touch before the caller's request has answered (or after it
  // began the switch) would spend a second heart and booster set.
  if (m_PlayPending || !IsShow() || IsClosing()) return;
  std::vector<uint32_t> boosts;
  uint32_t freeBoost = 0;
  for (const auto& slot : m_BoostSlots) {
    const BFPopup_IngameEnterBoostInfo* s = slot.Get();
    if (s == nullptr || !(s->IsUse() || s->IsFree())) continue;
    boosts.push_back(s->BoostUID());
    if (s->IsFree()) freeBoost = s->BoostUID();
  }
  m_PlayPending = true;
  if (BFIngameEnterPlay play = m_Shown.OnPlay) play(PlayWeaponUID(), std::move(boosts), freeBoost);
}

void BFIngameEnterPopupBase::OnClick_Close() {
  LogPopupEvent(CloseEventName);
  Close(false);
}

bool BFIngameEnterPopupBase::OnBackKey() {
  const engine::GameObject* close = m_CloseBtnGroup.Get();
  if (close == nullptr || !close->ActiveSelf()) return true;
  LogPopupEvent(CloseEventName);
  return BFPopupObject::OnBackKey();
}

void BFIngameEnterPopupBase::OnClickFreeBoost() {
  if (!m_OfferFreeBoost) return;
  engine::Ref<BFIngameEnterPopupBase> self(this);
  BFRewardAdsHelper::ShowRewardAds(RewardAdsType::FreeBooster, [self](bool watched) {
    BFIngameEnterPopupBase* popup = self.Get();
    if (popup == nullptr || !watched || !popup->m_OfferFreeBoost || popup->m_BoostSlots.empty()) return;
    const int index = engine::SharedRandom::Range(0, static_cast<int>(popup->m_BoostSlots.size()));
    if (BFPopup_IngameEnterBoostInfo* slot = popup->m_BoostSlots[static_cast<size_t>(index)].Get()) slot->SetFree();
    popup->m_OfferFreeBoost = false;
    popup->UpdateFreeBoostButtons();
  });
}

// ---------------------------------------------------------------------------------------------
// The weapon variant

bool BFPopup_IngameEnter::OnInitialize() {
  BFIngameEnterPopupBase::OnInitialize();
  engine::GameObject& root = *GetGameObject();
  m_WeaponScrollView = At<engine::ScrollView>(root, "Window/Weapons/NotDaily/Scroll");
  m_WeaponItemGrid = At<engine::Grid>(root, "Window/Weapons/NotDaily/Scroll/Grid");
  m_DailyWeaponGroup = ObjectAt(root, "Window/Weapons/Daily");
  m_NotDailyWeaponGroup = ObjectAt(root, "Window/Weapons/NotDaily");
  m_WeaponLockGroup = ObjectAt(root, "Window/Weapons/Lock");
  m_WeaponLockLabel = At<engine::Label>(root, "Window/Weapons/Lock/Label");
  m_DailyPuzzleWeaponParent = ObjectAt(root, "Window/Weapons/Daily/Parent");

  engine::Ref<BFPopup_IngameEnter> self(this);
  auto click = [self](BFPopup_IngameEnterWeaponItem* cell) {
    if (BFPopup_IngameEnter* popup = self.Get()) popup->OnClickWeapon(cell);
  };
  auto make = [&](const std::string& name, engine::Transform* parent, uint32_t weapon) {
    BFPopup_IngameEnterWeaponItem* cell = BFPopup_IngameEnterWeaponItem::Create();
    if (cell == nullptr) return cell;
    cell->GetGameObject()->SetName(name);
    cell->Initialize(click);
    cell->SetWeapon(weapon);
    cell->SetParent(parent);
    engine::Ref<BFPopup_IngameEnterWeaponItem> ref(cell);
    engine::Transform* back = cell->GetTransform()->Find("Back");
    ClickOn(back != nullptr ? back->GetGameObject() : nullptr, [ref] {
      if (BFPopup_IngameEnterWeaponItem* c = ref.Get()) c->OnClickItem();
    });
    engine::Transform* info = cell->GetTransform()->Find("Explain");
    ClickOn(info != nullptr ? info->GetGameObject() : nullptr, [ref] {
      if (BFPopup_IngameEnterWeaponItem* c = ref.Get()) c->OnClickExplain();
    });
    return cell;
  };
  m_WeaponItems.clear();
  engine::Transform* grid = m_WeaponItemGrid ? m_WeaponItemGrid.Get()->GetTransform() : root.GetTransform();
  const BFItemModule* items = Items();
  const std::vector<ItemCount> weapons =
      items != nullptr ? items->GetItemsByType(BFItemType::Weapon) : std::vector<ItemCount>{};
  for (size_t i = 0; i < weapons.size(); ++i)
    if (BFPopup_IngameEnterWeaponItem* cell = make(fmt::format("{:04d}", i), grid, weapons[i].Uid()))
      m_WeaponItems.emplace_back(cell);
  if (engine::Grid* g = m_WeaponItemGrid.Get()) g->Reposition();
  engine::Transform* dailyParent =
      m_DailyPuzzleWeaponParent ? m_DailyPuzzleWeaponParent.Get()->GetTransform() : root.GetTransform();
  m_DailyWeaponItem = engine::Ref<BFPopup_IngameEnterWeaponItem>(make("DailyPuzzleWeapon", dailyParent, 0));
  return true;
}

bool BFPopup_IngameEnter::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<IngameEnterPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_IngameEnter::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  const auto* r = dynamic_cast<IngameEnterPopupRequest*>(request.get());
  if (r == nullptr) return false;
  BeginShow({r->ShowCloseButton, r->IsGiveUp, r->OfferFreeBoost, r->StageDifficulty, r->DailyFieldType, r->StageLevel,
             r->IsInfinite, r->ShowLockBackground, r->OnPlay});
  IBFTutorialTriggers* tutorial = IBFTutorialTriggers::Current();
  if (!IsDaily() && tutorial != nullptr) {
    const auto best = static_cast<uint32_t>(BFProgressQuery::BestClearStageLevel());
    for (const TutorialStartConditionType type :
         {TutorialStartConditionType::EnterIngameUIForWeapon, TutorialStartConditionType::EnterIngameUIForFreeBoost,
          TutorialStartConditionType::EnterIngameUIForFreeWeapon})
      tutorial->RaiseTrigger(type, best);
    const bool freeWeapon = tutorial->WouldTrigger(TutorialStartConditionType::EnterIngameUIForFreeWeapon, best);
    const bool freeBoost = tutorial->WouldTrigger(TutorialStartConditionType::EnterIngameUIForFreeBoost, best);
    ApplyPresetWeapon(r->PresetWeaponUID);
    UpdateUIState(freeWeapon);
    if (freeBoost) GiveTutorialFreeBoost();
  } else {
    ApplyPresetWeapon(r->PresetWeaponUID);
    UpdateUIState(false);
  }
  EndShow();
  return true;
}

void BFPopup_IngameEnter::OnHide() {
  BFIngameEnterPopupBase::OnHide();
  for (const auto& cell : m_WeaponItems)
    if (BFPopup_IngameEnterWeaponItem* c = cell.Get()) c->Clear();
  if (BFPopup_IngameEnterWeaponItem* daily = m_DailyWeaponItem.Get()) daily->Clear();
}

void BFPopup_IngameEnter::ApplyPresetWeapon(uint32_t preset) {
  BFPlayerState* player = Player();
  if (IsDaily() || preset == 0 || player == nullptr) return;
  const uint32_t weapon =
      BFProgressQuery::IsWeaponUsable(*player, preset) ? preset : BFProgressQuery::EnterPopupWeaponUid(*player);
  BFProgressQuery::TryEquipWeapon(*player, weapon);
}

uint32_t BFPopup_IngameEnter::GetEquipWeaponUID() const {
  if (IsDaily()) {
    const std::shared_ptr<const BFStageData> stage =
        StageOfField(DailyField(m_Shown.DailyFieldType, m_Shown.StageLevel));
    if (stage != nullptr && stage->ForceWeaponUID != 0) return stage->ForceWeaponUID;
  }
  return EquipWeaponUid();
}

void BFPopup_IngameEnter::UpdateUIState(bool freeWeaponTutorial) {
  SetActive(m_PopupLockBGSprite, m_Shown.ShowLockBackground);
  UpdateTitle();
  UpdateMissions(IsDaily());
  SetActive(m_WeaponLockGroup, !BFProgressQuery::IsSkillUnlocked());
  if (engine::Label* lock = m_WeaponLockLabel.Get())
    lock->SetText(BFPopupHelper::Format(BFPopupHelper::Text(WeaponLockTextId),
                                        {std::to_string(BFProgressQuery::SkillStartLevel() + 1)}));
  ResetBoostSlots();
  RefreshWeaponList();
  SortWeapons(freeWeaponTutorial);
  ScrollToEquippedWeapon();
  UpdateFreeBoostButtons();
  SetActive(m_CloseBtnGroup, m_Shown.ShowCloseButton);
  UpdatePlayButtons(true);
}

void BFPopup_IngameEnter::RefreshWeaponList() {
  SetActive(m_DailyWeaponGroup, true);
  SetActive(m_NotDailyWeaponGroup, true);
  const uint32_t equipped = GetEquipWeaponUID();
  const bool daily = IsDaily();
  for (const auto& cell : m_WeaponItems) {
    BFPopup_IngameEnterWeaponItem* c = cell.Get();
    if (c == nullptr) continue;
    c->UpdateData(daily ? equipped : 0);
    c->SetSelect(c->WeaponID() == equipped);
    c->UpdateUIState();
  }
  if (!daily) {
    SetActive(m_DailyWeaponGroup, false);
    return;
  }
  if (BFPopup_IngameEnterWeaponItem* d = m_DailyWeaponItem.Get()) {
    d->SetWeapon(equipped);
    d->UpdateData(equipped);
    d->SetSelect(true);
    d->UpdateUIState();
  }
  SetActive(m_NotDailyWeaponGroup, false);
}

void BFPopup_IngameEnter::SortWeapons(bool freeWeaponTutorial) {
  const uint32_t free = freeWeaponTutorial && !GameConstants::DailyFreeWeaponUIDList.empty()
                            ? GameConstants::DailyFreeWeaponUIDList[0]
                            : 0;
  std::stable_sort(m_WeaponItems.begin(), m_WeaponItems.end(), [free](const auto& a, const auto& b) {
    const BFPopup_IngameEnterWeaponItem* x = a.Get();
    const BFPopup_IngameEnterWeaponItem* y = b.Get();
    if (x == nullptr || y == nullptr) return x != nullptr;
    const int32_t px = x->GetSortPoint(free);
    const int32_t py = y->GetSortPoint(free);
    if (px != py) return px > py;
    return BFItemHelper::GetWeaponSlotIndex(x->WeaponID()) < BFItemHelper::GetWeaponSlotIndex(y->WeaponID());
  });
  for (size_t i = 0; i < m_WeaponItems.size(); ++i)
    if (BFPopup_IngameEnterWeaponItem* c = m_WeaponItems[i].Get())
      c->GetGameObject()->SetName(fmt::format("{:04d}", i));
  if (engine::Grid* g = m_WeaponItemGrid.Get()) g->Reposition();
}

float BFPopup_IngameEnter::ScrollDistance(int32_t index, int32_t itemsPerLine, float cellHeight) {
  const int32_t row = itemsPerLine > 0 ? index / itemsPerLine : 0;
  return row == 1 ? cellHeight * 0.5f : static_cast<float>(row) * cellHeight;
}

void BFPopup_IngameEnter::ScrollToEquippedWeapon() {
  engine::ScrollView* view = m_WeaponScrollView.Get();
  if (view == nullptr) return;
  view->ResetPosition();
  const uint32_t equipped = GetEquipWeaponUID();
  int32_t index = 0;
  for (size_t i = 0; i < m_WeaponItems.size(); ++i) {
    const BFPopup_IngameEnterWeaponItem* c = m_WeaponItems[i].Get();
    if (c != nullptr && c->WeaponID() == equipped) {
      index = static_cast<int32_t>(i);
      break;
    }
  }
  const engine::Grid* grid = m_WeaponItemGrid.Get();
  const float d = grid != nullptr ? ScrollDistance(index, grid->MaxPerLine(), grid->CellHeight()) : 0.0f;
  view->MoveRelative({0, d, 0});
  view->RestrictWithinBounds(true);
}

void BFPopup_IngameEnter::OnClickWeapon(BFPopup_IngameEnterWeaponItem* cell) {
  if (cell == nullptr) return;
  const uint32_t equipped = GetEquipWeaponUID();
  const bool daily = IsDaily();
  engine::Ref<BFPopup_IngameEnter> self(this);
  auto refresh = [self] {
    if (BFPopup_IngameEnter* popup = self.Get()) popup->RefreshWeaponList();
  };
  if (cell->WeaponID() != equipped) {
    if (daily) return;
    BFPlayerState* player = Player();
    if (cell->IsCanSelect() && player != nullptr) {
      BFProgressQuery::TryEquipWeapon(*player, cell->WeaponID());
      RefreshWeaponList();
    } else {
      OpenWeaponInfo(cell->WeaponID(), refresh);
    }
    return;
  }
  if (daily) OpenWeaponInfo(cell->WeaponID(), refresh);
}

// ---------------------------------------------------------------------------------------------
// The variant without weapons

bool BFPopup_IngameEnter_noweapon::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<IngameEnterNoWeaponPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_IngameEnter_noweapon::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  const auto* r = dynamic_cast<IngameEnterNoWeaponPopupRequest*>(request.get());
  if (r == nullptr) return false;
  BeginShow({r->ShowCloseButton, r->IsGiveUp, r->OfferFreeBoost, r->StageDifficulty, ::DailyFieldType::MaxCount,
             r->StageLevel, r->IsInfinite, r->ShowLockBackground, r->OnPlay});
  bool freeBoost = false;
  if (IBFTutorialTriggers* tutorial = IBFTutorialTriggers::Current()) {
    const auto best = static_cast<uint32_t>(BFProgressQuery::BestClearStageLevel());
    tutorial->RaiseTrigger(TutorialStartConditionType::EnterIngameUIForFreeBoostNoSkil, best);
    freeBoost = tutorial->WouldTrigger(TutorialStartConditionType::EnterIngameUIForFreeBoostNoSkil, best);
  }
  UpdateUIState();
  if (freeBoost) GiveTutorialFreeBoost();
  EndShow();
  return true;
}

void BFPopup_IngameEnter_noweapon::UpdateUIState() {
  SetActive(m_PopupLockBGSprite, m_Shown.ShowLockBackground);
  UpdateTitle();
  UpdateMissions(false);
  ResetBoostSlots();
  UpdateFreeBoostButtons();
  SetActive(m_CloseBtnGroup, m_Shown.ShowCloseButton);
  UpdatePlayButtons(false);
}

uint32_t BFPopup_IngameEnter_noweapon::PlayWeaponUID() const { return EquipWeaponUid(); }

// ---------------------------------------------------------------------------------------------
// Templates

namespace {

// What code keeps of both variants' trees: the mission icons it fills and the grids it sorts by
// name.
void EnterBehaviour(engine::GameObject& root) {
  engine::Transform* missions = root.GetTransform()->Find("Window/Missions");
  engine::Transform* grid = root.GetTransform()->Find("Window/Missions/Grid");
  if (missions == nullptr || grid == nullptr) {
    engine::LogError("the stage-enter popup needs \"Window/Missions/Grid\"");
  } else {
    missions->GetGameObject()->AddComponent<BFUIMissionIconGroup>()->m_MissionIconObjectGrid =
        engine::Ref<engine::GameObject>(grid->GetGameObject());
  }
  for (const char* path : {"Window/Boosts", "Window/Weapons/NotDaily/Scroll/Grid"})
    if (engine::Grid* g = At<engine::Grid>(root, path).Get()) g->SetSorting(engine::GridSorting::Alphabetic);
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

void BFPopup_IngameEnter::RegisterTemplate() {
  RegisterUiTemplateFile(kWeaponsFile, BFPopupPrefabRegistry().PathOf(BFPopupType::IngameEnter),
                         [](engine::GameObject& root) {
                           root.AddComponent<BFPopup_IngameEnter>();
                           EnterBehaviour(root);
                         });
}

void BFPopup_IngameEnter_noweapon::RegisterTemplate() {
  RegisterUiTemplateFile(kNoWeaponFile, BFPopupPrefabRegistry().PathOf(BFPopupType::IngameEnter_noweapon),
                         [](engine::GameObject& root) {
                           root.AddComponent<BFPopup_IngameEnter_noweapon>();
                           EnterBehaviour(root);
                         });
}

void BFRegisterIngameEnterTemplates() {
  BFMissionIconFactory::RegisterTemplate();
  BFWeaponItemObject::RegisterTemplate();
  BFPopup_IngameEnterBoostInfo::RegisterTemplate();
  BFPopup_IngameEnterWeaponItem::RegisterTemplate();
  BFPopup_IngameEnter::RegisterTemplate();
  BFPopup_IngameEnter_noweapon::RegisterTemplate();
}
