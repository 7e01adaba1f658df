#pragma once
// The copy of the account kept in the online database: the user part, the mailbox and the
// kitchen, under short keys. The device-only part and the tutorials stay on the device.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "game/player/local_account.h"

struct BFUserAuthServerMailItemData {
  int32_t ID = 0;
  int32_t Ty = 0;
  int64_t STC = 0;
  int64_t LTC = 0;
  int32_t Co = 0;
  std::string Te;
  VELMIRA_JSON_FIELDS(BFUserAuthServerMailItemData, ID, Ty, STC, LTC, Co, Te)
};

struct BFUserAuthServerKitchenDecoItemData {
  uint32_t ID = 0;
  int32_t SI = 0;
  VELMIRA_JSON_FIELDS(BFUserAuthServerKitchenDecoItemData, ID, SI)
};

struct BFUserAuthServerData {
  int64_t ts = 0;
  std::string UID;
  std::string CV = "0.0.0";
  int32_t CVN = 0;
  int32_t Gold = 0;
  int32_t Level = 0;
  int32_t Star = 0;
  int32_t Purchase = 0;
  int32_t CTic = 0;
  int64_t HMTS = 0;
  int64_t EMUHTC = 0;
  int32_t R01 = 0, R02 = 0, R03 = 0;
  int32_t BT01 = 0, BT02 = 0, BT03 = 0;
  int32_t W01 = 0, W02 = 0, W03 = 0, W04 = 0, W05 = 0, W06 = 0, W07 = 0, W08 = 0, W09 = 0, W10 = 0, W11 = 0, W12 = 0;
  int32_t SCS = 0;
  int32_t SCT = 0;
  int32_t SCNAUS = 0;
  int32_t SCTAUS = 0;
  int32_t AE = 0;
  int32_t OP01 = 0;
  int32_t KCDAUS = 0;
  std::vector<BFUserAuthServerMailItemData> ML;
  std::vector<BFUserAuthServerKitchenDecoItemData> KL;

  int32_t MailCount() const { return static_cast<int32_t>(ML.size()); }
  int32_t KitchenDecoCount() const { return static_cast<int32_t>(KL.size()); }
  const BFUserAuthServerMailItemData* GetMailAt(int32_t index) const;
  const BFUserAuthServerKitchenDecoItemData* GetKitchenDecoAt(int32_t index) const;
  // Both skip an entry whose id is present.
  bool AddMail(const BFUserAuthServerMailItemData& mail);
  bool AddKitchenDeco(const BFUserAuthServerKitchenDecoItemData& deco);

  // The record from outside is taken over only when its values could have come from a game:
  // no negative counts, weapons owned 0 or 1 times, mail texts that are decimal ids. Empty when
  // it is fit; otherwise what is wrong.
  std::string Validate() const;

  static BFUserAuthServerData FromAccount(const BFLocalData_Account& account);
  // The 36 values, the mailbox and the kitchen into the account; the mail badge is set when
  // mail came. Validate first.
  void ApplyTo(BFLocalData_Account& account) const;

  VELMIRA_JSON_FIELDS(BFUserAuthServerData, ts, UID, CV, CVN, Gold, Level, Star, Purchase, CTic, HMTS, EMUHTC, R01, R02,
                      R03, BT01, BT02, BT03, W01, W02, W03, W04, W05, W06, W07, W08, W09, W10, W11, W12, SCS, SCT,
                      SCNAUS, SCTAUS, AE, OP01, KCDAUS, ML, KL)
};
