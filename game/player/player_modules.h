#pragma once
// The player-state modules other than quests (game/player/quest_progress.h), in registration
// order. Times are Unix seconds unless said otherwise.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/item_records.h"
#include "game/player/player_state.h"
#include "game/player/tutorial_progress.h"

class BFKitchenDecoData;

enum class PlayPlace : int32_t { None = 0, Lobby = 1, NormalStage = 2, InfiniteStage = 3, DailyStage = 4 };

class BFSessionModule : public BFPlayerStateModule {
 public:
  std::string UserID;
  int32_t TodayDailyRewardIdx = 0;
  int64_t EndDailyRewardTimeSec = 0;  // local seconds
  bool DailyRewardAccepted = false;
  PlayPlace LastEnterPlace = PlayPlace::None;
  int32_t LastEnterFieldLevel = 0;

  void Init() override { Clear(); }
  void Reset() override { Clear(); }
  void Release() override { Clear(); }
  // Keeps the last place entered.
  void Clear();

  const std::string& GetUserID() const { return UserID; }
  void SetUserID(std::string id) { UserID = std::move(id); }
  bool HasUserID() const { return !UserID.empty(); }
  int32_t GetTodayDailyRewardIdx() const { return TodayDailyRewardIdx; }
  void SetDailyRewardState(int32_t index, int64_t endSec, bool accepted);
  // Not taken yet and the period is running.
  bool CanTakeDailyReward() const;
  void SetLastEnter(PlayPlace place, int32_t fieldLevel);
};

class BFEquipWeaponModule : public BFPlayerStateModule {
 public:
  uint32_t EquipWeaponUID = 0;  // 0: none

  void Reset() override { EquipWeaponUID = 0; }
  void Release() override { EquipWeaponUID = 0; }
  uint32_t GetEquipWeaponUID() const { return EquipWeaponUID; }
  void SetEquipWeaponUID(uint32_t uid) { EquipWeaponUID = uid; }
  void ChangeEquipWeapon(uint32_t uid) {
    if (EquipWeaponUID != uid) EquipWeaponUID = uid;
  }
};

// Hearts (kept as a refill time), the heart windows, gold, continue tickets and the stars spent
// on decorations.
class BFHeartWalletModule : public BFPlayerStateModule {
 public:
  int64_t HeartModifyTimeSec = 0;
  int64_t PresentHeartModifyTimeSec = 0;
  int64_t EndWingFreeTimeSec = 0;
  int64_t EndMaxUpHeartTimeSec = 0;
  bool IsHeartTimerStarted = false;
  float HeartElapsedSec = 0.0f;
  bool IsPresentHeartTimerStarted = false;
  int64_t PresentHeartElapsedSec = 0;
  int32_t Gold = 0;
  int32_t ContinueTicket = 0;
  int32_t KitchenDecoAccumUseStar = 0;

  void Reset() override { *this = BFHeartWalletModule{}; }
  void Release() override { Reset(); }
  void Tick() override;

  void SetGold(int32_t value) { Gold = value; }
  void AddGold(int32_t amount) { Gold += amount; }
  void SetContinueTicket(int32_t value) { ContinueTicket = value; }
  void AddContinueTicket(int32_t amount) { ContinueTicket += amount; }
  void SetKitchenDecoAccumUseStar(int32_t value) { KitchenDecoAccumUseStar = value; }
  void AddKitchenDecoAccumUseStar(int32_t amount) { KitchenDecoAccumUseStar += amount; }
  void SetEndWingFreeTime(int64_t t) { EndWingFreeTimeSec = t; }
  void SetEndMaxUpHeartTime(int64_t t) { EndMaxUpHeartTimeSec = t; }
  void SetHeartModifyTime(int64_t t);
  void SetPresentHeartModifyTime(int64_t t);

  // Table values; 0 without the table.
  static int32_t HeartFillIntervalSec();
  static int32_t PresentHeartFillIntervalSec();
  static int32_t PresentHeartMaxCount();
  // The heart maximum, raised while the raised-maximum window runs.
  int32_t MaxHeartCount() const;

  bool IsInfiniteHeart() const;
  bool IsMaxUpHeart() const;
  int32_t HeartCount() const;
  bool IsHeartFull() const { return HeartCount() >= MaxHeartCount(); }
  bool WouldExceedMax(int32_t n) const { return MaxHeartCount() < n + HeartCount(); }
  float MillisecondsUntilFull() const;
  int64_t InfiniteHeartRemainTicks() const;
  int64_t MaxUpHeartRemainTicks() const;
};

// One owned-item line.
class ItemCount {
 public:
  std::shared_ptr<const BFItemData> ItemData;
  int32_t Grade = 0;
  int32_t UIOrderPoint = 0;
  int32_t GetterShopPrice = 0;
  uint32_t GetterShopItemUID = 0;
  int32_t Count = 0;  // weapons: 0 or 1
  bool IsNew = false;

  // Ignores null. The price of the selling shop row comes from the price lookup, when one is set.
  void Init(std::shared_ptr<const BFItemData> row);
  uint32_t Uid() const { return ItemData ? ItemData->UID : 0; }
  BFItemType ItemType() const { return ItemData ? ItemData->GetItemType() : BFItemType::None; }
  void SetCount(int32_t count) { Count = count; }
  void SubtractCount(int32_t count) { Count -= count; }
  // A weapon is owned at most once: a gain on an owned weapon changes nothing.
  void AddCount(int32_t n);
  bool IsOwnedWeapon() const { return ItemType() == BFItemType::Weapon && Count > 0; }
  template <class T>
  const T* As() const {
    return dynamic_cast<const T*>(ItemData.get());
  }
  void Release() { *this = ItemCount{}; }

