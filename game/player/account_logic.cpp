/*
 * Holds the rules for the locally saved account: hearts, items, quests, stars, gifts, advert
 * counters and daily contents. The functions reach the save through Store() and the static tables
 * through singletons, and fall back to a neutral answer when the account is absent. Hearts and
 * some advert charges are not stored as counts but derived from a timestamp, so gaining or
 * spending one moves that stamp. Two clocks are in use, Now() for hearts and those charges and
 * LocalNowSeconds for quest and daily deadlines, and their stamps must not be mixed.
 */
#include "game/player/account_logic.h"

#include <algorithm>
#include <map>

#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/math_util.h"
#include "game/core/random.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/local_record_store.h"
#include "game/player/local_save_manager.h"
#include "game/player/reward_grant.h"

namespace {

BFLocalData_Account* Acc() {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  return store != nullptr ? &store->Account() : nullptr;
}

void Mark() {
  if (BFLocalSaveManager* store = BFAccountLogic::Store()) store->MarkDirty();
}

// Falls back to an empty table, so callers can read fields without a null test.
const BFContentsCommonCategory& Contents() {
  static const BFContentsCommonCategory kNone;
  const BFContentsCommonCategory* t = BFSingleton<BFContentsCommonCategory>::Instance();
  return t != nullptr ? *t : kNone;
}

std::shared_ptr<BFItemData> ItemRow(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  return items != nullptr ? items->GetItemByUID(uid) : nullptr;
}

int64_t Now() { return BFTimeUtil::UnixTimeSeconds(); }

}  // namespace

BFLocalSaveManager* BFAccountLogic::Store() { return BFSingleton<BFLocalSaveManager>::Instance(); }

// --- hearts ---

int32_t BFAccountLogic::HeartFillIntervalSec() { return Contents().HeartFillIntervalSec; }

// The extra hearts count only while the boost lasts. With a base of 5 and an extra 3 the limit is
// 8, and HeartCount is cut back to 5 as soon as the boost ends.
int32_t BFAccountLogic::MaxHeartCount() {
  return Contents().HeartMaxCount + (IsMaxUpHeartTime() ? Contents().HeartMaxUpCount : 0);
}

bool BFAccountLogic::IsFreeHeartTime() { return Acc() != nullptr && Now() < Acc()->OnlyClientData.EndWingFreeTimeSec; }
bool BFAccountLogic::IsMaxUpHeartTime() { return Acc() != nullptr && Now() < Acc()->UserData.EndMaxUpHeartTimeSec; }

// Hearts are the whole intervals since the stamp, capped at the maximum. With an interval of 1800
// seconds, a stamp 4000 seconds old gives 2 hearts, and the remaining 400 seconds count toward the
// third. A stamp in the future or a zero interval gives 0.
int32_t BFAccountLogic::HeartCount() {
  if (Acc() == nullptr) return 0;
  const int64_t d = Now() - Acc()->UserData.HeartModifyTimeSec;
  const int32_t interval = HeartFillIntervalSec();
  if (d <= 0 || interval <= 0) return 0;
  return static_cast<int32_t>(std::min<int64_t>(MaxHeartCount(), d / interval));
}

void BFAccountLogic::ChangeHearts(int32_t n) {
  BFLocalData_Account* a = Acc();
  if (a == nullptr || n == 0) return;
  const int64_t interval = HeartFillIntervalSec();
  const int32_t max = MaxHeartCount();
  const int32_t count = HeartCount();
  int64_t& t = a->UserData.HeartModifyTimeSec;
  if (n > 0) {
    if (count >= max) return;
    // Moving the stamp back adds whole hearts and keeps the progress toward the next one. Any
    // excess is hidden by the cap in HeartCount.
    t -= interval * n;
  } else if (count < max) {
    t += interval * -n;
  } else {
    // A full bar may have a stamp far older than it needs, and shifting that by one interval could
    // leave it full. The stamp is therefore rebuilt from now: with a maximum of 5 it lies 4
    // intervals back, which reads as 4 hearts.
    t = Now() - interval * (max - 1);
  }
  Mark();
}

// --- items ---

