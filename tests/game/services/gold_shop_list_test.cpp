// The gold shop list: cell order and names, the short list's limits, and the free-gold cell.
#include <gtest/gtest.h>

#include "game/services/gold_shop_list.h"

namespace {

// Nine offers in table order. UID 2 (StarTicket) and UID 9 (PeriodEvent) are there to be left out:
// the tests expect no cell for either. UID 1 is the one-time offer; 6 and 8 are recommended
// Bundles, 7 is a plain one.
BFShopCatalog ListCatalog() {
  auto row = [](uint32_t uid, GoldShopItemKind kind, BFItemBuyType buy = BFItemBuyType::Continue,
                bool recommended = false) {
    BFShopOffer o;
    o.UID = uid;
    o.InAppShopType = kind;
    o.ItemBuyType = buy;
    o.IsRecommand = recommended;
    return o;
  };
  BFShop shop;
  shop.UID = 14338;
  shop.ShopType = BFShopType::InApp;
  shop.Offers = {row(1, GoldShopItemKind::Bundle, BFItemBuyType::Once),
                 row(2, GoldShopItemKind::StarTicket),
                 row(3, GoldShopItemKind::Simple),
                 row(4, GoldShopItemKind::Simple),
                 row(5, GoldShopItemKind::Simple),
                 row(6, GoldShopItemKind::Bundle, BFItemBuyType::Continue, true),
                 row(7, GoldShopItemKind::Bundle),
                 row(8, GoldShopItemKind::Bundle, BFItemBuyType::Continue, true),
                 row(9, GoldShopItemKind::PeriodEvent)};
  return BFShopCatalog({shop});
}

// Plays the store's answer. It copies the infos of cells already in the list, so Build has to run
// first, and a UID in `sold` that has no cell adds nothing. The price comes from the UID, "$3" for
// UID 3, so a test can see that a cell got its own price and not a neighbour's.
std::vector<GoldShopItemInfo> StoreInfos(const BFGoldShopListLayout& list, std::vector<uint32_t> sold) {
  std::vector<GoldShopItemInfo> infos;
  for (const auto& cell : list.Cells())
    for (uint32_t uid : sold)
      if (cell.Template != BFGoldShopListLayout::CellTemplate::FreeGold && cell.Info.ShopItemUID == uid) {
        GoldShopItemInfo info = cell.Info;
        info.PriceText = "$" + std::to_string(uid);
        infos.push_back(info);
      }
  return infos;
}

TEST(GoldShopListTest, CellsFollowTheTableWithFreeGoldBeforeTheFirstSimpleOffer) {
  BFGoldShopListLayout list;
  list.Build(ListCatalog(), false);
  std::vector<std::string> cells;
  for (const auto& cell : list.Cells())
    cells.push_back(cell.Name + ":" +
                    (cell.Template == BFGoldShopListLayout::CellTemplate::FreeGold
                         ? std::string("free")
                         : std::to_string(cell.Info.ShopItemUID)));
  EXPECT_EQ(cells,
            (std::vector<std::string>{"002:1", "003:free", "004:3", "005:4", "006:5", "007:6", "008:7", "009:8"}));
  // Until a Refresh brings the store's prices, a cell shows the placeholder "Buy".
  EXPECT_EQ(list.Cells()[0].Template, BFGoldShopListLayout::CellTemplate::Once);
  EXPECT_EQ(list.Cells()[0].Info.PriceText, "Buy");

  // Names keep their place in the table: without UID 1 the free-gold cell stays "003" and doesn't
  // move up to "002".
  BFGoldShopListLayout bought;
  bought.Build(ListCatalog(), true);
  EXPECT_EQ(bought.Cells().front().Name, "003") << "the bought one-time offer has no cell";

  // Offers[5] is UID 6, a Bundle. The free-gold cell is placed by the first Simple offer, so
  // without one FreeGoldCell answers null and callers have to expect that.
  BFShop onlyBundles;
  onlyBundles.ShopType = BFShopType::InApp;
  onlyBundles.Offers = {ListCatalog().Shops()[0].Offers[5]};
  BFGoldShopListLayout noSimple;
  noSimple.Build(BFShopCatalog({onlyBundles}), false);
  EXPECT_EQ(noSimple.FreeGoldCell(), nullptr);
}

TEST(GoldShopListTest, ShortListLimits) {
  struct Case {
    int32_t SimpleShowCount;
    GoldShopShowType Type;
    bool StoreReady;
    std::vector<uint32_t> Sold;
    std::vector<std::string> Visible;
  };
  const std::vector<uint32_t> all{1, 3, 4, 5, 6, 7, 8};
  // In the first row the limit of 3 is used up by 003 (free gold), 004 (UID 3) and 005 (UID 4), so
  // 006 stays hidden. With only UIDs 3, 5, 6 and 8 sold, 005 drops out and 006 takes its place in
  // the limit; 002 is gone too, so two Bundles fit, 007 and 009.
  const Case cases[] = {
      // The free-gold cell stands for the first Simple offer; one Bundle beside the one-time cell.
      {3, GoldShopShowType::Simple, true, all, {"002", "003", "004", "005", "007"}},
      {2, GoldShopShowType::Simple, true, all, {"002", "003", "004", "007"}},
      {3, GoldShopShowType::All, true, all, {"002", "003", "004", "005", "006", "007", "008", "009"}},
      // Not sold any more: hidden, and the limits count the next ones.
      {3, GoldShopShowType::Simple, true, {3, 5, 6, 8}, {"003", "004", "006", "007", "009"}},
      // Store not ready: the cells' own flags.
      {3, GoldShopShowType::Simple, false, {}, {"002", "003", "004", "005", "007"}},
  };
  for (const Case& c : cases) {
    BFGoldShopListLayout list;
    list.Build(ListCatalog(), false);
    list.m_SimpleShowCount = c.SimpleShowCount;
    list.InitShowType(c.Type);
    // An empty optional means the store isn't ready, which is not the same as a ready store that
    // sells nothing.
    std::optional<std::vector<GoldShopItemInfo>> infos;
    if (c.StoreReady) infos = StoreInfos(list, c.Sold);
    list.Refresh(infos);
    EXPECT_EQ(list.VisibleNames(), c.Visible) << c.SimpleShowCount << " " << static_cast<int>(c.Type);
    if (!c.StoreReady) continue;
    for (const auto& cell : list.Cells()) {
      if (cell.Visible && cell.Template != BFGoldShopListLayout::CellTemplate::FreeGold) {
        EXPECT_EQ(cell.Info.PriceText, "$" + std::to_string(cell.Info.ShopItemUID));
      }
    }
  }
}

TEST(GoldShopListTest, MoreOffersShowsEverythingOnce) {
  BFGoldShopListLayout list;
  list.Build(ListCatalog(), false);
  list.Refresh(std::nullopt);
  // The first click opens the rest of the list and reports true; the second finds nothing left to
  // show.
  EXPECT_TRUE(list.OnClickMoreOffsers(std::nullopt));
  EXPECT_EQ(list.VisibleNames().size(), list.Cells().size());
  EXPECT_FALSE(list.OnClickMoreOffsers(std::nullopt));
}

TEST(GoldShopListTest, FreeGoldCountdownCountsHoursBeyondADay) {
  // Hours are the largest unit and don't wrap at 24. The 11045 seconds of the next check split
  // into 3 h, 4 min and 5 s, and a time already past shows as zero.
  EXPECT_EQ(BFGoldShopListLayout::FreeGoldCountdown(25 * 3600), "25:00:00");
  EXPECT_EQ(BFGoldShopListLayout::FreeGoldCountdown(3 * 3600 + 4 * 60 + 5), "03:04:05");
  EXPECT_EQ(BFGoldShopListLayout::FreeGoldCountdown(-10), "00:00:00");
}

TEST(GoldShopListTest, FreeGoldIndexOfAnEmptyListIsNone) {
  // Answers the highest index allowed. For a count of 0 that would be -1, so nullopt has to come
  // from a check on the count itself.
  auto top = [](int32_t, int32_t maxExclusive) { return maxExclusive - 1; };
  EXPECT_EQ(BFGoldShopListLayout::PickFreeGoldIndex(0, top), std::nullopt);
  EXPECT_EQ(BFGoldShopListLayout::PickFreeGoldIndex(3, top), 2);
}

}  // namespace
