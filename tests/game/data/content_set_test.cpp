// The game's own table set under content/: it compiles, checks and reads back, both forms load
// through the table manager, and its stages are playable boards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "game/data/table_tool.h"
#include "tests/game/data/manager_fixture.h"

namespace manager_test {
namespace {

// The content folder arrives as a compile-time macro, so the tests find the set in the source tree
// whatever folder they are run from.
const std::string kContent = VELMIRA_TEST_CONTENT_DIR;
// The path has to match the folder on disk letter for letter, spaces included, as every test here
// starts from this one root file.
const std::string kTextRoot = kContent + "/Assets/Exteral Resources/Tag/TagRoot.txt";

// The order counts as well as the names: CategoryNames() is compared with this list as a whole, so
// a category that is added, dropped or moved in the root must be changed here too. The 18 entries
// also give the number of compiled files, 18 + 2 = 20.
const std::vector<std::string> kPublished = {
    "SkillCategory",           "StageCategory",    "FieldCategory",   "ItemCategory",           "RewardDropCategory",
    "RouletteCategory",        "AICategory",       "ShopCategory",    "ContentsCommonCategory", "IngameCommonCategory",
    "TutorialCategory",        "SoundCategory",    "LoadingCategory", "QuestCategory",          "DailyRewardCategory",
    "KitchenDecoDataCategory", "FestivalCategory", "ChestCategory"};

// Runs the table tool inside the test process, with argument lists as on a command line and string
// streams in place of the console. The output folders, BinaryFolder() and m_Base, come from
// ManagerTest.
class ContentSetTest : public ManagerTest {
 protected:
  // Returns the tool's exit code, where 0 is success. Both streams are emptied first, so that
  // after several runs in one test m_Err holds the messages of the last run alone and a search in
  // it cannot match an earlier one.
  int Tool(const std::vector<std::string>& args) {
    m_Out.str({});
    m_Err.str({});
    return BFTableTool::Run(args, m_Out, m_Err);
  }
  // Members rather than locals of Tool(), so that a failed assertion can still print what the tool
  // said.
  std::ostringstream m_Out;
  std::ostringstream m_Err;
};

// Takes the set from text to binary and back to text, then compares the two text sets as loaded
// records. The files themselves are not compared, so their layout may differ as long as the
// records agree.
TEST_F(ContentSetTest, CompilesChecksAndDumpsBackToTheSameRecords) {
  ASSERT_EQ(Tool({"check", kTextRoot}), 0) << m_Err.str();
  const std::string binary = (BinaryFolder()).string();
  ASSERT_EQ(Tool({"compile", kTextRoot, binary}), 0) << m_Err.str();
  // The same check command takes both forms: the compiled root is given without an extension, the
  // text root as TagRoot.txt.
  ASSERT_EQ(Tool({"check", binary + "/TagRoot"}), 0) << m_Err.str();
  const std::string dumped = (m_Base / "dumped").string();
  ASSERT_EQ(Tool({"dump", binary + "/TagRoot", dumped}), 0) << m_Err.str();

  std::unique_ptr<BFTagRoot> original = BFTableTool::LoadTextSet(kTextRoot);
  std::unique_ptr<BFTagRoot> back = BFTableTool::LoadTextSet(dumped + "/TagRoot.txt");
  // An assertion that ends the test, since the loop below looks up the original's names in the set
  // that was read back.
  ASSERT_EQ(back->CategoryNames(), original->CategoryNames());
  BFTagTextWriter writer;
  for (const std::string& name : original->CategoryNames()) {
    SCOPED_TRACE(name);
    ASSERT_NE(back->GetCategory(name), nullptr);
    // Writing both categories with the same writer turns the comparison into one of two strings,
    // which covers whatever members the writer puts out without listing them for each record
    // class.
    EXPECT_EQ(writer.CategoryText(back.get(), *back->GetCategory(name)),
              writer.CategoryText(original.get(), *original->GetCategory(name)));
  }
  // The compiled string file holds every text of the set (the binary writer adds the plain texts
  // of records besides).
  for (const auto& [id, entry] : original->StringTable()->Entries()) {
    // The walk goes over the original's entries alone, so extra ids in the read-back table pass
    // while a lost one fails.
    auto* was = dynamic_cast<BFTagStringAllLanguages*>(entry.get());
    // Presence is asserted before GetOrCreateEntry is called on the read-back table, so the lookup
    // below is made for an id that is known to be there.
    ASSERT_TRUE(was && back->StringTable()->ContainsId(id)) << id;
    auto* now = dynamic_cast<BFTagStringAllLanguages*>(&back->StringTable()->GetOrCreateEntry(id));
    ASSERT_NE(now, nullptr);
    // Compared inside EXPECT_TRUE so that a failure prints the id instead of both complete text
    // collections.
    EXPECT_TRUE(now->Texts() == was->Texts()) << id;
  }
}

// Stricter than comparing records: two compilations have to agree byte for byte. That holds only
// while compiling is deterministic, so nothing like a time stamp, an absolute path or a varying
// iteration order may get into the output.
TEST_F(ContentSetTest, DumpingTheCompiledSetAndCompilingTheDumpGivesTheSameBytes) {
  const std::string binary = BinaryFolder().string();
  const std::string dumped = (m_Base / "dumped").string();
  const std::string again = (m_Base / "again").string();
  ASSERT_EQ(Tool({"compile", kTextRoot, binary}), 0) << m_Err.str();
  ASSERT_EQ(Tool({"dump", binary + "/TagRoot", dumped}), 0) << m_Err.str();
  ASSERT_EQ(Tool({"compile", dumped + "/TagRoot.txt", again}), 0) << m_Err.str();
  // A directory is listed in no particular order, so the names go into sets before they are
  // compared.
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(binary)) files.insert(entry.path().filename().string());
  std::set<std::string> filesAgain;
  for (const auto& entry : std::filesystem::directory_iterator(again)) {
    filesAgain.insert(entry.path().filename().string());
  }
  ASSERT_EQ(filesAgain, files);
  EXPECT_EQ(files.size(), kPublished.size() + 2) << "the root, the string file and one file per category";
  // Binary mode keeps the bytes as they are on disk, with no newline translation on any platform.
  auto slurp = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // The name sets were asserted equal, so each name here exists in both folders.
  for (const std::string& file : files) {
    const std::string first = slurp(std::filesystem::path(binary) / file);
    // A file that cannot be opened reads as an empty string, and two of those would compare equal;
    // this check keeps such a pair from passing as a match.
    EXPECT_FALSE(first.empty()) << file;
    EXPECT_TRUE(first == slurp(std::filesystem::path(again) / file)) << file << " differs";
  }
}

TEST_F(ContentSetTest, TheSharedPopupTitleIsANoticeInEveryLanguage) {
  // Text 510722 titles the error, notice, gold and quit popups alike: a plain "Notice".
  std::unique_ptr<BFTagRoot> root = BFTableTool::LoadTextSet(kTextRoot);
  auto* title = dynamic_cast<BFTagStringAllLanguages*>(&root->StringTable()->GetOrCreateEntry(510722));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetTextOf(BFLanguageType::ENG), "Notice");
  EXPECT_EQ(title->GetTextOf(BFLanguageType::KOR), "알림");
  // Max_Count serves as the number of languages, with values running from 0, so a language added
  // to the enum is covered at once and needs its own text for this title.
  for (int i = 0; i < static_cast<int>(BFLanguageType::Max_Count); ++i) {
    EXPECT_FALSE(title->GetTextOf(static_cast<BFLanguageType>(i)).empty())
        << BFLanguageName(static_cast<BFLanguageType>(i));
  }
}

