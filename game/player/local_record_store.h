#pragma once
// Device-only records of stage play kept in the local preferences, outside the account file.
// Each record lives under a key made of "IngameData", its kind and a version text, so a new
// layout (a new version text) starts from defaults. A stored record that cannot be read is
// treated as empty and logged.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json.h"

enum class LocalRecordKind : int32_t {
  ItemExplain1 = 0,
  ItemExplain2 = 1,
  ItemExplain3 = 2,
  Player = 3,
  StageInfo = 4,
  MakeSpecialBlock = 5,
  IgnoreSubRandomSeed = 6,
  MaxCount = 7,
};
std::string_view EnumName(LocalRecordKind kind);

class LocalRecord {
 public:
  static constexpr std::string_view kPrefix = "IngameData";

  LocalRecord(LocalRecordKind kind, std::string version) : Kind(kind), Version(std::move(version)) {}
  virtual ~LocalRecord() = default;

  virtual void Load() = 0;
  // Writes the record and saves the preferences to disk.
  virtual void Save() = 0;
  // Back to the defaults, then saved.
  virtual void Reset() = 0;

  // "IngameData_<kind>_<version>".
  std::string RecordKey() const;
  // "IngameData_<kind>_<version>_<suffix>".
  std::string SubKey(std::string_view suffix) const;

  LocalRecordKind Kind;
  std::string Version;
};

// One seen-flag of an item explanation; an absent key reads as on.
class LocalFlagRecord : public LocalRecord {
 public:
  explicit LocalFlagRecord(LocalRecordKind kind) : LocalRecord(kind, "1. 0. 0. 1") {}

  void Load() override;
  void Save() override;
  void Reset() override;

  bool GetFlag() const { return m_Flag; }
  // Stores and saves only a change.
  void SetFlag(bool value);

 private:
  bool m_Flag = true;
};

// The last stage level entered and the losses on it in a row.
class LocalPlayerRecord : public LocalRecord {
 public:
  struct Data {
    int32_t LastStageEnterLevel = 0;
    int32_t StageContinueLoseCount = 0;
    VELMIRA_JSON_FIELDS(Data, LastStageEnterLevel, StageContinueLoseCount)
  };

  LocalPlayerRecord() : LocalRecord(LocalRecordKind::Player, "1. 0. 0. 2") {}

  void Load() override;
  void Save() override;
  void Reset() override;

  int32_t GetLastStageEnterLevel() const { return m_Data.LastStageEnterLevel; }
  int32_t GetStageContinueLoseCount() const { return m_Data.StageContinueLoseCount; }
  // Sets both and saves.
  void SetStageEnterInfo(int32_t level, int32_t loseCount);

 private:
  Data m_Data;
};

// The resume snapshot of an interrupted stage: its field and the commands played so far.
class LocalStageInfoRecord : public LocalRecord {
 public:
  struct Data {
    int32_t FieldType = 0;
    int32_t StageLevel = 0;
    std::vector<uint8_t> ExecuteCommandBytes;
    VELMIRA_JSON_FIELDS(Data, FieldType, StageLevel, ExecuteCommandBytes)
  };

  LocalStageInfoRecord() : LocalRecord(LocalRecordKind::StageInfo, "1. 0. 2. 10") {}

  void Load() override;
  void Save() override;
  void Reset() override;

  const Data& GetData() const { return m_Data; }
  // Does not save; the caller does.
  void SetStageInfo(int32_t fieldType, int32_t stageLevel, std::vector<uint8_t> commands);

 private:
  Data m_Data;
};

// The alternative seeds of one stage map already played, so each is played once before any
// repeats.
class LocalIgnoreSeedRecord : public LocalRecord {
 public:
  struct Data {
    uint32_t StageMapUID = 0;
    std::vector<int32_t> IgnoreRandomSeedList;
    VELMIRA_JSON_FIELDS(Data, StageMapUID, IgnoreRandomSeedList)
  };

  LocalIgnoreSeedRecord() : LocalRecord(LocalRecordKind::IgnoreSubRandomSeed, "1. 0. 0. 2") {
    m_Data.IgnoreRandomSeedList.reserve(4);
  }

  void Load() override;
  void Save() override;
  void Reset() override;

  const Data& GetData() const { return m_Data; }
  // Neither saves.
  void SetStageMapUID(uint32_t uid) { m_Data.StageMapUID = uid; }
  void AddIgnoreSeed(int32_t seed);

 private:
  Data m_Data;
};

// Whether the explanation of a special-block merge was shown: one flag for merges with a
// CandyRainbow, one for the others. Both start off.
class LocalSpecialBlockExplainRecord : public LocalRecord {
 public:
  static constexpr std::string_view kCandySuffix = "Line2CandyExplain";
  static constexpr std::string_view kSpecialSuffix = "Line2SpecialblocksExplain";

  LocalSpecialBlockExplainRecord() : LocalRecord(LocalRecordKind::MakeSpecialBlock, "1. 0. 0. 1") {}

  void Load() override;
  void Save() override;
  void Reset() override;

  bool IsCandyExplained() const { return m_Candy; }
  bool IsSpecialExplained() const { return m_Special; }
  // Each stores and saves only when the value changes.
  void SetCandyExplained(bool value);
  void SetSpecialExplained(bool value);

 private:
  bool m_Candy = false;
  bool m_Special = false;
};

class BFLocalRecordStore {
 public:
  // Makes the records and loads them from the preferences.
  static bool Init();
  // Saves every record and forgets them.
  static void Release();
  static void ResetAll();

  // The record of that kind when it is a T; null otherwise, and before Init.
  template <class T>
  static T* GetRecord(LocalRecordKind kind) {
    for (const auto& record : Records())
      if (record->Kind == kind) return dynamic_cast<T*>(record.get());
    return nullptr;
  }

  // The seen-flag of an item explanation (kinds ItemExplain1 to ItemExplain3); false for others.
  static bool IsExplainShown(LocalRecordKind kind);
  static void SetExplainShown(LocalRecordKind kind, bool value);

  // The merge-explanation flag for merges with a CandyRainbow (rainbow) or for the others;
  // false before Init.
  static bool IsMergeExplained(bool rainbow);
  static void SetMergeExplained(bool rainbow, bool value);

  // The record of the kind, not yet loaded; null for MaxCount and beyond.
  static std::unique_ptr<LocalRecord> CreateRecord(LocalRecordKind kind);

 private:
  static std::vector<std::unique_ptr<LocalRecord>>& Records();
};
