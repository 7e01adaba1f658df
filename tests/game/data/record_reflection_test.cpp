/*
 * Checks how declared record members become a member list, and how values are read and set through
 * it. The sample records are registered before each test; the tests then fetch a class's list from
 * the member cache and look members up by serialised name. Resolver and cache are static and
 * outlive a single test, so the one test that resets them also registers the samples again. Small
 * record classes between the tests stand for an unregistered class and for three kinds of
 * declaration mistake.
 */
#include "game/data/record_reflection.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/data/sample_records.h"

namespace {

class RecordReflectionTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSampleRecords(); }
  // Throws instead of returning null, so callers can use the reference without a check; the
  // exception fails the running test. A gtest ASSERT could not be used here because the function
  // returns a value.
  static const BFTagClassInfo& InfoOf(const BFTagType& type) {
    const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&type);
    if (info == nullptr) throw std::logic_error("no member list for " + type.FullName);
    return *info;
  }
};

TEST_F(RecordReflectionTest, MemberListHoldsOwnMembersThenTheBaseClassMembers) {
  const BFTagClassInfo& info = InfoOf(BFTagTypeOf<SampleWeapon>());
  // A row with declared set to false stands for a member that is listed but has no attribute. Its
  // kind column is then not compared, so the Int beside Name says nothing about that member.
  struct Expected {
    const char* name;
    bool declared;
    BFTagFieldType kind;
  } expected[] = {
      {"Grade", true, BFTagFieldType::Enum},           {"Power", true, BFTagFieldType::Float},
      {"SkillRefUIDList", true, BFTagFieldType::List}, {"Tradable", true, BFTagFieldType::Bool},
      {"UID", true, BFTagFieldType::UniqueID},         {"Name", false, BFTagFieldType::Int},
      {"NameUID", true, BFTagFieldType::Translation},  {"IconSprite", true, BFTagFieldType::Sprite},
      {"StackCount", true, BFTagFieldType::Int},
  };
  // The size is asserted first because the loop uses the same index for the list and the table.
  ASSERT_EQ(info.Members().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const BFTagMemberInfo& m = *info.Members()[i];
    EXPECT_EQ(m.SerialName(), expected[i].name) << i;
    // This has to stop the test on a mismatch, since the next check dereferences the attribute.
    ASSERT_EQ(m.Attribute() != nullptr, expected[i].declared) << expected[i].name;
    if (m.Attribute()) {
      EXPECT_EQ(m.Attribute()->Kind, expected[i].kind) << expected[i].name;
    }
    EXPECT_EQ(m.Kind(), BFTagMemberKind::Field);
  }
  // The class information answers the member questions as well, but with kind None and no
  // attribute. What describes the class itself comes from ClassAttribute.
  EXPECT_EQ(info.Kind(), BFTagMemberKind::None);
  EXPECT_EQ(info.Attribute(), nullptr);
  ASSERT_NE(info.ClassAttribute(), nullptr);
  // The serialised class name and the type name are separate: Weapon is the one in the
  // declaration, SampleWeapon the one of the type.
  EXPECT_EQ(info.ClassAttribute()->Name, "Weapon");
  EXPECT_EQ(info.ClassAttribute()->TypeName(), "SampleWeapon");
  EXPECT_EQ(InfoOf(BFTagTypeOf<SampleCategory>()).ClassAttribute()->Kind, BFTagFieldType::Category);

  const auto* list = dynamic_cast<const BFTagListAttribute*>(info.GetMember("SkillRefUIDList")->Attribute());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ElementTypeName(), "System.UInt32");
  EXPECT_NE(BFTagTypeResolver::Resolve(list->TypeName()), nullptr);  // the list type is known now
}

