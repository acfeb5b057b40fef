#include "support/fault_sweep.h"

#include <gtest/gtest.h>

#include <string>

#include "files/errors.h"

namespace tessoly::testing {

namespace {

// Whether the fault armed for the nth operation fired; disarms it either way. An armed fault
// fires within `nth` more operations of its kind; one that fired never again.
bool faultReached(FileSystem& files, FileOperation operation, int nth) {
  bool armed = false;
  for (int i = 0; i <= nth && !armed; ++i) {
    try {
      files.checkFault(operation);
    } catch (const DosError&) {
      armed = true;
    }
  }
  files.clearFaults();
  return !armed;
}

}  // namespace

const char* operationName(FileOperation operation) {
  switch (operation) {
    case FileOperation::Open:
      return "Open";
    case FileOperation::Read:
      return "Read";
    case FileOperation::Write:
      return "Write";
    case FileOperation::Rename:
      return "Rename";
    case FileOperation::Remove:
      return "Remove";
    case FileOperation::Flush:
      return "Flush";
  }
  return "?";
}

void sweepFaults(FileOperation operation, const std::function<FileSystem&()>& start,
                 const std::function<void()>& command, const std::function<void(bool reached)>& check) {
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE(std::string(operationName(operation)) + " number " + std::to_string(nth) + " fails");
    ASSERT_LE(nth, 2000) << "the command never stops reaching the fault";
    FileSystem& files = start();
    if (::testing::Test::HasFatalFailure()) return;
    files.injectFault(operation, nth, kFaultMessage);
    command();
    const bool reached = faultReached(files, operation, nth);
    check(reached);
    if (!reached || ::testing::Test::HasFailure()) return;
  }
}

}  // namespace tessoly::testing
