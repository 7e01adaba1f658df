/*
 * Explains one consumable and lets the player confirm its use. Showing the popup looks the item up
 * in the item table, fills the texts and icon, reads the don't-show-again mark and starts the
 * skill demonstration if hooks are set. The hooks live in one static store shared by all
 * instances, so they can be set before any popup exists. A flag remembers whether a demonstration
 * was started, and hiding the popup clears it only in that case.
 */
#include "game/screens/popups/consume_item_explain_popup.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/player/local_record_store.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_templates.h"

namespace {

// A function-local static is built on first use, so SetDemonstration works however early it is
// called.
BFPopup_ConsumeItemExplain::Demonstration& StoredDemonstration() {
  static BFPopup_ConsumeItemExplain::Demonstration demonstration;
  return demonstration;
}

// The record kind of an explanation kind; out-of-range kinds use the first.
LocalRecordKind KindOf(int32_t explainKind) {
  // The range check protects the cast below, which would otherwise yield a value outside the three
  // explanation records.
  if (explainKind < 0 || explainKind > 2) {
    engine::LogWarning("consumable explanation: kind {} is not 0 to 2; the first record is used", explainKind);
    return LocalRecordKind::ItemExplain1;
  }
  // Relies on the three explanation records having consecutive enum values: kind 0 gives
  // ItemExplain1 and kind 2 gives ItemExplain1 + 2.
  return static_cast<LocalRecordKind>(static_cast<int32_t>(LocalRecordKind::ItemExplain1) + explainKind);
}

}  // namespace

// Replaces both hooks at once. Passing an empty Demonstration turns the feature off for later
// shows.
void BFPopup_ConsumeItemExplain::SetDemonstration(Demonstration demonstration) {
  StoredDemonstration() = std::move(demonstration);
}

bool BFPopup_ConsumeItemExplain::OnInitialize() {
  engine::GameObject* root = GetGameObject();
  m_IconSptrite = BFComponentUtil::GetComponentInChildNamed<engine::Sprite>(root, "Window/Icon");
  m_TitleLabel = BFComponentUtil::GetComponentInChildNamed<engine::Label>(root, "Window/Title");
  m_ExplainLabel = BFComponentUtil::GetComponentInChildNamed<engine::Label>(root, "Window/Explain");
  if (engine::Transform* t = GetTransform()->Find("Window/SkillExplain")) m_IngameSkillExplain = t->GetGameObject();
  if (engine::Transform* t = GetTransform()->Find("Window/DontShow/Check")) m_ToggleSprite = t->GetGameObject();
  // The click handlers copy this Ref and test it on each click, so they do nothing once the popup
  // is gone.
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
  // Null both when the table is not loaded and when it has no such item. The popup is shown
  // anyway, with its texts and icon left as they were.
  std::shared_ptr<BFItemData> row = items ? items->GetItemByUID(m_Request->ItemUID) : nullptr;
  if (row != nullptr) {
    if (engine::Label* l = m_TitleLabel.Get()) l->SetText(row->Name);
    if (engine::Label* l = m_ExplainLabel.Get()) l->SetText(row->Description);
    if (engine::Sprite* s = m_IconSptrite.Get()) {
      // An empty atlas name keeps the sprite's current atlas, and the sprite name is then set on
      // that one.
      if (!row->IconAtlas.empty()) s->SetAtlas(row->IconAtlas);
      s->SetSpriteName(row->IconSprite);
    }
  } else {
    engine::LogWarning("consumable explanation: item {} is not in the table", m_Request->ItemUID);
  }
  RefreshToggle();
  // Casting a null row gives null too, so a missing item and an item that is not a consumable both
  // skip the demonstration.
  const auto* consume = dynamic_cast<const BFItemData_Consume*>(row.get());
  const Demonstration& demo = StoredDemonstration();
  if (consume != nullptr && demo.Setup && m_IngameSkillExplain.Get()) {
    demo.Setup(m_IngameSkillExplain->GetTransform(), consume->SkillRefUID, consume->UID);
    // Set only after Setup has really been called, so that OnHide never clears a demonstration
    // that was not built.
    m_DemoRunning = true;
  }
  return true;
}

void BFPopup_ConsumeItemExplain::OnHide() {
  // Runs before the request is dropped and the flag reset. Clear is optional and is tested
  // separately from Setup.
  if (m_DemoRunning && StoredDemonstration().Clear) StoredDemonstration().Clear();
  m_DemoRunning = false;
  m_Request = nullptr;
}

void BFPopup_ConsumeItemExplain::RefreshToggle() {
  // A set record means the player ticked "don't show again", so the check mark is on exactly when
  // IsExplainShown is true. Without a request the mark is off.
  const bool dontShow = m_Request && BFLocalRecordStore::IsExplainShown(KindOf(m_Request->ExplainKind));
  BFObjectUtil::SetActive(m_ToggleSprite.Get(), dontShow);
}

void BFPopup_ConsumeItemExplain::ToggleShowExplain() {
  if (!m_Request) return;
  const LocalRecordKind kind = KindOf(m_Request->ExplainKind);
  // The flipped value is written at once and does not wait for Use, so the choice stays even if
  // the popup is then cancelled. The mark is redrawn from the record, not from a local copy.
  BFLocalRecordStore::SetExplainShown(kind, !BFLocalRecordStore::IsExplainShown(kind));
  RefreshToggle();
}

void BFPopup_ConsumeItemExplain::OnClickExecuteItem() {
  // After OnHide has dropped the request, a late click confirms nothing.
  if (m_Request) Confirm();
}

void BFPopup_ConsumeItemExplain::RegisterTemplate() {
  BFPopupTemplates::RegisterFile(BFPopupType::ConsumeItemExplain, "ui/popups/consume_item_explain.json",
                                 BFPopupTemplates::Add<BFPopup_ConsumeItemExplain>);
}
