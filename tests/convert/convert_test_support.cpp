/*
 * Holds the helpers the converter's tests share. Palettes are built as raw files, PNGs are written
 * and read through libpng with setjmp error handling, and the built program is run through the
 * shell. writePng and readPng open the file through PngFile and pass a 256-byte message buffer to
 * writeRaw or readRaw. libpng's error callback fills that buffer and longjmps back, and the
 * wrapper then turns it into a runtime_error. runProgram quotes every argument for the shell and
 * sends both streams to files beside the test folder, so a listing of the folder does not show
 * them.
 */
#include "convert/convert_test_support.h"

#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace tessoly::convert_testing {

namespace fs = std::filesystem;

// TESSOLY_DATA_DIR is a macro given when the tests are built.
fs::path shippedPalettePath() { return fs::path(TESSOLY_DATA_DIR) / "alt.pal"; }

// appendWord adds each value in turn. resize then pads with zero bytes up to 1536 or cuts longer
// data down to 1536.
Bytes paletteFile(const std::vector<std::int16_t>& values) {
  Bytes bytes;
  for (std::int16_t value : values) tessoly::testing::appendWord(bytes, value);
  bytes.resize(1536, 0);
  return bytes;
}

// Every channel stays within 0 to 63. Entries n, n+64, n+128 and n+192 come out the same colour,
// because 5 * 64 is a multiple of 64. For example, n = 70 gives {6, 353 % 64 = 33, 185 % 64 = 57}.
Palette rampPalette() {
  Palette palette{};
  for (int n = 0; n < 256; ++n) {
    palette[n] = {static_cast<std::uint8_t>(n % 64), static_cast<std::uint8_t>((n * 5 + 3) % 64),
                  static_cast<std::uint8_t>((255 - n) % 64)};
  }
  return palette;
}

// The green channel takes only the values 1, 21, 41 and 61, one for each quarter of the table, and
// red runs 0 to 63 within a quarter, so no two entries are alike. For example, n = 130 gives {2,
// 41, 910 % 64 = 14}.
Palette distinctPalette() {
  Palette palette{};
  for (int n = 0; n < 256; ++n) {
    palette[n] = {static_cast<std::uint8_t>(n % 64), static_cast<std::uint8_t>(n / 64 * 20 + 1),
                  static_cast<std::uint8_t>(n * 7 % 64)};
  }
  return palette;
}

// Four entries share each grey: entries 0 to 3 are 0 and entries 252 to 255 are 63.
Palette greyPalette() {
  Palette palette{};
  for (int n = 0; n < 256; ++n) {
    const auto grey = static_cast<std::uint8_t>(n / 4);
    palette[n] = {grey, grey, grey};
  }
  return palette;
}

// Flattens the entries in order, red, green and blue of each, into 768 values for paletteFile.
Bytes paletteFileOf(const Palette& palette) {
  std::vector<std::int16_t> values;
  for (const auto& entry : palette) values.insert(values.end(), entry.begin(), entry.end());
  return paletteFile(values);
}

namespace {

// libpng for the tests' own files: errors longjmp back here; the buffers are prepared outside.
struct PngFile {
  // Closing in the destructor means the FILE is also closed when writePng or readPng throws.
  FILE* file = nullptr;
  ~PngFile() {
    if (file != nullptr) std::fclose(file);
  }
};

// The error pointer is the message buffer given at creation. The copy stops at 255 characters plus
// the terminator, the size of the buffers in writePng and readPng. The jump goes back to the
// setjmp in writeRaw or readRaw.
void onError(png_structp png, png_const_charp message) {
  std::snprintf(static_cast<char*>(png_get_error_ptr(png)), 256, "%s", message);
  png_longjmp(png, 1);
}

bool writeRaw(FILE* file, const PngRecipe& recipe, png_bytepp rows, png_colorp palette, int paletteSize, png_textp texts,
              int textCount, char* message) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, onError, nullptr);
  png_infop info = png_create_info_struct(png);
  // setjmp returns nonzero only after onError's jump. Both structs are freed there and the caller
  // gets false, with message filled in.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, recipe.compression);
  png_set_IHDR(png, info, recipe.width, recipe.height, recipe.bitDepth, recipe.colourType,
               recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // PLTE is written only for the indexed colour type. For other types the palette writePng built
  // goes unused.
  if (recipe.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, paletteSize);
  if (!recipe.paletteAlpha.empty()) {
    // libpng copies the values; it takes them through a pointer that is not const.
    png_set_tRNS(png, info, const_cast<png_bytep>(recipe.paletteAlpha.data()), static_cast<int>(recipe.paletteAlpha.size()),
                 nullptr);
  }
  if (textCount > 0) png_set_text(png, info, texts, textCount);
  png_write_info(png, info);
  // Packing lets each row hold one byte per sample at depths 1, 2 and 4, and libpng packs them
  // into bits.
  if (recipe.bitDepth < 8) png_set_packing(png);
  // This is 7 passes for Adam7 and 1 otherwise. Every pass writes all full rows, and libpng takes
  // from each row the pixels of that pass.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (std::uint32_t y = 0; y < recipe.height; ++y) png_write_row(png, rows[y]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The rows point into out->pixels, so png_read_image fills the pixel buffer directly.
bool readRaw(FILE* file, ReadBack* out, std::vector<png_bytep>* rows, char* message) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, message, onError, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  out->width = png_get_image_width(png, info);
  out->height = png_get_image_height(png, info);
  out->colourType = png_get_color_type(png, info);
  out->bitDepth = png_get_bit_depth(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count) != 0) {
    for (int i = 0; i < count; ++i) out->palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  }
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) != 0) out->paletteAlpha.assign(alpha, alpha + alphaCount);
  // Packing widens depths below 8 to one byte per sample, and interlace handling lets
  // png_read_image return whole rows. png_read_update_info must come after both so that rowbytes
  // reflects them.
  png_set_packing(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  out->pixels.assign(rowBytes * out->height, 0);
  rows->resize(out->height);
  for (std::uint32_t y = 0; y < out->height; ++y) (*rows)[y] = out->pixels.data() + y * rowBytes;
  png_read_image(png, rows->data());
  png_read_end(png, info);
  png_textp texts = nullptr;
  // Text is collected after png_read_end, so chunks that follow the image data are included as
  // well.
  const int textCount = png_get_text(png, info, &texts, nullptr);
  for (int i = 0; i < textCount; ++i) out->texts.push_back({texts[i].key, texts[i].text});
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// Quotes for a POSIX shell. Each single quote becomes '\'' (close, escaped quote, reopen), so it's
// becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

}  // namespace

