/*
 * Parses a script into a list of ScriptedInput events and plays them from a poll in the main loop.
 * At each poll TInputScriptClock hands out the events whose time has come, and the poll turns them
 * into simulated input, actions on conventional windows, PNG dumps or the end of the loop. Waits
 * never leave the clock: they hold it until a stage, state, query or counter registered through
 * the functions here answers, and then shift the time of what follows. A counter must be
 * registered before the event ahead of its wait is played, because its starting value is taken
 * then. A wait held too long, or a map point out of view, ends the run and sets the flag behind
 * InputScriptGaveUp.
 */
#include "platform/input_script.h"

#include "platform/codepage.h"
#include "platform/convwin.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/frame_demand.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/png_dump.h"
#include "platform/system.h"

namespace zu {

// Appends to `out` without clearing it and stops at the first bad line, so after a failure `out`
// still holds the events before that line. Times are not checked for order: events play in the
// order of their lines, and one with an earlier time than its predecessor simply follows it at
// once.
bool ParseInputScript(const std::string &script, std::vector<ScriptedInput> &out, std::string &error) {
  std::istringstream lines(script);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // The cut comes before anything else is read, so a '#' inside typed text or a path also ends
    // the line there.
    if (auto hash = line.find('#'); hash != std::string::npos)
      line.resize(hash);
    std::istringstream in(line);
    long at;
    std::string word;
    // "=4900 wait world": a wait that is looked at at once (see the header).
    const bool early = (in >> std::ws).peek() == '=';
    if (early)
      in.get();
    if (!(in >> at)) {
      if (!early)
        continue; // a blank or comment line
      error = "line " + std::to_string(number) + ": " + line;
      return false;
    }
    ScriptedInput e;
    e.at = static_cast<uint32_t>(at < 0 ? 0 : at);
    e.early = early;
    in >> word;
    bool ok = true;
    if (word == "key" || word == "hold" || word == "release") {
      e.kind = word == "key"    ? ScriptedInput::Kind::Key
               : word == "hold" ? ScriptedInput::Kind::Hold
                                : ScriptedInput::Kind::Release;
      // Zero and codes above 255 are refused, also for hold and release. "key 77 ctrl alt" gives a
      // = 77 and b = 1 | 4 = 5.
      ok = static_cast<bool>(in >> e.a) && e.a > 0 && e.a < 256;
      // Modifiers held around a pressed key: ctrl, shift, alt (bits 0, 1, 2 of b).
      for (std::string mod; ok && e.kind == ScriptedInput::Kind::Key && in >> mod;) {
        if (mod == "ctrl")
          e.b |= 1;
        else if (mod == "shift")
          e.b |= 2;
        else if (mod == "alt")
          e.b |= 4;
        else
          ok = false;
      }
    } else if (word == "text") {
      e.kind = ScriptedInput::Kind::Text;
      std::getline(in >> std::ws, e.text);
      // Lines are split at '\n' only, so a file with Windows line ends leaves a '\r' here that
      // would otherwise be typed.
      while (!e.text.empty() && (e.text.back() == ' ' || e.text.back() == '\t' || e.text.back() == '\r'))
        e.text.pop_back();
      ok = !e.text.empty();
    } else if (word == "click" || word == "move" || word == "rclick" || word == "down" || word == "up") {
      e.kind = word == "click"    ? ScriptedInput::Kind::Click
               : word == "move"   ? ScriptedInput::Kind::Move
               : word == "rclick" ? ScriptedInput::Kind::RightClick
               : word == "down"   ? ScriptedInput::Kind::Down
                                  : ScriptedInput::Kind::Up;
      ok = static_cast<bool>(in >> e.a >> e.b);
    } else if (word == "mapclick") {
      e.kind = ScriptedInput::Kind::MapClick;
      ok = static_cast<bool>(in >> e.a >> e.b) && e.a >= 0 && e.b >= 0;
    } else if (word == "dclick") {
      e.kind = ScriptedInput::Kind::DoubleClick;
      ok = static_cast<bool>(in >> e.a >> e.b);
    } else if (word == "dump") {
      e.kind = ScriptedInput::Kind::Dump;
      // The path is a single word, so it cannot contain blanks.
      ok = static_cast<bool>(in >> e.text);
    } else if (word == "wait") {
      e.kind = ScriptedInput::Kind::Wait;
      ok = static_cast<bool>(in >> e.text);
      // "wait 4 msg 179": a count that must grow by four, not by one.
      e.a = 1;
      // A first word made of digits alone is the count, and the real text follows it: "4 msg 179"
      // gives a = 4 and ends with the text "msg 179". A count of 0 fails the line.
      if (ok && e.text.find_first_not_of("0123456789") == std::string::npos) {
        // Nine digits at most fit a 32-bit long, so std::stol cannot throw for range; the result
        // is then capped at a million.
        e.a = static_cast<int32_t>(std::min<long>(std::stol(e.text.substr(0, 9)), 1000000));
        ok = e.a > 0 && static_cast<bool>(in >> e.text);
      }
      // The argument is the rest of the line ("wait gate HOSTILE END").
      if (std::string arg; ok && std::getline(in >> std::ws, arg)) {
        while (!arg.empty() && (arg.back() == ' ' || arg.back() == '\t' || arg.back() == '\r'))
          arg.pop_back();
        if (!arg.empty())
          e.text += " " + arg;
      }
    } else if (word == "win") {
      e.kind = ScriptedInput::Kind::Window;
      std::getline(in >> std::ws, e.text);
      while (!e.text.empty() && (e.text.back() == ' ' || e.text.back() == '\t' || e.text.back() == '\r'))
        e.text.pop_back();
      // Only the presence of a window name and a verb is checked here. An unknown window or verb
      // shows up when the event is played, as a message on stderr, and the script goes on.
      ok = std::count(e.text.begin(), e.text.end(), ' ') >= 1;
    } else if (word == "quit") {
      e.kind = ScriptedInput::Kind::Quit;
    } else {
      ok = false;
    }
    if (!ok || (early && e.kind != ScriptedInput::Kind::Wait)) {
      error = "line " + std::to_string(number) + ": " + line;
      return false;
    }
    out.push_back(std::move(e));
  }
  return true;
}

