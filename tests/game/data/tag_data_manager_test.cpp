/*
 * Writes small table sets to disk, loads them through BFTagDataManager and checks what the load
 * leaves behind. A load can run frame by frame or in one call, from binary or text files; it fills
 * the manager's Root, publishes categories through the BFSingleton holders and derives the ids in
 * GameConstants. Holders and constants are shared by the whole process, not owned by one manager,
 * so tests look at them directly and Release has to empty the holders. Many tests share
 * DerivationSet, whose rows, numbers and table order are tied to their expectations. Later parts
 * cover broken files, language switches, export, paths and the counting of text ids.
 */
#include "game/data/tag_data_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/table_tool.h"
#include "tests/game/data/manager_fixture.h"

namespace manager_test {
namespace {

using std::make_shared;

// Builds one level row. A stage of 0 means that the level has no stage yet. The UID follows from
// the level, so rows of the same level in two lists share it.
std::shared_ptr<BFFieldData> Field(int32_t level, uint32_t stage, bool infinite) {
  auto row = make_shared<BFFieldData>();
  row->UID = 100 + static_cast<uint32_t>(level);
  row->Level = level;
  row->StageMapUID = stage;
  row->UseInfiniteMode = infinite;
  return row;
}

std::shared_ptr<BFFieldListData> FieldList(std::vector<std::shared_ptr<BFFieldData>> rows) {
  auto list = make_shared<BFFieldListData>();
  list->FieldList = std::move(rows);
  return list;
}

// Builds one shop row. A reward of 0 stands for no reward drop; otherwise it is the UID of a drop,
// which in turn names the item sold.
std::shared_ptr<BFShopItemData> ShopItem(uint32_t uid, BFItemBuyType buy, GoldShopItemKind kind, uint32_t reward = 0) {
  auto item = make_shared<BFShopItemData>();
  item->UID = uid;
  item->ItemBuyType = buy;
  item->InAppShopType = kind;
  item->RewardID = reward;
  return item;
}

// An empty item list is allowed and gives a shop without items, a case the derivation has to pass
// over.
void AddShop(BFShopCategory& shops, uint32_t uid, BFShopType type, std::vector<std::shared_ptr<BFShopItemData>> items) {
  auto shop = make_shared<BFShopData>();
  shop->UID = uid;
  shop->ShopType = type;
  shop->ShopItemDatas = std::move(items);
  shops.Datas.Add(uid, shop);
}

// Builds the smallest drop that leads to an item: one group with one entry. A shop item's RewardID
// names the drop and the entry's ItemRefUID names the item.
void AddAssignDrop(BFRewardDropCategory& drops, uint32_t uid, uint32_t item) {
  auto drop = make_shared<BFRewardDropAssign>();
  drop->UID = uid;
  auto group = make_shared<BFRewardDropAssignItemGroup>();
  auto entry = make_shared<BFRewardDropAssignItem>();
  entry->ItemRefUID = item;
  group->Datas.push_back(entry);
  drop->Datas.push_back(group);
  drops.Datas.Add(uid, drop);
}

// A parent of 0 makes the row top-level. It has one variant, whose text id gives the language
// tests a text that lies deeper than the row itself.
std::shared_ptr<BFKitchenDecoData> Deco(uint32_t uid, uint32_t parent, std::vector<uint32_t> preOpen) {
  auto row = make_shared<BFKitchenDecoData>();
  row->UID = uid;
  row->ParentUID = parent;
  row->PreOpenDecoIDList = std::move(preOpen);
  auto variant = make_shared<BFKitchenDecoItemData>();
  variant->PrefabPath = "Prefab/Kitchen/Table";
  variant->BuyCompleteDescUID = kDecoText;
  row->KitchenDecoItemDataList.push_back(variant);
  return row;
}

// Every table the derived ids are read from, with a case of each rule.
std::unique_ptr<BFTagRoot> DerivationSet() {
  // Adds seven tables, a number the frame-by-frame test asserts. Their order counts too: the
  // broken-set tests damage the quest table and expect items, added before it, to be published and
  // shops, added after it, not to be.
  auto root = ManagerTest::NewRoot();

  auto fields = make_shared<BFFieldCategory>("FieldCategory");
  // Map type 0: level 4 has no stage yet, so 3 is the highest; 2 and 3 also play as infinite.
  fields->Datas.push_back(
      FieldList({Field(1, 11, false), Field(2, 12, true), Field(3, 13, true), Field(4, 0, true), Field(5, 15, true)}));
  // Map type 1: every row has a stage; its last level (6) does not raise the maximum of type 0.
  fields->Datas.push_back(FieldList({Field(1, 21, true), Field(6, 26, false)}));
  root->AddCategory(fields, false);

  auto items = make_shared<BFItemCategory>("ItemCategory");
  // Each currency row differs by MoneyType, which is what the derived ids such as GoldItemUID are
  // told apart by. The shared name text is read again in the language tests.
  auto money = [&](uint32_t uid, BFMoneyType type) {
    auto row = make_shared<BFItemData_Money>();
    row->UID = uid;
    row->MoneyType = type;
    row->NameUID = kNameText;
    items->Datas.Add(uid, row);
  };
  // Sets the UID through the pointer before the pointer is moved into the table; the other way
  // round row would be null.
  auto add = [&](std::shared_ptr<BFItemData> row, uint32_t uid) {
    row->UID = uid;
    items->Datas.Add(uid, std::move(row));
  };
  // Weapon 902 goes in before 901, so a list in table order can be told from a sorted one.
  add(make_shared<BFItemData_Weapon>(), 902);
  money(501, BFMoneyType::Gold);
  add(make_shared<BFItemData_Boost>(), 801);
  add(make_shared<BFItemData_Weapon>(), 901);
  money(502, BFMoneyType::Stamina);
  add(make_shared<BFItemData_Consume>(), 701);
  money(503, BFMoneyType::StarTicket);
  money(504, BFMoneyType::ContinueTicket);
  add(make_shared<BFItemData_Character>(), 601);
  root->AddCategory(items, false);

  auto common = make_shared<BFContentsCommonCategory>("ContentsCommonCategory");
  // The opposite order to the item table, to show that this list is taken over as it stands.
  common->DailyFreeWeaponIDList = {901, 902};
  root->AddCategory(common, false);

  auto quests = make_shared<BFQuestCategory>("QuestCategory");
  // The lowest group is neither first nor last in the list, so taking the first row for the
  // minimum would be noticed.
  for (int32_t group : {4, 2, 9}) {
    auto quest = make_shared<BFQuestData>();
    quest->GroupID = group;
    quests->QuestList.push_back(quest);
  }
  root->AddCategory(quests, false);

  auto kitchen = make_shared<BFKitchenDecoDataCategory>();
  // Rows 10 and 14 are top-level without pre-open decorations, and the later one is the expected
  // root. 13 is top-level but waits for 12; 11 and 12 are children of 10.
  kitchen->KitchenDecoDataList = {Deco(10, 0, {}), Deco(11, 10, {}), Deco(12, 10, {11}), Deco(13, 0, {12}),
                                  Deco(14, 0, {})};
  root->AddCategory(kitchen, false);

  auto drops = make_shared<BFRewardDropCategory>("RewardDropCategory");
  AddAssignDrop(*drops, 3001, 901);
  AddAssignDrop(*drops, 3002, 801);
  AddAssignDrop(*drops, 3003, 801);  // a booster sold in the weapon shop: no link
  root->AddCategory(drops, false);

  auto shops = make_shared<BFShopCategory>("ShopCategory");
  // Item 41 is the one bought once and 42 the star ticket, so the two derived pairs share shop 40
  // but differ in the item. Item 43 fits neither rule.
  AddShop(*shops, 40, BFShopType::InApp,
          {ShopItem(41, BFItemBuyType::Once, GoldShopItemKind::Bundle),
           ShopItem(42, BFItemBuyType::Continue, GoldShopItemKind::StarTicket),
           ShopItem(43, BFItemBuyType::Continue, GoldShopItemKind::Simple)});
  AddShop(*shops, 50, BFShopType::Event,
          {ShopItem(51, BFItemBuyType::Continue, GoldShopItemKind::Simple),
           ShopItem(52, BFItemBuyType::Continue, GoldShopItemKind::Simple)});
  // Item 61 leads through drop 3001 to weapon 901 and gets linked. Item 62 leads through 3003 to
  // booster 801, which is of the wrong kind for this shop.
  AddShop(*shops, 60, BFShopType::Weapon,
          {ShopItem(61, BFItemBuyType::Continue, GoldShopItemKind::Simple, 3001),
           ShopItem(62, BFItemBuyType::Continue, GoldShopItemKind::Simple, 3003)});
  // Item 71 leads through drop 3002 to booster 801, and here the kinds fit, so the booster points
  // back to 71.
  AddShop(*shops, 70, BFShopType::Boost, {ShopItem(71, BFItemBuyType::Continue, GoldShopItemKind::Simple, 3002)});
  AddShop(*shops, 80, BFShopType::Gold_Ads,
          {ShopItem(81, BFItemBuyType::Continue, GoldShopItemKind::Simple),
           ShopItem(82, BFItemBuyType::Continue, GoldShopItemKind::Simple)});
  AddShop(*shops, 90, BFShopType::Event, {});  // no items: skipped, the event shop above stands
  root->AddCategory(shops, false);
  return root;
}

// ---------------------------------------------------------------------------------------------

TEST_F(ManagerTest, AsynchronousLoadReadsOneCategoryPerFrameAndPublishesAfterTheLast) {
  // Samples the manager after the start and after each tick, and compares the whole course of
  // DoneSteps with the moment the item table becomes visible.
  WriteBinary(*DerivationSet());
  auto manager = make_shared<BFTagDataManager>();
  StartAsync(*manager);
  ASSERT_FALSE(manager->HasLoadError()) << manager->LoadError();
  ASSERT_NE(manager->Root, nullptr);
  const int files = static_cast<int>(manager->Root->CategoryNames().size());
  ASSERT_EQ(files, 7);

  // The first sample is taken before a tick of this test and is already 1: one category file has
  // been read by the time StartAsync returns. Six ticks read the other six.
  std::vector<int> steps{manager->DoneSteps};
  std::vector<bool> published{BFSingleton<BFItemCategory>::Instance() != nullptr};
  // The load needs eight ticks for seven files: six to read, one of rest and one to publish. The
  // two ticks after that show that the values stay put.
  for (int frame = 0; frame < files + 3; ++frame) {
    engine().Tick();
    steps.push_back(manager->DoneSteps);
    published.push_back(BFSingleton<BFItemCategory>::Instance() != nullptr);
  }
  // One file per frame, one frame of rest, then publishing jumps to the total.
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7, 19, 19, 19}));
  // Turns true at the same sample at which the step count jumps to 19, so no table is visible
  // while files are still being read.
  EXPECT_EQ(published, (std::vector<bool>{false, false, false, false, false, false, false, false, true, true, true}));
  EXPECT_EQ(manager->Reader, nullptr);
  EXPECT_TRUE(manager->IsLoaded());
  // The holder and the manager point to one object, not to two copies.
  EXPECT_EQ(BFSingleton<BFShopCategory>::Instance(), manager->GetCategory("ShopCategory").get());
  // Holders of tables the set lacks are empty.
  EXPECT_EQ(BFSingleton<BFSkillCategory>::Instance(), nullptr);
  // Derived in the same step.
  EXPECT_EQ(GameConstants::MaxStageLevel, 3);
}

