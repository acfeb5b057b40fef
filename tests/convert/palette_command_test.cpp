/*
 * Checks the palette command, which converts palettes between the editor's 1536-byte Tessoly file
 * and the GIMP and JASC text formats. The fixture puts the command name before the given arguments
 * and runs the program in a temporary folder; text reads a written file back as a string. The
 * tests follow colours through round trips and check the exact text each format starts with. They
 * show that the input's format comes from its content and the output's from its name or --to. They
 * also cover the refusals and notes for odd input.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "convert/convert_test_support.h"

namespace tessoly::convert {
namespace {

using namespace convert_testing;

class PaletteCommand : public ::testing::Test {
 protected:
  RunResult run(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"palette"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runProgram(folder.path(), all);
  }
  std::string text(const std::string& name) {
    const Bytes bytes = readBytes(folder / name);
    return {bytes.begin(), bytes.end()};
  }
  TempFolder folder;
};

// Each pass writes a text palette, then converts it back under a .pal name, so 6-bit values must
// survive widening to 8 bits and narrowing again unchanged.
TEST_F(PaletteCommand, TessolyPaletteComesBackIdenticalThroughGimpAndJasc) {
  const Bytes original = paletteFileOf(rampPalette());
  writeBytes(folder / "ramp.pal", original);
  for (const std::vector<std::string>& there : {std::vector<std::string>{"ramp.pal", "ramp.gpl"},
                                                std::vector<std::string>{"ramp.pal", "ramp-jasc.pal", "--to", "jasc"}}) {
    SCOPED_TRACE(there[1]);
    ASSERT_EQ(run(there).status, 0);
    const RunResult back = run({there[1], "back.pal"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(readBytes(folder / "back.pal"), original);
  }
}

// The GIMP header is compared up to the first "#" that ends a line.
TEST_F(PaletteCommand, WritesEachFormatAsOtherProgramsReadIt) {
  writeBytes(folder / "ramp.pal", paletteFileOf(rampPalette()));
  ASSERT_EQ(run({"ramp.pal", "out.gpl"}).status, 0);
  const std::string gimp = text("out.gpl");
  EXPECT_EQ(gimp.substr(0, gimp.find("#\n")), "GIMP Palette\nName: out\nColumns: 16\n");
  // Entry 1 of the ramp is 1, 8, 62: 4, 32, 251 in 8 bits.
  EXPECT_NE(gimp.find("\n  4  32 251\tIndex 1\n"), std::string::npos);

  // JASC lines end in CRLF; the header is compared up to the second entry, whose 8-bit values the
  // GIMP check above gives.
  ASSERT_EQ(run({"ramp.pal", "out.txt", "--to", "jasc"}).status, 0);
  const std::string jasc = text("out.txt");
  EXPECT_EQ(jasc.substr(0, jasc.find("4 32 251")), "JASC-PAL\r\n0100\r\n256\r\n0 12 255\r\n");
}

TEST_F(PaletteCommand, InputFormatIsToldByContentAndOutputFormatByName) {
  writeBytes(folder / "ramp.pal", paletteFileOf(rampPalette()));
  ASSERT_EQ(run({"ramp.pal", "jasc.pal", "--to", "jasc"}).status, 0);
  // A .pal holding JASC text reads as JASC; a plain .pal output is the editor's 1536-byte file.
  const RunResult result = run({"jasc.pal", "binary.pal"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "binary.pal: tessoly palette from jasc.pal (jasc)\n");
  EXPECT_EQ(readBytes(folder / "binary.pal"), readBytes(folder / "ramp.pal"));
  // Any name, with the format named.
  std::rename((folder / "jasc.pal").c_str(), (folder / "colours.txt").c_str());
  EXPECT_EQ(run({"colours.txt", "again.pal", "--from", "jasc"}).status, 0);
  EXPECT_EQ(readBytes(folder / "again.pal"), readBytes(folder / "ramp.pal"));
}

TEST_F(PaletteCommand, TessolyValuesCountWithTheirLowSixBitsAsTheVgaPaletteHoldsThem) {
  // 65 is 1, 0x140 is 0 (its low byte 0x40 has low 6 bits 0), -1 is 63.
  writeBytes(folder / "odd.pal", paletteFile({65, 0x140, -1}));
  // Entry 0 widens to 4, 0, 255: 63 becomes 255, not 252, so widening is not a plain times four.
  ASSERT_EQ(run({"odd.pal", "odd.gpl"}).status, 0);
  EXPECT_NE(text("odd.gpl").find("\n  4   0 255\tIndex 0\n"), std::string::npos);
}

// 1530 is three 2-byte values short and 1537 one byte over; both fail the exact-length check and
// the folder keeps only the input.
TEST_F(PaletteCommand, TessolyPaletteOfAnotherLengthIsRefusedAndNothingIsWritten) {
  for (const std::size_t length : {1530, 1537}) {
    SCOPED_TRACE(length);
    Bytes file = paletteFileOf(rampPalette());
    file.resize(length, 0);
    writeBytes(folder / "odd.pal", file);
    const RunResult result = run({"odd.pal", "out.gpl"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tessoly-convert: odd.pal: not a palette file: " + std::to_string(length) +
                              " bytes, a palette file holds 1536\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"odd.pal"});
  }
}

// The colour is kept and written as 63, 63, 63 while its alpha of 0 is dropped; the run succeeds
// and the note goes to standard error.
TEST_F(PaletteCommand, AlphaOfATextPaletteIsLeftOutWithANote) {
  const std::string gimp = "GIMP Palette\nChannels: RGBA\n255 255 255 0 White\n";
  writeBytes(folder / "rgba.gpl", Bytes(gimp.begin(), gimp.end()));
  const RunResult result = run({"rgba.gpl", "out.pal"});
  ASSERT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "tessoly-convert: note: rgba.gpl: its alpha values are left out: Tessoly's colours have no transparency\n");
  EXPECT_EQ(readBytes(folder / "out.pal"), paletteFile({63, 63, 63}));
}

TEST_F(PaletteCommand, BrokenTextPaletteIsRefusedNamingFileAndLine) {
  writeBytes(folder / "bad.gpl", Bytes{'G', 'I', 'M', 'P', ' ', 'P', 'a', 'l', 'e', 't', 't', 'e', '\n', '1', ' ', '2', '\n'});
  const RunResult result = run({"bad.gpl", "out.pal"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tessoly-convert: bad.gpl: line 2: expected red, green and blue, each 0 to 255\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "out.pal"));
}

}  // namespace
}  // namespace tessoly::convert
