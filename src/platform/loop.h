// The main loop and the frame timer, all on the one main thread.
//
// Each turn of the loop: pump window events (input goes to the handlers of
// input.h), run every registered poll (sockets register one), then fire each
// enabled TDXTimer whose interval has passed. Run() turns the loop until
// Terminate(), sleeping until the next timer is due (never longer than a few
// milliseconds, so polls stay responsive).
//
// Tests drive the loop without sleeping: StepFrames(n) puts the tick count on
// the manual clock (system.h), advances it by one interval and runs one turn,
// n times.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace zu {

// The frame timer: fires OnTimer on the main thread every Interval ms while
// enabled, also while the window is inactive. LagCount is the number of
// whole intervals that passed since the last firing (1 when on time).
class TDXTimer {
public:
  TDXTimer();
  ~TDXTimer();
  TDXTimer(const TDXTimer &) = delete;
  TDXTimer &operator=(const TDXTimer &) = delete;

  uint32_t Interval = 20;
  std::function<void(int32_t LagCount)> OnTimer;

  bool Enabled() const { return enabled_; }
  // Enabling starts the interval afresh from now.
  void SetEnabled(bool on);

  // Fires when due at `now` (the loop calls this).
  void Tick(uint32_t now);
  // Milliseconds until due at `now` (0 when due).
  uint32_t DueIn(uint32_t now) const;

private:
  bool enabled_ = false;
  uint32_t last_ = 0;
};

class TApplication {
public:
  // Turns the loop until Terminate().
  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // Clears the terminated flag (tests that run several loops).
  void Reset() { terminated_ = false; }

  // One turn without waiting: events, polls, due timers.
  void Step();
  // Pumps window events and runs the polls, without timers.
  void ProcessMessages();
  // n turns on the manual clock, each `ms` later than the one before.
  void StepFrames(int n, uint32_t ms = 20);

  // A function the loop calls every turn; the id removes it again.
  int AddPoll(std::function<void()> poll);
  void RemovePoll(int id);

  // Window events. The first turn of a headless loop counts as activation.
  std::function<void()> OnActivate, OnDeactivate;
  // The window's close box: return false to keep running. Without a handler
  // the loop terminates.
  std::function<bool()> OnCloseQuery;
  // An exception that reached the loop from a handler, poll or timer. It is
  // swallowed here; without a handler its message goes to stderr.
  std::function<void(const std::exception &)> OnException;

  bool Active() const { return active_; }

private:
  void Guard(const std::function<void()> &f);
  void PumpEvents();
  void RunPolls();
  void RunTimers();

  struct Poll {
    int id;
    std::function<void()> fn;
  };
  std::vector<Poll> polls_;
  int nextPoll_ = 1;
  bool terminated_ = false;
  bool active_ = false;
  bool activatedOnce_ = false;
  // The window of the application's that holds the keyboard focus (0 none).
  uint32_t focusedWindow_ = 0;
};

extern TApplication Application;

} // namespace zu
