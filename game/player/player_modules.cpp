/*
 * Implements the state changes and lookups behind the player modules. Heart counts, heart windows
 * and mail expiry are worked out from the clock when asked for, so the modules store timestamps
 * instead of counters; the elapsed refill seconds are the exception and are refreshed by Tick.
 * Items and decorations take their rows from table singletons that may be null, so the tables must
 * be loaded before either list is filled. Pointers to items, mails and decorations point into
 * vectors and last until that list next grows or shrinks.
 */
#include "game/player/player_modules.h"

#include <charconv>

#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/other_categories.h"
#include "game/data/tag_categories.h"

namespace {

int64_t UnixNow() { return BFTimeUtil::UnixTimeSeconds(); }

const BFContentsCommonCategory* Contents() { return BFSingleton<BFContentsCommonCategory>::Instance(); }

std::shared_ptr<BFItemData> ItemRow(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  return items != nullptr ? items->GetItemByUID(uid) : nullptr;
}

// Seconds already run in the current refill interval of a refill time.
int64_t ElapsedInInterval(int64_t modifyTime, int64_t interval) {
  const int64_t d = UnixNow() - modifyTime;
  // A refill time in the future counts as nothing elapsed. Without the table the interval is 0,
  // and the next line then returns the whole difference to avoid dividing by zero.
  if (d <= 0) return 0;
  return interval == 0 ? d : d % interval;
}

ItemCount::ShopPriceLookup g_ShopPriceLookup = nullptr;

}  // namespace

// --- session ---

void BFSessionModule::Clear() {
  UserID.clear();
  EndDailyRewardTimeSec = 0;
  TodayDailyRewardIdx = 0;
  DailyRewardAccepted = false;
}

void BFSessionModule::SetDailyRewardState(int32_t index, int64_t endSec, bool accepted) {
  TodayDailyRewardIdx = index;
  EndDailyRewardTimeSec = endSec;
  DailyRewardAccepted = accepted;
}

// Compares against the local clock, unlike the heart and mail checks, because the stored end is in
// local seconds.
bool BFSessionModule::CanTakeDailyReward() const {
  return !DailyRewardAccepted && BFTimeUtil::LocalNowSeconds() < EndDailyRewardTimeSec;
}

void BFSessionModule::SetLastEnter(PlayPlace place, int32_t fieldLevel) {
  LastEnterPlace = place;
  LastEnterFieldLevel = fieldLevel;
}

// --- hearts and wallet ---

int32_t BFHeartWalletModule::HeartFillIntervalSec() { return Contents() ? Contents()->HeartFillIntervalSec : 0; }
int32_t BFHeartWalletModule::PresentHeartFillIntervalSec() {
  return Contents() ? Contents()->PresentHeartFillIntervalSec : 0;
}
int32_t BFHeartWalletModule::PresentHeartMaxCount() { return Contents() ? Contents()->PresentHeartMaxCount : 0; }

int32_t BFHeartWalletModule::MaxHeartCount() const {
  if (!Contents()) return 0;
  return Contents()->HeartMaxCount + (IsMaxUpHeart() ? Contents()->HeartMaxUpCount : 0);
}

// Works out the elapsed seconds at once, so MillisecondsUntilFull has a current value before the
// next Tick.
void BFHeartWalletModule::SetHeartModifyTime(int64_t t) {
  HeartModifyTimeSec = t;
  HeartElapsedSec = static_cast<float>(ElapsedInInterval(t, HeartFillIntervalSec()));
  IsHeartTimerStarted = true;
}

void BFHeartWalletModule::SetPresentHeartModifyTime(int64_t t) {
  PresentHeartModifyTimeSec = t;
  PresentHeartElapsedSec = ElapsedInInterval(t, PresentHeartFillIntervalSec());
  IsPresentHeartTimerStarted = true;
}

