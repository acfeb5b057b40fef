#pragma once
// How the file layer reports failures.
#include <cerrno>
#include <stdexcept>
#include <string>

namespace tessoly {

// A failure of the platform's file access, carrying the message the DOS runtime printed for it:
// "File not found", "Path not found", "Bad file name", "File already exists", "Rename across disks",
// "Disk full", "Device I/O error", "Permission denied", "Input past end of file", "Overflow".
class DosError : public std::runtime_error {
 public:
  explicit DosError(const std::string& message, std::string fileName = {})
      : std::runtime_error(message), fileName_(std::move(fileName)) {}
  // The name of the file concerned, as the program gave it; empty when there is none.
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// The DOS runtime's message for an errno value. `folderMissing` turns "File not found" into
// "Path not found".
inline std::string dosMessageForErrno(int error, bool folderMissing) {
  switch (error) {
    case ENOENT:
      return folderMissing ? "Path not found" : "File not found";
    case ENOTDIR:
      return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return "Permission denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // past the file size limit (ulimit -f)
      return "Disk full";
    case EEXIST:
      return "File already exists";
    case EXDEV:
      return "Rename across disks";
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
      return "Bad file name";
    default:
      return "Device I/O error";
  }
}

}  // namespace tessoly
