// The tessoly program: reads the window's options, opens the window, runs the editor, and shows
// how it ended on the terminal.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/outcome.h"
#include "app/run_editor.h"
#include "host/sdl/command_line.h"
#include "host/sdl/sdl_host.h"
#include "platform/pc.h"
#include "state/editor.h"

namespace {

using namespace tessoly;

// The closing screen stays in the terminal once the window has gone.
int show(const Outcome& outcome) {
  for (const std::string& line : outcome.closingText) std::cout << line << '\n';
  std::cout.flush();
  for (const std::string& line : outcome.errorText) std::cerr << line << '\n';
  return outcome.exitStatus;
}

int run(sdl::SdlHost& host) {
  Pc pc(host, ".");
  Editor editor(pc);
  const Outcome outcome = runProgram(editor);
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
