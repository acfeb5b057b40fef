#include "files/dos_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "files/atomic_write.h"
#include "files/errors.h"

namespace tessoly {

namespace {

std::string translated(const std::string& name) {
  std::string result = name;
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

bool isFolder(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether the folder that should hold `path` is missing, which turns "File not found" into
// "Path not found".
bool parentMissing(const std::filesystem::path& path) {
  const std::filesystem::path parent = path.parent_path();
  return !parent.empty() && !isFolder(parent);
}

// Raises the runtime's message for `error`, which an operation on `path` (the host's path of the
// program's file `name`) met.
[[noreturn]] void fail(int error, const std::filesystem::path& path, const std::string& name) {
  throw DosError(dosMessageForErrno(error, error == ENOENT && parentMissing(path)), name);
}

// Checks the fault seam for an operation on a named file, so that an injected failure names the
// file as a real one would.
void checkFaultOn(FileSystem& files, FileSystem::Operation operation, const std::string& name) {
  try {
    files.checkFault(operation);
  } catch (const DosError& error) {
    throw DosError(error.what(), name);
  }
}

int operationIndex(FileSystem::Operation operation) { return static_cast<int>(operation); }

int openFolder(const std::filesystem::path& folder) {
  return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The path a name finally reaches, with its folders' links and ".." resolved as far as they exist.
std::filesystem::path reachedPath(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path reached = followLinks(path);
  std::filesystem::path canonical = std::filesystem::weakly_canonical(reached, error);
  return error ? reached.lexically_normal() : canonical;
}

}  // namespace

FileSystem::~FileSystem() {
  if (folderLock_ >= 0) ::close(folderLock_);
}

void FileSystem::lockFolder() {
  if (folderLock_ >= 0) return;
  const int fd = openFolder(folder_);
  if (fd < 0) fail(errno, folder_, folder_.string());
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      ::close(fd);
      throw FolderInUse();
    }
    // A file system without locks (the browser's, where the page keeps one tab to a folder) holds
    // the folder by the open folder alone.
    if (error != ENOSYS && error != EINVAL && error != EOPNOTSUPP) {
      ::close(fd);
      fail(error, folder_, folder_.string());
    }
  }
  folderLock_ = fd;
}

bool folderLockedElsewhere(const std::filesystem::path& folder) {
  const int fd = openFolder(folder);
  if (fd < 0) return false;
  const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return locked;
}

std::filesystem::path FileSystem::hostPath(const std::string& name) const {
  if (name.empty()) throw DosError("Bad file name", name);
  const std::filesystem::path path(translated(name));
  return path.is_absolute() ? path : folder_ / path;
}

bool FileSystem::exists(const std::string& name) const {
  if (name.empty()) return false;
  struct stat info {};
  return ::stat(hostPath(name).c_str(), &info) == 0;
}

void FileSystem::remove(const std::string& name) {
  checkFaultOn(*this, Operation::Remove, name);
  const auto path = hostPath(name);
  if (::unlink(path.c_str()) != 0) fail(errno, path, name);
}

void FileSystem::rename(const std::string& from, const std::string& to) {
  checkFaultOn(*this, Operation::Rename, from);
  const auto source = hostPath(from);
  const auto target = hostPath(to);
  struct stat info {};
  if (::lstat(source.c_str(), &info) != 0) fail(errno, source, from);
  // DOS never renames over an existing file.
  if (::lstat(target.c_str(), &info) == 0) throw DosError("File already exists", to);
  if (::rename(source.c_str(), target.c_str()) != 0) fail(errno, target, to);
}

void FileSystem::replace(const std::string& from, const std::string& to) {
  checkFaultOn(*this, Operation::Rename, from);
  const auto source = hostPath(from);
  const auto target = hostPath(to);
  if (::rename(source.c_str(), target.c_str()) != 0) {
    const int error = errno;
    struct stat info {};
    if (::lstat(source.c_str(), &info) != 0) fail(error, source, from);
    fail(error, target, to);
  }
}

std::vector<std::uint8_t> FileSystem::readWholeFile(const std::string& name) {
  checkFaultOn(*this, Operation::Open, name);
  const auto path = hostPath(name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(errno, path, name);
  std::vector<std::uint8_t> bytes;
  try {
    checkFaultOn(*this, Operation::Read, name);
    std::uint8_t buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0) {
        if (errno == EINTR) continue;
        fail(errno, path, name);
      }
      if (got == 0) break;
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return bytes;
}

bool FileSystem::isReserved(const std::string& name) const {
  for (const std::string& reserved : reserved_)
    if (sameFile(name, reserved)) return true;
  return false;
}

void FileSystem::writeFileThrough(const std::string& name, const std::function<void(DosFile&)>& write,
                                  Reserved reserved) {
  if (reserved == Reserved::Refuse && isReserved(name)) throw DosError("Permission denied", name);
  AtomicWrite output(hostPath(name), name);
  const std::string scratchName = output.scratch().string();
  try {
    DosFile file(*this, scratchName);
    write(file);
    file.flush();
    file.close();
    checkFault(Operation::Rename);
    output.commit();
  } catch (const DosError& error) {
    // The user knows the file by its own name, not by the scratch file's. Whatever went wrong, the
    // scratch file goes with `output`, and the old file stays as it was.
    if (!error.fileName().empty() && error.fileName() != scratchName) throw;
    throw DosError(error.what(), name);
  }
}

std::string FileSystem::resolvedName(const std::string& name) const {
  const std::filesystem::path path = hostPath(name);
  const std::filesystem::path reached = followLinks(path);
  if (reached == path) return name;
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(reached, ignored);
  return (absolute.empty() ? reached : absolute).lexically_normal().string();
}

bool FileSystem::sameFile(const std::string& a, const std::string& b) const {
  const std::filesystem::path first = hostPath(a);
  const std::filesystem::path second = hostPath(b);
  std::error_code missing;
  if (std::filesystem::equivalent(first, second, missing)) return true;
  return reachedPath(first) == reachedPath(second) || first.lexically_normal() == second.lexically_normal();
}

std::uint64_t FileSystem::linkCount(const std::string& name) const {
  struct stat info {};
  if (::stat(hostPath(name).c_str(), &info) != 0) return 0;
  return info.st_nlink;
}

void FileSystem::writeFileAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                     Reserved reserved) {
  writeFileThrough(name, [&bytes](DosFile& file) { file.writeBytes(bytes); }, reserved);
}

void FileSystem::injectFault(Operation operation, int nth, std::string message) {
  faults_[operationIndex(operation)] = Fault{true, nth, std::move(message)};
}

void FileSystem::clearFaults() {
  for (auto& fault : faults_) fault = Fault{};
}

void FileSystem::checkFault(Operation operation) {
  if (killCountdown_ == 0 || (killCountdown_ > 0 && --killCountdown_ == 0)) throw ProcessKilled{};
  Fault& fault = faults_[operationIndex(operation)];
  if (!fault.armed || --fault.remaining > 0) return;
  fault.armed = false;
  throw DosError(fault.message);
}

DosFile::DosFile(FileSystem& files, const std::string& name, Access access)
    : files_(files), name_(name), access_(access) {
  checkFaultOn(files_, FileSystem::Operation::Open, name);
  const auto path = files_.hostPath(name);
  const int flags = access == Access::ReadOnly ? O_RDONLY : O_RDWR | O_CREAT;
  fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ < 0) fail(errno, path, name);
}

DosFile::~DosFile() { close(); }

void DosFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

namespace {

void requireOpen(int fd, const std::string& name) {
  if (fd < 0) throw DosError("Bad file name or number", name);
}

void requirePosition(std::int64_t position, const std::string& name) {
  if (position < 0) throw DosError("Bad record number", name);
}

}  // namespace

std::int64_t DosFile::length() const {
  requireOpen(fd_, name_);
  struct stat info {};
  if (::fstat(fd_, &info) != 0) throw DosError(dosMessageForErrno(errno, false), name_);
  return info.st_size;
}

std::vector<std::uint8_t> DosFile::readBytes(std::size_t count) {
  checkFaultOn(files_, FileSystem::Operation::Read, name_);
  requireOpen(fd_, name_);
  requirePosition(position_, name_);
  std::vector<std::uint8_t> bytes(count, 0);  // what lies past the end stays 0
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd_, bytes.data() + got, count - got, static_cast<off_t>(position_ + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw DosError(dosMessageForErrno(errno, false), name_);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  position_ += static_cast<std::int64_t>(got);
  if (got < count) eof_ = true;
  return bytes;
}

std::int16_t DosFile::readInt16() {
  const auto bytes = readBytes(2);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

void DosFile::writeBytes(const std::vector<std::uint8_t>& bytes) {
  checkFaultOn(files_, FileSystem::Operation::Write, name_);
  requireOpen(fd_, name_);
  if (access_ == Access::ReadOnly) throw DosError("Permission denied", name_);
  requirePosition(position_, name_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(position_ + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      position_ += static_cast<std::int64_t>(done);
      throw DosError(dosMessageForErrno(errno, false), name_);
    }
    if (n == 0) {
      position_ += static_cast<std::int64_t>(done);
      throw DosError("Disk full", name_);
    }
    done += static_cast<std::size_t>(n);
  }
  position_ += static_cast<std::int64_t>(done);
}

void DosFile::writeInt16(std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  writeBytes({static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)});
}

void DosFile::flush() {
  checkFaultOn(files_, FileSystem::Operation::Flush, name_);
  requireOpen(fd_, name_);
  if (waitsForDisk() && ::fsync(fd_) != 0) throw DosError(dosMessageForErrno(errno, false), name_);
}

}  // namespace tessoly
