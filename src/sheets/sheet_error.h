#pragma once
// Why a picture cannot be read or a sheet cannot be made: one line, in plain words.
#include <stdexcept>

namespace tessoly::sheets {

class SheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessoly::sheets
