#pragma once
// The Shop tab: the gold shop inside the lobby. It hosts two gold shop lists, a short one shown
// whenever the tab is entered and the full one that replaces it on the more-offers button; the
// lists do the buying. A purchase refreshes the list that shows, laid out again only after the
// one-time offer was bought (its cell is gone). Above the lists, each gold offer whose reward is a
// piece shows as a progress row of the pieces held with a buy button, until the set is whole.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/scene_load_function.h"
#include "game/screens/lobby/field_contents_switcher.h"
#include "game/screens/lobby/ui_field_contents_home.h"

namespace engine {
class Button;
class Label;
class Panel;
}  // namespace engine
class BFUIGoldShopItemList;
class BFUIFieldContents_PieceItem;

class BFUIFieldContents_Shop : public engine::Cloneable<BFUIFieldContents_Shop, BFUIFieldContents> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Field/New/UIFieldContents_Shop";
  static constexpr int32_t SimpleShowCount = 2;

  // A gold-paid offer (of any shop but the in-app one) whose reward drop gives a piece item.
  struct PieceOffer {
    uint32_t ShopUID = 0;
    uint32_t ShopItemUID = 0;
    uint32_t PieceUID = 0;
    int32_t Price = 0;
  };
  // In table order; the sets to collect are the piece rows' StackCount.
  static std::vector<PieceOffer> FindPieceOffers();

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
  // One row per piece offer, in the order of FindPieceOffers.
  const std::vector<engine::Ref<BFUIFieldContents_PieceItem>>& PieceRows() const { return m_PieceRows; }
  // The held pieces of each row again, after a purchase or on a show.
  void UpdatePieceRows();
  // Asks first: the offer's popup shows the piece and its price, and only its Buy (with the
  // gold there; short of it the gold shop opens) buys.
  void OnClickBuyPiece(uint32_t shopItemUid);
  void BuyPiece(uint32_t shopItemUid);

  engine::Ref<engine::GameObject> m_ShopParent;
  engine::Ref<engine::GameObject> m_ShopSimpleParent;
  engine::Ref<engine::GameObject> m_PieceParent;
  engine::Ref<engine::Panel> m_Panel;
  float m_ScrollPanelW = 0.0f;
  // The piece rows' spacing, from the tab's file.
  float m_PieceRowHeight = 0.0f;

 protected:
  void Awake() override;
  VELMIRA_REFS(m_ShopParent, m_ShopSimpleParent, m_PieceParent, m_Panel, fullList, simpleList);

 private:
  void BuildPieceRows();
  engine::Ref<BFUIGoldShopItemList> fullList;
  engine::Ref<BFUIGoldShopItemList> simpleList;
  std::vector<PieceOffer> m_PieceOffers;
  std::vector<engine::Ref<BFUIFieldContents_PieceItem>> m_PieceRows;
  bool m_PieceBuying = false;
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
