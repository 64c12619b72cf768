/*
 * Moves a point along the edges of a fixed graph, placing it by the time since the edge began, so
 * its pace along an edge does not depend on the drawing rate. Start picks the first edge, Step
 * places the point, and on arrival Next chooses another edge, turning back only at a dead end.
 * Without Start, From and Target are both 0 and the point stays on node 0.
 */
#include "features/growth/tzu_randompath.h"

#include <cmath>
#include <cstdlib>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pmath.h"

namespace zu {

// Each edge is listed at both of its ends; Next relies on this to find the node it came from.
Tzu_RandomPath::Tzu_RandomPath()
    : nodes_{{{1, 43, 15, {1, 0, 0, 0}},
              {4, 43, 33, {0, 2, 3, 4}},
              {2, 23, 39, {1, 6, 0, 0}},
              {4, 49, 41, {1, 4, 5, 7}},
              {3, 63, 37, {1, 3, 8, 0}},
              {2, 32, 47, {3, 6, 0, 0}},
              {3, 17, 57, {2, 5, 9, 0}},
              {3, 44, 58, {3, 9, 10, 0}},
              {3, 67, 58, {4, 10, 13, 0}},
              {4, 28, 64, {6, 7, 11, 12}},
              {3, 57, 65, {7, 8, 12, 0}},
              {2, 16, 73, {9, 14, 0, 0}},
              {2, 44, 70, {9, 10, 0, 0}},
              {3, 71, 73, {8, 14, 15, 0}},
              {3, 44, 85, {11, 13, 15, 0}},
              {2, 66, 87, {13, 14, 0, 0}}}} {}

void Tzu_RandomPath::Start() {
  const int32_t a = Random(kNodeCount);
  const Node &n = NodeAt(a);
  From = a;
  Target = n.neighbour.at(static_cast<std::size_t>(Random(n.count)));
  X = n.x;
  Y = n.y;
  StepStart = zu_NowTime;
  FrameTime = zu_NowTime;
}

void Tzu_RandomPath::Step() {
  const uint32_t now = zu_NowTime;
  const uint32_t elapsed = now - StepStart;
  const Node &from = NodeAt(From), &target = NodeAt(Target);
  const int32_t dx = target.x - from.x, dy = target.y - from.y;
  const float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  const float t = static_cast<float>(elapsed);
  const float ox = dist > 0 ? static_cast<float>(dx) * Speed * t / dist : 0.0f;
  const float oy = dist > 0 ? t * (Speed * static_cast<float>(dy)) / dist : 0.0f;
  // From node 0 to node 1 is 18 pixels straight down: at speed 0.01 the point is 9 pixels along
  // after 900 ms and arrives at about 1800 ms.
  const bool travelling = (dx != 0 && std::fabs(ox) < static_cast<float>(std::abs(dx))) ||
                          (dy != 0 && std::fabs(oy) < static_cast<float>(std::abs(dy)));
  if (travelling) {
    X = from.x + static_cast<int32_t>(Round(ox));
    Y = from.y + static_cast<int32_t>(Round(oy));
  } else {
    X = target.x;
    Y = target.y;
    Next();
  }
  if (now - FrameTime >= 251) {
    FrameTime = now;
    Frame = Frame == 0 ? 1 : 0;
  }
}

void Tzu_RandomPath::Next() {
  StepStart = zu_NowTime;
  const int32_t c = Target;
  const Node &n = NodeAt(c);
  const auto positionOfFrom = [&] {
    for (int32_t i = 0; i < n.count; ++i)
      if (n.neighbour.at(static_cast<std::size_t>(i)) == From)
        return i;
    return n.count;
  };
  switch (n.count) {
  case 1:
    Target = From;
    break;
  case 2:
    Target = n.neighbour[0] != From ? n.neighbour[0] : n.neighbour[1];
    break;
  case 3:
  case 4: {
    // r + 1 lies in 1..count - 1, so the index below cannot be that of From. With four neighbours
    // and From at position 2, r = 0, 1, 2 gives 3, 0, 1.
    const int32_t r = Random(n.count - 1);
    const int32_t i = positionOfFrom();
    Target = n.neighbour.at(static_cast<std::size_t>((r + i + 1) % n.count));
    break;
  }
  default:
    return;
  }
  // Set last, as the choice above still needs the old From.
  From = c;
}

} // namespace zu
