#pragma once
// Shown when a kitchen decoration cannot be bought: how stars are earned, and a button to go and
// play for them.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/screens/popups/popup_object.h"

class KitchenExplainPopupRequest : public BFPopupRequest {
 public:
  KitchenExplainPopupRequest() : BFPopupRequest(BFPopupType::KitchenExplain) {}
  // What the Play button runs before the popup closes.
  std::function<void()> OnPlay;
};

class BFPopup_KitchenExplain : public BFPopupClass<BFPopup_KitchenExplain> {
 public:
  static constexpr uint32_t TitleTextId = 734012;
  static constexpr uint32_t BodyTextId = 734013;
  static constexpr uint32_t PlayTextId = 734014;
  static void RegisterTemplate();
  // The kitchen's way in; both answers do nothing.
  static bool Open(std::function<void()> onPlay);

  void OnClickPlay();

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override { m_Request.reset(); }

 private:
  std::shared_ptr<KitchenExplainPopupRequest> m_Request;
};