// The end is exclusive: at the end second itself the window is over, and an end of 0 means no
// window.
bool BFHeartWalletModule::IsInfiniteHeart() const { return UnixNow() < EndWingFreeTimeSec; }
bool BFHeartWalletModule::IsMaxUpHeart() const { return UnixNow() < EndMaxUpHeartTimeSec; }

// Hearts are whole intervals since the refill time, capped at the maximum. With an interval of 600
// s, a maximum of 5 and 1500 s gone, 1500 / 600 gives 2 hearts. The cap is applied in 64 bits
// before the cast, so a very old refill time simply reads as full.
int32_t BFHeartWalletModule::HeartCount() const {
  const int32_t max = MaxHeartCount();
  if (IsInfiniteHeart()) return max;
  const int64_t d = UnixNow() - HeartModifyTimeSec;
  const int32_t interval = HeartFillIntervalSec();
  if (d <= 0 || interval == 0) return 0;
  const int64_t count = d / interval;
  return static_cast<int32_t>(count < 0 ? 0 : (count > max ? max : count));
}

void BFHeartWalletModule::Tick() {
  if (IsHeartTimerStarted) {
    HeartElapsedSec = static_cast<float>(ElapsedInInterval(HeartModifyTimeSec, HeartFillIntervalSec()));
    // A full set has no refill in progress, so the partial interval is shown as 0.
    if (HeartCount() >= MaxHeartCount()) HeartElapsedSec = 0.0f;
  }
  if (IsPresentHeartTimerStarted)
    PresentHeartElapsedSec = ElapsedInInterval(PresentHeartModifyTimeSec, PresentHeartFillIntervalSec());
}

float BFHeartWalletModule::MillisecondsUntilFull() const {
  const int32_t max = MaxHeartCount();
  const int32_t count = HeartCount();
  if (count >= max || IsInfiniteHeart()) return 0.0f;
  const float interval = static_cast<float>(HeartFillIntervalSec());
  // The rest of the running interval plus one full interval for each further missing heart. With
  // interval 600, maximum 5, 2 hearts and 300 s elapsed: (600 - 300) + (5 - 2 - 1) * 600 = 1500 s,
  // returned as 1,500,000 ms. The elapsed part dates from the last Tick, while the count is
  // current.
  return ((interval - HeartElapsedSec) + static_cast<float>(max - count - 1) * interval) * 1000.0f;
}

int64_t BFHeartWalletModule::InfiniteHeartRemainTicks() const {
  const int64_t left = EndWingFreeTimeSec - UnixNow();
  return left > 0 ? left * BFTimeUtil::TicksPerSecond : 0;
}

int64_t BFHeartWalletModule::MaxUpHeartRemainTicks() const {
  const int64_t left = EndMaxUpHeartTimeSec - UnixNow();
  return left > 0 ? left * BFTimeUtil::TicksPerSecond : 0;
}

// --- items ---

void ItemCount::SetShopPriceLookup(ShopPriceLookup lookup) { g_ShopPriceLookup = lookup; }

// Resets the whole line first, so Count and IsNew are lost and callers set them afterwards. The
// row has to be stored before the As checks, which read ItemData. Types other than boosts and
// weapons keep zeros in the derived fields.
void ItemCount::Init(std::shared_ptr<const BFItemData> row) {
  if (row == nullptr) return;
  *this = ItemCount{};
  ItemData = std::move(row);
  if (const auto* boost = As<BFItemData_Boost>()) {
    GetterShopItemUID = boost->GetterShopItemUID();
  } else if (const auto* weapon = As<BFItemData_Weapon>()) {
    Grade = weapon->Grade;
    UIOrderPoint = weapon->UIOrderPoint;
    GetterShopItemUID = weapon->GetterShopItemUID();
  }
  // The price is read once here, so a lookup connected later does not change lines that already
  // exist.
  if (GetterShopItemUID != 0 && g_ShopPriceLookup != nullptr) GetterShopPrice = g_ShopPriceLookup(GetterShopItemUID);
}

