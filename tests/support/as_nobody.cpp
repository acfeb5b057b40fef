/*
 * Lets tests check what an ordinary user may do even when they run as root. Files are handed to
 * the account `nobody`, and a test body runs in a forked child that drops its supplementary
 * groups, its group and its user to nobody's before running, then writes its text result into a
 * pipe. The parent reads the pipe to its end, then waits for the child. A child that did not exit
 * normally yields a fixed message in place of its result.
 */
#include "support/as_nobody.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace tessoly::testing {

namespace {

// Used as both the user and the group id when the passwd database has no `nobody` entry.
constexpr uid_t kNobodyFallback = 65534;

uid_t nobodyUid() {
  const passwd* entry = ::getpwnam("nobody");
  return entry ? entry->pw_uid : kNobodyFallback;
}

gid_t nobodyGid() {
  const passwd* entry = ::getpwnam("nobody");
  return entry ? entry->pw_gid : kNobodyFallback;
}

}  // namespace

void giveToNobody(const std::filesystem::path& path, std::filesystem::perms mode) {
  // Only root may change the owner. A failed lchown is printed and the permission bits are still
  // set.
  if (::geteuid() == 0 && ::lchown(path.c_str(), nobodyUid(), nobodyGid()) != 0) std::perror("lchown");
  std::filesystem::permissions(path, mode);
}

std::string runAsNobody(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  // Flushed before the fork so that output still buffered is not left pending in both processes.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(channel[0]);
    std::string result;
    // The groups and the group id go first, because once setuid gives up root the process can no
    // longer change them.
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGid()) != 0 || ::setuid(nobodyUid()) != 0)) {
      result = "cannot become nobody";
    } else {
      try {
        // Exceptions come back as text. Anything not derived from std::exception ends the child
        // abnormally, which the parent reports as a crash.
        result = body();
      } catch (const std::exception& error) {
        result = std::string("exception: ") + error.what();
      }
    }
    const ssize_t written = ::write(channel[1], result.data(), result.size());
    ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  // The parent closed its write end above, so read returns 0 once the child has exited and closed
  // its own.
  std::string result;
  char buffer[256];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(got));
  ::close(channel[0]);
  // The pipe is read empty before waiting. A child writing more than the pipe holds would
  // otherwise block on its write while the parent waits on it.
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal loses whatever text it had written.
  if (!WIFEXITED(status)) return "the child process crashed";
  return result;
}

}  // namespace tessoly::testing
