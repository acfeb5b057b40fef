#pragma once
// How the converter's commands fail: a failure (exit status 1) or a command line it cannot use
// (exit status 2). Both carry the one-line message shown after "tessoly-convert: ".
#include <stdexcept>
#include <string>

#include "sheets/sheet_error.h"

namespace tessoly::convert {

// The sheet layer's own failure: a picture it cannot read fails as any other conversion does.
using ConvertError = sheets::SheetError;

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessoly::convert
