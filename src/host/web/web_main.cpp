// The tessoly web page's program: runs the editor on the page's canvas in the folder that the page
// keeps in the browser, and after the closing screen offers to start again.
#include <memory>
#include <string>

#include "app/editor.h"
#include "app/run_editor.h"
#include "host/web/page_bridge.h"
#include "host/web/shipped_files.h"
#include "host/web/web_host.h"
#include "platform/errors.h"
#include "platform/pc.h"
#include "store/tileset_files.h"
#include "store/tileset_format.h"

namespace {

using namespace tessoly;

std::string errorText(const std::string& fileName, const std::string& message) {
  std::string name = fileName;
  if (name.rfind(".\\", 0) == 0 || name.rfind("./", 0) == 0) name = name.substr(2);
  return "tessoly: " + (name.empty() ? std::string() : name + ": ") + message;
}

// A closed or reloaded page cannot hand a loaded set back as the window does when it closes; the
// page remembers the set with the files it saved, and the next start hands it back instead.
void handBackSetOfLastVisit(Pc& pc) {
  std::string name;
  int tileCount = 0;
  if (!web::loadedSetAtLastSave(name, tileCount) || name.empty()) return;
  if (!pc.files.exists(kWorkFileName)) return;
  Editor editor(pc);
  editor.state.tilesetLoaded = 1;
  editor.state.loadedTilesetName = name;
  editor.state.tileCount = static_cast<std::int16_t>(tileCount);
  try {
    handBackWorkFile(editor);
  } catch (const DosError& error) {
    web::showMessage(errorText(error.fileName(), error.what()));
  }
}

// A loaded set goes back to its name before the program ends, whatever ended it.
void handBackIfLoaded(Editor& editor) {
  if (!editor.state.tilesetLoaded) return;
  try {
    handBackWorkFile(editor);
    editor.state.tilesetLoaded = 0;
  } catch (const DosError& error) {
    web::showMessage(errorText(error.fileName(), error.what()));
  }
}

void runOnce(web::WebHost& host) {
  web::showMessage({});
  host.forgetShownFrame();
  auto pc = std::make_unique<Pc>(host, ".");
  try {
    web::copyMissingShippedFiles(pc->files);
  } catch (const DosError& error) {
    web::showMessage(errorText(error.fileName(), error.what()));
  }
  handBackSetOfLastVisit(*pc);

  auto editor = std::make_unique<Editor>(*pc);
  Editor& e = *editor;
  host.setBeforeSleep([&e] {
    web::rememberLoadedSet(e.state.tilesetLoaded ? e.state.loadedTilesetName : std::string(), e.state.tileCount);
  });
  try {
    runEditor(e);
  } catch (const ProgramEnded&) {
  } catch (const QuitRequested&) {
    endProgram(e);
  } catch (const DosError& error) {
    web::showMessage(errorText(error.fileName(), error.what()));
    handBackIfLoaded(e);
  } catch (const std::exception& error) {
    web::showMessage(errorText({}, error.what()));
    handBackIfLoaded(e);
  }
  pc->present();
  web::rememberLoadedSet(e.state.tilesetLoaded ? e.state.loadedTilesetName : std::string(), e.state.tileCount);
  host.setBeforeSleep({});
}

}  // namespace

int main() {
  // The page has mounted the browser's folder, filled it from IndexedDB and made it current.
  static web::WebHost host;
  for (;;) {
    runOnce(host);
    web::sleepUntilStartAgain();
  }
}
