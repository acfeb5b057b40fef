// The font file reader: how values are separated, and the values that make it fail. What a missing
// or short font file does to the program is in the table of endings (outcome_test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/errors.h"
#include "screen/font.h"
#include "support/editor_fixture.h"

namespace tessoly {
namespace {

using testing::writeBytes;

// Here 126 character codes of 48 cells each give 6048 values.
constexpr int kValues = 6048;

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Value k (from 0) of the file, as the font table holds it.
std::int16_t valueAt(const FontTable& font, int k) { return font.cells[k / 48 + 1][(k % 48) / 6 + 1][k % 6 + 1]; }

// `count` values of 9, comma separated, to complete a file.
std::string nines(int count) {
  std::string text;
  // No comma follows the last 9, so the text ends on digits.
  for (int k = 0; k < count; ++k) text += k == 0 ? "9" : ",9";
  return text;
}

struct SeparatorCase {
  const char* name;
  std::string start;  // the file's first values; the rest of the file is filler
  std::vector<std::int16_t> values;
};

class FontSeparators : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(FontSeparators, ReadsTheValuesAsTheRuntimeSeparatesThem) {
  const SeparatorCase& c = GetParam();
  // The file is start, a comma, then 9s up to 6048 values. So the filler begins exactly at index
  // count only if start yields count values.
  const int count = static_cast<int>(c.values.size());
  FontTable font;
  parseFont(bytes(c.start + "," + nines(kValues - count)), font);
  for (int k = 0; k < count; ++k) EXPECT_EQ(valueAt(font, k), c.values[k]) << "value " << k;
  EXPECT_EQ(valueAt(font, count), 9) << "the filler starts right after";
  EXPECT_EQ(valueAt(font, kValues - 1), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontSeparators,
    ::testing::Values(SeparatorCase{"Commas", "1,0,1", {1, 0, 1}},
                      SeparatorCase{"CrLfLineEnds", "1,0\r\n0,1\r\n1", {1, 0, 0, 1, 1}},
                      SeparatorCase{"LoneCarriageReturn", "1\r2", {1, 2}},
                      SeparatorCase{"EmptyValuesBetweenCommas", "1,,2", {1, 0, 2}},
                      SeparatorCase{"CommaBeforeLineEnd", "1,\r\n2", {1, 0, 2}},
                      SeparatorCase{"EmptyLine", "1\r\n\r\n2", {1, 0, 2}},
                      SeparatorCase{"LeadingBlanks", "   1,  2", {1, 2}},
                      SeparatorCase{"BlankRunThenComma", "1   ,2", {1, 2}},
                      SeparatorCase{"BlankRunThenLineEnd", "1  \r\n2", {1, 2}},
                      SeparatorCase{"BlankRunThenValue", "1  2", {1, 2}},
                      SeparatorCase{"BlankThenTwoCommas", "1 ,,2", {1, 0, 2}},
                      SeparatorCase{"LoneLineFeedInsideANumber", "1\n0,2", {10, 2}},
                      SeparatorCase{"LineFeedThenCarriageReturnInsideANumber", "1\n\r0", {10}},
                      SeparatorCase{"SecondCarriageReturnAfterALineFeedEndsTheValue", "1\n\r\r2", {1, 2}},
                      SeparatorCase{"LineFeedsEachSkipOneCarriageReturn", "1\n\r\n\r2", {12}},
                      SeparatorCase{"LineFeedOnItsOwnIsAnEmptyValue", "1,\n,2", {1, 0, 2}},
                      SeparatorCase{"TabInsideANumber", "1\t2,3", {12, 3}},
                      SeparatorCase{"Signs", "-3,+4,-0", {-3, 4, 0}},
                      SeparatorCase{"Limits", "32767,-32768", {32767, -32768}},
                      SeparatorCase{"LeadingZerosAndFourDigits", "0007,9999,-9999,+0", {7, 9999, -9999, 0}},
                      SeparatorCase{"FractionsToTheNearestEvenOnATie", "1.5,2.5,-2.5,0.4", {2, 2, -2, 0}},
                      SeparatorCase{"ExponentsAndRadixes", "1E2,&H1F,&O17,5D-1", {100, 31, 15, 0}},
                      SeparatorCase{"FiveDigits", "01234,12345,-12345", {1234, 12345, -12345}},
                      SeparatorCase{"LowerCaseLetters", "1e2,&h1f", {100, 31}},
                      SeparatorCase{"OtherValuesKept", "2,7,-1", {2, 7, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontReader, ACommaAtEveryLineEndShiftsTheLaterValues) {
  // Seven values a line: the six written and the empty one before the line end.
  std::string text;
  // Each of the 864 lines yields seven values, and 864 * 7 = 6048 exactly.
  for (int line = 0; line < kValues / 7; ++line) text += "1,2,3,4,5,6,\r\n";
  FontTable font;
  parseFont(bytes(text), font);
  const std::int16_t cycle[] = {1, 2, 3, 4, 5, 6, 0};
  for (int k = 0; k < kValues; ++k) ASSERT_EQ(valueAt(font, k), cycle[k % 7]) << "value " << k;
}

TEST(FontReader, EndsRightAfterTheLastDigitsOrReadsNoFurther) {
  FontTable font;
  EXPECT_NO_THROW(parseFont(bytes(nines(kValues)), font));
  // Reading stops at value 6048, so the junk after the line end causes no error.
  EXPECT_NO_THROW(parseFont(bytes(nines(kValues) + "\r\n" + "junk that is never read"), font));
  EXPECT_EQ(valueAt(font, kValues - 1), 9);
  EXPECT_EQ(font.cells[0][1][1], 0) << "code 0 is never filled";
}

std::string errorOf(const std::string& text) {
  // Returns the DosError text, or "no error" when parsing succeeds.
  FontTable font;
  try {
    parseFont(bytes(text), font);
  } catch (const DosError& error) {
    return error.what();
  }
  return "no error";
}

TEST(FontReader, FailsAsTheRuntimeDid) {
  EXPECT_EQ(errorOf(""), "Input past end of file");
  EXPECT_EQ(errorOf(nines(kValues - 1)), "Input past end of file");
  EXPECT_EQ(errorOf(nines(kValues - 1) + ","), "Input past end of file") << "a value must begin after the comma";
  // Trailing blanks after the last comma do not count as a value.
  EXPECT_EQ(errorOf(nines(kValues - 1) + ",   "), "Input past end of file");
  // Values outside the int16 range make the parse fail rather than clamp, unlike answerNumber in
  // the prompt.
  EXPECT_EQ(errorOf("32768," + nines(kValues - 1)), "Overflow");
  EXPECT_EQ(errorOf(nines(100) + ",-32769," + nines(kValues - 101)), "Overflow");
  EXPECT_EQ(errorOf("99999999999999999999999," + nines(kValues - 1)), "Overflow");
}

class LoadFont : public testing::EditorTest {};

TEST_F(LoadFont, TheShippedFontFillsCodes1To126WithCellsOf0And1) {
  loadFont(*editor);
  int lit = 0;
  // Codes 0 to 128 are checked, so the table must hold at least 129 codes. The lit count above 0
  // shows the file was really read.
  for (int c = 0; c <= 128; ++c)
    for (int r = 1; r <= 8; ++r)
      for (int q = 1; q <= 6; ++q) {
        const int v = editor->font.cells[c][r][q];
        ASSERT_TRUE(v == 0 || v == 1) << "code " << c;
        if (c == 0 || c >= 127) {
          ASSERT_EQ(v, 0) << "code " << c << " is never filled";
        }
        lit += v;
      }
  EXPECT_GT(lit, 0);
}

}  // namespace
}  // namespace tessoly
