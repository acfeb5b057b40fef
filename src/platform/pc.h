#pragma once
// The emulated PC that the editor runs on: screen memory, the palette ports, the graphics kit,
// the keyboard buffer, the mouse driver, the text screen, files and random numbers.
#include <filesystem>

#include "files/dos_files.h"
#include "files/errors.h"
#include "platform/graphics_kit.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text_screen.h"
#include "platform/vga_dac.h"

namespace tessoly {

enum class DisplayMode { Text, Graphics };

class Pc {
 public:
  // `folder` is the program's current folder: every relative file name is taken from it.
  explicit Pc(Host& host, std::filesystem::path folder = ".");
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  Screen screen;
  VgaDac dac;
  Keyboard keyboard;
  MouseDriver mouse;
  TextScreen textScreen;
  FileSystem files;
  Random random;
  GraphicsKit kit;
  DisplayMode displayMode = DisplayMode::Text;

  Host& host() { return host_; }

  // One keyboard poll without waiting: pumps the host, then takes one key string (empty when none).
  std::string pollKey();
  // Polls until a key string arrives, blocking on the host between polls; the key is consumed.
  std::string waitKey();
  // A command's wait: shows the frame and blocks until host input is pending.
  void waitForInput();
  // The main loop's wait after a pass that found no key: returns at once while keys are still
  // buffered; otherwise shows the frame and blocks until host input is pending.
  void idle();
  void present();

  // Switches the display to the 80x25 colour text mode, which clears the text screen.
  void setTextMode();
  // Marks the display as being in the 320x200 graphics mode (the kit and the draw layer set it up).
  void setGraphicsMode() { displayMode = DisplayMode::Graphics; }

 private:
  Host& host_;
};

}  // namespace tessoly