namespace {

// "NAME VERB [CONTROL] [ARGS]": one user action on a conventional window.
void WorkConvWindow(const std::string &line) {
  std::istringstream in(line);
  std::string name, verb, control;
  in >> name >> verb;
  TConvWindow *w = TConvWindow::Registered(name);
  if (!w) {
    std::fprintf(stderr, "input script: no window %s\n", name.c_str());
    return;
  }
  // Closing needs no control name and works on a hidden window too, so it is handled before either
  // is looked at.
  if (verb == "close") {
    w->Close();
    return;
  }
  in >> control;
  // The third word is the file name here. This also comes before the visibility check, so a hidden
  // window can be dumped.
  if (verb == "dump") {
    if (!w->DumpPng(control))
      std::fprintf(stderr, "input script: cannot write the window to %s\n", control.c_str());
    return;
  }
  // A hidden window takes no input.
  if (!w->Visible())
    return;
  if (verb == "press") {
    w->Press(control);
  } else if (verb == "set") {
    std::string text;
    std::getline(in >> std::ws, text);
    // This must happen while the text is still UTF-8: the second byte of a GBK character can be
    // 0x7C, the code of '|', and replacing after the conversion would break such characters.
    std::replace(text.begin(), text.end(), '|', '\n');
    w->Type(control, Utf8ToGbk(text), true);
  } else if (verb == "choose" || verb == "dclick") {
    // Stays -1 when the line ends after the control's name.
    int n = -1;
    in >> n;
    if (verb == "choose")
      w->Choose(control, n);
    else
      w->DoubleClickNode(control, n);
  } else if (verb == "keys") {
    int key = 0;
    in >> key;
    // The bits are those of ssShift, ssAlt and ssCtrl (1, 2, 4), not those of ScriptedInput::b,
    // where ctrl is 1, shift 2 and alt 4. "shift ctrl" gives 5. Unknown words add nothing.
    uint8_t shift = 0;
    for (std::string mod; in >> mod;)
      shift |= mod == "shift" ? 1 : mod == "alt" ? 2 : mod == "ctrl" ? 4 : 0;
    w->KeyDownUp(control, static_cast<uint16_t>(key), shift);
  } else if (verb == "page") {
    w->activePage = control;
  } else {
    std::fprintf(stderr, "input script: no window action %s\n", verb.c_str());
  }
}

// A local static, like the registries below, is built at the first call, so other files may
// register during their own static initialization whatever the order.
std::function<std::string()> &StageName() {
  static std::function<std::string()> stage;
  return stage;
}

std::map<std::string, std::function<bool()>> &States() {
  static std::map<std::string, std::function<bool()>> states;
  return states;
}

// Names of the states whose answer depends on the composed frame. MayReadFrameBy looks them up to
// tell whether a coming frame matters to the script.
std::set<std::string> &FrameStates() {
  static std::set<std::string> states;
  return states;
}

std::function<bool(int32_t, int32_t, int32_t &, int32_t &)> &MapPointHook() {
  static std::function<bool(int32_t, int32_t, int32_t &, int32_t &)> hook;
  return hook;
}

// A name nobody registered counts as not showing: a plain wait on it runs into the time limit,
// while "wait not" on it passes at once unless a stage or query of that text holds.
bool StateShows(const std::string &name) {
  const auto it = States().find(name);
  return it != States().end() && it->second && it->second();
}

std::map<std::string, std::function<bool(const std::string &)>> &Queries() {
  static std::map<std::string, std::function<bool(const std::string &)>> queries;
  return queries;
}

// A state with an argument ("window Tzu_TalkForm") holds.
bool QueryHolds(const std::string &text) {
  // Splits at the first blank only, so the argument may hold more of them: "gate HOSTILE END" asks
  // the query "gate" about "HOSTILE END".
  const std::size_t space = text.find(' ');
  if (space == std::string::npos)
    return false;
  const auto it = Queries().find(text.substr(0, space));
  return it != Queries().end() && it->second && it->second(text.substr(space + 1));
}

std::map<std::string, std::function<uint64_t(const std::string &)>> &Counters() {
  static std::map<std::string, std::function<uint64_t(const std::string &)>> counters;
  return counters;
}

// The count a wait's text ("msg 235") names; false when it names none.
bool CounterValue(const std::string &text, uint64_t &value) {
  const std::size_t space = text.find(' ');
  if (space == std::string::npos)
    return false;
  const auto it = Counters().find(text.substr(0, space));
  if (it == Counters().end() || !it->second)
    return false;
  value = it->second(text.substr(space + 1));
  return true;
}
} // namespace

