#include "palette/palette_files.h"

#include <string>
#include <string_view>
#include <vector>

#include "formats/shipped_palette.h"
#include "palette/palette_editing.h"
#include "screen/layout.h"
#include "screen/prompt.h"

namespace tessoly {

namespace {

void writeHardwarePalette(Pc& pc, const PaletteTable& table) {
  for (int n = 0; n < 256; ++n) writePaletteEntry(pc, n, table[n][0], table[n][1], table[n][2]);
}

// Writes the table over the first 1536 bytes of `name`, keeping any bytes after them, completely
// or not at all: a failure on the way leaves the old file as it was.
void writePaletteFileCompletely(FileSystem& files, const std::string& name, const PaletteTable& table) {
  std::vector<std::uint8_t> old;
  if (files.exists(name)) {
    // Opened for reading and writing, so that a file the program may not write is refused here.
    DosFile file(files, name);
    old = file.readBytes(static_cast<std::size_t>(file.length()));
  }
  files.writeFileThrough(name, [&](DosFile& file) {
    file.writeBytes(old);
    file.seek(0);
    writePaletteTable(file, table);
  });
}

}  // namespace

PaletteTable readHardwarePalette(Pc& pc) {
  PaletteTable table{};
  for (int n = 0; n < 256; ++n) {
    const VgaDac::Entry entry = readPaletteEntry(pc, n);
    table[n] = {entry[0], entry[1], entry[2]};
  }
  return table;
}

void loadStartupPalette(Editor& editor) {
  // No checks: whatever the file lacks is 0. The file is only read, so a read-only one serves, and
  // a missing one is not created empty (which would make every later start black).
  constexpr char kName[] = ".\\alt.pal";
  PaletteTable table{};
  if (editor.pc.files.exists(kName)) {
    DosFile file(editor.pc.files, kName, DosFile::Access::ReadOnly);
    table = readPaletteTable(file);
  } else {
    for (std::size_t n = 0; n < table.size(); ++n)
      for (std::size_t c = 0; c < 3; ++c) table[n][c] = shippedPalette()[n][c];
    editor.store.startUpNotes.push_back("No alt.pal: shipped colours in use.  Press any key.");
  }
  writeHardwarePalette(editor.pc, table);
  editor.store.paletteInFile = readHardwarePalette(editor.pc);
}

void loadPalette(Editor& editor) {
  Pc& pc = editor.pc;
  const std::string answer = askOnMessageLine(editor, fileNameQuestion("Enter palette file:"));
  const std::string name = ".\\" + answer;
  if (name == ".\\") {
    showError(editor);
    return;
  }

  // The file is only read: a missing one is not created, and a read-only one loads.
  PaletteTable table{};
  bool incomplete = false;
  {
    if (!pc.files.exists(name)) {
      showMessage(editor, "That file doesn't exist.", 31);
      return;
    }
    DosFile file(pc.files, name, DosFile::Access::ReadOnly);
    if (file.length() == 0) {
      file.close();
      showMessage(editor, "That file doesn't exist.", 31);
      return;
    }
    table = readPaletteTable(file);
    incomplete = file.eof();
  }
  // A short file still loads what it holds; the rest of the palette becomes black.
  if (incomplete) showMessage(editor, "This isn't a valid palette file, sucka.", 29);
  writeHardwarePalette(pc, table);
  editor.store.paletteInFile = readHardwarePalette(pc);
  showStatus(editor);
}

void savePalette(Editor& editor) {
  Pc& pc = editor.pc;
  const PaletteTable table = readHardwarePalette(pc);
  const std::string answer = askOnMessageLine(editor, fileNameQuestion("Enter palette file name:"));
  if (answer.empty()) {
    showError(editor);
    return;
  }
  writePaletteFileCompletely(pc.files, answer, table);
  editor.store.paletteInFile = table;
  showStatus(editor);
}

}  // namespace tessoly