void ItemCount::AddCount(int32_t n) {
  // Blocks gains only; a negative n still lowers an owned weapon's count.
  if (n > 0 && ItemType() == BFItemType::Weapon && Count > 0) return;
  Count += n;
}

ItemCount* BFItemModule::GetItem(uint32_t uid) {
  for (ItemCount& item : Items)
    if (item.Uid() == uid) return &item;
  return nullptr;
}

// The cast merely reuses the search, which modifies nothing, and the result is const again.
const ItemCount* BFItemModule::GetItem(uint32_t uid) const { return const_cast<BFItemModule*>(this)->GetItem(uid); }

void BFItemModule::SetItem(uint32_t uid, int32_t count, bool isNew) {
  std::shared_ptr<BFItemData> row = ItemRow(uid);
  if (row == nullptr) return;
  ItemCount* item = GetItem(uid);
  if (item == nullptr) {
    item = &Items.emplace_back();
    item->Init(row);
  }
  item->Count = count;
  item->IsNew = isNew;
}

// True means the item was accepted, even when AddCount left an owned weapon unchanged. With
// markNew false an existing IsNew flag stays as it was.
bool BFItemModule::AddItem(uint32_t uid, int32_t count, bool markNew) {
  std::shared_ptr<BFItemData> row = ItemRow(uid);
  if (row == nullptr || row->GetItemType() == BFItemType::Event) return false;
  ItemCount* item = GetItem(uid);
  if (item == nullptr) {
    item = &Items.emplace_back();
    item->Init(row);
  }
  item->AddCount(count);
  if (markNew) item->IsNew = true;
  return true;
}

bool BFItemModule::UseItem(uint32_t uid, int32_t count) {
  ItemCount* item = GetItem(uid);
  if (ItemRow(uid) == nullptr || item == nullptr) return false;
  // The line stays in the list when its count reaches 0, so GetItem still finds it and a later
  // AddItem reuses it.
  item->Count -= count;
  return true;
}

// Returns copies: changing them does not touch the module's own lines.
std::vector<ItemCount> BFItemModule::GetItemsByType(BFItemType type) const {
  std::vector<ItemCount> out;
  for (const ItemCount& item : Items)
    if (item.ItemType() == type) out.push_back(item);
  return out;
}

void BFItemModule::AddAllFromTable() {
  const BFItemCategory* table = BFSingleton<BFItemCategory>::Instance();
  if (table == nullptr) return;
  // Appends without looking for existing lines, so the list should hold none of these UIDs
  // beforehand; GetItem returns the first match.
  for (BFItemType type : {BFItemType::Weapon, BFItemType::Boost, BFItemType::Consume})
    for (const auto& row : table->GetItemListByType(type)) {
      ItemCount& item = Items.emplace_back();
      item.Init(row);
    }
}

// --- mail ---

void MailEntry::Set(int32_t id, int32_t type, int32_t count, int64_t sendSec, int64_t lifeSec, std::string text) {
  Id = id;
  MailType = type;
  Count = count;
  SendTimeSec = sendSec;
  LifeTimeSec = lifeSec;
  Text = std::move(text);
}

// A mail is already expired at the exact expiry second.
bool MailEntry::IsExpired() const { return UnixNow() >= ExpireTimeSec(); }

uint32_t MailEntry::TextId() const {
  uint32_t id = 0;
  auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), id);
  // The whole text has to be consumed: "1203" gives 1203, while "12a" stops at the letter and
  // gives 0. A number too large for 32 bits also gives 0.
  return ec == std::errc{} && end == Text.data() + Text.size() ? id : 0;
}

