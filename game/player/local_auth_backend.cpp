/*
 * Runs sign-in and the reading and writing of records on worker threads, with an SQLite file as
 * the store. SignIn, WriteRecord and ReadRecord hand their work to Run, which returns a reply at
 * once; the worker finishes that reply later. Each record operation opens its own Database, so
 * workers meet only at the file's locks. The BFAuthProvider methods sit in front: they refuse when
 * nobody is signed in and otherwise pass the signed-in user's id to m_Backend.
 */
#include "game/player/local_auth_backend.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace {

// One connection per operation: the worker threads never share one.
class Database {
 public:
  // Nothing is thrown on failure: the reason lands in m_Error, and Statement then refuses to run.
  // The folder error in ec is dropped because a folder that is really missing makes the open below
  // fail with its own message.
  explicit Database(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // SQLite can hand back a handle even when the open fails; it carries the error text and still
    // has to be closed by the destructor.
    if (sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      m_Error = m_Db ? sqlite3_errmsg(m_Db) : "cannot open";
      return;
    }
    // Two workers can want the file at once. A locked file is waited for up to 2000 ms before the
    // call fails, and this is set before Exec because creating the table can meet a lock too.
    sqlite3_busy_timeout(m_Db, 2000);
    Exec("CREATE TABLE IF NOT EXISTS userdb (uid TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL)");
  }
  ~Database() { sqlite3_close(m_Db); }

  bool Ok() const { return m_Error.empty(); }
  const std::string& Error() const { return m_Error; }

  bool Write(const std::string& uid, const std::string& json) {
    // A second write for the same uid replaces the text instead of failing on the primary key. ?2
    // appears twice but is bound once.
    return Statement("INSERT INTO userdb (uid, json) VALUES (?1, ?2) ON CONFLICT(uid) DO UPDATE SET json = ?2", uid,
                     &json, nullptr);
  }
  bool Read(const std::string& uid, std::string& json) {
    // A uid without a row is no error: the step ends with SQLITE_DONE, the result is true and json
    // keeps what it held.
    return Statement("SELECT json FROM userdb WHERE uid = ?1", uid, nullptr, &json);
  }

 private:
  void Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &message) != SQLITE_OK) m_Error = message ? message : "exec failed";
    sqlite3_free(message);
  }

  // Values are bound, never pasted into the text.
  bool Statement(const char* sql, const std::string& uid, const std::string* json, std::string* out) {
    if (!Ok()) return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_Db, sql, -1, &statement, nullptr) != SQLITE_OK) {
      m_Error = sqlite3_errmsg(m_Db);
      return false;
    }
    // SQLITE_TRANSIENT makes SQLite take its own copy, and the explicit size means the text is not
    // cut at a zero byte.
    sqlite3_bind_text(statement, 1, uid.data(), static_cast<int>(uid.size()), SQLITE_TRANSIENT);
    if (json != nullptr)
      sqlite3_bind_text(statement, 2, json->data(), static_cast<int>(json->size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(statement);
    // uid is the primary key, so there is at most one row and no second step is needed. The column
    // text dies with the statement, hence the copy before the finalize.
    if (rc == SQLITE_ROW && out != nullptr) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      *out = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0))) : std::string();
      rc = SQLITE_DONE;
    }
    // Read before the finalize, while the connection's message still belongs to this step.
    if (rc != SQLITE_DONE) m_Error = sqlite3_errmsg(m_Db);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
  }

  sqlite3* m_Db = nullptr;
  std::string m_Error;
};

}  // namespace

// The refusal is a reply already finished, so callers handle it like any failure from the backend.
std::shared_ptr<BFAuthReply> BFAuthProvider::WriteCloudRecord(const std::string& json) {
  if (!IsSignedIn()) {
    auto reply = std::make_shared<BFAuthReply>();
    reply->Finish(false, "not signed in");
    return reply;
  }
  return m_Backend->WriteRecord(AuthUserId(), json);
}

std::string BFAuthProvider::AuthTypeName() const {
  switch (GetAuthType()) {
    case AuthType::AccountToken:
      return "AccountToken";
    case AuthType::GameService:
      return "GameService";
    case AuthType::Editor:
      break;
  }
  return "Editor";
}

std::shared_ptr<BFAuthReply> BFAuthProvider::ReadCloudRecord() {
  if (!IsSignedIn()) {
    auto reply = std::make_shared<BFAuthReply>();
    reply->Finish(false, "not signed in");
    return reply;
  }
  return m_Backend->ReadRecord(AuthUserId());
}

BFLocalAuthBackend::BFLocalAuthBackend(std::filesystem::path database, std::string userId)
    : m_Database(std::move(database)), m_UserId(std::move(userId)) {}

BFLocalAuthBackend::~BFLocalAuthBackend() { Drain(); }

// The threads are taken out under the lock but joined outside it, so Run can start new work during
// the wait. Work started after the swap is left to the next Drain.
void BFLocalAuthBackend::Drain() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(m_ThreadsMutex);
    threads.swap(m_Threads);
  }
  for (auto& t : threads) t.join();
}

// The caller and the worker share the reply, so it outlives whichever lets go first. The thread
// stays in m_Threads, even when finished, until Drain joins it; the workers use `this`, which is
// why the destructor drains.
template <class Work>
std::shared_ptr<BFAuthReply> BFLocalAuthBackend::Run(Work work) {
  auto reply = std::make_shared<BFAuthReply>();
  std::lock_guard lock(m_ThreadsMutex);
  m_Threads.emplace_back([reply, work = std::move(work)]() mutable { work(*reply); });
  return reply;
}

std::shared_ptr<BFAuthReply> BFLocalAuthBackend::SignIn() {
  return Run([this](BFAuthReply& reply) {
    // Read on the worker, not at the call: a test sets the flag before it calls SignIn. The write
    // and read flags work the same way.
    if (m_SignInFails) {
      reply.Finish(false, "sign-in refused");
      return;
    }
    // Set before Finish, so whoever sees the reply succeed also finds IsSignedIn true.
    m_SignedIn = true;
    reply.Finish(true, m_UserId);
  });
}

void BFLocalAuthBackend::SignOut() { m_SignedIn = false; }
bool BFLocalAuthBackend::IsSignedIn() const { return m_SignedIn; }
std::string BFLocalAuthBackend::AuthUserId() const { return m_SignedIn ? m_UserId : std::string(); }

std::shared_ptr<BFAuthReply> BFLocalAuthBackend::WriteRecord(const std::string& userId, const std::string& json) {
  // The id and the text are captured by value, because the caller's strings may be gone when the
  // worker runs.
  return Run([this, userId, json](BFAuthReply& reply) {
    if (m_WritesFail) {
      reply.Finish(false, "write refused");
      return;
    }
    Database db(m_Database);
    // Write also returns false when the open failed, so db.Error() covers both cases.
    const bool ok = db.Write(userId, json);
    if (!ok) engine::LogWarning("Cloud record write failed: {}", db.Error());
    reply.Finish(ok, ok ? std::string() : db.Error());
  });
}

std::shared_ptr<BFAuthReply> BFLocalAuthBackend::ReadRecord(const std::string& userId) {
  return Run([this, userId](BFAuthReply& reply) {
    if (m_ReadsFail) {
      reply.Finish(false, "read refused");
      return;
    }
    Database db(m_Database);
    std::string json;
    const bool ok = db.Read(userId, json);
    reply.Finish(ok, ok ? json : db.Error());
  });
}