TEST_F(ContentSetTest, EveryTranslationKeepsTheEnglishPlaceholders) {
  // A lost or renumbered "{0}" would show a raw brace or drop the number the caller fills in.
  static const std::regex kPlaceholder(R"(\{\d+\})");
  auto placeholders = [](const std::string& text) {
    // A multiset ignores order but counts repeats: "{0} of {1}" equals "{1}: {0}", since a
    // translation may reorder its values, while "{0} {0}" differs from "{0}".
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it) {
      found.insert(it->str());
    }
    return found;
  };
  std::unique_ptr<BFTagRoot> root = BFTableTool::LoadTextSet(kTextRoot);
  for (const auto& [id, entry] : root->StringTable()->Entries()) {
    auto* texts = dynamic_cast<BFTagStringAllLanguages*>(entry.get());
    ASSERT_NE(texts, nullptr);
    const std::multiset<std::string> english = placeholders(texts->GetTextOf(BFLanguageType::ENG));
    for (int i = 0; i < static_cast<int>(BFLanguageType::Max_Count); ++i) {
      const auto language = static_cast<BFLanguageType>(i);
      const std::string& text = texts->GetTextOf(language);
      // A missing translation is no placeholder error; without this skip, an empty text would fail
      // wherever the English one has a placeholder. That Korean and English are filled in is
      // checked by the next test.
      if (text.empty()) continue;
      EXPECT_EQ(placeholders(text), english) << id << " " << BFLanguageName(language) << ": " << text;
    }
  }
}

