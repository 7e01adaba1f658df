/*
 * Builds record trees in memory, fills them with recognisable values and turns them into bytes and
 * back, so a test can compare what it wrote with what it read. FillValues walks a record through
 * the member list held by the shared member cache. MakeFullStage builds its tree first and only
 * then calls FillValues, because the filler adds no elements to record lists or maps. Each byte
 * helper makes its own writer or reader and its own stream, so calls share nothing but the static
 * type and member information. RecordsTest prepares that information before each test body runs.
 */
#pragma once
// Table fixtures for the record tests: a filler that gives every stored value of a record tree a
// distinct non-default value, and binary write/read helpers over our own writer and reader.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/binary_stream.h"
#include "game/data/binary_table.h"
#include "game/data/record_reflection.h"
#include "game/data/string_table.h"
#include "game/data/tag_categories.h"
#include "game/data/tag_root.h"

namespace records_test {

// Every stored scalar of the record and of the records it holds gets its own value; lists of
// plain values get two elements. Record lists and maps keep their elements (build them first).
inline void FillValues(BFTagRecord& record, int& counter) {
  // A failed ASSERT leaves only this call, so the caller carries on with a record that was not
  // filled while the test is still marked as failed. The macro needs a function that returns void,
  // so the running number travels by reference.
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&record.GetTagType());
  ASSERT_NE(info, nullptr) << record.GetTagType().FullName;
  for (const auto& member : info->Members()) {
    const BFTagFieldAttribute* a = member->Attribute();
    // A member can be in the list without being declared; it has no attribute, is left alone and
    // uses up no number.
    if (a == nullptr) continue;
    ++counter;
    // Keeps this member's own number, because the recursive calls below move the counter on. The
    // increment comes first, so counting from 0 gives the first declared member 1 and a number
    // never equals a zero default.
    const int c = counter;
    bool stored = true;
    switch (a->Kind) {
      case BFTagFieldType::Int:
      // Enumerations are set by number. The number is just the counter, so it need not match a
      // named constant of the enumeration.
      case BFTagFieldType::Enum:
        stored = member->SetValue(record, static_cast<int32_t>(c));
        break;
      case BFTagFieldType::Int64:
        // Even the first member gets 10000000000, which is more than 32 bits hold, so a value cut
        // to 32 bits on the way would show. The widening cast has to come before the
        // multiplication.
        stored = member->SetValue(record, static_cast<int64_t>(static_cast<int64_t>(c) * int64_t{10000000000}));
        break;
      case BFTagFieldType::UInt:
      case BFTagFieldType::UniqueID:
      case BFTagFieldType::Translation:
        stored = member->SetValue(record, static_cast<uint32_t>(c));
        break;
      case BFTagFieldType::Float:
        // A quarter is exact in binary floating point: member 7 gets 7.25 and can be compared for
        // equality after a round trip.
        stored = member->SetValue(record, static_cast<float>(c) + 0.25f);
        break;
      case BFTagFieldType::Bool:
        // A flag has no room for a number of its own, so each one gets true.
        stored = member->SetValue(record, true);
        break;
      case BFTagFieldType::List: {
        const auto& list = static_cast<const BFTagListAttribute&>(*a);
        BFTagValue value = member->GetValue(record);
        if (list.ElementType->IsRecordType()) {
          // The elements are reached through their record pointers, so the records in the list are
          // changed directly and no SetValue is needed. An empty list stays empty, and a null
          // element is not allowed because it is dereferenced here.
          for (auto& element : *value.Get<BFTagValue::List>()) FillValues(**element.Get<BFTagRecordPtr>(), counter);
          break;
        }
        BFTagValue::List elements;
        for (int i = 0; i < 2; ++i) {
          switch (list.ElementType->ValueKind) {
            case BFTagFieldType::Int:
              // Member 4 gets 40 and 41 here, 4.0 and 4.5 as floats, and e4_0 and e4_1 as text, so
              // the order of the two elements can be checked too.
              elements.emplace_back(static_cast<int32_t>(c * 10 + i));
              break;
            case BFTagFieldType::UInt:
              elements.emplace_back(static_cast<uint32_t>(c * 10 + i));
              break;
            case BFTagFieldType::Float:
              elements.emplace_back(static_cast<float>(c) + 0.5f * static_cast<float>(i));
              break;
            default:
              elements.emplace_back(fmt::format("e{}_{}", c, i));
              break;
          }
        }
        stored = member->SetValue(record, BFTagValue(std::move(elements)));
        break;
      }
      case BFTagFieldType::Map: {
        BFTagValue value = member->GetValue(record);
        // Only the records behind the keys are filled; the keys stay as the caller chose them.
        for (auto& [key, element] : *value.Get<BFTagValue::Map>()) FillValues(**element.Get<BFTagRecordPtr>(), counter);
        break;
      }
      case BFTagFieldType::Class: {
        BFTagRecordPtr sub = *member->GetValue(record).Get<BFTagRecordPtr>();
        // A sub-record that is already there is kept, along with the lists a caller put in it.
        // Since a missing one is created and then filled in turn, a class must not hold a
        // sub-record of its own class, directly or through others, or the recursion would not end.
        if (!sub) {
          sub = a->MemberType->Create();
          stored = member->SetValue(record, BFTagValue(sub));
        }
        FillValues(*sub, counter);
        break;
      }
      default:
        // A kind that has no case above and is not a text kind keeps its value and still counts as
        // stored.
        if (BFTagIsTextKind(a->Kind)) stored = member->SetValue(record, fmt::format("text {}", c));
        break;
    }
    EXPECT_TRUE(stored) << record.GetTagType().FullName << "." << a->Name;
  }
}

