// The command table against what is said of it elsewhere: the README's key table, the page's key
// filter and the touch screen's buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/key_commands.h"
#include "app/touch_buttons.h"
#include "platform/keys.h"

namespace tessoly {
namespace {

// Splits at each occurrence of the separator, empty pieces included. Text without it gives one
// part, the whole text. "Page Up / Home" split on " / " gives "Page Up" and "Home".
std::vector<std::string> splitOn(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  // The search resumes just past each separator found, so matches never overlap. The piece after
  // the last separator is pushed once the loop ends.
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

// The keys of the README's table headed "key | what it does", as it names them: "Page Up / Home"
// is two keys, "1 … 9" nine.
std::multiset<std::string> readmeKeyNames(const std::string& readme) {
  std::istringstream lines(readme);
  std::string line;
  // Skips everything up to the heading line. Without the heading every line is read here, nothing
  // is left for the loop below, and the set comes back empty, which the test catches.
  while (std::getline(lines, line) && line != "| key | what it does |") {
  }
  std::getline(lines, line);  // the |---|---| under the heading
  std::multiset<std::string> names;
  // The table ends at the first line that does not start with "| ", such as a blank line after it.
  while (std::getline(lines, line) && line.starts_with("| ")) {
    // The key column runs from after the leading "| " to the first " | ": "| q | quits |" gives
    // "q".
    const std::string keyColumn = line.substr(2, line.find(" | ") - 2);
    for (const std::string& name : splitOn(keyColumn, " / ")) {
      // The range row stands for the nine digit keys, each inserted by itself.
      if (name == "1 … 9") {
        for (char digit = '1'; digit <= '9'; ++digit) names.insert(std::string(1, digit));
      } else {
        names.insert(name);
      }
    }
  }
  return names;
}

// Multisets make a key listed twice in the README, or named by two commands, count as a
// difference. Commands whose `does` is empty are left out of the comparison.
TEST(CommandTable, TheReadmeListsEveryCommandThatDoesSomethingAndNoOtherKey) {
  std::ifstream file(std::string(TESSOLY_DATA_DIR) + "/../README.md");
  ASSERT_TRUE(file) << "the README is beside the data folder";
  const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::multiset<std::string> commands;
  // Only commands with a description are expected in the README.
  for (const Command& command : commandTable()) {
    if (!command.does.empty()) commands.insert(std::string(command.keyName));
  }
  const std::multiset<std::string> listed = readmeKeyNames(readme);
  ASSERT_FALSE(listed.empty()) << "the README has its key table";
  EXPECT_EQ(listed, commands);
}

TEST(CommandTable, EachKeyIsOneCommandAndUndoRunsAreTheColourSteps) {
  std::set<std::string> keysSeen;
  std::set<std::string> runs;
  for (const Command& command : commandTable()) {
    // insert(...).second is false when the key is already in the set, which flags a duplicate.
    EXPECT_TRUE(keysSeen.insert(command.key).second) << command.keyName << " is in the table twice";
    if (command.undo == UndoKind::Run) runs.insert(command.key);
  }
  // Keys read outside commands go into the same set, so each must differ from every command key
  // and from each other.
  for (const ReadKey& read : keysReadOutsideCommands())
    EXPECT_TRUE(keysSeen.insert(read.key).second) << read.keyName << " is a command's key too";
  // Exactly these six keys have the Run undo kind; any other command marked Run, or one of these
  // without it, fails.
  EXPECT_EQ(runs, (std::set<std::string>{keys::PageUp, keys::Home, keys::Right, keys::Left, keys::PageDown, keys::End}));
}

TEST(CommandTable, ThePageTakesTheCommandsPromptsAndHelpKeysAndLeavesTheOthers) {
  for (const Command& command : commandTable()) EXPECT_TRUE(editorReadsKey(command.key)) << command.keyName;
  // Keys needed by prompts and the help screen, plus two plain characters, must also reach the
  // editor.
  for (const std::string& key : {keys::Enter, keys::Backspace, keys::Escape, keys::F2, std::string("a"), std::string("~")})
    EXPECT_TRUE(editorReadsKey(key)) << key;
  // The empty string stands for a key string that carries nothing.
  for (const std::string& key : {keys::F3, keys::Up, keys::Tab, keys::ctrlLetter('a'), std::string{}})
    EXPECT_FALSE(editorReadsKey(key)) << key;
}

TEST(TouchButtons, EachButtonSendsItsKeyAndSaysWhatItDoes) {
  const std::string script = touchButtonsScript();
  EXPECT_TRUE(script.starts_with("// Made from the editor's command table"));
  EXPECT_NE(script.find("window.TessolyTouchButtons = [\n"), std::string::npos);
  EXPECT_TRUE(script.ends_with("];\n"));
  // Builds one expected script line: label, the key's bytes as a decimal list, and the title. "S"
  // gives ["S", [83], "Save the tile set"].
  const auto line = [](const std::string& label, const std::string& key, const std::string& title) {
    std::string bytes;
    // Going through unsigned char prints each byte of a multi-byte key as 0 to 255, never as a
    // negative number.
    for (const unsigned char c : key) bytes += (bytes.empty() ? "" : ", ") + std::to_string(c);
    return "  [\"" + label + "\", [" + bytes + "], \"" + title + "\"],\n";
  };
  const struct {
    std::string label, key, title;
  } buttons[] = {
      {"−", "-", "Previous tile (-)"},
      {"S", "S", "Save the tile set"},
      {"'", "'", "Flip top to bottom"},
      {"Alt+D", keys::AltD, "Darken"},
      {"Undo", keys::CtrlZ, "Undo (Ctrl+Z)"},
      {"F1", keys::F1, "Export the tile as PCX"},
      {"F2", keys::F2, "Previous help page"},
      {"⌫", keys::Backspace, "Backspace"},
  };
  for (const auto& button : buttons)
    EXPECT_NE(script.find(line(button.label, button.key, button.title)), std::string::npos) << button.label;
  // Page Up is a command with no button, so its name must be absent from the script.
  EXPECT_EQ(script.find("Page Up"), std::string::npos) << "a command without a button";
  // Buttons keep the command table's order, so S's line comes before L's.
  EXPECT_LT(script.find("\"S\""), script.find("\"L\"")) << "in the table's order";
}

}  // namespace
}  // namespace tessoly
