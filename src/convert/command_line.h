#pragma once
// The converter's command line: which command, its arguments and options, --help, and the exit
// status.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "files/dos_files.h"

namespace tessoly::convert {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Runs the command that `arguments` (the program's name left out) give, with file names taken
// from `files`' folder; "-" reads `in` or writes `out` where a picture or palette goes. Help and
// reports go to `out` (reports to `err` when `out` carries a file); a failure or usage error is
// one line "tessoly-convert: ..." on `err`. Returns the exit status.
int runConverter(const std::vector<std::string>& arguments, FileSystem& files, std::istream& in, std::ostream& out,
                 std::ostream& err);

}  // namespace tessoly::convert
