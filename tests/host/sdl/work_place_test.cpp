// Where the program works: the place on its command line, the user's own folder by the XDG user
// folders, and the shipped data an installed program copies into a folder that lacks it.
#include "host/sdl/work_place.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "support/temp_folder.h"

namespace tessoly::sdl {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// The map is captured by value, so the lookup outlives its argument; a name the map lacks reads as
// unset.
Environment environmentOf(std::map<std::string, std::string> values) {
  return [values](const char* name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

// The user folder is the XDG documents folder with Tessoly under it, read from user-dirs.dirs in
// XDG_CONFIG_HOME when set, else in ~/.config; without the file or without XDG_DOCUMENTS_DIR it
// falls back to HOME/Tessoly.
TEST(WorkPlace, UserFolderFollowsTheDocumentsFolderOfUserDirs) {
  TempFolder home;
  fs::create_directories(home / "conf");
  fs::create_directories(home / ".config");
  struct Case {
    const char* name;
    const char* userDirs;           // the file's content, nullptr for no file
    bool inConfigHome;              // in XDG_CONFIG_HOME instead of ~/.config
    fs::path expected;              // under home
  };
  const Case cases[] = {
      {"no user-dirs.dirs", nullptr, false, "Tessoly"},
      {"$HOME form", "# a comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", false,
       "Dokumente/Tessoly"},
      {"in XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", true, "Docs/Tessoly"},
      {"documents unset", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", false, "Tessoly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both possible files go before each case, so no case reads a file an earlier one wrote.
    fs::remove(home / "conf" / "user-dirs.dirs");
    fs::remove(home / ".config" / "user-dirs.dirs");
    std::map<std::string, std::string> values{{"HOME", home.path().string()}};
    if (c.inConfigHome) values["XDG_CONFIG_HOME"] = (home / "conf").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // userWorkFolder reads it.
    if (c.userDirs != nullptr) std::ofstream(home / (c.inConfigHome ? "conf" : ".config") / "user-dirs.dirs") << c.userDirs;
    EXPECT_EQ(userWorkFolder(environmentOf(values)), home / c.expected);
  }
  // An absolute path is taken as it stands, space included, with no HOME in front.
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"/srv/shared docs\"\n";
  EXPECT_EQ(userWorkFolder(environmentOf({{"HOME", home.path().string()}})), fs::path("/srv/shared docs/Tessoly"));
  // Without HOME no user folder can be formed, so it throws.
  EXPECT_THROW(userWorkFolder(environmentOf({})), WorkPlaceError);
}

// A folder is worked in with no set to open; a path to a set, present or missing, opens in the
// set's folder; a bare name works in ".".
TEST(WorkPlace, ASetOpensInItsFolderAndAFolderIsWorkedIn) {
  TempFolder top;
  fs::create_directories(top / "maps");
  writeBytes(top / "maps" / "castle.tsf", {1, 0, 0});
  const Environment none = environmentOf({{"HOME", top.path().string()}});
  struct Case {
    std::string place;
    fs::path folder;
    std::string set;
  };
  const Case cases[] = {
      {(top / "maps").string(), top / "maps", ""},
      {(top / "maps" / "castle.tsf").string(), top / "maps", "castle.tsf"},
      {(top / "maps" / "new.tsf").string(), top / "maps", "new.tsf"},  // missing: "L" says so
      {"castle.tsf", ".", "castle.tsf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    const WorkPlace chosen = chooseWorkPlace(c.place, none);
    EXPECT_EQ(chosen.folder, c.folder);
    EXPECT_EQ(chosen.setToOpen, c.set);
  }
  // With no place given, the work folder is the user folder, here HOME/Tessoly, as no
  // user-dirs.dirs exists.
  EXPECT_EQ(chooseWorkPlace(std::nullopt, none).folder, top / "Tessoly");
  // A set in a missing folder, a path that passes through a file, and a missing folder named with
  // a trailing slash each throw.
  const std::vector<std::string> bad = {(top / "nowhere" / "castle.tsf").string(),
                                        (top / "maps" / "castle.tsf" / "x.tsf").string(), (top / "nowhere/").string()};
  for (const std::string& place : bad) {
    EXPECT_THROW(chooseWorkPlace(place, none), WorkPlaceError) << place;
  }
}

// The shipped data is looked for in share/tessoly beside the program's bin folder and counts only
// when both fontdata.dat and alt.pal are there.
TEST(WorkPlace, ShippedFilesAreFoundBesideTheProgramAndCopiedOnlyWhereMissing) {
  TempFolder root;
  fs::create_directories(root / "bin");
  EXPECT_EQ(shippedDataFolder(root / "bin" / "tessoly"), std::nullopt);
  fs::create_directories(root / "share" / "tessoly");
  writeBytes(root / "share" / "tessoly" / "fontdata.dat", {1, 2, 3});
  EXPECT_EQ(shippedDataFolder(root / "bin" / "tessoly"), std::nullopt);  // both files or none
  writeBytes(root / "share" / "tessoly" / "alt.pal", {4, 5});
  ASSERT_EQ(shippedDataFolder(root / "bin" / "tessoly"), root / "share" / "tessoly");

  // The folder's own palette and a link that leads nowhere are the user's: both stay.
  fs::create_directories(root / "work");
  writeBytes(root / "work" / "alt.pal", {9});
  FileSystem shipped(root / "share" / "tessoly");
  FileSystem work(root / "work");
  copyMissingShippedFiles(shipped, work);
  EXPECT_EQ(readBytes(root / "work" / "fontdata.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(readBytes(root / "work" / "alt.pal"), std::vector<std::uint8_t>{9});

  fs::create_directories(root / "linked");
  // A link to nothing still counts as present: it is not followed and its target is not made,
  // while the missing alt.pal is still copied.
  fs::create_symlink(root / "elsewhere" / "font", root / "linked" / "fontdata.dat");
  FileSystem linked(root / "linked");
  copyMissingShippedFiles(shipped, linked);
  EXPECT_FALSE(fs::exists(root / "elsewhere"));
  EXPECT_EQ(readBytes(root / "linked" / "alt.pal"), (std::vector<std::uint8_t>{4, 5}));
}

}  // namespace
}  // namespace tessoly::sdl