TEST_F(ContentSetTest, EveryPublishedTableIsThereWithRecordsAndTexts) {
  std::unique_ptr<BFTagRoot> root = BFTableTool::LoadTextSet(kTextRoot);
  // A mismatch here does not stop the test, so the loop below still tells which category is
  // missing or empty.
  EXPECT_EQ(root->CategoryNames(), kPublished);
  for (const std::string& name : kPublished) {
    SCOPED_TRACE(name);
    auto category = root->GetCategory(name);
    ASSERT_NE(category, nullptr);
    // A category that loads but holds no records would satisfy the name check above, hence the
    // count.
    EXPECT_GT(BFTableTool::CountRecords(*category), 0u);
  }
  // Every text has its Korean and English form.
  const BFTagStringTable& table = *root->StringTable();
  // Both languages are required for every entry, whether or not a record uses it.
  for (const auto& [id, entry] : table.Entries()) {
    auto* texts = dynamic_cast<BFTagStringAllLanguages*>(entry.get());
    ASSERT_NE(texts, nullptr);
    EXPECT_FALSE(texts->GetTextOf(BFLanguageType::KOR).empty()) << id;
    EXPECT_FALSE(texts->GetTextOf(BFLanguageType::ENG).empty()) << id;
  }
  // The texts the code asks for by id, and those the records name.
  std::vector<uint32_t> used = {625666, 626690, 539138, 772,    553474, 634882, 635138,
                                635394, 640258, 640002, 647426, 510722, 649474};
  // Ids are collected from the records first and checked in one loop at the end. One that is used
  // twice is just looked up twice.
  for (const auto& [uid, item] : std::dynamic_pointer_cast<BFItemCategory>(root->GetCategory("ItemCategory"))->Datas) {
    used.push_back(item->NameUID);
  }
  for (const auto& quest : std::dynamic_pointer_cast<BFQuestCategory>(root->GetCategory("QuestCategory"))->QuestList) {
    used.push_back(quest->DescriptionUID);
  }
  // Decorations hold their texts one level down, in the variants of each decoration.
  for (const auto& deco :
       std::dynamic_pointer_cast<BFKitchenDecoDataCategory>(root->GetCategory("KitchenDecoDataCategory"))
           ->KitchenDecoDataList) {
    for (const auto& variant : deco->KitchenDecoItemDataList) used.push_back(variant->BuyCompleteDescUID);
  }
  // Checks presence alone; that the entries have Korean and English texts was covered for the
  // whole table above.
  for (uint32_t id : used) EXPECT_TRUE(table.ContainsId(id)) << id;
}

