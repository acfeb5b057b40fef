// The window benchmark's hands and stopwatch in the X server:
//   x_probe launch SECONDS PROGRAM [ARGS...]
//     starts the program and waits (at most SECONDS) for its first top-level window to be mapped;
//     prints "PID MILLISECONDS WINDOW CPU_MILLISECONDS" (the CPU time the program used until
//     then) and leaves it running, its standard output sent to /dev/null.
//   x_probe move PID SECONDS RATE
//     moves the pointer over the process's window RATE times a second for SECONDS, on a fixed
//     clock, each move to a new place inside it; prints the number of moves.
// An X client of its own waits for the map event instead of polling, so the figure is exact and
// the measuring costs the machine nothing while the program starts. The pointer is moved with
// XWarpPointer, which the window receives as ordinary motion.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// CPU time the process has used so far, all its threads, from the scheduler's statistics.
double cpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double total = 0;
  if (DIR* folder = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
      double ns = 0;
      if (schedstat >> ns) total += ns;
    }
    closedir(folder);
  }
  return total / 1e6;
}

Display* openDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_probe: cannot open the display\n");
    std::exit(1);
  }
  return display;
}

int launch(double seconds, char** command) {
  Display* display = openDisplay();
  const Window root = DefaultRootWindow(display);
  // Without a window manager a program's windows are children of the root: their maps show here.
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = nowMs();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("x_probe: fork");
    return 1;
  }
  if (pid == 0) {
    close(ConnectionNumber(display));
    // The result line is ours alone: a caller reading it waits for the end of our output, which
    // the program would otherwise hold open for as long as it runs.
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) dup2(nowhere, STDOUT_FILENO);
    execvp(command[0], command);
    std::perror("x_probe: cannot start the program");
    _exit(127);
  }

  const double deadline = start + seconds * 1000.0;
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && event.xmap.event == root) {
        const double mapped = nowMs() - start;
        std::printf("%d %.1f %lu %.1f\n", static_cast<int>(pid), mapped, event.xmap.window, cpuMs(pid));
        return 0;
      }
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "x_probe: the program ended before its window was mapped\n");
      return 1;
    }
    const double left = deadline - nowMs();
    if (left <= 0) {
      std::fprintf(stderr, "x_probe: no window mapped within %.0f s\n", seconds);
      kill(pid, SIGKILL);
      return 1;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, left < 50 ? static_cast<int>(left) + 1 : 50);  // 50 ms: to notice an early end
  }
}

// The process's top-level window on the screen now. Not the one first mapped: SDL replaces the
// window by a new one when an OpenGL renderer needs it.
bool viewableWindowOf(Display* display, pid_t pid, Window& found, XWindowAttributes& attributes) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return false;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
  bool ok = false;
  for (unsigned int i = 0; i < count && !ok; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &value) == Success &&
        value && format == 32 && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid &&
        XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
      found = children[i];
      ok = true;
    }
    if (value) XFree(value);
  }
  if (children) XFree(children);
  return ok;
}

int move(pid_t pid, double seconds, double rate) {
  Display* display = openDisplay();
  Window window = 0;
  XWindowAttributes attributes;
  if (!viewableWindowOf(display, pid, window, attributes)) {
    std::fprintf(stderr, "x_probe: process %d shows no window\n", static_cast<int>(pid));
    return 1;
  }
  const int width = attributes.width - 20, height = attributes.height - 20;
  const long moves = static_cast<long>(seconds * rate);
  const double periodNs = 1e9 / rate;
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  long done = 0;
  for (; done < moves; ++done) {
    // Strides prime to the sizes visit every part of the window, and each move goes somewhere new.
    const int x = 10 + static_cast<int>((done * 37) % width);
    const int y = 10 + static_cast<int>((done * 23) % height);
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XFlush(display);
    const double at = start.tv_nsec + periodNs * static_cast<double>(done + 1);
    timespec next{start.tv_sec + static_cast<time_t>(at / 1e9), static_cast<long>(static_cast<long long>(at) % 1000000000LL)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
  XCloseDisplay(display);
  std::printf("%ld\n", done);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "launch" && argc >= 4) return launch(std::atof(argv[2]), argv + 3);
  if (command == "move" && argc == 5) return move(std::atoi(argv[2]), std::atof(argv[3]), std::atof(argv[4]));
  std::fprintf(stderr,
               "usage: x_probe launch SECONDS PROGRAM [ARGS...]\n"
               "       x_probe move PID SECONDS RATE\n");
  return 2;
}
