#pragma once
// Start-up, the main loop and quitting.
#include <string>
#include <vector>

#include "state/editor.h"

namespace tessoly {

// The program: startUp, drawScreen, the cursor shown, then the main loop for ever. Ends only by
// an exception: ProgramEnded after the closing screen's key, QuitRequested from the host, or
// DosError from an unguarded failure.
// `setToOpen`, when not empty, is loaded as "L" loads it once the editing screen is up.
[[noreturn]] void runEditor(Editor& editor, const std::string& setToOpen = {});
// Everything runEditor does before its loop; the tests, the fuzz targets and the benchmarks start
// the editor through it too.
void openEditor(Editor& editor, const std::string& setToOpen = {});
void startUp(Editor& editor);
// The main loop: passes for ever.
[[noreturn]] void mainLoop(Editor& editor);
// One pass: one keyboard poll (upper-cased) handed to dispatchKey, one mouse reading handed to
// handleMouse, and an idle wait when the poll found no key.
void mainLoopPass(Editor& editor);
// Upper-cases every byte from "a" to "z", the scan-code byte of an extended key included.
std::string upperCaseKey(std::string key);
// Key "Q": hands a loaded set back, shows the closing screen, waits for a key, then throws
// ProgramEnded. When the hand-back fails, its message is shown and it returns: the editor goes on,
// so that the loaded set is not lost.
void quitEditor(Editor& editor);
// The end of the program on a quit request from the host: hands a loaded set back and shows the
// closing screen without waiting for a key. Returns the error text of a failed hand-back (not
// thrown, so that the program still ends), empty when it went well.
std::string endProgram(Editor& editor);
// How an error that ends the program is reported: "tessoly: fontdata.dat: File not found", the
// file named as the user knows it (without a leading ".\" or "./"), or "tessoly: <message>".
std::string endErrorText(const std::string& fileName, const std::string& message);

// The twelve closing lines, each exactly 80 characters.
const std::vector<std::string>& closingLines();

}  // namespace tessoly
