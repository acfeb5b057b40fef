// The tessoly web page's program: runs the editor on the page's canvas in the folder that the page
// keeps in the browser, and after the closing screen offers to start again.
#include <memory>
#include <string>

#include "app/outcome.h"
#include "app/run_editor.h"
#include "host/web/page_bridge.h"
#include "host/web/shipped_files.h"
#include "host/web/web_host.h"
#include "platform/errors.h"
#include "platform/pc.h"
#include "state/editor.h"
#include "store/tileset_files.h"

namespace {

using namespace tessoly;

// A closed or reloaded page cannot hand a loaded set back as the window does when it closes; the
// page remembers the set with the files it saved, and the next start hands it back instead.
void handBackSetOfLastVisit(Pc& pc) {
  std::string name;
  int tileCount = 0;
  if (!web::loadedSetAtLastSave(name, tileCount) || name.empty()) return;
  Editor editor(pc);
  editor.state.tilesetLoaded = true;
  editor.state.loadedTilesetName = name;
  editor.state.tileCount = static_cast<std::int16_t>(tileCount);
  try {
    handBackWorkFile(editor);
  } catch (const DosError& error) {
    web::showMessage(endErrorText(error.fileName(), error.what()));
  }
}

void runOnce(web::WebHost& host) {
  web::showMessage({});
  host.forgetShownFrame();
  auto pc = std::make_unique<Pc>(host, ".");
  try {
    web::copyMissingShippedFiles(pc->files);
  } catch (const DosError& error) {
    web::showMessage(endErrorText(error.fileName(), error.what()));
  }
  handBackSetOfLastVisit(*pc);

  auto editor = std::make_unique<Editor>(*pc);
  Editor& e = *editor;
  host.setBeforeSleep([&e] {
    web::rememberLoadedSet(e.state.tilesetLoaded ? e.state.loadedTilesetName : std::string(), e.state.tileCount);
  });
  // The closing screen stays on the canvas; an error that ended the program shows under it.
  const Outcome outcome = runProgram(e);
  std::string errorText;
  for (const std::string& line : outcome.errorText) errorText += (errorText.empty() ? "" : "\n") + line;
  if (!errorText.empty()) web::showMessage(errorText);
  pc->present();
  web::rememberLoadedSet(e.state.tilesetLoaded ? e.state.loadedTilesetName : std::string(), e.state.tileCount);
  host.setBeforeSleep({});
}

}  // namespace

int main() {
  // The page has mounted the browser's folder, filled it from IndexedDB and made it current.
  static web::WebHost host;
  web::offerKeyMeanings();
  for (;;) {
    runOnce(host);
    web::sleepUntilStartAgain();
  }
}