void BFAccountLogic::AddItemByUid(uint32_t uid, int32_t n) {
  BFLocalData_Account* a = Acc();
  std::shared_ptr<BFItemData> row = ItemRow(uid);
  if (a == nullptr || row == nullptr) return;
  BFLocalUserData& u = a->UserData;
  switch (row->GetItemType()) {
    case BFItemType::Weapon:
      // A weapon is added only when none is owned, so a repeated grant leaves the count alone.
      if (int32_t* count = u.WeaponCount(BFItemHelper::GetWeaponSlotIndex(uid)); count && n > 0 && *count <= 0)
        *count += n;
      break;
    case BFItemType::Boost:
      if (int32_t* count = u.BoostCount(BFItemHelper::GetBoostSlotIndex(uid))) *count += n;
      break;
    case BFItemType::Consume:
      if (int32_t* count = u.RuneCount(BFItemHelper::GetConsumeSlotIndex(uid))) *count += n;
      break;
    case BFItemType::Money:
      // Only Stamina money is applied here, by way of the heart stamp. Gold is not, which is why
      // GiveNewAccountGifts adds it itself.
      if (const auto* money = dynamic_cast<const BFItemData_Money*>(row.get());
          money != nullptr && money->MoneyType == BFMoneyType::Stamina)
        ChangeHearts(n);
      break;
    case BFItemType::Event:
      if (const auto* event = dynamic_cast<const BFItemData_Event*>(row.get())) {
        int64_t& end = event->EventItemType == BFEventItemType::Maxup_Heart ? u.EndMaxUpHeartTimeSec
                                                                            : a->OnlyClientData.EndWingFreeTimeSec;
        // Extends a running period, or starts one from now if it has lapsed. At time 500 with a
        // value of 1800, an end of 100 becomes 2300 and an end of 900 becomes 2700. The amount n
        // plays no part.
        end = std::max(end, Now()) + event->Value01;
      }
      break;
    case BFItemType::Piece: {
      auto it = std::find_if(u.PieceItemList.begin(), u.PieceItemList.end(),
                             [uid](const BFLocalPieceItemData& p) { return p.ItemUID == uid; });
      // The first grant of a piece creates its entry at 0. The sum is then held at zero or above,
      // so 3 pieces with n of -5 leave 0.
      if (it == u.PieceItemList.end()) it = u.PieceItemList.insert(u.PieceItemList.end(), {uid, 0});
      it->Count = std::max(0, it->Count + n);
      break;
    }
    default:
      break;
  }
  Mark();
}

int32_t BFAccountLogic::GetWeaponCount(int32_t slot) {
  const int32_t* count = Acc() != nullptr ? Acc()->UserData.WeaponCount(slot) : nullptr;
  return count != nullptr ? *count : 0;
}

int32_t BFAccountLogic::GetWeaponCountByUid(uint32_t uid) {
  return GetWeaponCount(BFItemHelper::GetWeaponSlotIndex(uid));
}

bool BFAccountLogic::IsWeaponOwned(uint32_t uid) { return GetWeaponCountByUid(uid) > 0; }

// Relies on weapon slots being numbered from 0 in step with WeaponItemUIDList.
bool BFAccountLogic::HasNoWeapon() {
  for (size_t i = 0; i < GameConstants::WeaponItemUIDList.size(); ++i)
    if (GetWeaponCount(static_cast<int32_t>(i)) > 0) return false;
  return true;
}

void BFAccountLogic::ClampWeaponCounts() {
  BFLocalData_Account* a = Acc();
  if (a == nullptr) return;
  bool changed = false;
  for (int32_t slot = 0; slot < 12; ++slot) {
    // WeaponCount must return a pointer for each slot from 0 to 11, because the result is
    // dereferenced directly.
    int32_t* count = a->UserData.WeaponCount(slot);
    if (*count > 1) {
      *count = 1;
      changed = true;
    }
  }
  if (changed) Mark();
}

// Decided by the build number stored when the account was created, so it does not change when the
// app is updated. Without an account the answer is false.
bool BFAccountLogic::IsLegacyAccount() {
  return Acc() != nullptr && Acc()->UserData.CreateVersionNumber < GameConstants::LegacyAccountVersion;
}

uint32_t BFAccountLogic::GetDefaultWeaponUid() {
  return IsLegacyAccount() ? GameConstants::LegacyDefaultWeaponUID : GameConstants::DefaultWeaponUID;
}

// The daily free weapon can be used without being owned.
bool BFAccountLogic::CanUseWeapon(uint32_t uid) {
  return Acc() != nullptr && (uid == Acc()->OnlyClientData.DailyFreeWeaponUID || IsWeaponOwned(uid));
}

