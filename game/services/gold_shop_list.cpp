/*
 * Turns the rows of the InApp shop into an ordered list of cells and decides which of them show.
 * Build fills m_Cells and has to run first; Refresh then walks the cells in order, applies the
 * show limits and takes over the store's data for the cells it shows. OnClickMoreOffsers lifts the
 * limits by changing m_ShowType and refreshing again.
 */
#include "game/services/gold_shop_list.h"

#include <fmt/format.h>

void BFGoldShopListLayout::Build(const BFShopCatalog& catalog, bool onceDone) {
  m_Cells.clear();
  const BFShop* shop = catalog.GetByShopType(BFShopType::InApp);
  if (!shop) return;
  bool hasFreeGold = false;
  int32_t b = 1;
  for (const auto& row : shop->Offers) {
    if (row.InAppShopType == GoldShopItemKind::StarTicket) continue;
    int32_t c = b + 1;
    // A row left out here still uses up its number, since b takes c either way; a StarTicket row
    // does not. If the first row is a plain Simple offer, the free-gold cell becomes 002, the
    // offer 003 and the next row 004.
    if (row.IsUseable && !(onceDone && row.IsOnce())) {
      GoldShopItemInfo info;
      info.ShopUID = shop->UID;
      info.ShopItemUID = row.UID;
      info.RewardDropID = row.RewardID;
      info.PriceText = "Buy";
      info.IsRecommand = row.IsRecommand;
      info.BonusPercent = row.BonusGoldAmount;
      info.IsOnce = row.IsOnce();
      info.Kind = row.InAppShopType;
      if (info.Kind == GoldShopItemKind::Simple && !hasFreeGold) {
        hasFreeGold = true;
        m_Cells.push_back({fmt::format("{:03d}", c), CellTemplate::FreeGold, {}, true});
        c = b + 2;
      }
      std::optional<CellTemplate> cellTemplate;
      if (info.IsOnce)
        cellTemplate = CellTemplate::Once;
      else if (info.Kind == GoldShopItemKind::Bundle)
        cellTemplate = CellTemplate::Bundle;
      else if (info.Kind == GoldShopItemKind::Simple)
        cellTemplate = CellTemplate::Simple;
      if (cellTemplate) m_Cells.push_back({fmt::format("{:03d}", c), *cellTemplate, info, true});
    }
    b = c;
  }
}

bool BFGoldShopListLayout::Refresh(const std::optional<std::vector<GoldShopItemInfo>>& infos) {
  bool hidden = false;
  int32_t j = 0;
  // Starts at 1 because the free-gold cell fills one Simple place: with a limit of 3, two Simple
  // offers show.
  int32_t k = 1;
  for (auto& cell : m_Cells) {
    if (cell.Template == CellTemplate::FreeGold) continue;
    const GoldShopItemInfo* info = &cell.Info;
    if (infos) {
      info = nullptr;
      for (const auto& candidate : *infos)
        if (candidate.ShopItemUID == cell.Info.ShopItemUID) {
          info = &candidate;
          break;
        }
    }
    bool show = info != nullptr;
    if (show && m_ShowType == GoldShopShowType::Simple) {
      // A Once offer is not limited itself but takes a place from the bundles after it: with a
      // limit of 2, one Once offer leaves room for one recommended bundle.
      if (info->IsOnce) {
        ++j;
      } else if (info->Kind == GoldShopItemKind::Simple) {
        if (k >= m_SimpleShowCount)
          show = false;
        else
          ++k;
      } else if (info->Kind == GoldShopItemKind::Bundle) {
        if (!info->IsRecommand || j >= m_BundleShowCount)
          show = false;
        else
          ++j;
      }
    }
    // A hidden cell keeps its earlier data.
    if (show && infos) cell.Info = *info;
    cell.Visible = show;
    hidden = hidden || !show;
  }
  return hidden;
}

bool BFGoldShopListLayout::OnClickMoreOffsers(const std::optional<std::vector<GoldShopItemInfo>>& infos) {
  if (m_ShowType == GoldShopShowType::All) return false;
  m_ShowType = GoldShopShowType::All;
  Refresh(infos);
  return true;
}

// The pointer leads into m_Cells, so it must not be kept across a Build.
const BFGoldShopListLayout::Cell* BFGoldShopListLayout::FreeGoldCell() const {
  for (const auto& cell : m_Cells)
    if (cell.Template == CellTemplate::FreeGold) return &cell;
  return nullptr;
}

std::vector<std::string> BFGoldShopListLayout::VisibleNames() const {
  std::vector<std::string> names;
  for (const auto& cell : m_Cells)
    if (cell.Visible) names.push_back(cell.Name);
  return names;
}

std::string BFGoldShopListLayout::FreeGoldCountdown(int64_t secondsLeft) {
  if (secondsLeft < 0) secondsLeft = 0;
  return fmt::format("{:02d}:{:02d}:{:02d}", secondsLeft / 3600, secondsLeft / 60 % 60, secondsLeft % 60);
}

std::optional<int32_t> BFGoldShopListLayout::PickFreeGoldIndex(int32_t count, int32_t (*range)(int32_t, int32_t)) {
  if (count <= 0 || !range) return std::nullopt;
  return range(0, count);
}
