// The program's options: what is accepted, and that anything else is a usage error.
#include "host/sdl/command_line.h"

#include <gtest/gtest.h>

namespace tessoly::sdl {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, AcceptsTheWindowOptions) {
  const CommandLine none = parseCommandLine({});
  EXPECT_EQ(none.action, Action::Run);
  EXPECT_EQ(none.options.scale, 3);
  EXPECT_FALSE(none.options.fullscreen);
  EXPECT_EQ(none.options.renderer, RendererKind::Software);

  const CommandLine all = parseCommandLine({"--scale", "5", "--fullscreen", "--renderer", "accelerated"});
  EXPECT_EQ(all.action, Action::Run);
  EXPECT_EQ(all.options.scale, 5);
  EXPECT_TRUE(all.options.fullscreen);
  EXPECT_EQ(all.options.renderer, RendererKind::Accelerated);

  EXPECT_EQ(parseCommandLine({"--scale=1"}).options.scale, 1);
  EXPECT_EQ(parseCommandLine({"--scale", "8"}).options.scale, 8);
  EXPECT_EQ(parseCommandLine({"--renderer=software"}).options.renderer, RendererKind::Software);
  EXPECT_FALSE(none.messageBox);
  EXPECT_TRUE(parseCommandLine({"--message-box", "castle.tsf"}).messageBox) << "as the desktop entry starts it";
}

TEST(CommandLine, LiveTakesATransparentIndexOf0To255) {
  EXPECT_FALSE(parseCommandLine({}).live);
  const CommandLine live = parseCommandLine({"--live", "castle.tsf"});
  EXPECT_TRUE(live.live);
  EXPECT_EQ(live.liveTransparent, std::nullopt);
  EXPECT_EQ(live.place, "castle.tsf");
  for (const auto& [args, index] : std::vector<std::pair<std::vector<std::string>, int>>{
           {{"--live", "--live-transparent", "0"}, 0}, {{"--live-transparent=255"}, 255}}) {
    const CommandLine result = parseCommandLine(args);
    EXPECT_TRUE(result.live) << args.back();
    EXPECT_EQ(result.liveTransparent, index) << args.back();
  }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingAfterThem) {
  EXPECT_EQ(parseCommandLine({"--help"}).action, Action::Help);
  EXPECT_EQ(parseCommandLine({"--scale", "2", "--version", "--bogus"}).action, Action::Version);
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
  const std::vector<std::vector<std::string>> bad = {
      {"--scale"},         {"--scale", "0"},    {"--scale", "9"},     {"--scale", "2x"},
      {"--scale", "-3"},   {"--scale=10"},      {"--renderer"},       {"--renderer", "opengl"},
      {"--fullscreen=1"},  {"--bogus"},         {"a.tsf", "b.tsf"},   {"-s"},
      {""},                {"--live-transparent"}, {"--live-transparent", "256"}, {"--live-transparent=-1"},
      {"--live-transparent", "5x"}, {"--live=1"}, {"--message-box=1"},
  };
  for (const auto& args : bad) {
    const CommandLine result = parseCommandLine(args);
    EXPECT_EQ(result.action, Action::UsageError) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(CommandLine, TakesOneSetOrFolderAmongTheOptions) {
  const std::vector<std::pair<std::vector<std::string>, std::optional<std::string>>> cases = {
      {{}, std::nullopt},
      {{"castle.tsf"}, "castle.tsf"},
      {{"--scale", "2", "maps/"}, "maps/"},
      {{"maps", "--fullscreen"}, "maps"},
      {{"--", "-odd.tsf"}, "-odd.tsf"},
      {{"-"}, "-"},
  };
  for (const auto& [args, place] : cases) {
    const CommandLine result = parseCommandLine(args);
    EXPECT_EQ(result.action, Action::Run) << result.error;
    EXPECT_EQ(result.place, place);
  }
}

}  // namespace
}  // namespace tessoly::sdl
