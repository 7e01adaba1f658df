#pragma once
// What the gold shop list shows: its cells in grid order (object names "000", "001", ... follow
// the table, with the free-gold cell just before the first Simple offer), and which cells each
// refresh shows. The list widgets of the Shop tab and the gold shop popup draw from this; it
// holds no widget itself.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/services/purchase_helper.h"

enum class GoldShopShowType : int32_t { Simple = 0, All = 1 };

class BFGoldShopListLayout {
 public:
  enum class CellTemplate { FreeGold, Simple, Bundle, Once };

  struct Cell {
    std::string Name;
    CellTemplate Template = CellTemplate::Simple;
    GoldShopItemInfo Info;  // unused by the free-gold cell
    bool Visible = true;
  };

  static constexpr int32_t DefaultSimpleShowCount = 3;
  static constexpr int32_t DefaultBundleShowCount = 2;

  // The cells of the first InApp shop, with the price text "Buy" until the store's arrives.
  void Build(const BFShopCatalog& catalog, bool onceDone);
  void InitShowType(GoldShopShowType type) { m_ShowType = type; }
  GoldShopShowType ShowType() const { return m_ShowType; }
  // `infos` are the store's offers, or nothing while the store is not ready (the cells' own
  // flags decide then). True when any cell was hidden.
  bool Refresh(const std::optional<std::vector<GoldShopItemInfo>>& infos);
  // To All, then a refresh; false when it already was All.
  bool OnClickMoreOffsers(const std::optional<std::vector<GoldShopItemInfo>>& infos);

  const std::vector<Cell>& Cells() const { return m_Cells; }
  const Cell* FreeGoldCell() const;
  std::vector<std::string> VisibleNames() const;

  int32_t m_SimpleShowCount = DefaultSimpleShowCount;
  int32_t m_BundleShowCount = DefaultBundleShowCount;

  // "HH:MM:SS" of the time left, the hours counted in full beyond a day ("25:00:00").
  static std::string FreeGoldCountdown(int64_t secondsLeft);
  // The free present's index among `count` advert shop rows; nothing when there are none.
  static std::optional<int32_t> PickFreeGoldIndex(int32_t count, int32_t (*range)(int32_t, int32_t));

 private:
  std::vector<Cell> m_Cells;
  GoldShopShowType m_ShowType = GoldShopShowType::Simple;
};
