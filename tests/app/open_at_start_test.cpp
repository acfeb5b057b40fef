// A tile set named on the command line: loaded as "L" loads it once the editing screen is up, and
// a name that cannot be loaded shows the usual error and changes nothing.
#include <gtest/gtest.h>

#include "app/outcome.h"
#include "support/editor_fixture.h"
#include "support/tile_sets.h"

namespace tessoly {
namespace {

using testing::Bytes;
using testing::readBytes;
using testing::recordIn;
using testing::solidTile;
using testing::tilesetBytes;
using testing::writeBytes;

class OpenAtStart : public testing::EditorTest {};

TEST_F(OpenAtStart, TheSetIsLoadedAndWhatIsDrawnGoesBackIntoIt) {
  const Bytes set = tilesetBytes(3, {solidTile(5), solidTile(6), solidTile(7)});
  writeBytes(file("castle.tsf"), set);
  // "F" fills the tile on screen (tile 1 of the set) with the left colour, 0; "Q" hands it back.
  host.key("F");
  host.key("Q");
  host.key(" ");
  const Outcome outcome = runProgram(*editor, "castle.tsf");
  EXPECT_EQ(outcome.exitStatus, 0);
  const Bytes after = readBytes(file("castle.tsf"));
  EXPECT_EQ(testing::headerOf(after), 3);
  EXPECT_EQ(recordIn(after, 0), solidTile(0));
  EXPECT_EQ(recordIn(after, 1), solidTile(6));
  EXPECT_EQ(recordIn(after, 2), solidTile(7));
}

class OpenAtStartFails : public testing::EditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpenAtStartFails, ShowsTheErrorAndChangesNothing) {
  writeBytes(file("empty.tsf"), {});
  host.key(" ");  // the error's key
  host.key("Q");
  host.key(" ");
  const Outcome outcome = runProgram(*editor, GetParam());
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_TRUE(outcome.errorText.empty());
  EXPECT_FALSE(editor->store.tilesetLoaded);
  EXPECT_FALSE(std::filesystem::exists(file("missing.tsf")));
  EXPECT_FALSE(std::filesystem::exists(file("default.nam")));
  EXPECT_EQ(readBytes(file("empty.tsf")), Bytes{});
}

// A missing file, an empty one, and the work file itself.
INSTANTIATE_TEST_SUITE_P(Names, OpenAtStartFails, ::testing::Values("missing.tsf", "empty.tsf", "default.tsf"));

}  // namespace
}  // namespace tessoly
