// The common ground of the battle end-to-end tests: each test gets a fresh
// folder with the sample data and its own local gateway, and plays the client
// headless through an input script that first takes the road into the world
// with the account devgate sends into the battle under test.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/tro.h"
#include "support/png_read.h"
#include "support/process.h"

namespace zu::test {

class BattleFixture : public ::testing::Test {
protected:
  // The test's folder is `prefix` followed by the test's name.
  explicit BattleFixture(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    world = MakeSampleWorld(prefix_ + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_NE(world.gate.port, 0) << "the gateway did not start";
    // The battle's clocks run on the test's clock: a step lands on the same
    // frame of the battle on any machine.
    world.steppedClock = true;
  }

  // The road into the world, then `steps` (lines "ms what ..."), as
  // `account` with the sample password; the client's exit code.
  // The battle's clock is the test's, so the steps keep their times on a
  // loaded machine as on a quiet one.
  int Run(const std::string &account, const std::string &steps) {
    return PlayInWorld(world, account, kIntoTheWorld + steps, kSteppedClientLimitMs);
  }

  SampleWorld world;

private:
  std::string prefix_;
};

// A point of the battle screen.
struct ScreenPoint {
  int x = 0, y = 0;
  // "x y", as the input script's steps take it.
  std::string Text() const { return std::to_string(x) + " " + std::to_string(y); }
};

// The centre of a command's button in the sample's stock layout, the file
// the sample data writes: where a click picks the command.
constexpr ScreenPoint CommandButtonCentre(int command) {
  const zu::CommandButtonPlace at = zu::StockCommandButton(command);
  return {at.X + zu::kCommandButtonRadius, at.Y + zu::kCommandButtonRadius};
}
// The buttons the tests press: the move, the plain attack and the inner
// power (which offers its options in a list).
constexpr ScreenPoint kMoveButton = CommandButtonCentre(1), kAttackButton = CommandButtonCentre(2),
                      kInnerPowerButton = CommandButtonCentre(17);

// A pixel of the field's grass (or of something as green): green above red
// and blue.
inline bool Greenish(const RgbPicture::Rgb &c) { return c.g > c.r && c.g > c.b; }

// The payload bytes of the first request `id` at or after `from` in the
// gateway's transcript; empty when there is none.
inline std::vector<int> RequestBytes(const std::string &transcript, int id, std::size_t from = 0) {
  const std::string head = "REQ " + std::to_string(id) + " ";
  const std::size_t at = transcript.find(head, from);
  std::vector<int> b;
  if (at == std::string::npos)
    return b;
  std::istringstream bytes(transcript.substr(at + head.size(), transcript.find('\n', at) - at - head.size()));
  for (std::string hex; bytes >> hex;)
    b.push_back(std::stoi(hex, nullptr, 16));
  return b;
}

} // namespace zu::test
