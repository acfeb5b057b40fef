// tessoly-convert for the web page, a module of its own that the page loads when the file bar
// first needs it (web/sheets.js): sets into PNG sheets and Tiled tilesets, PNG sheets into sets
// and PCX pictures into PNG, with the converter's own code, on a folder (kConvertFolder) that the
// page fills with the files a command reads and empties afterwards.
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "convert/command_line.h"
#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "convert/pcx_image.h"
#include "convert/sheet_layer.h"
#include "files/dos_files.h"

namespace {

constexpr char kConvertFolder[] = "/convert";
std::string lastReport;

}  // namespace

// Runs the converter on kConvertFolder with the arguments given one a line; returns its exit
// status. tessoly_convert_report() then holds what it said, report and failure alike.
extern "C" EMSCRIPTEN_KEEPALIVE int tessoly_convert(const char* argumentLines) {
  std::vector<std::string> arguments;
  std::istringstream lines(argumentLines);
  for (std::string line; std::getline(lines, line);) arguments.push_back(line);
  tessoly::FileSystem files(kConvertFolder);
  std::istringstream nothing;
  std::ostringstream said;
  const int status = tessoly::convert::runConverter(arguments, files, nothing, said, said);
  lastReport = said.str();
  return status;
}

// The PCX picture `pcx` in kConvertFolder as the indexed PNG `png` beside it; returns 0, or 1
// with the reason in tessoly_convert_report().
extern "C" EMSCRIPTEN_KEEPALIVE int tessoly_pcx_as_png(const char* pcx, const char* png) {
  tessoly::FileSystem files(kConvertFolder);
  try {
    const tessoly::sheets::Picture picture = tessoly::convert::decodePcx(tessoly::convert::readInputFile(files, pcx));
    if (!picture.indexed) throw tessoly::convert::ConvertError("not a PCX image of 256 colours");
    tessoly::convert::writeOutputFile(files, png, tessoly::sheets::encodeIndexedPng(picture));
    lastReport.clear();
    return 0;
  } catch (const std::exception& error) {
    lastReport = std::string(pcx) + ": " + error.what();
    return 1;
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tessoly_convert_report() { return lastReport.c_str(); }
