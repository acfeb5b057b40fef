#pragma once
// Ctrl+Z and Ctrl+Y, and the recording of the steps they take back and do again: every change a
// command or a stroke of painting makes to the tile on screen or to the palette.
#include <cstdint>
#include <functional>

#include "app/command.h"
#include "state/editor.h"

namespace tessoly {

// Runs `run`, the work of `command`, and records what it changed as the command's kind of step.
// A stroke in progress ends first.
void runRecordingSteps(Editor& editor, const Command& command, const std::function<void()>& run);
// Called every pass before the mouse is handled: a button going down starts a stroke, all
// buttons up ends it, and the stroke's change to the tile becomes one step.
void followStroke(Editor& editor, std::int16_t buttons);

// Ctrl+Z and Ctrl+Y. A step of the whole set rewrites the work file: a failure raises DosError, as
// a file command's does, and leaves the history, the files and the screen as they were. Both show
// what they changed on the editing screen; a page over it (the set page) draws itself again after
// either.
void undoStep(Editor& editor);  // Ctrl+Z
void redoStep(Editor& editor);  // Ctrl+Y

}  // namespace tessoly
