#pragma once
// File failures during a command do not end the program: the command stops, the platform's
// message is shown on the message line and the editor goes on.
#include <functional>

#include "state/editor.h"

namespace tessoly {

// Runs `command`; a DosError that escapes it is shown by the message pattern in colour 15 and
// waits for a key. The mouse cursor is shown again afterwards. Returns false when it failed.
bool runFileCommand(Editor& editor, const std::function<void()>& command);

}  // namespace tessoly