// --- quests ---

bool BFAccountLogic::IsQuestUnlocked() {
  const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance();
  return Acc() != nullptr && quests != nullptr && Acc()->UserData.BestClearStageLevel >= quests->QuestStartStageLevel;
}

bool BFAccountLogic::IsQuestPeriodOver() {
  // A missing account counts as an ended period, which keeps IsQuestActive false.
  return Acc() == nullptr || BFTimeUtil::LocalNowSeconds() >= Acc()->OnlyClientData.QuestEndTimeSec;
}

bool BFAccountLogic::IsQuestActive() { return IsQuestUnlocked() && !IsQuestPeriodOver(); }

int64_t BFAccountLogic::QuestRemainSeconds() {
  if (Acc() == nullptr) return 0;
  return std::max<int64_t>(0, Acc()->OnlyClientData.QuestEndTimeSec - BFTimeUtil::LocalNowSeconds());
}

bool BFAccountLogic::CanCompleteQuestAll() {
  if (Acc() == nullptr || Acc()->OnlyClientData.IsQuestCompleteAll) return false;
  const auto& list = Acc()->OnlyClientData.QuestList;
  // all_of is true for an empty range, so an empty quest list passes this test.
  return std::all_of(list.begin(), list.end(), [](const BFLocalQuestData& q) { return q.IsComplete; });
}

bool BFAccountLogic::HasUnownedDailyWeapons() {
  if (!IsLegacyAccount()) return false;
  int32_t unowned = 0;
  for (uint32_t uid : GameConstants::DailyFreeWeaponUIDList) unowned += IsWeaponOwned(uid) ? 0 : 1;
  // At least two must be unowned. With a single one left this is false, and NextDailyFreeWeapon
  // then returns 0.
  return unowned > 1;
}

// Draws one quest of the group, weighted by Rate. The candidates and rates lists are filled side
// by side so that the drawn index fits both. Daily weapon quests take part only while a daily
// weapon is set and HasUnownedDailyWeapons holds. A result of 0 means no quest.
uint32_t BFAccountLogic::PickQuestForGroup(int32_t group) {
  const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance();
  if (quests == nullptr || Acc() == nullptr) return 0;
  const bool dailyWeapon = Acc()->OnlyClientData.DailyFreeWeaponUID != 0 && HasUnownedDailyWeapons();
  std::vector<const BFQuestData*> candidates;
  std::vector<float> rates;
  for (const auto& q : quests->QuestList) {
    if (q == nullptr || q->GroupID != group) continue;
    if (q->ComplementType == BFQuestComplementType::UseDailyWeapon && !dailyWeapon) continue;
    candidates.push_back(q.get());
    rates.push_back(q->Rate);
  }
  if (candidates.empty()) return 0;
  const int index = BFMathUtil::WeightedRandomIndex(rates);
  return index < 0 || static_cast<size_t>(index) >= candidates.size() ? 0 : candidates[static_cast<size_t>(index)]->UID;
}

// --- stars ---

void BFAccountLogic::AddTotalStars(int32_t n) {
  if (Acc() != nullptr) Acc()->UserData.TotalStarCount += n;
}

int32_t BFAccountLogic::KitchenStarBalance() {
  if (Acc() == nullptr) return 0;
  // With 120 stars earned and 45 used the balance is 75.
  return std::max(0, Acc()->UserData.TotalStarCount - Acc()->UserData.KitchenDecoAccumUseStar);
}

void BFAccountLogic::UseKitchenStars(int32_t n) {
  if (Acc() == nullptr) return;
  // Spending raises the used amount and leaves TotalStarCount alone, because the star chest season
  // is measured from that total as well. The balance is not tested here, so the caller has to
  // check it.
  Acc()->UserData.KitchenDecoAccumUseStar += n;
  Mark();
}

// --- new accounts ---

std::string BFAccountLogic::MakeUserID() {
  const std::string digits = std::to_string(BFTimeUtil::UnixTimeMilliseconds());
  // Keeps the last ten digits of the millisecond clock: 1700000123456 becomes "n0000123456". A
  // shorter number is used whole.
  return "n" + digits.substr(digits.size() > 10 ? digits.size() - 10 : 0);
}

