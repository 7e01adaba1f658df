/*
 * Runs the popup that offers hearts for gold or for a watched advert. OnInitialize finds the
 * controls by path in the template and binds the clicks; OnShow refreshes the heart count, decides
 * whether buying is allowed and starts the routine that keeps the advert button current. Update
 * follows the heart count. Both offers end in a server request whose success shows a done popup,
 * and confirming that closes this one. Callbacks hold a Ref to the popup and check it first, as
 * the answer may arrive after the popup is gone.
 */
#include "game/screens/popups/stamina_short_popup.h"

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/reward_grant.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_templates.h"
#include "game/services/reward_ads_helper.h"

namespace {

const BFContentsCommonCategory* Contents() { return BFSingleton<BFContentsCommonCategory>::Instance(); }
int32_t BuyCost() { return Contents() ? Contents()->SteminaImmediateBuyCost : 0; }

int32_t CurrentGold() {
  BFLocalSaveManager* store = BFSingleton<BFLocalSaveManager>::Instance();
  return store ? store->Account().UserData.Gold : 0;
}

// The advert's reward event as the server's transaction: unique per watched advert.
std::string AdsTransactionId() {
  // The serial tells apart two adverts finished in the same second: at 1700000000 they give
  // ads-heart-1700000000-1 and ads-heart-1700000000-2. It restarts with the program, where the
  // seconds part takes over.
  static uint32_t serial = 0;
  return fmt::format("ads-heart-{}-{}", BFTimeUtil::LocalNowSeconds(), ++serial);
}

using bf_ref::At;
using bf_ref::ObjectAt;

// The click holds a Ref rather than a raw pointer, so a press after the popup is destroyed does
// nothing. A button the template lacks is passed over.
void Bind(engine::Button* button, engine::Ref<BFPopup_StaminaShort> popup, void (BFPopup_StaminaShort::*click)()) {
  if (!button) return;
  button->onClick.Add([popup, click] {
    if (BFPopup_StaminaShort* p = popup.Get()) (p->*click)();
  });
}

}  // namespace

void BFPopup_StaminaShort::RegisterTemplate() {
  BFPopupTemplates::RegisterFile(BFPopupType::StaminaShort, "ui/popups/stamina_short.json",
                                 BFPopupTemplates::Add<BFPopup_StaminaShort>);
}

bool BFPopup_StaminaShort::OnInitialize() {
  engine::GameObject& root = *GetGameObject();
  // These paths must match the template's node names. A missing node does not fail the popup, as
  // the result is true whatever was found.
  m_NotAdsButtonGroup = ObjectAt(root, "Window/NotAds");
  m_AdsButtonGroup = ObjectAt(root, "Window/Ads");
  m_SteminaBuyBtn = At<engine::Button>(root, "Window/Gold/Buy");
  m_SteminaBuyBtn2 = At<engine::Button>(root, "Window/Gold/Buy2");
  m_SteminaBuyGoldLabel = At<engine::Label>(root, "Window/Gold/Buy/Label");
  m_SteminaBuyGoldLabel2 = At<engine::Label>(root, "Window/Gold/Buy2/Label");
  m_CurrentSteminaLabel = At<engine::Label>(root, "Window/Hearts/Count");
  m_CurrentStaminaWingNotFreeIcon = ObjectAt(root, "Window/Hearts/NotFree");
  m_CurrentStaminaWingFreeIcon = ObjectAt(root, "Window/Hearts/Free");
  m_AdsButton = At<engine::Button>(root, "Window/Ads/AdsButton");
  m_AdsIcon = ObjectAt(root, "Window/Ads/AdsButton/AdsIcon");
  m_TimeOrCountLabel = At<engine::Label>(root, "Window/Ads/Time");
  m_AdsRewardHeartCountLabel = At<engine::Label>(root, "Window/Ads/AdsButton/Reward");
  const std::string price = BFUtil::FormatThousands(BuyCost());
  for (engine::Label* label : {m_SteminaBuyGoldLabel.Get(), m_SteminaBuyGoldLabel2.Get()})
    if (label) label->SetText(price);
  engine::Ref<BFPopup_StaminaShort> self(this);
  Bind(m_SteminaBuyBtn.Get(), self, &BFPopup_StaminaShort::OnClickSteminaBuyBtn);
  Bind(m_SteminaBuyBtn2.Get(), self, &BFPopup_StaminaShort::OnClickSteminaBuyBtn);
  Bind(m_AdsButton.Get(), self, &BFPopup_StaminaShort::OnClickStaminaAdsBtn);
  return true;
}

bool BFPopup_StaminaShort::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<StaminaShortPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_StaminaShort::OnShow(const std::shared_ptr<BFPopupRequest>& /*request*/) {
  // -1 stands for nothing shown yet, so the refresh below does not return early and the display is
  // set even when the count is the one last shown.
  m_ShownHeartCount = -1;
  UpdateHeartDisplay();
  // Reads the count the refresh has just stored, so it has to follow it: 0 hearts enables both
  // buttons, 1 disables them.
  const bool canBuy = m_ShownHeartCount <= 0;
  for (engine::Button* b : {m_SteminaBuyBtn.Get(), m_SteminaBuyBtn2.Get()})
    if (b) b->SetIsEnabled(canBuy);
  ShowAdsGroup();
  if (engine::Label* l = m_AdsRewardHeartCountLabel.Get())
    l->SetText(std::to_string(Contents() ? Contents()->RewardAdsStaminaRewardCount : 0));
  UpdateAdsButton();
  // Stopped first so that a second show without a hide between leaves one loop running, not two.
  StopRoutine(m_AdsRefresh);
  m_AdsRefresh = StartRoutine(AdsRefresh());
  return true;
}

