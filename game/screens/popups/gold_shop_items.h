#pragma once
// The gold shop's widgets: one offer cell (its reward drop's name, icon and reward lines, the
// price, the one-time, recommended and bonus marks), the free-gold cell with its countdown, and
// the list that the gold shop popup and the lobby's Shop tab host. The list draws what
// `BFGoldShopListLayout` decides; a tap on a cell starts the store purchase.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/services/gold_shop_list.h"
#include "game/services/purchase_helper.h"

namespace engine {
class Grid;
class Label;
class Panel;
class ScrollView;
class Sprite;
}  // namespace engine

class BFUIGoldShopRewardItemObject : public engine::Cloneable<BFUIGoldShopRewardItemObject> {
 public:
  void Set(const std::string& atlas, const std::string& sprite, const std::string& countText, uint32_t itemUid,
           int32_t count);
  void Clear();
  void SetActive(bool active);
  uint32_t ItemUID() const { return m_ItemUID; }
  int32_t ItemCount() const { return m_ItemCount; }

  engine::Ref<engine::Sprite> m_IconSprite;
  engine::Ref<engine::Label> m_CountLabel;
  engine::Ref<engine::Label> m_CountLabel2;

 protected:
  VELMIRA_REFS(m_IconSprite, m_CountLabel, m_CountLabel2);

 private:
  uint32_t m_ItemUID = 0;
  int32_t m_ItemCount = 0;
};

class BFUIGoldShopItemObject : public engine::Cloneable<BFUIGoldShopItemObject> {
 public:
  static constexpr const char* SimpleTemplatePath = "Prefab/UI/Popup/GoldShop/UIGoldShopItemObject_Simple";
  static constexpr const char* BundleTemplatePath = "Prefab/UI/Popup/GoldShop/UIGoldShopItemObject_Bundle";
  static constexpr const char* OnceTemplatePath = "Prefab/UI/Popup/GoldShop/UIGoldShopItemObject_Once";
  // The price text of an offer whose store price has not arrived.
  static constexpr uint32_t BuyTextId = 1314501;
  static constexpr const char* PlaceholderPrice = "Buy";

  using Click = std::function<void(uint32_t shopUid, uint32_t shopItemUid)>;

  static BFUIGoldShopItemObject* CreateSimple();
  static BFUIGoldShopItemObject* CreateBundle();
  static BFUIGoldShopItemObject* CreateOnce();
  // Finds the cell's widgets under its object by name (a cell file, or one used inside a popup).
  void Bind();
  // The store's price on the label, or while there is none the word "Buy", which then follows a
  // language change like the fixed texts.
  static void ShowPrice(engine::Label* label, const std::string& storePrice);

  void Set(const GoldShopItemInfo* info);
  void SetEventListener(Click click) { m_fnClick = std::move(click); }
  void SetParent(engine::Transform* parent);
  void SetActive(bool active);
  bool GetActive() const;
  void OnClickEnter();

  GoldShopItemKind GoldShopType() const { return m_Kind; }
  bool IsOnceBuyItem() const { return m_IsOnce; }
  uint32_t ShopItemUID() const { return m_ShopItemUID; }
  bool IsRecommand() const { return m_IsRecommand; }
  // Both reward lists, large then small.
  std::vector<BFUIGoldShopRewardItemObject*> RewardLines() const;

  engine::Ref<engine::Sprite> m_MainIconSprite;
  engine::Ref<engine::Label> m_PriceLabel;
  engine::Ref<engine::Label> m_DisplayLabel;
  engine::Ref<engine::GameObject> m_OnceBuyGroup;
  engine::Ref<engine::GameObject> m_RecommandGroup;
  engine::Ref<engine::GameObject> m_AdsGroup;
  engine::Ref<engine::Label> m_BonusLabel;
  engine::Ref<engine::GameObject> m_BonusGroup;
  engine::Ref<engine::GameObject> m_NotBonusGroup;
  std::vector<engine::Ref<BFUIGoldShopRewardItemObject>> m_GoldShopReawrdItemList;
  std::vector<engine::Ref<BFUIGoldShopRewardItemObject>> m_GoldShopReawrdItemListSmall;

 protected:
  void Awake() override;
  void OnDestroy() override { m_fnClick = nullptr; }
  VELMIRA_REFS(m_MainIconSprite, m_PriceLabel, m_DisplayLabel, m_OnceBuyGroup, m_RecommandGroup, m_AdsGroup,
               m_BonusLabel, m_BonusGroup, m_NotBonusGroup, m_GoldShopReawrdItemList, m_GoldShopReawrdItemListSmall);

 private:
  static BFUIGoldShopItemObject* CreateFrom(const char* path);

