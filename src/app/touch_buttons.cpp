/*
 * Builds a script listing the web page's touch buttons: an entry for each command, then each key
 * read outside commands, that has a touch label, in table order; unlabelled ones are skipped.
 */
#include "app/touch_buttons.h"

#include <string_view>

#include "app/key_commands.h"

namespace tessoly {

namespace {

// A JavaScript string literal.
std::string jsString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Only quotes and backslashes get a backslash; every other character is copied as it is.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The title says the key where the label does not.
std::string titleOf(std::string_view does, std::string_view keyName, std::string_view label) {
  std::string text(does);
  // The key's name is added in parentheses only when neither the label nor the description already
  // is that name.
  if (label != keyName && does != keyName) text += " (" + std::string(keyName) + ")";
  return text;
}

std::string button(std::string_view label, const std::string& key, std::string title) {
  std::string bytes;
  // Each key byte becomes its unsigned decimal value, comma-separated, so both bytes of an
  // extended key come through as plain numbers.
  for (const unsigned char c : key) bytes += (bytes.empty() ? "" : ", ") + std::to_string(c);
  return "  [" + jsString(label) + ", [" + bytes + "], " + jsString(title) + "],\n";
}

}  // namespace

std::string touchButtonsScript() {
  std::string script =
      "// Made from the editor's command table when the page is built; not to be edited.\n"
      "'use strict';\n"
      "window.TessolyTouchButtons = [\n";
  for (const Command& command : commandTable()) {
    if (command.touchLabel.empty()) continue;
    script += button(command.touchLabel, command.key, titleOf(command.does, command.keyName, command.touchLabel));
  }
  for (const ReadKey& read : keysReadOutsideCommands()) {
    if (read.touchLabel.empty()) continue;
    script += button(read.touchLabel, read.key, titleOf(read.does, read.keyName, read.touchLabel));
  }
  return script + "];\n";
}

}  // namespace tessoly
