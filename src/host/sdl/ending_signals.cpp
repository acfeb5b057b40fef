#include "host/sdl/ending_signals.h"

#include <SDL.h>
#include <pthread.h>
#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <mutex>

namespace tessoly::sdl {

namespace {

constexpr int kEndingSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGXCPU, SIGPWR};
struct sigaction previousActions[std::size(kEndingSignals)];

// One post for each signal that came. sem_post is one of the few calls a signal handler may make.
// Never destroyed: a handler still running on another thread may post after the last user.
sem_t& arrivals() {
  static sem_t semaphore;
  static std::once_flag once;
  std::call_once(once, [] { sem_init(&semaphore, 0, 0); });
  return semaphore;
}
std::atomic<bool> stopping{false};

void onEndingSignal(int) {
  const int savedErrno = errno;
  sem_post(&arrivals());
  errno = savedErrno;
}

void pushQuits() {
  for (;;) {
    while (sem_wait(&arrivals()) != 0) {
    }
    if (stopping.load()) return;
    while (sem_trywait(&arrivals()) == 0) {
    }  // signals that came together end the program once
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

}  // namespace

EndingSignals::EndingSignals() {
  while (sem_trywait(&arrivals()) == 0) {
  }  // what came for an earlier window is no request to this one
  stopping = false;
  // The watcher blocks every signal, so that a handler never runs on it.
  sigset_t all, previousMask;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previousMask);
  watcher_ = std::thread(pushQuits);
  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);

  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // a file being written when the signal comes is written on
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], nullptr, &previousActions[i]);
    if (previousActions[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &action, nullptr);
  }
}

EndingSignals::~EndingSignals() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], &previousActions[i], nullptr);
  stopping = true;
  sem_post(&arrivals());
  watcher_.join();
}

}  // namespace tessoly::sdl
