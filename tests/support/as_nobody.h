#pragma once
// What an ordinary user may not do can only be tested by one: the tests run as root in CI, and
// root may write anything. These helpers hand files to the user `nobody` and run a piece of a test
// in a child process that has given up root for that user.
#include <filesystem>
#include <functional>
#include <string>

namespace tessoly::testing {

// Gives `path` to `nobody` with the permission bits `mode` (when the test runs as root; an
// ordinary user keeps the file and only sets the bits).
void giveToNobody(const std::filesystem::path& path, std::filesystem::perms mode);
// Runs `body` in a child process as `nobody` (as the current user when that is no root already)
// and returns what it returned; a crash or a failure to drop root returns a text that says so.
std::string runAsNobody(const std::function<std::string()>& body);

}  // namespace tessoly::testing
