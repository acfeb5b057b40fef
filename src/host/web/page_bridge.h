#pragma once
// The calls between the program and its web page (web/page.js). The page turns browser events
// into input records, draws frames on its canvas, keeps the files in IndexedDB and offers the
// "Start again" button; the program only asks for and hands over plain values.
#include <cstdint>
#include <string>

#include "state/editor.h"

namespace tessoly::web {

// The numbers shared with the page (web/bridge.js names them alike; a test checks they agree).
// The kinds of input record the page queues. Quit: the page goes away, or another tab takes the
// folder over. Pointer: the kind of pointer in use changed.
enum class PageInputKind : int { None = 0, Key = 1, Move = 2, Buttons = 3, Quit = 4, Pointer = 5 };
// What a key press means, as the program answers the page.
namespace page_key {
inline constexpr int kLeftToBrowser = -1;
inline constexpr int kFullscreen = -2;
inline constexpr int kExtendedBase = 256;  // 256 + the scan code of an extended key
}  // namespace page_key

struct PageInput {
  using Kind = PageInputKind;
  Kind kind = Kind::None;
  std::string key;        // Key: the key string (one byte, or NUL and a scan code)
  int x = 0, y = 0;       // Move: screen position 0..319 x 0..199
  int buttons = 0;        // Buttons: mask, 1 left, 2 right, 4 middle
  bool finger = false;    // Pointer: a finger, not a mouse or a pen
};

// The oldest input the page has queued; kind None when there is none.
PageInput takeInput();
bool inputPending();
// Lets the page save changed files, then sleeps (through Asyncify) until the page queues input.
void sleepUntilInput();
// Hands the page a frame of 0xAABBGGRR pixels (bytes R, G, B, A); it draws it at its next repaint.
void showFrame(const std::uint32_t* pixels, int width, int height);
// The editor whose loaded set the file bar shows and hands out under the set's name (nullptr:
// none). The page asks the program for the set's name and its content as the hand-back would
// leave it; it keeps no note of its own, and the next start's recovery hands back a set that a
// closed page left out.
void answerForLoadedSet(Editor* editor);
// True once the page goes away for good (a reload, a closed tab): a frame drawn then is never seen.
bool pageLeaving();
// Shows a message under the screen (empty: hides it).
void showMessage(const std::string& text);
// Saves changed files, shows the "Start again" button and sleeps until it is pressed.
void sleepUntilStartAgain();
// From now on the page asks the program what each key press means (browser_keys.h); keys pressed
// before are left to the browser.
void offerKeyMeanings();

}  // namespace tessoly::web
