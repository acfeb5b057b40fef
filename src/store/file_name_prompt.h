#pragma once
// The question that saving and loading a tile set share.
#include <optional>
#include <string>

#include "state/editor.h"

namespace tessoly {

// Draws "Enter File Name:" on the message line and reads the answer, exactly as typed. An empty
// answer shows the error message and gives nothing.
std::optional<std::string> askFileName(Editor& editor);

}  // namespace tessoly