void SetInputScriptMapPoint(std::function<bool(int32_t mapX, int32_t mapY, int32_t &x, int32_t &y)> toWindow) {
  MapPointHook() = std::move(toWindow);
}

bool InputScriptMapPointToWindow(int32_t mapX, int32_t mapY, int32_t &x, int32_t &y) {
  return MapPointHook() && MapPointHook()(mapX, mapY, x, y);
}

void AddInputScriptCounter(const std::string &word, std::function<uint64_t(const std::string &arg)> count) {
  Counters()[word] = std::move(count);
}

void AddInputScriptQuery(const std::string &word, std::function<bool(const std::string &arg)> holds) {
  Queries()[word] = std::move(holds);
}

// Covers the whole unbroken run of waits from next_ on, not just the first. In "click, wait msg 1,
// wait msg 2" both counts start at the click, so a message 2 that arrives while the first wait
// still holds is not lost. Waits that name no counter get no entry.
void TInputScriptClock::TakeBaselines() {
  baselines_.clear();
  for (std::size_t i = next_; i < events_.size() && events_[i].kind == ScriptedInput::Kind::Wait; ++i)
    if (uint64_t v = 0; CounterValue(events_[i].text, v))
      baselines_.emplace_back(i, v);
}

void SetInputScriptStage(std::function<std::string()> stage) { StageName() = std::move(stage); }

