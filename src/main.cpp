// The tessoly program: reads the window's options and the place to work, moves into that folder,
// opens the window, runs the editor, and shows how it ended on the terminal.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/outcome.h"
#include "app/run_editor.h"
#include "host/sdl/command_line.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/start_failure.h"
#include "host/sdl/work_place.h"
#include "host/sdl/x_errors.h"
#include "live/live_link.h"
#include "platform/pc.h"
#include "state/editor.h"
#include "store/store.h"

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
LiveLink* runningLink = nullptr;  // with --live

// The display went away under the program, which ends once this returns: the work is put away as
// at any other ending.
void keepWorkOnLostDisplay() {
  if (!runningEditor) return;
  try {
    Store(*runningEditor).putAway();
    // The link's writer finishes the files it holds before the process goes.
    if (runningLink) runningLink->finish();
  } catch (const std::exception& error) {
    std::cerr << endErrorText({}, error.what()) << '\n';
  }
  std::_Exit(1);
}

int run(sdl::SdlHost& host, const sdl::CommandLine& commandLine, const std::string& setToOpen) {
  // With --live the PC talks to the window through the link, which writes at the idle waits.
  LiveLink link(host, {commandLine.liveTransparent});
  Pc pc(commandLine.live ? static_cast<Host&>(link) : host, ".");
  Editor editor(pc);
  link.follow(editor);
  runningEditor = &editor;
  if (commandLine.live) runningLink = &link;
  const Outcome outcome = runProgram(editor, setToOpen);
  if (commandLine.live) link.finish();
  runningEditor = nullptr;
  runningLink = nullptr;
  host.close();
  return show(outcome);
}

// Moves into the folder the editor works in, making the user's own folder when it is missing, and
// gives it the shipped font and palette it lacks. Returns the set to open there.
std::string enterWorkPlace(const std::optional<std::string>& place) {
  const sdl::WorkPlace chosen = sdl::chooseWorkPlace(place, sdl::processEnvironment());
  std::error_code error;
  if (!place) std::filesystem::create_directories(chosen.folder, error);
  if (!error) std::filesystem::current_path(chosen.folder, error);
  if (error) throw sdl::WorkPlaceError(chosen.folder.string() + ": " + error.message());
  if (const auto shipped = sdl::shippedDataFolder(sdl::runningProgram())) {
    FileSystem from(*shipped);
    FileSystem here(".");
    try {
      sdl::copyMissingShippedFiles(from, here);
    } catch (const DosError& copyError) {
      // The editor's start then names the file it misses; this says why it is missing.
      std::cerr << "tessoly: cannot copy " << copyError.fileName() << " into " << chosen.folder.string() << ": "
                << copyError.what() << '\n';
    }
  }
  return chosen.setToOpen;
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

  std::string setToOpen;
  try {
    setToOpen = enterWorkPlace(commandLine.place);
  } catch (const sdl::WorkPlaceError& error) {
    sdl::sayStartFailure(std::string("tessoly: ") + error.what(), commandLine.messageBox);
    return 1;
  }

  // Another editor works in this folder: say so before any window opens. (The editor takes the
  // folder itself at its start, so that two started at once cannot both have it.)
  if (folderLockedElsewhere(".")) {
    sdl::sayStartFailure(endErrorText({}, FolderInUse().what()), commandLine.messageBox);
    return 1;
  }
  // Past the file size limit a write fails with "Disk full" instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  sdl::onDisplayLost(keepWorkOnLostDisplay);

  std::unique_ptr<sdl::SdlHost> host;
  try {
    host = std::make_unique<sdl::SdlHost>(commandLine.options);
  } catch (const sdl::SdlError& error) {
    sdl::sayStartFailure(std::string("tessoly: ") + error.what(), commandLine.messageBox);
    return 1;
  }
  try {
    return run(*host, commandLine, setToOpen);
  } catch (const std::exception& error) {
    host->close();
    std::cerr << endErrorText({}, error.what()) << '\n';
    return 1;
  }
}
