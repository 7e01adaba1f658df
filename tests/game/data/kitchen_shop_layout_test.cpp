// The kitchen decoration and shop tables in their stored layout: binary rows are read by
// position, so the member order decides what every byte means. A table written in that order is
// compiled by the table tool and read back through the table manager as the game reads it; a
// text table in the layout before the decoration's name and sale-button members still loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/data/table_tool.h"
#include "game/data/tag_data_manager.h"
#include "tests/game/data/manager_fixture.h"

namespace manager_test {
namespace {

namespace fs = std::filesystem;

// Writes kitchen and shop tables as text, compiles them with the table tool, loads the binary
// through the asynchronous table manager and compares the records field by field. WriteSet has to
// run first, because Tool works on whatever lies in the text folder and LoadBinaryAsTheGameDoes
// reads what the compile put in the binary folder. Loaded records are then fetched from the
// category singletons, apart from one text load that asks its root directly. The rows come from
// the literals here or from the repository's own tables.
const fs::path kContentText = fs::path(VELMIRA_TEST_CONTENT_DIR) / "Assets/Exteral Resources/Tag";

// Walks the cached class info in member order and skips members without an attribute. A class with
// no info gives an empty list, which fails the comparison instead of crashing.
std::vector<std::string> StoredNames(const BFTagType& type) {
  std::vector<std::string> names;
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&type);
  if (info == nullptr) return names;
  for (const auto& member : info->Members())
    if (const BFTagFieldAttribute* a = member->Attribute()) names.push_back(a->Name);
  return names;
}

// Two decorations in the stored member order; the second is a child with a pre-open list.
constexpr const char* kKitchenText = R"(<CategoryOptionData:KitchenDecoDataCategory$1.0$BFKitchenDecoDataCategory>
{
	<IsUseConvertPropString:False>
	<IsUseConvertValueString:False>
}
<KitchenDecoDataCategory$BFKitchenDecoDataCategory$$>
{
	<KitchenDecoDataList$System.Collections.Generic.List`1[BFKitchenDecoData]$BFKitchenDecoData$>
	{
		<KitchenDecoData$BFKitchenDecoData$$>
		{
			<UID$System.UInt32$$>
			{701}
			<ParentUID$System.UInt32$$>
			{0}
			<NameTool$System.String$$>
			{"tool floor"}
			<DisplayNameUID$System.UInt32$$>
			{6145}
			<Price$System.Int32$$>
			{0}
			<KitchenSaleButtonType$KitchenSaleButtonType$$>
			{TypeA_2}
			<SaleLocalPositionX$System.Single$$>
			{1.5}
			<SaleLocalPositionY$System.Single$$>
			{-2.5}
			<LocalPositionX$System.Single$$>
			{3.25}
			<LocalPositionY$System.Single$$>
			{4.75}
			<KitchenDecoItemDataList$System.Collections.Generic.List`1[BFKitchenDecoItemData]$BFKitchenDecoItemData$>
			{
				<KitchenDecoItemData$BFKitchenDecoItemData$$>
				{
					<PrefabPath$System.String$$>
					{"Prefab/Kitchen/Floor"}
					<BuyCompleteDescUID$System.UInt32$$>
					{4609}
				}
			}
			<PreOpenDecoIDList$System.Collections.Generic.List`1[System.UInt32]$System.UInt32$>
			{
			}
		}
		<KitchenDecoData$BFKitchenDecoData$$>
		{
			<UID$System.UInt32$$>
			{702}
			<ParentUID$System.UInt32$$>
			{701}
			<NameTool$System.String$$>
			{"tool oven"}
			<DisplayNameUID$System.UInt32$$>
			{6401}
			<Price$System.Int32$$>
			{250}
			<KitchenSaleButtonType$KitchenSaleButtonType$$>
			{TypeB_3}
			<SaleLocalPositionX$System.Single$$>
			{-11}
			<SaleLocalPositionY$System.Single$$>
			{12}
			<LocalPositionX$System.Single$$>
			{-13.5}
			<LocalPositionY$System.Single$$>
			{14.5}
			<KitchenDecoItemDataList$System.Collections.Generic.List`1[BFKitchenDecoItemData]$BFKitchenDecoItemData$>
			{
				<KitchenDecoItemData$BFKitchenDecoItemData$$>
				{
					<PrefabPath$System.String$$>
					{"Prefab/Kitchen/Oven"}
					<BuyCompleteDescUID$System.UInt32$$>
					{5121}
				}
				<KitchenDecoItemData$BFKitchenDecoItemData$$>
				{
					<PrefabPath$System.String$$>
					{"Prefab/Kitchen/Oven2"}
					<BuyCompleteDescUID$System.UInt32$$>
					{4865}
				}
			}
			<PreOpenDecoIDList$System.Collections.Generic.List`1[System.UInt32]$System.UInt32$>
			{
				{701}
				{703}
			}
		}
	}
}
)";

// One shop with one item: 14338 is the shop's UID and also its dictionary key, 14594 the item's
// UID. Dictionary entries stand in square brackets as key, comma, record.
constexpr const char* kShopText = R"(<CategoryOptionData:ShopCategory$1.0$BFShopCategory>
{
	<IsUseConvertPropString:False>
	<IsUseConvertValueString:False>
}
<ShopCategory$BFShopCategory$$>
{
	<ShopADIntervalTimeSecList$System.Collections.Generic.List`1[System.Int32]$System.Int32$>
	{
		{45}
		{90}
		{-1}
	}
	<Datas$System.Collections.Generic.Dictionary`2[System.UInt32,BFShopData]$System.UInt32$BFShopData>
	{
		[
		14338,
		<ShopData$BFShopData$$>
		{
			<UID$System.UInt32$$>
			{14338}
			<ShopType$BFShopType$$>
			{InApp}
			<ShopItemDatas$System.Collections.Generic.List`1[BFShopItemData]$BFShopItemData$>
			{
				<ShopItemData$BFShopItemData$$>
				{
					<UID$System.UInt32$$>
					{14594}
					<IsUseable$System.Boolean$$>
					{True}
					<Desc$System.String$$>
					{"pack"}
					<ItemBuyType$BFItemBuyType$$>
					{Once}
					<InAppShopType$GoldShopItemKind$$>
					{Bundle}
					<RewardID$System.UInt32$$>
					{7005}
					<BuyPriceAmount$System.Int32$$>
					{17}
					<BonusGoldAmount$System.Int32$$>
					{20}
					<BuyPriceValueList$System.Collections.Generic.List`1[System.String]$System.String$>
					{
						{"$1.99"}
					}
					<IsRecommand$System.Boolean$$>
					{True}
					<ShopItemKeys$System.Collections.Generic.List`1[System.String]$System.String$>
					{
						{"android.pack"}
						{"ios.pack"}
					}
				}
			}
		}
		]
	}
}
)";

