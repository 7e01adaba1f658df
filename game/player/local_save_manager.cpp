/*
 * Moves the player's account between memory and a scrambled JSON file. Saving runs from
 * SaveIfDirty through SaveNow to WriteRecord; loading runs from LoadAccount through ReadInto and
 * turns to the earlier game's save when there is no account file. A failed write sets a flag that
 * holds back further tries by SaveIfDirty and leaves its reason in m_SaveFailure. An account file
 * that cannot be read is moved aside or, failing that, protected from being written over, and
 * m_DamagedSave tells which.
 */
#include "game/player/local_save_manager.h"

#include <cerrno>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/atomic_file.h"
#include "engine/core/data_folder.h"
#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "game/core/app_environment.h"
#include "game/core/prefs.h"
#include "game/core/time_util.h"
#include "game/player/local_data_migrator.h"
#include "game/player/player_events.h"
#include "game/player/save_scrambler.h"

namespace {

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

std::string DeviceModelText() {
  std::string model = engine::Device::DeviceModel();
  return model.empty() ? "unknown" : model;
}

// An empty path stands for "no data folder" and is passed on as such: ReadInto answers Missing for
// it, and WriteRecord reports a failure.
std::filesystem::path SaveFile(std::string_view name) {
  std::filesystem::path folder = BFLocalSaveManager::GetSaveFolderPath();
  if (folder.empty()) return {};
  return folder / fmt::format("{}{}", name, BFLocalSaveManager::FileExtension);
}

void LogLoadError(const std::filesystem::path& path, std::string_view kind, const std::string& message) {
  engine::LogError("Save file {} cannot be read ({}): {}", path.string(), kind, message);
  BFPlayerEvents::Log("dev_LoadLocalDataError", {{"Version", BFAppEnvironment::AppVersion},
                                                 {"Permission", TrueFalse(BFAppEnvironment::HasStoragePermission)},
                                                 {"Exception", std::string(kind)},
                                                 {"Path", path.string()},
                                                 {"Message", message}});
}

}  // namespace

// KeptAs decides the wording: it is filled only after a successful move, otherwise WhyLeft holds
// the reason.
std::string BFDamagedSave::Describe() const {
  if (!KeptAs.empty()) return fmt::format("The damaged save was kept as {}.", KeptAs.string());
  return fmt::format("The damaged save was left where it is, at {}: {}.", File.string(), WhyLeft);
}

std::string BFSaveFailure::Describe() const {
  if (Folder.empty()) return fmt::format("The account could not be written: {}.", Reason);
  return fmt::format("The account could not be written in {} ({}).", Folder.string(), Reason);
}

std::filesystem::path BFLocalSaveManager::GetSaveFolderPath() {
  engine::DataFolderResult folder = engine::DataFolder::Resolve();
  if (!folder.Ok()) return {};
  return folder.path / SaveFolderName;
}

std::filesystem::path BFLocalSaveManager::GetAccountFilePath() { return SaveFile(AccountFileName); }
std::filesystem::path BFLocalSaveManager::GetOldAccountFilePath() { return SaveFile(OldAccountFileName); }

void BFLocalSaveManager::Init() {
  if (engine::DataFolderResult folder = engine::DataFolder::Ensure(); !folder.Ok()) {
    engine::LogError("No data folder for the save: {}", folder.error);
  } else {
    // A folder that cannot be made is told by the first write that needs it, with its reason.
    engine::AtomicFile::MakeFolder(GetSaveFolderPath());
  }
  m_Account.InitNewAccount();
}

// Flush has to come first: ResetAccount clears the dirty flag and the account, and nothing would
// be left to write.
void BFLocalSaveManager::Release() {
  Flush();
  ResetAccount();
}

// Also lifts the disk-full and save-error flags, so SaveIfDirty may try again. The protection of a
// damaged file is not lifted here.
void BFLocalSaveManager::ResetAccount() {
  m_IsDirty = false;
  m_IsHackingLocalData = false;
  m_IsHackingTimeData = false;
  m_IsDiskFull = false;
  m_IsSaveError = false;
  m_Account.Reset();
}

// True means nothing is left to write. After a disk failure it returns false without touching the
// disk for as long as either error flag stands; the account stays dirty meanwhile.
bool BFLocalSaveManager::SaveIfDirty() {
  if (!m_IsDirty) return true;
  if (m_IsSaveError || m_IsDiskFull) return false;
  if (!SaveNow()) return false;
  m_IsDirty = false;
  return true;
}