// Each plain stage is checked by itself inside the loop, while the sets and flags gather facts
// over all of them, so that variety between the boards can be checked afterwards.
TEST_F(ContentSetTest, StagesArePlainColouredBoardsOfDifferentShapes) {
  std::unique_ptr<BFTagRoot> root = BFTableTool::LoadTextSet(kTextRoot);
  auto stages = std::dynamic_pointer_cast<BFStageCategory>(root->GetCategory("StageCategory"));
  auto fields = std::dynamic_pointer_cast<BFFieldCategory>(root->GetCategory("FieldCategory"));
  ASSERT_TRUE(stages && fields);
  // Asserted up front, because a loop over too few stages would pass its per-stage checks without
  // testing much.
  ASSERT_GE(stages->Datas.Size(), 10u);
  // Sets keep distinct values, so their sizes after the loop tell how many different seeds, move
  // counts and board sizes there are.
  std::set<int32_t> seeds, moves;
  std::set<std::pair<int32_t, int32_t>> sizes;
  // One board with the feature is enough to turn its flag on; no single board needs all three.
  bool holes = false, walls = false, taller = false;
  for (const auto& [uid, stage] : stages->Datas) {
    // The first ten are the plain boards; later stages show one feature each and have their own tests.
    if (uid > 1010) continue;
    SCOPED_TRACE(uid);
    ASSERT_TRUE(stage->LayerData && stage->GenInfo);
    const BFLayerData& layer = *stage->LayerData;
    EXPECT_GE(layer.SizeX, 5);
    EXPECT_LE(layer.SizeX, 9);
    EXPECT_GE(layer.SizeY, 5);
    EXPECT_LE(layer.SizeY, 11);
    EXPECT_GT(layer.MaxBoardSizeYPerRound, 0);
    // Set by a board with more rows than MaxBoardSizeYPerRound; 11 rows against a limit of 9, for
    // example, would do.
    taller = taller || layer.SizeY > layer.MaxBoardSizeYPerRound;
    sizes.insert({layer.SizeX, layer.SizeY});
    seeds.insert(stage->RandomSeed);
    moves.insert(stage->MaxMoveTurnCountNormal);
    walls = walls || !layer.WallList.empty();
    std::set<std::pair<int32_t, int32_t>> blocked;
    for (const auto& block : layer.BlockList) {
      EXPECT_EQ(block->BlockType, BlockColor::Unusable);  // plain boards: holes only
      // Coordinates start at 0, so on a board with SizeX 5 the valid X values are 0 to 4.
      EXPECT_TRUE(block->X >= 0 && block->X < layer.SizeX && block->Y >= 0 && block->Y < layer.SizeY);
      // Must be filled before the supplies are read, as each supply is looked up in it below.
      blocked.insert({block->X, block->Y});
    }
    holes = holes || !blocked.empty();
    // Every column with an open cell is supplied at its first open cell.
    std::set<int32_t> suppliedColumns;
    for (const auto& supply : layer.SupplyList) {
      // A supply placed on a hole fails here. Together with the column count below, this means
      // that a plain board has an open cell in each column.
      EXPECT_EQ(blocked.count({supply.get()->X, supply.get()->Y}), 0u);
      suppliedColumns.insert(supply->X);
    }
    // Counts distinct columns, not supplies: a board 7 wide needs 7 different X values, and two
    // supplies in one column count once.
    EXPECT_EQ(suppliedColumns.size(), static_cast<size_t>(layer.SizeX));
    // Collect missions of colours the stage spawns.
    std::set<BlockColor> spawned;
    // Gathered before the missions, which are checked against this set.
    for (const auto& gen : stage->GenInfo->GenList) {
      EXPECT_GT(gen->Rate, 0);
      spawned.insert(gen->BlockType);
    }
    // With an empty list the mission loop would pass without checking anything.
    ASSERT_FALSE(stage->MissionDataList.empty());
    for (const auto& mission : stage->MissionDataList) {
      EXPECT_EQ(mission->MissionType, BFStageMissionType::Collect);
      EXPECT_GT(mission->Count, 0);
      // A colour missing from GenList gives 0 here: the mission would ask for blocks the stage
      // does not spawn.
      EXPECT_EQ(spawned.count(mission->BlockType), 1u);
    }
    EXPECT_GT(stage->MaxMoveTurnCountNormal, 0);
  }
  // Exactly ten, so this also shows that ten stages passed the UID filter: with nine there could
  // be at most nine seeds. An eleventh plain stage with a seed of its own would need this number
  // changed.
  EXPECT_EQ(seeds.size(), 10u) << "every plain stage has its own seed";
  EXPECT_GE(moves.size(), 5u);
  EXPECT_GE(sizes.size(), 5u);
  EXPECT_TRUE(holes);
  EXPECT_TRUE(walls);
  EXPECT_TRUE(taller);
  // Every field row plays a stage of the set (0: a level without one yet).
  for (const auto* lists : {&fields->Datas, &fields->DailyDatas}) {
    // Two levels deep: each entry of Datas and DailyDatas holds a FieldList of its own, and both
    // collections follow the same rule.
    for (const auto& list : *lists) {
      for (const auto& row : list->FieldList) {
        if (row->StageMapUID != 0) {
          EXPECT_TRUE(stages->Datas.Contains(row->StageMapUID)) << row->UID;
        }
      }
    }
  }
}