// Overwrites the mail that has this id or appends a new one, which keeps ids unique. HasNewMail is
// left to the caller.
bool BFMailboxModule::SetMail(int32_t id, int32_t type, int32_t count, int64_t sendSec, int64_t lifeSec,
                              std::string text) {
  MailEntry* mail = nullptr;
  for (MailEntry& m : Mails)
    if (m.Id == id) {
      mail = &m;
      break;
    }
  if (mail == nullptr) mail = &Mails.emplace_back();
  mail->Set(id, type, count, sendSec, lifeSec, std::move(text));
  return true;
}

void BFMailboxModule::RemoveMail(int32_t id) {
  for (auto it = Mails.begin(); it != Mails.end(); ++it)
    if (it->Id == id) {
      Mails.erase(it);
      // Erasing invalidates the iterator, so the loop must end here.
      return;
    }
}

void BFMailboxModule::ClearMails() {
  Mails.clear();
  HasNewMail = false;
}

MailEntry* BFMailboxModule::GetMailAt(int32_t index) {
  return index < 0 || index >= GetMailCount() ? nullptr : &Mails[static_cast<size_t>(index)];
}

// --- lobby presentations ---

void StageClearRewardDirect::AddClearReward(int32_t gold, int32_t stars) {
  // Last values are replaced while pending ones add up: rewards of 100 gold and 3 stars, then 50
  // and 2, leave Last at 50 and 2 and Pending at 150 and 5.
  LastGold = gold;
  LastStars = stars;
  PendingGold += gold;
  PendingStars += stars;
}

void StageClearRewardDirect::AddClearBonusGold(int32_t gold) {
  // LastStars keeps the value of the preceding clear reward.
  LastGold = gold;
  PendingGold += gold;
}

void StageClearRewardDirect::ResetPending() {
  PendingGold = 0;
  PendingStars = 0;
  LastGold = 0;
  LastStars = 0;
}

std::unique_ptr<LobbyDirectEntry> BFLobbyDirectModule::CreateDirect(int32_t directType) {
  if (directType != static_cast<int32_t>(LobbyDirectType::StageClearReward)) return nullptr;
  auto direct = std::make_unique<StageClearRewardDirect>();
  direct->Init();
  return direct;
}

// Appends an entry on each call, so Release has to come before a second Init.
void BFLobbyDirectModule::Init() {
  if (auto direct = CreateDirect(static_cast<int32_t>(LobbyDirectType::StageClearReward)))
    Directs.push_back(std::move(direct));
}

// Clears the entries but keeps them in the list, so pointers from GetDirect stay valid here;
// Release destroys them.
void BFLobbyDirectModule::Reset() {
  for (const auto& d : Directs) d->Clear();
}

void BFLobbyDirectModule::Release() {
  for (const auto& d : Directs) d->Release();
  Directs.clear();
}

// --- star chests ---

void BFStarChestModule::SetAll(int32_t normalAccum, int32_t ticketAccum, int32_t tickets, int32_t season,
                               int32_t normalIndex, int32_t ticketIndex) {
  StarChestNormalAccumUseStar = normalAccum;
  StarChestTicketAccumUseStar = ticketAccum;
  StarChestTicket = tickets;
  StarChestSeason = season;
  NormalStarChestIndex = normalIndex;
  TicketStarChestIndex = ticketIndex;
}

// --- kitchen decorations ---

void BFKitchenDecoModule::RebuildFromTable() {
  // Clearing before the table check leaves the list empty when there is no table. Ownership and
  // selection order are dropped too and must be applied again after a rebuild.
  Clear();
  const BFKitchenDecoDataCategory* table = BFSingleton<BFKitchenDecoDataCategory>::Instance();
  if (table == nullptr) return;
  for (const auto& row : table->KitchenDecoDataList)
    if (row != nullptr) Decorations.push_back({row, false, 0});
}

BFKitchenDecoModule::Entry* BFKitchenDecoModule::Find(uint32_t decoId) {
  for (Entry& e : Decorations)
    if (e.Data != nullptr && e.Data->UID == decoId) return &e;
  return nullptr;
}
