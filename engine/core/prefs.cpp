/*
 * Keeps typed key/value preferences in memory and mirrors them to one JSON file. The first read or
 * change loads that file; changes then stay in memory until Save is called. Getters go through
 * Find and setters through Store, which both make sure of the load first. Loading sets aside a
 * file it cannot fully use, and if that fails it sets m_SaveBlocked so that Save leaves the
 * original alone. Save writes a temporary file and renames it over the old one, so an interrupted
 * save does not leave a half-written file under the real name.
 */
#include "engine/core/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/core/base64.h"
#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each value is tagged with its kind so that 1 and 1.0 stay an int and a float:
//   {"Volume":{"float":0.5},"Seen":{"int":1},"Name":{"string":"..."}}
constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";

// The running engine's store, so each run (each test) starts from the disk; a process-wide one
// for tools and tests that run no engine.
std::unique_ptr<Prefs>& CurrentSlot() {
  // Returns a reference to the slot itself, so callers can fill or empty it. The choice is made on
  // each call, so the store in use changes when an engine starts or stops being current.
  if (Engine* engine = Engine::TryCurrent()) return engine->PrefsSlot();
  static std::unique_ptr<Prefs> withoutEngine;
  return withoutEngine;
}

// What Save's mkstemp makes beside the file: "<name>.tmp." and six letters or digits.
bool IsOwnTemporaryName(std::string_view name, std::string_view file) {
  constexpr std::string_view kTemp = ".tmp.";
  // The exact length is checked first, which keeps the substr calls below in range. For the file
  // "p.json" only names of 6 + 5 + 6 = 17 characters pass, such as "p.json.tmp.a1B2c3". The match
  // is strict because matching files are deleted.
  if (name.size() != file.size() + kTemp.size() + 6) return false;
  if (name.substr(0, file.size()) != file || name.substr(file.size(), kTemp.size()) != kTemp) return false;
  for (char c : name.substr(file.size() + kTemp.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// One setting for the whole process, shared by all stores; it stays in force until it is set
// again.
Prefs::SaveFault& Fault() {
  static Prefs::SaveFault fault = Prefs::SaveFault::None;
  return fault;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// JSON has no literals for NaN or the infinities, so these become strings that FloatFromJson turns
// back.
Json FloatToJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return ToJsonValue(value);
}

std::optional<float> FloatFromJson(const Json& j) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  float f = 0;
  if (!FromJsonValue(j, f)) return std::nullopt;
  return f;
}

// write may take only part of the data, so the loop carries on from the bytes already accepted,
// and it retries when a signal interrupts it. On failure errno is left for the caller to report.
bool WriteAll(int fd, std::string_view data) {
  size_t written = 0;
  while (written < data.size()) {
    ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

// A rename is recorded in the folder, so the folder needs its own flush for the new name to
// survive a power cut.
bool SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  int saved = errno;
  ::close(fd);
  // close may overwrite errno, and the caller reports the error left by fsync.
  errno = saved;
  return ok;
}

}  // namespace

// Decodes each sequence and checks the resulting code point, not just the bit patterns. E2 82 AC
// has length 3 and builds 0x2, 0x82, then 0x20AC, which is above the minimum 0x800 and accepted.
// Empty text is valid.
bool IsValidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t minimum = 0;
    if ((c & 0xE0) == 0xC0) {
      length = 2, code = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, code = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, code = c & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    // Rejects a sequence cut off at the end, and keeps the loop below from reading past the text.
    if (i + length > n) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (s[i + k] & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, which needs one byte, not two.
    // Values past 0x10FFFF and the surrogate range are not characters either.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

Prefs::Prefs(fs::path file) : m_File(std::move(file)) {}

// Creates the store on first use. Without a data folder it gets an empty path: values then work in
// memory, but Save returns false.
Prefs& Prefs::Current() {
  auto& slot = CurrentSlot();
  if (!slot) {
    DataFolderResult folder = DataFolder::Ensure();
    if (!folder.Ok()) {
      LogError("preferences are kept in memory only: {}", folder.error);
      slot = std::make_unique<Prefs>(fs::path{});
    } else {
      slot = std::make_unique<Prefs>(folder.path / kFileName);
    }
  }
  return *slot;
}

// Drops changes that were not saved and invalidates references obtained from Current; the next
// call to Current builds a new store.
void Prefs::ResetCurrent() { CurrentSlot().reset(); }

void Prefs::SetSaveFaultForTests(SaveFault fault) { Fault() = fault; }

void Prefs::EnsureLoaded() {
  if (m_Loaded) return;
  // Set before loading, so a load that fails is not tried again on every access.
  m_Loaded = true;
  if (!m_File.empty()) Load();
}

// A save that was killed part-way leaves its temporary file; nothing else would remove it.
void Prefs::RemoveStaleTemporaryFiles() {
  const std::string file = m_File.filename().string();
  std::error_code ec;
  // Paths are collected first and removed afterwards, so the folder does not change while it is
  // being iterated.
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(m_File.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (IsOwnTemporaryName(it->path().filename().string(), file) && it->is_regular_file(typeError))
      stale.push_back(it->path());
  }
  for (const fs::path& path : stale) {
    std::error_code removeError;
    // remove returns false without an error when the file has already gone, and then nothing is
    // logged.
    if (fs::remove(path, removeError))
      LogInfo("removed \"{}\", left by an unfinished save of the preferences", path.string());
    else if (removeError)
      LogWarning("cannot remove \"{}\": {}", path.string(), removeError.message());
  }
}

// A missing file means empty preferences and saving stays allowed. A file that cannot be read,
// parsed or used as an object goes to KeepDamagedFile. An object with some bad entries keeps its
// good ones, and the file is copied instead of moved.
void Prefs::Load() {
  RemoveStaleTemporaryFiles();
  FileRead read = ReadRegularFile(m_File);
  if (!read) {
    if (read.fault == FileRead::Fault::Missing) return;  // first start
    KeepDamagedFile(fmt::format("it {}", read.error));
    return;
  }
  Json root;
  if (JsonResult parsed = ParseJson(read.bytes, root); !parsed) {
    KeepDamagedFile(parsed.error);
    return;
  }
  if (!root.is_object()) {
    KeepDamagedFile(fmt::format("holds {} instead of an object", root.type_name()));
    return;
  }
  size_t bad = 0;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const Json& entry = it.value();
    // Exactly one tag is allowed: {"int":1,"float":1} is counted as bad, since its kind would be
    // ambiguous.
    bool ok = entry.is_object() && entry.size() == 1;
    if (ok) {
      const std::string& tag = entry.begin().key();
      const Json& value = entry.begin().value();
      if (tag == kIntTag) {
        std::int32_t i = 0;
        ok = FromJsonValue(value, i).Ok();
        if (ok) m_Values.insert_or_assign(it.key(), i);
      } else if (tag == kFloatTag) {
        std::optional<float> f = FloatFromJson(value);
        ok = f.has_value();
        if (ok) m_Values.insert_or_assign(it.key(), *f);
      } else if (tag == kStringTag) {
        ok = value.is_string();
        if (ok) m_Values.insert_or_assign(it.key(), value.get<std::string>());
      } else {
        ok = false;
      }
    }
    if (!ok) ++bad;
  }
  if (bad > 0) {
    // The readable values stay; the original keeps the others for whoever repairs it.
    LogWarning("preferences file \"{}\": {} unreadable value(s) skipped", m_File.string(), bad);
    std::string keep = m_File.string() + ".damaged";
    fs::path aside;
    for (int n = 1; n <= 100 && aside.empty(); ++n) {
      // Tries ".damaged", then ".damaged.2" up to ".damaged.100", so earlier copies are not
      // overwritten.
      fs::path candidate = n == 1 ? fs::path(keep) : fs::path(fmt::format("{}.{}", keep, n));
      std::error_code ec;
      if (!fs::exists(candidate, ec) && !ec) aside = candidate;
    }
    std::error_code ec;
    if (aside.empty()) {
      // Having no free name is turned into an error, so it takes the same path as a failed copy.
      ec = std::make_error_code(std::errc::file_exists);
    } else {
      fs::copy_file(m_File, aside, ec);
    }
    if (ec) {
      LogError("cannot keep a copy of the preferences file \"{}\": {}; it will not be overwritten", m_File.string(),
               ec.message());
      // The skipped values now exist only in the original, and a save would erase them.
      m_SaveBlocked = true;
    } else {
      LogWarning("a copy of the preferences file was kept as \"{}\"", aside.string());
    }
  }
}

// Moves the whole file aside, which frees its name for the next Save. If it cannot be moved, the
// preferences still work in memory but saving is blocked.
void Prefs::KeepDamagedFile(std::string_view reason) {
  m_Values.clear();
  LogWarning("preferences file \"{}\" is damaged ({}); starting with empty preferences", m_File.string(), reason);
  std::string keep = m_File.string() + ".damaged";
  for (int n = 1; n <= 100; ++n) {
    fs::path aside = n == 1 ? fs::path(keep) : fs::path(fmt::format("{}.{}", keep, n));
    std::error_code ec;
    // A name whose existence cannot be checked is treated as taken.
    if (fs::exists(aside, ec) || ec) continue;
    // rename() replaces silently; the check above keeps earlier damaged files too.
    if (::rename(m_File.c_str(), aside.c_str()) == 0) {
      LogWarning("the damaged preferences file was kept as \"{}\"", aside.string());
      return;
    }
    LogError("cannot move the damaged preferences file \"{}\" aside: {}; it will not be overwritten", m_File.string(),
             ErrnoText(errno));
    m_SaveBlocked = true;
    return;
  }
  LogError("too many damaged preferences files beside \"{}\"; it will not be overwritten", m_File.string());
  m_SaveBlocked = true;
}

// Returns null for an unknown key. Use the pointer before the next change to the store, which may
// replace or remove the value.
const Prefs::Value* Prefs::Find(std::string_view key) {
  EnsureLoaded();
  auto it = m_Values.find(key);
  return it == m_Values.end() ? nullptr : &it->second;
}

// Changes memory only. A rejected key or text leaves the previous value in place.
bool Prefs::Store(std::string_view key, Value value) {
  if (!IsValidUtf8(key)) {
    LogError("preference key is not valid UTF-8; value not stored");
    return false;
  }
  if (const auto* s = std::get_if<std::string>(&value); s && !IsValidUtf8(*s)) {
    LogError("preference \"{}\": text is not valid UTF-8; value not stored", key);
    return false;
  }
  // Loading must come first: a later load would put the file's value over the new one.
  EnsureLoaded();
  m_Values.insert_or_assign(std::string(key), std::move(value));
  return true;
}

bool Prefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void Prefs::DeleteKey(std::string_view key) {
  // Without this, a later load would bring the deleted key back.
  EnsureLoaded();
  if (auto it = m_Values.find(key); it != m_Values.end()) m_Values.erase(it);
}

void Prefs::DeleteAll() {
  EnsureLoaded();
  m_Values.clear();
}

bool Prefs::SetInt(std::string_view key, std::int32_t value) { return Store(key, value); }
bool Prefs::SetFloat(std::string_view key, float value) { return Store(key, value); }
bool Prefs::SetString(std::string_view key, std::string_view value) { return Store(key, std::string(value)); }
// Bytes share the string kind, so GetString on such a key returns the Base64 text.
bool Prefs::SetBytes(std::string_view key, std::span<const std::uint8_t> value) {
  return Store(key, Base64Encode(value));
}

// Kinds are not converted: if the key holds the float 1.0, GetInt(key, 7) returns 7. The other
// getters treat a mismatch like a missing key too.
std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  const Value* v = Find(key);
  const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const Value* v = Find(key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Value* v = Find(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

std::optional<std::vector<std::uint8_t>> Prefs::GetBytes(std::string_view key) {
  const Value* v = Find(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  if (!s) return std::nullopt;
  return Base64Decode(*s);
}

bool Prefs::Save() {
  EnsureLoaded();  // never write over values that were not read yet
  if (m_File.empty()) {
    LogError("preferences not saved: no data folder");
    return false;
  }
  if (m_SaveBlocked) {
    LogError("preferences not saved: \"{}\" could not be read or moved aside", m_File.string());
    return false;
  }

  Json root = Json::object();
  for (const auto& [key, value] : m_Values) {
    Json entry = Json::object();
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      entry[kIntTag] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
      entry[kFloatTag] = FloatToJson(*f);
    } else {
      entry[kStringTag] = std::get<std::string>(value);
    }
    root[key] = std::move(entry);
  }
  std::string text = root.dump();  // keys and texts were checked for UTF-8 when stored

  const fs::path folder = m_File.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The temporary file sits in the same folder because rename cannot cross file systems. mkstemp
  // replaces the six X characters in place, so pattern then holds the real name.
  std::string pattern = m_File.string() + ".tmp.XXXXXX";
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    LogError("preferences not saved: cannot create a file in \"{}\": {}", folder.string(), ErrnoText(errno));
    return false;
  }
  const fs::path temp = pattern;
  // The error code is passed in as a value because close and unlink may change errno. A descriptor
  // of -1 means already closed.
  auto fail = [&](std::string_view step, int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    LogError("preferences not saved to \"{}\": {} failed: {}", m_File.string(), step, ErrnoText(error));
    return false;
  };

  const SaveFault fault = Fault();
  if (fault == SaveFault::Write) {
    // Leaves a truly partial file, 20 bytes of a 40-byte text for example, before reporting the
    // simulated error.
    WriteAll(fd, std::string_view(text).substr(0, text.size() / 2));
    return fail("write", EIO);
  }
  if (!WriteAll(fd, text)) return fail("write", errno);
  if (fault == SaveFault::Sync) return fail("flush", EIO);
  // The data must reach the disk before the rename; otherwise a crash could leave the real name
  // pointing at incomplete contents.
  if (::fsync(fd) != 0) return fail("flush", errno);
  int closed = ::close(fd);
  // Cleared before the result is checked, so that fail does not close the descriptor a second
  // time.
  fd = -1;
  if (closed != 0) return fail("close", errno);
  if (fault == SaveFault::Rename) return fail("rename", EIO);
  if (::rename(temp.c_str(), m_File.c_str()) != 0) return fail("rename", errno);
  // The new file is already in place here, so there is no temporary file to remove. False means
  // only that the rename may not survive a power cut.
  if (!SyncFolder(folder)) {
    LogError("preferences written to \"{}\" but the folder could not be flushed: {}", m_File.string(),
             ErrnoText(errno));
    return false;
  }
  return true;
}

}  // namespace engine
