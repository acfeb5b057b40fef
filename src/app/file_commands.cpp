#include "app/file_commands.h"

#include "screen/layout.h"

namespace tessoly {

bool runFileCommand(Editor& editor, const std::function<void()>& command) {
  try {
    command();
  } catch (const DosError& error) {
    // The command has put back what it changed; the user sees why it stopped. The pointer is
    // shown first, so that it is there while the message waits for its key.
    editor.pc.kit.mouseShow();
    showMessage(editor, error.what(), 15);
    showStatus(editor);
    return false;
  }
  editor.pc.kit.mouseShow();
  return true;
}

}  // namespace tessoly
