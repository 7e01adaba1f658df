#pragma once
// The table categories of the lobby, shop, tutorial, sound and kitchen tables: what the table
// load reads and derives from them. Their subsystems add the rest of their lookups.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/util.h"
#include "game/data/record_reflection.h"
#include "game/data/tag_category.h"
#include "game/data/tag_map.h"
#include "game/data/tutorial_records.h"

// ---------------------------------------------------------------------------------------------
// Field (the level road and the daily stages)

// One row per level; the row of level L stands at index L-1 of its list.
class BFFieldData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  int32_t Level = 0;
  // 0 marks the first level that has no stage yet.
  uint32_t StageMapUID = 0;
  bool UseInfiniteMode = false;

  BF_TAG_CLASS(BFFieldData, BFTagRecord, "FieldData")
  static void DeclareTagMembers(BFTagMembers<BFFieldData>& m);
};

// The rows of one map type or daily kind, in level order.
class BFFieldListData : public BFTagRecord {
 public:
  std::vector<std::shared_ptr<BFFieldData>> FieldList;

  BF_TAG_CLASS(BFFieldListData, BFTagRecord, "FieldListData")
  static void DeclareTagMembers(BFTagMembers<BFFieldListData>& m);
};

class BFFieldCategory : public BFTagCategory {
 public:
  // Indexed by map type (0 or 1).
  std::vector<std::shared_ptr<BFFieldListData>> Datas;
  // Indexed by daily field type (Normal 0, Random 1).
  std::vector<std::shared_ptr<BFFieldListData>> DailyDatas;
  // Not stored: the rows also played in the infinite stage, derived after every load.
  std::vector<std::shared_ptr<BFFieldData>> InfiniteFieldList_A;
  std::vector<std::shared_ptr<BFFieldData>> InfiniteFieldList_B;

  BFFieldCategory() = default;
  explicit BFFieldCategory(std::string name) : BFTagCategory(std::move(name)) {}

  // Null for a negative type or one at or past the number of lists.
  const std::vector<std::shared_ptr<BFFieldData>>* GetLevelFieldList(int32_t mapSelectType) const;
  const std::vector<std::shared_ptr<BFFieldData>>* GetDailyFieldList(int32_t dailyFieldType) const;
  // The row of that level; null for a missing list, a level below 1 or past the end, or a row
  // out of place (a gap or a duplicate in the table).
  const BFFieldData* GetLevelFieldByLevel(int32_t mapSelectType, int32_t level) const;
  const BFFieldData* GetDailyFieldByLevel(int32_t dailyFieldType, int32_t level) const;

  BF_TAG_CATEGORY(BFFieldCategory, BFTagCategory, "FieldCategory")
  static void DeclareTagMembers(BFTagMembers<BFFieldCategory>& m);
};

// ---------------------------------------------------------------------------------------------
// Shop

enum class BFShopType : int32_t {
  Stamina = 0,
  InApp = 1,
  ConsumeItem = 2,
  Event = 3,
  Weapon = 4,
  Boost = 5,
  Gold_Ads = 6,
};
enum class BFItemBuyType : int32_t { Continue = 0, Once = 1 };
enum class GoldShopItemKind : int32_t { Simple = 0, Bundle = 1, PeriodEvent = 2, StarTicket = 3 };

BF_TAG_ENUM(BFShopType, {BFShopType::Stamina, "Stamina"}, {BFShopType::InApp, "InApp"},
            {BFShopType::ConsumeItem, "ConsumeItem"}, {BFShopType::Event, "Event"}, {BFShopType::Weapon, "Weapon"},
            {BFShopType::Boost, "Boost"}, {BFShopType::Gold_Ads, "Gold_Ads"})
BF_TAG_ENUM(BFItemBuyType, {BFItemBuyType::Continue, "Continue"}, {BFItemBuyType::Once, "Once"})
BF_TAG_ENUM(GoldShopItemKind, {GoldShopItemKind::Simple, "Simple"}, {GoldShopItemKind::Bundle, "Bundle"},
            {GoldShopItemKind::PeriodEvent, "PeriodEvent"}, {GoldShopItemKind::StarTicket, "StarTicket"})

