#include "game/screens/popups/consume_item_explain_popup.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/player/local_record_store.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/toolkit/translated_label.h"

using namespace bf_widgets;

namespace {

BFPopup_ConsumeItemExplain::Demonstration& StoredDemonstration() {
  static BFPopup_ConsumeItemExplain::Demonstration demonstration;
  return demonstration;
}

// The record kind of an explanation kind; out-of-range kinds use the first.
LocalRecordKind KindOf(int32_t explainKind) {
  if (explainKind < 0 || explainKind > 2) {
    engine::LogWarning("consumable explanation: kind {} is not 0 to 2; the first record is used", explainKind);
    return LocalRecordKind::ItemExplain1;
  }
  return static_cast<LocalRecordKind>(static_cast<int32_t>(LocalRecordKind::ItemExplain1) + explainKind);
}

}  // namespace

void BFPopup_ConsumeItemExplain::SetDemonstration(Demonstration demonstration) {
  StoredDemonstration() = std::move(demonstration);
}

bool BFPopup_ConsumeItemExplain::OnInitialize() {
  engine::Ref<BFPopup_ConsumeItemExplain> self(this);
  auto bind = [&](std::string_view path, void (BFPopup_ConsumeItemExplain::*handler)()) {
    if (auto* b = BFComponentUtil::GetComponentInChildNamed<engine::Button>(GetGameObject(), path))
      b->onClick.Add([self, handler] {
        if (BFPopup_ConsumeItemExplain* p = self.Get()) (p->*handler)();
      });
  };
  bind("Window/Use", &BFPopup_ConsumeItemExplain::OnClickExecuteItem);
  bind("Window/DontShow", &BFPopup_ConsumeItemExplain::ToggleShowExplain);
  return true;
}

bool BFPopup_ConsumeItemExplain::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<ConsumeItemExplainPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_ConsumeItemExplain::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = std::static_pointer_cast<ConsumeItemExplainPopupRequest>(request);
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  std::shared_ptr<BFItemData> row = items ? items->GetItemByUID(m_Request->ItemUID) : nullptr;
  if (row != nullptr) {
    if (engine::Label* l = m_TitleLabel.Get()) l->SetText(row->Name);
    if (engine::Label* l = m_ExplainLabel.Get()) l->SetText(row->Description);
    if (engine::Sprite* s = m_IconSptrite.Get()) {
      if (!row->IconAtlas.empty()) s->SetAtlas(row->IconAtlas);
      s->SetSpriteName(row->IconSprite);
    }
  } else {
    engine::LogWarning("consumable explanation: item {} is not in the table", m_Request->ItemUID);
  }
  RefreshToggle();
  const auto* consume = dynamic_cast<const BFItemData_Consume*>(row.get());
  const Demonstration& demo = StoredDemonstration();
  if (consume != nullptr && demo.Setup && m_IngameSkillExplain.Get()) {
    demo.Setup(m_IngameSkillExplain->GetTransform(), consume->SkillRefUID, consume->UID);
    m_DemoRunning = true;
  }
  return true;
}

void BFPopup_ConsumeItemExplain::OnHide() {
  if (m_DemoRunning && StoredDemonstration().Clear) StoredDemonstration().Clear();
  m_DemoRunning = false;
  m_Request = nullptr;
}

void BFPopup_ConsumeItemExplain::RefreshToggle() {
  const bool dontShow = m_Request && BFLocalRecordStore::IsExplainShown(KindOf(m_Request->ExplainKind));
  BFObjectUtil::SetActive(m_ToggleSprite.Get(), dontShow);
}

void BFPopup_ConsumeItemExplain::ToggleShowExplain() {
  if (!m_Request) return;
  const LocalRecordKind kind = KindOf(m_Request->ExplainKind);
  BFLocalRecordStore::SetExplainShown(kind, !BFLocalRecordStore::IsExplainShown(kind));
  RefreshToggle();
}

void BFPopup_ConsumeItemExplain::OnClickExecuteItem() {
  if (m_Request) Confirm();
}

void BFPopup_ConsumeItemExplain::RegisterTemplate() {
  engine::Resources::RegisterTemplate(
      BFPopupPrefabRegistry().PathOf(BFPopupType::ConsumeItemExplain), [](engine::GameObject& root) {
        auto* popup = root.AddComponent<BFPopup_ConsumeItemExplain>();
        Layer(root, BFPopupTemplates::PopupDepth);
        Blocker(root, 0);
        engine::GameObject* window = Child(root, "Window");
        AddSprite(*window, "panel_frame", 600, 900, 1, true);
        PopupButton(*window, "Close", "icon_close", BFPopupEvAction::Close, 4, {270, 420, 0});
        popup->m_IconSptrite = SpriteChild(*window, "Icon", "icon_star", 90, 90, 3, {-200, 360, 0});
        popup->m_TitleLabel =
            LabelChild(*window, "Title", "", 34, 3, {30, 360, 0}, engine::Color(1.0f, 0.9f, 0.55f, 1));
        // Where the demonstration board goes.
        engine::GameObject* demo = Child(*window, "SkillExplain", {0, 60, 0});
        engine::Sprite* frame = AddSprite(*demo, "panel_plain", 520, 480, 2, true);
        frame->SetColor(engine::Color(0.12f, 0.14f, 0.2f, 1));
        popup->m_IngameSkillExplain = demo;
        popup->m_ExplainLabel =
            LabelChild(*window, "Explain", "", 26, 3, {0, -240, 0}, engine::Color(0.9f, 0.9f, 0.9f, 1));
        engine::Button* toggle = ButtonChild(*window, "DontShow", "frame_thin", 44, 44, 3, {-170, -320, 0}, "");
        popup->m_ToggleSprite = SpriteChild(*toggle->GetGameObject(), "Check", "icon_star", 36, 36, 4)->GetGameObject();
        Translated(
            LabelChild(*window, "DontShowLabel", "", 24, 3, {40, -320, 0}, engine::Color(0.85f, 0.85f, 0.85f, 1)),
            BFPopup_ConsumeItemExplain::DontShowTextId);
        TranslatedCaption(ButtonChild(*window, "Use", "button_green", 280, 80, 3, {0, -395, 0}, ""),
                          BFPopup_ConsumeItemExplain::UseTextId);
        engine::SetLayerRecursive(&root, engine::kUiLayer);
      });
}