// Compiles first, then loads the binary form through the manager in steps driven by engine ticks,
// the way a running game advances.
TEST_F(ContentSetTest, CompiledSetLoadsOverFramesAndFillsEveryHolder) {
  ASSERT_EQ(Tool({"compile", kTextRoot, BinaryFolder().string()}), 0) << m_Err.str();
  auto manager = std::make_shared<BFTagDataManager>();
  StartAsync(*manager, BFLanguageType::KOR);
  // The load moves on as the engine ticks. The cap of 25 frames turns a stuck load into a failed
  // assertion below instead of an endless loop.
  for (int frame = 0; frame < 25 && manager->DoneSteps < manager->TotalSteps; ++frame) engine().Tick();
  // Ends the test on a failed load, since the lines below dereference singletons that the load
  // fills.
  ASSERT_TRUE(manager->IsLoaded()) << manager->LoadError();
  // One step more than the 18 published categories.
  EXPECT_EQ(manager->DoneSteps, 19);
  for (const std::string& name : kPublished) EXPECT_NE(manager->GetCategory(name), nullptr) << name;
  // The first and the last name of kPublished stand for the rest: their singletons must be set as
  // a result of the load.
  EXPECT_NE(BFSingleton<BFSkillCategory>::Instance(), nullptr);
  EXPECT_NE(BFSingleton<BFChestCategory>::Instance(), nullptr);
  // The same value is expected after the text load in the next test, so both forms have to lead to
  // the same constants.
  EXPECT_EQ(GameConstants::MaxStageLevel, 62);
  EXPECT_EQ(GameConstants::GoldItemUID, 25089u);
  // The name follows the language given to StartAsync. The next test loads in English and expects
  // "Gold" for the same item.
  EXPECT_EQ(BFSingleton<BFItemCategory>::Instance()->GetItemByUID(25089)->Name, "골드");
  // This board has 11 rows, the upper limit that the plain-stage test allows.
  auto stage = BFSingleton<BFStageCategory>::Instance()->GetStageByUID(1006);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->LayerData->SizeY, 11);
}

TEST_F(ContentSetTest, TextFormLoadsFromTheRepositoryContent) {
  // Has to come before the load, because LoadTextTagRoot is given no path.
  engine().GetResources().SetContentRoot(kContent);
  BFTagDataManager manager;
  // Unlike the binary load above, this one finishes within the call, so no frames are ticked.
  ASSERT_NE(manager.LoadTextTagRoot(BFLanguageType::ENG, false, 0), nullptr) << manager.LoadError();
  EXPECT_TRUE(manager.IsLoaded());
  // The number of names in kPublished.
  EXPECT_EQ(manager.Root->CategoryCount(), 18);
  EXPECT_EQ(BFSingleton<BFItemCategory>::Instance()->GetItemByUID(25089)->Name, "Gold");
  EXPECT_EQ(GameConstants::MaxStageLevel, 62);
}