class BFShopItemData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  // An offer that is false here is never sold or shown.
  bool IsUseable = true;
  std::string Desc;  // for the table's editors only
  BFItemBuyType ItemBuyType = BFItemBuyType::Continue;
  GoldShopItemKind InAppShopType = GoldShopItemKind::Simple;
  // A reward drop id.
  uint32_t RewardID = 0;
  // The price in gold, for the shops paid with gold.
  int32_t BuyPriceAmount = 0;
  // The bonus percent shown on the offer.
  int32_t BonusGoldAmount = 0;
  // Read with the table; the game does not use it.
  std::vector<std::string> BuyPriceValueList;
  bool IsRecommand = false;
  // The store product id per store kind: entry 0 Android, entry 1 iOS.
  std::vector<std::string> ShopItemKeys;

  BF_TAG_CLASS(BFShopItemData, BFTagRecord, "ShopItemData")
  static void DeclareTagMembers(BFTagMembers<BFShopItemData>& m);
};

class BFShopData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  BFShopType ShopType = BFShopType::Stamina;
  std::vector<std::shared_ptr<BFShopItemData>> ShopItemDatas;

  BF_TAG_CLASS(BFShopData, BFTagRecord, "ShopData")
  static void DeclareTagMembers(BFTagMembers<BFShopData>& m);
};

class BFShopCategory : public BFTagCategory {
 public:
  // Read with the table; the game does not use it.
  std::vector<int32_t> ShopADIntervalTimeSecList;
  // Shop UID -> shop, in table order.
  BFTagMap<uint32_t, std::shared_ptr<BFShopData>> Datas;

  BFShopCategory() = default;
  explicit BFShopCategory(std::string name) : BFTagCategory(std::move(name)) {}

  // The row over all shops, first match in table order; null when none.
  std::shared_ptr<BFShopItemData> GetShopItemDataByItemUID(uint32_t shopItemUid) const;

  BF_TAG_CATEGORY(BFShopCategory, BFTagCategory, "ShopCategory")
  static void DeclareTagMembers(BFTagMembers<BFShopCategory>& m);
};

// ---------------------------------------------------------------------------------------------
// Tutorial

class BFTutorialData : public BFTagRecord {
 public:
  static constexpr std::string_view ms_FilePath = "Exteral Resources/Tag/Binary/Tutorial/";
  static constexpr std::string_view ms_FileName = "Tutorial_";
  static constexpr std::string_view ms_Ext = ".bytes";

  uint32_t UID = 0;
  // Designer's name, shown nowhere.
  std::string Name;
  TutorialCompleteSendType CompleteSendType = TutorialCompleteSendType::Immediate;
  std::shared_ptr<BFTutorialStartConditionData> StartConditionData = std::make_shared<BFTutorialStartConditionData>();
  std::vector<std::shared_ptr<BFTutorialStartRewardData>> StartRewardDataList;
  // Empty in the table when the tutorial's own file holds the steps.
  std::vector<std::shared_ptr<BFTutorialSequenceData>> SequenceDataList;

  // Editor: writes this tutorial's own file in the resources tutorial folder (class header and
  // record). Write errors throw BFTagWriteError.
  void SaveBinaryData() const;

  BF_TAG_CLASS(BFTutorialData, BFTagRecord, "TutorialData")
  static void DeclareTagMembers(BFTagMembers<BFTutorialData>& m);
};

class BFTutorialCategory : public BFTagCategory {
 public:
  // In file order: the first ready tutorial starts first.
  std::vector<std::shared_ptr<BFTutorialData>> Datas;

  BFTutorialCategory() = default;
  explicit BFTutorialCategory(std::string name) : BFTagCategory(std::move(name)) {}

  // The first tutorial with that UID, or null.
  std::shared_ptr<BFTutorialData> GetDataByUID(uint32_t uid) const;
  // Editor export: every tutorial's own file.
  void SaveBinaryDataAll() const;

  BF_TAG_CATEGORY(BFTutorialCategory, BFTagCategory, "TutorialCategory")
  static void DeclareTagMembers(BFTagMembers<BFTutorialCategory>& m);
};

// ---------------------------------------------------------------------------------------------
// Sound

// Who may play a row, and the priority of its source.
enum class SoundChannel : int32_t { BGM = 0, UI = 1, Effect = 2, None = 3 };
BF_TAG_ENUM(SoundChannel, {SoundChannel::BGM, "BGM"}, {SoundChannel::UI, "UI"}, {SoundChannel::Effect, "Effect"},
            {SoundChannel::None, "None"})

