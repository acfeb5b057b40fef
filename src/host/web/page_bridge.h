#pragma once
// The calls between the program and its web page (web/page.js). The page turns browser events
// into input records, draws frames on its canvas, keeps the files in IndexedDB and offers the
// "Start again" button; the program only asks for and hands over plain values.
#include <cstdint>
#include <string>

#include "state/editor.h"

namespace tessoly::web {

struct PageInput {
  enum class Kind { None, Key, Move, Buttons, Quit } kind = Kind::None;  // Quit: the page goes away
  std::string key;  // Key: the key string (one byte, or NUL and a scan code)
  int x = 0, y = 0;  // Move: screen position 0..319 x 0..199
  int buttons = 0;   // Buttons: mask, 1 left, 2 right, 4 middle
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
// Shows a message under the screen (empty: hides it).
void showMessage(const std::string& text);
// Saves changed files, shows the "Start again" button and sleeps until it is pressed.
void sleepUntilStartAgain();
// From now on the page asks the program what each key press means (browser_keys.h); keys pressed
// before are left to the browser.
void offerKeyMeanings();

}  // namespace tessoly::web
