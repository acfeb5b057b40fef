// The palette keys: stepping one component of the left colour's entry, copy and paste, inversion.
#include <gtest/gtest.h>

#include "palette/palette_editing.h"
#include "platform/keys.h"
#include "support/editor_fixture.h"

namespace tessoly::testing {
namespace {

using Entry = VgaDac::Entry;

// A pixel of the swatch of colour i, where a left click picks i as the left colour.
int swatchX(int i) { return 234 + 5 * (i % 17) + 2; }
// Swatches sit 5 pixels apart in rows of 17. Colour 40 is in row 2, column 6, so the click lands 2
// pixels into that cell, at (266, 14).
int swatchY(int i) { return 2 + 5 * (i / 17) + 2; }

class PaletteEditingTest : public EditorTest {
 protected:
  // The editor is started before each test, so a test can set entries and the left colour and then
  // press keys.
  void SetUp() override {
    EditorTest::SetUp();
    start();
  }

  // The colour readout shows the component as a marker at x 180 + value on its gauge (rows 112,
  // 122, 132 at the top), drawn in colour 13.
  bool readoutShows(int component, int value) const { return pixel(180 + value, 112 + 10 * component) == 13; }

  // Checks all three gauges. For {21, 42, 33} the markers are at (201, 112), (222, 122) and (213,
  // 132).
  void expectReadout(const Entry& entry) const {
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(readoutShows(c, entry[c])) << "component " << c << " value " << int(entry[c]);
  }
};

// One press of a key: the component it changes, and that component's value before and after.
struct StepCase {
  const char* name;
  std::string key;
  int component;  // 0 red, 1 green, 2 blue
  int before;
  int after;
};
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class PaletteStepTest : public PaletteEditingTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PaletteStepTest, StepsOneComponentOfTheLeftColourAndWraps) {
  const StepCase& c = GetParam();
  // Entry 77 starts as {21, 42, 33} with the tested component replaced, so only that one value
  // should move.
  editor->state.leftColour = 77;
  Entry entry = {21, 42, 33};
  entry[c.component] = static_cast<std::uint8_t>(c.before);
  pc->dac.setEntry(77, entry);
  // The snapshot is taken after entry 77 is set, so the loop below can prove that the other 255
  // entries stay as they were.
  const VgaDac::Entries before = pc->dac.entries();

  press(c.key);

  Entry expected = entry;
  expected[c.component] = static_cast<std::uint8_t>(c.after);
  EXPECT_EQ(paletteEntry(77), expected);
  for (int i = 0; i < 256; ++i) {
    if (i != 77) {
      EXPECT_EQ(paletteEntry(i), before[i]) << "entry " << i;
    }
  }
  // The readout must be redrawn with the new value, not just the DAC entry changed.
  expectReadout(expected);
}

// Each lowering key wraps 0 to 63 and each raising key wraps 63 to 0, so a component never leaves
// 0..63. Home and PageUp step red, Left and Right step green, End and PageDown step blue.
INSTANTIATE_TEST_SUITE_P(
    Keys, PaletteStepTest,
    ::testing::Values(StepCase{"HomeWrapsRed", keys::Home, 0, 0, 63}, StepCase{"HomeLowersRed", keys::Home, 0, 40, 39},
                      StepCase{"PageUpWrapsRed", keys::PageUp, 0, 63, 0}, StepCase{"PageUpRaisesRed", keys::PageUp, 0, 0, 1},
                      StepCase{"LeftWrapsGreen", keys::Left, 1, 0, 63}, StepCase{"LeftLowersGreen", keys::Left, 1, 63, 62},
                      StepCase{"RightWrapsGreen", keys::Right, 1, 63, 0}, StepCase{"RightRaisesGreen", keys::Right, 1, 9, 10},
                      StepCase{"EndWrapsBlue", keys::End, 2, 0, 63}, StepCase{"EndLowersBlue", keys::End, 2, 1, 0},
                      StepCase{"PageDownWrapsBlue", keys::PageDown, 2, 63, 0},
                      StepCase{"PageDownRaisesBlue", keys::PageDown, 2, 62, 63},
                      // Keys whose scan code, upper-cased by the main loop, equals a palette key's.
                      StepCase{"CtrlF10AsHome", keys::functionKey(10, keys::Modifier::Ctrl), 0, 5, 4},
                      StepCase{"AltF2AsPageUp", keys::functionKey(2, keys::Modifier::Alt), 0, 5, 6},
                      StepCase{"AltF4AsLeft", keys::functionKey(4, keys::Modifier::Alt), 1, 5, 4},
                      StepCase{"AltF6AsRight", keys::functionKey(6, keys::Modifier::Alt), 1, 5, 6},
                      StepCase{"AltF8AsEnd", keys::functionKey(8, keys::Modifier::Alt), 2, 5, 4},
                      StepCase{"AltF10AsPageDown", keys::functionKey(10, keys::Modifier::Alt), 2, 5, 6}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClipboardCase {
  const char* name;
  std::string copy;  // empty: nothing copied before the paste
  std::string paste;
  Entry pasted;
};
void PrintTo(const ClipboardCase& c, std::ostream* out) { *out << c.name; }

class ClipboardTest : public PaletteEditingTest, public ::testing::WithParamInterface<ClipboardCase> {};

TEST_P(ClipboardTest, CopyThenPasteOverAnotherPick) {
  const ClipboardCase& c = GetParam();
  pc->dac.setEntry(20, {10, 20, 30});
  pc->dac.setEntry(40, {60, 50, 40});
  // Picking is done with a real click. The ASSERT stops the test if the swatch coordinates missed
  // colour 20.
  click(swatchX(20), swatchY(20));
  ASSERT_EQ(editor->state.leftColour, 20);
  if (!c.copy.empty()) {
    press(c.copy);
    EXPECT_EQ(paletteEntry(20), (Entry{10, 20, 30}));
    // The copied components sit at clipboard indices 1 to 3.
    EXPECT_EQ(editor->colourClipboard[1], 10);
    EXPECT_EQ(editor->colourClipboard[2], 20);
    EXPECT_EQ(editor->colourClipboard[3], 30);
  }

  click(swatchX(40), swatchY(40));
  ASSERT_EQ(editor->state.leftColour, 40);
  press(c.paste);
  EXPECT_EQ(paletteEntry(40), c.pasted);
  // A paste changes only the current left colour, never the entry it was copied from.
  EXPECT_EQ(paletteEntry(20), (Entry{10, 20, 30}));
  expectReadout(c.pasted);
}

// Copy and paste react to either letter case.
INSTANTIATE_TEST_SUITE_P(Keys, ClipboardTest,
                         ::testing::Values(ClipboardCase{"Upper", "Z", "X", {10, 20, 30}},
                                           ClipboardCase{"Lower", "z", "x", {10, 20, 30}},
                                           // A paste before any copy makes the entry black.
                                           ClipboardCase{"PasteFirst", "", "X", {0, 0, 0}},
                                           ClipboardCase{"PasteFirstLower", "", "x", {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteEditingTest, CopyAndPasteRedrawTheReadoutWithoutChangingTheEntry) {
  editor->state.leftColour = 40;
  // Changed behind the readout's back: only a redraw can show the new values.
  pc->dac.setEntry(40, {7, 50, 63});
  // Copying leaves the entry as it is but redraws the readout from the DAC, so the readout shows
  // {7, 50, 63}.
  press("Z");
  EXPECT_EQ(paletteEntry(40), (Entry{7, 50, 63}));
  expectReadout({7, 50, 63});

  // Entry 40 changes after the copy. The paste must still write the copied {7, 50, 63}, not the
  // live entry.
  pc->dac.setEntry(40, {30, 31, 32});
  pc->dac.setEntry(41, {1, 1, 1});
  click(swatchX(41), swatchY(41));  // the pick shows entry 41 in the readout
  expectReadout({1, 1, 1});
  press("X");
  EXPECT_EQ(paletteEntry(41), (Entry{7, 50, 63}));
  EXPECT_EQ(paletteEntry(40), (Entry{30, 31, 32}));
  expectReadout({7, 50, 63});
}

TEST_F(PaletteEditingTest, CopyTakesTheEntryAfterAStepInTheSameCall) {
  // Through the operation itself: no key steps and copies at once.
  editor->state.leftColour = 3;
  pc->dac.setEntry(3, {63, 10, 10});
  // The step is applied before the copy. Red 63 wraps to 0, so the clipboard gets 0 rather than
  // 63.
  adjustColour(*editor, ColourStep::RedUp, ClipboardAction::Copy);
  EXPECT_EQ(paletteEntry(3), (Entry{0, 10, 10}));
  EXPECT_EQ(editor->colourClipboard[1], 0);
  EXPECT_EQ(editor->colourClipboard[2], 10);
  EXPECT_EQ(editor->colourClipboard[3], 10);
}

TEST_F(PaletteEditingTest, InvertReversesThePaletteAndTwiceRestoresIt) {
  // The pattern makes every entry different (i / 4 and i % 64 together fix i), so a reversal
  // cannot pass unseen. Entry 0 is {0, 0, 0} and entry 255 is {63, 63, 57}.
  for (int i = 0; i < 256; ++i)
    pc->dac.setEntry(i, {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i / 4),
                         static_cast<std::uint8_t>((i * 7) % 64)});
  const VgaDac::Entries original = pc->dac.entries();
  const Screen::Pixels screen = pc->screen.pixels();

  press("I");
  // After one inversion entry 0 holds what entry 255 held, {63, 63, 57}.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(paletteEntry(i), original[255 - i]) << "entry " << i;
  EXPECT_EQ(pc->screen.pixels(), screen) << "inverting draws nothing";

  // The lower-case key inverts too, and a second inversion undoes the first.
  press("i");
  EXPECT_EQ(pc->dac.entries(), original);
}

}  // namespace
}  // namespace tessoly::testing
