#include "store/file_name_prompt.h"

#include <string_view>

#include "screen/layout.h"
#include "screen/prompt.h"
#include "screen/text_renderer.h"

namespace tessoly {

std::optional<std::string> askFileName(Editor& editor) {
  constexpr std::string_view question = "Enter File Name:";
  drawText(editor.pc.screen, editor.font, question,
           {.x = kTextLeft, .y = kMessageY, .colour = 31, .wacky = editor.state.wackyText,
            .background = TextBackground::Opaque});
  std::string answer = promptLine(editor, 31, fileAnswerX(question), kMessageY);
  if (answer.empty()) {
    showError(editor);
    return std::nullopt;
  }
  return answer;
}

}  // namespace tessoly
