#include "app/outcome.h"

#include "app/run_editor.h"
#include "files/errors.h"
#include "platform/program_end.h"
#include "store/store.h"

namespace tessoly {

namespace {

std::vector<std::string> terminalClosingLines() {
  std::vector<std::string> lines;
  for (std::string line : closingLines()) {
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

// An error ends the program as "Q" does: the tile on the screen is stored and a loaded set goes
// back to its name first.
Outcome endedByError(Editor& editor, const std::string& text) {
  Outcome outcome;
  outcome.exitStatus = 1;
  outcome.errorText.push_back(text);
  try {
    Store(editor).putAway();
  } catch (const DosError& error) {
    outcome.errorText.push_back(endErrorText(error.fileName(), error.what()));
  }
  return outcome;
}

}  // namespace

Outcome runProgram(Editor& editor, const std::string& setToOpen) {
  try {
    runEditor(editor, setToOpen);
  } catch (const ProgramEnded& ended) {
    return Outcome{ended.status, terminalClosingLines(), {}};
  } catch (const QuitRequested&) {
    Outcome outcome{0, terminalClosingLines(), {}};
    const std::string handBackError = endProgram(editor);
    if (!handBackError.empty()) outcome.errorText.push_back(handBackError);
    return outcome;
  } catch (const DosError& error) {
    return endedByError(editor, endErrorText(error.fileName(), error.what()));
  } catch (const std::exception& error) {
    return endedByError(editor, endErrorText({}, error.what()));
  }
}

}  // namespace tessoly
