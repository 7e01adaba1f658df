#include "game/player/local_save_manager.h"

#include <cerrno>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/data_folder.h"
#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "game/core/app_environment.h"
#include "game/core/prefs.h"
#include "game/core/time_util.h"
#include "game/player/atomic_file.h"
#include "game/player/local_data_migrator.h"
#include "game/player/player_events.h"
#include "game/player/save_scrambler.h"

namespace {

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

std::string DeviceModelText() {
  std::string model = engine::Device::DeviceModel();
  return model.empty() ? "unknown" : model;
}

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
    std::error_code ec;
    std::filesystem::create_directories(GetSaveFolderPath(), ec);
    if (ec) engine::LogError("Save folder {} cannot be made: {}", GetSaveFolderPath().string(), ec.message());
  }
  m_Account.InitNewAccount();
}

void BFLocalSaveManager::Release() {
  Flush();
  ResetAccount();
}

void BFLocalSaveManager::ResetAccount() {
  m_IsDirty = false;
  m_IsHackingLocalData = false;
  m_IsHackingTimeData = false;
  m_IsDiskFull = false;
  m_IsSaveError = false;
  m_Account.Reset();
}

bool BFLocalSaveManager::SaveIfDirty() {
  if (!m_IsDirty) return true;
  if (m_IsSaveError || m_IsDiskFull) return false;
  if (!SaveNow()) return false;
  m_IsDirty = false;
  return true;
}

bool BFLocalSaveManager::SaveNow() {
  if (m_AccountFileProtected) {
    m_IsSaveError = true;
    return false;
  }
  return WriteRecord(m_Account, GetAccountFilePath(), {}, SaveCipherKeys::SaveScrambleKey(), false);
}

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
  BFSaveScrambler::Scramble(std::span<char>(text.data(), text.size()), scrambleKey);

  BFAtomicFile::Result result;
  if (path.empty()) {
    result = {ENOENT, "data folder"};
  } else {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    result = BFAtomicFile::Write(path, text);
  }
  if (!result.Ok()) {
    const std::string message = result.Message();
    engine::LogError("Save file {} was not written: {}", path.string(), message);
    BFPlayerEvents::Log("dev_SaveLocalDataError", {{"UserID", m_Account.UserData.UserID},
                                                   {"Version", BFAppEnvironment::AppVersion},
                                                   {"Permission", TrueFalse(BFAppEnvironment::HasStoragePermission)},
                                                   {"Exception", "IOException"},
                                                   {"Message", message},
                                                   {"SavePath", path.string()},
                                                   {"DeviceModel", DeviceModelText()}});
    // Known by the error code, whatever the system's message says.
    if (result.Error == ENOSPC || result.Error == EDQUOT)
      m_IsDiskFull = true;
    else
      m_IsSaveError = true;
    return false;
  }
  if (!checksumKey.empty()) {
    BFPrefs::SetInt(checksumKey, SaveChecksum::ByteSum(std::span<const uint8_t>(
                                     reinterpret_cast<const uint8_t*>(text.data()), text.size())));
    BFPrefs::Save();
  }
  return true;
}