// Loads the full set in one call and checks each derived value against the row it comes from in
// DerivationSet.
TEST_F(ManagerTest, DerivedIdsFollowTheTables) {
  WriteBinary(*DerivationSet());
  // A value left from before, as the constants outlive a manager. The load has to replace it with
  // 50.
  GameConstants::EventShopUID = 1;
  BFTagDataManager manager;
  ASSERT_NE(manager.LoadBinaryTagRoot(BFLanguageType::ENG), nullptr) << manager.LoadError();

  // Levels 1 to 3 have stages and level 4 has none, so the count stops at 3 although level 5 has a
  // stage again.
  EXPECT_EQ(GameConstants::MaxStageLevel, 3);
  const BFFieldCategory* fields = BFSingleton<BFFieldCategory>::Instance();
  ASSERT_NE(fields, nullptr);
  auto levels = [](const std::vector<std::shared_ptr<BFFieldData>>& rows) {
    std::vector<int32_t> out;
    for (const auto& row : rows) out.push_back(row->Level);
    return out;
  };
  EXPECT_EQ(levels(fields->InfiniteFieldList_A), (std::vector<int32_t>{2, 3}));  // not 5: past the first gap
  // In the second list level 6 has a stage but is not marked for infinite mode, which leaves level
  // 1.
  EXPECT_EQ(levels(fields->InfiniteFieldList_B), (std::vector<int32_t>{1}));

  EXPECT_EQ(GameConstants::GoldItemUID, 501u);
  EXPECT_EQ(GameConstants::StaminaItemUID, 502u);
  EXPECT_EQ(GameConstants::StarTicketItemUID, 503u);
  EXPECT_EQ(GameConstants::ContinueTicketItemUID, 504u);
  EXPECT_EQ(GameConstants::WeaponItemUIDList, (std::vector<uint32_t>{902, 901}));  // table order
  EXPECT_EQ(GameConstants::BoostItemUIDList, (std::vector<uint32_t>{801}));
  EXPECT_EQ(GameConstants::ConsumeItemUIDList, (std::vector<uint32_t>{701}));
  EXPECT_EQ(GameConstants::DailyFreeWeaponUIDList, (std::vector<uint32_t>{901, 902}));

  // Lowest and highest of the groups 4, 2 and 9.
  EXPECT_EQ(GameConstants::MinQuestGroupID, 2);
  EXPECT_EQ(GameConstants::MaxQuestGroupID, 9);

  // The last top-level row without pre-open decorations; children listed under their parent.
  EXPECT_EQ(GameConstants::RootKitchenDecoUID, 14u);
  const auto* kitchen = BFSingleton<BFKitchenDecoDataCategory>::Instance();
  ASSERT_NE(kitchen, nullptr);
  EXPECT_EQ(kitchen->GetKitchenDecoData(10)->ChildIDList(), (std::vector<uint32_t>{11, 12}));

  // The shop and the item are kept as a pair: item 41 has to be looked up in shop 40.
  EXPECT_EQ(GameConstants::OnceShopUID, 40u);
  EXPECT_EQ(GameConstants::OnceShopItemUID, 41u);
  EXPECT_EQ(GameConstants::StarTicketShopUID, 40u);
  EXPECT_EQ(GameConstants::StarTicketShopItemUID, 42u);
  EXPECT_EQ(GameConstants::EventShopUID, 50u);
  EXPECT_EQ(GameConstants::EventShopItemUIDList, (std::vector<uint32_t>{51, 52}));
  EXPECT_EQ(GameConstants::GoldAdsShopItemUIDList, (std::vector<uint32_t>{81, 82}));

  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  ASSERT_NE(items, nullptr);
  // Gives the shop item that sells an item, 0 if it has no link, and 9999 if the item is missing
  // or of another class. The odd value keeps a failed lookup from passing as "no link".
  auto getter = [&](uint32_t uid) -> uint32_t {
    auto item = items->GetItemByUID(uid);
    if (auto* weapon = dynamic_cast<BFItemData_Weapon*>(item.get())) return weapon->GetterShopItemUID();
    if (auto* boost = dynamic_cast<BFItemData_Boost*>(item.get())) return boost->GetterShopItemUID();
    return 9999;
  };
  // From shop item 61 over drop 3001 to weapon 901. No drop names weapon 902, so its link stays 0.
  EXPECT_EQ(getter(901), 61u);
  EXPECT_EQ(getter(902), 0u);
  EXPECT_EQ(getter(801), 71u);  // not 62: the weapon shop's booster is not its to sell
}

