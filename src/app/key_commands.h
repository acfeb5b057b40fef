#pragma once
// The command table: every key the editor reads, said once. The dispatch, undo's kinds of step,
// the page's key filter and the touch screen's buttons all come from it.
#include <string>
#include <vector>

#include "app/command.h"
#include "state/editor.h"

namespace tessoly {

// Every command, each key once, in the order of the touch screen's buttons.
const std::vector<Command>& commandTable();
// The prompts' and the help pages' keys that are no command.
const std::vector<ReadKey>& keysReadOutsideCommands();
// The command of `key` (already upper-cased), or nothing.
const Command* commandOf(const std::string& key);

// Runs the command of `key`; any other key does nothing.
void dispatchKey(Editor& editor, const std::string& key);
// Whether the editor does something with `key` anywhere: a command, a prompt or the help pages.
// A host whose keys also mean something else (the web page's browser) keeps the others.
bool editorReadsKey(const std::string& key);
void toggleRandomTextColours(Editor& editor);  // "R"
void toggleWackyText(Editor& editor);          // "M"
void darkenTile(Editor& editor);               // Alt+D
void lightenTile(Editor& editor);              // Alt+L

}  // namespace tessoly
