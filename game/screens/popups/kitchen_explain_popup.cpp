#include "game/screens/popups/kitchen_explain_popup.h"

#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/toolkit/translated_label.h"

using namespace bf_widgets;

namespace {

void Build(engine::GameObject& root) {
  root.AddComponent<BFPopup_KitchenExplain>();
  Layer(root, BFPopupTemplates::PopupDepth);
  Blocker(root, 0);
  engine::GameObject* window = Child(root, "Window");
  AddSprite(*window, "panel_frame", 580, 460, 1, true);
  PopupButton(*window, "Close", "icon_close", BFPopupEvAction::Close, 6, {260, 200, 0});
  Translated(LabelChild(*window, "Title", "", 36, 3, {0, 170, 0}, engine::Color(1.0f, 0.9f, 0.55f, 1)),
             BFPopup_KitchenExplain::TitleTextId);
  SpriteChild(*window, "Star", "icon_star", 96, 96, 3, {0, 60, 0});
  engine::Label* body = LabelChild(*window, "Body", "", 26, 3, {0, -40, 0});
  body->SetOverflow(engine::LabelOverflow::ShrinkContent);  // wraps between the star and the button
  body->SetDimensions(520, 90);
  Translated(body, BFPopup_KitchenExplain::BodyTextId);
  TranslatedCaption(ButtonChild(*window, "Play", "button_green", 260, 90, 4, {0, -150, 0}),
                    BFPopup_KitchenExplain::PlayTextId);
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

void BFPopup_KitchenExplain::RegisterTemplate() {
  engine::Resources::RegisterTemplate(BFPopupPrefabRegistry().PathOf(BFPopupType::KitchenExplain), Build);
}

bool BFPopup_KitchenExplain::Open(std::function<void()> onPlay) {
  auto request = std::make_shared<KitchenExplainPopupRequest>();
  request->OnPlay = std::move(onPlay);
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  return BFPopupHelper::RequestPopup(request);
}

bool BFPopup_KitchenExplain::OnInitialize() {
  engine::Ref<BFPopup_KitchenExplain> self(this);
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
  if (!m_Request) return;
  // The popup closes first, so the play action may open the stage-enter popup over the lobby.
  std::function<void()> play = m_Request->OnPlay;
  Close(false);
  if (play) play();
}
