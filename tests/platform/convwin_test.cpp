// Conventional windows: where a window shown over the game window stands.
#include <gtest/gtest.h>

#include "platform/convwin.h"

namespace zu {
namespace {

TEST(ConvWindow, AWindowIsMovedWithinTheGameWindow) {
  const struct {
    int at, size, from, span, want;
  } cases[] = {
      {565, 572, 112, 800, 340}, // the assistant's place runs past the right edge
      {194, 482, 84, 600, 194},  // it fits from top to bottom
      {965, 467, 112, 800, 445}, // the batch recharge's place lies beyond it
      {50, 300, 112, 800, 112},  // left of the game window
      {200, 900, 112, 800, 112}, // longer than the game window: its start
  };
  for (const auto &c : cases)
    EXPECT_EQ(PlaceWithin(c.at, c.size, c.from, c.span), c.want) << c.at << " " << c.size;
}

TEST(ConvWindow, OnlyTheNamedKeysGoOnToTheGame) {
  TConvWindow w;
  EXPECT_FALSE(w.LeavesKeyToGame(0x7B));
  w.gameKeys = {0x7B};
  EXPECT_TRUE(w.LeavesKeyToGame(0x7B));
  EXPECT_FALSE(w.LeavesKeyToGame(0x7A));
  EXPECT_FALSE(w.LeavesKeyToGame(0));
}

} // namespace
} // namespace zu
