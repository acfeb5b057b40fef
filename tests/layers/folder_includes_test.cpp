// The source folders are the layers: when a file of folder A includes a file of folder B, no file of
// B (or of a folder B reaches) may include one of A. Each build target only sees its own folders and
// those below, so a circle would show as a build failure one day; this names it the day it appears.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/editor_fixture.h"

namespace tessoly::testing {
namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// The folder a path under src/ belongs to: its first folder, or host/<name> for the hosts.
std::string folderOf(const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos) return "(top)";
  const std::string first = path.substr(0, slash);
  if (first != "host") return first;
  const auto second = path.find('/', slash + 1);
  return second == std::string::npos ? first : path.substr(0, second);
}

Graph folderIncludes(const fs::path& sources) {
  static const std::regex include(R"(^\s*#\s*include\s+"([^"]+/[^"]+)\")");
  Graph graph;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    if (!entry.is_regular_file()) continue;
    const std::string from = folderOf(fs::relative(entry.path(), sources).generic_string());
    std::ifstream in(entry.path());
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
      if (!std::regex_search(line, match, include)) continue;
      const std::string to = folderOf(match[1].str());
      if (to != from) graph[from].insert(to);
    }
  }
  return graph;
}

// A circle through the graph as "a -> b -> a", or empty when there is none.
std::string findCircle(const Graph& graph) {
  std::map<std::string, int> state;  // 0 unseen, 1 on the current path, 2 done
  std::vector<std::string> path;
  std::string circle;
  auto visit = [&](auto& self, const std::string& folder) -> bool {
    state[folder] = 1;
    path.push_back(folder);
    if (const auto it = graph.find(folder); it != graph.end()) {
      for (const std::string& next : it->second) {
        if (state[next] == 1) {
          bool on = false;
          for (const std::string& step : path) {
            if (step == next) on = true;
            if (on) circle += step + " -> ";
          }
          circle += next;
          return true;
        }
        if (state[next] == 0 && self(self, next)) return true;
      }
    }
    path.pop_back();
    state[folder] = 2;
    return false;
  };
  for (const auto& [folder, targets] : graph) {
    if (state[folder] == 0 && visit(visit, folder)) return circle;
  }
  return {};
}

TEST(FolderIncludes, FindsACircleWhereThereIsOne) {
  EXPECT_EQ(findCircle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
  EXPECT_EQ(findCircle({{"a", {"b", "c"}}, {"b", {"c"}}}), "");
  EXPECT_EQ(folderOf("host/sdl/sdl_host.h"), "host/sdl");
  EXPECT_EQ(folderOf("store/store.h"), "store");
}

TEST(FolderIncludes, TheSourceFoldersFormNoCircle) {
  const fs::path sources = dataDir().parent_path() / "src";
  const Graph graph = folderIncludes(sources);
  ASSERT_TRUE(graph.count("app")) << "no includes found under " << sources;
  EXPECT_EQ(findCircle(graph), "");
}

}  // namespace
}  // namespace tessoly::testing