// Writes whether or not the account is dirty and leaves the dirty flag alone; SaveIfDirty clears
// it on success.
bool BFLocalSaveManager::SaveNow() {
  if (m_AccountFileProtected) {
    const std::filesystem::path path = GetAccountFilePath();
    // Goes through the same report as a disk error, so the refusal sets m_IsSaveError and is told
    // once, not at every flush.
    ReportWriteFailure(
        path,
        {path.parent_path(),
         fmt::format("the damaged save {} stays in its place and is not written over", path.filename().string())},
        EEXIST);
    return false;
  }
  return WriteRecord(m_Account, GetAccountFilePath(), {}, SaveCipherKeys::SaveScrambleKey(), false);
}

// Sets one of the two flags on each call, but logs and stores only the first failure of a streak.
// WriteRecord ends the streak by clearing m_SaveFailure after a write that works.
void BFLocalSaveManager::ReportWriteFailure(const std::filesystem::path& path, BFSaveFailure failure, int error) {
  // Known by the error code, whatever the system's message says.
  if (error == ENOSPC || error == EDQUOT)
    m_IsDiskFull = true;
  else
    m_IsSaveError = true;
  // A folder that refuses one write refuses the next: the streak is told once.
  if (m_SaveFailure) return;
  engine::LogError("{}", failure.Describe());
  BFPlayerEvents::Log("dev_SaveLocalDataError", {{"UserID", m_Account.UserData.UserID},
                                                 {"Version", BFAppEnvironment::AppVersion},
                                                 {"Permission", TrueFalse(BFAppEnvironment::HasStoragePermission)},
                                                 {"Exception", "IOException"},
                                                 {"Message", failure.Reason},
                                                 {"SavePath", path.string()},
                                                 {"DeviceModel", DeviceModelText()}});
  m_SaveFailure = std::move(failure);
}

// The steps are: serialise, scramble, make the folder, write, then store the checksum. An empty
// checksumKey skips the last one. The result is true only when the file itself was written.
template <class T>
bool BFLocalSaveManager::WriteRecord(const T& record, const std::filesystem::path& path, std::string_view checksumKey,
                                     int32_t scrambleKey, bool prettyPrint) {
  std::string text;
  std::string failure;
  try {
    text = prettyPrint ? engine::ToJsonValue(record).dump(2) : engine::ToJsonValue(record).dump();
  } catch (const engine::Json::exception& e) {
    failure = e.what();
  }
  // Still empty when serialising threw, because text is assigned only from a finished dump.
  if (text.empty()) {
    // Nothing the disk did: no flag, the account stays dirty and the next flush tries again.
    if (!m_SerializeFailureLogged) {
      m_SerializeFailureLogged = true;
      engine::LogError("The account cannot be written as JSON: {}", failure);
      BFPlayerEvents::Log("dev_SaveLocalDataError", {{"Version", BFAppEnvironment::AppVersion},
                                                     {"Permission", TrueFalse(BFAppEnvironment::HasStoragePermission)},
                                                     {"Exception", "SerializationException"},
                                                     {"Message", failure},
                                                     {"SavePath", path.string()},
                                                     {"DeviceModel", DeviceModelText()}});
    }
    return false;
  }
  m_SerializeFailureLogged = false;
  // Works in place, so from here on text holds the bytes of the file and is no longer JSON.
  BFSaveScrambler::Scramble(std::span<char>(text.data(), text.size()), scrambleKey);

  if (path.empty()) {
    ReportWriteFailure(path, {{}, "there is no data folder"}, ENOENT);
    return false;
  }
  // The folder is made again on each write, since the attempt in Init may have failed or the
  // folder may have gone since.
  engine::AtomicFile::Result result = engine::AtomicFile::MakeFolder(path.parent_path());
  if (result.Ok()) result = engine::AtomicFile::Write(path, text);
  if (!result.Ok()) {
    ReportWriteFailure(path, {path.parent_path(), result.Message()}, result.Error);
    return false;
  }
  m_SaveFailure.reset();
  if (!checksumKey.empty()) {
    // Summed over the scrambled bytes, as they are on disk; ReadInto compares before it
    // unscrambles. It is stored only after the write, so a failed write leaves the sum of the
    // former file.
    BFPrefs::SetInt(checksumKey, SaveChecksum::ByteSum(std::span<const uint8_t>(
                                     reinterpret_cast<const uint8_t*>(text.data()), text.size())));
    BFPrefs::Save();
  }
  return true;
}

