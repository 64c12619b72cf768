// How long a martial-art move of the own fighter lasts in a field battle:
// the client's timing table of the ordinary arts, the four move values of
// self-created arts, the real length of a drawn frame and a speed class from
// 0 (no slowdown) to 10 (slowest).
#pragma once

#include <cstdint>

namespace zu {

// One row of the timing table.
struct TActionTiming {
  int32_t actionId; // art id x 100 + move number
  uint8_t frameCount;
  uint8_t pace;
  uint8_t hitFrame;
};

// (0, 0, 0) for an action id that is not in the table.
TActionTiming LookupActionTiming(int32_t actionId);
// 0 for an art that is not among the self-created arts, else 24..48.
int32_t SelfCreatedArtFrames(int32_t artId);
// 0..10; a negative level or one above 600 gives 10.
int32_t SpeedClassForLevel(int32_t level);
bool KnowsArt3004();
bool SkillIgnoresSpeedPenalty(int32_t actionId);
// The move's time in milliseconds, 0..65500.
int32_t ActionDurationMs(int32_t actionId, int32_t speedClass);
// The same for a given frame length (ms of one drawn frame).
int32_t ActionDurationForFrame(int32_t actionId, int32_t speedClass, int32_t frameMs);

// The rows of the table, sorted by action id (for tests and tools).
const TActionTiming *ActionTimingRows(int32_t &count);

} // namespace zu