void writePng(const fs::path& path, const PngRecipe& recipe) {
  // Indexed and grey images take one channel per pixel.
  const int channels = recipe.colourType == PNG_COLOR_TYPE_RGB         ? 3
                       : recipe.colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                       : recipe.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                      : 1;
  // 16-bit samples take two bytes. Lower depths still take one byte per sample because of the
  // packing in writeRaw. For example, indexed 48 wide at depth 8 gives 48 bytes.
  const std::size_t rowBytes = std::size_t{recipe.width} * channels * (recipe.bitDepth == 16 ? 2 : 1);
  Bytes samples = recipe.samples;
  // Missing samples become 0 and surplus ones are dropped, so the row pointers never run past the
  // buffer.
  samples.resize(rowBytes * recipe.height, 0);
  std::vector<png_bytep> rows(recipe.height);
  for (std::uint32_t y = 0; y < recipe.height; ++y) rows[y] = samples.data() + y * rowBytes;
  std::vector<png_color> palette;
  // The grey ramp is built only when the recipe gives no palette. It has 2^bitDepth entries,
  // capped at 256, so depth 4 gives 16 greys, 0 to 15.
  for (int i = 0; i < std::min(1 << recipe.bitDepth, 256) && recipe.palette.empty(); ++i) {
    palette.push_back({static_cast<png_byte>(i), static_cast<png_byte>(i), static_cast<png_byte>(i)});
  }
  for (const Rgb& colour : recipe.palette) palette.push_back({colour[0], colour[1], colour[2]});
  std::vector<png_text> texts;
  // The chunks point into the recipe's strings, which live until writeRaw returns.
  for (const PngText& text : recipe.texts) {
    png_text chunk{};
    chunk.compression = PNG_TEXT_COMPRESSION_NONE;
    chunk.key = const_cast<char*>(text.keyword.c_str());
    chunk.text = const_cast<char*>(text.text.c_str());
    texts.push_back(chunk);
  }
  PngFile file{std::fopen(path.c_str(), "wb")};
  if (file.file == nullptr) throw std::runtime_error("cannot write " + path.string());
  char message[256] = {};
  // On false, onError has written libpng's message into message.
  if (!writeRaw(file.file, recipe, rows.data(), palette.data(), static_cast<int>(palette.size()), texts.data(),
                static_cast<int>(texts.size()), message)) {
    throw std::runtime_error(std::string("libpng: ") + message);
  }
}

ReadBack readPng(const fs::path& path) {
  PngFile file{std::fopen(path.c_str(), "rb")};
  if (file.file == nullptr) throw std::runtime_error("cannot read " + path.string());
  ReadBack result;
  std::vector<png_bytep> rows;
  char message[256] = {};
  if (!readRaw(file.file, &result, &rows, message)) throw std::runtime_error(std::string("libpng: ") + message);
  return result;
}

// The shell command is cd into the folder, then the unquoted prefix (so it can hold a pipe or a
// ulimit), then exec of the program with each argument quoted. exec keeps a limit set by the
// prefix on the program and makes the exit status the program's own. Output goes to NAME.out and
// NAME.err in the folder's parent, outside the folder that tests list.
RunResult runProgram(const fs::path& folder, const std::vector<std::string>& arguments, const std::string& shellPrefix) {
  std::string command = "cd " + quoted(folder.string()) + " && " + shellPrefix + " exec " + quoted(TESSOLY_CONVERT_PROGRAM);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  const fs::path outPath = folder.parent_path() / (folder.filename().string() + ".out");
  const fs::path errPath = folder.parent_path() / (folder.filename().string() + ".err");
  command += " >" + quoted(outPath.string()) + " 2>" + quoted(errPath.string());
  const int raw = std::system(command.c_str());
  RunResult result;
  // A normal exit gives its exit code. A death by signal gives 128 plus the signal number, and
  // anything else gives 128.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  result.out = readText(outPath);
  result.err = readText(errPath);
  // Removal errors are swallowed through the error_code overload, so a missing file does not
  // throw.
  std::error_code ignored;
  fs::remove(outPath, ignored);
  fs::remove(errPath, ignored);
  return result;
}

}  // namespace tessoly::convert_testing
