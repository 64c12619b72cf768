// The real client in this process against the local gateway over loopback:
// the stage controller with its real connection, request builder, windows and
// dispatcher. End-to-end tests derive their fixture from it, start the
// gateway, then the client, and step frames of the real loop until what
// they wait for has happened.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace zu::test {

class LiveClient {
public:
  LiveClient() = default;
  ~LiveClient() { StopClient(); }
  LiveClient(const LiveClient &) = delete;
  LiveClient &operator=(const LiveClient &) = delete;

  // Points the launcher at the gateway on `port`, reads the item and NPC
  // tables of the client folder (LANYU_HOME), creates the main form, the
  // shared windows and the stage controller (in the news stage) with the
  // frame clock at 1,000,000 ms; closing the game window does nothing.
  // With `clockPort` (the gateway's clock port) the client runs on the
  // test's clock: each frame is 20 ms later than the one before, the gateway
  // keeps step with it, the random generator starts from a fixed seed, and
  // the time-outs count frames instead of seconds.
  void StartClient(int port, int clockPort = 0);
  // Frees the stage controller, the windows and the main form (again is
  // harmless); fixtures call it first in their TearDown so that nothing the
  // client still holds outlives what their handlers point at.
  void StopClient();

  // One frame of the real loop: the clock follows the wall clock (or moves
  // one frame on the test's clock), then the sockets' events, then the
  // stage's step.
  void Frame();
  // Frames until `done` or `timeoutSeconds` (of the client's time on the
  // test's clock); false on time-out.
  template <typename F> bool RunUntil(F done) {
    if (stepped_) {
      for (int frame = 0; frame < timeoutSeconds * 50; ++frame) {
        Frame();
        if (done())
          return true;
      }
      return false;
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (std::chrono::steady_clock::now() < end) {
      Frame();
      if (done())
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // Leaves the news picture and presses OK on the login window with
  // `account`; false when the login window is not there.
  bool LogIn(const std::string &account, const std::string &password = "secret1");
  // Logs in and runs until the world stage is reached and `ready` holds.
  template <typename F> bool EnterWorld(const std::string &account, F ready) {
    return LogIn(account) && RunUntil([&] { return InWorld() && ready(); });
  }

  int timeoutSeconds = 20;

  // Whether this line waits in the chat window's queue of system lines.
  static bool SystemLineQueued(const std::string &text);
  // Types a line on a channel of the control bar and presses Enter (the
  // two-second interval between lines is taken as passed).
  static void Say(int32_t channel, const std::string &text);

private:
  static bool InWorld();
  bool started_ = false;
  bool stepped_ = false;
  std::chrono::steady_clock::time_point start_;
};

} // namespace zu::test
