#pragma once
// The key command table and the four small commands that live in it.
#include "state/editor.h"

namespace tessoly {

// Runs the command whose key string equals `key` (already upper-cased); any other key does nothing.
void dispatchKey(Editor& editor, const KeyString& key);
// Whether the editor does something with `key` anywhere: a command, a prompt or the help pages.
// A host whose keys also mean something else (the web page's browser) keeps the others.
bool editorReadsKey(const KeyString& key);
void toggleRandomTextColours(Editor& editor);  // "R"
void toggleWackyText(Editor& editor);          // "M"
void darkenTile(Editor& editor);               // Alt+D
void lightenTile(Editor& editor);              // Alt+L

}  // namespace tessoly
