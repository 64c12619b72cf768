// An arcade game whose interval timers follow the test's frame clock too:
// the games that time themselves with TqiTime see the same 20 ms frames as
// the frame clock and the system tick count. Keys go through the host.
#pragma once

#include "games/arcade/clocked_arcade_fixture.h"
#include "net/qitime.h"

namespace zu::test {

class TimedArcadeTest : public ClockedArcadeTest {
protected:
  void SetUp() override {
    ClockedArcadeTest::SetUp();
    SetTimerClocks(FrameMs, FrameMs);
  }
  void TearDown() override {
    ClockedArcadeTest::TearDown();
    SetTimerClocks(nullptr, nullptr);
  }
  static int64_t FrameMs() { return static_cast<int64_t>(zu_NowTime); }

public:
  // Keys through the host, as the window passes them.
  void PressKey(uint16_t key, uint16_t shift = 0) { scene().KeyDown(key, shift); }
  void ReleaseKey(uint16_t key) { scene().KeyUp(key, 0); }

protected:
  // The frames of `ms` milliseconds.
  void Wait(uint32_t ms) { Frames(static_cast<int32_t>(ms / 20)); }
  // The requests queued since the start, kept across calls.
  const std::vector<std::string> &Requests() {
    for (std::string &r : TakeQueued())
      sent_.push_back(std::move(r));
    return sent_;
  }
  bool Sent(const std::string &request) { return Has(Requests(), request); }
  static std::string EndRequest() { return std::string("\x8A\x13", 2); }

private:
  std::vector<std::string> sent_;
};

} // namespace zu::test
