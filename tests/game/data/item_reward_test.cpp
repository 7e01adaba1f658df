// The item and reward-drop factories, and the item type that a record's class decides.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "record_fixtures.h"

namespace records_test {
namespace {

// Adds nothing to RecordsTest; it gives these tests a suite name of their own.
class ItemRewardTest : public RecordsTest {};

TEST_F(ItemRewardTest, ItemFactoryMakesTheClassOfEachType) {
  struct Case {
    BFItemType Type;
    // A reference, because std::type_info cannot be copied.
    const std::type_info& Class;
  };
  const Case cases[] = {
      {BFItemType::Character, typeid(BFItemData_Character)}, {BFItemType::Weapon, typeid(BFItemData_Weapon)},
      {BFItemType::Boost, typeid(BFItemData_Boost)},         {BFItemType::Consume, typeid(BFItemData_Consume)},
      {BFItemType::Money, typeid(BFItemData_Money)},         {BFItemType::Event, typeid(BFItemData_Event)},
      {BFItemType::Piece, typeid(BFItemData_Piece)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    auto item = BFItemDataFactory::Create(c.Type);
    ASSERT_NE(item, nullptr);
    // typeid of a reference to a polymorphic object gives the class it was created as, whereas
    // typeid of the smart pointer would give the pointer's type.
    const BFItemData& ref = *item;
    EXPECT_EQ(typeid(ref), c.Class);
    EXPECT_EQ(item->GetItemType(), c.Type);
  }
  // None and a value with no class behind it give null, not a plain BFItemData, so callers have to
  // test the result.
  EXPECT_EQ(BFItemDataFactory::Create(BFItemType::None), nullptr);
  EXPECT_EQ(BFItemDataFactory::Create(static_cast<BFItemType>(8)), nullptr);

  // A factory weapon has one empty skill slot; a constructed one has none.
  auto weapon = std::static_pointer_cast<BFItemData_Weapon>(BFItemDataFactory::Create(BFItemType::Weapon));
  // The slot holds 0. It is added by the factory and not by the constructor, as the weapon built
  // directly below shows.
  EXPECT_EQ(weapon->SkillRefUIDList, (std::vector<uint32_t>{0}));
  EXPECT_EQ(weapon->CollectBlockType, BlockColor::Red);
  BFItemData_Weapon plain;
  EXPECT_TRUE(plain.SkillRefUIDList.empty());
  EXPECT_EQ(plain.CollectBlockType, BlockColor::Red);
  EXPECT_EQ(plain.GetterShopItemUID(), 0u);
}

TEST_F(ItemRewardTest, ClassNamedInTheFileDecidesTheItemType) {
  // A map entry whose header names the piece class but the weapon's serialised name: the reader
  // goes by the full class name, and the body holds the base members only.
  BFTagByteWriter stream;
  // The format has no field names or separators, so these writes must follow the reader's order
  // and types exactly. Five texts form the category's header, then come the entry count and, for
  // each entry, its key, its two type names and its members.
  stream.WriteText("ItemCategory");
  stream.WriteText("1.0");
  stream.WriteText("BFItemCategory");
  stream.WriteText("ItemCategory");
  stream.WriteText("BFItemCategory");
  stream.WriteInt32(1);    // one entry
  stream.WriteUInt32(42);  // key
  stream.WriteText("ItemData_Weapon");
  // The second name is the one that decides: with the weapon's class here, the reader would make a
  // weapon.
  stream.WriteText("BFItemData_Piece");
  // The key is repeated as the record's first member; the map key above and this UID are separate
  // values in the stream.
  stream.WriteUInt32(42);  // UID
  stream.WriteUInt32(0);   // NameUID
  stream.WriteUInt32(0);   // DescriptionUID
  stream.WriteText("Atlas");
  stream.WriteText("Sprite");
  stream.WriteInt32(3);  // StackCount
  stream.WriteInt32(9);  // PriceSellCash

  // The cast fails, and the assertion with it, if the bytes are read as another category class.
  auto items = std::dynamic_pointer_cast<BFItemCategory>(ReadCategoryBytes(stream.Bytes()));
  ASSERT_NE(items, nullptr);
  auto item = items->GetItemByUID(42);
  ASSERT_NE(std::dynamic_pointer_cast<BFItemData_Piece>(item), nullptr);
  EXPECT_EQ(item->GetItemType(), BFItemType::Piece);
  EXPECT_EQ(item->IconSprite, "Sprite");
  // The last member in the stream. Reading 9 here shows that the reader stayed in step through the
  // whole body.
  EXPECT_EQ(item->PriceSellCash, 9);
}

TEST_F(ItemRewardTest, RewardDropFactoryMakesEmptyFormsAndEntries) {
  // The factory sets the UID and picks the class, and leaves the groups empty for the caller to
  // fill.
  auto random = BFRewardDropFactory::CreateDrop(77, BFRewardDropType::Random);
  ASSERT_NE(std::dynamic_pointer_cast<BFRewardDropRandom>(random), nullptr);
  EXPECT_EQ(random->UID, 77u);
  EXPECT_EQ(random->GetDropType(), BFRewardDropType::Random);
  EXPECT_TRUE(std::static_pointer_cast<BFRewardDropRandom>(random)->Datas.empty());
  auto assign = BFRewardDropFactory::CreateDrop(78, BFRewardDropType::Assign);
  ASSERT_NE(std::dynamic_pointer_cast<BFRewardDropAssign>(assign), nullptr);
  EXPECT_EQ(assign->UID, 78u);
  // A valid UID does not help: without a drop type there is no class to make.
  EXPECT_EQ(BFRewardDropFactory::CreateDrop(1, BFRewardDropType::None), nullptr);

  struct Case {
    BFRewardDropItemType Kind;
    const std::type_info& Class;
  };
  const Case cases[] = {
      {BFRewardDropItemType::Buff, typeid(BFRewardDropRandomItemBuff)},
      {BFRewardDropItemType::Consume, typeid(BFRewardDropRandomItemConsume)},
      {BFRewardDropItemType::Money, typeid(BFRewardDropRandomItemMoney)},
      {BFRewardDropItemType::Weapon, typeid(BFRewardDropRandomItemWeapon)},
      {BFRewardDropItemType::WeaponPiece, typeid(BFRewardDropRandomItemPiece)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    auto entry = BFRewardDropFactory::CreateRandomEntry(c.Kind);
    ASSERT_NE(entry, nullptr);
    // Bound to a reference for the same reason as in the item test: typeid then sees the class of
    // the entry.
    const BFRewardDropRandomItemBase& ref = *entry;
    EXPECT_EQ(typeid(ref), c.Class);
    EXPECT_EQ(entry->GetItemType(), c.Kind);
  }
  EXPECT_EQ(BFRewardDropFactory::CreateRandomEntry(BFRewardDropItemType::None), nullptr);
  EXPECT_EQ(BFRewardDropFactory::CreateRandomEntry(static_cast<BFRewardDropItemType>(6)), nullptr);
  auto consume = std::static_pointer_cast<BFRewardDropRandomItemConsume>(
      BFRewardDropFactory::CreateRandomEntry(BFRewardDropItemType::Consume));
  // Consume and weapon entries start with a single grade at rate 1.0, so one that is not filled in
  // further still has a grade to draw.
  EXPECT_EQ(consume->GradeRateList, (std::vector<float>{1.0f}));
  auto weapon = std::static_pointer_cast<BFRewardDropRandomItemWeapon>(
      BFRewardDropFactory::CreateRandomEntry(BFRewardDropItemType::Weapon));
  EXPECT_EQ(weapon->GradeRateList, (std::vector<float>{1.0f}));
  // Groups start without entries, while CreateAssignEntry below needs no type, as there is a
  // single kind.
  EXPECT_TRUE(BFRewardDropFactory::CreateRandomGroup()->Datas.empty());
  EXPECT_TRUE(BFRewardDropFactory::CreateAssignGroup()->Datas.empty());
  EXPECT_NE(BFRewardDropFactory::CreateAssignEntry(), nullptr);
}

TEST_F(ItemRewardTest, DropBasesCannotBeCreatedFromAFile) {
  BFTagBinaryReader reader;
  // The reader makes records from class names found in a file, so a file naming one of these two
  // bases gets null. BFItemData, though a base as well, can be created by name.
  EXPECT_EQ(reader.CreateRecord("BFRewardDropBase"), nullptr);
  EXPECT_EQ(reader.CreateRecord("BFRewardDropRandomItemBase"), nullptr);
  EXPECT_NE(reader.CreateRecord("BFRewardDropRandomItemPiece"), nullptr);
  EXPECT_NE(reader.CreateRecord("BFItemData"), nullptr);
}

// Needs no fixture: the records are built directly, so these are the values a member has before
// anything is read from a file.
TEST(ContentRecordsTest, DefaultsAndSeasonChoice) {
  BFChestData chest;
  chest.MaxStarCount = 30;
  chest.MaxStarCount02 = 45;
  // Seasons of 0 and below use MaxStarCount, those from 1 up MaxStarCount02: -3 gives 30, while 1
  // and 2 both give 45.
  for (int32_t season : {-3, 0}) EXPECT_EQ(chest.GetMaxStarCount(season), 30) << season;
  for (int32_t season : {1, 2}) EXPECT_EQ(chest.GetMaxStarCount(season), 45) << season;

  BFFestivalScheduleData schedule;
  EXPECT_EQ(schedule.TotalDurationDay, 3);
  EXPECT_EQ(schedule.EnableJoinTime, 12);
  EXPECT_EQ(schedule.FestivalDurationDay, 2);
  EXPECT_EQ(schedule.ResultRemainTime, 12);
  EXPECT_EQ(BFQuestData().ComplementType, BFQuestComplementType::CollectRed);
  EXPECT_EQ(BFSkillData().BehaviourType, BFSkillEffectType::BlockDestroyOnce);
  EXPECT_EQ(BFFestivalCategory().SpecialBlockScoreWeight, 1.0f);
  EXPECT_EQ(BFFestivalCategory().GetName(), "FestivalCategory");
  EXPECT_EQ(BFActorCategory().GetName(), "ActorCategory");
  // A stage category built directly has an empty name, unlike the festival and actor categories
  // above.
  EXPECT_EQ(BFStageCategory().GetName(), "");
  EXPECT_EQ(BFStageCategory().CurrStageDataVersion, 1);
  EXPECT_EQ(BFIngameCommonCategory().GimmickBalloonDecMoveTurnCount, 5);
  EXPECT_EQ(BFIngameCommonCategory().MaxIngameReplayCommandCount, 500);
  BFContentsCommonCategory contents;
  EXPECT_EQ(contents.FreePresentBonusMulFactor, 2);
  EXPECT_EQ(contents.IngameClearStartRewardCountNormal, 1);
  EXPECT_EQ(contents.IngameClearStartRewardCountHard, 1);
  EXPECT_EQ(contents.IngameClearStartRewardCountInfinite, 1);
  EXPECT_EQ(contents.GetVersion(), "1.0");
  EXPECT_EQ(contents.GetFlags(), BFTagCategoryFlag::None);
}

}  // namespace
}  // namespace records_test
