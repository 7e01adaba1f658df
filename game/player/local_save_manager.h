#pragma once
// The store of the player's account on the device: the one live account, written as one
// scrambled JSON file ("Saves/userdb.orv" in the data folder) whenever it is dirty, read back at
// start-up, converted from the earlier game's "Saves/account.orv" when only that exists.
//
// The account is never lost to a failure of ours: writes replace the file atomically, the dirty
// flag is cleared only once a write succeeded, and a file that cannot be read is moved aside
// ("userdb.orv.<n>.bad") before a new account starts, never overwritten.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/player/local_account.h"

class BFLocalSaveManager {
 public:
  static constexpr std::string_view SaveFolderName = "Saves";
  static constexpr std::string_view AccountFileName = "userdb";
  static constexpr std::string_view OldAccountFileName = "account";
  static constexpr std::string_view FileExtension = ".orv";
  static constexpr std::string_view KeptAsideExtension = ".bad";

  BFLocalSaveManager() = default;

  // Creates the save folder; starts a new (empty) account in memory.
  void Init();
  // Writes what is dirty, then resets like ResetAccount: the boot code calls it at tear-down, and
  // Flush when the application quits.
  void Release();
  // Clears every flag and resets the account in memory.
  void ResetAccount();

  void MarkDirty() { m_IsDirty = true; }
  // Writes the account when it is dirty and no error flag blocks saving; the dirty flag is
  // cleared only by a write that succeeded. True when nothing is left to write.
  bool SaveIfDirty();
  // The per-frame save, also run at quit and before Release.
  bool Flush() { return SaveIfDirty(); }
  // Writes the account now; true on success. A failed write sets IsDiskFull or IsSaveError
  // (serialization failures set neither) and logs "dev_SaveLocalDataError". Refused, with
  // IsSaveError, while an unreadable account file could not be moved aside.
  bool SaveNow();

  // Reads the account file (or converts the old one) into Account. Clears stale temporary
  // files of the save first. An unreadable file is moved aside, KeptAsidePath names it and a new
  // empty account is live; a file that reads but does not decode also sets IsHackingLocalData.
  void LoadAccount();

  // A record read from a save file; nothing when the file is missing, empty or unreadable.
  template <class T>
  std::optional<T> ReadRecord(const std::filesystem::path& path, std::string_view checksumKey, int32_t scrambleKey,
                              bool reportErrors);
  // Writes the record as the whole file; false on failure (flags set as for SaveNow).
  template <class T>
  bool WriteRecord(const T& record, const std::filesystem::path& path, std::string_view checksumKey,
                   int32_t scrambleKey, bool prettyPrint);

  void SetDiskFull() { m_IsDiskFull = true; }
  void ClearDiskFull() { m_IsDiskFull = false; }
  void SetSaveError() { m_IsSaveError = true; }
  void ClearSaveError() { m_IsSaveError = false; }

  BFLocalData_Account& Account() { return m_Account; }
  const BFLocalData_Account& Account() const { return m_Account; }
  bool IsDirty() const { return m_IsDirty; }
  bool IsHackingLocalData() const { return m_IsHackingLocalData; }
  bool IsHackingTimeData() const { return m_IsHackingTimeData; }
  bool IsDiskFull() const { return m_IsDiskFull; }
  bool IsSaveError() const { return m_IsSaveError; }
  // Where the last load moved an unreadable account file; empty when it moved none. The intro's
  // notice tells the player while it is set.
  const std::filesystem::path& KeptAsidePath() const { return m_KeptAsidePath; }

  static std::filesystem::path GetSaveFolderPath();
  static std::filesystem::path GetAccountFilePath();
  static std::filesystem::path GetOldAccountFilePath();

 private:
  enum class ReadStatus { Ok, Missing, Undecodable, Unreadable };
  template <class T>
  ReadStatus ReadInto(const std::filesystem::path& path, std::string_view checksumKey, int32_t scrambleKey,
                      bool reportErrors, T& out);
  void CheckClock();
  // Moves the account file to the first free "<name>.<n>.bad"; false when it could not.
  bool KeepAside();

  BFLocalData_Account m_Account;
  bool m_IsDirty = false;
  bool m_IsHackingLocalData = false;
  bool m_IsHackingTimeData = false;
  bool m_IsDiskFull = false;
  bool m_IsSaveError = false;
  // A failed serialization repeats every frame; its event is logged once per failing streak.
  bool m_SerializeFailureLogged = false;
  std::filesystem::path m_KeptAsidePath;
  // An unreadable account file that could not be moved aside is the only copy: nothing is written
  // over it for the rest of the run, whatever resets the account.
  bool m_AccountFileProtected = false;
};
