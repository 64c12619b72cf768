// The keep-alive: once armed by a successful login, one byte 0xAA goes to the
// server whenever 30 seconds have passed since the last one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zu {

class TPing {
public:
  static constexpr uint64_t Interval = 30000;
  static constexpr uint8_t Request = 0xAA;

  uint32_t lastSent = 0;
  bool armed = false;
  uint32_t startTick = 0;
  int32_t counter = 0;

  // lastSent := startTick := the tick count; counter := 0.
  void Start();
  // Sends when armed and at least 30,000 ms have passed since lastSent;
  // returns whether it sent.
  bool Tick();

  // The system tick count (ms); tests replace it.
  static std::function<uint64_t()> TickCount;
};

// The one keep-alive sender, created with the game window's unit.
extern std::unique_ptr<TPing> Ping;

} // namespace zu
