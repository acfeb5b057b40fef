/*
 * Helpers every command uses with its ConvertContext: choosing and reading a set's palette,
 * reading input, writing output, routing report text, and refusing to overwrite a file that holds
 * other content. The context carries the state these share. inputTaken lets standard input be read
 * once only. outputTaken is set once bytes have gone to standard output, and from then on report()
 * writes to standard error so reports do not mix with those bytes.
 */
#include <iterator>
#include <system_error>

#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/default_palette.h"
#include "convert/file_access.h"
#include "formats/shipped_palette.h"

namespace tessoly::convert {

namespace {

// Discards what is written to it, for --quiet.
class NullBuffer : public std::streambuf {
 protected:
  // With no buffer set, every character comes here. Returning c rather than EOF reports success,
  // so the stream never enters a failed state while its text is dropped.
  int overflow(int c) override { return c; }
};

}  // namespace

// An empty file name stands for the built-in palette.
std::string PaletteSource::label() const { return file.empty() ? kShippedPaletteName : file; }

PaletteSource paletteForSet(ConvertContext& context, const std::string& set, const std::optional<std::string>& named) {
  // Order of choice: the palette named, then one found beside the set, then an empty source, which
  // means the shipped palette.
  if (named) return {*named};
  if (auto found = findPaletteBesideSet(context.files, set)) return {*found};
  return {};
}

void tellNote(ConvertContext& context, const std::string& name, const std::string& note) {
  if (!note.empty()) context.err << "tessoly-convert: note: " << name << ": " << note << "\n";
}

Palette readPaletteFor(ConvertContext& context, const PaletteSource& source) {
  if (source.file.empty()) return shippedPalette();
  const PaletteRead read = readPaletteBytes(source.file, readInput(context, source.file));
  tellNote(context, source.file, read.note);
  return read.palette;
}

std::vector<std::uint8_t> readInput(ConvertContext& context, const std::string& name) {
  if (name != kStandardStream) return readInputFile(context.files, name);
  // The first read consumes the stream up to its end, so a second read is refused outright.
  if (context.inputTaken) throw UsageError("standard input (-) can be read only once");
  context.inputTaken = true;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(context.in), std::istreambuf_iterator<char>()};
  if (context.in.bad()) throw ConvertError("standard input: cannot be read");
  return bytes;
}

void writeOutput(ConvertContext& context, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  if (name != kStandardStream) {
    writeOutputFile(context.files, name, bytes);
    return;
  }
  // Set before the write so that later reports go to standard error.
  context.outputTaken = true;
  context.out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  context.out.flush();
  if (!context.out) throw ConvertError("standard output: cannot be written");
}

std::ostream& report(ConvertContext& context) {
  // Static, so the returned reference outlives the call; one discarding stream serves every
  // context.
  static NullBuffer nothing;
  static std::ostream discarded(&nothing);
  if (context.quiet) return discarded;
  return context.outputTaken ? context.err : context.out;
}

void refuseToLoseContent(ConvertContext& context, const std::string& name, const std::vector<std::uint8_t>& bytes,
                         const std::string& what, bool force) {
  if (force || name == kStandardStream) return;
  std::error_code error;
  // A missing path, a directory or a failed check means there is nothing to lose. The error_code
  // overload keeps is_regular_file from throwing.
  if (!std::filesystem::is_regular_file(context.files.hostPath(name), error)) return;
  const std::vector<std::uint8_t> held = readInputFile(context.files, name);
  // An empty file, or one already holding exactly these bytes, loses nothing when written over.
  if (held.empty() || held == bytes) return;
  throw ConvertError(name + ": already holds " + what + "; --force writes over it");
}

}  // namespace tessoly::convert