// The second list runs to level 3, but the first one ends at 2 and decides the result.
TEST_F(ManagerTest, MaxStageLevelWithoutAGapIsTheLastLevelOfTheFirstList) {
  auto root = NewRoot();
  auto fields = make_shared<BFFieldCategory>("FieldCategory");
  fields->Datas.push_back(FieldList({Field(1, 11, false), Field(2, 12, false)}));
  fields->Datas.push_back(FieldList({Field(1, 21, false), Field(2, 22, false), Field(3, 23, false)}));
  root->AddCategory(fields, false);
  WriteBinary(*root);
  BFTagDataManager manager;
  ASSERT_NE(manager.LoadBinaryTagRoot(BFLanguageType::ENG), nullptr) << manager.LoadError();
  EXPECT_EQ(GameConstants::MaxStageLevel, 2);
}

TEST_F(ManagerTest, PublishingKeepsOnlyCategoriesOfTheHoldersClass) {
  auto root = NewRoot();
  // A quest table under the item table's name, and a name listed twice.
  auto impostor = make_shared<BFQuestCategory>("ItemCategory");
  // Stored under the item table's name, though its class is the quest category.
  root->AddCategory(impostor, false);
  root->AddCategory(make_shared<BFChestCategory>("ChestCategory"), false);
  WriteBinary(*root);
  {
    // Rewrite the root with "ChestCategory" twice.
    BFTagByteWriter writer;
    // Writes the root file by hand: its name, a 32-bit 0, the number of names and then the names.
    // The count has to match the names that follow. The category files from WriteBinary stay as
    // they are.
    writer.WriteText("TagRoot");
    writer.WriteUInt32(0);
    writer.WriteInt32(3);
    for (const char* name : {"ItemCategory", "ChestCategory", "ChestCategory"}) writer.WriteText(name);
    WriteFile(BinaryFolder() / "TagRoot", std::string(writer.Bytes().begin(), writer.Bytes().end()));
  }
  auto manager = make_shared<BFTagDataManager>();
  StartAsync(*manager);
  // Three listed files publish on the fourth tick, so six are enough.
  for (int frame = 0; frame < 6; ++frame) engine().Tick();
  ASSERT_FALSE(manager->HasLoadError()) << manager->LoadError();
  EXPECT_EQ(manager->Root->CategoryCount(), 2);  // the second chest table is read, counted, dropped
  // The step count reaches the total although one table was dropped, so progress does not hang on
  // how many tables are kept.
  EXPECT_EQ(manager->DoneSteps, 19);
  // The table's name belongs to the item holder and its class to the quest holder. Neither takes
  // it, because name and class do not fit together.
  EXPECT_EQ(BFSingleton<BFItemCategory>::Instance(), nullptr);
  EXPECT_EQ(BFSingleton<BFQuestCategory>::Instance(), nullptr);
  EXPECT_NE(BFSingleton<BFChestCategory>::Instance(), nullptr);
}

