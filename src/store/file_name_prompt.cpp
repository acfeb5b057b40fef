#include "store/file_name_prompt.h"

#include "screen/font.h"
#include "screen/prompt.h"

namespace tessoly {

std::string askFileName(Editor& editor) {
  drawText(editor, "Enter File Name:", 31, 0, kMessageY, 1, TextBackground::Opaque);
  // The answer starts two pixels after the question's 16 characters.
  return promptLine(editor, 31, 98, kMessageY);
}

}  // namespace tessoly
