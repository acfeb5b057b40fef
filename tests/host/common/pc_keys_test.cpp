// The PC keyboard's key strings, one table for every host: each group of keys with its modifiers.
#include "host/common/pc_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/key_string_cases.h"

namespace tessoly {
namespace {

using testing::chr;
using testing::ext;
using testing::describe;

// A press of a named key; modifiers as words: "shift ctrl alt".
KeyPress named(PcKey key, const std::string& modifiers = "") {
  KeyPress press;
  press.key = key;
  press.shift = modifiers.find("shift") != std::string::npos;
  press.ctrl = modifiers.find("ctrl") != std::string::npos;
  press.alt = modifiers.find("alt") != std::string::npos;
  return press;
}

// A press of a key that types `character` (0: nothing ASCII) at `place`.
KeyPress typing(char character, char place, const std::string& modifiers = "") {
  KeyPress press = named(PcKey::Character, modifiers);
  press.character = character;
  press.place = place;
  return press;
}

PcKey functionKey(int n) { return static_cast<PcKey>(static_cast<int>(PcKey::F1) + n - 1); }

struct KeyCase {
  std::string name;
  KeyPress press;
  std::optional<std::string> expected;
};

void expectTable(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) EXPECT_EQ(describe(pcKeyString(c.press)), describe(c.expected)) << c.name;
}

TEST(PcKeys, CharactersAndCtrlLetters) {
  expectTable({
      {"a", typing('a', 'a'), chr('a')},
      {"Shift+a", typing('A', 'a', "shift"), chr('A')},
      {"space", typing(' ', 0), chr(' ')},
      {"tilde", typing('~', 0, "shift"), chr('~')},
      {"a layout's own letter (z where US has y)", typing('z', 'y'), chr('z')},
      {"a letter outside ASCII", typing(0, '2'), std::nullopt},
      {"a key that types nothing", typing(0, 0), std::nullopt},
      {"Ctrl+A", typing('a', 'a', "ctrl"), chr(1)},
      {"Ctrl+Z", typing('z', 'z', "ctrl"), chr(26)},
      {"Ctrl+Shift+Z", typing('Z', 'z', "ctrl shift"), chr(26)},
      // The layout decides the letter (the A key of a French keyboard sits where Q is)...
      {"Ctrl+A on AZERTY", typing('a', 'q', "ctrl"), chr(1)},
      // ...and a layout without Latin letters falls back to the key's place,
      {"Ctrl+C on a Russian layout", typing(0, 'c', "ctrl"), chr(3)},
      // but an ASCII character that is no letter is not replaced by the place's letter.
      {"Ctrl+comma where US has m", typing(',', 'm', "ctrl"), std::nullopt},
      {"Ctrl+1", typing('1', '1', "ctrl"), std::nullopt},
      {"Ctrl+plus", typing('+', 0, "ctrl"), std::nullopt},
  });
}

TEST(PcKeys, EnterBackspaceTabEsc) {
  expectTable({
      {"Enter", named(PcKey::Enter), chr(13)},
      {"Ctrl+Enter", named(PcKey::Enter, "ctrl"), chr(10)},
      {"Backspace", named(PcKey::Backspace), chr(8)},
      {"Ctrl+Backspace", named(PcKey::Backspace, "ctrl"), chr(127)},
      {"Alt+Backspace", named(PcKey::Backspace, "alt"), ext(14)},
      {"Tab", named(PcKey::Tab), chr(9)},
      {"Shift+Tab", named(PcKey::Tab, "shift"), ext(15)},
      {"Ctrl+Tab", named(PcKey::Tab, "ctrl"), ext(148)},
      {"Alt+Tab", named(PcKey::Tab, "alt"), std::nullopt},
      {"Esc", named(PcKey::Escape), chr(27)},
      {"Shift+Esc", named(PcKey::Escape, "shift"), chr(27)},
  });
}

TEST(PcKeys, FunctionKeysWithTheirModifiers) {
  std::vector<KeyCase> cases;
  for (int n = 1; n <= 10; ++n) {
    const std::string name = "F" + std::to_string(n);
    cases.push_back({name, named(functionKey(n)), ext(58 + n)});
    cases.push_back({"Shift+" + name, named(functionKey(n), "shift"), ext(83 + n)});
    cases.push_back({"Ctrl+" + name, named(functionKey(n), "ctrl"), ext(93 + n)});
    cases.push_back({"Alt+" + name, named(functionKey(n), "alt"), ext(103 + n)});
  }
  for (int n = 11; n <= 12; ++n) {
    const std::string name = "F" + std::to_string(n);
    cases.push_back({name, named(functionKey(n)), ext(122 + n)});
    cases.push_back({"Shift+" + name, named(functionKey(n), "shift"), ext(124 + n)});
    cases.push_back({"Ctrl+" + name, named(functionKey(n), "ctrl"), ext(126 + n)});
    cases.push_back({"Alt+" + name, named(functionKey(n), "alt"), ext(128 + n)});
  }
  cases.push_back({"Alt wins over Ctrl", named(PcKey::F4, "alt ctrl"), ext(107)});
  cases.push_back({"Ctrl wins over Shift", named(PcKey::F4, "ctrl shift"), ext(97)});
  expectTable(cases);
  EXPECT_EQ(pcKeyString(named(PcKey::F1)), std::string("\0;", 2));
}

TEST(PcKeys, CursorKeys) {
  struct Codes {
    const char* name;
    PcKey key;
    int plain, ctrl, alt;
  };
  const Codes keys[] = {
      {"Home", PcKey::Home, 71, 119, 151},       {"Up", PcKey::Up, 72, 141, 152},
      {"PgUp", PcKey::PageUp, 73, 132, 153},     {"Left", PcKey::Left, 75, 115, 155},
      {"Right", PcKey::Right, 77, 116, 157},     {"End", PcKey::End, 79, 117, 159},
      {"Down", PcKey::Down, 80, 145, 160},       {"PgDn", PcKey::PageDown, 81, 118, 161},
      {"Insert", PcKey::Insert, 82, 146, 162},   {"Delete", PcKey::Delete, 83, 147, 163},
  };
  std::vector<KeyCase> cases;
  for (const Codes& k : keys) {
    const std::string name = k.name;
    cases.push_back({name, named(k.key), ext(k.plain)});
    cases.push_back({"Shift+" + name, named(k.key, "shift"), ext(k.plain)});
    cases.push_back({"Ctrl+" + name, named(k.key, "ctrl"), ext(k.ctrl)});
    cases.push_back({"Alt+" + name, named(k.key, "alt"), ext(k.alt)});
  }
  expectTable(cases);
}

TEST(PcKeys, AltLettersAndDigitRow) {
  const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
  const int codes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                       33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  std::vector<KeyCase> cases;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char letter = letters[i];
    const std::string name(1, letter);
    cases.push_back({"Alt+" + name, typing(letter, letter, "alt"), ext(codes[i])});
    cases.push_back({"Alt+Shift+" + name, typing(static_cast<char>(letter - 32), letter, "alt shift"), ext(codes[i])});
    cases.push_back({"Alt+Ctrl+" + name, typing(letter, letter, "alt ctrl"), ext(codes[i])});
  }
  for (int d = 1; d <= 10; ++d) {
    const char digit = static_cast<char>('0' + d % 10);
    cases.push_back({std::string("Alt+") + digit, typing(digit, digit, "alt"), ext(119 + d)});
  }
  cases.insert(cases.end(), {
      {"Alt+M", typing('m', 'm', "alt"), std::string("\0" "2", 2)},
      {"Alt+M typing a letter outside ASCII (a Mac's µ)", typing(0, 'm', "alt"), ext(50)},
      {"Alt+-", typing('-', '-', "alt"), ext(130)},
      {"Alt+=", typing('=', '=', "alt"), ext(131)},
      // The digit row goes by its place, and by what a key types where the place is unknown.
      {"Alt+1 on AZERTY (the & key)", typing('&', '1', "alt"), ext(120)},
      {"Alt with a key typing 1 elsewhere", typing('1', 0, "alt"), ext(120)},
      {"Alt with a key typing - elsewhere", typing('-', 0, "alt"), ext(130)},
      {"Alt+comma", typing(',', 0, "alt"), std::nullopt},
      {"Alt alone", typing(0, 0, "alt"), std::nullopt},
  });
  expectTable(cases);
}

}  // namespace
}  // namespace tessoly