void BFAccountLogic::CreateLocalAccount(const std::string& userId) {
  BFLocalSaveManager* store = Store();
  if (store == nullptr) return;
  // The old account and records are wiped before any field is filled, otherwise the reset would
  // erase the new values.
  store->ResetAccount();
  BFLocalRecordStore::ResetAll();
  BFLocalUserData& u = store->Account().UserData;
  u.UserID = userId;
  u.CreateVersion = BFAppEnvironment::BuildVersion;
  u.CreateVersionNumber = BFAppEnvironment::BuildNumber;
  // A stamp of now means 0 hearts. It must be set before the gifts, since a heart gift moves this
  // stamp back.
  u.HeartModifyTimeSec = Now();
  GiveNewAccountGifts();
  Mark();
}

void BFAccountLogic::GiveNewAccountGifts() {
  BFLocalData_Account* a = Acc();
  if (a == nullptr) return;
  const BFContentsCommonCategory& t = Contents();
  BFLocalMailItemData mail;
  mail.ID = a->MailData.NextMailID();
  mail.Type = BFMailItemType::RewardDropItem;
  mail.SendTimeSec = Now();
  mail.Count = 1;
  mail.LifeTimeSec = t.MailLifeTime;
  // The mail carries its reward as a link id written in decimal text.
  mail.Text = std::to_string(t.InitGiveMailRewardItemLinkID);
  a->MailData.AddMail(mail);
  a->OnlyClientData.ExistNewMailItem = true;
  Mark();
  for (const auto& gift : t.InitGiveItemDataList) {
    // Empty entries and uids without an item row are skipped, and the remaining gifts are still
    // given.
    if (gift == nullptr) continue;
    std::shared_ptr<BFItemData> row = ItemRow(gift->ItemLinkUID);
    if (row == nullptr) continue;
    switch (row->GetItemType()) {
      case BFItemType::Weapon:
        // A weapon gift is always one piece, whatever Count says.
        AddItemByUid(gift->ItemLinkUID, 1);
        break;
      case BFItemType::Money:
        if (const auto* money = dynamic_cast<const BFItemData_Money*>(row.get())) {
          if (money->MoneyType == BFMoneyType::Stamina) ChangeHearts(gift->Count);
          if (money->MoneyType == BFMoneyType::Gold) a->UserData.Gold += gift->Count;
        }
        break;
      case BFItemType::Boost:
      case BFItemType::Consume:
        AddItemByUid(gift->ItemLinkUID, gift->Count);
        break;
      default:
        break;
    }
  }
}

void BFAccountLogic::IncreasePurchaseCount() {
  if (Acc() != nullptr) ++Acc()->UserData.TotalPurchaseCount;
}

// --- star chests ---

int32_t BFAccountLogic::StarChestNormalSeasonStars() {
  if (Acc() == nullptr) return 0;
  // Measured from the base of the saved season: 250 accumulated stars with a base of 200 give 50.
  return Acc()->UserData.StarChestNormalAccumUseStar - BFItemHelper::SeasonStarBase(Acc()->UserData.StarChestSeason);
}

int32_t BFAccountLogic::TotalStarsInSeason() {
  if (Acc() == nullptr) return 0;
  return Acc()->UserData.TotalStarCount - BFItemHelper::SeasonStarBase(Acc()->UserData.StarChestSeason);
}

int32_t BFAccountLogic::NormalStarChestIndex() {
  if (Acc() == nullptr) return 0;
  return BFItemHelper::GetStarChestIndexForStars(StarChestNormalSeasonStars(), Acc()->UserData.StarChestSeason);
}

int32_t BFAccountLogic::TicketStarChestIndex() {
  if (Acc() == nullptr) return 0;
  // The ticket counter is passed as it stands, without the base subtraction used for the normal
  // chest.
  return BFItemHelper::GetStarChestIndexForStars(Acc()->UserData.StarChestTicketAccumUseStar,
                                                 Acc()->UserData.StarChestSeason);
}

// --- advert counters ---

namespace {

// Spends one charge of a counter that refills with time. With a maximum of 3 and an interval of
// 600, a stamp 5000 seconds old is full, so it is reset to 1200 seconds ago and 2 charges remain.
// A stamp 700 seconds old holds 1 charge; moving it 600 forward leaves 0 and keeps the 100 seconds
// of progress. It also spends at 0, pushing the stamp further ahead, so availability must be
// checked beforehand.
void UseCounter(int64_t& modifyTime, int32_t interval, int32_t max) {
  const int64_t now = Now();
  const int64_t since = now - modifyTime;
  const int32_t count =
      since <= 0 || interval <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(max, since / interval));
  if (count >= max)
    modifyTime = now - static_cast<int64_t>(interval) * (max - 1);
  else
    modifyTime += interval;
  Mark();
}

}  // namespace

