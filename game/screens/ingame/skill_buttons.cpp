#include "game/screens/ingame/skill_buttons.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/tag_categories.h"
#include "game/screens/popups/popup_helper.h"

void BFUIItemObject::Bind() {
  if (m_Bound) return;
  m_Bound = true;
  auto at = [this](std::string_view path) {
    const engine::Transform* t = GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
  };
  m_LockSprite = BFComponentUtil::GetComponent<engine::Sprite>(at("Lock"));
  m_CountShowGroup = at("CountShow");
  m_CountGroup = at("CountShow/Count");
  m_ItemCountLabel = BFComponentUtil::GetComponent<engine::Label>(at("CountShow/Count/Label"));
  m_FreeGroup = at("CountShow/Free");
  m_ActivateGroup = at("Activate");
  m_ItemSprite = GetGameObject()->GetComponent<engine::Sprite>();
  if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
    engine::Ref<BFUIItemObject> self(this);
    button->onClick.Add([self] {
      if (BFUIItemObject* item = self.Get()) item->OnClickItemIcon();
    });
  }
}

bool BFUIItemObject::Set(const std::string& ownerId, uint32_t itemId, uint32_t skillRefId, int32_t count,
                         int32_t freeCount, bool activated) {
  Bind();
  SetLock(false);
  m_OwnerId = ownerId;
  m_ItemID = itemId;
  m_SkillRefID = skillRefId;
  SetCount(count, freeCount);
  m_Activated = !activated;
  SetActivated(activated);
  return true;
}

void BFUIItemObject::SetCount(int32_t count, int32_t freeCount) {
  BFObjectUtil::SetActive(m_FreeGroup.Get(), freeCount > 0);
  BFObjectUtil::SetActive(m_CountGroup.Get(), freeCount <= 0);
  if (engine::Label* l = m_ItemCountLabel.Get()) l->SetText(BFUtil::FormatThousands(count));
}

void BFUIItemObject::SetLock(bool locked) {
  m_Locked = locked;
  if (engine::Sprite* s = m_LockSprite.Get()) BFObjectUtil::SetActive(s->GetGameObject(), locked);
  BFObjectUtil::SetActive(m_CountShowGroup.Get(), !locked);
  if (engine::Sprite* s = m_ItemSprite.Get()) s->SetGrey(locked);
}

void BFUIItemObject::SetActivated(bool activated) {
  if (activated == m_Activated) return;
  m_Activated = activated;
  BFObjectUtil::SetActive(m_ActivateGroup.Get(), activated);
}

void BFUIItemObject::OnClickItemIcon() {
  if (!m_OnSelectItem) return;
  if (m_Locked) {
    const BFContentsCommonCategory* contents = BFSingleton<BFContentsCommonCategory>::Instance();
    const int32_t level = (contents ? contents->UseConsumeStartLevel : 0) + 1;
    BFPopupHelper::ShowToast(BFPopupHelper::Format(BFUtil::Text(LockedToastTextId), {std::to_string(level)}));
    return;
  }
  m_OnSelectItem(m_ItemID);
}

std::string BFUISkillObjectCollectInfo::CountText(int32_t current, int32_t max) {
  return std::to_string(std::min(max, current)) + " / " + std::to_string(max);
}

float BFUISkillObjectCollectInfo::FillOf(int32_t current, int32_t max) {
  // A gauge with nothing to collect is full, never a division by zero.
  if (max <= 0) return 1.0f;
  return std::clamp(static_cast<float>(std::min(max, current)) / static_cast<float>(max), 0.0f, 1.0f);
}

void BFUISkillObjectCollectInfo::SetCountInfo(int32_t current, int32_t max) {
  if (engine::Label* l = m_CountLabel.Get()) l->SetText(CountText(current, max));
  if (engine::ProgressBar* bar = m_Slider.Get()) bar->SetValue(FillOf(current, max));
}
