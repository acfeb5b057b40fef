// saveScreenPng: the screen as an 8-bit RGB PNG in plain C++ (formats/plain_png.h), so that looking
// at a failing test's screen needs no image library.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "formats/plain_png.h"
#include "host/common/frame_pixels.h"
#include "host/headless/headless_host.h"

namespace tessoly {

bool saveScreenPng(const Pc& pc, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;

  const FrameSize size = frameSize(pc.displayMode);
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(size.width) * size.height);
  renderFrame(pc, frame.data(), size.width);

  // Each row: filter type 0, then red, green, blue of every pixel.
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(size.height) * (1 + 3 * size.width));
  for (int y = 0; y < size.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < size.width; ++x) {
      const std::uint32_t p = frame[static_cast<std::size_t>(y) * size.width + x];
      raw.push_back(static_cast<std::uint8_t>(p >> 16));
      raw.push_back(static_cast<std::uint8_t>(p >> 8));
      raw.push_back(static_cast<std::uint8_t>(p));
    }
  }

  std::vector<std::uint8_t> png(std::begin(kPngSignature), std::end(kPngSignature));
  std::vector<std::uint8_t> header;
  appendBigEndian32(header, static_cast<std::uint32_t>(size.width));
  appendBigEndian32(header, static_cast<std::uint32_t>(size.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter method, no interlace
  appendPngChunk(png, "IHDR", header);
  appendPngChunk(png, "IDAT", storedZlibStream(raw));
  appendPngChunk(png, "IEND", {});

  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace tessoly