  Click m_fnClick;
  uint32_t m_ShopUID = 0;
  uint32_t m_ShopItemUID = 0;
  bool m_IsOnce = false;
  bool m_IsRecommand = false;
  GoldShopItemKind m_Kind = GoldShopItemKind::Simple;
  bool m_Bound = false;
};

class BFUIGoldShopItemFreeGold : public engine::Cloneable<BFUIGoldShopItemFreeGold> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Popup/GoldShop/UIGoldShopItemObject_FreeGold";
  static constexpr float RefreshSeconds = 0.1f;

  static BFUIGoldShopItemFreeGold* Create();
  void SetEventListener(std::function<void()> click) { m_Click = std::move(click); }
  void OnClickFreeGold();
  // The countdown to the next free gold, or the receive button once it is due.
  void UpdateUIState();
  void SetActiveGuideIcon(bool active);
  void SetParent(engine::Transform* parent);
  void SetActive(bool active);
  bool GetActive() const;

  engine::Ref<engine::GameObject> m_OpenButton;
  engine::Ref<engine::Label> m_TimeLabel;
  engine::Ref<engine::GameObject> m_ReceiveLabelLabel;
  engine::Ref<engine::GameObject> m_GuideIcon;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override { m_Click = nullptr; }
  VELMIRA_REFS(m_OpenButton, m_TimeLabel, m_ReceiveLabelLabel, m_GuideIcon);

 private:
  std::function<void()> m_Click;
  float m_SinceRefresh = 0.0f;
  bool m_Bound = false;
};

class BFUIGoldShopItemList : public engine::Cloneable<BFUIGoldShopItemList> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Popup/GoldShop/UIGoldShopItemList";
  static constexpr uint32_t MoreOffersTextId = 1314502;
  static constexpr uint32_t TitleTextId = 1314503;
  static constexpr uint32_t FreeGoldTextId = 1314504;
  static constexpr uint32_t ReceiveTextId = 1314505;
  // A cell's height in the list: the grid's, from the list's file.
  float CellHeight() const;

  // Opens the free present for an advert gold row's index (the free-present popup's opener).
  using FreeGoldOpener = std::function<void(int32_t index)>;
  static void SetFreeGoldOpener(FreeGoldOpener opener);

  static BFUIGoldShopItemList* Create();
  // Builds the cells once, from the shop table. `showMore`: the short list offers a button to
  // the full one.
  bool Initialize(bool useResizer, bool showMore);
  void InitShowType(GoldShopShowType type) { m_Layout.InitShowType(type); }
  GoldShopShowType ShowType() const { return m_Layout.ShowType(); }
  void UpdateUIState(bool reposition);
  void OnClickMoreOffsers();

  void SetScrollViewRegionW(float height);
  // The clipping panel of the cells: its sorting order, its flag and its depth.
  void SetPanelDepth(int sortingOrder, bool useSortingOrder, int depth);
  void SetActiveLabelField(bool active);
  void SetActiveLabelPopup(bool active);
  void SetParent(engine::Transform* parent);
  void SetActive(bool active);

  int32_t m_BundleShowCount = BFGoldShopListLayout::DefaultBundleShowCount;
  int32_t m_SimpleShowCount = BFGoldShopListLayout::DefaultSimpleShowCount;

  // The offer cells in creation order and the free-gold cell (null without a Simple offer).
  const std::vector<engine::Ref<BFUIGoldShopItemObject>>& Cells() const { return m_Cells; }
  BFUIGoldShopItemFreeGold* FreeGold() const { return m_FreeGold.Get(); }
  const BFGoldShopListLayout& Layout() const { return m_Layout; }

  engine::Ref<engine::Grid> m_ItemListGrid;
  engine::Ref<engine::ScrollView> m_ItemListScrollView;
  engine::Ref<engine::Panel> m_ScrollViewPanel;
  engine::Ref<engine::GameObject> m_LabelForPopup;
  engine::Ref<engine::GameObject> m_LabelForField;
  engine::Ref<engine::GameObject> m_DummyFundObject;
  engine::Ref<engine::GameObject> m_MoreOffsetGroup;

 protected:
  void Awake() override;
  VELMIRA_REFS(m_ItemListGrid, m_ItemListScrollView, m_ScrollViewPanel, m_LabelForPopup, m_LabelForField,
               m_DummyFundObject, m_MoreOffsetGroup);

 private:
  void Reposition();
  void OpenFreeGold();

  BFGoldShopListLayout m_Layout;
  std::vector<engine::Ref<BFUIGoldShopItemObject>> m_Cells;
  engine::Ref<BFUIGoldShopItemFreeGold> m_FreeGold;
  bool m_ShowMore = false;
  bool m_Built = false;
  bool m_Bound = false;
};

namespace BFGoldShopTemplates {
void Register();
}  // namespace BFGoldShopTemplates
