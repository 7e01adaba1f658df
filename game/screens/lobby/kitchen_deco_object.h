#pragma once
// One kitchen decoration on screen, bound to its row of the player's kitchen, and the kitchen's
// single sale bubble (name, price, buy button). A decoration shows by its sale state: owned ones
// in colour, those on sale only in edit mode, greyed out with a sale button that is itself grey
// while the stars do not reach the price; those not offered yet not at all.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/util.h"
#include "game/screens/lobby/kitchen_deco_states.h"
#include "game/toolkit/widget_depth_controller.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BFKitchenUIDecorateObject : public engine::Cloneable<BFKitchenUIDecorateObject> {
 public:
  using DecoListener = std::function<void(uint32_t decoId)>;
  static constexpr const char* TemplatePath = "Prefab/UI/Field/Kitchen/KitchenDecorate";
  static void RegisterTemplate();
  // The item drawn and the sale button; the object is the decoration's place in the kitchen.
  static BFKitchenUIDecorateObject* CreateDecoObject(engine::GameObject& parent, uint32_t decoId, int32_t index);

  // The atlas sprite of a sale button template's look.
  static std::string SaleButtonSpriteName(KitchenSaleTemplateType type);

  void SetEventListener(DecoListener onSaleClick, DecoListener onIndicatorClick = {});
  void Set(uint32_t decoId, int32_t index, bool editMode);
  void SetEditMode(bool editMode);
  // Follows the entry again; only the affordable look when the sale state did not change.
  void UpdateUIStageCheckState();
  bool IsSameKitchenDecoState() const;
  void ShowSaleButton();
  void HideSaleButton();
  // Fades the item while another decoration's sale bubble is open.
  void SetItemFaded(bool faded);
  void OnClickBuy();
  void OnClickIndicator();
  // A sale button scrolled past an edge of the screen gives way to an indicator pinned to that
  // edge; `screen` is the kitchen's unzoomed space, where the screen spans -360..360.
  void UpdateEdgeIndicator(const engine::Transform& screen);
  bool IsLeftIndicatorShown() const;
  bool IsRightIndicatorShown() const;

  KitchenDecoState DecoState() const { return m_Shown; }
  uint32_t GetDecoID() const { return m_DecoId; }
  int32_t Index() const { return m_Index; }
  bool IsAffordable() const { return m_Affordable; }
  bool IsSaleButtonShown() const;
  bool IsItemGrey() const;

  engine::Ref<engine::Sprite> m_Item;
  engine::Ref<engine::GameObject> m_ChildParent;
  engine::Ref<engine::GameObject> m_SaleButtonGroup;
  engine::Ref<engine::Sprite> m_SaleButtonSprite;
  engine::Ref<engine::Label> m_PriceLabel;
  engine::Ref<engine::GameObject> m_LeftIndicator;
  engine::Ref<engine::GameObject> m_RightIndicator;
  // Lift the item's, the sale button's and the indicators' widgets above the decorations before
  // this one.
  engine::Ref<BFUIWidgetDepthController> m_ItemDepth;
  engine::Ref<BFUIWidgetDepthController> m_SaleDepth;
  engine::Ref<BFUIWidgetDepthController> m_LeftIndicatorDepth;
  engine::Ref<BFUIWidgetDepthController> m_RightIndicatorDepth;

 protected:
  void Awake() override;
  VELMIRA_REFS(m_Item, m_ChildParent, m_SaleButtonGroup, m_SaleButtonSprite, m_PriceLabel, m_LeftIndicator,
               m_RightIndicator, m_ItemDepth, m_SaleDepth, m_LeftIndicatorDepth, m_RightIndicatorDepth);

 private:
  // Each decoration draws a depth step above the one before it in the table.
  void ApplyIndexDepth(int32_t index);
  void ApplyState();
  void ApplySaleButtonLook();
  void HideIndicators();
  void RefreshSaleButton();
  void UpdateAffordable();
  KitchenDecoState EntryState() const;
  int32_t Price() const;

  DecoListener m_OnSaleClick;
  DecoListener m_OnIndicatorClick;
  bool m_PastEdge = false;
  bool m_PastLeft = false;
  bool m_SaleWanted = false;
  uint32_t m_DecoId = 0;
  int32_t m_Index = 0;
  bool m_EditMode = false;
  bool m_Affordable = false;
  bool m_Faded = false;
  bool m_Bound = false;
  KitchenDecoState m_Shown = KitchenDecoState::None;
};

class BFKitchenUISaleInfoButton : public engine::Cloneable<BFKitchenUISaleInfoButton> {
 public:
  // Binds the bubble built from the kitchen's file as its "SaleInfo".
  static BFKitchenUISaleInfoButton* Bind(engine::GameObject& kitchen, std::string_view file);
  // The bubble's x kept on screen: its background may not cross either edge of the design width.
  static float ClampToScreen(float x, float halfWidth);
  // Below the decoration when it sits in the upper half (y > 0), above it otherwise, `gap` clear
  // of it.
  static float PlaceY(float decoY, float decoHeight, float bubbleHeight, float gap);

  void SetEventListener(std::function<void(uint32_t)> onBuy, std::function<void()> onClose);
  // `local` is the decoration's centre in the bubble parent's space, `decoHeight` its drawn height.
  void Show(uint32_t decoId, engine::Vector3 local, float decoHeight);
  void Hide();
  void HideAndClear();
  void OnClickBuy();
  uint32_t DecoID() const { return m_DecoId; }
  bool IsShown() const;
  bool CanBuyShown() const { return m_CanBuy; }

  engine::Ref<engine::Label> m_NameLabel;
  engine::Ref<engine::Label> m_PriceLabel;
  engine::Ref<engine::GameObject> m_BuyButton;
  engine::Ref<engine::Sprite> m_BuySprite;
  // The space between the decoration and the bubble (the file's "KitchenSaleInfo" component).
  float m_Gap = 0.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  VELMIRA_REFS(m_NameLabel, m_PriceLabel, m_BuyButton, m_BuySprite);

 private:
  void OnGlobalClick(engine::GameObject* target);
  bool IsIgnoredClickTarget(engine::GameObject* target) const;

  std::function<void(uint32_t)> m_OnBuy;
  std::function<void()> m_OnClose;
  uint32_t m_DecoId = 0;
  bool m_CanBuy = false;
  bool m_Bound = false;
  int m_ClickListener = 0;
  int m_DragListener = 0;
};
