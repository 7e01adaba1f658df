/*
 * Converts between the account and the compact record kept in the cloud, and checks a record
 * before it is taken over. FromAccount and ApplyTo run the same field list in opposite directions,
 * then copy mail and kitchen items one by one. ApplyTo checks nothing itself, so a record from
 * outside has to pass Validate first.
 */
#include "game/player/cloud_record.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace {

// The record's and the account's fields side by side, for copies both ways.
template <class Record, class User>
auto Pairs(Record& r, User& u) {
  // Holds references, not values, so assigning to one side of a pair writes into the record or the
  // account, and both must outlive the result. A field added here is copied both ways, but
  // Validate keeps its own lists and needs it separately.
  return std::make_tuple(
      std::tie(r.ts, u.ServerTimeStamp), std::tie(r.UID, u.UserID), std::tie(r.CV, u.CreateVersion),
      std::tie(r.CVN, u.CreateVersionNumber), std::tie(r.Gold, u.Gold), std::tie(r.Level, u.BestClearStageLevel),
      std::tie(r.Star, u.TotalStarCount), std::tie(r.Purchase, u.TotalPurchaseCount),
      std::tie(r.CTic, u.ContinueTicket), std::tie(r.HMTS, u.HeartModifyTimeSec),
      std::tie(r.EMUHTC, u.EndMaxUpHeartTimeSec), std::tie(r.R01, u.RuneCount01), std::tie(r.R02, u.RuneCount02),
      std::tie(r.R03, u.RuneCount03), std::tie(r.BT01, u.BoostCount01), std::tie(r.BT02, u.BoostCount02),
      std::tie(r.BT03, u.BoostCount03), std::tie(r.W01, u.WeaponCount01), std::tie(r.W02, u.WeaponCount02),
      std::tie(r.W03, u.WeaponCount03), std::tie(r.W04, u.WeaponCount04), std::tie(r.W05, u.WeaponCount05),
      std::tie(r.W06, u.WeaponCount06), std::tie(r.W07, u.WeaponCount07), std::tie(r.W08, u.WeaponCount08),
      std::tie(r.W09, u.WeaponCount09), std::tie(r.W10, u.WeaponCount10), std::tie(r.W11, u.WeaponCount11),
      std::tie(r.W12, u.WeaponCount12), std::tie(r.SCS, u.StarChestSeason), std::tie(r.SCT, u.StarChestTicket),
      std::tie(r.SCNAUS, u.StarChestNormalAccumUseStar), std::tie(r.SCTAUS, u.StarChestTicketAccumUseStar),
      std::tie(r.AE, u.AppEvaluation), std::tie(r.OP01, u.OnlyonePurchase01),
      std::tie(r.KCDAUS, u.KitchenDecoAccumUseStar));
}

// Takes digits only, up to 4294967295: an empty text, "-1", "12a" and 4294967296 all fail.
bool IsDecimal(const std::string& text) {
  uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

const BFUserAuthServerMailItemData* BFUserAuthServerData::GetMailAt(int32_t index) const {
  return index < 0 || index >= MailCount() ? nullptr : &ML[static_cast<size_t>(index)];
}

const BFUserAuthServerKitchenDecoItemData* BFUserAuthServerData::GetKitchenDecoAt(int32_t index) const {
  return index < 0 || index >= KitchenDecoCount() ? nullptr : &KL[static_cast<size_t>(index)];
}

// The first mail with an ID wins; a later one with the same ID is refused and the list stays as it
// was.
bool BFUserAuthServerData::AddMail(const BFUserAuthServerMailItemData& mail) {
  if (std::any_of(ML.begin(), ML.end(), [&](const auto& m) { return m.ID == mail.ID; })) return false;
  ML.push_back(mail);
  return true;
}

bool BFUserAuthServerData::AddKitchenDeco(const BFUserAuthServerKitchenDecoItemData& deco) {
  if (std::any_of(KL.begin(), KL.end(), [&](const auto& d) { return d.ID == deco.ID; })) return false;
  KL.push_back(deco);
  return true;
}

// Answers the first problem found, or an empty text when there is none. Time fields are not
// checked.
std::string BFUserAuthServerData::Validate() const {
  const int64_t counts[] = {Gold, Level, Star, Purchase, CTic,   R01,    R02, R03,  BT01,
                            BT02, BT03,  SCS,  SCT,      SCNAUS, SCTAUS, AE,  OP01, KCDAUS};
  for (int64_t c : counts)
    if (c < 0) return "a negative count";
  // A weapon is owned or not, so 0 and 1 are the only counts accepted.
  for (int32_t w : {W01, W02, W03, W04, W05, W06, W07, W08, W09, W10, W11, W12})
    if (w < 0 || w > 1) return fmt::format("a weapon count of {}", w);
  for (const auto& m : ML) {
    if (m.Co < 0) return fmt::format("mail {} with a negative count", m.ID);
    // ApplyTo casts this number to the enum, so it has to lie from 0 to below MaxCount.
    if (m.Ty < 0 || m.Ty >= static_cast<int32_t>(BFMailItemType::MaxCount))
      return fmt::format("mail {} of kind {}", m.ID, m.Ty);
    if (!IsDecimal(m.Te)) return fmt::format("mail {} whose text is no id", m.ID);
  }
  return {};
}

BFUserAuthServerData BFUserAuthServerData::FromAccount(const BFLocalData_Account& account) {
  BFUserAuthServerData record;
  // Each pair is passed by value, yet it is a tuple of references, so the assignment still reaches
  // the record.
  std::apply([](auto... pair) { ((std::get<0>(pair) = std::get<1>(pair)), ...); }, Pairs(record, account.UserData));
  for (const auto& m : account.MailData.MailItemList)
    record.AddMail({m.ID, static_cast<int32_t>(m.Type), m.SendTimeSec, m.LifeTimeSec, m.Count, m.Text});
  for (const auto& d : account.KitchenData.KitchenDecoList) record.AddKitchenDeco({d.ID, d.SelectItemOrder});
  return record;
}

void BFUserAuthServerData::ApplyTo(BFLocalData_Account& account) const {
  std::apply([](auto... pair) { ((std::get<1>(pair) = std::get<0>(pair)), ...); }, Pairs(*this, account.UserData));
  account.OnlyClientData.ExistNewMailItem = false;
  // Emptied first, so the cloud's mail replaces the local mail instead of joining it; the kitchen
  // list below is treated the same way.
  account.MailData.Reset();
  for (const auto& m : ML) {
    account.MailData.AddMail({m.ID, "", static_cast<BFMailItemType>(m.Ty), m.STC, m.LTC, m.Co, m.Te});
    // Ends up true only when the record brought at least one mail, since it was cleared above.
    account.OnlyClientData.ExistNewMailItem = true;
  }
  account.KitchenData.Reset();
  for (const auto& d : KL) account.KitchenData.AddKitchenDeco({d.ID, d.SI});
}
