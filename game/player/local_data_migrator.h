#pragma once
// The earlier game's account, converted once into today's layout.
#include "game/player/local_account.h"

class BFChestCategory;

class BFLocalDataMigrator {
 public:
  // A new account holding what the old one still means today. The chest table (null: the one
  // loaded, if any) turns the old star chest index into star counters; `old`'s own star chest
  // values are converted in place.
  static BFLocalData_Account Migrate(BFLocalData_Account_Old& old, const BFChestCategory* chests = nullptr);
  static void CopyOldAccount(BFLocalData_Account_Old& old, BFLocalData_Account& account,
                             const BFChestCategory* chests = nullptr);
};
