/*
 * Wraps the caller's action in a popup request and runs it when the play button is clicked. Open
 * builds the request, OnShow keeps it while the popup is up, and OnClickPlay takes the action from
 * it.
 */
#include "game/screens/popups/kitchen_explain_popup.h"

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/core/object_util.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"

void BFPopup_KitchenExplain::RegisterTemplate() {
  BFPopupTemplates::RegisterFile(BFPopupType::KitchenExplain, "ui/popups/kitchen_explain.json",
                                 BFPopupTemplates::Add<BFPopup_KitchenExplain>);
}

bool BFPopup_KitchenExplain::Open(std::function<void()> onPlay) {
  auto request = std::make_shared<KitchenExplainPopupRequest>();
  request->OnPlay = std::move(onPlay);
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  return BFPopupHelper::RequestPopup(request);
}

bool BFPopup_KitchenExplain::OnInitialize() {
  engine::Ref<BFPopup_KitchenExplain> self(this);
  // The listener holds a Ref instead of a raw pointer, so a click that arrives after the popup is
  // gone does nothing.
  if (auto* b = BFComponentUtil::GetComponentInChildNamed<engine::Button>(GetGameObject(), "Window/Play"))
    b->onClick.Add([self] {
      if (BFPopup_KitchenExplain* p = self.Get()) p->OnClickPlay();
    });
  return true;
}

bool BFPopup_KitchenExplain::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<KitchenExplainPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_KitchenExplain::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = std::dynamic_pointer_cast<KitchenExplainPopupRequest>(request);
  return m_Request != nullptr;
}

void BFPopup_KitchenExplain::OnClickPlay() {
  // OnHide drops the request, so a click after hiding ends here. For the same reason the action is
  // copied to a local before Close.
  if (!m_Request) return;
  // The popup closes first, so the play action may open the stage-enter popup over the lobby.
  std::function<void()> play = m_Request->OnPlay;
  Close(false);
  if (play) play();
}
