#include "platform/loop.h"

#include "platform/convwin.h"
#include "platform/input.h"

#include "platform/input_script.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "platform/screen_rest.h"
#include "platform/sdl_detail.h"
#include "platform/stepped_clock.h"
#include "platform/system.h"

namespace zu {

TApplication Application;

namespace {

// The longest the loop sleeps between turns while no timer is due sooner.
// Every turn runs the polls (sockets, the input script) before the timers,
// so what they bring is taken before the frame that acts on it whether the
// loop woke in between or not: waking more often than the frame only costs
// an idle client its rest.
constexpr uint32_t kMaxWaitMs = 20;

// The live timers. A function-level static, so timers that are globals of
// other units can register whatever the order of initialisation, and never
// destroyed, so timers owned by globals can leave whatever the order of exit.
std::vector<TDXTimer *> &Timers() {
  static auto *timers = new std::vector<TDXTimer *>;
  return *timers;
}

// The window a mouse event happened in (0 for other events).
uint32_t EventWindowId(const SDL_Event &e) {
  if (e.type == SDL_MOUSEMOTION)
    return e.motion.windowID;
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
    return e.button.windowID;
  return 0;
}

// A press no frame has looked at the place of yet waits for one (input.h,
// PressWaitsForFrame), with the input after it, in order. A frame that does
// not come (a stage that draws none) holds it no longer than this.
constexpr uint32_t kMostPressHoldMs = 100;
std::deque<SDL_Event> gHeldInput;
uint32_t gHeldSince = 0;

bool PressWaits(const SDL_Event &e) {
  const auto &waits = Input().PressWaitsForFrame;
  return e.type == SDL_MOUSEBUTTONDOWN && waits && waits(e.button.x, e.button.y);
}

using TDispatch = std::function<void(const SDL_Event &)>;

// Hands an input event on, or holds it: a press that waits for its frame,
// and whatever input comes behind a held press.
void DeliverInput(const SDL_Event &e, const TDispatch &dispatch) {
  if (!gHeldInput.empty()) {
    gHeldInput.push_back(e);
    return;
  }
  if (!PressWaits(e)) {
    dispatch(e);
    return;
  }
  // The frame is to look where the press is: the pointer goes there first,
  // as a real pointer reports its move before its press (made-up presses
  // come without one).
  if (const TPoint at = GetCursorPos(); at.X != e.button.x || at.Y != e.button.y) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = e.button.x;
    move.motion.y = e.button.y;
    dispatch(move);
  }
  gHeldSince = GetTickCount();
  gHeldInput.push_back(e);
}

// The held input goes on once a frame has looked at the press's place.
void ReleaseHeldInput(const TDispatch &dispatch) {
  if (gHeldInput.empty() || (PressWaits(gHeldInput.front()) && GetTickCount() - gHeldSince < kMostPressHoldMs))
    return;
  std::deque<SDL_Event> held;
  held.swap(gHeldInput);
  dispatch(held.front());
  held.pop_front();
  // A later press may wait for its own frame in turn.
  for (const SDL_Event &e : held)
    DeliverInput(e, dispatch);
}

} // namespace

TDXTimer::TDXTimer() { Timers().push_back(this); }

TDXTimer::~TDXTimer() { std::erase(Timers(), this); }

void TDXTimer::SetEnabled(bool on) {
  if (on && !enabled_)
    last_ = GetTickCount();
  enabled_ = on;
}

uint32_t TDXTimer::DueIn(uint32_t now) const {
  uint32_t elapsed = now - last_;
  return elapsed >= Interval ? 0 : Interval - elapsed;
}

void TDXTimer::Tick(uint32_t now) {
  if (!enabled_ || Interval == 0)
    return;
  uint32_t elapsed = now - last_;
  if (elapsed < Interval)
    return;
  // Keep the phase; after a long stall start afresh rather than catch up.
  last_ = now - elapsed % Interval;
  if (OnTimer)
    OnTimer(static_cast<int32_t>(std::min<uint32_t>(elapsed / Interval, 0x7FFFFFFF)));
}

void TApplication::Guard(const std::function<void()> &f) {
  try {
    f();
  } catch (const std::exception &e) {
    if (OnException)
      OnException(e);
    else
      std::fprintf(stderr, "unhandled exception: %s\n", e.what());
  }
}

