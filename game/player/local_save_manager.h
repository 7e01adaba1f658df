#pragma once
// The store of the player's account on the device: the one live account, written as one
// scrambled JSON file ("Saves/userdb.orv" in the data folder) whenever it is dirty, read back at
// start-up, converted from the earlier game's "Saves/account.orv" when only that exists.
//
// The account is never lost to a failure of ours: writes replace the file atomically, the dirty
// flag is cleared only once a write succeeded, and a file that cannot be read (an empty one
// included) is moved aside ("userdb.orv.<n>.bad") before a new account starts, never
// overwritten. Loading writes nothing: the new account reaches the disk when the login makes it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/player/local_account.h"

// A save file the last load could not use, and what became of it.
struct BFDamagedSave {
  std::filesystem::path File;
  // Where it was moved; empty when it stays where it is.
  std::filesystem::path KeptAs;
  // Why it stays where it is; empty when it was moved.
  std::string WhyLeft;

  // One sentence for the player's notice and the log.
  std::string Describe() const;
};

// Why saving fails, as the first failed write of a failing streak found it.
struct BFSaveFailure {
  std::filesystem::path Folder;
  std::string Reason;

  std::string Describe() const;
};

class BFLocalSaveManager {
 public:
  static constexpr std::string_view SaveFolderName = "Saves";
  static constexpr std::string_view AccountFileName = "userdb";
  static constexpr std::string_view OldAccountFileName = "account";
  static constexpr std::string_view FileExtension = ".orv";
  static constexpr std::string_view KeptAsideExtension = ".bad";
  // "<name>.1.bad" to "<name>.999.bad": past that, a damaged file stays where it is.
  static constexpr int KeptAsideSlots = 999;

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
  // (serialization failures set neither); the first failure of a streak is logged, with
  // "dev_SaveLocalDataError", and kept in SaveFailure. Refused, with IsSaveError, while an
  // unreadable account file could not be moved aside.
  bool SaveNow();

  // Reads the account file (or converts the old one) into Account. Clears stale temporary
  // files of the save first. A file that cannot be used leaves an empty account live and is
  // described by DamagedSave; an account file is also moved aside (KeptAsidePath names it).
  // Nothing is written.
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
  // The saved bytes did not match their checksum: changed outside the game, not merely damaged.
  bool IsHackingLocalData() const { return m_IsHackingLocalData; }
  bool IsHackingTimeData() const { return m_IsHackingTimeData; }
  bool IsDiskFull() const { return m_IsDiskFull; }
  bool IsSaveError() const { return m_IsSaveError; }
  // The file the last load could not use; the intro's notice tells the player while it is set.
  const std::optional<BFDamagedSave>& DamagedSave() const { return m_DamagedSave; }
  // Where the last load moved an unreadable account file; empty when it moved none.
  const std::filesystem::path& KeptAsidePath() const { return m_KeptAsidePath; }
  // Why the last write failed; set while saving fails, cleared by a write that succeeds.
  const std::optional<BFSaveFailure>& SaveFailure() const { return m_SaveFailure; }

  static std::filesystem::path GetSaveFolderPath();
  static std::filesystem::path GetAccountFilePath();
  static std::filesystem::path GetOldAccountFilePath();

 private:
  // Undecodable covers an empty file and one whose checksum does not match.
  enum class ReadStatus { Ok, Missing, Undecodable, Unreadable };
  template <class T>
  ReadStatus ReadInto(const std::filesystem::path& path, std::string_view checksumKey, int32_t scrambleKey,
                      bool reportErrors, T& out);
  void CheckClock();
  // Moves the account file to the first free "<name>.<n>.bad" and records what became of it;
  // false when it stays where it is.
  bool KeepAside();
  // Logs and reports the first failed write of a streak; sets the flag the error calls for.
  void ReportWriteFailure(const std::filesystem::path& path, BFSaveFailure failure, int error);

  BFLocalData_Account m_Account;
  bool m_IsDirty = false;
  bool m_IsHackingLocalData = false;
  bool m_IsHackingTimeData = false;
  bool m_IsDiskFull = false;
  bool m_IsSaveError = false;
  // A failed serialization repeats every frame; its event is logged once per failing streak.
  bool m_SerializeFailureLogged = false;
  std::filesystem::path m_KeptAsidePath;
  std::optional<BFDamagedSave> m_DamagedSave;
  std::optional<BFSaveFailure> m_SaveFailure;
  // An unreadable account file that could not be moved aside is the only copy: nothing is written
  // over it for the rest of the run, whatever resets the account.
  bool m_AccountFileProtected = false;
};