// An unknown class must not stop the load: the listed table counts as a step, is missing from the
// result, and the table after it is still published.
TEST_F(ManagerTest, ACategoryTheGameDoesNotLoadIsReadCountedAndLeftOut) {
  auto root = NewRoot();
  root->AddCategory(make_shared<BFChestCategory>("ChestCategory"), false);
  WriteBinary(*root);
  auto bytesOf = [](const BFTagByteWriter& writer) {
    return std::string(writer.Bytes().begin(), writer.Bytes().end());
  };
  BFTagByteWriter listing;
  listing.WriteText("TagRoot");
  listing.WriteUInt32(0);
  // Two names follow, with the unknown one first, so the known table has to be reached after it.
  listing.WriteInt32(2);
  listing.WriteText("ActorCategory");
  listing.WriteText("ChestCategory");
  WriteFile(BinaryFolder() / "TagRoot", bytesOf(listing));
  // A file naming a class the readers do not know.
  BFTagByteWriter actor;
  // The file ends right after the class name. There is no body to read, so the reader has to give
  // up on the table at that point without an error.
  for (const char* text : {"ActorCategory", "1.0", "BFRetiredActorCategory"}) actor.WriteText(text);
  WriteFile(BinaryFolder() / "TagRoot_ActorCategory", bytesOf(actor));
  auto manager = make_shared<BFTagDataManager>();
  StartAsync(*manager);
  std::vector<int> steps{manager->DoneSteps};
  for (int frame = 0; frame < 4; ++frame) {
    engine().Tick();
    steps.push_back(manager->DoneSteps);
  }
  // One file at the start, the second on the first tick, then the tick of rest, then the jump to
  // the total: the unknown table takes a frame like the other one.
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 2, 19, 19}));
  EXPECT_TRUE(manager->IsLoaded()) << manager->LoadError();
  EXPECT_EQ(manager->GetCategory("ActorCategory"), nullptr);
  EXPECT_NE(BFSingleton<BFChestCategory>::Instance(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Broken sets: each gives an error that names the file and the place, and no load claims to be
// complete.

class BrokenSetTest;

// One way to damage a set. The flag chooses both which form is written and which kind of load is
// run on it. The function is a plain pointer that takes the fixture, which is why the fixture
// class is declared ahead.
struct BrokenCase {
  const char* name;
  bool binary;
  // Breaks the written set; returns what the error must contain.
  std::vector<std::string> (*breakSet)(BrokenSetTest& test);
};

// The using lines make these helpers public in this class, because the functions that damage the
// sets are free functions and not members.
class BrokenSetTest : public ManagerTest, public ::testing::WithParamInterface<BrokenCase> {
 public:
  using ManagerTest::BinaryFolder;
  using ManagerTest::ReadFile;
  using ManagerTest::TextFolder;
  using ManagerTest::WriteFile;
};

// The root still lists the table, so the load finds out when it comes to open the file.
std::vector<std::string> RemoveCategoryFile(BrokenSetTest& t) {
  std::filesystem::remove(t.BinaryFolder() / "TagRoot_QuestCategory");
  return {"TagRoot_QuestCategory", "missing"};
}
// The missing end is met in the middle of reading, so the error has to give a byte offset besides
// the file.
std::vector<std::string> TruncateCategoryFile(BrokenSetTest& t) {
  const auto file = t.BinaryFolder() / "TagRoot_QuestCategory";
  std::string bytes = t.ReadFile(file);
  t.WriteFile(file, bytes.substr(0, bytes.size() - 3));
  return {"TagRoot_QuestCategory", "offset"};
}
// Half of the text is cut off. The colon in the expected string asks for a place after the file
// name without fixing the line.
std::vector<std::string> TruncateTextCategory(BrokenSetTest& t) {
  const auto file = t.TextFolder() / "TagRoot_QuestCategory.txt";
  std::string text = t.ReadFile(file);
  t.WriteFile(file, text.substr(0, text.size() / 2));
  return {"TagRoot_QuestCategory.txt:"};
}
std::vector<std::string> UnknownTextMember(BrokenSetTest& t) {
  const auto file = t.TextFolder() / "TagRoot_QuestCategory.txt";
  std::string text = t.ReadFile(file);
  const std::string anchor = "<GroupID$";
  size_t at = text.find(anchor);
  // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. If the
  // anchor is not found, insert throws on the position.
  EXPECT_NE(at, std::string::npos);
  // The added member is complete, with type and value, so its unknown name is the one thing wrong
  // with it.
  text.insert(at, "<Colour$System.Int32$$>\n\t\t\t{3}\n\n\t\t\t");
  t.WriteFile(file, text);
  return {"TagRoot_QuestCategory.txt:", "Colour"};
}

// Runs each damaged set through the load that fits its form. The frame-by-frame load keeps what it
// had before the error, while the text load in one call publishes nothing.
TEST_P(BrokenSetTest, GivesAnErrorWithFileAndPlace) {
  const BrokenCase& c = GetParam();
  auto root = DerivationSet();
  if (c.binary) {
    WriteBinary(*root);
  } else {
    WriteText(*root);
  }
  const std::vector<std::string> expected = c.breakSet(*this);
  // Has to exist before the load starts, as the error is expected in what it caught.
  engine::ScopedLogCapture log;
  auto manager = make_shared<BFTagDataManager>();
  if (c.binary) {
    StartAsync(*manager);
    // A good set is finished after eight ticks, so after twelve a low step count means that the
    // load stopped, not that it is slow.
    for (int frame = 0; frame < 12; ++frame) engine().Tick();
    // The tables read before the broken one are published; it and those after it are not.
    EXPECT_NE(BFSingleton<BFItemCategory>::Instance(), nullptr);
    EXPECT_EQ(BFSingleton<BFQuestCategory>::Instance(), nullptr);
    EXPECT_EQ(BFSingleton<BFShopCategory>::Instance(), nullptr);
    // The count must stay below the total, or a progress display would show a finished load.
    EXPECT_LT(manager->DoneSteps, manager->TotalSteps);
  } else {
    EXPECT_EQ(manager->LoadTextTagRoot(BFLanguageType::ENG, false, 0), nullptr);
    EXPECT_EQ(BFSingleton<BFItemCategory>::Instance(), nullptr);
  }
  EXPECT_FALSE(manager->IsLoaded());
  ASSERT_TRUE(manager->HasLoadError());
  for (const std::string& part : expected)
    EXPECT_NE(manager->LoadError().find(part), std::string::npos) << manager->LoadError();
  // The same words go to the log and to LoadError.
  EXPECT_TRUE(log.Contains(manager->LoadError()));
}

// The name of each case becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sets, BrokenSetTest,
                         ::testing::Values(BrokenCase{"MissingCategoryFile", true, RemoveCategoryFile},
                                           BrokenCase{"TruncatedCategoryFile", true, TruncateCategoryFile},
                                           BrokenCase{"TruncatedTextFile", false, TruncateTextCategory},
                                           BrokenCase{"UnknownMember", false, UnknownTextMember}),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

TEST_F(ManagerTest, MissingRootFileIsAnErrorAndPublishesNothing) {
  auto manager = make_shared<BFTagDataManager>();
  StartAsync(*manager);
  // The ticks show that a load that failed at the root does not go on in later frames.
  for (int frame = 0; frame < 3; ++frame) engine().Tick();
  EXPECT_NE(manager->LoadError().find("Exteral Resources/Tag/Binary/TagRoot"), std::string::npos);
  EXPECT_EQ(manager->Root, nullptr);
  EXPECT_EQ(manager->DoneSteps, 0);
}

// ---------------------------------------------------------------------------------------------

TEST_F(ManagerTest, LanguageSwitchRefreshesTextsOfBothForms) {
  auto root = DerivationSet();
  WriteBinary(*root);
  WriteText(*root);
  // Each pass loads in Korean and switches to English, with the load call and the reload call that
  // belong to the form.
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    BFTagDataManager manager;
    ASSERT_NE(binary ? manager.LoadBinaryTagRoot(BFLanguageType::KOR)
                     : manager.LoadTextTagRoot(BFLanguageType::KOR, false, 0),
              nullptr)
        << manager.LoadError();
    const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
    const BFKitchenDecoDataCategory* kitchen = BFSingleton<BFKitchenDecoDataCategory>::Instance();
    ASSERT_TRUE(items && kitchen);
    // Reads the texts anew on each call but through the pointers fetched once above, so a change
    // shows that the same rows were refreshed. One text is on a row, the other in a list inside a
    // row.
    auto texts = [&] {
      return std::pair(items->GetItemByUID(501)->Name,
                       kitchen->GetKitchenDecoData(11)->KitchenDecoItemDataList.front()->BuyCompleteDesc);
    };
    EXPECT_EQ(texts(), std::pair(std::string("골드"), std::string("새 식탁")));

    // The second round switches to the language already in use, which must succeed as well and
    // leave the same texts.
    for (int twice = 0; twice < 2; ++twice) {
      BFTagRoot* switched = binary ? manager.ReloadBinaryStrings(BFLanguageType::ENG, false, 0)
                                   : manager.ReloadStrings(BFLanguageType::ENG, false, 0);
      ASSERT_EQ(switched, manager.Root.get()) << manager.LoadError();
      EXPECT_EQ(texts(), std::pair(std::string("Gold"), std::string("A new table")));
      EXPECT_EQ(manager.CurrentLanguage(), BFLanguageType::ENG);
      // The tables are the same objects: nothing was loaded again.
      EXPECT_EQ(BFSingleton<BFItemCategory>::Instance(), items);
    }
    // Empties the shared holders before the next pass loads the other form.
    manager.Release();
  }
}

// A failed switch must leave things as they were, both in the string table and in the texts
// already copied into the rows.
TEST_F(ManagerTest, LanguageSwitchWithABrokenStringFileKeepsTheTexts) {
  WriteBinary(*DerivationSet());
  BFTagDataManager manager;
  ASSERT_NE(manager.LoadBinaryTagRoot(BFLanguageType::KOR), nullptr);
  const std::string strings = ReadFile(BinaryFolder() / "TagRoot_S");
  // Cuts the string file after the first load has read it, so it is the reload that meets the
  // damage.
  WriteFile(BinaryFolder() / "TagRoot_S", strings.substr(0, strings.size() - 5));
  EXPECT_EQ(manager.ReloadBinaryStrings(BFLanguageType::ENG, false, 0), nullptr);
  EXPECT_NE(manager.LoadError().find("TagRoot_S"), std::string::npos) << manager.LoadError();
  EXPECT_EQ(manager.StringTable()->GetText(kNameText), "골드");
  EXPECT_EQ(BFSingleton<BFItemCategory>::Instance()->GetItemByUID(501)->Name, "골드");
}

// ---------------------------------------------------------------------------------------------

TEST_F(ManagerTest, BinaryStagesLoadFromTheirOwnFilesOnFirstUse) {
  // The set holds an empty stage table; the stage itself lies in a file of its own, which is
  // opened when that stage is asked for.
  auto root = NewRoot();
  root->AddCategory(make_shared<BFStageCategory>("StageCategory"), false);
  WriteBinary(*root);
  auto stage = make_shared<BFStageData>();
  stage->UID = 1001;
  stage->RandomSeed = 77;
  BFTagBinaryWriter writer;
  BFTagByteWriter stream;
  // The class header goes before the record, the same order in which the export test below reads
  // such a file.
  writer.WriteClassHeader(*BFTagMemberCache::Instance().GetClassInfo(&stage->GetTagType()), stream);
  writer.WriteRecord(stream, *stage);
  WriteFile(m_Content / "Exteral Resources/Tag/Binary/Stage/Stage_1001.bytes",
            std::string(stream.Bytes().begin(), stream.Bytes().end()));

  BFTagDataManager manager;
  ASSERT_NE(manager.LoadBinaryTagRoot(BFLanguageType::ENG), nullptr) << manager.LoadError();
  BFStageCategory* stages = BFSingleton<BFStageCategory>::Instance();
  ASSERT_NE(stages, nullptr);
  // Nothing has been read from the stage file yet, so the stage found next must come from that
  // file.
  EXPECT_TRUE(stages->Datas.Empty());
  auto loaded = stages->GetStageByUID(1001);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->RandomSeed, 77);
  // There is no file for 1002, and that gives null instead of a failure.
  EXPECT_EQ(stages->GetStageByUID(1002), nullptr);
}

