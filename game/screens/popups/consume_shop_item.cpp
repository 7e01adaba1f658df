/*
 * Draws one offer of the consumable shop as a reusable list cell. The list hands data to
 * UpdateData, which keeps its own copy and redraws, and a press on the buy button passes the
 * offer's ids to the callback carried in that data. The template must be registered before Create
 * can make a cell.
 */
#include "game/screens/popups/consume_shop_item.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/util.h"
#include "game/toolkit/ui_template_file.h"

BFUIConsumeShopItemObject* BFUIConsumeShopItemObject::Create() {
  // Yields null when no copy could be made or the copy lacks the cell component, so callers have
  // to test the result.
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIConsumeShopItemObject>() : nullptr;
}

void BFUIConsumeShopItemObject::Awake() {
  // Guards against a second Awake adding another click handler, which would report one press
  // twice.
  if (m_Bound) return;
  m_Bound = true;
  if (auto* buy = BFComponentUtil::GetComponentInChildNamed<engine::Button>(GetGameObject(), "Buy")) {
    engine::Ref<BFUIConsumeShopItemObject> self(this);
    buy->onClick.Add([self] {
      if (BFUIConsumeShopItemObject* cell = self.Get()) cell->OnClickEnter();
    });
  }
}

void BFUIConsumeShopItemObject::UpdateData(UIReuseCellData* data) {
  // Null or data of another type makes the cell empty: it falls back to default data, takes the
  // name "0" and is hidden. An offer with ShopItemUID 12 names it "Item_12".
  auto* offer = dynamic_cast<BFConsumeShopItemData*>(data);
  m_HasData = offer != nullptr;
  m_Data = offer ? *offer : BFConsumeShopItemData{};
  GetGameObject()->SetName(m_HasData ? "Item_" + std::to_string(m_Data.ShopItemUID) : "0");
  if (!m_HasData) BFObjectUtil::SetActive(GetGameObject(), false);
  UpdateUIState();
}

void BFUIConsumeShopItemObject::UpdateUIState() {
  if (!m_HasData) return;
  // An offer without a sprite name leaves the picture as it was.
  if (engine::Sprite* s = m_ItemSprite.Get(); s && !m_Data.IconSprite.empty()) {
    if (!m_Data.IconAtlas.empty()) s->SetAtlas(m_Data.IconAtlas);
    s->SetSpriteName(m_Data.IconSprite);
  }
  if (engine::Label* l = m_ItemCountLabel.Get()) {
    l->SetText(m_Data.CountText);
    // The label's object is switched both ways, because a reused cell may have had its count
    // hidden by the offer before.
    BFObjectUtil::SetActive(l->GetGameObject(), !m_Data.CountText.empty());
  }
  if (engine::Label* l = m_PriceLabel.Get()) l->SetText(BFUtil::FormatThousands(m_Data.Price));
}

void BFUIConsumeShopItemObject::OnClickEnter() {
  // An empty cell or an offer without a callback ignores the press.
  if (m_HasData && m_Data.OnClick) m_Data.OnClick(m_Data.ShopUID, m_Data.ShopItemUID);
}

void BFUIConsumeShopItemObject::RegisterTemplate() {
  bf_widgets::RegisterUiTemplateFile("ui/popups/consume_shop_item.json", TemplatePath, [](engine::GameObject& root) {
    auto* cell = root.AddComponent<BFUIConsumeShopItemObject>();
    cell->m_ItemSprite = BFComponentUtil::GetComponentInChildNamed<engine::Sprite>(&root, "Icon");
    cell->m_ItemCountLabel = BFComponentUtil::GetComponentInChildNamed<engine::Label>(&root, "Count");
    cell->m_PriceLabel = BFComponentUtil::GetComponentInChildNamed<engine::Label>(&root, "Buy/Label");
    // Done on the whole tree, so the icon and labels share the root's UI layer.
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}
