// Stepping a test's clock until a state is reached, instead of a fixed
// number of frames that only hopes it is reached by then. Only test programs
// include it (it needs Google Test).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace zu::test {

// Runs `step` (one frame, one tick) until `done` holds, checking before each
// step, at most `maxSteps` times. The bound only catches a state that never
// comes: make it generous. The failure names the state waited for and how
// many steps ran, so an assertion reads "stepped 200 times without: the
// horse at its rider".
template <typename Step, typename Done>
::testing::AssertionResult StepUntil(Step &&step, Done &&done, int maxSteps, const std::string &what) {
  for (int n = 0; n < maxSteps; ++n) {
    if (done())
      return ::testing::AssertionSuccess();
    step();
  }
  if (done())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "stepped " << maxSteps << " times without: " << what;
}

} // namespace zu::test
