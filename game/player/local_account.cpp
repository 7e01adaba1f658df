/*
 * Implements lookups and edits on the saved account's lists, along with the resets that return
 * parts of it to their defaults. Lists are searched linearly, and lookups hand out pointers into
 * the vectors, so such a pointer must not be kept across an add, remove or reset of the same list.
 * The add methods for mail, kitchen pieces, new weapons and tutorials look for the id first, which
 * keeps ids unique among entries added through them. Nothing here writes to disk; the changes are
 * made in memory only.
 */
#include "game/player/local_account.h"

#include <algorithm>

namespace {

// Gives the first match, or null. Because List is deduced, a const list yields a pointer to const,
// so one template serves both FindMail overloads.
template <class List, class Pred>
auto* FindIn(List& list, Pred pred) {
  auto it = std::find_if(list.begin(), list.end(), pred);
  return it == list.end() ? nullptr : &*it;
}

template <class List>
auto* AtIndex(List& list, int32_t index) {
  // The negative test comes first, so the casts to size_t only ever see an index of 0 or more.
  return index < 0 || static_cast<size_t>(index) >= list.size() ? nullptr : &list[static_cast<size_t>(index)];
}

}  // namespace

int32_t* BFLocalUserData::RuneCount(int32_t index) {
  // The table holds the addresses of this object's own fields, so a caller can change the counter
  // through the result. Positions start at 0 while the field names start at 01: index 0 is
  // RuneCount01.
  int32_t* counts[] = {&RuneCount01, &RuneCount02, &RuneCount03};
  return index < 0 || index >= 3 ? nullptr : counts[index];
}

int32_t* BFLocalUserData::BoostCount(int32_t index) {
  int32_t* counts[] = {&BoostCount01, &BoostCount02, &BoostCount03};
  return index < 0 || index >= 3 ? nullptr : counts[index];
}

// Index 11 is the last valid one and reaches WeaponCount12. The table order ties index to field,
// so it must not be rearranged.
int32_t* BFLocalUserData::WeaponCount(int32_t index) {
  int32_t* counts[] = {&WeaponCount01, &WeaponCount02, &WeaponCount03, &WeaponCount04, &WeaponCount05, &WeaponCount06,
                       &WeaponCount07, &WeaponCount08, &WeaponCount09, &WeaponCount10, &WeaponCount11, &WeaponCount12};
  return index < 0 || index >= 12 ? nullptr : counts[index];
}

BFLocalMailItemData* BFLocalMailData::GetMailAt(int32_t index) { return AtIndex(MailItemList, index); }

BFLocalMailItemData* BFLocalMailData::FindMail(int32_t id) {
  return FindIn(MailItemList, [id](const BFLocalMailItemData& m) { return m.ID == id; });
}

const BFLocalMailItemData* BFLocalMailData::FindMail(int32_t id) const {
  return FindIn(MailItemList, [id](const BFLocalMailItemData& m) { return m.ID == id; });
}

bool BFLocalMailData::AddMail(const BFLocalMailItemData& item) {
  if (HasMail(item.ID)) return false;
  MailItemList.push_back(item);
  return true;
}

bool BFLocalMailData::RemoveMail(int32_t id) {
  auto it = std::find_if(MailItemList.begin(), MailItemList.end(), [id](const auto& m) { return m.ID == id; });
  if (it == MailItemList.end()) return false;
  // Erasing shifts the later mails down one place, so their indexes for GetMailAt change while
  // their order stays.
  MailItemList.erase(it);
  return true;
}

// Ids 3 and 7 give 8; once 7 is removed the next id is 4, so an id can come back after its mail is
// gone. Starting from 0 makes an empty list give 1.
int32_t BFLocalMailData::NextMailID() const {
  int32_t largest = 0;
  for (const auto& m : MailItemList) largest = std::max(largest, m.ID);
  return largest + 1;
}

BFLocalKitchenDecoData* BFLocalKitchenData::GetKitchenDecoAt(int32_t index) { return AtIndex(KitchenDecoList, index); }

BFLocalKitchenDecoData* BFLocalKitchenData::FindKitchenDeco(uint32_t id) {
  return FindIn(KitchenDecoList, [id](const BFLocalKitchenDecoData& d) { return d.ID == id; });
}

bool BFLocalKitchenData::AddKitchenDeco(const BFLocalKitchenDecoData& deco) {
  if (HasKitchenDeco(deco.ID)) return false;
  KitchenDecoList.push_back(deco);
  return true;
}

bool BFLocalKitchenData::RemoveKitchenDeco(uint32_t id) {
  auto it = std::find_if(KitchenDecoList.begin(), KitchenDecoList.end(), [id](const auto& d) { return d.ID == id; });
  if (it == KitchenDecoList.end()) return false;
  KitchenDecoList.erase(it);
  return true;
}

