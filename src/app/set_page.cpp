#include "app/set_page.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/run_editor.h"
#include "app/set_page_drawing.h"
#include "app/undo_commands.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "screen/editor_text.h"
#include "store/set_changes.h"

namespace tessoly {

namespace {

// A press on the page, followed until its release.
struct Press {
  bool held = false;
  SetPagePlace place;
  int x = 0, y = 0;
  bool moved = false;  // left the spot it started on
  std::chrono::milliseconds at{0};
};

class SetPage {
 public:
  explicit SetPage(Editor& editor) : editor_(editor), pc_(editor.pc) {}

  void run() {
    cursorShown_ = pc_.kit.cursorShown();
    pc_.kit.mouseHide();
    *editing_ = pc_.screen.pixels();
    follow();
    view_.mark = view_.current;
    std::int16_t x = 0, y = 0, buttons = 0;
    pc_.kit.mouseStatus(x, y, buttons);
    buttons_ = buttons;
    redraw();
    try {
      for (;;) {
        const std::string key = upperCaseKey(pc_.pollKey());
        if (!key.empty() && !onKey(key)) break;
        pc_.kit.mouseStatus(x, y, buttons);
        if (!onMouse(x, y, buttons)) break;
        // Nothing can change until input comes: the page waits instead of spinning.
        if (key.empty()) pc_.waitForInput();
      }
    } catch (const QuitRequested&) {
      // The program ends from the page: the editing screen is put back as it was.
      showEditingScreen();
      throw;
    }
    showEditingScreen();
  }

 private:
  // Puts the editing screen back as it was, cursor and all.
  void showEditingScreen() {
    pc_.kit.mouseHide();
    pc_.screen.pixels() = *editing_;
    if (cursorShown_) pc_.kit.mouseShow();
  }

  // The set's changes work on the editing screen (the tile on it is stored first and the status
  // line follows), so it goes back under the page for them. A failure changes nothing: its
  // message goes on the page. Returns false then.
  bool onEditingScreen(const std::function<void()>& work) {
    pc_.kit.mouseHide();
    // Kept off the stack: the web page's waits save the stack.
    const auto before = std::make_unique<Screen::Pixels>(*editing_);
    const auto page = std::make_unique<Screen::Pixels>(pc_.screen.pixels());
    pc_.screen.pixels() = *editing_;
    bool done = true;
    try {
      work();
    } catch (const DosError& error) {
      done = false;
      pc_.kit.mouseHide();
      pc_.screen.pixels() = *before;
      view_.message = error.what();
    }
    pc_.kit.mouseHide();  // the commands show the cursor when they end
    *editing_ = pc_.screen.pixels();
    pc_.screen.pixels() = *page;
    return done;
  }

  // The set's size and the tile being edited as the editor has them now.
  void follow() {
    view_.tiles = tilesInSet(editor_);
    view_.current = editor_.state.currentTile;
    view_.mark = std::clamp(view_.mark, 0, view_.tiles - 1);
    if (view_.lifted >= view_.tiles) view_.lifted = -1;
  }

  void redraw() {
    std::int16_t x = 0, y = 0, buttons = 0;
    pc_.kit.mouseStatus(x, y, buttons);
    view_.pointed = setPagePlaceAt(view_, x, y).tile;  // another page, or tiles moved under it
    std::vector<TileBuffer> tiles;
    onEditingScreen([&] { tiles = tilesForPage(editor_, view_.firstOnPage(), kTilesOnSetPage); });
    pc_.kit.mouseHide();
    drawSetPage(EditorText(editor_), pc_.screen, view_, tiles);
    pc_.kit.mouseShow();
  }

  void redrawNameLine() {
    pc_.kit.mouseHide();
    drawSetPageNameLine(EditorText(editor_), pc_.screen, view_);
    pc_.kit.mouseShow();
  }

  // Makes a change of the set and shows the page after it; the mark stays on `markAfter`.
  void change(const SetChange& change, std::int32_t markAfter) {
    if (!canChangeSet(editor_, change)) {
      // Moves within the set are always possible: only a full set refuses a tile more.
      view_.message = "A set holds 32767 tiles at most.";
      redrawNameLine();
      return;
    }
    if (onEditingScreen([&] { changeSet(editor_, change); })) view_.mark = markAfter;
    follow();
    redraw();
  }

  void undoOrRedo(void (*step)(Editor&)) {
    onEditingScreen([&] { step(editor_); });
    follow();
    redraw();
  }

  // Shows the tile on the editing screen; the page ends.
  bool open(std::int32_t tile) {
    if (onEditingScreen([&] { goToTile(editor_, tile); })) return false;
    follow();
    redraw();
    return true;
  }