  // The shop's price of a shop row; the shop tables live above this layer, so the boot code
  // connects it. Without it prices read 0.
  using ShopPriceLookup = int32_t (*)(uint32_t shopItemUid);
  static void SetShopPriceLookup(ShopPriceLookup lookup);
};

class BFItemModule : public BFPlayerStateModule {
 public:
  std::vector<ItemCount> Items;

  void Reset() override { ClearItems(); }
  void Release() override { ClearItems(); }

  ItemCount* GetItem(uint32_t uid);
  const ItemCount* GetItem(uint32_t uid) const;
  // Ignores UIDs the item table lacks.
  void SetItem(uint32_t uid, int32_t count, bool isNew);
  // False for UIDs the item table lacks and for Event items.
  bool AddItem(uint32_t uid, int32_t count, bool markNew);
  bool UseItem(uint32_t uid, int32_t count);
  std::vector<ItemCount> GetItemsByType(BFItemType type) const;
  // A zero line for every weapon, booster and consumable of the table, in table order.
  void AddAllFromTable();
  void ClearItems() { Items.clear(); }
};

enum class MailType : int32_t { RewardItem = 0, RewardDropItem = 1, MaxCount = 2 };

class MailEntry {
 public:
  int32_t Id = 0;
  int32_t MailType = 0;
  int32_t Count = 0;
  int64_t SendTimeSec = 0;
  int64_t LifeTimeSec = 0;
  std::string Text;  // item UID or reward-drop id, decimal

  void Set(int32_t id, int32_t type, int32_t count, int64_t sendSec, int64_t lifeSec, std::string text);
  void Release() { *this = MailEntry{}; }
  bool IsRewardMail() const { return MailType == 0 || MailType == 1; }
  int64_t ExpireTimeSec() const { return SendTimeSec + LifeTimeSec; }
  bool IsExpired() const;
  // Text as an unsigned decimal; 0 when empty or not a number.
  uint32_t TextId() const;
};

class BFMailboxModule : public BFPlayerStateModule {
 public:
  bool HasNewMail = false;
  std::vector<MailEntry> Mails;

  void Reset() override { ClearMails(); }
  void Release() override { ClearMails(); }
  bool SetMail(int32_t id, int32_t type, int32_t count, int64_t sendSec, int64_t lifeSec, std::string text);
  void RemoveMail(int32_t id);
  void ClearMails();
  int32_t GetMailCount() const { return static_cast<int32_t>(Mails.size()); }
  MailEntry* GetMailAt(int32_t index);
};

enum class LobbyDirectType : int32_t { StageClearReward = 0, MaxCount = 1 };

class LobbyDirectEntry {
 public:
  explicit LobbyDirectEntry(LobbyDirectType type) : DirectType(static_cast<int32_t>(type)) {}
  virtual ~LobbyDirectEntry() = default;
  virtual bool Init() = 0;
  virtual void Release() = 0;
  virtual void Clear() = 0;
  int32_t DirectType;
};

// What the Home tab still has to animate after stages were cleared.
class StageClearRewardDirect : public LobbyDirectEntry {
 public:
  int32_t PendingGold = 0;
  int32_t PendingStars = 0;
  int32_t LastGold = 0;
  int32_t LastStars = 0;

  StageClearRewardDirect() : LobbyDirectEntry(LobbyDirectType::StageClearReward) {}
  bool Init() override { return true; }
  void Release() override {}
  void Clear() override { ResetPending(); }
  void AddClearReward(int32_t gold, int32_t stars);
  void AddClearBonusGold(int32_t gold);
  bool HasPending() const { return PendingGold > 0 || PendingStars > 0; }
  void ResetPending();
};

class BFLobbyDirectModule : public BFPlayerStateModule {
 public:
  std::vector<std::unique_ptr<LobbyDirectEntry>> Directs;

  void Init() override;
  void Reset() override;
  void Release() override;
  // Null for a type it does not make.
  static std::unique_ptr<LobbyDirectEntry> CreateDirect(int32_t directType);
  // The first entry of the type as a T; null when there is none or it is not a T.
  template <class T>
  T* GetDirect(int32_t directType) {
    for (const auto& d : Directs)
      if (d->DirectType == directType) return dynamic_cast<T*>(d.get());
    return nullptr;
  }
};

class BFStarChestModule : public BFPlayerStateModule {
 public:
  int32_t StarChestNormalAccumUseStar = 0;
  int32_t StarChestTicketAccumUseStar = 0;
  int32_t StarChestTicket = 0;
  int32_t StarChestSeason = 0;
  int32_t NormalStarChestIndex = 0;
  int32_t TicketStarChestIndex = 0;

  void Init() override { *this = BFStarChestModule{}; }
  void Reset() override { *this = BFStarChestModule{}; }
  void Release() override { *this = BFStarChestModule{}; }
  void SetAll(int32_t normalAccum, int32_t ticketAccum, int32_t tickets, int32_t season, int32_t normalIndex,
              int32_t ticketIndex);
  void SetStarChestTicket(int32_t tickets) { StarChestTicket = tickets; }
  int32_t GetTicketStarChestIndex() const { return TicketStarChestIndex; }
};

// One entry per decoration of the table; the lobby keeps their states.
class BFKitchenDecoModule : public BFPlayerStateModule {
 public:
  struct Entry {
    std::shared_ptr<const BFKitchenDecoData> Data;
    bool IsOwned = false;
    int32_t SelectItemOrder = 0;
  };
  std::vector<Entry> Decorations;

  void Reset() override { Clear(); }
  void Release() override { Clear(); }
  void Clear() { Decorations.clear(); }
  void RebuildFromTable();
  Entry* Find(uint32_t decoId);
};