template <class T>
BFLocalSaveManager::ReadStatus BFLocalSaveManager::ReadInto(const std::filesystem::path& path,
                                                            std::string_view checksumKey, int32_t scrambleKey,
                                                            bool reportErrors, T& out) {
  if (path.empty()) return ReadStatus::Missing;
  std::vector<char> bytes;
  BFAtomicFile::Result result = BFAtomicFile::Read(path, bytes);
  if (!result.Ok()) {
    if (result.Error == ENOENT) return ReadStatus::Missing;
    if (reportErrors) LogLoadError(path, "IOException", result.Message());
    return ReadStatus::Unreadable;
  }
  if (bytes.empty()) return ReadStatus::Missing;
  if (!checksumKey.empty()) {
    int32_t stored = BFPrefs::GetIntOr(checksumKey, -1);
    auto sum =
        SaveChecksum::ByteSum(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (stored != -1 && stored != sum) {
      m_IsHackingLocalData = true;
      return ReadStatus::Undecodable;
    }
  }
  BFSaveScrambler::Scramble(std::span<char>(bytes.data(), bytes.size()), scrambleKey);
  engine::Json json;
  engine::JsonResult parsed = engine::ParseJson(std::string_view(bytes.data(), bytes.size()), json);
  std::string_view kind = "FormatException";
  T record{};
  if (parsed) {
    parsed = engine::FromJsonValue(json, record);
    kind = "SerializationException";
  }
  if (!parsed) {
    if (reportErrors) {
      m_IsHackingLocalData = true;
      LogLoadError(path, kind, parsed.error);
    }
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

template std::optional<BFLocalData_Account> BFLocalSaveManager::ReadRecord(const std::filesystem::path&,
                                                                           std::string_view, int32_t, bool);
template std::optional<BFLocalData_Account_Old> BFLocalSaveManager::ReadRecord(const std::filesystem::path&,
                                                                               std::string_view, int32_t, bool);
template bool BFLocalSaveManager::WriteRecord(const BFLocalData_Account&, const std::filesystem::path&,
                                              std::string_view, int32_t, bool);

void BFLocalSaveManager::CheckClock() {
  const int64_t last = m_Account.OnlyClientData.LastLoginGlobalUtcNowTimeSec;
  if (last == 0) return;
  m_IsHackingTimeData = BFTimeUtil::UtcNowSeconds() < last;
  if (m_IsHackingTimeData)
    BFPlayerEvents::Log("dev_HackingTimeData",
                        {{"ID", m_Account.UserData.UserID}, {"Version", BFAppEnvironment::AppVersion}});
}

bool BFLocalSaveManager::KeepAside() {
  const std::filesystem::path path = GetAccountFilePath();
  std::error_code ec;
  BFAtomicFile::Result result{ENOENT, "move aside"};
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = path;
    aside += fmt::format(".{}{}", n, KeptAsideExtension);
    if (std::filesystem::exists(aside, ec) || ec) continue;
    result = BFAtomicFile::MoveAside(path, aside);
    if (!result.Ok()) break;
    m_KeptAsidePath = aside;
    engine::LogWarning("The unreadable save was kept as {}", aside.string());
    return true;
  }
  engine::LogError("The unreadable save {} could not be kept aside: {}", path.string(), result.Message());
  return false;
}

void BFLocalSaveManager::LoadAccount() {
  m_Account.Reset();
  m_KeptAsidePath.clear();
  const std::filesystem::path accountPath = GetAccountFilePath();
  if (!accountPath.empty()) BFAtomicFile::RemoveStaleTemps(accountPath);
  const int32_t key = SaveCipherKeys::SaveScrambleKey();

  ReadStatus status = ReadStatus::Missing;
  std::error_code ec;
  if (!accountPath.empty() && std::filesystem::exists(accountPath, ec)) {
    BFLocalData_Account account;
    status = ReadInto(accountPath, {}, key, true, account);
    if (status == ReadStatus::Ok) {
      m_Account = std::move(account);
      CheckClock();
    }
  } else {
    BFLocalData_Account_Old old;
    // The old file is only read: a damaged one is left where it is, and the account file made
    // after it does not touch it.
    if (ReadInto(GetOldAccountFilePath(), {}, key, true, old) == ReadStatus::Ok) {
      m_Account = BFLocalDataMigrator::Migrate(old);
      CheckClock();
    }
  }

  const bool unreadableAccountFile = status == ReadStatus::Undecodable || status == ReadStatus::Unreadable;
  if (unreadableAccountFile && !KeepAside()) {
    m_Account.Reset();
    m_AccountFileProtected = true;
    m_IsSaveError = true;
    return;
  }
  if (m_IsHackingLocalData) {
    BFPlayerEvents::Log("dev_HackingLocalData",
                        {{"ID", m_Account.UserData.UserID}, {"Version", BFAppEnvironment::AppVersion}});
    ResetAccount();
    m_IsHackingLocalData = true;
    SaveNow();
  } else if (unreadableAccountFile) {
    m_Account.Reset();
  }
}