  void markAt(std::int32_t tile) {
    view_.mark = std::clamp(tile, 0, view_.tiles - 1);
    redraw();
  }

  // One key; false when it ends the page.
  bool onKey(const std::string& key) {
    view_.message.clear();
    const std::int32_t mark = view_.mark;
    if (key == keys::Escape || key == "A") return false;
    if (key == keys::Enter) return open(mark);
    if (key == keys::Left) markAt(mark - 1);
    else if (key == keys::Right) markAt(mark + 1);
    else if (key == keys::Up) markAt(mark - kSetPageColumns);
    else if (key == keys::Down) markAt(mark + kSetPageColumns);
    else if (key == keys::PageUp) markAt(mark - kTilesOnSetPage);
    else if (key == keys::PageDown) markAt(mark + kTilesOnSetPage);
    else if (key == keys::Home) markAt(0);
    else if (key == keys::End) markAt(view_.tiles - 1);
    else if (key == "I") change({SetChangeKind::InsertBlank, mark}, mark);
    else if (key == "D") change({SetChangeKind::Duplicate, mark}, mark);
    else if (key == "X") deleteTile(mark);
    else if ((key == "," || key == "<") && mark > 0) change({SetChangeKind::Move, mark, mark - 1}, mark - 1);
    else if ((key == "." || key == ">") && mark + 1 < view_.tiles) change({SetChangeKind::Move, mark, mark + 1}, mark + 1);
    else if (key == keys::CtrlZ) undoOrRedo(undoStep);
    else if (key == keys::CtrlY) undoOrRedo(redoStep);
    else redrawNameLine();  // a key the page does not read clears a message
    return true;
  }

  void deleteTile(std::int32_t tile) {
    if (view_.tiles <= 1) {
      view_.message = "A set keeps at least one tile.";
      redrawNameLine();
      return;
    }
    change({SetChangeKind::Delete, tile}, tile);
  }

  // One pass's reading of the mouse; false when it ends the page.
  bool onMouse(int x, int y, int buttons) {
    const bool pressed = buttons_ == 0 && (buttons & 1) != 0;
    const bool released = buttons_ != 0 && buttons == 0;
    buttons_ = buttons;
    if (pressed) {
      press_ = {true, setPagePlaceAt(view_, x, y), x, y, false, pc_.host().now()};
    } else if (press_.held && (std::abs(x - press_.x) > 1 || std::abs(y - press_.y) > 1)) {
      press_.moved = true;
    }
    const std::int32_t pointed = setPagePlaceAt(view_, x, y).tile;
    const std::int32_t dragged = press_.held ? press_.place.tile : -1;
    if (pointed != view_.pointed || dragged != view_.dragged) {
      view_.pointed = pointed;
      view_.dragged = dragged;
      redrawNameLine();
    }
    if (!released || !press_.held) return true;
    press_.held = false;
    view_.dragged = -1;
    return onRelease(setPagePlaceAt(view_, x, y), pc_.host().now() - press_.at);
  }

  // A press ends where it was let go, after `held`: a tap or a click opens its tile, a long press
  // lifts it, and a drag from one tile to another or a tap after a lift moves a tile.
  bool onRelease(const SetPagePlace& place, std::chrono::milliseconds held) {
    view_.message.clear();
    using Kind = SetPagePlace::Kind;
    if (place.kind == Kind::PageBack || place.kind == Kind::PageOn) {
      if (press_.place.kind == place.kind) markAt(view_.mark + (place.kind == Kind::PageOn ? 1 : -1) * kTilesOnSetPage);
      return true;
    }
    if (place.kind != Kind::Tile || press_.place.kind != Kind::Tile) {
      redraw();
      return true;
    }
    if (view_.lifted >= 0) {
      const std::int32_t lifted = view_.lifted;
      view_.lifted = -1;
      change({SetChangeKind::Move, lifted, place.tile}, place.tile);
      return true;
    }
    if (press_.place.tile != place.tile) {
      change({SetChangeKind::Move, press_.place.tile, place.tile}, place.tile);
      return true;
    }
    if (held >= kLongPress && !press_.moved) {
      view_.lifted = place.tile;
      view_.mark = place.tile;
      redraw();
      return true;
    }
    return open(place.tile);
  }

  Editor& editor_;
  Pc& pc_;
  // The editing screen as it was left, without the cursor, kept while the page covers it.
  std::unique_ptr<Screen::Pixels> editing_ = std::make_unique<Screen::Pixels>();
  bool cursorShown_ = true;
  SetPageView view_;
  Press press_;
  int buttons_ = 0;
};

}  // namespace

void showSetPage(Editor& editor) { SetPage(editor).run(); }

}  // namespace tessoly
