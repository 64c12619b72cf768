// Scripted input for demos and end-to-end runs of the whole client: a file
// of timed events that the main loop delivers as if the player had typed and
// clicked. One event per line, times in milliseconds from the loop's start:
//
//   500  key 32          # a key press and release (Windows virtual-key code)
//   600  key 77 ctrl     # the same with modifiers held (ctrl, shift, alt)
//   800  text 少侠        # typed text (UTF-8): the one way to type characters;
//                        # a key gives only its press, so "key 53" types no
//                        # 5 (Enter, Backspace, Tab, Esc and Ctrl with a
//                        # letter make their control characters)
//   1200 click 288 395   # a left click at window pixels
//   1250 dclick 288 395  # a left double click
//   1300 move 100 100    # the mouse moves
//   1400 rclick 200 200  # a right click
//   1500 down 200 200    # the left button goes down (a drag starts) ...
//   1600 up 300 300      # ... and comes up elsewhere
//   1700 hold 17         # a key goes down and stays down (17: Ctrl) ...
//   1800 release 17      # ... until it is released
//   2000 wait login      # the script's clock holds until the login stage shows
//   9000 wait bar        # ... or until a state the client named shows
//   9000 wait msg 235    # ... or until a count the client keeps (here the
//                        # messages 235 taken) has grown since the event
//                        # before the wait was played
//   9000 wait 4 msg 179  # ... or until that count has grown by four
//   9000 wait line 得到  # ... or until a system line holding the text
//                        # scrolls into view in the chat window's top line
//   9000 wait window Tzu_TalkForm  # ... or until a state with an argument
//                        # holds (here a window of that class stands open;
//                        # the argument is the rest of the line)
//   9000 wait form Form3 # ... a conventional window shows
//   9000 wait not talk   # ... or until a state no longer holds (here the
//                        # dialogue window has closed)
//   9100 click 400 380   # a walk: the click on the map ...
//   9200 wait req 6      # ... sends its walk request a frame later ...
//   9300 wait arrived    # ... and the own character stands where it ended
//   9400 mapclick 7392 2352  # a left click on the window pixel that shows
//                        # this map point in the current view (the view
//                        # follows the character and stops at the map's
//                        # edges); a point beyond the view fails the script
//                        # as a wait that never held does (a click beside
//                        # the own feet is moved off the figure's cell, so
//                        # a walk of a few pixels ends elsewhere)
//   9000 wait gate chat lists: add   # ... on the test's clock, until the
//                        # gateway has written a further transcript line
//                        # holding the text
//   =4900 wait world     # an early wait: looked at as soon as the event
//                        # before it played, not only from its time on;
//                        # when it passes the script's clock reads its time
//                        # (4900), so the events after it keep their distance
//                        # from it however soon or late the state showed
//   8000 dump shot.png   # the last drawn frame is written as a PNG (UTF-8 path),
//                        # with the conventional windows shown over it
//   8100 win Form3 press CheckBox1   # a conventional window's control, by
//                        # the window's and the control's names: press a
//                        # button, box or menu item; set EDIT TEXT (UTF-8,
//                        # "|" starts a new memo line); choose LIST N;
//                        # dclick TREE N; keys EDIT KEY [ctrl|shift|alt...];
//                        # page PAGE; close; dump FILE.png (the window drawn)
//   9000 quit            # the loop ends
//
// '#' starts a comment. The loop reads the file named by LANYU_INPUT_SCRIPT.
// The client names its states, queries and counts where it registers them
// (AddInputScriptState, AddInputScriptQuery, AddInputScriptCounter below;
// the world's under src/shell/stage and src/shell/script).
//
// A wait makes a script independent of how fast the machine is: the events
// after it keep their distance from it, counted from the moment the stage
// showed (a wait for a stage already showing passes at once). A stage that
// has not shown after a minute and a half ends the loop, so a run that went
// wrong stops instead of clicking into the wrong screen (the longest wait of
// a test, the gateway's hostile minute, fits in it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zu {

