// The frame a host shows, in the channel order each host wants: the window's 0xAARRGGBB and the
// canvas's 0xAABBGGRR (bytes R, G, B, A), for the graphics screen and the text screen alike.
#include "host/common/frame_pixels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tessoly {
namespace {

class IdleHost : public Host {
 public:
  void pump(Pc&) override {}
  void wait(Pc&, WaitReason) override {}
  void present(const Pc&) override {}
};

struct OrderCase {
  std::string name;
  PixelOrder order;
  std::uint32_t red, blue;  // the graphics palette's pure red and pure blue
  std::uint32_t ink, paper; // text colour 4 (red) on 1 (blue)
};

TEST(FramePixels, EachHostGetsTheColoursInItsOrder) {
  const std::vector<OrderCase> cases = {
      {"window", PixelOrder::Argb, 0xFFFF0000u, 0xFF0000FFu, 0xFFAA0000u, 0xFF0000AAu},
      {"canvas", PixelOrder::Abgr, 0xFF0000FFu, 0xFFFF0000u, 0xFF0000AAu, 0xFFAA0000u},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    IdleHost host;
    Pc pc(host);

    pc.setGraphicsMode();
    pc.dac.setEntry(5, {63, 0, 0});
    pc.dac.setEntry(6, {0, 0, 63});
    pc.screen.set(0, 0, 5);
    pc.screen.set(319, 199, 6);
    std::vector<std::uint32_t> frame(320 * 200);
    renderFrame(pc, frame.data(), 320, c.order);
    EXPECT_EQ(frame.front(), c.red);
    EXPECT_EQ(frame.back(), c.blue);

    pc.setTextMode();
    pc.textScreen.setColour(4, 1);
    pc.textScreen.writeLine("H");
    frame.assign(640 * 400, 0);
    renderFrame(pc, frame.data(), 640, c.order);
    std::set<std::uint32_t> cellColours;  // the H's cell: its strokes and the paper around them
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) cellColours.insert(frame[y * 640 + x]);
    EXPECT_EQ(cellColours, (std::set<std::uint32_t>{c.ink, c.paper}));
  }
}

}  // namespace
}  // namespace tessoly
