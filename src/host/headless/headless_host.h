#pragma once
// The host for tests and tools: input comes from a script, nothing is shown, nothing waits.
// Each pump delivers one scripted event, so that every key and every mouse change is seen by its
// own keyboard poll. When a wait finds the script used up it throws ScriptExhausted, so that a
// test missing a key fails instead of hanging.
#include <deque>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"

namespace tessoly {

struct ScriptExhausted {
  bool atIdle = false;  // true when the main loop was idle; false inside a command's wait
};

class HeadlessHost : public Host {
 public:
  struct Event {
    enum class Kind { Key, Move, Buttons, Tick, Time, Quit } kind = Kind::Tick;
    std::string key;
    int x = 0, y = 0, buttons = 0;
    std::chrono::milliseconds time{0};
  };

  void key(std::string key) { script_.push_back({Event::Kind::Key, std::move(key)}); }
  // Each character of the text as its own key string ("\r" is Enter, "\b" backspace).
  void type(const std::string& text);
  void move(int x, int y) { script_.push_back({Event::Kind::Move, {}, x, y}); }
  void buttons(int mask) { script_.push_back({Event::Kind::Buttons, {}, 0, 0, mask}); }
  // An event that changes nothing, so that the main loop runs one more pass.
  void tick() { script_.push_back({Event::Kind::Tick, {}}); }
  // The script's clock moves on by `time` (an event of its own, like tick).
  void later(std::chrono::milliseconds time) { script_.push_back({Event::Kind::Time, {}, 0, 0, 0, time}); }
  // The window closed (or a signal came).
  void quit() { script_.push_back({Event::Kind::Quit, {}}); }

  bool scriptEmpty() const { return script_.empty(); }
  std::size_t presents() const { return presents_; }

  void pump(Pc& pc) override;
  void wait(Pc& pc, WaitReason reason) override;
  // The script's time passes at once: a timed wait with the script used up runs out.
  bool waitFor(Pc& pc, WaitReason reason, std::chrono::milliseconds timeout) override;
  void present(const Pc& pc) override;
  std::chrono::milliseconds now() const override { return clock_; }

 private:
  std::chrono::milliseconds clock_{0};
  std::deque<Event> script_;
  std::size_t presents_ = 0;
};

// Writes the screen through the palette as a PNG file, for looking at a failing test.
// Returns false when the file cannot be written.
bool saveScreenPng(const class Pc& pc, const std::string& path);

}  // namespace tessoly