// The shop table as the purchases read it: each real-money offer carries a store key per store,
// the shops paid with gold have a price, and nothing pays the player for buying it.
TEST_F(ContentSetTest, ShopOffersCarryStoreKeysAndPrices) {
  std::unique_ptr<BFTagRoot> root = BFTableTool::LoadTextSet(kTextRoot);
  auto shops = std::dynamic_pointer_cast<BFShopCategory>(root->GetCategory("ShopCategory"));
  ASSERT_NE(shops, nullptr);
  // Counted over all InApp shops and compared at the end, which also proves that the store-key
  // checks below ran at all.
  int inAppOffers = 0;
  for (const auto& [uid, shop] : shops->Datas) {
    for (const auto& row : shop->ShopItemDatas) {
      SCOPED_TRACE(row->UID);
      EXPECT_TRUE(row->IsUseable);
      // Zero is allowed for shops in general; weapon and boost shops get the stricter check below.
      EXPECT_GE(row->BuyPriceAmount, 0);
      EXPECT_GE(row->BonusGoldAmount, 0);
      if (shop->ShopType == BFShopType::InApp) {
        ++inAppOffers;
        // Must be an assertion that stops the test, as the next two lines index both keys.
        ASSERT_EQ(row->ShopItemKeys.size(), 2u);
        EXPECT_FALSE(row->ShopItemKeys[0].empty());
        EXPECT_FALSE(row->ShopItemKeys[1].empty());
      }
      if (shop->ShopType == BFShopType::Weapon || shop->ShopType == BFShopType::Boost) {
        EXPECT_GT(row->BuyPriceAmount, 0);
      }
    }
  }
  EXPECT_EQ(inAppOffers, 3);
  EXPECT_TRUE(shops->GetShopItemDataByItemUID(15106)->IsRecommand);
  EXPECT_EQ(shops->GetShopItemDataByItemUID(15106)->BonusGoldAmount, 10);
  EXPECT_EQ(shops->GetShopItemDataByItemUID(16201)->BuyPriceAmount, 900);
  // An unknown item gives null rather than a default row, so a caller has to test the result.
  EXPECT_EQ(shops->GetShopItemDataByItemUID(999), nullptr);
}

// A shop row whose value does not read is an error of the whole set, naming the file and line,
// never a row quietly read as its defaults.
TEST_F(ContentSetTest, BrokenShopRowFailsTheCheck) {
  // The whole folder is copied, not just the shop table, because the root is checked together with
  // the category files beside it.
  const std::filesystem::path source = std::filesystem::path(kTextRoot).parent_path();
  // The process id keeps test runs that share a temp folder from writing into each other's copy.
  const std::filesystem::path copy =
      std::filesystem::path(::testing::TempDir()) / ("velmira_shop_" + std::to_string(::getpid()));
  struct Case {
    const char* name;
    // Matched against the raw file text, tabs and newline included, so these strings depend on the
    // exact layout of the shop table.
    std::string from, to;
  } cases[] = {
      {"price not a number", "<BuyPriceAmount$System.Int32$$>\n\t\t\t\t\t{900}",
       "<BuyPriceAmount$System.Int32$$>\n\t\t\t\t\t{lots}"},
      {"flag not a flag", "<IsUseable$System.Boolean$$>\n\t\t\t\t\t{True}",
       "<IsUseable$System.Boolean$$>\n\t\t\t\t\t{Maybe}"},
      {"misspelt member", "<IsRecommand$System.Boolean$$>", "<IsRecomand$System.Boolean$$>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy, so it holds one error alone. Removing a folder that does
    // not exist is no error, which covers the first pass, and the copy below would fail on files
    // left over from the last one.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(source, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = copy / "TagRoot_ShopCategory.txt";
    std::string text;
    {
      std::ifstream in(file, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Finds the first match, so a single row is damaged and the others stay readable.
    const std::size_t at = text.find(c.from);
    // If the table changes so that the pattern is gone, the case fails here instead of checking an
    // undamaged copy.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    EXPECT_NE(Tool({"check", (copy / "TagRoot.txt").string()}), 0);
    // Ties the failure to the damaged table: a nonzero code for some other reason would not name
    // this file.
    EXPECT_NE(m_Err.str().find("TagRoot_ShopCategory.txt"), std::string::npos) << m_Err.str();
  }
  std::filesystem::remove_all(copy);
}

}  // namespace
}  // namespace manager_test
