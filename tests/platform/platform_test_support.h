#pragma once
// Small helpers for the platform tests: a fresh folder per test and whole-file access.
#include "support/temp_folder.h"

namespace tessoly::platform_testing {

using ScratchFolder = tessoly::testing::TempFolder;
using tessoly::testing::readBytes;
using tessoly::testing::writeBytes;

}  // namespace tessoly::platform_testing