void BFAccountLogic::UseAdsRevival() {
  if (Acc() == nullptr) return;
  UseCounter(Acc()->OnlyClientData.RewardAdsRevivalModifyTimeSec, Contents().RewardAdsRevivalFillIntervalTimeSec,
             Contents().MaxRewardAdsRevivalCount);
}

void BFAccountLogic::UseAdsHeart() {
  if (Acc() == nullptr) return;
  UseCounter(Acc()->OnlyClientData.RewardAdsHeartModifyTimeSec, Contents().RewardAdsHeartFillIntervalTimeSec,
             Contents().MaxRewardAdsHeartCount);
}

int32_t BFAccountLogic::RewardAdsRouletteCount() {
  if (Acc() == nullptr) return 0;
  const BFLocalOnlyClientData& c = Acc()->OnlyClientData;
  const int32_t max = Contents().MaxRewardAdsRouletteCount;
  // Once the reset time has passed the full count is reported without being written back;
  // UseAdsRoulette stores it at the next use.
  if (c.NextRewardAdsRouletteCountResetTimeSec - BFTimeUtil::LocalNowSeconds() <= 0) return max;
  return std::min(max, c.RewardAdsRouletteCount);
}

void BFAccountLogic::UseAdsRoulette() {
  if (Acc() == nullptr) return;
  BFLocalOnlyClientData& c = Acc()->OnlyClientData;
  // Read before the reset time is moved. Afterwards RewardAdsRouletteCount would return the old
  // stored number instead of the refilled one.
  const int32_t available = RewardAdsRouletteCount();
  if (available <= 0) return;
  const int64_t localNow = BFTimeUtil::LocalNowSeconds();
  c.RewardAdsRouletteCount = available - 1;
  if (c.NextRewardAdsRouletteCountResetTimeSec - localNow <= 0)
    c.NextRewardAdsRouletteCountResetTimeSec = localNow + BFTimeUtil::SecondsUntilLocalTime(9, 0, 0);
  // The first use from a full count sets no wait. With a maximum of 3, the use at 3 allows the
  // next at once, and the use at 2 adds the fill interval. This time is only recorded here, not
  // checked.
  c.NextRewardAdsRoulettePlayTimeSec =
      localNow +
      (available == Contents().MaxRewardAdsRouletteCount ? 0 : Contents().RewardAdsRouletteFillIntervalTimeSec);
  Mark();
}

// --- daily contents ---

