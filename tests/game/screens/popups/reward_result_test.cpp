// Reward result popups and their openers: lines of item 0 dropped, one line alone and several as
// a list, counts, timed items, and gold sent to the goods bar on close.
#include <gmock/gmock.h>

#include "engine/ui/label.h"
#include "game/core/game_constants.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/reward_result_popups.h"
#include "tests/support/screens/popup_scene.h"

namespace {

using ::testing::ElementsAre;

// The other fields of the entry keep their defaults, so these tests vary the item and the count
// alone.
RewardEntry Line(uint32_t item, int32_t count) {
  RewardEntry e;
  e.ItemUID = item;
  e.Count = count;
  return e;
}

// Replaces the item table with five known rows, one for each way a result popup can look: no
// description, a plain description, gold, a timed item and a weapon. The gold id points at row 1,
// which is what lets the last test treat that row as gold.
class RewardResults : public velmira_testing::PopupScene {
 public:
  RewardResults() {
    auto items = std::make_shared<BFItemCategory>();
    auto add = [&items](std::shared_ptr<BFItemData> item, uint32_t uid, const char* name, const char* desc) {
      item->UID = uid;
      item->Name = name;
      item->Description = desc;
      item->IconSprite = "icon_star";
      items->Datas[uid] = item;
    };
    add(std::make_shared<BFItemData>(), 5, "Hammer", "");
    add(std::make_shared<BFItemData>(), 7, "Bomb", "Blows up");
    add(std::make_shared<BFItemData>(), 1, "Gold", "");
    auto hearts = std::make_shared<BFItemData_Event>();
    // The value is in seconds for one piece, and the popup multiplies it by the count: three
    // pieces make 600 * 3 = 1800 seconds, shown as "+30m" and put into the description's {0} as
    // 30.
    hearts->Value01 = 600;
    add(hearts, 9, "Free hearts", "Hearts for {0} minutes");
    add(std::make_shared<BFItemData_Weapon>(), 11, "Sword", "");
    BFSingleton<BFItemCategory>::SetInstance(items);
    GameConstants::GoldItemUID = 1;
  }
  // Checks that the label is active before reading it, because a hidden label may still hold text.
  // The marker keeps a hidden count apart from an empty one.
  std::string CountOf(const BFUIRewardItemIcon* icon) {
    engine::Label* l = icon->m_CountLabel.Get();
    return l->GetGameObject()->ActiveSelf() ? l->Text() : "<hidden>";
  }
  int m_Ended = 0;
  // The callback counts into this fixture, so it may run only while the fixture lives.
  std::function<void()> End() {
    return [this] { ++m_Ended; };
  }
};

TEST_F(RewardResults, LinesOfNoItemAreDroppedAndOneLineShowsAlone) {
  struct Case {
    std::vector<uint32_t> items;
    BFPopupType shown;  // MaxCount: nothing, the end ran at once
    size_t left;
  };
  // The first case starts with three lines: item 0 is removed, two remain and the list popup
  // opens. With {0, 5} one line remains, so the single popup opens. When none remain there is
  // nothing to show, and the end callback runs inside the call.
  const Case cases[] = {{{0, 5, 7}, BFPopupType::ItemListGetResult, 2},
                        {{0, 5}, BFPopupType::ItemGetResult, 1},
                        {{0}, BFPopupType::MaxCount, 0},
                        {{}, BFPopupType::MaxCount, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items.size());
    m_Ended = 0;
    std::vector<RewardEntry> lines;
    for (uint32_t item : c.items) lines.push_back(Line(item, 2));
    BFPopupHelper::ShowItemsGetResult("Rewards", lines, End());
    EXPECT_EQ(lines.size(), c.left);  // the caller's list is changed in place
    EXPECT_EQ(m_Manager->TopPopupType(), c.shown);
    EXPECT_EQ(m_Ended, c.shown == BFPopupType::MaxCount ? 1 : 0);
    Seconds(0.3);
    PressBack();
    // For the empty cases the callback has already run, and a back press with no reward popup open
    // must not run it again.
    EXPECT_EQ(m_Ended, 1);  // closing runs it, once
    m_Manager->CloseAll();
  }
}

// The popup is fetched once and read after each later call, so showing another item must refill
// the same instance and leave nothing of the previous item behind.
TEST_F(RewardResults, TheSingleItemShowsItsCountTimeAndDescription) {
  BFPopupHelper::ShowItemGetResultById(5, 1);
  auto* popup = static_cast<BFPopup_ItemGetResult*>(m_Manager->GetPopup(BFPopupType::ItemGetResult));
  EXPECT_EQ(CountOf(popup->Icon()), "<hidden>");
  EXPECT_EQ(TextAt(popup, "Window/Name"), "Hammer");
  EXPECT_FALSE(Find(popup, "Window/Desc")->ActiveSelf());
  BFPopupHelper::ShowItemGetResultById(7, 2);
  EXPECT_EQ(CountOf(popup->Icon()), "2");
  EXPECT_EQ(TextAt(popup, "Window/Desc"), "Blows up");
  BFPopupHelper::ShowItemGetResultById(9, 3);
  EXPECT_EQ(CountOf(popup->Icon()), "+30m");
  EXPECT_EQ(TextAt(popup, "Window/Desc"), "Hearts for 30 minutes");
}

// The icon file gives two scales: a weapon's picture keeps its own size, other items are enlarged.
TEST_F(RewardResults, TheIconIsScaledForItsKindOfItem) {
  BFPopupHelper::ShowItemGetResultById(5, 1);
  auto* popup = static_cast<BFPopup_ItemGetResult*>(m_Manager->GetPopup(BFPopupType::ItemGetResult));
  BFUIRewardItemIcon* icon = popup->Icon();
  // If both scales were equal, the checks below would pass whichever one the icon used.
  ASSERT_NE(icon->m_ItemScale, icon->m_WeaponScale);
  auto scale = [icon] { return icon->m_IconSprite->GetTransform()->LocalScale().x; };
  EXPECT_FLOAT_EQ(scale(), icon->m_ItemScale);
  BFPopupHelper::ShowItemGetResultById(11, 1);
  EXPECT_FLOAT_EQ(scale(), icon->m_WeaponScale);
  // Coming straight after the weapon, this also shows that the weapon's scale does not stick to
  // the reused icon.
  BFPopupHelper::ShowItemGetResultById(9, 3);
  EXPECT_FLOAT_EQ(scale(), icon->m_ItemScale) << "a timed item is not a weapon";
}

TEST_F(RewardResults, AListShowsAsManyLinesAsItHasIcons) {
  // Five lines meet four icons, so the last one, with count 6, is not shown. Repeated items stay
  // separate lines: item 5 appears with 2 and with 4, not once with 6.
  std::vector<RewardEntry> lines = {Line(5, 2), Line(7, 3), Line(5, 4), Line(7, 5), Line(5, 6)};
  BFPopupHelper::ShowItemListGetResult("Chest", lines);
  auto* popup = static_cast<BFPopup_ItemListGetResult*>(m_Manager->GetPopup(BFPopupType::ItemListGetResult));
  ASSERT_EQ(popup->Icons().size(), 4u);
  EXPECT_EQ(TextAt(popup, "Window/Name"), "Chest");
  std::vector<std::string> counts;
  for (const auto& icon : popup->Icons()) counts.push_back(CountOf(icon.Get()));
  EXPECT_THAT(counts, ElementsAre("2", "3", "4", "5"));
}

TEST_F(RewardResults, GoldFliesToTheGoodsBarWhenThePopupCloses) {
  BFSingleton<BFPlayerState>::Create();
  // The wallet already holds the reward while the bar starts at 1000. The bar must therefore catch
  // up by the 100 shown in the popup, and must not jump to the wallet's total at once.
  BFSingleton<BFPlayerState>::Instance()->GetModule<BFHeartWalletModule>()->Gold = 1100;
  BFUIGoodsInfo::RegisterTemplate();
  BFUIGoodsInfo* bar = BFUIGoodsInfo::Create();
  bar->SetParent(m_Root->GetTransform());
  bar->InitGoodsInfoType(GoodsInfoType::ShowOnlyGold);
  BFUIGoodsInfo::InitGoldUI(1000);
  BFPopupHelper::ShowItemGetResultById(1, 100);
  Seconds(0.3);
  PressBack();
  // Right after the back press the bar still shows the old amount; it rises only once the gold has
  // had time to arrive.
  EXPECT_EQ(bar->ShownGold(), 1000);
  Seconds(2.0);
  EXPECT_EQ(bar->ShownGold(), 1100);
}

}  // namespace
