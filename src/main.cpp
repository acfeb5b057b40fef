// The tessoly program: reads the window's options, opens the window, runs the editor, and turns
// each way the program can end into what the terminal shows and the exit status.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/run_editor.h"
#include "host/sdl/command_line.h"
#include "host/sdl/sdl_host.h"
#include "platform/errors.h"
#include "platform/pc.h"
#include "state/editor.h"
#include "store/tileset_files.h"

namespace {

using namespace tessoly;

// The closing screen stays in the terminal once the window has gone.
void printClosingLines() {
  for (std::string line : closingLines()) {
    line.erase(line.find_last_not_of(' ') + 1);
    std::cout << line << '\n';
  }
  std::cout.flush();
}

void reportError(const std::string& fileName, const std::string& message) {
  std::cerr << endErrorText(fileName, message) << std::endl;
}

// A loaded tile set goes back to its name before the program ends, whatever ended it. A failure
// here is reported and does not hide the error that ended the program.
void handBackIfLoaded(Editor& editor) {
  if (!editor.state.tilesetLoaded) return;
  try {
    handBackWorkFile(editor);
  } catch (const DosError& error) {
    reportError(error.fileName(), error.what());
  } catch (const std::exception& error) {
    reportError({}, error.what());
  }
}

int run(sdl::SdlHost& host) {
  Pc pc(host, ".");
  Editor editor(pc);
  try {
    runEditor(editor);
  } catch (const ProgramEnded& ended) {
    host.close();
    printClosingLines();
    return ended.status;
  } catch (const QuitRequested&) {
    endProgram(editor);
    host.close();
    printClosingLines();
    return 0;
  } catch (const DosError& error) {
    handBackIfLoaded(editor);
    host.close();
    reportError(error.fileName(), error.what());
    return 1;
  } catch (const std::exception& error) {
    handBackIfLoaded(editor);
    host.close();
    reportError({}, error.what());
    return 1;
  }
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
    reportError({}, error.what());
    return 1;
  }
}