TEST_F(RecordReflectionTest, MembersAreKeyedBySerialisedNameExactly) {
  const BFTagClassInfo& info = InfoOf(BFTagTypeOf<BFSampleGenInfo>());
  const BFTagMemberInfo* renamed = info.GetMember("SupplyGenList");
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(info.GetMember("SupplyGenQueueList"), nullptr);
  // The key is compared as it stands, trailing blank included. Trimming it in the declaration or
  // in the lookup would break the match.
  EXPECT_NE(info.GetMember("ExcludeSupplyQueue "), nullptr);
  EXPECT_EQ(info.GetMember("ExcludeSupplyQueue"), nullptr);
  EXPECT_EQ(info.GetMember("Comment"), nullptr);  // neither declared nor listed
  EXPECT_EQ(InfoOf(BFTagTypeOf<BFSampleGenInfo>()).ClassAttribute()->Name, "BFSampleGenInfo");

  std::vector<const BFTagMemberInfo*> translations;
  // The result tells whether the class has translation members. SampleWeapon has a single member
  // of that kind, NameUID, so a count of one also shows that the first call added nothing.
  EXPECT_FALSE(info.CollectTranslationMembers(translations));
  EXPECT_TRUE(InfoOf(BFTagTypeOf<SampleWeapon>()).CollectTranslationMembers(translations));
  ASSERT_EQ(translations.size(), 1u);
  EXPECT_EQ(translations[0]->SerialName(), "NameUID");
}

TEST_F(RecordReflectionTest, CacheAnswersNoneForNonRecordsAndOneListPerClass) {
  BFTagMemberCache& cache = BFTagMemberCache::Instance();
  // The second round repeats the questions after the cache has answered them once, so an answer of
  // none has to hold on later lookups too. The two base classes count as having no list of their
  // own.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(cache.GetClassInfo(nullptr), nullptr);
    EXPECT_EQ(cache.GetClassInfo(&BFTagTypeOf<uint32_t>()), nullptr);
    EXPECT_EQ(cache.GetClassInfo(&BFTagTypeOf<std::vector<std::string>>()), nullptr);
    EXPECT_EQ(cache.GetClassInfo(&BFTagTypeOf<BFTagRecord>()), nullptr);
    EXPECT_EQ(cache.GetClassInfo(&BFTagTypeOf<BFTagCategory>()), nullptr);
  }
  // Compares addresses, not contents: a repeated lookup has to hand back the very same object.
  EXPECT_EQ(cache.GetClassInfo(&BFTagTypeOf<SampleItem>()), cache.GetClassInfo(&BFTagTypeOf<SampleItem>()));
}

// Declared with the class macro but kept out of the sample registration. The test below relies on
// the name being unknown at first, so no other test may build this class's member list beforehand.
class Unlisted : public BFTagRecord {
  BF_TAG_CLASS(Unlisted, BFTagRecord, "Unlisted")
};

TEST_F(RecordReflectionTest, ResolverKnowsRegisteredNamesOnly) {
  EXPECT_FALSE(BFTagTypeResolver::Register<SampleItem>());  // already there
  EXPECT_EQ(BFTagTypeResolver::Resolve("SampleItem"), &BFTagTypeOf<SampleItem>());
  EXPECT_EQ(BFTagTypeResolver::Resolve("BFActorCategory"), nullptr);
  // The built-in values are known by their .NET type names, not by their C++ ones.
  for (const char* builtin : {"System.Single", "System.Int32", "System.Int16", "System.Int64", "System.UInt32",
                              "System.UInt16", "System.UInt64", "System.Double", "System.String", "System.Boolean"}) {
    EXPECT_NE(BFTagTypeResolver::Resolve(builtin), nullptr) << builtin;
  }
  EXPECT_NE(BFTagTypeResolver::Resolve(BFTagTypeOf<std::vector<std::string>>().FullName), nullptr);
  EXPECT_NE(BFTagTypeResolver::Resolve(BFTagTypeOf<BFTagMap<uint32_t, std::string>>().FullName), nullptr);

  // Building a declared class's member list makes the class known as well.
  EXPECT_EQ(BFTagTypeResolver::Resolve("Unlisted"), nullptr);
  ASSERT_NE(BFTagMemberCache::Instance().GetClassInfo(&BFTagTypeOf<Unlisted>()), nullptr);
  EXPECT_NE(BFTagTypeResolver::Resolve("Unlisted"), nullptr);

  // Both are cleared, so neither names nor member lists remain. Unlisted becomes unknown again as
  // well, which lets this test run more than once in one process.
  BFTagTypeResolver::Reset();
  BFTagMemberCache::Instance().Reset();
  EXPECT_EQ(BFTagTypeResolver::Resolve("SampleItem"), nullptr);
  // Registration has to work again after a reset, so it cannot depend on something that runs only
  // once per process.
  RegisterSampleRecords();
  EXPECT_NE(BFTagTypeResolver::Resolve("SampleItem"), nullptr);
}