// Fills `out` only when the result is Ok; on any other status it is left untouched. Missing means
// there is no file or no folder, Unreadable that the system refused the read, Undecodable that the
// bytes were read but make no record.
template <class T>
BFLocalSaveManager::ReadStatus BFLocalSaveManager::ReadInto(const std::filesystem::path& path,
                                                            std::string_view checksumKey, int32_t scrambleKey,
                                                            bool reportErrors, T& out) {
  if (path.empty()) return ReadStatus::Missing;
  std::vector<char> bytes;
  engine::AtomicFile::Result result = engine::AtomicFile::Read(path, bytes);
  if (!result.Ok()) {
    if (result.Error == ENOENT) return ReadStatus::Missing;
    if (reportErrors) LogLoadError(path, "IOException", result.Message());
    return ReadStatus::Unreadable;
  }
  // The store never writes an empty file (writes replace the whole file at once): one is damage.
  if (bytes.empty()) {
    if (reportErrors) LogLoadError(path, "FormatException", "the file is empty");
    return ReadStatus::Undecodable;
  }
  if (!checksumKey.empty()) {
    int32_t stored = BFPrefs::GetIntOr(checksumKey, -1);
    auto sum =
        SaveChecksum::ByteSum(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // -1 is what an absent key yields, so a file without a stored sum passes.
    if (stored != -1 && stored != sum) {
      // Bytes that differ from what the game wrote were changed outside it: tampering, not damage.
      m_IsHackingLocalData = true;
      // Told even when reportErrors is false. The ID comes from the account in memory, not from
      // the file being read.
      engine::LogError("Save file {} does not match its checksum", path.string());
      BFPlayerEvents::Log("dev_HackingLocalData",
                          {{"ID", m_Account.UserData.UserID}, {"Version", BFAppEnvironment::AppVersion}});
      return ReadStatus::Undecodable;
    }
  }
  // The same call with the same key undoes what WriteRecord did; a different key would leave bytes
  // that are not the JSON written.
  BFSaveScrambler::Scramble(std::span<char>(bytes.data(), bytes.size()), scrambleKey);
  engine::Json json;
  engine::JsonResult parsed = engine::ParseJson(std::string_view(bytes.data(), bytes.size()), json);
  std::string_view kind = "FormatException";
  T record{};
  if (parsed) {
    parsed = engine::FromJsonValue(json, record);
    // Set before the result is checked, so a failed conversion is logged as SerializationException
    // and a failed parse keeps FormatException.
    kind = "SerializationException";
  }
  if (!parsed) {
    if (reportErrors) LogLoadError(path, kind, parsed.error);
    return ReadStatus::Undecodable;
  }
  out = std::move(record);
  return ReadStatus::Ok;
}

template <class T>
std::optional<T> BFLocalSaveManager::ReadRecord(const std::filesystem::path& path, std::string_view checksumKey,
                                                int32_t scrambleKey, bool reportErrors) {
  T record{};
  if (ReadInto(path, checksumKey, scrambleKey, reportErrors, record) != ReadStatus::Ok) return std::nullopt;
  return record;
}

// The template bodies live in this source file, so other sources can link only against the types
// listed here. The old account is listed for reading alone.
template std::optional<BFLocalData_Account> BFLocalSaveManager::ReadRecord(const std::filesystem::path&,
                                                                           std::string_view, int32_t, bool);
template std::optional<BFLocalData_Account_Old> BFLocalSaveManager::ReadRecord(const std::filesystem::path&,
                                                                               std::string_view, int32_t, bool);
template bool BFLocalSaveManager::WriteRecord(const BFLocalData_Account&, const std::filesystem::path&,
                                              std::string_view, int32_t, bool);

// Compares the clock with the last login held in the account, so it runs after a load has filled
// it. With a last login of 1000, a clock at 999 sets the flag and one at 1000 does not. A last
// login of 0 means there is nothing to compare.
void BFLocalSaveManager::CheckClock() {
  const int64_t last = m_Account.OnlyClientData.LastLoginGlobalUtcNowTimeSec;
  if (last == 0) return;
  m_IsHackingTimeData = BFTimeUtil::UtcNowSeconds() < last;
  if (m_IsHackingTimeData)
    BFPlayerEvents::Log("dev_HackingTimeData",
                        {{"ID", m_Account.UserData.UserID}, {"Version", BFAppEnvironment::AppVersion}});
}

// Moves the unreadable account file to the first free numbered name beside it and returns true
// once the place is free for a new save. On false the file is still where it was, and LoadAccount
// then blocks writing.
bool BFLocalSaveManager::KeepAside() {
  const std::filesystem::path path = GetAccountFilePath();
  BFDamagedSave damaged{path, {}, {}};
  std::error_code ec;
  for (int n = 1; n <= KeptAsideSlots; ++n) {
    std::filesystem::path aside = path;
    // += adds to the file name itself, where / would make a folder level. If .1 is taken, the next
    // try is .2.
    aside += fmt::format(".{}{}", n, KeptAsideExtension);
    // A name that cannot be checked counts as taken, so an earlier kept save is not put at risk.
    if (std::filesystem::exists(aside, ec) || ec) continue;
    if (engine::AtomicFile::Result moved = engine::AtomicFile::MoveAside(path, aside); !moved.Ok()) {
      damaged.WhyLeft = fmt::format("it could not be moved to {} ({})", aside.filename().string(), moved.Message());
      // A failed move ends the search; WhyLeft is then set, which keeps the "all places taken"
      // text below from replacing the real reason.
      break;
    }
    m_KeptAsidePath = aside;
    damaged.KeptAs = aside;
    engine::LogWarning("The unreadable save was kept as {}", aside.string());
    m_DamagedSave = std::move(damaged);
    return true;
  }
  if (damaged.WhyLeft.empty())
    damaged.WhyLeft = fmt::format("all {} places for damaged saves beside it ({}.1{} to {}.{}{}) are taken",
                                  KeptAsideSlots, path.filename().string(), KeptAsideExtension,
                                  path.filename().string(), KeptAsideSlots, KeptAsideExtension);
  engine::LogError("{}", damaged.Describe());
  m_DamagedSave = std::move(damaged);
  return false;
}

// Starts from a reset account and forgets what an earlier load reported, so a load that finds
// nothing readable ends with the reset account.
void BFLocalSaveManager::LoadAccount() {
  m_Account.Reset();
  m_KeptAsidePath.clear();
  m_DamagedSave.reset();
  const std::filesystem::path accountPath = GetAccountFilePath();
  if (!accountPath.empty()) engine::AtomicFile::RemoveStaleTemps(accountPath);
  const int32_t key = SaveCipherKeys::SaveScrambleKey();
  auto damaged = [](ReadStatus status) {
    return status == ReadStatus::Undecodable || status == ReadStatus::Unreadable;
  };

  std::error_code ec;
  // An account file that exists settles the load, even when it is damaged: the return below keeps
  // the old save from being read in its place.
  if (!accountPath.empty() && std::filesystem::exists(accountPath, ec)) {
    BFLocalData_Account account;
    // Read into a local account, so m_Account changes only after a complete success.
    const ReadStatus status = ReadInto(accountPath, {}, key, true, account);
    if (status == ReadStatus::Ok) {
      m_Account = std::move(account);
      CheckClock();
    } else if (damaged(status) && !KeepAside()) {
      // The only copy of the player's account: nothing is written over it for the rest of the run.
      m_AccountFileProtected = true;
    }
    return;
  }
  const std::filesystem::path oldPath = GetOldAccountFilePath();
  BFLocalData_Account_Old old;
  const ReadStatus status = ReadInto(oldPath, {}, key, true, old);
  if (status == ReadStatus::Ok) {
    // The migrated account is only in memory at this point; the old file stays as it was.
    m_Account = BFLocalDataMigrator::Migrate(old);
    CheckClock();
  } else if (damaged(status)) {
    // The account file made after it is another file: the old one is never moved or changed.
    m_DamagedSave = BFDamagedSave{oldPath, {}, "the earlier game's save is only ever read"};
    engine::LogError("{}", m_DamagedSave->Describe());
  }
}