void BFPopup_StaminaShort::OnHide() { StopRoutine(m_AdsRefresh); }

void BFPopup_StaminaShort::Update() { UpdateHeartDisplay(); }

void BFPopup_StaminaShort::UpdateHeartDisplay() {
  const int32_t hearts = BFAccountLogic::HeartCount();
  if (hearts == m_ShownHeartCount) return;
  m_ShownHeartCount = hearts;
  const bool infinite = BFAccountLogic::IsFreeHeartTime();
  BFObjectUtil::SetActive(m_CurrentStaminaWingFreeIcon.Get(), infinite);
  BFObjectUtil::SetActive(m_CurrentStaminaWingNotFreeIcon.Get(), !infinite);
  if (!infinite)
    if (engine::Label* l = m_CurrentSteminaLabel.Get()) l->SetText(std::to_string(hearts));
}

void BFPopup_StaminaShort::UpdateAdsButton() {
  const bool available = BFGameUtil::RewardAdsHeartCount() > 0;
  if (engine::Button* b = m_AdsButton.Get()) b->SetIsEnabled(available);
  BFObjectUtil::SetActive(m_AdsIcon.Get(), available);
  engine::Label* label = m_TimeOrCountLabel.Get();
  if (!label) return;
  // The label shows only the wait, so it is hidden while an advert can be watched.
  BFObjectUtil::SetActive(label->GetGameObject(), !available);
  if (available) return;
  // A wait already past is held at 0 rather than shown negative. 3725 seconds give 1 hour, 62 % 60
  // = 2 minutes and 5 seconds, shown as 01:02:05.
  const int64_t wait = std::max<int64_t>(0, BFGameUtil::RewardAdsHeartWaitSec());
  label->SetText(fmt::format("{:02d}:{:02d}:{:02d}", (wait / 3600) % 24, (wait / 60) % 60, wait % 60));
}

engine::Routine BFPopup_StaminaShort::AdsRefresh() {
  // Has no end of its own; OnHide, or the next OnShow, stops it through m_AdsRefresh.
  for (;;) {
    UpdateAdsButton();
    co_await engine::WaitForSeconds{AdsRefreshSeconds};
  }
}

void BFPopup_StaminaShort::ShowAdsGroup() {
  BFObjectUtil::SetActive(m_AdsButtonGroup.Get(), true);
  BFObjectUtil::SetActive(m_NotAdsButtonGroup.Get(), false);
}

void BFPopup_StaminaShort::ShowDone(uint32_t titleTextId) {
  engine::Ref<BFPopup_StaminaShort> self(this);
  BFPopupHelper::ShowCommonPopup(BFPopupHelper::Text(titleTextId), BFPopupHelper::Text(DoneTextId),
                                 BFPopupButtonType::Confirm,
                                 [self](BFPopupRequest&) {
                                   if (BFPopup_StaminaShort* p = self.Get()) p->Close(true);
                                 },
                                 {});
}

void BFPopup_StaminaShort::OnClickSteminaBuyBtn() {
  // Short of gold, no request is sent (the gold shop would open here).
  if (CurrentGold() < BuyCost()) return;
  engine::Ref<BFPopup_StaminaShort> self(this);
  BFRequestApi::BuyHeart([self](BFPacket& response) {
    BFPopup_StaminaShort* p = self.Get();
    if (!p) return;
    if (!response.IsSuccess) {
      BFPopupHelper::ShowRequestFailedPopup();
      return;
    }
    p->ShowDone(BuyDoneTitleTextId);
  });
}

void BFPopup_StaminaShort::OnClickStaminaAdsBtn() {
  // The button's state is refreshed only at intervals, so the allowance is checked again at the
  // click.
  if (BFGameUtil::RewardAdsHeartCount() <= 0) return;
  engine::Ref<BFPopup_StaminaShort> self(this);
  BFRewardAdsHelper::ShowRewardAds(RewardAdsType::Heart, [self](bool watched) {
    BFPopup_StaminaShort* p = self.Get();
    if (!p) return;
    if (!watched) {
      p->ShowAdsGroup();
      return;
    }
    // The id is made only after the advert was watched, once for each reward request. The nested
    // callback checks the popup again, since it may be gone by the time the server answers.
    BFRequestApi::RewardAdsHeart(AdsTransactionId(), [self](BFPacket& response) {
      BFPopup_StaminaShort* q = self.Get();
      if (!q) return;
      if (!response.IsSuccess) {
        BFPopupHelper::ShowRequestFailedPopup();
        q->ShowAdsGroup();
        return;
      }
      q->ShowDone(AdsDoneTitleTextId);
    });
  });
}