TEST_F(ManagerTest, ReleaseEmptiesEveryHolder) {
  WriteBinary(*DerivationSet());
  BFTagDataManager manager;
  ASSERT_NE(manager.LoadBinaryTagRoot(BFLanguageType::ENG), nullptr);
  // Gives the counters an entry, so that finding them empty after Release means something.
  manager.RaiseGroupCounter(1, 5);
  // A weak pointer does not keep the table alive. That it has expired after Release shows that
  // neither the manager nor a holder still owns it.
  std::weak_ptr<BFTagCategory> items = manager.GetCategory("ItemCategory");
  manager.Release();
  EXPECT_EQ(manager.Root, nullptr);
  EXPECT_EQ(manager.RootPath, "");
  EXPECT_TRUE(manager.GroupCounters.empty());
  EXPECT_EQ(BFSingleton<BFItemCategory>::Instance(), nullptr);
  EXPECT_EQ(BFSingleton<BFShopCategory>::Instance(), nullptr);
  EXPECT_TRUE(items.expired());
  // The stage table's file source is static as well and would outlast the manager, so its function
  // has to be cleared too.
  EXPECT_FALSE(BFStageCategory::GetFileSource().LoadBytes);
}

// Stops a load halfway and lets go of the manager, then runs more frames than a whole load takes.
TEST_F(ManagerTest, ReleaseDuringTheAsynchronousLoadLeavesNothingPublished) {
  WriteBinary(*DerivationSet());
  auto manager = make_shared<BFTagDataManager>();
  StartAsync(*manager);
  engine().Tick();
  manager->Release();
  // If the work waiting for the next frame kept the manager alive, this pointer would not expire.
  std::weak_ptr<BFTagDataManager> gone = manager;
  manager.reset();
  for (int frame = 0; frame < 12; ++frame) engine().Tick();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(BFSingleton<BFItemCategory>::Instance(), nullptr);
  EXPECT_EQ(BFSingleton<BFShopCategory>::Instance(), nullptr);
}

