#pragma once
// One offer of the consumable shop, shown by a recycling grid: the item's icon and pack size and a
// gold button with its price. The grid hands it the offer that scrolls into view; a tap on the
// button asks the owner to buy that offer.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/toolkit/ui_reuse_grid.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BFConsumeShopItemData final : public UIReuseCellData {
 public:
  using Click = std::function<void(uint32_t shopUid, uint32_t shopItemUid)>;

  int32_t GetIndex() const override { return m_Index; }
  void SetIndex(int32_t index) override { m_Index = index; }

  Click OnClick;
  uint32_t ShopUID = 0;
  uint32_t ShopItemUID = 0;
  std::string IconAtlas;
  std::string IconSprite;
  std::string CountText;
  int32_t Price = 0;

 private:
  int32_t m_Index = 0;
};

class BFUIConsumeShopItemObject : public engine::Cloneable<BFUIConsumeShopItemObject, UIReuseScrollViewCell> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Popup/ConsumeItemShop/UIConsumeShopItemObject";

  static BFUIConsumeShopItemObject* Create();
  static void RegisterTemplate();

  // The grid's entry; anything but an offer empties and hides the cell.
  void UpdateData(UIReuseCellData* data) override;
  void UpdateUIState();
  void OnClickEnter();

  uint32_t ShopUID() const { return m_Data.ShopUID; }
  uint32_t ShopItemUID() const { return m_Data.ShopItemUID; }

  engine::Ref<engine::Sprite> m_ItemSprite;
  engine::Ref<engine::Label> m_ItemCountLabel;
  engine::Ref<engine::Label> m_PriceLabel;

 protected:
  void Awake() override;
  void OnDestroy() override { m_Data.OnClick = nullptr; }
  VELMIRA_REFS(m_ItemSprite, m_ItemCountLabel, m_PriceLabel);

 private:
  // A copy: the owner may rebuild its list while a cell still shows the old entry.
  BFConsumeShopItemData m_Data;
  bool m_HasData = false;
  bool m_Bound = false;
};
