// An arcade game whose own timers run too: the games that time themselves
// with the interval timers or the system millisecond clock see the same
// 20 ms frames as the frame clock.
#pragma once

#include "games/arcade/arcade_fixture.h"
#include "platform/system.h"

namespace zu::test {

class ClockedArcadeTest : public ArcadeTest {
protected:
  void SetUp() override {
    ArcadeTest::SetUp();
    SetManualTickCount(kStart);
    zu_SceneCtrl->gameTableNumber = 7;
  }
  void TearDown() override {
    ArcadeTest::TearDown();
    UseSystemTickCount();
  }
  void Frame() override {
    AdvanceManualTickCount(20);
    ArcadeTest::Frame();
  }
  // Frames until `done` holds (or the game ends); true when it held.
  bool RunUntil(const std::function<bool()> &done, uint32_t ms = 120000) {
    for (uint32_t t = 0; t < ms && Running(); t += 20) {
      if (done())
        return true;
      Frame();
    }
    return done();
  }
  static std::string TableLeave() { return std::string("\x98\xBE\x07\x03", 4); }
  static std::string LeaveNotice() { return std::string("\x98\x16\x05\x00", 4); }
  // The mini-game result request (110: its sequence number, kind, value and
  // check byte).
  static bool HasResult(const std::vector<std::string> &requests, int32_t kind, int32_t value) {
    for (const std::string &q : requests)
      if (q.size() == 8 && static_cast<uint8_t>(q[0]) == 110 && static_cast<uint8_t>(q[5]) == kind &&
          static_cast<uint8_t>(q[6]) == value)
        return true;
    return false;
  }
};

} // namespace zu::test