TEST_F(ManagerTest, ExportWritesThePlayedStagesAndTutorialsToTheirOwnFiles) {
  auto root = NewRoot();
  auto stages = make_shared<BFStageCategory>("StageCategory");
  // Stage 1 is played by a level row, stage 2 by a daily row and stage 3 by none. The three block
  // kinds are there for the check on what gets written.
  for (uint32_t uid : {1u, 2u, 3u}) {
    auto stage = make_shared<BFStageData>();
    stage->UID = uid;
    stage->LayerData = make_shared<BFLayerData>();
    for (BlockColor color : {BlockColor::None, BlockColor::Red, BlockColor::Unusable}) {
      auto block = make_shared<BFBlockInfo>();
      block->BlockType = color;
      stage->LayerData->BlockList.push_back(block);
    }
    stages->Datas.Add(uid, stage);
  }
  root->AddCategory(stages, false);
  auto fields = make_shared<BFFieldCategory>("FieldCategory");
  // The second row has stage 0, which names no stage, so it must not lead to a file.
  fields->Datas.push_back(FieldList({Field(1, 1, false), Field(2, 0, false)}));
  fields->DailyDatas.push_back(FieldList({Field(1, 2, false)}));
  root->AddCategory(fields, false);
  auto tutorials = make_shared<BFTutorialCategory>("TutorialCategory");
  tutorials->Datas.push_back(make_shared<BFTutorialData>());
  tutorials->Datas.back()->UID = 77;
  root->AddCategory(tutorials, false);
  WriteText(*root);

  BFTagDataManager manager;
  ASSERT_NE(manager.LoadTextTagRoot(BFLanguageType::ENG, true, 0), nullptr) << manager.LoadError();
  const std::filesystem::path exported = m_Base / "export";
  std::filesystem::create_directories(exported);
  manager.ExportBinary((exported / "TagRoot").string());

  // Beside the content folder, as the project's resources.
  const std::filesystem::path binary = m_Base / "Assets/Resources/Exteral Resources/Tag/Binary";
  EXPECT_TRUE(std::filesystem::exists(binary / "Stage/Stage_1.bytes"));
  EXPECT_TRUE(std::filesystem::exists(binary / "Stage/Stage_2.bytes"));
  EXPECT_FALSE(std::filesystem::exists(binary / "Stage/Stage_3.bytes"));  // no field plays it
  EXPECT_TRUE(std::filesystem::exists(binary / "Tutorial/Tutorial_77.bytes"));

  const std::string bytes = ReadFile(binary / "Stage/Stage_1.bytes");
  // The reader works on a view of bytes, so that string has to live as long as the stream.
  BFTagByteReader stream(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "Stage_1");
  BFTagBinaryReader reader;
  BFStageData stage;
  // The header has to be read first, since the record follows it in the stream.
  reader.ReadClassHeader(stream);
  reader.ReadRecord(stream, stage);
  ASSERT_NE(stage.LayerData, nullptr);
  // Of None, Red and Unusable just None is left out, and the others keep their order, which puts
  // Red first.
  ASSERT_EQ(stage.LayerData->BlockList.size(), 2u);  // the empty slot is never placed
  EXPECT_EQ(stage.LayerData->BlockList[0]->BlockType, BlockColor::Red);

  // Reads the exported set back. Its stage table must be there but empty, as the stages went to
  // files of their own.
  std::unique_ptr<BFTagRoot> set = BFTableTool::LoadBinarySet((exported / "TagRoot").string());
  auto shipped = std::dynamic_pointer_cast<BFStageCategory>(set->GetCategory("StageCategory"));
  ASSERT_NE(shipped, nullptr);
  EXPECT_TRUE(shipped->Datas.Empty());
}