struct ScriptedInput {
  uint32_t at = 0; // ms after the start
  enum class Kind {
    Key,
    Text,
    Click,
    Move,
    Dump,
    Quit,
    RightClick,
    Down,
    Up,
    Hold,
    Release,
    Wait,
    DoubleClick,
    Window,
    MapClick
  } kind = Kind::Key;
  int32_t a = 0, b = 0; // key code and modifiers (1 ctrl, 2 shift, 4 alt), or x and y (map x and y)
  std::string text;     // typed text, the file of a dump, or the stage a wait holds for
  bool early = false;   // a wait looked at before its time ("=4900 wait world")
};

// The script's clock: which events are due, with the waits holding it.
class TInputScriptClock {
public:
  static constexpr uint32_t kWaitLimitMs = 90000;

  explicit TInputScriptClock(const std::vector<ScriptedInput> &events) : events_(events) {}
  // The next event due `elapsed` ms after the start while `stage` shows, or
  // null; waits are consumed here and never returned.
  const ScriptedInput *Next(uint32_t elapsed, const std::string &stage);
  // A wait held longer than kWaitLimitMs; the stage it waited for is
  // in `Stalled()->text`.
  const ScriptedInput *Stalled() const { return stalled_; }
  // Whether a dump may be taken, or a wait on the frame's own state looked
  // at, by the turns after `now` up to `until` (ms after the start; the
  // frame run at `now` is shown until the next one at `until`). A wait may
  // pass at any of those turns; the events after it count from its time.
  bool MayReadFrameBy(uint32_t now, uint32_t until) const;

private:
  // The counts of the waits that follow event `next_` on counters, as they
  // stand now.
  void TakeBaselines();

  const std::vector<ScriptedInput> &events_;
  std::size_t next_ = 0;
  bool started_ = false;
  std::vector<std::pair<std::size_t, uint64_t>> baselines_;
  int64_t shift_ = 0;    // how long the waits held so far (less what early waits saved)
  int64_t playedAt_ = 0; // the script's time when the last event played or wait passed
  const ScriptedInput *stalled_ = nullptr;
};

// The name of the stage showing ("news", "login", "creation", "world"); the
// stage controller sets it, scripts wait on it.
void SetInputScriptStage(std::function<std::string()> stage);

// A further state a script may wait for besides the stages (such as the
// battle's command bar standing open): a wait for `name` passes while
// `holds` answers true. A later call for the same name replaces it. A state
// that `readsFrame` is one of the composed frames (the screen rested): while
// a script waits on it every frame is composed.
void AddInputScriptState(const std::string &name, std::function<bool()> holds, bool readsFrame = false);

// A state with an argument: "wait window Tzu_TalkForm" passes while
// `holds("Tzu_TalkForm")` answers true. A later call for the same word
// replaces it.
void AddInputScriptQuery(const std::string &word, std::function<bool(const std::string &arg)> holds);

// A count a script may wait to grow, by a word and an argument: "wait msg
// 235" passes once `count("235")` exceeds what it was when the event before
// the wait was played (or the script started). A later call for the same
// word replaces it.
void AddInputScriptCounter(const std::string &word, std::function<uint64_t(const std::string &arg)> count);

// The window pixel that shows a map point in the current view, for
// "mapclick": false while no map shows or the point lies beyond the view.
// The world installs it; a later call replaces it.
void SetInputScriptMapPoint(std::function<bool(int32_t mapX, int32_t mapY, int32_t &x, int32_t &y)> toWindow);
// A map point's window pixel through the installed hook; false without one.
bool InputScriptMapPointToWindow(int32_t mapX, int32_t mapY, int32_t &x, int32_t &y);

// Parses a script; false with the first bad line in `error`.
bool ParseInputScript(const std::string &script, std::vector<ScriptedInput> &out, std::string &error);

// Reads LANYU_INPUT_SCRIPT (when set) and has the main loop play it. A script
// that cannot be read or parsed is reported on stderr and ignored.
void InstallInputScriptFromEnvironment();
// A wait of the installed script never held and the script gave up: the
// run did not reach what its script expected, and the process says so in
// its exit code.
bool InputScriptGaveUp();

} // namespace zu
