/*
 * Maps the program's DOS-style file names onto host paths, runs the POSIX calls and turns each
 * errno into the runtime's message inside a DosError that names the file as the user knows it.
 * FileSystem resolves names against its folder and holds a fault seam: injectFault arms one
 * operation to fail at its nth check, and every operation checks the seam before touching the
 * disk. writeFileThrough writes into a temporary file beside the target, syncs it, carries over
 * the old file's permissions, renames it over the target and then syncs the folder. DosFile keeps
 * its own position for pread and pwrite and records a short read in eof_.
 */
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/errors.h"

namespace tessoly {

namespace {

// Only separators change: ".\alt.pal" becomes "./alt.pal", and the case and the rest of the name
// stay as they are.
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
  // A bare name has an empty parent, which counts as present: "a.pal" can only be "File not
  // found", while "sub/a.pal" with no folder sub is "Path not found".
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
    // The seam's DosError carries no file name, so it is thrown again with the name the operation
    // was given.
    files.checkFault(operation);
  } catch (const DosError& error) {
    throw DosError(error.what(), name);
  }
}

int operationIndex(FileSystem::Operation operation) { return static_cast<int>(operation); }

}  // namespace

// Any errno not listed here, EIO among them, becomes "Device I/O error".
std::string dosMessageForErrno(int error, bool folderMissing) {
  switch (error) {
    case ENOENT:
      return folderMissing ? "Path not found" : "File not found";
    case ENOTDIR:
      return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return "Permission denied";
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    case EEXIST:
      return "File already exists";
    case EXDEV:
      return "Rename across disks";
    case ENAMETOOLONG:
    case EINVAL:
      return "Bad file name";
    default:
      return "Device I/O error";
  }
}

std::filesystem::path FileSystem::hostPath(const std::string& name) const {
  // An empty name is refused before it could resolve to the folder itself.
  if (name.empty()) throw DosError("Bad file name", name);
  const std::filesystem::path path(translated(name));
  // Absolute paths are used as they are, which is how a FileSystem rooted at "/" takes the
  // writer's resolved paths; relative ones are joined to folder_.
  return path.is_absolute() ? path : folder_ / path;
}

bool FileSystem::exists(const std::string& name) const {
  // exists answers false for an empty name instead of letting hostPath throw.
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
  // The source is checked first, so a missing source is reported under its own name and not the
  // target's.
  if (::lstat(source.c_str(), &info) != 0) fail(errno, source, from);
  // DOS never renames over an existing file.
  if (::lstat(target.c_str(), &info) == 0) throw DosError("File already exists", to);
  if (::rename(source.c_str(), target.c_str()) != 0) fail(errno, target, to);
}

void FileSystem::replace(const std::string& from, const std::string& to) {
  checkFaultOn(*this, Operation::Rename, from);
  const auto source = hostPath(from);
  const auto target = hostPath(to);
  // Unlike rename, this overwrites the target. On failure the source is checked again: if it is
  // gone, the error names it, and otherwise it names the target.
  if (::rename(source.c_str(), target.c_str()) != 0) {
    const int error = errno;
    struct stat info {};
    if (::lstat(source.c_str(), &info) != 0) fail(error, source, from);
    fail(error, target, to);
  }
}

std::string FileSystem::temporaryNameBeside(const std::string& name) const {
  const std::string plain = translated(name);
  const std::size_t slash = plain.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : plain.substr(0, slash + 1);
  // The counter is shared by every FileSystem in the process, and the loop skips any name already
  // present; for "sub\a.pal" the first try is "sub/.tessoly-<pid>-1.tmp".
  static unsigned counter = 0;
  for (;;) {
    std::string candidate =
        folder + ".tessoly-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
    if (!exists(candidate)) return candidate;
  }
}

