#include "game/screens/popups/consume_shop_item.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/util.h"
#include "game/toolkit/widget_builders.h"

BFUIConsumeShopItemObject* BFUIConsumeShopItemObject::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIConsumeShopItemObject>() : nullptr;
}

void BFUIConsumeShopItemObject::Awake() {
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
  auto* offer = dynamic_cast<BFConsumeShopItemData*>(data);
  m_HasData = offer != nullptr;
  m_Data = offer ? *offer : BFConsumeShopItemData{};
  GetGameObject()->SetName(m_HasData ? "Item_" + std::to_string(m_Data.ShopItemUID) : "0");
  if (!m_HasData) BFObjectUtil::SetActive(GetGameObject(), false);
  UpdateUIState();
}

void BFUIConsumeShopItemObject::UpdateUIState() {
  if (!m_HasData) return;
  if (engine::Sprite* s = m_ItemSprite.Get(); s && !m_Data.IconSprite.empty()) {
    if (!m_Data.IconAtlas.empty()) s->SetAtlas(m_Data.IconAtlas);
    s->SetSpriteName(m_Data.IconSprite);
  }
  if (engine::Label* l = m_ItemCountLabel.Get()) {
    l->SetText(m_Data.CountText);
    BFObjectUtil::SetActive(l->GetGameObject(), !m_Data.CountText.empty());
  }
  if (engine::Label* l = m_PriceLabel.Get()) l->SetText(BFUtil::FormatThousands(m_Data.Price));
}

void BFUIConsumeShopItemObject::OnClickEnter() {
  if (m_HasData && m_Data.OnClick) m_Data.OnClick(m_Data.ShopUID, m_Data.ShopItemUID);
}

void BFUIConsumeShopItemObject::RegisterTemplate() {
  engine::Resources::RegisterTemplate(TemplatePath, [](engine::GameObject& root) {
    using namespace bf_widgets;
    auto* cell = root.AddComponent<BFUIConsumeShopItemObject>();
    SpriteChild(root, "Back", "item_back", 170, 170, 2, {}, true)->SetAtlas("Atlas/UI/Shop");
    cell->m_ItemSprite = SpriteChild(root, "Icon", "icon_star", 120, 120, 3);
    cell->m_ItemCountLabel = LabelChild(root, "Count", "", 34, 5, {58, -58, 0}, engine::Color(0.45f, 0.25f, 0.08f, 1));
    // The button sits below the shop's explanation, which the popup lays over the cell's middle.
    engine::Button* buy = ButtonChild(root, "Buy", "button_green", 320, 84, 3, {0, -265, 0}, "");
    cell->m_PriceLabel = BFComponentUtil::GetComponentInChildNamed<engine::Label>(buy->GetGameObject(), "Label");
    SpriteChild(*buy->GetGameObject(), "Icon", "icon_gold", 44, 44, 5, {-90, 0, 0});
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}
