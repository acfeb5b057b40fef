#pragma once
// Files as the DOS runtime gave them to the program. Names use "\" or "/" between folders and are
// taken relative to the program's current folder. Every failure raises DosError with the
// runtime's message. A fault injection seam lets tests make the n-th operation of a kind fail.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/errors.h"

namespace tessoly {

class DosFile;

// A test's stand-in for the process dying (SIGKILL, a power cut) at a file operation: thrown by
// that operation and by every one after it. Nothing in the program catches it, so no ending of
// the program runs, as with a real kill.
struct ProcessKilled {};

// Raised when another program (a second editor) already works in the folder.
class FolderInUse : public std::runtime_error {
 public:
  FolderInUse() : std::runtime_error("Tessoly is already open in this folder.") {}
};

class FileSystem {
 public:
  explicit FileSystem(std::filesystem::path folder = ".") : folder_(std::move(folder)) {}
  ~FileSystem();
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  // One editor works in a folder at a time. The lock is the system's own (flock on the folder),
  // so it goes with the process that held it, however that process ends: a killed run leaves no
  // stale lock. lockFolder raises FolderInUse when another process holds it.
  void lockFolder();
  bool holdsFolder() const { return folderLock_ >= 0; }

  const std::filesystem::path& folder() const { return folder_; }
  // The host path of a program's file name: "\" becomes "/", relative names hang under folder().
  std::filesystem::path hostPath(const std::string& name) const;

  bool exists(const std::string& name) const;
  // Deletes a file; "File not found" when there is none.
  void remove(const std::string& name);
  // Renames a file; "File already exists" when the new name is taken, "File not found" when the
  // old one is missing.
  void rename(const std::string& from, const std::string& to);
  // Renames a file over another, atomically replacing it when it exists.
  void replace(const std::string& from, const std::string& to);
  // The file a name finally reaches through symbolic links, as a name of its own (absolute when
  // it differs from `name`); `name` itself when it is no link.
  std::string resolvedName(const std::string& name) const;
  // Whether two names reach the same file (".\a.tsf", "a.tsf", a whole path, a path through
  // "..", a link to it), existing or not.
  bool sameFile(const std::string& a, const std::string& b) const;
  // How many names (hard links) the file has; 0 when it is missing.
  std::uint64_t linkCount(const std::string& name) const;
  // The whole content of a file opened for reading; "File not found" when it is missing.
  std::vector<std::uint8_t> readWholeFile(const std::string& name);
  // Writes a file completely or not at all (see AtomicWrite): `write` fills a new scratch file,
  // which is then flushed to the disk and takes the place of the file `name` reaches, keeping the
  // old file's permissions and any symbolic link. A file the user may not write is refused. On any
  // failure the scratch file is removed, `name` is untouched, and the DosError carries `name`.
  // A reserved name (see reserve) is refused with "Permission denied" unless `reserved` allows it.
  enum class Reserved { Refuse, Allow };
  void writeFileThrough(const std::string& name, const std::function<void(DosFile&)>& write,
                        Reserved reserved = Reserved::Refuse);
  // writeFileThrough with the whole content at hand.
  void writeFileAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes,
                           Reserved reserved = Reserved::Refuse);
  // Names that only their owner writes (the editor's work file): every other whole-file write to
  // them, under any spelling or through a link, is refused.
  void reserve(std::vector<std::string> names) { reserved_ = std::move(names); }
  bool isReserved(const std::string& name) const;

  // Fault injection. Each kind of operation is counted from 1 from the moment a fault is armed;
  // when the count reaches `nth`, that operation fails with `message` and the fault is disarmed.
  enum class Operation { Open, Read, Write, Rename, Remove, Flush };
  void injectFault(Operation operation, int nth, std::string message);
  void clearFaults();
  // The process dies at the n-th file operation of any kind from now on (see ProcessKilled).
  void killAt(int nth) { killCountdown_ = nth; }
  bool killed() const { return killCountdown_ == 0; }
  // Called by every operation before it acts: throws the armed fault when its turn has come.
  void checkFault(Operation operation);

 private:
  std::filesystem::path folder_;
  std::vector<std::string> reserved_;
  struct Fault {
    bool armed = false;
    int remaining = 0;
    std::string message;
  };
  Fault faults_[6];
  int killCountdown_ = -1;  // operations until the kill, 0 once dead, negative when none is armed
  int folderLock_ = -1;
};

// Whether some process holds the lock of `folder` (see FileSystem::lockFolder).
bool folderLockedElsewhere(const std::filesystem::path& folder);

// A file opened for reading and writing at byte positions. Opening a missing file creates it
// empty; an existing file keeps its content and length. Values are signed 16-bit little-endian.
// A read past the end is no error: the missing bytes arrive as 0, and from then on eof() is true.
class DosFile {
 public:
  // The editor opens every file for reading and writing. A tool that only reads (the converter)
  // opens read-only, so that a missing file is "File not found" instead of being created, and a
  // file it may not write can still be read.
  enum class Access { ReadWrite, ReadOnly };

  DosFile(FileSystem& files, const std::string& name, Access access = Access::ReadWrite);
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  void close();
  bool isOpen() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }

  void seek(std::int64_t offset) { position_ = offset; }  // from 0
  std::int64_t position() const { return position_; }
  std::int64_t length() const;
  bool eof() const { return eof_; }

  std::int16_t readInt16();
  void writeInt16(std::int16_t value);
  // Raw bytes at the current position, for whole-record copies; reads past the end give 0.
  std::vector<std::uint8_t> readBytes(std::size_t count);
  void writeBytes(const std::vector<std::uint8_t>& bytes);
  // Makes sure the bytes written so far are on the disk.
  void flush();

 private:
  FileSystem& files_;
  std::string name_;
  Access access_;
  int fd_ = -1;
  std::int64_t position_ = 0;
  bool eof_ = false;
};

}  // namespace tessoly
