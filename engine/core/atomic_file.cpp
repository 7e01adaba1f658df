/*
 * Writes and reads whole files through POSIX calls and reports a failure as the failed step's name
 * plus an errno. Write fills a sibling file named by TempPath, and the rename over the target is
 * its last step that can fail; Read takes regular files up to kMaxReadFileBytes. The steps a test
 * can fail ask Injected first, before the real call runs. The hook is one process-wide value
 * without a lock, and the temporary name is fixed per target, so two writes to one path must not
 * overlap.
 */
#include "engine/core/atomic_file.h"
#include "engine/core/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace engine {

namespace {

// A function-local static is built on first use, so the hook exists even for calls made while
// other statics are being set up.
AtomicFile::FaultHook& Hook() {
  static AtomicFile::FaultHook hook;
  return hook;
}

// The injected error of the step, if any.
int Injected(std::string_view step) { return Hook() ? Hook()(step) : 0; }

AtomicFile::Result Fail(int error, std::string step) { return {error, std::move(step)}; }

// Owns one descriptor and closes it on every way out of a function; a negative number means there
// is nothing to close.
class Fd {
 public:
  explicit Fd(int fd) : m_Fd(fd) {}
  ~Fd() {
    if (m_Fd >= 0) ::close(m_Fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return m_Fd; }
  // Closing reports the last write-back errors on some file systems, so it is checked.
  int Close() {
    // The member becomes -1 before the close, so the destructor cannot close the same number again
    // once it may belong to another file.
    int fd = std::exchange(m_Fd, -1);
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int m_Fd;
};

constexpr std::string_view kTempSuffix = ".tmp";

}  // namespace

std::string AtomicFile::Result::Message() const {
  if (Ok()) return {};
  return fmt::format("{}: {}", Step, std::generic_category().message(Error));
}

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  // += appends without a separator: "save.json" becomes "save.json.tmp" in the same folder, which
  // keeps both names on one file system as rename needs.
  temp += kTempSuffix;
  return temp;
}

void AtomicFile::RemoveStaleTemps(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(TempPath(path), ec);
}

AtomicFile::Result AtomicFile::Write(const std::filesystem::path& path, std::span<const char> bytes) {
  const std::filesystem::path temp = TempPath(path);
  if (int e = Injected("open")) return Fail(e, "open");
  // O_TRUNC drops what an unfinished write left under this name. The owner-only mode ends up on
  // the target, since the rename brings this file's mode along.
  Fd file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (file.Get() < 0) return Fail(errno, "open");

  // Every failure once the temporary file exists goes through here. The errno arrives by value, so
  // removing the file cannot overwrite it.
  auto abandon = [&](int error, std::string step) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return Fail(error, std::move(step));
  };

  size_t done = 0;
  // write may take fewer bytes than asked: if 4 of 10 go out, the next round sends 6 from offset
  // 4. An empty span skips the loop and yields an empty file.
  while (done < bytes.size()) {
    if (int e = Injected("write")) return abandon(e, "write");
    ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal came before any byte was taken, so the same chunk is tried again.
      if (errno == EINTR) continue;
      return abandon(errno, "write");
    }
    done += static_cast<size_t>(n);
  }
  if (int e = Injected("fsync")) return abandon(e, "fsync");
  // The data and the length, which is all a reader needs; the other metadata may wait.
  if (::fdatasync(file.Get()) != 0) return abandon(errno, "fsync");
  if (int e = Injected("close")) return abandon(e, "close");
  if (int e = file.Close()) return abandon(e, "close");
  if (int e = Injected("rename")) return abandon(e, "rename");
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(errno, "rename");

  // The new file is in place; flushing the folder makes the rename itself durable. Either file
  // is whole, so a failed folder flush has nothing to undo.
  (void)Injected("sync folder");
  std::filesystem::path folder = path.parent_path();
  // A bare file name has no parent path; its folder is the current one.
  if (folder.empty()) folder = ".";
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
  return {};
}

AtomicFile::Result AtomicFile::Read(const std::filesystem::path& path, std::vector<char>& bytes) {
  // A failure part way leaves the bytes read so far in here, so only Ok() tells whether the
  // content counts.
  bytes.clear();
  if (int e = Injected("read")) return Fail(e, "read");
  // Non-blocking, so a FIFO in the file's place is refused instead of waited on.
  Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) return Fail(errno, "open");
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return Fail(errno, "stat");
  if (S_ISDIR(info.st_mode)) return Fail(EISDIR, "open");
  if (!S_ISREG(info.st_mode)) return Fail(EINVAL, "open (not a regular file)");
  // Checked before the reserve, so an oversized file is refused without allocating for it.
  if (static_cast<std::uint64_t>(info.st_size) > kMaxReadFileBytes) return Fail(EFBIG, "size");
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno, "read");
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (bytes.size() > kMaxReadFileBytes) return Fail(EFBIG, "read");  // grew while being read
  }
  return {};
}

AtomicFile::Result AtomicFile::MakeFolder(const std::filesystem::path& folder) {
  if (int e = Injected("make folder")) return Fail(e, "make folder");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Fail(ec.value(), "make folder");
  return {};
}

AtomicFile::Result AtomicFile::MoveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (int e = Injected("move aside")) return Fail(e, "move aside");
  // rename replaces an existing file without an error, so the caller has to make sure that `to` is
  // free.
  if (::rename(from.c_str(), to.c_str()) != 0) return Fail(errno, "move aside");
  return {};
}

void AtomicFile::SetFaultHookForTests(FaultHook hook) { Hook() = std::move(hook); }

}  // namespace engine