TEST_F(RecordReflectionTest, ValueTypeKindsFollowTheirType) {
  EXPECT_EQ(BFTagTypeOf<uint32_t>().ValueKind, BFTagFieldType::UInt);
  EXPECT_EQ(BFTagTypeOf<int64_t>().ValueKind, BFTagFieldType::Int64);
  EXPECT_EQ(BFTagTypeOf<std::string>().ValueKind, BFTagFieldType::String);
  // Text has a value kind like the numbers do, yet it does not count as a plain value.
  EXPECT_FALSE(BFTagTypeOf<std::string>().IsPlainValue);
  EXPECT_TRUE(BFTagTypeOf<bool>().IsPlainValue);
  // The enumeration type reports String as its value kind, although a member of that type is
  // declared as Enum and is set by number.
  EXPECT_EQ(BFTagTypeOf<SampleGrade>().ValueKind, BFTagFieldType::String);
  EXPECT_EQ(BFTagTypeOf<SampleGrade>().EnumNames.size(), 3u);
  EXPECT_EQ(BFTagTypeOf<SampleWeapon>().ValueKind, BFTagFieldType::Class);
  // The question is put to the base: SampleItem is a base of SampleWeapon, and the reverse is
  // false.
  EXPECT_TRUE(BFTagTypeOf<SampleItem>().IsBaseOf(BFTagTypeOf<SampleWeapon>()));
  EXPECT_FALSE(BFTagTypeOf<SampleWeapon>().IsBaseOf(BFTagTypeOf<SampleItem>()));
}

TEST_F(RecordReflectionTest, ValuesThatDoNotFitAreRefusedAndTheMemberKept) {
  const BFTagClassInfo& info = InfoOf(BFTagTypeOf<SampleWeapon>());
  SampleWeapon weapon;
  weapon.StackCount = 4;
  const BFTagMemberInfo& stack = *info.GetMember("StackCount");
  {
    engine::ScopedLogCapture log;
    EXPECT_FALSE(stack.SetValue(weapon, BFTagValue("twelve")));
    // Twelve would fit the member, but it arrives as an unsigned value. The type has to match and
    // nothing is converted, so it is refused just like the text.
    EXPECT_FALSE(stack.SetValue(weapon, BFTagValue(uint32_t{12})));
    EXPECT_EQ(weapon.StackCount, 4);
    EXPECT_TRUE(log.Contains("SampleWeapon.StackCount"));
  }
  EXPECT_TRUE(stack.SetValue(weapon, BFTagValue(int32_t{12})));
  EXPECT_EQ(weapon.StackCount, 12);
  EXPECT_EQ(*stack.GetValue(weapon).Get<int32_t>(), 12);

  // A list keeps its elements when one of the new ones does not fit.
  weapon.SkillRefUIDList = {1};
  const BFTagMemberInfo& skills = *info.GetMember("SkillRefUIDList");
  // The first element fits and the second does not. The result must be the old list {1}, not {2},
  // so the elements cannot be stored one by one as they are converted.
  EXPECT_FALSE(skills.SetValue(weapon, BFTagValue(BFTagValue::List{BFTagValue(uint32_t{2}), BFTagValue("x")})));
  EXPECT_EQ(weapon.SkillRefUIDList, std::vector<uint32_t>{1});

  // Enumerations take their number; a record of another class is none of the member's business.
  EXPECT_TRUE(info.GetMember("Grade")->SetValue(weapon, BFTagValue(int32_t{2})));
  EXPECT_EQ(weapon.Grade, SampleGrade::Epic);
  SampleNode node;
  // Reading through a member of another class gives an empty value and does not throw; setting it
  // returns false.
  EXPECT_TRUE(stack.GetValue(node).IsNone());
  // This capture lives until the end of the test, so it also covers the refused sub-record further
  // down.
  engine::ScopedLogCapture quiet;
  EXPECT_FALSE(stack.SetValue(node, BFTagValue(int32_t{1})));

  // Sub-records: a derived record fits, an unrelated one does not.
  SampleCategory category;
  const BFTagMemberInfo& gen = *InfoOf(BFTagTypeOf<SampleCategory>()).GetMember("GenInfo");
  // The pointer starts out null and must still be null after the refusal, so the class check has
  // to come before the assignment.
  EXPECT_FALSE(gen.SetValue(category, BFTagValue(BFTagRecordPtr(std::make_shared<SampleItem>()))));
  EXPECT_EQ(category.GenInfo, nullptr);
  EXPECT_TRUE(gen.SetValue(category, BFTagValue(BFTagRecordPtr(std::make_shared<BFSampleGenInfo>()))));
  EXPECT_NE(category.GenInfo, nullptr);
}