std::vector<std::uint8_t> FileSystem::readWholeFile(const std::string& name) {
  checkFaultOn(*this, Operation::Open, name);
  const auto path = hostPath(name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(errno, path, name);
  std::vector<std::uint8_t> bytes;
  // The descriptor is closed on any throw, a read fault or a read error alike, before the error
  // goes on.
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

void FileSystem::writeFileThrough(const std::string& name, const std::function<void(DosFile&)>& write) {
  const auto target = hostPath(name);
  // The temporary file sits in the target's folder so that the final rename stays on one disk
  // instead of failing with "Rename across disks".
  const std::string temporaryName = temporaryNameBeside(name);
  try {
    DosFile file(*this, temporaryName);
    try {
      write(file);
      // The new bytes are synced before the rename, so the name never points at a file whose
      // contents have not reached the disk.
      file.flush();
      file.close();
      // A replaced file keeps its permissions.
      struct stat info {};
      // Only the permission bits (07777) are copied; when no target exists yet, the temporary file
      // keeps the mode it was created with.
      if (::stat(target.c_str(), &info) == 0) ::chmod(hostPath(temporaryName).c_str(), info.st_mode & 07777);
      replace(temporaryName, name);
    } catch (...) {
      // Whatever went wrong, the old file stays as it was and no temporary file is left behind.
      file.close();
      ::unlink(hostPath(temporaryName).c_str());
      throw;
    }
  } catch (const DosError& error) {
    // The user knows the file by its own name, not by the temporary one.
    if (error.fileName() != temporaryName) throw;
    throw DosError(error.what(), name);
  }
  // Make the rename itself durable; a folder that cannot be synced is no failure of the write.
  const int folderFd = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
}

void FileSystem::writeFileAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  writeFileThrough(name, [&bytes](DosFile& file) { file.writeBytes(bytes); });
}

void FileSystem::injectFault(Operation operation, int nth, std::string message) {
  faults_[operationIndex(operation)] = Fault{true, nth, std::move(message)};
}

void FileSystem::clearFaults() {
  for (auto& fault : faults_) fault = Fault{};
}

void FileSystem::checkFault(Operation operation) {
  Fault& fault = faults_[operationIndex(operation)];
  // remaining counts down at each check: with nth 3 the first two checks pass and the third
  // throws. The fault then disarms, so later calls succeed until it is armed again.
  if (!fault.armed || --fault.remaining > 0) return;
  fault.armed = false;
  throw DosError(fault.message);
}

DosFile::DosFile(FileSystem& files, const std::string& name, Access access)
    : files_(files), name_(name), access_(access) {
  checkFaultOn(files_, FileSystem::Operation::Open, name);
  const auto path = files_.hostPath(name);
  // Any access other than ReadOnly adds O_CREAT, so opening a missing file that way creates it
  // empty; readers that must not create a file open it ReadOnly after checking exists.
  const int flags = access == Access::ReadOnly ? O_RDONLY : O_RDWR | O_CREAT;
  fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ < 0) fail(errno, path, name);
}

DosFile::~DosFile() { close(); }

void DosFile::close() {
  // Closing twice is harmless, since fd_ becomes -1; the destructor relies on this after an
  // explicit close.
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
  // On a short read the missing tail stays 0 and eof_ is set: readInt16 with one byte 0x41 left
  // gives 0x0041.
  std::vector<std::uint8_t> bytes(count, 0);  // what lies past the end stays 0
  std::size_t got = 0;
  while (got < count) {
    // pread at position_ leaves the descriptor's own offset unused, so seek only has to change
    // position_.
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
  // Little-endian: the bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF give -1.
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
      // The bytes already written still count, so position_ ends just past them when the error is
      // thrown.
      position_ += static_cast<std::int64_t>(done);
      throw DosError(dosMessageForErrno(errno, false), name_);
    }
    // A write that makes no progress is reported as "Disk full" instead of looping forever.
    if (n == 0) {
      position_ += static_cast<std::int64_t>(done);
      throw DosError("Disk full", name_);
    }
    done += static_cast<std::size_t>(n);
  }
  position_ += static_cast<std::int64_t>(done);
}

void DosFile::writeInt16(std::int16_t value) {
  // Low byte first: -2 is 0xFFFE and is written as FE FF.
  const auto bits = static_cast<std::uint16_t>(value);
  writeBytes({static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)});
}

void DosFile::flush() {
  checkFaultOn(files_, FileSystem::Operation::Flush, name_);
  requireOpen(fd_, name_);
  // A flush is an fsync, so a completed flush means the bytes have been handed to the disk and not
  // just written.
  if (::fsync(fd_) != 0) throw DosError(dosMessageForErrno(errno, false), name_);
}

}  // namespace tessoly
