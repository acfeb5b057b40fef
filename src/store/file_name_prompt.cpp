/*
 * Asks for a tile set file name on the message line; an empty answer shows the error and gives no
 * name.
 */
#include "store/file_name_prompt.h"

#include <string_view>

#include "screen/layout.h"
#include "screen/prompt.h"

namespace tessoly {

std::optional<std::string> askFileName(Editor& editor) {
  std::string answer = askOnMessageLine(editor, fileNameQuestion("Enter File Name:"));
  if (answer.empty()) {
    showError(editor);
    return std::nullopt;
  }
  return answer;
}

}  // namespace tessoly