// Registering a name again also renews its frame mark, so a replacement that does not read the
// frame clears the old one.
void AddInputScriptState(const std::string &name, std::function<bool()> holds, bool readsFrame) {
  States()[name] = std::move(holds);
  if (readsFrame)
    FrameStates().insert(name);
  else
    FrameStates().erase(name);
}

bool TInputScriptClock::MayReadFrameBy(uint32_t now, uint32_t until) const {
  // The script's time the coming turns reach; past a wait, the time the
  // events after it reach if it passes at one of those turns (they count
  // from the wait's time on).
  const int64_t ahead = int64_t{until} - int64_t{now};
  // With now = 5000, until = 5100 and no shift, reach is 5100. A wait at 4000 lies within it and
  // lowers reach to 4000 + 100 = 4100, so a dump at 4080 answers true and one at 4200 false.
  int64_t reach = int64_t{until} - shift_;
  for (std::size_t i = next_; i < events_.size() && !stalled_; ++i) {
    const ScriptedInput &e = events_[i];
    if (!e.early && int64_t{e.at} > reach)
      return false;
    if (e.kind == ScriptedInput::Kind::Dump)
      return true;
    if (e.kind != ScriptedInput::Kind::Wait)
      continue;
    // A negated wait reads the frame just as the plain one does, so the name is looked up without
    // its prefix.
    const std::string state = e.text.rfind("not ", 0) == 0 ? e.text.substr(4) : e.text;
    if (FrameStates().count(state) != 0)
      return true;
    // The latest script time possible at `until`: a wait passing right after `now` sets the clock
    // to its own time, leaving at most `ahead` ms to run.
    reach = int64_t{e.at} + ahead;
  }
  return false;
}

// The caller repeats the call until it gets null, since several events can fall due in one turn.
// The pointer returned points into the vector given to the constructor, which must outlive the
// clock.
const ScriptedInput *TInputScriptClock::Next(uint32_t elapsed, const std::string &stage) {
  // The first baselines are taken here rather than in the constructor, so counters registered
  // between the two are included.
  if (!started_) {
    started_ = true;
    TakeBaselines();
  }
  while (next_ < events_.size() && !stalled_) {
    const ScriptedInput &e = events_[next_];
    // Worked out anew in each round, because a wait that passes changes shift_ and may make the
    // next event due in this same call.
    const int64_t scriptTime = int64_t{elapsed} - shift_;
    if (!e.early && int64_t{e.at} > scriptTime)
      return nullptr;
    if (e.kind != ScriptedInput::Kind::Wait) {
      ++next_;
      playedAt_ = scriptTime;
      // Taken before the event is handed to the caller, so whatever the event sets off already
      // counts as growth.
      TakeBaselines();
      return &e;
    }
    bool counted = false;
    if (uint64_t v = 0; CounterValue(e.text, v))
      for (const auto &[index, base] : baselines_)
        if (index == next_ && v >= base + static_cast<uint64_t>(std::max<int32_t>(e.a, 1)))
          counted = true;
    // "wait not talk": the state (a stage, a named state or one with an
    // argument) no longer holds.
    const bool negated = e.text.rfind("not ", 0) == 0;
    const std::string inner = negated ? e.text.substr(4) : std::string();
    if (counted || stage == e.text || StateShows(e.text) || QueryHolds(e.text) ||
        (negated && stage != inner && !StateShows(inner) && !QueryHolds(inner))) {
      // Replaces the old shift rather than adding to it. A wait at 2000 passing at 3500 gives
      // 1500, so an event at 2100 plays at 3600. An early wait at 4900 passing at 3000 gives
      // -1900, so an event at 5000 plays at 3100.
      shift_ = int64_t{elapsed} - int64_t{e.at}; // the events after it count from now
      playedAt_ = e.at;
      ++next_;
    } else {
      // An early wait holds since the event before it played, any other
      // since its own time.
      if (scriptTime - (e.early ? playedAt_ : int64_t{e.at}) > int64_t{kWaitLimitMs})
        stalled_ = &e;
      // Later events stay held even when their own time has come. Once stalled_ is set, the loop
      // condition makes every further call return null.
      return nullptr;
    }
  }
  return nullptr;
}

