// The export's last step, the rename of the finished file over the name, is out of reach of the
// fault seam: a folder under the name makes it fail for real.
#include <gtest/gtest.h>

#include <filesystem>

#include "faults/fault_fixture.h"
#include "platform/keys.h"

namespace tessoly::testing {
namespace {

class ExportRenameTest : public FaultSweepTest {};

TEST_F(ExportRenameTest, AFolderUnderTheNameFailsTheRenameAndLeavesEverythingAsItWas) {
  start();
  buildThreeTiles();
  std::filesystem::create_directory(file("tile.pcx"));
  writeBytes(file("tile.pcx/inside"), {1, 2, 3});
  const World before = capture();

  key(keys::F1);
  type("tile.pcx\r");
  ASSERT_EQ(runScript(), Stop::AtWait);
  EXPECT_TRUE(showing({"PCX Export failed.  Press any key.", 29}));
  key(" ");
  EXPECT_NE(runScript(), Stop::AtWait) << "one key takes the message away";

  EXPECT_EQ(differences(before, capture()), "") << "no temporary file is left beside the folder";
  EXPECT_EQ(readBytes(file("tile.pcx/inside")), (Bytes{1, 2, 3}));
  expectNextMoveWorks();
}

}  // namespace
}  // namespace tessoly::testing
