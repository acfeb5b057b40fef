// The tessoly program run as a user runs it, under SDL's dummy video driver: what its ending
// leaves on the terminal and in its exit status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace {

using tessoly::testing::readText;
using tessoly::testing::TempFolder;

struct Finished {
  int exitStatus = -1;  // -1 when a signal ended the process
  std::string out;
  std::string err;
};

// Runs the program in `folder` with `arguments`; `whileRunning` gets its process id.
// `ignored`: signals the program starts with ignored, as under nohup.
Finished runTessoly(const TempFolder& folder, const std::vector<std::string>& arguments,
                    const std::function<void(pid_t)>& whileRunning = {}, const std::vector<int>& ignored = {}) {
  const std::string out = (folder / "stdout.txt").string();
  const std::string err = (folder / "stderr.txt").string();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.path().c_str()) != 0 || !freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr))
      _exit(127);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const int signal : ignored) std::signal(signal, SIG_IGN);
    std::vector<char*> argv{const_cast<char*>(TESSOLY_PROGRAM)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(TESSOLY_PROGRAM, argv.data());
    _exit(127);
  }
  if (whileRunning) whileRunning(child);
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(out), readText(err)};
}

void copyDataFiles(const TempFolder& folder) {
  for (const char* name : {"fontdata.dat", "alt.pal"})
    std::filesystem::copy_file(std::filesystem::path(TESSOLY_DATA_DIR) / name, folder / name);
}

TEST(Program, AMissingFontEndsWithStatus1AndNamesTheFile) {
  TempFolder folder;
  const Finished finished = runTessoly(folder, {"."});
  EXPECT_EQ(finished.exitStatus, 1);
  EXPECT_EQ(finished.err, "tessoly: fontdata.dat: File not found\n");
  EXPECT_EQ(finished.out, "");
}

TEST(Program, AWrongOptionEndsWithStatus2) {
  TempFolder folder;
  const Finished finished = runTessoly(folder, {".", "--no-such-option"});
  EXPECT_EQ(finished.exitStatus, 2);
  EXPECT_EQ(finished.err.rfind("tessoly: ", 0), 0u) << finished.err;
}

// The work file appears once the window is open and the editor has started.
void waitForTheEditor(const TempFolder& folder) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(folder / "default.tsf") && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(Program, SigintEndsWithTheClosingTextAndStatus0) {
  TempFolder folder;
  copyDataFiles(folder);
  const Finished finished = runTessoly(folder, {"."}, [&folder](pid_t child) {
    waitForTheEditor(folder);
    kill(child, SIGINT);
  });
  EXPECT_EQ(finished.exitStatus, 0) << finished.err;
  EXPECT_NE(finished.out.find("Thanks for using Tessoly"), std::string::npos) << finished.out;
  EXPECT_EQ(finished.err, "");
}

// The signals a process is set to catch or to ignore, from the system's view of it.
struct Dispositions {
  unsigned long long caught = 0, ignored = 0;  // bit n - 1 for signal n
};
Dispositions dispositionsOf(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  Dispositions found;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) == 0) found.caught = std::stoull(line.substr(7), nullptr, 16);
    if (line.rfind("SigIgn:", 0) == 0) found.ignored = std::stoull(line.substr(7), nullptr, 16);
  }
  return found;
}

// Every signal that would end the program is caught, so that it ends the way closing the window
// does; one ignored at the start (nohup's SIGHUP) stays ignored.
TEST(Program, CatchesTheSignalsThatEndProgramsAndLeavesIgnoredOnesIgnored) {
  TempFolder folder;
  copyDataFiles(folder);
  Dispositions seen;
  const Finished finished = runTessoly(
      folder, {"."},
      [&](pid_t child) {
        waitForTheEditor(folder);
        seen = dispositionsOf(child);
        kill(child, SIGTERM);
      },
      {SIGHUP});
  EXPECT_EQ(finished.exitStatus, 0) << finished.err;
  const auto bit = [](int signal) { return 1ULL << (signal - 1); };
  for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGXCPU,
                           SIGPWR})
    EXPECT_TRUE(seen.caught & bit(signal)) << "signal " << signal << " is not caught";
  EXPECT_TRUE(seen.ignored & bit(SIGHUP)) << "SIGHUP, ignored at the start, is not ignored";
}

// Run from one folder, the program works in the set's own folder with the set loaded: the set is
// the work file while it runs, and goes back under its name at the end.
TEST(Program, ASetOnTheCommandLineIsLoadedInItsFolder) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "maps");
  for (const char* name : {"fontdata.dat", "alt.pal"})
    std::filesystem::copy_file(std::filesystem::path(TESSOLY_DATA_DIR) / name, folder / "maps" / name);
  std::vector<std::uint8_t> set{2, 0, 0};
  for (int i = 0; i < 2 * 512; ++i) set.push_back(static_cast<std::uint8_t>(i % 2 == 0 ? i / 2 % 256 : 0));
  tessoly::testing::writeBytes(folder / "maps" / "castle.tsf", set);
  std::vector<std::uint8_t> whileLoaded;
  const Finished finished = runTessoly(folder, {"maps/castle.tsf"}, [&](pid_t child) {
    // The load notes the set's name first and then moves the set into the work file: the work file
    // is read once the set is in it (or the time is up).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const auto loaded = [&] {
      std::error_code error;
      return std::filesystem::exists(folder / "maps" / "default.nam") &&
             std::filesystem::file_size(folder / "maps" / "default.tsf", error) == set.size();
    };
    while (!loaded() && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    whileLoaded = tessoly::testing::readBytes(folder / "maps" / "default.tsf");
    kill(child, SIGINT);
  });
  EXPECT_EQ(finished.exitStatus, 0) << finished.err;
  EXPECT_EQ(whileLoaded, set);
  EXPECT_EQ(tessoly::testing::readBytes(folder / "maps" / "castle.tsf"), set);
  EXPECT_FALSE(std::filesystem::exists(folder / "default.tsf"));
}

TEST(Program, ASetInAFolderThatIsMissingEndsWithStatus1) {
  TempFolder folder;
  const Finished finished = runTessoly(folder, {"nowhere/castle.tsf"});
  EXPECT_EQ(finished.exitStatus, 1);
  EXPECT_EQ(finished.err, "tessoly: nowhere: no such folder\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));
}

}  // namespace