// The suffix goes between the name and the extension, and the folder is joined with one backslash
// even when the root path uses slashes.
TEST(TagSetPathsTest, StringAndCategoryFilesSitBesideTheRoot) {
  struct Case {
    const char* root;
    const char* strings;
    const char* items;
  };
  for (const Case& c : {Case{"Exteral Resources/Tag/Binary/TagRoot", "Exteral Resources/Tag/Binary\\TagRoot_S",
                             "Exteral Resources/Tag/Binary\\TagRoot_ItemCategory"},
                        Case{"Assets/Exteral Resources/Tag/TagRoot.txt", "Assets/Exteral Resources/Tag\\TagRoot_S.txt",
                             "Assets/Exteral Resources/Tag\\TagRoot_ItemCategory.txt"},
                        // No folder: no separator, which would make the path absolute.
                        Case{"Tables.bytes", "Tables_S.bytes", "Tables_ItemCategory.bytes"}}) {
    SCOPED_TRACE(c.root);
    EXPECT_EQ(BFTagDataManager::StringFilePath(c.root), c.strings);
    BFTagSetPath parts = BFTagSetPath::Split(c.root);
    EXPECT_EQ(BFTagDataManager::CategoryFilePath(parts.Folder, parts.Name, "ItemCategory", parts.Extension), c.items);
  }
}

