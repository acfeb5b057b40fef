#pragma once
// The graphics library of the 320x200 256-colour mode. Coordinates are signed 16-bit screen
// pixels, rectangles include both corners and may come in either order, all drawing is clipped
// to the screen, colours use their low 8 bits. Mode 1 sets pixels; mode 0 draws nothing.
//
// The mouse cursor lives in screen memory, as the original driver put it there: while it is shown,
// the kit keeps the pixels under it and puts them back when the pointer moves on or the cursor is
// hidden. A pixel read under the shown cursor gives the cursor's colour; a pixel drawn under it is
// lost when the cursor moves.
#include <array>
#include <cstdint>
#include <string>

#include "files/dos_files.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "platform/vga_dac.h"

namespace tessoly {

// A cursor image: hot spot x (0-15), hot spot y (0-23), then 24 rows of 16 colour indices, 255
// meaning transparent. 386 bytes in all.
constexpr std::size_t kCursorImageSize = 386;

// The drawing calls' mode: the kit draws only in mode 1, which sets the pixels; any other mode
// draws nothing.
constexpr std::int16_t kSet = 1;

class GraphicsKit {
 public:
  GraphicsKit(Screen& screen, VgaDac& dac, MouseDriver& mouse, FileSystem& files);
  GraphicsKit(const GraphicsKit&) = delete;
  GraphicsKit& operator=(const GraphicsKit&) = delete;
  ~GraphicsKit();

  std::int16_t detectVideo();     // prepares the kit's text font; 1
  std::int16_t detectMouse();     // 1 when a mouse driver is present, else 0
  std::int16_t setMode320x200();  // clears the screen, clipping to the whole screen; 1

  // Resets the driver, installs the callback that moves the cursor, sets the arrow cursor and
  // puts the pointer at (159, 99); the cursor stays hidden. Does nothing when detectMouse found
  // no driver.
  void mouseEnter();
  // Ends the mouse handling that mouseEnter started (the callback is removed).
  void mouseExit();
  void mouseShow();  // no nesting: showing a shown cursor does nothing
  void mouseHide();  // no nesting: hiding a hidden cursor does nothing
  void mouseStatus(std::int16_t& x, std::int16_t& y, std::int16_t& buttons) const;  // all 0 without a mouse
  bool cursorShown() const { return cursorShown_; }
  // The screen as it shows once the cursor is hidden, for a host that shows no cursor while a
  // finger points; screen memory keeps the cursor.
  Screen::Pixels screenWithoutCursor() const;

  // Takes a 386-byte cursor image: 1 when taken, 0 when its length or hot spot is wrong.
  std::int16_t setMouseCursor(const std::string& image);
  void restoreDefaultCursor();
  // The kit's own arrow cursor, for tests.
  static const std::string& arrowCursor();

  void drawPoint(std::int16_t mode, std::int16_t colour, std::int16_t x, std::int16_t y);
  std::int16_t readPoint(std::int16_t x, std::int16_t y) const;  // 0 off the screen
  void drawLine(std::int16_t mode, std::int16_t colour, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                std::int16_t y2);
  void drawBox(std::int16_t mode, std::int16_t colour, std::int16_t x1, std::int16_t y1, std::int16_t x2,
               std::int16_t y2);
  void drawFilledBox(std::int16_t mode, std::int16_t colour, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                     std::int16_t y2);
  void drawFilledCircle(std::int16_t mode, std::int16_t colour, std::int16_t xc, std::int16_t yc,
                        std::int16_t radius);
  void fillScreen(std::int16_t colour);
  // Text in the kit's 8x14 font as one block with its top left corner at (x, y): font pixels in
  // the foreground colour, every other pixel of the block in the background colour. Characters
  // from the 161st on are dropped.
  void drawKitString(std::int16_t mode, std::int16_t foreground, std::int16_t background, const std::string& text,
                     std::int16_t x, std::int16_t y);
  // Writes the rectangle and the palette as a PCX file under exactly `name`, replacing a file of
  // that name completely or not at all: 1 written, 0 the file cannot be created, -1 the rectangle
  // is not inside the screen with x1 < x2 and y1 < y2.
  std::int16_t writePcxRegion(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                              const std::string& name);

 private:
  void drawCursor();
  void eraseCursor();
  void moveCursor();

  Screen& screen_;
  VgaDac& dac_;
  MouseDriver& mouse_;
  FileSystem& files_;
  bool mouseFound_ = false;
  bool mouseEntered_ = false;
  bool cursorShown_ = false;
  std::string cursorImage_;
  // What the drawn cursor covers: its top left corner and the 16x24 pixels saved from under it.
  int savedX_ = 0, savedY_ = 0;
  std::array<std::uint8_t, 16 * 24> savedUnder_{};
};

}  // namespace tessoly