// Declaration mistakes surface when the member list is first built.
class TwiceNamed : public BFTagRecord {
  BF_TAG_CLASS(TwiceNamed, BFTagRecord, "TwiceNamed")
 public:
  int32_t A = 0;
  int32_t B = 0;
  static void DeclareTagMembers(BFTagMembers<TwiceNamed>& m) {
    m.Field("A", &TwiceNamed::A);
    m.Field("A", &TwiceNamed::B);
  }
};
// The member list also takes in the base class's members, so a name must be unique along the whole
// chain; UID already comes from SampleItem.
class ClashesWithBase : public SampleItem {
  BF_TAG_CLASS(ClashesWithBase, SampleItem, "ClashesWithBase")
 public:
  std::string Other;
  static void DeclareTagMembers(BFTagMembers<ClashesWithBase>& m) { m.Field("UID", &ClashesWithBase::Other); }
};
// The third argument sets the kind by hand. It has to suit the field's C++ type, and an int32_t
// cannot be a Sprite.
class WrongKind : public BFTagRecord {
  BF_TAG_CLASS(WrongKind, BFTagRecord, "WrongKind")
 public:
  int32_t Icon = 0;
  static void DeclareTagMembers(BFTagMembers<WrongKind>& m) {
    m.Field("Icon", &WrongKind::Icon, BFTagFieldType::Sprite);
  }
};

TEST_F(RecordReflectionTest, DeclarationErrorsFailTheBuildEveryTime) {
  // The second round shows that a failed build leaves nothing in the cache, neither a partial list
  // nor an answer of none, that would let the next lookup pass quietly.
  for (int round = 0; round < 2; ++round) {
    EXPECT_THROW(BFTagMemberCache::Instance().GetClassInfo(&BFTagTypeOf<TwiceNamed>()), BFTagDeclarationError);
    EXPECT_THROW(BFTagMemberCache::Instance().GetClassInfo(&BFTagTypeOf<ClashesWithBase>()), BFTagDeclarationError);
    EXPECT_THROW(BFTagMemberCache::Instance().GetClassInfo(&BFTagTypeOf<WrongKind>()), BFTagDeclarationError);
  }
}

TEST_F(RecordReflectionTest, RegistryInitCanRunAgain) {
  BFTagTypeRegistry::Init();
  BFTagTypeRegistry::Init();
  EXPECT_NE(BFTagTypeResolver::Resolve("System.UInt32"), nullptr);
  // SetUp registered this name before the two Init calls, so Init may add to the resolver but must
  // not drop what is already there.
  EXPECT_NE(BFTagTypeResolver::Resolve("SampleItem"), nullptr);
}

}  // namespace
