// The tessoly program: reads the window's options, opens the window, runs the editor, and shows
// how it ended on the terminal.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/outcome.h"
#include "app/run_editor.h"
#include "host/sdl/command_line.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/x_errors.h"
#include "platform/pc.h"
#include "state/editor.h"
#include "store/tileset_files.h"

namespace {

using namespace tessoly;

// The closing screen stays in the terminal once the window has gone.
int show(const Outcome& outcome) {
  for (const std::string& line : outcome.closingText) std::cout << line << '\n';
  std::cout.flush();
  for (const std::string& line : outcome.errorText) std::cerr << line << '\n';
  return outcome.exitStatus;
}

Editor* runningEditor = nullptr;

// The display went away under the program, which ends once this returns: the work is put away as
// at any other ending.
void keepWorkOnLostDisplay() {
  if (!runningEditor) return;
  try {
    if (!runningEditor->workPutAway) putAwayWork(*runningEditor);
  } catch (const std::exception& error) {
    std::cerr << endErrorText({}, error.what()) << '\n';
  }
  std::_Exit(1);
}

int run(sdl::SdlHost& host) {
  Pc pc(host, ".");
  Editor editor(pc);
  runningEditor = &editor;
  const Outcome outcome = runProgram(editor);
  runningEditor = nullptr;
  host.close();
  return show(outcome);
}

}  // namespace

int main(int argc, char** argv) {
  const sdl::CommandLine commandLine = sdl::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (commandLine.action) {
    case sdl::CommandLine::Action::Help:
      std::cout << sdl::usageText();
      return 0;
    case sdl::CommandLine::Action::Version:
      std::cout << sdl::kVersionText << '\n';
      return 0;
    case sdl::CommandLine::Action::UsageError:
      std::cerr << "tessoly: " << commandLine.error << '\n' << sdl::shortUsage();
      return 2;
    case sdl::CommandLine::Action::Run:
      break;
  }

  // Another editor works in this folder: say so before any window opens. (The editor takes the
  // folder itself at its start, so that two started at once cannot both have it.)
  if (folderLockedElsewhere(".")) {
    std::cerr << endErrorText({}, FolderInUse().what()) << '\n';
    return 1;
  }
  // Past the file size limit a write fails with "Disk full" instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  sdl::onDisplayLost(keepWorkOnLostDisplay);

  std::unique_ptr<sdl::SdlHost> host;
  try {
    host = std::make_unique<sdl::SdlHost>(commandLine.options);
  } catch (const sdl::SdlError& error) {
    std::cerr << "tessoly: " << error.what() << '\n';
    return 1;
  }
  try {
    return run(*host);
  } catch (const std::exception& error) {
    host->close();
    std::cerr << endErrorText({}, error.what()) << '\n';
    return 1;
  }
}
