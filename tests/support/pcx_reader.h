#pragma once
// A strict reader of the PCX files the program writes (8 bits a pixel in one plane, each row
// run-length encoded on its own, a 256-colour palette at the end), of the test's own, so that a
// fault of the encoder does not hide behind the same fault in the reader.
#include <cstdint>
#include <vector>

namespace tessoly::testing {

struct PcxImage {
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0, bytesPerLine = 0;
  std::vector<std::vector<std::uint8_t>> encodedRows;  // each row's bytes as stored
  std::vector<std::vector<std::uint8_t>> rows;         // each row decoded, its padding included
  std::vector<std::uint8_t> pixels;                    // the image, row after row, without padding
  std::vector<std::uint8_t> palette;                   // the 768 bytes after the 0x0C marker
};

// Reads the file; anything it holds that the format does not allow fails the test: a header
// field of another value, a run that crosses the end of a row, data cut short, no 0x0C before
// the palette, bytes after it.
PcxImage readPcx(const std::vector<std::uint8_t>& file);

}  // namespace tessoly::testing
