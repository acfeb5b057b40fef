#pragma once
// The fault sweep: a command is run again and again from the same start, with the n-th file
// operation of one kind failing, n = 1, 2, 3, ... until the command no longer reaches the fault.
#include <functional>

#include "files/dos_files.h"

namespace tessoly::testing {

using FileOperation = FileSystem::Operation;

inline constexpr FileOperation kFileOperations[] = {FileOperation::Open,   FileOperation::Read,
                                                    FileOperation::Write,  FileOperation::Rename,
                                                    FileOperation::Remove, FileOperation::Flush};
const char* operationName(FileOperation operation);

// The message every injected fault carries.
inline constexpr char kFaultMessage[] = "Device I/O error";

// For n = 1, 2, 3, ...: `start` makes a fresh start and gives its file system, whose n-th
// operation of kind `operation` then fails with kFaultMessage; `command` runs; `check` looks at
// the outcome, told whether the command reached the fault. The sweep ends after the run that
// does not reach it (the run in which nothing failed) or at the first failure of the test.
void sweepFaults(FileOperation operation, const std::function<FileSystem&()>& start,
                 const std::function<void()>& command, const std::function<void(bool reached)>& check);

}  // namespace tessoly::testing
