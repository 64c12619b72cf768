// A point that wanders endlessly over a fixed graph of 16 nodes tracing a
// small human figure (about 56 x 72 pixels), with a two-frame animation
// counter. The attribute windows move their condition marker with it. The
// owner creates it, sets the speed, starts it, steps it once per drawn
// frame and reads the point.
#pragma once

#include <array>
#include <cstdint>

namespace zu {

class Tzu_RandomPath {
public:
  struct Node {
    int32_t count;                    // neighbours, 1..4
    int32_t x, y;                     // relative to the figure's corner
    std::array<int32_t, 4> neighbour; // the first `count` are used
  };
  static constexpr int32_t kNodeCount = 16;

  Tzu_RandomPath();

  float Speed = 0; // pixels per millisecond
  int32_t From = 0, Target = 0;
  int32_t X = 0, Y = 0;
  uint32_t StepStart = 0, FrameTime = 0;
  int32_t Frame = 0; // 0 or 1

  const Node &NodeAt(int32_t i) const { return nodes_.at(static_cast<std::size_t>(i)); }

  // A random node, a random edge from it; the point on the node.
  void Start();
  // Advances the point along its edge by the time since the edge began;
  // on arrival the next edge is chosen. Flips the frame every 251 ms.
  void Step();
  void GetPoint(int32_t &x, int32_t &y) const {
    x = X;
    y = Y;
  }

private:
  void Next();
  std::array<Node, kNodeCount> nodes_;
};

} // namespace zu
