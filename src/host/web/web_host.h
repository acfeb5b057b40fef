#pragma once
// The host of the web page: the PC's screen drawn on the page's canvas through the palette, the
// page's keys and mouse as the PC's input. The editor has no timers, so wait() sleeps (through
// Asyncify) until the page queues input: an idle page costs nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/common/frame_pixels.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace tessoly::web {

class WebHost final : public Host {
 public:
  WebHost();

  // Moves the queued input into the PC, but stops right after a button change or a move of the
  // pointer, so that the main loop's next mouse reading sees every press, release and position;
  // the rest stays queued.
  void pump(Pc& pc) override;
  // Returns at once when input is queued; otherwise sleeps until the page queues some.
  void wait(Pc& pc, WaitReason reason) override;
  // Hands the page the frame when it differs from the one last handed over.
  void present(const Pc& pc) override;

  // Forgets the frame shown, so that the next present hands one over whatever it shows.
  void forgetShownFrame() { shown_->forget(); }
  std::size_t presents() const { return presents_; }

 private:
  // The frame last shown, to skip presents that would show the same picture.
  std::unique_ptr<ShownFrame> shown_ = std::make_unique<ShownFrame>();
  // The frame handed to the page, bytes R, G, B, A. Left uninitialised: every present writes the
  // whole frame before handing it over, and a loop that zeroes 256,000 values costs milliseconds
  // on the first start, before the code is optimised.
  std::unique_ptr<std::uint32_t[]> pixels_;
  std::size_t presents_ = 0;
  bool fingerPoints_ = false;  // the last pointer input was a touch: the frames show no cursor
};

}  // namespace tessoly::web