void TApplication::PumpEvents() {
  if (!activatedOnce_ && detail::CurrentSdlWindow() == nullptr) {
    // Headless: there is no focus to gain, so the first turn activates.
    activatedOnce_ = true;
    active_ = true;
    if (OnActivate)
      Guard(OnActivate);
  }
  SDL_Event e;
  bool focusMoved = false;
  const TDispatch dispatch = [this](const SDL_Event &ev) { Guard([&ev] { detail::DispatchInputEvent(ev); }); };
  auto handle = [this, &focusMoved, &dispatch](const SDL_Event &ev) {
    // The focus is followed over all the application's windows, the
    // conventional ones too: it going from the game window to one of them
    // leaves the application active, as one program's windows do. Taken for
    // a deactivation, it would stop the game's frames and restart its device
    // on a black surface while the player still looks at the game.
    if (ev.type == SDL_WINDOWEVENT &&
        (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
      MarkScreenChanged();
      focusMoved = true;
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        focusedWindow_ = ev.window.windowID;
      else if (focusedWindow_ == ev.window.windowID) {
        focusedWindow_ = 0;
        detail::ResetInputState();
      }
    }
    if (detail::ConvWindowEvent(ev))
      return;
    switch (ev.type) {
    case SDL_QUIT:
      if (!OnCloseQuery)
        Terminate();
      else
        Guard([this] {
          if (OnCloseQuery())
            Terminate();
        });
      return;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
          ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESTORED)
        if (TDXDraw *display = TDXDraw::Current())
          display->ShowWholeFrameAgain();
      return;
    default:
      DeliverInput(ev, dispatch);
    }
  };
  ReleaseHeldInput(dispatch);
  while (detail::PopSimulatedEvent(e))
    handle(e);
  if (SDL_WasInit(SDL_INIT_VIDEO))
    while (SDL_PollEvent(&e)) {
      // The window's mouse points become the frame's; made-up events come
      // in the frame's points already.
      if (TDXDraw *display = TDXDraw::Current();
          display && detail::CurrentSdlWindow() && SDL_GetWindowID(detail::CurrentSdlWindow()) == EventWindowId(e)) {
        if (e.type == SDL_MOUSEMOTION)
          display->WindowPointToFrame(e.motion.x, e.motion.y);
        else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
          display->WindowPointToFrame(e.button.x, e.button.y);
      }
      handle(e);
    }
  // Judged once the events are taken: the window that loses the focus tells
  // so before the one that gains it.
  if (focusMoved) {
    const bool focused = focusedWindow_ != 0;
    if (focused && !active_) {
      active_ = activatedOnce_ = true;
      if (OnActivate)
        Guard(OnActivate);
    } else if (!focused && active_) {
      active_ = false;
      if (OnDeactivate)
        Guard(OnDeactivate);
    }
  }
  Guard(PumpConvWindows);
}

void TApplication::RunPolls() {
  // A poll may add or remove polls: walk a copy of the ids.
  std::vector<int> ids;
  for (auto &p : polls_)
    ids.push_back(p.id);
  for (int id : ids) {
    auto it = std::find_if(polls_.begin(), polls_.end(), [id](const Poll &p) { return p.id == id; });
    if (it != polls_.end()) {
      auto fn = it->fn;
      Guard(fn);
    }
  }
}

void TApplication::RunTimers() {
  uint32_t now = GetTickCount();
  auto timers = Timers(); // a handler may create or destroy timers
  for (TDXTimer *t : timers)
    if (std::find(Timers().begin(), Timers().end(), t) != Timers().end())
      Guard([t, now] { t->Tick(now); });
}

void TApplication::ProcessMessages() {
  PumpEvents();
  RunPolls();
}

void TApplication::Step() {
  PumpEvents();
  if (terminated_)
    return;
  RunPolls();
  RunTimers();
}

void TApplication::StepFrames(int n, uint32_t ms) {
  if (!ManualTickCount())
    SetManualTickCount(GetTickCount());
  for (int i = 0; i < n && !terminated_; ++i) {
    AdvanceManualTickCount(ms);
    Step();
  }
}

void TApplication::Run() {
  static bool scriptInstalled = false;
  if (!scriptInstalled) {
    scriptInstalled = true;
    InstallInputScriptFromEnvironment();
  }
  bool synced = false;
  uint32_t syncedAt = 0;
  while (!terminated_) {
    if (SteppedClockRunning()) {
      // On the test's clock each turn is one frame: the gateway first
      // catches up to the turn's time, and the clock then moves straight
      // to the next timer's firing.
      const uint32_t now = GetTickCount();
      if (!synced || now != syncedAt) {
        SyncSteppedClock(now);
        synced = true;
        syncedAt = now;
      }
      Step();
      if (terminated_)
        break;
      uint32_t wait = 0;
      bool any = false;
      for (TDXTimer *t : Timers())
        if (t->Enabled()) {
          wait = any ? std::min(wait, t->DueIn(GetTickCount())) : t->DueIn(GetTickCount());
          any = true;
        }
      AdvanceManualTickCount(any ? wait : 20);
      continue;
    }
    Step();
    if (terminated_)
      break;
    uint32_t now = GetTickCount(), wait = kMaxWaitMs;
    for (TDXTimer *t : Timers())
      if (t->Enabled())
        wait = std::min(wait, t->DueIn(now));
    if (wait == 0)
      continue;
    if (ManualTickCount()) {
      AdvanceManualTickCount(wait); // simulated time passes instead of real
      continue;
    }
    if (detail::CurrentSdlWindow())
      SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
    else
      Sleep(wait);
  }
}

int TApplication::AddPoll(std::function<void()> poll) {
  polls_.push_back({nextPoll_, std::move(poll)});
  return nextPoll_++;
}

void TApplication::RemovePoll(int id) {
  std::erase_if(polls_, [id](const Poll &p) { return p.id == id; });
}

} // namespace zu