namespace {
bool g_scriptGaveUp = false;
} // namespace

bool InputScriptGaveUp() { return g_scriptGaveUp; }

void InstallInputScriptFromEnvironment() {
  const char *path = std::getenv("LANYU_INPUT_SCRIPT");
  if (!path || !*path)
    return;
  std::string text, error;
  auto events = std::make_shared<std::vector<ScriptedInput>>();
  if (!ReadWholeFile(Utf8NameToGbk(path), text) || !ParseInputScript(text, *events, error)) {
    // Only the parser fills `error`, so an empty one means the file could not be read.
    std::fprintf(stderr, "input script %s: %s\n", path, error.empty() ? "cannot be read" : error.c_str());
    return;
  }
  const uint32_t start = GetTickCount();
  // The clock keeps a reference to the vector, not a copy. The poll below captures `events` as
  // well as the clock, which keeps the vector alive after this function returns.
  auto clock = std::make_shared<TInputScriptClock>(*events);
  auto gaveUp = std::make_shared<bool>(false);
  // The frame shown is read by the dumps to come and by the waits on its
  // own state.
  AddFrameReader(
      [clock, start](uint32_t until) { return clock->MayReadFrameBy(GetTickCount() - start, until - start); });
  // Only the first reason is reported. The stalled wait is seen again at each later poll, and
  // without the flag its message would repeat until the loop ends.
  const auto giveUp = [gaveUp](const std::string &why) {
    if (*gaveUp)
      return;
    *gaveUp = true;
    g_scriptGaveUp = true;
    std::fprintf(stderr, "input script: %s\n", why.c_str());
    Application.Terminate();
  };
  Application.AddPoll([events, clock, gaveUp, giveUp, start] {
    // Unsigned 32-bit subtraction stays right when the tick count wraps round to zero.
    const uint32_t elapsed = GetTickCount() - start;
    // Asked once per poll, so all waits looked at in this turn see the same stage; states, queries
    // and counters are asked afresh for each wait.
    const std::string stage = StageName() ? StageName()() : std::string();
    while (const ScriptedInput *next = clock->Next(elapsed, stage)) {
      const ScriptedInput &e = *next;
      // After a map click has failed in this turn, the events due behind it must not be delivered.
      if (*gaveUp)
        break;
      switch (e.kind) {
      case ScriptedInput::Kind::Key: {
        // The index is the bit number in ScriptedInput::b. With b = 5, Ctrl and then Alt go down,
        // the key is pressed and released, and Alt and then Ctrl come up.
        static constexpr uint16_t kModifiers[3] = {VK_CONTROL, VK_SHIFT, VK_MENU};
        for (int m = 0; m < 3; ++m)
          if (e.b & (1 << m))
            SimulateKey(kModifiers[m], true);
        SimulateKey(static_cast<uint16_t>(e.a), true);
        SimulateKey(static_cast<uint16_t>(e.a), false);
        for (int m = 2; m >= 0; --m)
          if (e.b & (1 << m))
            SimulateKey(kModifiers[m], false);
        break;
      }
      case ScriptedInput::Kind::Text:
        SimulateText(e.text);
        break;
      case ScriptedInput::Kind::Click:
        // The move goes first so that the pointer is already at the place when the press arrives.
        SimulateMouseMove(e.a, e.b);
        SimulateMouseButton(mbLeft, true, e.a, e.b);
        SimulateMouseButton(mbLeft, false, e.a, e.b);
        break;
      case ScriptedInput::Kind::MapClick: {
        // A point the view does not show cannot be clicked: the run went
        // elsewhere than its script expected.
        int32_t x = 0, y = 0;
        if (!InputScriptMapPointToWindow(e.a, e.b, x, y)) {
          giveUp("the map point " + std::to_string(e.a) + ", " + std::to_string(e.b) + " lies beyond the view");
          break;
        }
        SimulateMouseMove(x, y);
        SimulateMouseButton(mbLeft, true, x, y);
        SimulateMouseButton(mbLeft, false, x, y);
        break;
      }
      case ScriptedInput::Kind::DoubleClick:
        SimulateMouseMove(e.a, e.b);
        SimulateMouseButton(mbLeft, true, e.a, e.b, 1);
        SimulateMouseButton(mbLeft, false, e.a, e.b, 1);
        // The click count of 2 marks this press as the second of a double click.
        SimulateMouseButton(mbLeft, true, e.a, e.b, 2);
        SimulateMouseButton(mbLeft, false, e.a, e.b, 2);
        break;
      case ScriptedInput::Kind::Move:
        SimulateMouseMove(e.a, e.b);
        break;
      case ScriptedInput::Kind::RightClick:
        SimulateMouseMove(e.a, e.b);
        SimulateMouseButton(mbRight, true, e.a, e.b);
        SimulateMouseButton(mbRight, false, e.a, e.b);
        break;
      case ScriptedInput::Kind::Down:
      case ScriptedInput::Kind::Up:
        SimulateMouseMove(e.a, e.b);
        SimulateMouseButton(mbLeft, e.kind == ScriptedInput::Kind::Down, e.a, e.b);
        break;
      case ScriptedInput::Kind::Hold:
      case ScriptedInput::Kind::Release:
        SimulateKey(static_cast<uint16_t>(e.a), e.kind == ScriptedInput::Kind::Hold);
        break;
      // Written at once, whereas simulated input waits in the queue for the next pump. A click due
      // in the same turn therefore does not show yet.
      case ScriptedInput::Kind::Dump: {
        // What the player sees: the frame with the windows shown over it.
        const TDXDraw *draw = TDXDraw::Current();
        // Drawn on a copy, so the windows do not end up in the last frame itself.
        TDirectDrawSurface shown;
        if (draw) {
          const TDirectDrawSurface &last = draw->LastFrame();
          shown.SetSize(last.Width(), last.Height());
          for (int32_t y = 0; y < last.Height(); ++y)
            for (int32_t x = 0; x < last.Width(); ++x)
              shown.SetPixel(x, y, last.Pixel(x, y));
          DrawShownConvWindowsOver(shown);
        }
        if (!draw || !WriteSurfacePng(shown, e.text))
          std::fprintf(stderr, "input script: cannot write the frame to %s\n", e.text.c_str());
        break;
      }
      case ScriptedInput::Kind::Window:
        // Acts on the window directly instead of through the input queue, so it comes ahead of
        // clicks and keys queued earlier in the same turn.
        WorkConvWindow(e.text);
        break;
      case ScriptedInput::Kind::Quit:
        Application.Terminate();
        break;
      case ScriptedInput::Kind::Wait:
        break; // the clock keeps the waits
      }
    }
    if (const ScriptedInput *stalled = clock->Stalled())
      giveUp("the " + stalled->text + " stage did not show within " +
             std::to_string(TInputScriptClock::kWaitLimitMs / 1000) + " s");
  });
}

} // namespace zu
