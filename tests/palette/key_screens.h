#pragma once
// Messages and help pages show only while a command waits for a key, and are gone when the test
// looks afterwards. This harness keeps the screen as it stood when each key arrived, so that a
// test can look at what the user saw when pressing it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screen/text_renderer.h"
#include "support/editor_fixture.h"

namespace tessoly::testing {

// Passes everything on to the scripted host and keeps a copy of the screen at every key.
class KeyScreenRecorder : public Host {
 public:
  explicit KeyScreenRecorder(HeadlessHost& inner) : inner_(inner) {}

  void pump(Pc& pc) override {
    const bool hadKey = !pc.keyboard.empty();
    const Screen::Pixels before = pc.screen.pixels();
    inner_.pump(pc);
    if (!hadKey && !pc.keyboard.empty()) screens.push_back(before);
  }
  void wait(Pc& pc, WaitReason reason) override { inner_.wait(pc, reason); }
  void present(const Pc& pc) override { inner_.present(pc); }

  // screens[i]: the screen when the i-th key of the test arrived (from 0).
  std::vector<Screen::Pixels> screens;

 private:
  HeadlessHost& inner_;
};

class KeyScreensTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor.reset();
    pc = std::make_unique<Pc>(recorder, folder->path());
    editor = std::make_unique<Editor>(*pc);
  }

  const std::vector<Screen::Pixels>& screens() const { return recorder.screens; }

  static std::uint8_t at(const Screen::Pixels& screen, int x, int y) { return screen[y * kScreenWidth + x]; }

  // Whether any pixel of the rectangle (both corners included) has the colour.
  static bool hasColour(const Screen::Pixels& screen, int x1, int y1, int x2, int y2, std::uint8_t colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (at(screen, x, y) == colour) return true;
    return false;
  }

  // Whether the message line (rows 176 to 189, where prompts echo) holds exactly what `draw` leaves
  // on the black that the status line's clearing leaves.
  template <typename Draw>
  bool showsOnMessageLine(const Screen::Pixels& screen, Draw draw) const {
    HeadlessHost scratchHost;
    Pc scratchPc(scratchHost, folder->path());
    scratchPc.kit.detectVideo();
    Editor scratch(scratchPc);
    scratch.font = editor->font;
    draw(scratch);
    for (int y = kMessageY - 4; y <= kMessageY + 9; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (at(screen, x, y) != scratchPc.screen.get(x, y)) return false;
    return true;
  }

  // A message: the text at (0, 180), size 1, transparent.
  bool showsMessage(const Screen::Pixels& screen, const std::string& text, std::int16_t colour) const {
    return showsOnMessageLine(
        screen, [&](Editor& e) { drawText(e.pc.screen, e.font, text, {.x = 0, .y = kMessageY, .colour = colour}); });
  }

  // A question at (0, 180) and the answer typed so far echoed in the kit's font at answerX.
  bool showsPrompt(const Screen::Pixels& screen, const std::string& question, std::int16_t questionColour,
                   TextBackground background, const std::string& typed, std::int16_t answerColour,
                   std::int16_t answerX) const {
    return showsOnMessageLine(screen, [&](Editor& e) {
      drawText(e.pc.screen, e.font, question,
               {.x = 0, .y = kMessageY, .colour = questionColour, .background = background});
      e.pc.kit.drawKitString(1, answerColour, 0, typed, answerX, kMessageY - 4);
    });
  }

  // How many of the recorded screens show the message.
  int timesShown(const std::string& text, std::int16_t colour) const {
    int count = 0;
    for (const auto& screen : screens()) count += showsMessage(screen, text, colour) ? 1 : 0;
    return count;
  }

  KeyScreenRecorder recorder{host};
};

}  // namespace tessoly::testing
