#include "platform/sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zu {
namespace {

// On a machine without a sound card the libraries below would print their
// complaints on stderr at every start; the client says it once in its log.
TEST(Sound, ADeviceThatCannotOpenLeavesStderrQuietAndSaysWhy) {
  const char *was = std::getenv("LANYU_HEADLESS");
  const std::string saved = was ? was : "";
  unsetenv("LANYU_HEADLESS");
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::testing::internal::CaptureStderr();
  const bool open = sound::Open();
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (was)
    setenv("LANYU_HEADLESS", saved.c_str(), 1);
  unsetenv("SDL_AUDIODRIVER");
  if (open) {
    sound::Close();
    GTEST_SKIP() << "this machine has a sound device";
  }
  EXPECT_EQ(said, "");
  EXPECT_FALSE(sound::OpenFailure().empty());
}

} // namespace
} // namespace zu
