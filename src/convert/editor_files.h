#pragma once
// The converter beside a running editor. The editor keeps its work in files of its own (the work
// file, the note of the loaded set's name, the side record), and while it runs, a loaded set's
// name holds only an empty placeholder: its tiles are in the work file until the editor hands
// them back. Reading the placeholder would show an empty set, and writing it would be undone by
// the hand-back, so both are refused with a message that says why.
#include <string>

#include "files/dos_files.h"

namespace tessoly::convert {

// Fails when `name` is the set that an editor running in its folder has loaded, or one of the
// editor's own files (under any spelling): always as an output, as an input while the editor runs.
enum class Use { Reading, Writing };
void refuseEditorsFile(const FileSystem& files, const std::string& name, Use use);

}  // namespace tessoly::convert