// Zero puts these timers in the past rather than switching them off. A revival or heart start time
// of 0 makes BFGameUtil::FilledCount report the full cap, and a roulette reset time of 0 counts as
// due. Granted transaction ids are left alone, so purchases already granted stay known.
void BFLocalOnlyClientData::ResetClientProgress() {
  EndDailyFreeWeaponTimeSec = 0;
  NextFreeGoldAdsTimeSec = 0;
  LastTryStageLevel = 0;
  InfiniteStageLevel = 0;
  RewardAdsRevivalModifyTimeSec = 0;
  RewardAdsHeartModifyTimeSec = 0;
  NextDailyPuzzleTimeSec = 0;
  NextRewardAdsRouletteCountResetTimeSec = 0;
  QuestEndTimeSec = 0;
  NewWeaponIDList.clear();
}

// Call it with the gold that was synced: it becomes the baseline in LastSaveGold, and clears are
// counted from 0 again.
void BFLocalOnlyClientData::MarkSynced(int32_t gold) {
  NeedSyncFromServer = false;
  StageClearCount = 0;
  LastSaveGold = gold;
}

bool BFLocalOnlyClientData::IsTransactionGranted(const std::string& id) const {
  return std::find(GrantedTransactionIDList.begin(), GrantedTransactionIDList.end(), id) !=
         GrantedTransactionIDList.end();
}

// Does not look for the id first, so test IsTransactionGranted before granting; a repeated id
// would take a second place and push an older one out sooner.
void BFLocalOnlyClientData::AddGrantedTransaction(const std::string& id) {
  GrantedTransactionIDList.push_back(id);
  // Trims from the front to exactly the limit: the 513th id drops one, and a loaded list of 600
  // plus the new id drops 89.
  if (GrantedTransactionIDList.size() > MaxGrantedTransactionIDs)
    GrantedTransactionIDList.erase(
        GrantedTransactionIDList.begin(),
        GrantedTransactionIDList.end() - static_cast<std::ptrdiff_t>(MaxGrantedTransactionIDs));
}

BFLocalQuestData* BFLocalOnlyClientData::FindQuest(int32_t group) {
  return FindIn(QuestList, [group](const BFLocalQuestData& q) { return q.QuestGroupID == group; });
}

bool BFLocalOnlyClientData::IsNewWeapon(uint32_t uid) const {
  return std::find(NewWeaponIDList.begin(), NewWeaponIDList.end(), uid) != NewWeaponIDList.end();
}

void BFLocalOnlyClientData::AddNewWeapon(uint32_t uid) {
  if (!IsNewWeapon(uid)) NewWeaponIDList.push_back(uid);
}

bool BFLocalOnlyClientData::RemoveNewWeapon(uint32_t uid) {
  auto it = std::find(NewWeaponIDList.begin(), NewWeaponIDList.end(), uid);
  if (it == NewWeaponIDList.end()) return false;
  NewWeaponIDList.erase(it);
  return true;
}

uint32_t BFLocalTutorialData::GetCompleteTutorialAt(int32_t index) const {
  const uint32_t* id = AtIndex(CompleteTutorialIDList, index);
  return id == nullptr ? 0 : *id;
}

bool BFLocalTutorialData::IsTutorialComplete(uint32_t id) const {
  return std::find(CompleteTutorialIDList.begin(), CompleteTutorialIDList.end(), id) != CompleteTutorialIDList.end();
}

bool BFLocalTutorialData::AddCompleteTutorial(uint32_t id) {
  if (IsTutorialComplete(id)) return false;
  CompleteTutorialIDList.push_back(id);
  return true;
}

bool BFLocalTutorialData::RemoveCompleteTutorial(uint32_t id) {
  auto it = std::find(CompleteTutorialIDList.begin(), CompleteTutorialIDList.end(), id);
  if (it == CompleteTutorialIDList.end()) return false;
  CompleteTutorialIDList.erase(it);
  return true;
}

// Resets the parts in place, so references to the account stay valid. Unlike ResetClientProgress,
// this also empties the granted transaction ids.
void BFLocalData_Account::Reset() {
  UserData.Reset();
  MailData.Reset();
  KitchenData.Reset();
  TutorialData.Reset();
  OnlyClientData.Reset();
}

// User, mail and kitchen data are not touched, as these are the parts a cloud record carries; only
// device-side state is cleared.
void BFLocalData_Account::ResetClientProgress() {
  TutorialData.Reset();
  OnlyClientData.ResetClientProgress();
}

const BFLocalMailItemData_Old* BFLocalMailData_Old::GetMailAt(int32_t index) const {
  return AtIndex(MailItemList, index);
}
