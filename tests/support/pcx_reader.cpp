/*
 * Decodes a PCX file and checks it against the single layout the program writes. The layout has
 * fixed header fields at known offsets, zeros in the header's unused ranges, each row run-length
 * encoded on its own, and a 0x0C marker followed by a 768-byte palette at the very end. Every
 * mismatch is reported through gtest. A fault that makes further decoding impossible stops the
 * reader, which returns what it has read so far. Other faults are recorded and decoding goes on.
 */
#include "support/pcx_reader.h"

#include <gtest/gtest.h>

namespace tessoly::testing {

namespace {

// The header is 128 bytes. The palette is 256 colours of 3 bytes each.
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteSize = 768;

// Header words are little-endian: the bytes 0x40, 0x01 give 320.
int word(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

}  // namespace

PcxImage readPcx(const std::vector<std::uint8_t>& file) {
  PcxImage image;
  // The shortest acceptable file is 128 + 1 + 768 = 897 bytes: a header, the marker and the
  // palette, with no image data.
  if (file.size() < kHeaderSize + 1 + kPaletteSize) {
    ADD_FAILURE() << "a PCX file of " << file.size() << " bytes is too short for its header and palette";
    return image;
  }
  struct Field {
    std::size_t offset;
    int size;
    int value;
    const char* what;
  };
  const Field fields[] = {{0, 1, 0x0A, "maker"},          {1, 1, 5, "version"},       {2, 1, 1, "encoding"},
                          {3, 1, 8, "bits a pixel"},      {12, 2, 320, "resolution x"}, {14, 2, 200, "resolution y"},
                          {64, 1, 0, "reserved"},         {65, 1, 1, "planes"},       {68, 2, 1, "palette kind"}};
  for (const Field& f : fields) {
    EXPECT_EQ(f.size == 1 ? file[f.offset] : word(file, f.offset), f.value) << "header " << f.what;
  }
  // Bytes 16 to 63 and 70 to 127 must all be zero. Bytes 64 to 69 are checked by the table or read
  // as fields below.
  for (std::size_t at = 16; at < 64; ++at) EXPECT_EQ(file[at], 0) << "header byte " << at;
  for (std::size_t at = 70; at < kHeaderSize; ++at) EXPECT_EQ(file[at], 0) << "header byte " << at;
  image.xmin = word(file, 4);
  image.ymin = word(file, 6);
  image.xmax = word(file, 8);
  image.ymax = word(file, 10);
  image.bytesPerLine = word(file, 66);
  // The window's bounds are inclusive: xmin 0 and xmax 319 give a width of 320.
  const int width = image.xmax - image.xmin + 1, height = image.ymax - image.ymin + 1;
  // A row may carry padding beyond the width but may never hold fewer bytes than it.
  if (width < 1 || height < 1 || image.bytesPerLine < width) {
    ADD_FAILURE() << "the header's window " << width << " x " << height << " does not fit " << image.bytesPerLine
                  << " bytes a row";
    return image;
  }

  // dataEnd is the index of the marker, since the last 769 bytes are the marker and the palette.
  const std::size_t dataEnd = file.size() - 1 - kPaletteSize;
  std::size_t at = kHeaderSize;
  for (int y = 0; y < height; ++y) {
    std::vector<std::uint8_t> encoded, row;
    while (static_cast<int>(row.size()) < image.bytesPerLine) {
      // A count byte also needs its data byte to lie before the marker.
      if (at >= dataEnd || (file[at] >= 0xC0 && at + 1 >= dataEnd)) {
        ADD_FAILURE() << "the image data ends inside row " << y;
        return image;
      }
      const std::uint8_t byte = file[at++];
      encoded.push_back(byte);
      // A byte of 0xC0 or more is a count in its low 6 bits for the byte after it: 0xC3 0x05 gives
      // three 5s. A pixel of 0xC0 or more must therefore be stored as a run of one.
      if (byte >= 0xC0) {
        EXPECT_NE(byte, 0xC0) << "a run of no bytes in row " << y;
        encoded.push_back(file[at]);
        row.insert(row.end(), byte & 0x3F, file[at++]);
      } else {
        row.push_back(byte);
      }
    }
    // A run that overshoots bytesPerLine leaves the row longer than it, which the loop condition
    // cannot catch.
    if (static_cast<int>(row.size()) != image.bytesPerLine) {
      ADD_FAILURE() << "a run crosses the end of row " << y;
      return image;
    }
    // Only the first `width` bytes of each row become pixels, so the padding is dropped.
    image.pixels.insert(image.pixels.end(), row.begin(), row.begin() + width);
    image.encodedRows.push_back(encoded);
    image.rows.push_back(row);
  }
  EXPECT_EQ(at, dataEnd) << "bytes between the image data and the palette, or the palette cut short";
  EXPECT_EQ(file[dataEnd], 0x0C) << "no palette marker after the image data";
  // With dataEnd placed 769 bytes before the end, the palette is always exactly 768 bytes.
  image.palette.assign(file.begin() + static_cast<std::ptrdiff_t>(dataEnd) + 1, file.end());
  return image;
}

}  // namespace tessoly::testing
