#pragma once
// What a command is: one entry of the command table (app/key_commands.h).
#include <string>
#include <string_view>

#include "state/editor.h"

namespace tessoly {

// What a command leaves for Ctrl+Z to take back.
enum class UndoKind {
  None,     // it shows another tile (a move, a load, undo and redo themselves): no step, and a
            // load starts the tiles' histories afresh
  OneStep,  // whatever it changes in the tile on the screen or in the palette is one step
  Run,      // like OneStep, but presses of the same key in a row on the same entry make one step
};

struct Command {
  std::string key;           // the key string, from platform/keys.h
  std::string_view keyName;  // the key as the README's key table writes it
  std::string_view does;     // what it does, in a few words; empty for a key that does nothing
  UndoKind undo;
  // A command that works on files: a file failure stops it, is shown on the message line, and the
  // editor goes on. Each stores the tile on the screen where its own work needs it.
  bool fileCommand;
  void (*run)(Editor&);
  std::string_view touchLabel;  // the label of its button on a touch screen; empty for none
};

// A key the editor reads outside the commands: the prompts' and the help pages' keys.
struct ReadKey {
  std::string key;
  std::string_view keyName;
  std::string_view does;
  std::string_view touchLabel;
};

}  // namespace tessoly
