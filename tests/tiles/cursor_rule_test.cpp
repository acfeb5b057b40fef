// The cursor lives in screen memory: a command that draws or reads the editing area under the
// shown cursor loses its pixels when the pointer moves on. Rest the pointer over the tile and the
// grid while the user works, move it away, and nothing of the cursor may be left behind.
#include "platform/keys.h"
#include "tiles/tile_fixture.h"

namespace tessoly::testing {
namespace {

constexpr char kCursorColour = static_cast<char>(201);

class CursorRuleTest : public TileEditorTest {
 protected:
  void SetUp() override {
    TileEditorTest::SetUp();
    startEditor();
    // A solid 16x24 cursor with its hot spot at the top left: it covers as much as a cursor can.
    std::string solid(kCursorImageSize, kCursorColour);
    solid[0] = 0;
    solid[1] = 0;
    ASSERT_EQ(pc->kit.setMouseCursor(solid), 1);
  }

  void restOver(int x, int y) { moveMouse(x, y); }

  void expectEditingArea(const TileBuffer& centre, const TileBuffer& copies, bool gridHidden) {
    moveMouse(kRestX, kRestY);
    EXPECT_EQ(tile(), centre);
    if (editor->state.tilingOn) {
      for (const auto& [x, y] : kTilingCopies) EXPECT_EQ(block(x, y), copies) << "copy at " << x << ", " << y;
    }
    EXPECT_EQ(gridMismatch(centre, gridHidden, 15), "");
  }
};

TEST_F(CursorRuleTest, RotatingShiftingPaintingAndFillingUnderTheRestingPointerLeaveNoCursorPixels) {
  // Colours 0 to 199 only, so that nothing of the tile can be taken for the cursor's colour 201
  // even after a darken by 1.
  const TileBuffer original = patternTile(0, 0, 200);
  loadTile(original);
  pick(40);

  // Over the true-size tile, its frame and the copies left of and above it.
  restOver(186, 46);
  press("]");
  press("T");
  press("'");
  key(keys::AltD);
  typeAndRun("1\r");
  press("G");
  const TileBuffer turned = transformed(transformed(original, ']'), '\'');
  expectEditingArea(shifted(turned, -1), turned, true);

  // Over the grid.
  restOver(57, 57);
  press("G");
  holdButtons(1);  // paints cell (5, 5) under the pointer
  key(keys::AltL);
  typeAndRun("1\r");
  press("[");
  TileBuffer painted = turned;
  painted[16 * 5 + 5] = 41;
  expectEditingArea(transformed(painted, '['), transformed(painted, '['), false);

  // A fill under the pointer, over the tile and then over the grid.
  restOver(186, 46);
  press("F");
  expectEditingArea(solidTile(40), solidTile(40), false);
  pick(41);
  restOver(57, 57);
  press("F");
  expectEditingArea(solidTile(41), solidTile(41), false);
}

}  // namespace
}  // namespace tessoly::testing
