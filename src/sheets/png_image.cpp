// libpng reports errors by longjmp from its error handler back to the setjmp of the function
// that called it. Every function below that calls setjmp keeps all C++ objects with destructors
// out of its own frame (they live in the job, owned by the caller), and changes no local after
// setjmp that it reads after the jump, so the jump skips no destructor and reads no stale value.
// Allocations happen in noexcept helpers that report failure instead of throwing through libpng.
#include "sheets/png_image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "sheets/sheet_error.h"

namespace tessoly::sheets {

namespace {

constexpr char kOutOfMemory[] = "not enough memory";
constexpr char kCutShort[] = "the file ends too early";
constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct ReadJob {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t offset = 0;
  bool headerOnly = false;
  char message[256] = {};
  PngHeader header;
  Picture* image = nullptr;
  std::vector<png_bytep> rows;
};

struct WriteJob {
  const Picture* image = nullptr;
  std::vector<std::uint8_t>* out = nullptr;
  char message[256] = {};
  std::vector<png_bytep> rows;
  std::vector<png_color> palette;
  std::vector<png_text> texts;
  std::vector<png_byte> alpha;
};

void keepMessage(char (&buffer)[256], const char* message) { std::snprintf(buffer, sizeof buffer, "%s", message); }

void onReadError(png_structp png, png_const_charp message) {
  keepMessage(static_cast<ReadJob*>(png_get_error_ptr(png))->message, message);
  png_longjmp(png, 1);
}

void onWriteError(png_structp png, png_const_charp message) {
  keepMessage(static_cast<WriteJob*>(png_get_error_ptr(png))->message, message);
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* job = static_cast<ReadJob*>(png_get_io_ptr(png));
  if (count > job->size - job->offset) png_error(png, kCutShort);
  std::memcpy(out, job->data + job->offset, count);
  job->offset += count;
}

bool appendOutput(WriteJob& job, const png_bytep data, png_size_t count) noexcept {
  try {
    job.out->insert(job.out->end(), data, data + count);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void writeToMemory(png_structp png, png_bytep data, png_size_t count) {
  if (!appendOutput(*static_cast<WriteJob*>(png_get_io_ptr(png)), data, count)) png_error(png, kOutOfMemory);
}

void flushNothing(png_structp) {}

// The pixel buffer and its row pointers, once the header is known.
bool prepareImage(ReadJob& job, png_colorp colours, int colourCount, png_bytep alpha, int alphaCount,
                  std::size_t rowBytes) noexcept {
  try {
    Picture& image = *job.image;
    image.width = job.header.width;
    image.height = job.header.height;
    image.indexed = job.header.colourType == PNG_COLOR_TYPE_PALETTE;
    image.pixels.assign(rowBytes * image.height, 0);
    image.palette.clear();
    for (int i = 0; i < colourCount; ++i) image.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    image.paletteAlpha.assign(alpha, alpha + alphaCount);
    job.rows.resize(image.height);
    for (std::uint32_t y = 0; y < image.height; ++y) job.rows[y] = image.pixels.data() + rowBytes * y;
    return true;
  } catch (const std::bad_alloc&) {
    keepMessage(job.message, kOutOfMemory);
    return false;
  }
}

bool keepTexts(ReadJob& job, png_textp texts, int count) noexcept {
  try {
    for (int i = 0; i < count; ++i) {
      job.image->texts.emplace_back(texts[i].key, std::string(texts[i].text, texts[i].text_length));
    }
    return true;
  } catch (const std::bad_alloc&) {
    keepMessage(job.message, kOutOfMemory);
    return false;
  }
}

// Red, green, blue and alpha a pixel become red, green and blue, and the alpha apart when any
// pixel is not opaque.
bool splitAlpha(ReadJob& job) noexcept {
  Picture& image = *job.image;
  if (image.indexed) return true;
  try {
    const std::size_t count = std::size_t{image.width} * image.height;
    bool opaque = true;
    for (std::size_t p = 0; p < count; ++p) opaque = opaque && image.pixels[4 * p + 3] == 0xFF;
    if (!opaque) image.alpha.resize(count);
    for (std::size_t p = 0; p < count; ++p) {
      if (!opaque) image.alpha[p] = image.pixels[4 * p + 3];
      for (std::size_t c = 0; c < 3; ++c) image.pixels[3 * p + c] = image.pixels[4 * p + c];
    }
    image.pixels.resize(3 * count);
    image.pixels.shrink_to_fit();
    return true;
  } catch (const std::bad_alloc&) {
    keepMessage(job.message, kOutOfMemory);
    return false;
  }
}

// Every libpng call of a read. Nothing in this frame has a destructor (see the top of the file).
bool runRead(ReadJob* job) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, onReadError, ignoreWarning);
  if (png == nullptr) {
    keepMessage(job->message, kOutOfMemory);
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    keepMessage(job->message, kOutOfMemory);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, job, readFromMemory);
  png_read_info(png, info);
  job->header.width = png_get_image_width(png, info);
  job->header.height = png_get_image_height(png, info);
  job->header.colourType = png_get_color_type(png, info);
  job->header.bitDepth = png_get_bit_depth(png, info);
  if (job->headerOnly) {
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
  }
  if (job->header.colourType == PNG_COLOR_TYPE_PALETTE) {
    png_set_packing(png);  // 1, 2 and 4 bits a pixel become one byte a pixel
  } else {
    // Everything else becomes 8-bit red, green, blue and alpha (a 16-bit sample keeps its high
    // byte; a tRNS colour key becomes alpha 0), split apart below.
    png_set_strip_16(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
    png_set_tRNS_to_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  png_colorp colours = nullptr;
  int colourCount = 0;
  png_get_PLTE(png, info, &colours, &colourCount);
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  if (job->header.colourType == PNG_COLOR_TYPE_PALETTE) png_get_tRNS(png, info, &alpha, &alphaCount, nullptr);
  if (!prepareImage(*job, colours, colourCount, alpha, alphaCount, png_get_rowbytes(png, info))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_read_image(png, job->rows.data());
  png_read_end(png, info);
  png_textp texts = nullptr;
  const int textCount = png_get_text(png, info, &texts, nullptr);
  const bool kept = keepTexts(*job, texts, textCount) && splitAlpha(*job);
  png_destroy_read_struct(&png, &info, nullptr);
  return kept;
}

// Every libpng call of a write. Nothing in this frame has a destructor (see the top of the file).
bool runWrite(WriteJob* job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job, onWriteError, ignoreWarning);
  if (png == nullptr) {
    keepMessage(job->message, kOutOfMemory);
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    keepMessage(job->message, kOutOfMemory);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, job, writeToMemory, flushNothing);
  png_set_IHDR(png, info, job->image->width, job->image->height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, job->palette.data(), static_cast<int>(job->palette.size()));
  if (!job->alpha.empty()) png_set_tRNS(png, info, job->alpha.data(), static_cast<int>(job->alpha.size()), nullptr);
  if (!job->texts.empty()) png_set_text(png, info, job->texts.data(), static_cast<int>(job->texts.size()));
  png_write_info(png, info);
  png_write_image(png, job->rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Whether every chunk's length fits in the bytes that follow it. libpng takes memory for a text
// chunk by its length field before it reads the chunk, so a few bytes claiming a gigabyte would
// make it take one.
bool chunksFitTheFile(const std::vector<std::uint8_t>& bytes) {
  std::size_t at = sizeof kSignature;
  while (bytes.size() - at >= 8) {
    const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                               (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
    if (length > bytes.size() - at - 8) return false;
    at += 8 + length + std::min<std::size_t>(4, bytes.size() - at - 8 - length);  // the checksum
  }
  return true;
}

// libpng's reasons are written for programmers; the user is told what they mean.
std::string plainReason(const char* message) {
  const std::string text = message;
  if (text == kOutOfMemory) return "not enough memory to read the PNG image";
  if (text == kCutShort) return "the PNG image is cut short";
  if (text.find("CRC") != std::string::npos) return "the PNG image is damaged (a checksum does not match)";
  return "the PNG image is damaged, or uses something this converter does not read";
}

void read(ReadJob& job, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) throw SheetError("the file is empty");
  if (!hasPngSignature(bytes)) throw SheetError("not a PNG image (it does not begin with the PNG signature)");
  if (!chunksFitTheFile(bytes)) throw SheetError(plainReason(kCutShort));
  job.data = bytes.data();
  job.size = bytes.size();
  if (!runRead(&job)) throw SheetError(plainReason(job.message));
}

}  // namespace

PngHeader readPngHeader(const std::vector<std::uint8_t>& bytes) {
  ReadJob job;
  job.headerOnly = true;
  read(job, bytes);
  return job.header;
}

Picture decodePng(const std::vector<std::uint8_t>& bytes) {
  Picture image;
  ReadJob job;
  job.image = &image;
  read(job, bytes);
  return image;
}

std::vector<std::uint8_t> encodeIndexedPng(const Picture& image) {
  if (!image.indexed) throw SheetError("only indexed images are written");
  if (image.palette.empty() || image.palette.size() > 256) throw SheetError("a PNG palette holds 1 to 256 colours");
  if (image.paletteAlpha.size() > image.palette.size()) throw SheetError("more alpha values than colours");
  if (image.pixels.size() != std::size_t{image.width} * image.height) throw SheetError("the pixels do not fill the image");
  std::vector<std::uint8_t> out;
  WriteJob job;
  job.image = &image;
  job.out = &out;
  for (const Colour8& colour : image.palette) job.palette.push_back({colour.red, colour.green, colour.blue});
  job.alpha = image.paletteAlpha;
  // libpng takes the rows and texts through non-const pointers but only reads them.
  auto* pixels = const_cast<std::uint8_t*>(image.pixels.data());
  for (std::uint32_t y = 0; y < image.height; ++y) job.rows.push_back(pixels + std::size_t{y} * image.width);
  for (const auto& [keyword, text] : image.texts) {
    png_text chunk{};
    chunk.compression = PNG_TEXT_COMPRESSION_NONE;
    chunk.key = const_cast<char*>(keyword.c_str());
    chunk.text = const_cast<char*>(text.c_str());
    chunk.text_length = text.size();
    job.texts.push_back(chunk);
  }
  if (!runWrite(&job)) throw SheetError(std::string("cannot make the PNG image: ") + job.message);
  return out;
}

}  // namespace tessoly::sheets