// A group's counter moves up by one per id and can be raised from outside, but not lowered.
TEST_F(ManagerTest, TextIdsOfAGroupCountOnFromItsHighestCounter) {
  BFTagDataManager manager;
  EXPECT_EQ(manager.NextTextId(3), TagStringId::Make(3, 2));  // a new group starts at 1
  manager.RaiseGroupCounter(3, 40);
  manager.RaiseGroupCounter(3, 7);  // lower: ignored
  EXPECT_EQ(manager.NextTextId(3), TagStringId::Make(3, 41));
  manager.RaiseGroupCounter(4, TagStringId::MaxCounter);
  // At the highest counter there is no next id, so the call throws. The check below shows that the
  // counter has not moved.
  EXPECT_THROW(manager.NextTextId(4), std::overflow_error);
  EXPECT_EQ(manager.GroupCounters.at(4), TagStringId::MaxCounter);
}

TEST_F(ManagerTest, EditorTextLoadCountsOnPastTheRecordIdsOfTheSet) {
  WriteText(*DerivationSet());
  BFTagDataManager manager;
  ASSERT_NE(manager.LoadTextTagRoot(BFLanguageType::ENG, true, 0), nullptr) << manager.LoadError();
  // Reward drop 3001 is group 0xB9, counter 11: a new id of that group must not reuse it.
  const TagStringId drop(3001);
  // The id is counter * 256 + group: 11 * 256 + 0xB9 = 3001. The neighbours 3002 and 3003 fall
  // into the groups 0xBA and 0xBB, so they do not raise this counter.
  ASSERT_EQ(manager.GroupCounters.count(drop.Group()), 1u);
  EXPECT_EQ(manager.GroupCounters.at(drop.Group()), drop.Counter());
  // The next id of the group has counter 12, that is 12 * 256 + 185 = 3257.
  EXPECT_EQ(manager.NextTextId(drop.Group()), TagStringId::Make(drop.Group(), drop.Counter() + 1));
}

}  // namespace

namespace {

// Builds a list of levels 1 to count, with stage 1000 + level and infinite mode on. The row at
// freeLevel has no stage; a freeLevel of 0 matches no row and gives a full list.
std::shared_ptr<BFFieldListData> Levels(int32_t count, int32_t freeLevel) {
  std::vector<std::shared_ptr<BFFieldData>> rows;
  for (int32_t level = 1; level <= count; ++level)
    rows.push_back(Field(level, level == freeLevel ? 0u : static_cast<uint32_t>(1000 + level), true));
  return FieldList(std::move(rows));
}

}  // namespace

// First checks the highest level on long lists through a full load, then the lookups on a table
// built by hand, without a manager.
TEST_F(ManagerTest, FieldDerivationAndLookups) {
  struct Case {
    const char* name;
    std::shared_ptr<BFFieldListData> map0, map1;
    int32_t max;
    size_t infiniteA;
  };
  const Case cases[] = {
      {"free row 101 of 120", Levels(120, 101), Levels(3, 0), 100, 100},
      // Map 1's walk meets no free row, and the maximum of map 0 is no longer 0.
      {"free 51, then a full map 1", Levels(60, 51), Levels(80, 0), 50, 50},
  };
  // With row 51 free, the highest level is 50 and rows 1 to 50 make the infinite list. The 80 full
  // rows of the second map must not change either number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = NewRoot();
    auto fields = make_shared<BFFieldCategory>("FieldCategory");
    fields->Datas = {c.map0, c.map1};
    root->AddCategory(fields, false);
    WriteBinary(*root);
    BFTagDataManager manager;
    ASSERT_NE(manager.LoadBinaryTagRoot(BFLanguageType::ENG), nullptr) << manager.LoadError();
    EXPECT_EQ(GameConstants::MaxStageLevel, c.max);
    EXPECT_EQ(BFSingleton<BFFieldCategory>::Instance()->InfiniteFieldList_A.size(), c.infiniteA);
  }

  BFFieldCategory table;
  // A row is found at place level - 1, and its Level must fit as well. Level 6 stands fifth:
  // asking for 5 meets a row with the wrong level, and asking for 6 goes past the end, so both
  // give null.
  table.Datas = {FieldList(
      {Field(1, 11, false), Field(2, 12, false), Field(3, 13, false), Field(4, 14, false), Field(6, 16, false)})};
  // Daily rows are a table of their own, so the same type and level can lead to another stage.
  table.DailyDatas = {FieldList({Field(1, 21, false)})};
  EXPECT_EQ(table.GetLevelFieldByLevel(0, 2)->StageMapUID, 12u);
  EXPECT_EQ(table.GetDailyFieldByLevel(0, 1)->StageMapUID, 21u);
  for (auto [type, level] : {std::pair{0, 0}, {0, -3}, {0, 5}, {0, 6}, {1, 1}, {-1, 1}})
    EXPECT_EQ(table.GetLevelFieldByLevel(type, level), nullptr) << type << "/" << level;
  EXPECT_EQ(table.GetDailyFieldByLevel(1, 1), nullptr);
}

// A list without rows has no last level to derive from, so the load fails with an error that names
// the map type.
TEST_F(ManagerTest, AnEmptyLevelListFailsTheLoad) {
  auto root = NewRoot();
  auto fields = make_shared<BFFieldCategory>("FieldCategory");
  // The first list is in order; the second, map type 1, is the empty one that the message has to
  // name.
  fields->Datas = {FieldList({Field(1, 11, false)}), FieldList({})};
  root->AddCategory(fields, false);
  WriteBinary(*root);
  BFTagDataManager manager;
  EXPECT_EQ(manager.LoadBinaryTagRoot(BFLanguageType::ENG), nullptr);
  EXPECT_THAT(manager.LoadError(), ::testing::HasSubstr("map type 1 has no rows"));
}

}  // namespace manager_test
