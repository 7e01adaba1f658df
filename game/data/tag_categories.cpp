/*
 * Registers the members of each table category under the names the table code knows them by, and
 * answers the game's lookups on the loaded data. Stages also have a path of their own:
 * GetStageByUID looks in Datas first and otherwise reads a single stage file through one file
 * source shared by the whole process, while the save and delete methods manage stage files in two
 * project folders. Lookups that find nothing return null or 0 rather than throw, except that
 * GetDailyRewardAt falls back to the first reward.
 */
#include "game/data/tag_categories.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "game/data/binary_stream.h"
#include "game/data/binary_table.h"

namespace fs = std::filesystem;

namespace {

// Null means either that the uid is absent or that its entry holds a null pointer; a caller cannot
// tell the two apart. The returned pointer shares ownership with the map.
template <class V>
std::shared_ptr<V> FindIn(const BFTagMap<uint32_t, std::shared_ptr<V>>& map, uint32_t uid) {
  const std::shared_ptr<V>* found = map.Find(uid);
  return found ? *found : nullptr;
}

// Null for an index outside 0 to size - 1. Callers rely on this for positions such as -1, the
// place before the first entry, and so need no range checks of their own.
template <class V>
std::shared_ptr<V> At(const std::vector<std::shared_ptr<V>>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}

// A function-local static is built on first use, so code running during static initialisation can
// already call it. All stage categories share this one object.
BFStageFileSource& Source() {
  static BFStageFileSource source;
  return source;
}

// Save and delete both build names here, and DeleteToolStageDataByIDList takes the same parts off
// again, so a change to the pattern has to be made in both places.
std::string StageFileName(uint32_t uid) {
  return fmt::format("{}{}{}", BFStageCategory::ms_FileName, uid, BFStageCategory::ms_Ext);
}

// Every occurrence of `part` removed.
std::string RemoveAll(std::string text, std::string_view part) {
  // An empty part is found at every position and erasing it removes nothing, so the loop below
  // would not end.
  if (part.empty()) return text;
  // The search goes on from the cut, so a match formed across it is left in: removing "ab" from
  // "aabb" gives "ab".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

// True only if a regular file was there and is now gone. A missing file, a folder and a failed
// removal all give false, without an exception from the file system calls.
bool RemoveFile(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  return fs::remove(path, error);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Stages

void BFStageCategory::DeclareTagMembers(BFTagMembers<BFStageCategory>& m) {
  // The string is the name used in the table data and the pointer says where the value lives in
  // the object. The two are independent, so renaming the C++ member needs no change to the data,
  // but changing the string does.
  m.Field("Datas", &BFStageCategory::Datas);
  m.Field("GlobalGenList", &BFStageCategory::GlobalGenList);
  m.Field("CurrStageDataVersion", &BFStageCategory::CurrStageDataVersion);
  m.Field("SaveStageVersionInfoList", &BFStageCategory::SaveStageVersionInfoList);
}

// Replaces the source for every stage category at once. Stages already in Datas stay there and are
// still returned from it.
void BFStageCategory::SetFileSource(BFStageFileSource source) { Source() = std::move(source); }
const BFStageFileSource& BFStageCategory::GetFileSource() { return Source(); }
// Goes back to a default-constructed source; like SetFileSource it leaves cached stages alone.
void BFStageCategory::ResetFileSource() { Source() = BFStageFileSource(); }

// Carries neither the project path nor ms_Ext, unlike the names used for saving: this is the path
// handed to LoadBytes. The parts are joined without a separator, so ms_FilePath has to end in its
// own.
std::string BFStageCategory::StageResourcePath(uint32_t uid) {
  return fmt::format("{}{}{}", ms_FilePath, ms_FileName, uid);
}

// Loads a stage at its first request and keeps it, so later calls return the same object and see
// changes made to it. Failures are not remembered: a missing or broken stage is tried, and logged,
// again at each call.
std::shared_ptr<BFStageData> BFStageCategory::GetStageByUID(uint32_t uid) {
  if (const std::shared_ptr<BFStageData>* cached = Datas.Find(uid)) return *cached;
  std::shared_ptr<BFStageData> stage;
  // Only read errors end here; an exception of another type goes on to the caller.
  try {
    stage = LoadStageDataRuntime(uid);
  } catch (const BFTagReadError& error) {
    // A broken stage file is treated like a missing one: the stage cannot be played.
    engine::LogError("stage {}: {}", uid, error.what());
    return nullptr;
  }
  if (!stage) return nullptr;
  // The stage is added only after a complete read, so a half-read one does not get into Datas.
  Datas.Add(uid, stage);
  return stage;
}

// Reads one stage without touching Datas; caching is left to GetStageByUID. Returns null for a
// missing file and lets a BFTagReadError from a broken one pass through.
std::shared_ptr<BFStageData> BFStageCategory::LoadStageDataRuntime(uint32_t uid) {
  const BFStageFileSource& source = Source();
  // With file reading switched off, any uid yields a fresh default stage instead of null, and
  // GetStageByUID then caches it like a loaded one.
  if (!source.ReadsStageFiles) return std::make_shared<BFStageData>();
  const std::string path = StageResourcePath(uid);
  std::optional<std::vector<uint8_t>> bytes;
  // LoadBytes may be unset; bytes then stays empty and the stage is reported as missing, just as
  // when the loader returns no value.
  if (source.LoadBytes) bytes = source.LoadBytes(path);
  if (!bytes) {
    engine::LogWarning("stage file \"{}\" is missing", path);
    return nullptr;
  }
  BFTagBinaryReader reader;
  // The string table has to be in place before ReadRecord runs. It is asked for at each load, so a
  // table exchanged in between is picked up.
  if (source.StringTable) reader.StringTable = source.StringTable();
  BFTagByteReader stream(*bytes, path);
  auto stage = std::make_shared<BFStageData>();
  // The class header comes before the record in a stage file. SaveBinaryStageDataAll writes them
  // in this order, and the two methods have to stay in step.
  reader.ReadClassHeader(stream);
  reader.ReadRecord(stream, *stage);
  return stage;
}

// Holds the binary stage files that SaveBinaryStageDataAll writes; ToolStageFolder is the separate
// folder outside Resources. File names are appended directly, so both depend on ms_FilePath ending
// in a separator.
std::string BFStageCategory::ResourcesStageFolder() {
  return Source().ProjectPath + "Assets/Resources/" + std::string(ms_FilePath);
}

std::string BFStageCategory::ToolStageFolder() { return Source().ProjectPath + "Assets/" + std::string(ms_FilePath); }

// Writes one file per stage in Datas and then empties Datas, so a later GetStageByUID goes back to
// the file source. If a stage throws, the files before it are already written and Datas keeps all
// its stages.
void BFStageCategory::SaveBinaryStageDataAll() {
  BFTagBinaryWriter writer;
  if (Source().StringTable) writer.StringTable = Source().StringTable();
  const std::string folder = ResourcesStageFolder();
  std::error_code error;
  fs::create_directories(folder, error);
  for (const auto& [uid, stage] : Datas) {
    // A null entry writes no file, and a file left from an earlier save under that uid stays as it
    // is.
    if (!stage) continue;
    const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&stage->GetTagType());
    if (info == nullptr) throw BFTagWriteError(fmt::format("stage {} has no member list", uid));
    // A new stream for each stage keeps the bytes of the previous one out of its file.
    BFTagByteWriter stream;
    writer.WriteClassHeader(*info, stream);
    writer.WriteRecord(stream, *stage);
    BFTagWriteFileBytes(folder + StageFileName(uid), stream.Bytes());
  }
  Datas.Clear();
}

// Only the file goes; a stage already loaded into Datas stays available. False when there was no
// such file.
bool BFStageCategory::DeleteBinaryStageDataByID(uint32_t uid) {
  return RemoveFile(ResourcesStageFolder() + StageFileName(uid));
}

// Removes every regular file directly in the folder, whatever its name, and leaves subfolders
// alone. A missing folder means there is nothing to do, and failed removals are not reported.
void BFStageCategory::DeleteBinaryStageDataAll() {
  std::error_code error;
  const std::string folder = ResourcesStageFolder();
  if (!fs::is_directory(folder, error)) return;
  // Paths are collected first and removed afterwards, because the standard leaves open what a
  // directory iterator shows when entries vanish during the walk.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  }
  for (const auto& file : files) fs::remove(file, error);
}

// The tool file decides: without it the call returns false and the binary file is kept. Once it is
// gone the binary file is removed too, but a missing binary file does not change the result.
bool BFStageCategory::DeleteToolStageDataByID(uint32_t uid) {
  if (!RemoveFile(ToolStageFolder() + StageFileName(uid))) return false;
  DeleteBinaryStageDataByID(uid);
  return true;
}

// Deletes only in the tool folder; unlike the single-uid method it leaves the binary files in
// place. The result is true on every path, including an empty list, a missing folder and uids
// without a file, so it does not tell whether anything was removed.
bool BFStageCategory::DeleteToolStageDataByIDList(const std::vector<uint32_t>& uids) {
  if (uids.empty()) return true;
  std::error_code error;
  const std::string folder = ToolStageFolder();
  if (!fs::is_directory(folder, error)) return true;
  std::vector<std::string> wanted;
  // File names are compared as text, so the uids are turned into text once, ahead of the walk.
  for (uint32_t uid : uids) wanted.push_back(fmt::format("{}", uid));
  std::vector<fs::path> doomed;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    std::string text = entry.path().string();
    // rfind with position 0 tests only the start of the string, so the folder is cut off as a
    // prefix and not where it might occur later.
    if (text.rfind(folder, 0) == 0) text.erase(0, folder.size());
    // What remains of a stage file's name is its bare uid. The match is on the whole rest, so uid
    // 12 does not take the file of stage 112 along.
    text = RemoveAll(RemoveAll(std::move(text), ms_FileName), ms_Ext);
    for (const std::string& uid : wanted) {
      if (text == uid) {
        doomed.push_back(entry.path());
        // Stops at the first match, so a uid given twice does not put the same path into the list
        // twice.
        break;
      }
    }
  }
  for (const auto& file : doomed) fs::remove(file, error);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Chests

void BFChestCategory::DeclareTagMembers(BFTagMembers<BFChestCategory>& m) {
  m.Field("OldStarChestList", &BFChestCategory::OldStarChestList);
  m.Field("NewStarChestList", &BFChestCategory::NewStarChestList);
}

// Null past either end of the list.
std::shared_ptr<BFChestData> BFChestCategory::GetNewStarChestByIndex(int32_t index) const {
  return At(NewStarChestList, index);
}

// An index beyond the list uses the last chest: with 3 chests, index 7 becomes 2. For an empty
// list the position is at most -1, which At turns into null and so into 0; a negative index gives
// 0 as well.
int32_t BFChestCategory::GetOldUserMaxUseStarCount(int32_t index) const {
  int32_t position = std::min(index, static_cast<int32_t>(OldStarChestList.size()) - 1);
  auto chest = At(OldStarChestList, position);
  return chest ? chest->MaxStarCount : 0;
}

// The value depends on the season, which the chest itself evaluates; 0 without a chest at the
// index.
int32_t BFChestCategory::GetStarChestMaxCount(int32_t index, int32_t season) const {
  auto chest = At(NewStarChestList, index);
  return chest ? chest->GetMaxStarCount(season) : 0;
}

// The stars this chest asks for beyond the one before it. With maxima of 20 and 50, index 1 gives
// 30 and index 0 gives 20, since a missing predecessor counts as 0. Both maxima are taken for the
// same season, or the difference would mean nothing.
int32_t BFChestCategory::GetStarChestPrevStarMaxCountGap(int32_t index, int32_t season) const {
  auto chest = At(NewStarChestList, index);
  if (!chest) return 0;
  auto previous = At(NewStarChestList, index - 1);
  return chest->GetMaxStarCount(season) - (previous ? previous->GetMaxStarCount(season) : 0);
}

// Null for an empty list, and also when the last slot itself is null; GetLastStarChestMaxStarCount
// turns both into 0.
std::shared_ptr<BFChestData> BFChestCategory::GetLastStarChest() const {
  return NewStarChestList.empty() ? nullptr : NewStarChestList.back();
}

int32_t BFChestCategory::GetLastStarChestMaxStarCount(int32_t season) const {
  auto chest = GetLastStarChest();
  return chest ? chest->GetMaxStarCount(season) : 0;
}

// ---------------------------------------------------------------------------------------------
// Items and rewards

void BFItemCategory::DeclareTagMembers(BFTagMembers<BFItemCategory>& m) { m.Field("Datas", &BFItemCategory::Datas); }

std::shared_ptr<BFItemData> BFItemCategory::GetItemByUID(uint32_t uid) const { return FindIn(Datas, uid); }

// Returns a new list on each call; the overload below lets a caller reuse one or gather several
// types in it.
std::vector<std::shared_ptr<BFItemData>> BFItemCategory::GetItemListByType(BFItemType type) const {
  std::vector<std::shared_ptr<BFItemData>> list;
  GetItemListByType(type, list);
  return list;
}

// Appends without clearing, so items already in the list stay in front. The order is that of
// Datas, and null items are skipped.
void BFItemCategory::GetItemListByType(BFItemType type, std::vector<std::shared_ptr<BFItemData>>& list) const {
  for (const auto& [uid, item] : Datas) {
    if (item && item->GetItemType() == type) list.push_back(item);
  }
}

void BFRewardDropCategory::DeclareTagMembers(BFTagMembers<BFRewardDropCategory>& m) {
  m.Field("Datas", &BFRewardDropCategory::Datas);
}

std::shared_ptr<BFRewardDropBase> BFRewardDropCategory::GetByID(uint32_t uid) const { return FindIn(Datas, uid); }

// Ids come in the order of Datas and include those whose drop is null, so GetByID may still return
// null for an id from this list.
std::vector<uint32_t> BFRewardDropCategory::GetIDList() const {
  std::vector<uint32_t> ids;
  ids.reserve(Datas.Size());
  for (const auto& [uid, drop] : Datas) ids.push_back(uid);
  return ids;
}

// ---------------------------------------------------------------------------------------------
// Content

void BFFestivalCategory::DeclareTagMembers(BFTagMembers<BFFestivalCategory>& m) {
  m.Field("Datas", &BFFestivalCategory::Datas);
  m.Field("ClassDataList", &BFFestivalCategory::ClassDataList);
  m.Field("StartConditionDataList", &BFFestivalCategory::StartConditionDataList);
  m.Field("FestivalScheduleDataList", &BFFestivalCategory::FestivalScheduleDataList);
  m.Field("SpecialBlockScoreList", &BFFestivalCategory::SpecialBlockScoreList);
  m.Field("SpecialBlockScoreWeight", &BFFestivalCategory::SpecialBlockScoreWeight);
}

// Datas is searched from the front here, not by key, so the cost grows with its length. If two
// festivals share a UID, the first one wins.
std::shared_ptr<BFFestivalData> BFFestivalCategory::GetAt(uint32_t uid) const {
  for (const auto& festival : Datas) {
    if (festival && festival->UID == uid) return festival;
  }
  return nullptr;
}

void BFQuestCategory::DeclareTagMembers(BFTagMembers<BFQuestCategory>& m) {
  m.Field("QuestStartStageLevel", &BFQuestCategory::QuestStartStageLevel);
  m.Field("RewardID", &BFQuestCategory::RewardID);
  m.Field("QuestList", &BFQuestCategory::QuestList);
}

// A linear search like the one for festivals: null entries are skipped and the first quest with
// the UID is returned.
std::shared_ptr<BFQuestData> BFQuestCategory::GetQuestDataByUID(uint32_t uid) const {
  for (const auto& quest : QuestList) {
    if (quest && quest->UID == uid) return quest;
  }
  return nullptr;
}

void BFDailyRewardCategory::DeclareTagMembers(BFTagMembers<BFDailyRewardCategory>& m) {
  m.Field("RewardList", &BFDailyRewardCategory::RewardList);
}

// An index outside the list, or one whose slot is null, gives the first reward: with 7 rewards,
// index 7 and index -1 both return entry 0. An empty list gives null, so callers still have to
// check.
std::shared_ptr<BFDailyRewardData> BFDailyRewardCategory::GetDailyRewardAt(int32_t index) const {
  if (auto reward = At(RewardList, index)) return reward;
  return RewardList.empty() ? nullptr : RewardList.front();
}

void BFLoadingCategory::DeclareTagMembers(BFTagMembers<BFLoadingCategory>& m) {
  m.Field("Datas", &BFLoadingCategory::Datas);
  // The string is spelled differently from the member. It is the name the data is matched by, so
  // correcting it here alone would cut the member off from existing tables.
  m.Field("DeafultDescriptionList", &BFLoadingCategory::DefaultDescriptionList);
}

// The map is keyed by int32_t, hence the cast of the enum; the numeric values of BFLoadingType are
// therefore part of the data and must not be renumbered on their own.
std::shared_ptr<BFLoadingGroupData> BFLoadingCategory::GetDataByType(BFLoadingType type) const {
  const auto* found = Datas.Find(static_cast<int32_t>(type));
  return found ? *found : nullptr;
}

void BFActorCategory::DeclareTagMembers(BFTagMembers<BFActorCategory>& m) { m.Field("Datas", &BFActorCategory::Datas); }

std::shared_ptr<BFActorData> BFActorCategory::GetDataByUID(uint32_t uid) const { return FindIn(Datas, uid); }

void BFSkillCategory::DeclareTagMembers(BFTagMembers<BFSkillCategory>& m) { m.Field("Datas", &BFSkillCategory::Datas); }

std::shared_ptr<BFSkillData> BFSkillCategory::GetDataByUID(uint32_t uid) const { return FindIn(Datas, uid); }

void BFAICategory::DeclareTagMembers(BFTagMembers<BFAICategory>& m) {
  m.Field("GimmickMultiplyPoint", &BFAICategory::GimmickMultiplyPoint);
  m.Field("FishMultiplyPoint", &BFAICategory::FishMultiplyPoint);
  m.Field("BestYLowPosPoint", &BFAICategory::BestYLowPosPoint);
  m.Field("Datas", &BFAICategory::Datas);
  m.Field("AIBlockPointDataList", &BFAICategory::AIBlockPointDataList);
}

std::shared_ptr<BFAIData> BFAICategory::GetDataByUID(uint32_t uid) const { return FindIn(Datas, uid); }

void BFRouletteCategory::DeclareTagMembers(BFTagMembers<BFRouletteCategory>& m) {
  m.Field("SlotDataList", &BFRouletteCategory::SlotDataList);
}

void BFIngameCommonCategory::DeclareTagMembers(BFTagMembers<BFIngameCommonCategory>& m) {
  using C = BFIngameCommonCategory;
  // Each string in this list equals its member's name. A name that the class does not register
  // makes a strict load fail, so a member has to be listed here before tables can carry it.
  m.Field("GradePointPerAttack", &C::GradePointPerAttack);
  m.Field("GradePointPerMatchBlock", &C::GradePointPerMatchBlock);
  m.Field("GradePointPerMakeSpecialBlockFish", &C::GradePointPerMakeSpecialBlockFish);
  m.Field("GradePointPerMakeSpecialBlockStripe", &C::GradePointPerMakeSpecialBlockStripe);
  m.Field("GradePointPerMakeSpecialBlockCandyBomb", &C::GradePointPerMakeSpecialBlockCandyBomb);
  m.Field("GradePointPerMakeSpecialBlockCandyRainbow", &C::GradePointPerMakeSpecialBlockCandyRainbow);
  m.Field("GradePointPerMergeFishFish", &C::GradePointPerMergeFishFish);
  m.Field("GradePointPerMergeFishStripe", &C::GradePointPerMergeFishStripe);
  m.Field("GradePointPerMergeFishCandyBomb", &C::GradePointPerMergeFishCandyBomb);
  m.Field("GradePointPerMergeFishRainbow", &C::GradePointPerMergeFishRainbow);
  m.Field("GradePointPerMergeStripeStripe", &C::GradePointPerMergeStripeStripe);
  m.Field("GradePointPerMergeStripeCandyBomb", &C::GradePointPerMergeStripeCandyBomb);
  m.Field("GradePointPerMergeStripeCandyRainbow", &C::GradePointPerMergeStripeCandyRainbow);
  m.Field("GradePointPerMergeCandyBombCandyBomb", &C::GradePointPerMergeCandyBombCandyBomb);
  m.Field("GradePointPerMergeCandyBombCandyRainbow", &C::GradePointPerMergeCandyBombCandyRainbow);
  m.Field("GradePointPerMergeCandyRainbowCandyRainbow", &C::GradePointPerMergeCandyRainbowCandyRainbow);
  m.Field("GradePointPerFinishTimeChangeSpecialBlock", &C::GradePointPerFinishTimeChangeSpecialBlock);
  m.Field("GimmickBalloonDecMoveTurnCount", &C::GimmickBalloonDecMoveTurnCount);
  m.Field("GradePointPerSpecialBlockMake", &C::GradePointPerSpecialBlockMake);
  m.Field("SkillDestroyFrogDamage", &C::SkillDestroyFrogDamage);
  m.Field("MaxIngameReplayCommandCount", &C::MaxIngameReplayCommandCount);
  m.Field("AddGradePointPerComboList", &C::AddGradePointPerComboList);
  m.Field("FishTargetMissionBonusPoint", &C::FishTargetMissionBonusPoint);
  m.Field("IngameFishTargetBlockValuePointList", &C::IngameFishTargetBlockValuePointList);
}

void BFContentsCommonCategory::DeclareTagMembers(BFTagMembers<BFContentsCommonCategory>& m) {
  using C = BFContentsCommonCategory;
  // Names and members are paired by hand. A name paired with another member of the same type still
  // compiles, so compare both sides when adding or moving an entry.
  m.Field("MinServerSaveClearStageCount", &C::MinServerSaveClearStageCount);
  m.Field("MaxServerSaveClearStageCount", &C::MaxServerSaveClearStageCount);
  m.Field("MinServerSaveInterTimeSec", &C::MinServerSaveInterTimeSec);
  m.Field("MaxServerSaveInterTimeSec", &C::MaxServerSaveInterTimeSec);
  m.Field("ForceServerSaveGoldGap", &C::ForceServerSaveGoldGap);
  m.Field("BuyWeaponSaleValue", &C::BuyWeaponSaleValue);
  m.Field("FreePresentBonusMulFactor", &C::FreePresentBonusMulFactor);
  m.Field("HeartFillIntervalSec", &C::HeartFillIntervalSec);
  m.Field("HeartMaxCount", &C::HeartMaxCount);
  m.Field("HeartMaxUpCount", &C::HeartMaxUpCount);
  m.Field("PresentHeartFillIntervalSec", &C::PresentHeartFillIntervalSec);
  m.Field("PresentHeartMaxCount", &C::PresentHeartMaxCount);
  m.Field("RevivalCost", &C::RevivalCost);
  m.Field("RevivalAdsRate", &C::RevivalAdsRate);
  m.Field("MaxRevivalCount", &C::MaxRevivalCount);
  m.Field("RemainTurnWarningTurn", &C::RemainTurnWarningTurn);
  m.Field("UseZoveSkillStartLevel", &C::UseZoveSkillStartLevel);
  m.Field("UseBoostStartLevel", &C::UseBoostStartLevel);
  m.Field("UseConsumeStartLevel", &C::UseConsumeStartLevel);
  m.Field("UseDailyFreeWeaponStartLevel", &C::UseDailyFreeWeaponStartLevel);
  m.Field("RevivalMoveTurn", &C::RevivalMoveTurn);
  m.Field("RevivalTimeSec", &C::RevivalTimeSec);
  m.Field("IngameClearRewardGoldNormal", &C::IngameClearRewardGoldNormal);
  m.Field("IngameClearRewardGoldHard", &C::IngameClearRewardGoldHard);
  m.Field("IngameClearRewardGoldDaily", &C::IngameClearRewardGoldDaily);
  m.Field("IngameClearRewardGoldAdsMulFactor", &C::IngameClearRewardGoldAdsMulFactor);
  m.Field("IngameClearRewardGoldPerNotChangeRemainMoveTurn", &C::IngameClearRewardGoldPerNotChangeRemainMoveTurn);
  m.Field("IngameClearRewardGoldPerSpecialBlockFish", &C::IngameClearRewardGoldPerSpecialBlockFish);
  m.Field("IngameClearRewardGoldPerSpecialBlockStripe", &C::IngameClearRewardGoldPerSpecialBlockStripe);
  m.Field("IngameClearRewardGoldPerSpecialBlockCandyBomb", &C::IngameClearRewardGoldPerSpecialBlockCandyBomb);
  m.Field("IngameClearRewardGoldPerSpecialBlockCandyRainbow", &C::IngameClearRewardGoldPerSpecialBlockCandyRainbow);
  // The data name has no "Normal" at its end although the member does; the Hard and Infinite
  // entries below use the same name on both sides.
  m.Field("IngameClearStartRewardCount", &C::IngameClearStartRewardCountNormal);
  m.Field("IngameClearStartRewardCountHard", &C::IngameClearStartRewardCountHard);
  m.Field("IngameClearStartRewardCountInfinite", &C::IngameClearStartRewardCountInfinite);
  m.Field("OnecoinStartRewardCount", &C::OnecoinStartRewardCount);
  m.Field("TimeAttackStartRewardCount", &C::TimeAttackStartRewardCount);
  m.Field("FriendSteminaRequestCycleTimeHour", &C::FriendSteminaRequestCycleTimeHour);
  m.Field("SteminaImmediateBuyCost", &C::SteminaImmediateBuyCost);
  m.Field("SteminaImmediateBuyReawrdCount", &C::SteminaImmediateBuyReawrdCount);
  m.Field("LoadingCashShopShowClearLevel", &C::LoadingCashShopShowClearLevel);
  m.Field("DailyPuzzleStartClearLevel", &C::DailyPuzzleStartClearLevel);
  m.Field("InitGiveMailRewardItemLinkID", &C::InitGiveMailRewardItemLinkID);
  m.Field("InitGiveItemDataList", &C::InitGiveItemDataList);
  m.Field("MailFreeGoldRewardID", &C::MailFreeGoldRewardID);
  m.Field("MailFreeGoldOpenTimeHourMin", &C::MailFreeGoldOpenTimeHourMin);
  m.Field("MailFreeGoldOpenTimeHourMax", &C::MailFreeGoldOpenTimeHourMax);
  m.Field("MailLifeTime", &C::MailLifeTime);
  m.Field("MenuOpenCondDatas", &C::MenuOpenCondDatas);
  m.Field("FacebookLinkReward", &C::FacebookLinkReward);
  m.Field("DailyRewardStartStageLevel", &C::DailyRewardStartStageLevel);
  m.Field("DailyRewardStartGoToHomeLevel", &C::DailyRewardStartGoToHomeLevel);
  m.Field("AppEvaluateFirstShowClearStageLevel", &C::AppEvaluateFirstShowClearStageLevel);
  m.Field("AppEvaluateAfterShowDelayHour", &C::AppEvaluateAfterShowDelayHour);
  m.Field("PushPlayerReconnectInduceTimeHour", &C::PushPlayerReconnectInduceTimeHour);
  m.Field("PushContentsDisapearAlarmRemainTimeMin", &C::PushContentsDisapearAlarmRemainTimeMin);
  m.Field("ConsumeItemTooltipShowRate", &C::ConsumeItemTooltipShowRate);
  m.Field("AdsResetIntervalTimeHour", &C::AdsResetIntervalTimeHour);
  m.Field("AdsShowStartBestClearLevel", &C::AdsShowStartBestClearLevel);
  m.Field("AdsShowStartBestClearLevelPhase2", &C::AdsShowStartBestClearLevelPhase2);
  m.Field("Ads_Continue_Interval", &C::Ads_Continue_Interval);
  m.Field("Ads_Continue_Interval2", &C::Ads_Continue_Interval2);
  m.Field("Ads_Continue_PlayCount", &C::Ads_Continue_PlayCount);
  m.Field("Ads_Retry_Interval", &C::Ads_Retry_Interval);
  m.Field("Ads_Retry_Interval2", &C::Ads_Retry_Interval2);
  m.Field("Ads_Retry_PlayCount", &C::Ads_Retry_PlayCount);
  m.Field("Ads_Giveup_Interval", &C::Ads_Giveup_Interval);
  m.Field("Ads_Giveup_Interval2", &C::Ads_Giveup_Interval2);
  m.Field("Ads_Giveup_PlayCount", &C::Ads_Giveup_PlayCount);
  m.Field("RewardAdsRevivalMoveTurn", &C::RewardAdsRevivalMoveTurn);
  // Another pair whose sides differ: the string keeps the data's spelling "Reawrd", while the
  // member is spelled "Reward". In SteminaImmediateBuyReawrdCount both sides share that spelling.
  m.Field("RewardAdsStaminaReawrdCount", &C::RewardAdsStaminaRewardCount);
  m.Field("RewardAdsRevivalFillIntervalTimeSec", &C::RewardAdsRevivalFillIntervalTimeSec);
  m.Field("MaxRewardAdsRevivalCount", &C::MaxRewardAdsRevivalCount);
  m.Field("RouletteRewardStartStageLevel", &C::RouletteRewardStartStageLevel);
  m.Field("RouletteRewardInitGiveCount", &C::RouletteRewardInitGiveCount);
  m.Field("RewardAdsHeartFillIntervalTimeSec", &C::RewardAdsHeartFillIntervalTimeSec);
  m.Field("MaxRewardAdsHeartCount", &C::MaxRewardAdsHeartCount);
  m.Field("RewardAdsRouletteFillIntervalTimeSec", &C::RewardAdsRouletteFillIntervalTimeSec);
  m.Field("MaxRewardAdsRouletteCount", &C::MaxRewardAdsRouletteCount);
  m.Field("AdsBuyInduceAdditiveClearLevel", &C::AdsBuyInduceAdditiveClearLevel);
  m.Field("AdsBuyInduceIntervalEnterLevel", &C::AdsBuyInduceIntervalEnterLevel);
  m.Field("AdsBuyInduceIntervalShowAdsCount", &C::AdsBuyInduceIntervalShowAdsCount);
  m.Field("AdsBuyInduceShowClearLevelList", &C::AdsBuyInduceShowClearLevelList);
  m.Field("AdsBuyInduceLevelInterval", &C::AdsBuyInduceLevelInterval);
  m.Field("DailyFreeWeaponIDList", &C::DailyFreeWeaponIDList);
}

// Keyed by the numeric value of the menu type. Null when the menu has no condition entry, so the
// caller decides what that means for the menu.
std::shared_ptr<BFMenuOpenCondData> BFContentsCommonCategory::GetMenuOpenCondData(BFMenuType menu) const {
  const auto* found = MenuOpenCondDatas.Find(static_cast<int32_t>(menu));
  return found ? *found : nullptr;
}

// Null past the end, so a caller can count up from 0 until it gets null, provided the list holds
// no null entries.
std::shared_ptr<BFInitGiveItemData> BFContentsCommonCategory::GetInitGiveItemAt(int32_t index) const {
  return At(InitGiveItemDataList, index);
}
