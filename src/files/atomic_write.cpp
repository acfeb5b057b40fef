#include "files/atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "files/errors.h"

namespace tessoly {

namespace {

constexpr char kScratchPrefix[] = ".tessoly-";
constexpr char kScratchSuffix[] = ".tmp";
constexpr int kMostLinks = 40;  // as the kernel's own limit: a loop of links ends

// Atomic, as the scratch files' counter: the live link writes on a thread of its own while the
// editor saves on the main one.
std::atomic<bool> waitForDisk = true;

[[noreturn]] void fail(int error, const std::string& name, bool folderMissing = false) {
  throw DosError(dosMessageForErrno(error, folderMissing), name);
}

bool allDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The process that made a scratch file, 0 when the name is none of this program's.
long scratchOwner(const std::string& fileName) {
  if (!isScratchFileName(fileName)) return 0;
  const std::size_t start = sizeof kScratchPrefix - 1;
  return std::strtol(fileName.c_str() + start, nullptr, 10);
}

// A killed write leaves its scratch file behind; the next write into that folder removes those
// whose process is gone. A live process's scratch file (another running copy) stays.
void removeDeadScratchFiles(const std::filesystem::path& folder) {
  DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!listing) return;
  std::vector<std::string> dead;
  while (const dirent* entry = ::readdir(listing)) {
    const long owner = scratchOwner(entry->d_name);
    if (owner <= 0 || owner == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH) dead.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  for (const std::string& fileName : dead) ::unlink((folder / fileName).c_str());
}

// A new scratch file in `folder`, created empty; errno is kept when it cannot be made.
std::filesystem::path createScratchIn(const std::filesystem::path& folder) {
  static std::atomic<unsigned> counter = 0;
  for (;;) {
    const std::filesystem::path candidate = folder / (kScratchPrefix + std::to_string(::getpid()) + "-" +
                                                      std::to_string(++counter) + kScratchSuffix);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return candidate;
    }
    if (errno != EEXIST) return {};
  }
}

// A scratch file outside the target's folder, for a write in place: in TMPDIR, or in the
// system's temporary folders when that one cannot take it.
std::filesystem::path createScratchElsewhere() {
  const char* chosen = std::getenv("TMPDIR");
  int error = 0;
  for (const char* folder : {chosen && *chosen ? chosen : "/tmp", "/tmp", "/var/tmp"}) {
    std::string pattern = std::string(folder) + "/tessoly-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd >= 0) {
      ::close(fd);
      return std::filesystem::path(buffer.data());
    }
    if (!error) error = errno;
  }
  errno = error;
  return {};
}

// Takes `size` bytes of disk for the file: 0, or the error (ENOSPC on a full disk). A file system
// that cannot reserve space says nothing.
int reserveSpace(int fd, off_t size) {
#if defined(__linux__)
  if (size > 0 && ::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
#else
  (void)fd;
  (void)size;
#endif
  return 0;
}

void syncFolder(const std::filesystem::path& folder) {
  if (!waitForDisk) return;
  // Makes a rename durable; a folder that cannot be synced is no failure of the write.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::filesystem::path followLinks(const std::filesystem::path& path) {
  std::filesystem::path reached = path;
  for (int step = 0; step < kMostLinks; ++step) {
    struct stat info {};
    if (::lstat(reached.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return reached;
    std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = ::readlink(reached.c_str(), buffer.data(), buffer.size());
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) return reached;
    const std::filesystem::path link(std::string(buffer.data(), static_cast<std::size_t>(length)));
    reached = link.is_absolute() ? link : reached.parent_path() / link;
  }
  return reached;
}

bool isScratchFileName(const std::string& fileName) {
  const std::string prefix = kScratchPrefix, suffix = kScratchSuffix;
  if (fileName.size() <= prefix.size() + suffix.size()) return false;
  if (fileName.compare(0, prefix.size(), prefix) != 0) return false;
  if (fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  const std::string middle = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
  const std::size_t dash = middle.find('-');
  return dash != std::string::npos && allDigits(middle.substr(0, dash)) && allDigits(middle.substr(dash + 1));
}

AtomicWrite::AtomicWrite(const std::filesystem::path& path, std::string name) : name_(std::move(name)) {
  std::error_code ignored;
  const std::filesystem::path reached = followLinks(path);
  target_ = std::filesystem::absolute(reached, ignored);
  if (target_.empty()) target_ = reached;
  const std::filesystem::path folder = target_.parent_path();

  struct stat info {};
  // Links that never reach a file (a loop) stay links: nothing is written.
  if (::lstat(target_.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) fail(ELOOP, name_);
  // The folder's permission would let a rename replace a file the user may not write.
  const bool exists = ::stat(target_.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) fail(EISDIR, name_);
  // A pipe, a device or a socket is no file to replace: a rename would put a plain file in its place.
  if (exists && !S_ISREG(info.st_mode)) throw DosError("Not a regular file", name_);
  if (exists && ::access(target_.c_str(), W_OK) != 0) fail(errno, name_);

  removeDeadScratchFiles(folder);
  scratch_ = createScratchIn(folder);
  if (!scratch_.empty()) return;
  const int error = errno;
  if (exists && (error == EACCES || error == EPERM)) {
    // The file may be written but its folder may not: the file is written in place.
    scratch_ = createScratchElsewhere();
    if (scratch_.empty()) {
      // No temporary folder takes the scratch file: the user's file is what they know of.
      const int scratchError = errno;
      fail(scratchError == ENOENT || scratchError == ENOTDIR ? EACCES : scratchError, name_);
    }
    inPlace_ = true;
    return;
  }
  fail(error, name_, error == ENOENT);
}

void setWaitForDisk(bool wait) { waitForDisk = wait; }

bool waitsForDisk() { return waitForDisk; }

AtomicWrite::~AtomicWrite() {
  if (!done_ && !scratch_.empty()) ::unlink(scratch_.c_str());
}

void AtomicWrite::commit() {
  if (inPlace_) {
    commitInPlace();
  } else {
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0) ::chmod(scratch_.c_str(), info.st_mode & 07777);
    if (::rename(scratch_.c_str(), target_.c_str()) != 0) fail(errno, name_);
    done_ = true;
    syncFolder(target_.parent_path());
  }
}

void AtomicWrite::commitInPlace() {
  const int from = ::open(scratch_.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) fail(errno, name_);
  const int to = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (to < 0) {
    const int error = errno;
    ::close(from);
    fail(error, name_);
  }
  // The whole new size is taken on the disk first, so that a full disk fails before the old
  // content is touched. A file system that cannot reserve space is written as before.
  int error = 0;
  struct stat scratchInfo {};
  if (::fstat(from, &scratchInfo) != 0) error = errno;
  if (!error) error = reserveSpace(to, scratchInfo.st_size);
  if (error) {
    ::close(from);
    ::close(to);
    fail(error, name_);
  }
  off_t at = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) error = errno;
      break;
    }
    ssize_t put = 0;
    while (put < got) {
      const ssize_t n = ::pwrite(to, buffer + put, static_cast<std::size_t>(got - put), at + put);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = n < 0 ? errno : ENOSPC;
        break;
      }
      put += n;
    }
    if (error) break;
    at += got;
  }
  if (!error && ::ftruncate(to, at) != 0) error = errno;
  if (!error && waitForDisk && ::fsync(to) != 0) error = errno;
  ::close(from);
  ::close(to);
  if (error) fail(error, name_);
  // The scratch file outside the folder goes with the destructor.
}

}  // namespace tessoly
