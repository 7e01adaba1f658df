#include "game/screens/popups/goods_info.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/core/util.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/presentation/effects/effect_system.h"
#include "game/presentation/sound/ui_sound.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/screens/popups/purchase_popups.h"
#include "game/screens/popups/stamina_short_popup.h"
#include "game/toolkit/ui_template_file.h"

namespace {

BFHeartWalletModule* Wallet() {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  return player ? player->GetModule<BFHeartWalletModule>() : nullptr;
}

constexpr const char* kShowClips[3] = {"ShowGoodsUIGold", "ShowGoodsUIStamina", "ShowGoodsUIKitchenDecoStar"};
constexpr const char* kHideClips[3] = {"HideGoodsUIGold", "HideGoodsUIStamina", "HideGoodsUIKitchenDecoStar"};

}  // namespace

BFUIGoodsInfo* BFUIGoodsInfo::Get() { return BFSingleton<BFUIGoodsInfo>::Instance(); }

BFUIGoodsInfo* BFUIGoodsInfo::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  auto* bar = copy ? copy->GetComponent<BFUIGoodsInfo>() : nullptr;
  if (bar) BFSingleton<BFUIGoodsInfo>::SetInstance(bar);
  return bar;
}

std::string BFUIGoodsInfo::FormatMinutesSeconds(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

void BFUIGoodsInfo::Awake() {
  if (!Get()) BFSingleton<BFUIGoodsInfo>::SetInstance(this);
  if (m_Bound) return;
  m_Bound = true;
  engine::Ref<BFUIGoodsInfo> self(this);
  if (engine::Button* gold = m_GoldAddButton.Get())
    gold->onClick.Add([self] {
      if (BFUIGoodsInfo* bar = self.Get()) bar->OnClickAddGold();
    });
  if (engine::Button* hearts = m_StaminaAddButton.Get())
    hearts->onClick.Add([self] {
      if (BFUIGoodsInfo* bar = self.Get()) bar->OnClickAddStamina();
    });
}

void BFUIGoodsInfo::OnClickAddGold() {
  if (auto* shop = BFPopupHelper::GetPopup<BFPopup_GoldShop>(BFPopupType::GoldShop); shop && shop->IsShow()) {
    shop->UpdateUIState(false);
    return;
  }
  if (!BFPopup_GoldShop::Open()) engine::LogInfo("goods bar: the gold shop is not available");
}

void BFUIGoodsInfo::OnClickAddStamina() {
  const BFHeartWalletModule* wallet = Wallet();
  if (wallet == nullptr || wallet->IsInfiniteHeart() || wallet->HeartCount() > 0) return;
  auto request = std::make_shared<StaminaShortPopupRequest>();
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  if (!BFPopupHelper::RequestPopup(std::move(request)))
    engine::LogInfo("goods bar: the heart-shortage popup is not available");
}

void BFUIGoodsInfo::OnDestroy() {
  if (Get() == this) BFSingleton<BFUIGoodsInfo>::SetInstance(nullptr);
}

void BFUIGoodsInfo::Release() {
  m_Effects.System.reset();
  if (Get() == this) BFSingleton<BFUIGoodsInfo>::SetInstance(nullptr);
}

void BFUIGoodsInfo::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

// ---- modes ----------------------------------------------------------------------------------

void BFUIGoodsInfo::ShowGroup(int group, bool visible) {
  if (m_Visible[group] == visible) return;
  m_Visible[group] = visible;
  PlayedClips.push_back(std::string(visible ? kShowClips[group] : kHideClips[group]) + "@" + (m_Instant ? "100" : "1"));
  const engine::Ref<engine::GameObject>* groups[3] = {&m_GoldUIGroup, &m_StaminaUIGroup, &m_KitchenDecoStarUIGroup};
  BFObjectUtil::SetActive(groups[group]->Get(), visible);
}

void BFUIGoodsInfo::Apply(GoodsInfoType mode) {
  if (mode == m_Type) return;
  BFObjectUtil::SetActive(m_RootObject.Get(), true);
  if (engine::GameObject* visible = m_VisibleObject.Get()) visible->GetTransform()->SetLocalPosition({0, 0, 0});
  // Alone, the gold sits in the middle: on a stage the top bar's moves and level boxes lie under
  // the bar's sides, and the popups that show only gold leave the top bar in view.
  if (engine::GameObject* gold = m_GoldUIGroup.Get())
    gold->GetTransform()->SetLocalPosition({mode == GoodsInfoType::ShowOnlyGold ? 0.0f : m_GoldBesideHeartsX, 0, 0});
  switch (mode) {
    case GoodsInfoType::AllHide:
      if (engine::GameObject* visible = m_VisibleObject.Get()) visible->GetTransform()->SetLocalPosition({0, 2000, 0});
      if (m_Instant)
        for (int g = 0; g < 3; ++g) ShowGroup(g, false);
      m_Instant = false;
      break;
    case GoodsInfoType::ShowStaminaAndGold:
      ShowGroup(0, true);
      ShowGroup(1, true);
      ShowGroup(2, false);
      Refresh();
      break;
    case GoodsInfoType::ShowOnlyGold:
      ShowGroup(0, true);
      ShowGroup(1, false);
      ShowGroup(2, false);
      Refresh();
      break;
    case GoodsInfoType::ShowOnlyKitchenStar:
      ShowGroup(0, false);
      ShowGroup(1, false);
      ShowGroup(2, true);
      break;
    case GoodsInfoType::None:
      break;
  }
  m_Type = mode;
  if (engine::Button* gold = m_GoldAddButton.Get()) gold->SetIsEnabled(true);
  RefreshStaminaButton();
}

bool BFUIGoodsInfo::InitGoodsInfoType(GoodsInfoType mode) {
  m_Instant = true;
  Apply(mode);
  m_Instant = false;
  if (m_RefreshRoutine.IsRunning()) StopRoutine(m_RefreshRoutine);
  Refresh();
  m_RefreshRoutine = StartRoutine(RefreshLoop());
  return true;
}

engine::Routine BFUIGoodsInfo::RefreshLoop() {
  for (;;) {
    co_await engine::WaitForSeconds{RefreshSeconds};
    Refresh();
  }
}

void BFUIGoodsInfo::SetGoodsInfoType(GoodsInfoType mode) {
  if (BFUIGoodsInfo* bar = Get()) bar->Apply(mode);
}

void BFUIGoodsInfo::PushCurrGoodsInfoType() {
  if (BFUIGoodsInfo* bar = Get()) bar->m_Stack.push_back(bar->m_Type);
}

void BFUIGoodsInfo::PopLastGoodsInfoType() {
  BFUIGoodsInfo* bar = Get();
  if (!bar || bar->m_Stack.empty()) return;
  const GoodsInfoType mode = bar->m_Stack.back();
  bar->m_Stack.pop_back();
  bar->Apply(mode);
}

void BFUIGoodsInfo::ClearPushGoodsInfoTypes() {
  if (BFUIGoodsInfo* bar = Get()) bar->m_Stack.clear();
}

void BFUIGoodsInfo::UpdateGoodsUIValues() {
  if (BFUIGoodsInfo* bar = Get()) bar->Refresh();
}

void BFUIGoodsInfo::Clear() {
  BFUIGoodsInfo* bar = Get();
  if (!bar) return;
  bar->StopAllRoutines();
  bar->m_RefreshRoutine = {};
}

// ---- values ---------------------------------------------------------------------------------

void BFUIGoodsInfo::WriteGold(int32_t gold) {
  m_ShownGold = gold;
  if (engine::Label* l = m_GoldLabel.Get()) l->SetText(BFUtil::FormatThousands(gold));
}

void BFUIGoodsInfo::SetCurrGold(int32_t gold) { WriteGold(gold); }

void BFUIGoodsInfo::InitGoldUI(int32_t gold) {
  if (BFUIGoodsInfo* bar = Get()) bar->WriteGold(gold);
}

void BFUIGoodsInfo::SyncCurrGold() {
  BFUIGoodsInfo* bar = Get();
  if (!bar) return;
  if (const BFHeartWalletModule* wallet = Wallet()) bar->WriteGold(wallet->Gold);
}

bool BFUIGoodsInfo::IsStaminaButtonEnabled() const {
  const engine::Button* b = m_StaminaAddButton.Get();
  return b && b->IsEnabled();
}

void BFUIGoodsInfo::RefreshStaminaButton() {
  const BFHeartWalletModule* wallet = Wallet();
  const bool enabled =
      m_Type == GoodsInfoType::ShowStaminaAndGold && wallet && !wallet->IsInfiniteHeart() && wallet->HeartCount() == 0;
  if (engine::Button* b = m_StaminaAddButton.Get()) b->SetIsEnabled(enabled);
}

void BFUIGoodsInfo::Refresh() {
  const BFHeartWalletModule* wallet = Wallet();
  if (!wallet) return;
  // Gold only goes down here; rises arrive with their flight.
  if (m_ShownGold < 0 || wallet->Gold < m_ShownGold) WriteGold(wallet->Gold);
  const bool infinite = wallet->IsInfiniteHeart();
  const int32_t hearts = wallet->HeartCount();
  if (hearts != m_ShownHearts) {
    m_ShownHearts = hearts;
    if (engine::Label* l = m_StaminaLabel.Get()) l->SetText(std::to_string(hearts));
  }
  BFObjectUtil::SetActive(m_StaminaFreeGroup.Get(), infinite);
  BFObjectUtil::SetActive(m_StaminaNotFreeGroup.Get(), !infinite);
  BFObjectUtil::SetActive(m_StaminaMaxUpHeartGroup.Get(), wallet->IsMaxUpHeart());
  engine::Label* time = m_StaminaTimeLabel.Get();
  engine::Label* full = m_StaminaTimeFullLabel.Get();
  auto showTime = [&](bool timeShown) {
    if (time) BFObjectUtil::SetActive(time->GetGameObject(), timeShown);
    if (full) BFObjectUtil::SetActive(full->GetGameObject(), !timeShown);
  };
  if (infinite) {
    if (time) time->SetText(FormatMinutesSeconds(wallet->InfiniteHeartRemainTicks() / BFTimeUtil::TicksPerSecond));
    showTime(true);
  } else if (hearts >= wallet->MaxHeartCount()) {
    showTime(false);
  } else {
    const int64_t remaining = static_cast<int64_t>(BFHeartWalletModule::HeartFillIntervalSec() -
                                                   static_cast<int32_t>(wallet->HeartElapsedSec));
    if (time) time->SetText(FormatMinutesSeconds(remaining));
    showTime(true);
  }
  if (!infinite && wallet->IsMaxUpHeart())
    if (engine::Label* l = m_StaminaMaxUpTimeLabel.Get()) {
      const int64_t days = wallet->MaxUpHeartRemainTicks() / BFTimeUtil::TicksPerSecond / 86400 + 1;
      l->SetText(BFPopupHelper::Format(BFUtil::Text(MaxUpDaysTextId), {std::to_string(days)}));
    }
  RefreshStaminaButton();
}

// ---- flights --------------------------------------------------------------------------------

BFIngameEffectSystem* BFUIGoodsInfo::GetEffectFactory() {
  BFUIGoodsInfo* bar = Get();
  if (!bar) return nullptr;
  if (!bar->m_Effects.System) bar->Initialize();
  return bar->m_Effects.System.get();
}

bool BFUIGoodsInfo::Initialize() {
  if (m_Effects.System) return true;
  m_Effects.System = std::make_unique<BFIngameEffectSystem>();
  BFUIRoot* root = BFUIRoot::Get();
  engine::Camera* camera =
      root != nullptr ? root->GetGameObject()->GetComponentInChildren<engine::Camera>(true) : nullptr;
  engine::GameObject* parent = m_GoldEffectParent.Get() ? m_GoldEffectParent.Get() : GetGameObject();
  m_Effects.System->SetupEffectSystem(nullptr, camera, nullptr, nullptr, nullptr, parent, parent, parent, parent, this);
  m_Effects.System->SetBaseSortingOrder(0);
  return true;
}

void BFUIGoodsInfo::PlayGoldDirect(engine::Vector3 start, int32_t amount, float /*seconds*/,
                                   std::function<void()> end) {
  BFUIGoodsInfo* bar = Get();
  BFIngameEffectSystem* effects = bar && bar->GetGameObject()->ActiveInHierarchy() ? GetEffectFactory() : nullptr;
  if (!effects || amount < 1) {
    // No coin flies to count the reward in, and Refresh only ever lowers the shown gold: show
    // it now, or the bar stays short until something else writes it.
    if (bar && amount > 0) {
      const BFHeartWalletModule* wallet = Wallet();
      const int32_t raised = bar->m_ShownGold < 0 ? (wallet ? wallet->Gold : amount) : bar->m_ShownGold + amount;
      bar->WriteGold(wallet ? std::min(raised, wallet->Gold) : raised);
    }
    if (end) end();
    return;
  }
  engine::GameObject* icon = bar->m_GoldIconTransform.Get();
  const engine::Vector3 target = icon ? icon->GetTransform()->Position() : bar->GetTransform()->Position();
  engine::Ref<BFUIGoodsInfo> alive(bar);
  effects->PlayGoldIncDirect(
      start, target, amount,
      [alive](int piece) {
        BFUIGoodsInfo* b = alive.Get();
        if (b == nullptr) return;
        b->WriteGold(b->m_ShownGold + piece);
        if (BFUISound* sound = b->m_GoldIncSound.Get()) sound->Play();
      },
      std::move(end));
}

void BFUIGoodsInfo::PlayCommonIconDirect(uint32_t itemUid, engine::Vector3 start, engine::Vector3 target,
                                         int32_t /*count*/, std::function<void()> end) {
  BFUIGoodsInfo* bar = Get();
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  std::shared_ptr<BFItemData> item = items ? items->GetItemByUID(itemUid) : nullptr;
  BFIngameEffectSystem* effects = bar && bar->GetGameObject()->ActiveInHierarchy() ? GetEffectFactory() : nullptr;
  if (!effects || !item) {
    if (end) end();
    return;
  }
  effects->PlayHeartIncDirect(item->IconAtlas, item->IconSprite, start, target, true, std::move(end));
}

void BFUIGoodsInfo::PlayKitchenStaruseDirect(engine::Vector3 target, std::function<void()> end) {
  BFUIGoodsInfo* bar = Get();
  BFIngameEffectSystem* effects = bar && bar->GetGameObject()->ActiveInHierarchy() ? GetEffectFactory() : nullptr;
  if (!effects) {
    if (end) end();
    return;
  }
  engine::GameObject* icon = bar->m_KitchenDecoStarSprite.Get();
  const engine::Vector3 start = icon ? icon->GetTransform()->Position() : bar->GetTransform()->Position();
  effects->PlayKitchenStarUseDirect(start, target, std::move(end));
}

// ---- template -------------------------------------------------------------------------------

namespace {

// The bar's tree is a file; this binds the bar to it.
void Bind(engine::GameObject& root) {
  auto* bar = root.AddComponent<BFUIGoodsInfo>();
  auto object = [&root](std::string_view path) {
    engine::Transform* t = root.GetTransform()->Find(path);
    if (!t) engine::LogError("{}: no \"{}\"", BFUIGoodsInfo::TemplateFile, path);
    return engine::Ref<engine::GameObject>(t ? t->GetGameObject() : nullptr);
  };
  auto label = [&root](std::string_view path) {
    return engine::Ref<engine::Label>(BFComponentUtil::GetComponentInChildNamed<engine::Label>(&root, path));
  };
  auto button = [&root](std::string_view path) {
    return engine::Ref<engine::Button>(BFComponentUtil::GetComponentInChildNamed<engine::Button>(&root, path));
  };
  const std::string v = "TopAnchor/Notch/Root/Visible";
  bar->m_RootObject = object("TopAnchor/Notch/Root");
  bar->m_VisibleObject = object(v);
  bar->m_StaminaUIGroup = object(v + "/Stamina");
  bar->m_StaminaLabel = label(v + "/Stamina/Count");
  bar->m_StaminaTimeLabel = label(v + "/Stamina/Time");
  bar->m_StaminaTimeFullLabel = label(v + "/Stamina/Full");
  bar->m_StaminaFreeGroup = object(v + "/Stamina/Free");
  bar->m_StaminaNotFreeGroup = object(v + "/Stamina/NotFree");
  bar->m_StaminaMaxUpHeartGroup = object(v + "/Stamina/MaxUp");
  bar->m_StaminaMaxUpTimeLabel = label(v + "/Stamina/MaxUp/Days");
  bar->m_StaminaAddButton = button(v + "/Stamina/Add");
  bar->m_GoldUIGroup = object(v + "/Gold");
  bar->m_GoldIconTransform = object(v + "/Gold/Icon");
  bar->m_GoldIncSound = BFComponentUtil::GetComponentInChildNamed<BFUISound>(&root, v + "/Gold/Icon");
  bar->m_GoldLabel = label(v + "/Gold/Count");
  bar->m_GoldAddButton = button(v + "/Gold/Add");
  bar->m_KitchenDecoStarUIGroup = object(v + "/KitchenStar");
  bar->m_KitchenDecoStarSprite = object(v + "/KitchenStar/Icon");
  bar->m_GoldEffectParent = object("GoldEffect");
  if (engine::GameObject* gold = bar->m_GoldUIGroup.Get())
    bar->m_GoldBesideHeartsX = gold->GetTransform()->LocalPosition().x;
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

void BFUIGoodsInfo::RegisterTemplate() {
  bf_widgets::RegisterPopupComponents();
  bf_widgets::RegisterUiTemplateFile(TemplateFile, TemplatePath, Bind);
}
