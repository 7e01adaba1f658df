/*
 * Declares the heart shortage popup and the request that opens it. The request adds no data beyond
 * its popup type, and CanShow accepts only that class. The control references are empty until
 * OnInitialize fills them from the template; the private methods then keep the heart count and the
 * advert button up to date while the popup shows.
 */
#pragma once
// Offered when the player runs out of hearts: hearts for gold, or hearts for watching an advert
// while the advert allowance lasts (with the wait for the next one otherwise).
#include <cstdint>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class StaminaShortPopupRequest : public BFPopupRequest {
 public:
  StaminaShortPopupRequest() : BFPopupRequest(BFPopupType::StaminaShort) {}
};

class BFPopup_StaminaShort : public BFPopupClass<BFPopup_StaminaShort> {
 public:
  static constexpr uint32_t TitleTextId = 508162;
  static constexpr uint32_t BuyDoneTitleTextId = 508418;
  static constexpr uint32_t AdsDoneTitleTextId = 634114;
  static constexpr uint32_t DoneTextId = 508674;
  static constexpr uint32_t AdsCaptionTextId = 634370;
  // The wait is shown in whole seconds, so a tenth of a second keeps the countdown from visibly
  // lagging.
  static constexpr float AdsRefreshSeconds = 0.1f;

  void OnClickSteminaBuyBtn();
  void OnClickStaminaAdsBtn();
  void OnClickSteminaFreeBtn() {}
  void OnClickSteminaRequestBtn() {}
  // The count last put on display, not a fresh reading; -1 before the first show.
  int32_t ShownHeartCount() const { return m_ShownHeartCount; }

  engine::Ref<engine::GameObject> m_NotAdsButtonGroup;
  engine::Ref<engine::GameObject> m_AdsButtonGroup;
  engine::Ref<engine::Button> m_SteminaBuyBtn;
  // Shares its price and click handler with m_SteminaBuyBtn.
  engine::Ref<engine::Button> m_SteminaBuyBtn2;
  engine::Ref<engine::Label> m_SteminaBuyGoldLabel;
  engine::Ref<engine::Label> m_SteminaBuyGoldLabel2;
  engine::Ref<engine::Label> m_CurrentSteminaLabel;
  engine::Ref<engine::GameObject> m_CurrentStaminaWingNotFreeIcon;
  engine::Ref<engine::GameObject> m_CurrentStaminaWingFreeIcon;
  engine::Ref<engine::Button> m_AdsButton;
  engine::Ref<engine::GameObject> m_AdsIcon;
  // Shows the time until the next advert, and is hidden while one is available.
  engine::Ref<engine::Label> m_TimeOrCountLabel;
  engine::Ref<engine::Label> m_AdsRewardHeartCountLabel;

  static void RegisterTemplate();

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override;
  void Update() override;
  VELMIRA_REFS(m_NotAdsButtonGroup, m_AdsButtonGroup, m_SteminaBuyBtn, m_SteminaBuyBtn2, m_SteminaBuyGoldLabel,
               m_SteminaBuyGoldLabel2, m_CurrentSteminaLabel, m_CurrentStaminaWingNotFreeIcon,
               m_CurrentStaminaWingFreeIcon, m_AdsButton, m_AdsIcon, m_TimeOrCountLabel, m_AdsRewardHeartCountLabel);

 private:
  void UpdateHeartDisplay();
  void UpdateAdsButton();
  void ShowAdsGroup();
  void ShowDone(uint32_t titleTextId);
  engine::Routine AdsRefresh();

  int32_t m_ShownHeartCount = -1;
  // Belongs to the one AdsRefresh loop; OnShow stops the old one before storing the next.
  engine::RoutineHandle m_AdsRefresh;
};
