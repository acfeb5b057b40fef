#pragma once
// Writing a file completely or not at all. The new content goes into a scratch file beside the
// file it replaces, which takes the target's place in one rename only when it is complete. The
// target is the file a name finally reaches: a symbolic link is followed and kept. A file the user
// may not write is refused; a file the user may write in a folder the user may not is written in
// place. Failures raise DosError carrying the name the user gave.
#include <filesystem>
#include <string>

namespace tessoly {

// The file `path` finally reaches through symbolic links (itself when it is none); a link to a
// missing file reaches that missing file. Relative links count from their own folder.
std::filesystem::path followLinks(const std::filesystem::path& path);

// Whether a finished write waits until it is on the disk (fsync of the file and of its folder). The
// programs always wait. Tests and fuzz targets, whose process dies only through the fault seam, may
// stop waiting: every file then holds the same bytes as before, only sooner, and only a power cut
// could tell the two apart. The flush faults of the seam still come.
void setWaitForDisk(bool wait);
bool waitsForDisk();

// The scratch files this program leaves while it writes: ".tessoly-PID-N.tmp".
bool isScratchFileName(const std::string& fileName);

class AtomicWrite {
 public:
  // Prepares the write of `path`, which the user calls `name`: refuses a file the user may not
  // write ("Permission denied"), removes the scratch files of this program's dead processes from
  // the target's folder and creates the scratch file.
  AtomicWrite(const std::filesystem::path& path, std::string name);
  // Removes the scratch file unless commit() finished.
  ~AtomicWrite();
  AtomicWrite(const AtomicWrite&) = delete;
  AtomicWrite& operator=(const AtomicWrite&) = delete;

  // Where the new content is to be written, complete, before commit(): an absolute path.
  const std::filesystem::path& scratch() const { return scratch_; }
  // The file that gets the content.
  const std::filesystem::path& target() const { return target_; }
  // Whether the target's folder forbids a scratch file beside it, so that commit() writes the
  // content into the target itself.
  bool inPlace() const { return inPlace_; }
  // Puts the content in the target's place, keeping an old target's permissions, and makes the
  // change durable.
  void commit();

 private:
  void commitInPlace();

  std::string name_;
  std::filesystem::path target_;
  std::filesystem::path scratch_;
  bool inPlace_ = false;
  bool done_ = false;
};

}  // namespace tessoly