// A kitchen row as tables were written before the name and sale-button members: no NameTool,
// DisplayNameUID or KitchenSaleButtonType, and the parent after the item list.
constexpr const char* kOldKitchenText = R"(<CategoryOptionData:KitchenDecoDataCategory$1.0$BFKitchenDecoDataCategory>
{
	<IsUseConvertPropString:False>
	<IsUseConvertValueString:False>
}
<KitchenDecoDataCategory$BFKitchenDecoDataCategory$$>
{
	<KitchenDecoDataList$System.Collections.Generic.List`1[BFKitchenDecoData]$BFKitchenDecoData$>
	{
		<KitchenDecoData$BFKitchenDecoData$$>
		{
			<UID$System.UInt32$$>
			{801}
			<Price$System.Int32$$>
			{300}
			<SaleLocalPositionX$System.Single$$>
			{0}
			<SaleLocalPositionY$System.Single$$>
			{-100}
			<LocalPositionX$System.Single$$>
			{-80}
			<LocalPositionY$System.Single$$>
			{170}
			<KitchenDecoItemDataList$System.Collections.Generic.List`1[BFKitchenDecoItemData]$BFKitchenDecoItemData$>
			{
				<KitchenDecoItemData$BFKitchenDecoItemData$$>
				{
					<PrefabPath$System.String$$>
					{"Prefab/Kitchen/Table"}
					<BuyCompleteDescUID$System.UInt32$$>
					{4865}
				}
			}
			<ParentUID$System.UInt32$$>
			{0}
			<PreOpenDecoIDList$System.Collections.Generic.List`1[System.UInt32]$System.UInt32$>
			{
			}
		}
		<KitchenDecoData$BFKitchenDecoData$$>
		{
			<UID$System.UInt32$$>
			{802}
			<ParentUID$System.UInt32$$>
			{801}
		}
	}
}
)";

// The manager is a member so that it outlives the helper that loads it and lasts while a test
// reads the singletons. It is destroyed before the base destructor runs, so before the content
// folder is deleted.
class KitchenShopLayoutTest : public ManagerTest {
 protected:
  // The repository's text set in this test's content folder, with the given tables in place.
  void WriteSet(const std::string& kitchen, const std::string& shop) {
    fs::create_directories(TextFolder());
    // The whole set is copied because display texts come from its string file, not from the two
    // tables under test. An existing file would make the copy throw without overwrite_existing.
    fs::copy(kContentText, TextFolder(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Has to follow the copy, which would otherwise put the repository's table back over this one.
    // An empty string leaves the repository's table in place.
    if (!kitchen.empty()) WriteFile(TextFolder() / "TagRoot_KitchenDecoDataCategory.txt", kitchen);
    if (!shop.empty()) WriteFile(TextFolder() / "TagRoot_ShopCategory.txt", shop);
  }
  std::string TextRoot() const { return (TextFolder() / "TagRoot.txt").string(); }
  // Runs one tool command in this process and returns its exit code. Both streams are emptied
  // first, so the m_Err text attached to a failed assertion belongs to this run and not to an
  // earlier one.
  int Tool(const std::vector<std::string>& args) {
    m_Out.str({});
    m_Err.str({});
    engine::ScopedLogCapture quiet(engine::LogLevel::Error);
    return BFTableTool::Run(args, m_Out, m_Err);
  }
  // Loads the compiled set the way the game's loading does, a category a frame.
  void LoadBinaryAsTheGameDoes() {
    // Needs a compiled set in BinaryFolder. The ASSERTs in here leave this helper but not the test
    // that called it, so callers check HasFatalFailure before they use the singletons. StartAsync
    // defaults to English, hence the English texts expected below.
    m_Manager = std::make_shared<BFTagDataManager>();
    StartAsync(*m_Manager);
    // Ends at the first frame that finds the set loaded. The limit of 40 turns a stalled load into
    // a failed assertion instead of an endless test.
    for (int frame = 0; frame < 40 && !m_Manager->IsLoaded(); ++frame) engine().Tick();
    // Comes before the IsLoaded check so that a failed load reports its own message.
    ASSERT_FALSE(m_Manager->HasLoadError()) << m_Manager->LoadError();
    ASSERT_TRUE(m_Manager->IsLoaded());
  }

  std::shared_ptr<BFTagDataManager> m_Manager;
  std::ostringstream m_Out;
  std::ostringstream m_Err;
};

// Pins order and spelling. If Price moved ahead of DisplayNameUID, a binary row in the former
// order would hand its text id to the price, with no name in the file to reveal it.
TEST_F(KitchenShopLayoutTest, MembersAreStoredInTheTablesOrderAndNames) {
  EXPECT_EQ(
      StoredNames(BFTagTypeOf<BFKitchenDecoData>()),
      (std::vector<std::string>{"UID", "ParentUID", "NameTool", "DisplayNameUID", "Price", "KitchenSaleButtonType",
                                "SaleLocalPositionX", "SaleLocalPositionY", "LocalPositionX", "LocalPositionY",
                                "KitchenDecoItemDataList", "PreOpenDecoIDList"}));
  EXPECT_EQ(StoredNames(BFTagTypeOf<BFShopCategory>()),
            (std::vector<std::string>{"ShopADIntervalTimeSecList", "Datas"}));
  // A text row that leaves out these members keeps the defaults checked here; the old-layout test
  // below depends on both.
  EXPECT_EQ(BFKitchenDecoData().Price, 1);
  EXPECT_EQ(BFKitchenDecoData().SaleButtonType, KitchenSaleTemplateType::TypeA_1);
}

// Neighbouring members get different values, such as 1.5, -2.5, 3.25 and 4.75 for the four
// positions, so a value that lands in the wrong member shows up.
TEST_F(KitchenShopLayoutTest, TablesInTheStoredOrderCompileAndReadBackEveryField) {
  WriteSet(kKitchenText, kShopText);
  ASSERT_EQ(Tool({"compile", TextRoot(), BinaryFolder().string()}), 0) << m_Err.str();
  LoadBinaryAsTheGameDoes();
  ASSERT_FALSE(HasFatalFailure());

  const BFKitchenDecoDataCategory* kitchen = BFSingleton<BFKitchenDecoDataCategory>::Instance();
  ASSERT_NE(kitchen, nullptr);
  ASSERT_EQ(kitchen->KitchenDecoDataList.size(), 2u);
  const BFKitchenDecoData& floor = *kitchen->KitchenDecoDataList[0];
  EXPECT_EQ(floor.UID, 701u);
  EXPECT_EQ(floor.ParentUID, 0u);
  EXPECT_EQ(floor.NameTool, "tool floor");
  EXPECT_EQ(floor.DisplayNameUID, 6145u);
  // 6145 is 1 + (24 << 8), packed like the fixture's kNameText: group 1, counter 24. NameTool
  // holds another text, so mixing up the two would fail.
  EXPECT_EQ(floor.DisplayName, "Table") << "the name's text comes from the string file";
  // The default is 1, so this shows that a stored zero is read back and not taken for a missing
  // value.
  EXPECT_EQ(floor.Price, 0);
  EXPECT_EQ(floor.SaleButtonType, KitchenSaleTemplateType::TypeA_2);
  EXPECT_FLOAT_EQ(floor.SaleLocalPositionX, 1.5f);
  EXPECT_FLOAT_EQ(floor.SaleLocalPositionY, -2.5f);
  EXPECT_FLOAT_EQ(floor.LocalPositionX, 3.25f);
  EXPECT_FLOAT_EQ(floor.LocalPositionY, 4.75f);
  ASSERT_EQ(floor.KitchenDecoItemDataList.size(), 1u);
  EXPECT_EQ(floor.KitchenDecoItemDataList[0]->PrefabPath, "Prefab/Kitchen/Floor");
  EXPECT_EQ(floor.KitchenDecoItemDataList[0]->BuyCompleteDescUID, 4609u);
  EXPECT_TRUE(floor.PreOpenDecoIDList.empty());
  // Derived, not stored: the list gathers rows that name this one as parent. Row 702 has ParentUID
  // 701, so floor lists 702.
  EXPECT_EQ(floor.ChildIDList(), (std::vector<uint32_t>{702}));

  const BFKitchenDecoData& oven = *kitchen->KitchenDecoDataList[1];
  EXPECT_EQ(oven.UID, 702u);
  EXPECT_EQ(oven.ParentUID, 701u);
  EXPECT_EQ(oven.NameTool, "tool oven");
  EXPECT_EQ(oven.DisplayName, "Oven");
  EXPECT_EQ(oven.Price, 250);
  EXPECT_EQ(oven.SaleButtonType, KitchenSaleTemplateType::TypeB_3);
  EXPECT_FLOAT_EQ(oven.SaleLocalPositionX, -11.0f);
  EXPECT_FLOAT_EQ(oven.SaleLocalPositionY, 12.0f);
  EXPECT_FLOAT_EQ(oven.LocalPositionX, -13.5f);
  EXPECT_FLOAT_EQ(oven.LocalPositionY, 14.5f);
  ASSERT_EQ(oven.KitchenDecoItemDataList.size(), 2u);
  EXPECT_EQ(oven.KitchenDecoItemDataList[1]->PrefabPath, "Prefab/Kitchen/Oven2");
  EXPECT_EQ(oven.KitchenDecoItemDataList[1]->BuyCompleteDesc, "A brand new table.");
  // No row in this table has UID 703, yet the id is kept as written.
  EXPECT_EQ(oven.PreOpenDecoIDList, (std::vector<uint32_t>{701, 703}));

  const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
  ASSERT_NE(shops, nullptr);
  EXPECT_EQ(shops->ShopADIntervalTimeSecList, (std::vector<int32_t>{45, 90, -1}));
  // Searches by the item's UID 14594, not by the key 14338 of the shop that holds it.
  std::shared_ptr<BFShopItemData> row = shops->GetShopItemDataByItemUID(14594);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ItemBuyType, BFItemBuyType::Once);
  EXPECT_EQ(row->InAppShopType, GoldShopItemKind::Bundle);
  EXPECT_EQ(row->RewardID, 7005u);
  EXPECT_EQ(row->BuyPriceAmount, 17);
  EXPECT_EQ(row->BonusGoldAmount, 20);
  EXPECT_TRUE(row->IsRecommand);
  EXPECT_EQ(row->ShopItemKeys, (std::vector<std::string>{"android.pack", "ios.pack"}));
}

// Both arguments are empty, so the repository's tables are used as copied and a bad edit to that
// data fails here.
TEST_F(KitchenShopLayoutTest, TheRepositoryTablesNameEveryDecorationAndCompile) {
  WriteSet({}, {});
  ASSERT_EQ(Tool({"compile", TextRoot(), BinaryFolder().string()}), 0) << m_Err.str();
  LoadBinaryAsTheGameDoes();
  ASSERT_FALSE(HasFatalFailure());
  const BFKitchenDecoDataCategory* kitchen = BFSingleton<BFKitchenDecoDataCategory>::Instance();
  ASSERT_NE(kitchen, nullptr);
  // An empty list would let the loop below pass without checking a single row.
  ASSERT_FALSE(kitchen->KitchenDecoDataList.empty());
  for (const auto& row : kitchen->KitchenDecoDataList) {
    SCOPED_TRACE(row->UID);
    EXPECT_FALSE(row->NameTool.empty());
    // Filled from the string file, so a row whose DisplayNameUID has no text there fails even when
    // NameTool is set.
    EXPECT_FALSE(row->DisplayName.empty());
    // Checks the number itself, since an enum variable can hold a value that matches no
    // enumerator.
    EXPECT_GE(static_cast<int>(row->SaleButtonType), 0);
    EXPECT_LE(static_cast<int>(row->SaleButtonType), 7);
  }
  EXPECT_FALSE(BFSingleton<BFShopCategory>::Instance()->ShopADIntervalTimeSecList.empty());
}

// Text members are matched by name, not position: the first row has ParentUID after the item list
// and lacks three members, yet it loads. Binary rows have no such freedom, so the set is also
// compiled, which writes it in the current order.
TEST_F(KitchenShopLayoutTest, AKitchenTableWrittenBeforeTheNameMembersStillLoads) {
  WriteSet(kOldKitchenText, {});
  ASSERT_EQ(Tool({"check", TextRoot()}), 0) << m_Err.str();
  std::unique_ptr<BFTagRoot> root = BFTableTool::LoadTextSet(TextRoot());
  auto kitchen = std::dynamic_pointer_cast<BFKitchenDecoDataCategory>(root->GetCategory("KitchenDecoDataCategory"));
  ASSERT_NE(kitchen, nullptr);
  ASSERT_EQ(kitchen->KitchenDecoDataList.size(), 2u);
  const BFKitchenDecoData& table = *kitchen->KitchenDecoDataList[0];
  EXPECT_EQ(table.UID, 801u);
  EXPECT_EQ(table.Price, 300);
  EXPECT_FLOAT_EQ(table.LocalPositionX, -80.0f);
  EXPECT_EQ(table.KitchenDecoItemDataList.at(0)->PrefabPath, "Prefab/Kitchen/Table");
  // The members the old layout lacks keep their defaults.
  EXPECT_EQ(table.NameTool, "");
  // Without a DisplayNameUID in the row there is no id to look up, so the text stays empty too.
  EXPECT_EQ(table.DisplayName, "");
  EXPECT_EQ(table.SaleButtonType, KitchenSaleTemplateType::TypeA_1);
  // Row 802 gives only UID and ParentUID; its other members come from the record's defaults.
  const BFKitchenDecoData& bare = *kitchen->KitchenDecoDataList[1];
  EXPECT_EQ(bare.ParentUID, 801u);
  EXPECT_EQ(bare.Price, 1) << "a row without a price costs one star";

  // Compiled, it reads back the same through the game's binary load.
  ASSERT_EQ(Tool({"compile", TextRoot(), BinaryFolder().string()}), 0) << m_Err.str();
  LoadBinaryAsTheGameDoes();
  ASSERT_FALSE(HasFatalFailure());
  const BFKitchenDecoDataCategory* loaded = BFSingleton<BFKitchenDecoDataCategory>::Instance();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetKitchenDecoData(801)->Price, 300);
  // The text has no price for 802, so the default of 1 taken on the text load has to survive the
  // compiled row.
  EXPECT_EQ(loaded->GetKitchenDecoData(802)->Price, 1);
  EXPECT_EQ(loaded->GetKitchenDecoData(801)->ChildIDList(), (std::vector<uint32_t>{802}));
}

}  // namespace
}  // namespace manager_test