int32_t BFAccountLogic::GetDailyWeaponIndex(uint32_t uid) {
  if (uid == 0) return -1;
  const auto& list = GameConstants::DailyFreeWeaponUIDList;
  auto it = std::find(list.begin(), list.end(), uid);
  return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

// Walks the list once as a ring. In a list of 4, a start of 2 visits 2, 3, 0 and 1, and a start of
// 4 wraps to 0. Returns 0 when each weapon is owned.
uint32_t BFAccountLogic::PickUnownedDailyWeapon(int32_t start) {
  const auto& list = GameConstants::DailyFreeWeaponUIDList;
  if (start < 0 || list.empty()) return 0;
  const size_t first = static_cast<size_t>(start) >= list.size() ? 0 : static_cast<size_t>(start);
  for (size_t i = 0; i < list.size(); ++i) {
    const uint32_t uid = list[(first + i) % list.size()];
    if (!IsWeaponOwned(uid)) return uid;
  }
  return 0;
}

uint32_t BFAccountLogic::NextDailyFreeWeapon(uint32_t current) {
  // An unset or unlisted weapon has index -1, so the search starts at 0. Otherwise it starts just
  // after the current weapon and reaches that one last.
  return HasUnownedDailyWeapons() ? PickUnownedDailyWeapon(GetDailyWeaponIndex(current) + 1) : 0;
}

namespace {

int32_t MapSelectType() { return BFAccountLogic::IsLegacyAccount() ? 1 : 0; }

std::shared_ptr<BFFieldData> FieldOfLevel(const std::vector<std::shared_ptr<BFFieldData>>* list, int32_t level) {
  if (list == nullptr) return nullptr;
  for (const auto& f : *list)
    if (f != nullptr && f->Level == level) return f;
  return nullptr;
}

}  // namespace

std::shared_ptr<BFFieldData> BFAccountLogic::GetLevelField(int32_t level) {
  const BFFieldCategory* fields = BFSingleton<BFFieldCategory>::Instance();
  return fields != nullptr ? FieldOfLevel(fields->GetLevelFieldList(MapSelectType()), level) : nullptr;
}

std::shared_ptr<BFFieldData> BFAccountLogic::PickRandomInfiniteField() {
  const BFFieldCategory* fields = BFSingleton<BFFieldCategory>::Instance();
  if (fields == nullptr) return nullptr;
  const auto& list = MapSelectType() == 1 ? fields->InfiniteFieldList_B : fields->InfiniteFieldList_A;
  if (list.empty()) return nullptr;
  static BFRandom random;
  // The result indexes the list directly, so this depends on Range excluding its upper bound. The
  // generator is static so that successive calls continue one sequence.
  return list[static_cast<size_t>(random.Range(0, static_cast<int32_t>(list.size())))];
}

// A field made for the current level comes first; failing that, one is drawn from the random list.
// isRandom is true only when a drawn field is returned.
std::shared_ptr<BFFieldData> BFAccountLogic::GetDailyPuzzleField(bool& isRandom) {
  isRandom = false;
  const BFFieldCategory* fields = BFSingleton<BFFieldCategory>::Instance();
  if (fields == nullptr || Acc() == nullptr) return nullptr;
  const BFLocalOnlyClientData& c = Acc()->OnlyClientData;
  if (auto field = FieldOfLevel(fields->GetDailyFieldList(0), c.CurrDailyPuzzleLevel)) return field;
  const auto* randomList = fields->GetDailyFieldList(1);
  if (randomList == nullptr || randomList->empty()) return nullptr;
  BFRandom random;
  // Seeding with the next puzzle time makes the draw repeatable: the same field comes back on each
  // call until that time or the list changes. Only the low 32 bits are used.
  random.SetSeed(static_cast<int32_t>(static_cast<uint32_t>(c.NextDailyPuzzleTimeSec & 0xFFFFFFFF)));
  isRandom = true;
  // The modulo brings the number into the list's range: 17 with 5 fields picks index 2.
  return (*randomList)[static_cast<size_t>(random.Next()) % randomList->size()];
}

bool BFAccountLogic::HasNewQuestReward() {
  if (Acc() == nullptr) return false;
  const auto& list = Acc()->OnlyClientData.QuestList;
  return std::any_of(list.begin(), list.end(), [](const BFLocalQuestData& q) { return q.IsNewCanGetReward; });
}

void BFAccountLogic::ClearNewQuestRewardFlags() {
  if (Acc() == nullptr) return;
  for (BFLocalQuestData& q : Acc()->OnlyClientData.QuestList)
    if (q.IsNewCanGetReward) {
      q.IsNewCanGetReward = false;
      // Marks the save only when a flag was really cleared, so calling this with nothing new
      // causes no write request.
      Mark();
    }
}

bool BFAccountLogic::HasEvaluatedApp() { return Acc() != nullptr && Acc()->UserData.AppEvaluation == 1; }

bool BFAccountLogic::IsDailyRewardExpired() {
  if (Acc() == nullptr) return false;
  const int64_t end = Acc()->OnlyClientData.EndDailyRewardTimeSec;
  // An end time of 0 means none is set and never counts as expired.
  return end != 0 && BFTimeUtil::LocalNowSeconds() >= end;
}

bool BFAccountLogic::IsDailyPuzzleReady() {
  // The comparison is strict, so the puzzle becomes ready one second after the stored time.
  return Acc() != nullptr && Acc()->OnlyClientData.NextDailyPuzzleTimeSec < BFTimeUtil::LocalNowSeconds();
}

// Open only to legacy accounts that have reached the starting level and have not yet cleared the
// puzzle. The waiting time is a separate test, in IsDailyPuzzleReady.
bool BFAccountLogic::IsDailyPuzzleOpen() {
  return Acc() != nullptr && IsLegacyAccount() &&
         Acc()->UserData.BestClearStageLevel >= Contents().DailyPuzzleStartClearLevel &&
         !Acc()->OnlyClientData.DailyPuzzleClear;
}
