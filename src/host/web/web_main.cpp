// The tessoly web page's program: runs the editor on the page's canvas in the folder that the page
// keeps in the browser, and after the closing screen offers to start again.
#include <memory>
#include <string>

#include "app/outcome.h"
#include "app/run_editor.h"
#include "host/web/page_bridge.h"
#include "host/web/shipped_files.h"
#include "host/web/web_host.h"
#include "files/errors.h"
#include "platform/pc.h"
#include "state/editor.h"

namespace {

using namespace tessoly;

void runOnce(web::WebHost& host) {
  web::showMessage({});
  host.forgetShownFrame();
  auto pc = std::make_unique<Pc>(host, ".");
  try {
    web::copyMissingShippedFiles(pc->files);
  } catch (const DosError& error) {
    web::showMessage(endErrorText(error.fileName(), error.what()));
  }
  // A set that a closed or reloaded page left out goes back under its name at the editor's start,
  // by the store's recovery, as after a kill.
  auto editor = std::make_unique<Editor>(*pc);
  Editor& e = *editor;
  web::answerForLoadedSet(&e);
  // The closing screen stays on the canvas; an error that ended the program shows under it.
  const Outcome outcome = runProgram(e);
  std::string errorText;
  for (const std::string& line : outcome.errorText) errorText += (errorText.empty() ? "" : "\n") + line;
  if (!errorText.empty()) web::showMessage(errorText);
  pc->present();
  web::answerForLoadedSet(nullptr);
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
