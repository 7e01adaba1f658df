#pragma once
// The Shop tab: the gold shop inside the lobby. It hosts two gold shop lists, a short one shown
// whenever the tab is entered and the full one that replaces it on the more-offers button; the
// lists do the buying. A purchase refreshes the list that shows, laid out again only after the
// one-time offer was bought (its cell is gone).
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/scene_load_function.h"
#include "game/lobby/field_contents_switcher.h"
#include "game/lobby/ui_field_contents_home.h"

namespace engine {
class Panel;
}  // namespace engine
class BFUIGoldShopItemList;

class BFUIFieldContents_Shop : public engine::Cloneable<BFUIFieldContents_Shop, BFUIFieldContents> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Field/New/UIFieldContents_Shop";
  static constexpr int32_t SimpleShowCount = 2;

  static BFUIFieldContents_Shop* Create();
  static void RegisterTemplate();

  bool Initialize();
  void Show() override;
  void Hide() override;
  void Destroy();
  void OnClickMoreOffers();
  void UpdateUIState(bool reposition);

  BFUIGoldShopItemList* FullList() const { return fullList.Get(); }
  BFUIGoldShopItemList* SimpleList() const { return simpleList.Get(); }

  engine::Ref<engine::GameObject> m_ShopParent;
  engine::Ref<engine::GameObject> m_ShopSimpleParent;
  engine::Ref<engine::Panel> m_Panel;
  float m_ScrollPanelW = 1070.0f;

 protected:
  void Awake() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  engine::Ref<BFUIGoldShopItemList> fullList;
  engine::Ref<BFUIGoldShopItemList> simpleList;
  bool m_Bound = false;
};

class BFFieldShopController : public BFFieldContentsController {
 public:
  BFFieldShopController() : BFFieldContentsController(FieldContentsType::Shop) {}

  bool OnInit() override;
  void OnRelease() override;
  void OnEnter(FieldContentsType previous) override;
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  void OnMessageProc(const BFUIMessagePtr& message) override;
  BFUIFieldContents_Shop* View() const { return m_View.Get(); }

 private:
  engine::Routine LoadView(SceneLoadArgs args);
  engine::Ref<BFUIFieldContents_Shop> m_View;
};
