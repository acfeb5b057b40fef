// The signals that end programs, turned into the window's quit event: at any moment of an idle
// wait in a real X server, on whichever thread the signal lands; and the handlers put back after.
#include "host/sdl/ending_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include "host/sdl/sdl_host.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "support/scoped_env.h"
#include "support/seeds.h"

namespace tessoly::sdl {
namespace {

using Clock = std::chrono::steady_clock;
using testing::ScopedEnv;

constexpr int kEndingSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGXCPU, SIGPWR};

// An Xvfb of the test's own on a display it picks; display() is empty when it did not start.
class OwnXServer {
 public:
  OwnXServer() {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      if (!freopen("/dev/null", "w", stderr)) _exit(127);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&wait, 1, 30'000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (c == '\n' && !number.empty()) display_ = ":" + number;
  }
  ~OwnXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Each seed sends one ending signal at a random moment after the main thread begins an idle wait:
// now before SDL's pump inside the wait, now between the pump and the block, now during the block.
// It is sent to the process, which gives it to the main thread, or raised on another thread, as a
// signal may land on any thread that does not block it. The wait must end in a quit request.
// The moment between the pump and the block is a few microseconds wide: here a signal sent to the
// main thread met it about once in 60,000 seeds, one raised on another thread is lost every time
// when only SDL's flag carries it. TESSOLY_SEED=N replays one seed; TESSOLY_SEEDS=N plays N.
TEST(EndingSignals, ASignalAtAnyMomentOfAnIdleWaitEndsItWithAQuitRequest) {
  OwnXServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start (Debian: apt install xvfb)";
  ScopedEnv display("DISPLAY", server.display());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  SdlOptions options;
  options.scale = 1;
  options.limitToRefreshRate = false;
  SdlHost host(options);
  Pc pc(host, ".");
  pc.setGraphicsMode();
  host.present(pc);
  // The window's first events (shown, exposed) come in a burst; the rounds start after them.
  while (host.waitFor(pc, WaitReason::Idle, std::chrono::milliseconds(200))) host.pump(pc);

  const testing::Seeds seeds = testing::seedsToPlay(300);
  for (unsigned seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
    std::mt19937 random(seed);
    const auto delay = std::chrono::nanoseconds(std::uniform_int_distribution<int>(0, 40'000)(random));
    const int signal = kEndingSignals[random() % std::size(kEndingSignals)];
    const bool onOtherThread = random() % 4 == 0;

    std::atomic<bool> waiting{false}, quit{false}, wokenByTest{false};
    std::thread sender([&] {
      sigset_t all;
      sigfillset(&all);
      if (!onOtherThread) pthread_sigmask(SIG_BLOCK, &all, nullptr);
      while (!waiting.load()) {
      }
      const auto at = Clock::now() + delay;
      while (Clock::now() < at) {
      }
      if (onOtherThread) raise(signal);
      else kill(getpid(), signal);
      // A wait the signal did not end is woken by an event of the test's own, which fails the seed.
      const auto giveUp = Clock::now() + std::chrono::seconds(3);
      while (!quit.load() && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (quit.load()) return;
      wokenByTest = true;
      SDL_Event wake{};
      wake.type = SDL_USEREVENT;
      SDL_PushEvent(&wake);
    });
    waiting = true;
    while (!quit.load() && !wokenByTest.load()) {
      host.wait(pc, WaitReason::Idle);
      try {
        host.pump(pc);
      } catch (const QuitRequested&) {
        quit = true;
      }
    }
    sender.join();
    ASSERT_FALSE(wokenByTest.load()) << "TESSOLY_SEED=" << seed << ": signal " << signal << ", sent "
                                     << delay.count() << " ns after the wait began"
                                     << (onOtherThread ? " on another thread" : "")
                                     << ", did not end the wait within 3 s";
  }
}

// A signal ignored when the program started (nohup ignores SIGHUP) stays ignored, and the handlers
// that were there before come back when the window goes.
TEST(EndingSignals, LeavesIgnoredSignalsIgnoredAndPutsTheHandlersBack) {
  struct sigaction ignore {}, before {}, during {}, after {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
  {
    EndingSignals signals;
    sigaction(SIGHUP, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, SIG_DFL);
  }
  sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL);
  sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
}  // namespace tessoly::sdl
