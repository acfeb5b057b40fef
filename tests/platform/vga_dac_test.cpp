/*
 * Tests the palette DAC as reached through its ports: after a write or read index is set, each
 * entry goes through the data port as three six-bit transfers, red first. The index moves on after
 * each entry and wraps from 255 to 0, reading and writing keep separate indices, and setting an
 * index abandons a half-done entry; setEntry wraps the index and keeps six bits as well.
 */
#include "platform/vga_dac.h"

#include <gtest/gtest.h>

namespace tessoly {
namespace {

using Entry = VgaDac::Entry;

// Sets the write index, then sends red, green and blue in that order.
void writeEntry(VgaDac& dac, int index, int red, int green, int blue) {
  dac.out(VgaDac::kWriteIndexPort, static_cast<std::uint8_t>(index));
  dac.out(VgaDac::kDataPort, static_cast<std::uint8_t>(red));
  dac.out(VgaDac::kDataPort, static_cast<std::uint8_t>(green));
  dac.out(VgaDac::kDataPort, static_cast<std::uint8_t>(blue));
}

Entry readEntry(VgaDac& dac, int index) {
  dac.out(VgaDac::kReadIndexPort, static_cast<std::uint8_t>(index));
  const std::uint8_t red = dac.in(VgaDac::kDataPort);
  const std::uint8_t green = dac.in(VgaDac::kDataPort);
  const std::uint8_t blue = dac.in(VgaDac::kDataPort);
  return {red, green, blue};
}

TEST(VgaDac, AnEntryWrittenThroughThePortsReadsBackInOrder) {
  VgaDac dac;
  writeEntry(dac, 42, 1, 2, 3);
  EXPECT_EQ(dac.entry(42), (Entry{1, 2, 3}));
  EXPECT_EQ(readEntry(dac, 42), (Entry{1, 2, 3}));
  EXPECT_EQ(dac.entry(41), (Entry{0, 0, 0}));
  EXPECT_EQ(dac.entry(43), (Entry{0, 0, 0}));
}

TEST(VgaDac, OnlyTheLowSixBitsOfAWrittenByteAreKept) {
  struct Case {
    int written;
    int kept;
  };
  // Only the low six bits are kept, so 64 gives 0, 0x7F gives 63 and 0xC1 gives 1.
  const Case cases[] = {{0, 0}, {63, 63}, {64, 0}, {65, 1}, {0x7F, 63}, {0xC1, 1}, {0xFF, 63}};
  for (const Case& c : cases) {
    VgaDac dac;
    writeEntry(dac, 7, c.written, c.written, c.written);
    const auto kept = static_cast<std::uint8_t>(c.kept);
    EXPECT_EQ(readEntry(dac, 7), (Entry{kept, kept, kept})) << "written " << c.written;
  }
}

TEST(VgaDac, AnEntryChangesOnlyAfterItsThirdTransfer) {
  VgaDac dac;
  dac.setEntry(9, {5, 6, 7});
  dac.out(VgaDac::kWriteIndexPort, 9);
  dac.out(VgaDac::kDataPort, 30);
  dac.out(VgaDac::kDataPort, 31);
  // Two of three transfers are held back, so the entry still reads its old value.
  EXPECT_EQ(dac.entry(9), (Entry{5, 6, 7}));
  dac.out(VgaDac::kDataPort, 32);
  EXPECT_EQ(dac.entry(9), (Entry{30, 31, 32}));
}

TEST(VgaDac, WritingAnIndexStartsAFreshEntry) {
  VgaDac dac;
  dac.out(VgaDac::kWriteIndexPort, 3);
  dac.out(VgaDac::kDataPort, 60);  // abandoned: the index is written again before the entry is complete
  // Setting index 4 drops the pending byte 60, so entry 3 is never changed.
  writeEntry(dac, 4, 1, 2, 3);
  EXPECT_EQ(dac.entry(3), (Entry{0, 0, 0}));
  EXPECT_EQ(dac.entry(4), (Entry{1, 2, 3}));

  dac.setEntry(5, {10, 11, 12});
  dac.out(VgaDac::kReadIndexPort, 4);
  // One read leaves entry 4 half read; setting read index 5 must start again at its red.
  dac.in(VgaDac::kDataPort);
  EXPECT_EQ(readEntry(dac, 5), (Entry{10, 11, 12}));
}

TEST(VgaDac, TheIndexAdvancesAfterEachEntryAndWrapsAround) {
  VgaDac dac;
  dac.out(VgaDac::kWriteIndexPort, 255);
  // The first three bytes complete entry 255, then the index wraps to 0 for the next three.
  for (int value : {1, 2, 3, 4, 5, 6}) dac.out(VgaDac::kDataPort, static_cast<std::uint8_t>(value));
  EXPECT_EQ(dac.entry(255), (Entry{1, 2, 3}));
  EXPECT_EQ(dac.entry(0), (Entry{4, 5, 6}));

  dac.out(VgaDac::kReadIndexPort, 255);
  std::vector<int> read;
  for (int i = 0; i < 6; ++i) read.push_back(dac.in(VgaDac::kDataPort));
  EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(VgaDac, ReadingAndWritingKeepSeparateIndices) {
  VgaDac dac;
  dac.setEntry(20, {20, 21, 22});
  dac.out(VgaDac::kReadIndexPort, 20);
  dac.out(VgaDac::kWriteIndexPort, 30);
  // Reads and writes interleave without disturbing each other's index or position within an entry.
  EXPECT_EQ(dac.in(VgaDac::kDataPort), 20);
  dac.out(VgaDac::kDataPort, 1);
  EXPECT_EQ(dac.in(VgaDac::kDataPort), 21);
  dac.out(VgaDac::kDataPort, 2);
  dac.out(VgaDac::kDataPort, 3);
  EXPECT_EQ(dac.in(VgaDac::kDataPort), 22);
  EXPECT_EQ(dac.entry(30), (Entry{1, 2, 3}));
  EXPECT_EQ(dac.entry(20), (Entry{20, 21, 22}));
}

TEST(VgaDac, SetEntryKeepsSixBits) {
  VgaDac dac;
  // Index 257 wraps to 1, and the components keep six bits: 0xFF gives 63, 0x40 gives 0 and 0x3F
  // gives 63.
  dac.setEntry(256 + 1, {0xFF, 0x40, 0x3F});
  EXPECT_EQ(dac.entry(1), (Entry{63, 0, 63}));
}

}  // namespace
}  // namespace tessoly