inline void FillValues(BFTagRecord& record) {
  // Each call starts from 0, so two trees of the same shape filled separately end up with equal
  // values.
  int counter = 0;
  FillValues(record, counter);
}

inline std::shared_ptr<BFTagStringTable> MakeStringTable() {
  auto table = std::make_shared<BFTagStringTable>();
  table->Init(BFLanguageType::ENG, false, 0);
  return table;
}

inline std::vector<uint8_t> WriteCategoryBytes(const BFTagCategory& category) {
  // The writer wants a root next to the category. This one lives only for the call and is never
  // told about the category, so callers need not attach the category to anything.
  BFTagRoot root("TagRoot");
  root.Init(BFLanguageType::ENG, false, 0);
  BFTagBinaryWriter writer;
  BFTagByteWriter stream;
  writer.WriteCategory(root, category, stream, 0);
  return stream.TakeBytes();
}

inline std::shared_ptr<BFTagCategory> ReadCategoryBytes(const std::vector<uint8_t>& bytes,
                                                        std::shared_ptr<BFTagStringTable> table = nullptr) {
  BFTagBinaryReader reader;
  // The table has to be in place before the read starts. With the default argument the reader runs
  // without a string table.
  reader.StringTable = std::move(table);
  BFTagByteReader stream(bytes, "category under test");
  return reader.ReadCategory(stream);
}

// A single-record file (class header, then the body), as stage files are written.
inline std::vector<uint8_t> WriteRecordFile(const BFTagRecord& record) {
  BFTagBinaryWriter writer;
  BFTagByteWriter stream;
  // The class information is dereferenced unchecked, so the record's class must be one that the
  // cache has a member list for.
  writer.WriteClassHeader(*BFTagMemberCache::Instance().GetClassInfo(&record.GetTagType()), stream);
  writer.WriteRecord(stream, record);
  return stream.TakeBytes();
}

// Serialised names of a class's member list, undeclared members included, in list order.
inline std::vector<std::string> MemberNames(const BFTagType& type) {
  std::vector<std::string> names;
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&type);
  // A type without a member list gives an empty result instead of a failure, so a caller sees it
  // when comparing the names.
  if (info == nullptr) return names;
  for (const auto& member : info->Members()) names.push_back(member->SerialName());
  return names;
}

template <class T>
std::shared_ptr<T> Make() {
  return std::make_shared<T>();
}

// A stage holding at least one record of every class a stage file can hold.
inline std::shared_ptr<BFStageData> MakeFullStage() {
  auto stage = Make<BFStageData>();
  stage->GenInfo = Make<BFBlockGenInfo>();
  // Two entries get different numbers from the filler, so a test can notice swapped elements and
  // not only lost ones.
  stage->GenInfo->GenList = {Make<BFGenDataInfo>(), Make<BFGenDataInfo>()};
  auto layer = Make<BFLayerData>();
  layer->BlockList = {Make<BFBlockInfo>()};
  auto supply = Make<BFSupplyInfo>();
  supply->GenList = {Make<BFGenDataInfo>()};
  layer->SupplyList = {supply};
  layer->WallList = {Make<BFLayerWallInfo>()};
  layer->BalloonGenInfoList = {Make<BFLayerBalloonGenInfo>()};
  layer->FulldownDirInfoList = {Make<BFLayerFulldownDirInfo>()};
  layer->PortalList = {Make<BFLayerPortalInfo>()};
  layer->CellList = {Make<BFLayerCellInfo>()};
  layer->AnimalList = {Make<BFLayerAnimalInfo>()};
  layer->RandomAnimalList = {Make<BFLayerRandomAnimalInfo>()};
  // The train road records go into FrogRoadInfoList; the member and the record class carry
  // different names.
  auto road = Make<BFLayerTrainRoadInfo>();
  road->CoordInfoList = {Make<BFLayerTrainRoadCoordInfo>(), Make<BFLayerTrainRoadCoordInfo>()};
  layer->FrogRoadInfoList = {road};
  auto walk = Make<BFLayerMovingwalkInfo>();
  walk->CoordInfoList = {Make<BFLayerMovingwalkCoordInfo>()};
  layer->MovingWalkInfoList = {walk};
  auto ruler = Make<BFLayerRulerInfo>();
  ruler->CoordInfoList = {Make<BFLayerRulerCoordInfo>()};
  layer->RulerInfoList = {ruler};
  auto carpet = Make<BFLayerCarpetInfo>();
  carpet->MissionDataList = {Make<BFLayerCarpetMissionData>()};
  layer->LayerCarpetInfoList = {carpet};
  stage->LayerData = layer;
  stage->RandomChangeBlockList = {Make<BFGenDataInfo>()};
  stage->SupplyGenQueueList = {Make<BFGenDataInfo>()};
  stage->MissionDataList = {Make<BFStageMissionData>(), Make<BFStageMissionData>()};
  auto seeds = Make<BFFindRandomSeedData>();
  seeds->WinRemainMoveTurnRateList = {Make<BFFindRandomSeedRateData>()};
  auto group = Make<BFFindRandomSeedRateGroupData>();
  // The rate record appears at two depths, directly in the win list and inside a group in the lose
  // list, which covers a list of records nested in another list's records.
  group->RateList = {Make<BFFindRandomSeedRateData>()};
  seeds->LoseRemainMissionCountRateGroupList = {group};
  stage->FindRandomSeedData = seeds;
  // Filling comes last because only elements already in their lists get values. A record list
  // added after this call would keep its defaults.
  FillValues(*stage);
  return stage;
}

// Makes the readers know every class before a test reads anything.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { BFTagTypeRegistry::Init(); }
  // The file source is static state of BFStageCategory, so one set by a test would otherwise carry
  // over into the next.
  void TearDown() override { BFStageCategory::ResetFileSource(); }
};

}  // namespace records_test
