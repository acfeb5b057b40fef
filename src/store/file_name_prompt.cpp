#include "store/file_name_prompt.h"

#include "screen/font.h"
#include "screen/layout.h"
#include "screen/prompt.h"

namespace tessoly {

std::optional<std::string> askFileName(Editor& editor) {
  drawText(editor, "Enter File Name:", 31, 0, kMessageY, 1, TextBackground::Opaque);
  // The answer starts two pixels after the question's 16 characters.
  std::string answer = promptLine(editor, 31, 98, kMessageY);
  if (answer.empty()) {
    showError(editor);
    return std::nullopt;
  }
  return answer;
}

}  // namespace tessoly
