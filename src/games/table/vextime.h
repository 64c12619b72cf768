// The millisecond interval timer that the frame loop, the mahjong table and
// several games share, and the two little-endian packers of request fields.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// Armed with StartIfIdle, asked with HasPassed, every frame: true once per
// period. It measures on the monotonic clock in 64 bits, so a timer that
// lives for the whole run neither stalls nor raises however long the client
// runs, and a change of the wall clock does not disturb it.
class VEXTime {
public:
  VEXTime();

  // Milliseconds since creation.
  int64_t ElapsedMs() const;
  // When idle: the mark becomes the elapsed time and the timer runs;
  // otherwise nothing.
  void StartIfIdle();
  // True when at least `period` ms have passed since the mark (since
  // creation before the first arming); the timer is then idle again. It
  // does not look at idle, and false changes nothing.
  bool HasPassed(int32_t period);
  bool Idle() const { return idle_; }

private:
  int64_t start_;
  int64_t mark_ = 0;
  bool idle_ = true;
};

// The value's bits 0-7, 8-15, 16-23, 24-31 as four bytes.
std::string DicePackInt32LE(int32_t value);
// The value's bits 0-7, then 8-15.
std::string DicePackInt16LE(uint16_t value);

} // namespace zu
