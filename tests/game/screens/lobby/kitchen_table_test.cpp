// The game's own kitchen table: every decoration carries its place and its sale button's, and
// no two decorations on the same parent are drawn on top of each other.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "game/data/other_categories.h"
#include "game/data/record_reflection.h"
#include "game/data/table_tool.h"
#include "game/data/tag_root.h"

namespace {

TEST(KitchenContentTable, EveryDecorationHasItsOwnPlaceOnItsParent) {
  BFTagTypeRegistry::Init();
  std::unique_ptr<BFTagRoot> root =
      BFTableTool::LoadTextSet(std::string(VELMIRA_TEST_CONTENT_DIR) + "/Assets/Exteral Resources/Tag/TagRoot.txt");
  ASSERT_NE(root, nullptr);
  std::shared_ptr<BFTagCategory> category = root->GetCategory("KitchenDecoDataCategory");
  const auto* table = dynamic_cast<const BFKitchenDecoDataCategory*>(category.get());
  ASSERT_NE(table, nullptr);
  ASSERT_FALSE(table->KitchenDecoDataList.empty());
  std::map<uint32_t, std::set<std::pair<float, float>>> taken;
  for (const auto& row : table->KitchenDecoDataList) {
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(row->UID);
    for (float v : {row->LocalPositionX, row->LocalPositionY, row->SaleLocalPositionX, row->SaleLocalPositionY})
      EXPECT_TRUE(std::isfinite(v));
    // A sale button on the decoration's middle would hide it.
    EXPECT_FALSE(row->SaleLocalPositionX == 0 && row->SaleLocalPositionY == 0);
    EXPECT_TRUE(taken[row->ParentUID].insert({row->LocalPositionX, row->LocalPositionY}).second)
        << "shares its place with another decoration on the same parent";
  }
}

}  // namespace