class BFSoundData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  std::string Name;
  SoundChannel SoundType = SoundChannel::BGM;
  // Sound resource name.
  std::string SoundClip;
  float Volume = 1.0f;
  bool IsLoop = false;

  BF_TAG_CLASS(BFSoundData, BFTagRecord, "SoundData")
  static void DeclareTagMembers(BFTagMembers<BFSoundData>& m);
};

class BFSoundCategory : public BFTagCategory {
 public:
  BFTagMap<uint32_t, std::shared_ptr<BFSoundData>> Datas;

  BFSoundCategory() = default;
  explicit BFSoundCategory(std::string name) : BFTagCategory(std::move(name)) {}

  std::shared_ptr<BFSoundData> GetDataByUID(uint32_t uid) const;

  BF_TAG_CATEGORY(BFSoundCategory, BFTagCategory, "SoundCategory")
  static void DeclareTagMembers(BFTagMembers<BFSoundCategory>& m);
};

// ---------------------------------------------------------------------------------------------
// Kitchen decorations

// One variant of a decoration.
class BFKitchenDecoItemData : public BFTagRecord {
 public:
  std::string PrefabPath;
  std::string BuyCompleteDesc;  // text of BuyCompleteDescUID
  uint32_t BuyCompleteDescUID = 0;

  BF_TAG_CLASS(BFKitchenDecoItemData, BFTagRecord, "KitchenDecoItemData")
  static void DeclareTagMembers(BFTagMembers<BFKitchenDecoItemData>& m);
};

// Stored under the name the tables give the type.
template <>
struct BFTagEnumInfo<KitchenSaleTemplateType> {
  static constexpr std::string_view FullName = "KitchenSaleButtonType";
  static std::vector<std::pair<KitchenSaleTemplateType, std::string_view>> Names() {
    using T = KitchenSaleTemplateType;
    return {{T::TypeA_1, "TypeA_1"}, {T::TypeA_2, "TypeA_2"}, {T::TypeA_3, "TypeA_3"}, {T::TypeA_4, "TypeA_4"},
            {T::TypeB_1, "TypeB_1"}, {T::TypeB_2, "TypeB_2"}, {T::TypeB_3, "TypeB_3"}, {T::TypeB_4, "TypeB_4"}};
  }
};

class BFKitchenDecoData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  // 0: a top-level decoration.
  uint32_t ParentUID = 0;
  // Only the editing tools show it.
  std::string NameTool;
  std::string DisplayName;  // text of DisplayNameUID
  uint32_t DisplayNameUID = 0;
  int32_t Price = 1;
  // Which sale button template the decoration uses.
  KitchenSaleTemplateType SaleButtonType = KitchenSaleTemplateType::TypeA_1;
  // The sale button, relative to the decoration.
  float SaleLocalPositionX = 0.0f;
  float SaleLocalPositionY = 0.0f;
  // Relative to the parent decoration; a top-level one, to the kitchen's decoration root.
  float LocalPositionX = 0.0f;
  float LocalPositionY = 0.0f;
  std::vector<std::shared_ptr<BFKitchenDecoItemData>> KitchenDecoItemDataList;
  std::vector<uint32_t> PreOpenDecoIDList;

  // False when the UID is a child already.
  bool AddChildID(uint32_t childUID);
  // Not stored: filled from the rows' parents after every load.
  const std::vector<uint32_t>& ChildIDList() const { return m_ChildIDList; }
  void ClearChildIDs() { m_ChildIDList.clear(); }

  BF_TAG_CLASS(BFKitchenDecoData, BFTagRecord, "KitchenDecoData")
  static void DeclareTagMembers(BFTagMembers<BFKitchenDecoData>& m);

 private:
  std::vector<uint32_t> m_ChildIDList;
};

class BFKitchenDecoDataCategory : public BFTagCategory {
 public:
  // Table order is the order of the decorations on screen.
  std::vector<std::shared_ptr<BFKitchenDecoData>> KitchenDecoDataList;

  BFKitchenDecoDataCategory() : BFTagCategory("KitchenDecoDataCategory") {}
  explicit BFKitchenDecoDataCategory(std::string name) : BFTagCategory(std::move(name)) {}

  // The first row with that UID, or null.
  std::shared_ptr<BFKitchenDecoData> GetKitchenDecoData(uint32_t uid) const;

  BF_TAG_CATEGORY(BFKitchenDecoDataCategory, BFTagCategory, "KitchenDecoDataCategory")
  static void DeclareTagMembers(BFTagMembers<BFKitchenDecoDataCategory>& m);
};
