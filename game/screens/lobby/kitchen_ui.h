#pragma once
// The kitchen picture on the Home tab: a wide background with the lobby character and one object
// per decoration of the player's kitchen. Outside edit mode it is scenery; in edit mode the
// decorations on sale show their sale buttons, the picture drags sideways with momentum and
// zooms with two fingers (or the mouse wheel), and a decoration is bought with stars through its
// sale bubble.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/screens/lobby/kitchen_deco_states.h"
#include "game/screens/lobby/kitchen_pinch.h"

namespace engine {
class DragObject;
class Panel;
}  // namespace engine
class BFKitchenUIDecorateObject;
class BFKitchenDecoData;
class BFKitchenUISaleInfoButton;

// A touch that lands on an object carrying this still counts as a touch on the kitchen picture.
class BFUIFieldTouchScaleObject : public engine::Cloneable<BFUIFieldTouchScaleObject> {};

class BFKitchenUI : public engine::Cloneable<BFKitchenUI> {
 public:
  static constexpr const char* BuyLockKey = "PlayKitchenDecoBuySuccessDirect";
  static constexpr const char* OpenLockKey = "OpenDecoDirect";
  static constexpr const char* FocusName1 = "KitchenDecoSaleBtn";
  static constexpr const char* FocusName2 = "KitchenDecoSaleBtn2";
  static constexpr uint32_t FocusDeco1 = 32772, FocusDeco2 = 4779778;
  static constexpr float BackgroundHalfWidth = 720.0f;
  static constexpr float DesignHalfWidth = 360.0f;
  // Pixels of finger travel one wheel notch stands for.
  static constexpr float WheelNotchPixels = 40.0f;

  using TalkCallback = std::function<void(const std::string&)>;

  // Binds the kitchen built under `root` from its file (part of the Home tab's template).
  static BFKitchenUI* Bind(engine::GameObject& root, std::string_view file);
  // Where the table puts a decoration (relative to its parent's object, or to the decoration
  // root for a top-level one) and its sale button (relative to the decoration). A coordinate that
  // is not a finite number is logged and read as 0, so a broken row cannot throw the picture off.
  static engine::Vector3 DecoLocalPosition(const BFKitchenDecoData& row);
  static engine::Vector3 SaleLocalPosition(const BFKitchenDecoData& row);
  // How far the background may move either way at a zoom without showing its edge.
  static float DragLimit(float zoom);

  bool Initialize(std::function<void()> onPlay, TalkCallback onTalk);
  void ShowEditMode();
  void HideEditMode();
  bool IsKitchenEditMode() const { return m_EditMode; }
  static bool IsCanMakeKitchen();
  // Once a frame while Home is the tab shown.
  void UpdateScale();
  // The desktop's pinch: positive notches zoom in about the pointer.
  void OnMouseWheel(float notches, engine::Vector2 screen);
  void UpdateKitchenDecoUIByDecoID();
  BFKitchenUIDecorateObject* GetUIDecoObjectByID(uint32_t decoId) const;
  void HideSaleInfoButton();
  void Release();

  // Opens the sale bubble of a decoration on sale (edit mode only).
  void OnDecoSaleClick(uint32_t decoId);
  void RequestBuy(uint32_t decoId);
  // Glides the picture until the decoration nears the middle.
  void CenterOnDeco(uint32_t decoId);

  float Zoom() const;
  float BackgroundX() const;
  KitchenPinchState PinchState() const { return m_Pinch.State(); }
  const std::vector<engine::Ref<BFKitchenUIDecorateObject>>& DecoObjects() const { return m_DecoObjects; }
  BFKitchenUISaleInfoButton* SaleInfo() const { return m_SaleInfoButton.Get(); }
  bool IsBuyPlaying() const { return m_BuyPlaying; }

  float m_ChPersFactor = 0.9f;
  engine::Ref<BFKitchenUISaleInfoButton> m_SaleInfoButton;
  engine::Ref<engine::GameObject> m_ScaleTransform;
  engine::Ref<engine::Panel> m_KitchenPanel;
  engine::Ref<engine::GameObject> m_DecoParent;
  engine::Ref<engine::GameObject> m_ChParent;
  engine::Ref<engine::DragObject> m_BGDragObject;
  engine::Ref<engine::GameObject> m_BGDragObjectTransform;
  engine::Ref<engine::GameObject> m_CharacterModel;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  VELMIRA_REFS(m_SaleInfoButton, m_ScaleTransform, m_KitchenPanel, m_DecoParent, m_ChParent, m_BGDragObject,
               m_BGDragObjectTransform, m_CharacterModel);

 private:
  void SetEditMode(bool editMode);
  void CreateDecoObjects();
  void SetDecoObjects();
  void ShowSaleInfo(uint32_t decoId);
  void OnBackgroundMoved();
  void UpdateParallax();
  void UpdateEdgeIndicators();
  void UpdateDragEnabled();
  bool Blocked() const;
  bool AreTouchesOnScaleObjects() const;
  float ScreenToKitchenX(engine::Vector2 screen) const;
  void ChangeSize(float newZoom, float centreX);
  void OnBuyResult(uint32_t decoId, KitchenDecoBuyResult result);
  engine::Routine PlayBuySuccess(uint32_t decoId);

  std::vector<engine::Ref<BFKitchenUIDecorateObject>> m_DecoObjects;
  std::function<void()> m_OnPlay;
  TalkCallback m_OnTalk;
  BFKitchenPinch m_Pinch;
  bool m_EditMode = false;
  bool m_BuyPlaying = false;
  bool m_Bound = false;
  int m_WheelListener = 0;
};
