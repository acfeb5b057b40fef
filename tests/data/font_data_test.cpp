// The shipped fonts: fontdata.dat and the kit font's compiled rows are what make_fontdata makes from
// the glyph pictures, fontdata.dat in a form the editor's reader takes value for value, and the
// glyphs of both are usable text.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "font_source.h"
#include "tool_files.h"

namespace tessoly::tools {
namespace {

// The data folder is named by a macro supplied by the build.
const std::string kDataDir = TESSOLY_DATA_DIR;

// Pairs a font's picture source with the shipped file made from it and the function that renders
// one from the other; render takes the shape so both fonts share one signature.
struct ShippedFont {
  const char* name;
  FontShape shape;
  std::string source;  // the pictures
  std::string made;    // the file made from them and shipped
  std::string (*render)(const FontGlyphs&, const FontShape&);
};

// The editor font's renderer ignores the shape; the kit font's made file is a source include
// compared with what renderGlyphRows produces.
const ShippedFont kShippedFonts[] = {
    {"editor font", kEditorFont, kDataDir + "/font6x8.txt", kDataDir + "/fontdata.dat",
     [](const FontGlyphs& glyphs, const FontShape&) { return renderFontData(glyphs); }},
    {"kit font", kKitFont, kDataDir + "/kitfont8x14.txt", TESSOLY_SOURCE_DIR "/src/platform/kit_font_rows.inc",
     renderGlyphRows},
};

// A source with every code drawn blank, except the glyphs given as (code, eight rows).
std::string sourceWith(int code, const std::vector<std::string>& rows) {
  // Codes run from kEditorFont.firstCode to lastCode, each with kEditorFont.rows rows of six
  // cells; a code outside that range, such as 0, yields an all-blank source, and rows is read only
  // for code.
  std::string text = "// test font\n";
  for (int c = kEditorFont.firstCode; c <= kEditorFont.lastCode; ++c) {
    text += "code " + std::to_string(c) + "\n";
    for (int r = 0; r < kEditorFont.rows; ++r)
      text += (c == code ? rows[static_cast<std::size_t>(r)] : "......") + "\n";
  }
  return text;
}

TEST(FontData, ShippedFilesAreWhatTheToolMakesFromTheSources) {
  for (const ShippedFont& font : kShippedFonts) {
    const std::vector<std::uint8_t> shipped = readFileBytes(font.made);
    // The pictures are parsed with the font's shape and rendered; any difference from the shipped
    // bytes fails with the command that rebuilds them.
    const std::string made = font.render(parseFontSource(readFileText(font.source), font.shape), font.shape);
    EXPECT_EQ(std::string(shipped.begin(), shipped.end()), made)
        << font.name << ": regenerate with cmake --build build --target data_files";
  }
}

// The reader ends a value at a comma or a CR (taking the LF after it); a lone LF would join two
// values and a comma before the line end would add a 0, shifting every later glyph.
TEST(FontData, ShippedFileHoldsExactly6048ZeroOrOneValuesOnCrLfLines) {
  const std::vector<std::uint8_t> bytes = readFileBytes(kDataDir + "/fontdata.dat");
  std::vector<std::string> values;
  std::string current;
  // A LF must follow a CR, and a CR must precede a LF and must not follow a comma; CR and comma
  // each close a value, and any other byte joins the current one.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = static_cast<char>(bytes[i]);
    if (c == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "line feed without carriage return at byte " << i;
    } else if (c == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "carriage return without line feed at byte " << i;
      ASSERT_FALSE(i > 0 && bytes[i - 1] == ',') << "comma before the line end at byte " << i;
      values.push_back(current);
      current.clear();
    } else if (c == ',') {
      values.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // Leftover text means the last value has no line end after it.
  ASSERT_TRUE(current.empty()) << "the last line has no line end";
  // 6048 = 126 codes × 8 rows × 6 columns, matching the position formula of the next test.
  ASSERT_EQ(values.size(), 6048u);
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_TRUE(values[i] == "0" || values[i] == "1") << "value " << i + 1 << " is \"" << values[i] << '"';
  }
}

TEST(FontData, ValuesRunByCodeThenRowThenColumn) {
  struct Case {
    int code, row, column;  // counted from 1, as in the file's description
  };
  // Each case inks a single cell; code 65, row 3, column 4 sits at 64 × 48 + 2 × 6 + 3 = 3087.
  for (const Case& cell : {Case{1, 1, 1}, Case{1, 8, 6}, Case{2, 1, 1}, Case{65, 3, 4}, Case{126, 8, 6}}) {
    std::vector<std::string> rows(kEditorFont.rows, "......");
    rows[static_cast<std::size_t>(cell.row - 1)][static_cast<std::size_t>(cell.column - 1)] = '#';
    std::string values = renderFontData(parseFontSource(sourceWith(cell.code, rows), kEditorFont));
    // With separators removed, one character stands for each value, so a position equals a value's
    // index.
    std::erase(values, '\r');
    std::erase(values, '\n');
    std::erase(values, ',');
    const std::size_t expected = static_cast<std::size_t>((cell.code - 1) * 48 + (cell.row - 1) * 6 + cell.column - 1);
    // Matching first and last '1' positions mean exactly one inked value, and it sits at the
    // expected place.
    EXPECT_EQ(values.find('1'), expected) << "code " << cell.code << " row " << cell.row << " column " << cell.column;
    EXPECT_EQ(values.rfind('1'), expected);
  }
}

TEST(FontData, MalformedSourcesAreRefused) {
  // No code is 0, so this is a well-formed source with every glyph blank.
  const std::string good = sourceWith(0, {});
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Each edit breaks one rule: every code from 1 to 126 must appear exactly once, with eight rows
  // of six '#' or '.' cells, no blank line inside a glyph, and a code header before any row.
  const struct {
    const char* what;
    std::string source;
  } cases[] = {
      {"a code missing", replaced("code 40\n......\n......\n......\n......\n......\n......\n......\n......\n", "")},
      {"a code drawn twice", replaced("code 40\n", "code 41\n")},
      {"code 0", replaced("code 1\n", "code 0\n")},
      {"code 127", replaced("code 126\n", "code 127\n")},
      {"a row of 5 cells", replaced("code 7\n......", "code 7\n.....")},
      {"a row of 7 cells", replaced("code 7\n......", "code 7\n.......")},
      {"a cell that is neither '#' nor '.'", replaced("code 7\n......", "code 7\n..X...")},
      {"a glyph of 7 rows", replaced("code 126\n......\n", "code 126\n")},
      {"a blank line inside a glyph", replaced("code 9\n......\n", "code 9\n......\n\n")},
      {"no header", replaced("code 1\n", "")},
  };
  for (const auto& c : cases) {
    // Refusal is expected as std::runtime_error.
    EXPECT_THROW(parseFontSource(c.source, kEditorFont), std::runtime_error) << c.what;
  }
  EXPECT_NO_THROW(parseFontSource(good, kEditorFont));
}

TEST(FontData, PrintableGlyphsHaveInkAreDistinctAndKeepTheGapColumn) {
  for (const ShippedFont& font : kShippedFonts) {
    const FontGlyphs glyphs = parseFontSource(readFileText(font.source), font.shape);
    const auto glyphOf = [&](int code) { return glyphs[static_cast<std::size_t>(code - font.shape.firstCode)]; };
    std::set<Glyph> seen;
    // From code 33 up every glyph needs some ink and must differ from all earlier ones, which the
    // insert into seen detects.
    for (int code = 33; code <= font.shape.lastCode; ++code) {
      const Glyph glyph = glyphOf(code);
      bool ink = false;
      for (const auto& row : glyph) {
        for (std::uint8_t cell : row) ink = ink || cell != 0;
        // The last cell of every row must stay blank to keep a gap between neighbouring
        // characters.
        EXPECT_EQ(row.back(), 0) << font.name << " code " << code << " inks the column that parts characters";
      }
      EXPECT_TRUE(ink) << font.name << " code " << code << " is blank";
      EXPECT_TRUE(seen.insert(glyph).second) << font.name << " code " << code << " looks like an earlier character";
    }
    // Code 32, the space, must have no ink at all.
    for (const auto& row : glyphOf(32)) {
      for (std::uint8_t cell : row) EXPECT_EQ(cell, 0) << font.name << ": the space has ink";
    }
  }
}

}  // namespace
}  // namespace tessoly::tools
