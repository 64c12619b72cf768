// What the two message windows share of their line handling: the system
// line's marquee and the wrap point of a plain line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hud/chat/tzu_noteform.h"

namespace zu {

class Tzu_ScrollButton;

// The marquee as a window keeps it: the queue, the scroll position into
// its first entry, the time of the last step and the step interval.
struct SystemMarquee {
  std::vector<SystemLineEntry> &queue;
  int32_t &scrollPos;
  uint32_t &lastStepTime;
  uint8_t &stepInterval;
};
// The most entries the marquee holds: notices that come faster than the
// line scrolls (a server may send thousands) would otherwise pile up
// without end; past it the oldest waiting entry gives way to the new one.
constexpr std::size_t kMarqueeQueueLimit = 200;
// Queues a notice: an entry added while the line is idle or nearly empty
// starts at the right edge, one behind a long queue follows after 6 blanks.
void QueueMarqueeEntry(SystemMarquee m, const std::string &text, uint8_t colour, int32_t charsPerLine);
// One step of the marquee by the frame clock.
void StepMarquee(SystemMarquee m);
// The system lines holding a text that have come into a marquee's view (its
// first entry), each counted once however often it is looked at: looked at
// on every frame, a second line of the same text counts as it comes in,
// even straight after the first.
class TSystemLineSightings {
public:
  // Looks at the entry in view; `text` and `alternative` (the same text in
  // another code page, or empty) are searched in it. The count so far.
  uint64_t Look(const std::vector<SystemLineEntry> &queue, const std::string &text, const std::string &alternative);

private:
  uint64_t lastSerial_ = 0, count_ = 0;
};
// Draws the entries that fit the line from (x, y).
void DrawMarquee(SystemMarquee m, int32_t x, int32_t y, int32_t charsPerLine, int32_t width, int32_t lineHeight);

// The character width and line height of the chat font sizes 0, 1 and 2
// (any other size draws as 0).
void ChatFontMetrics(uint8_t size, int32_t &charWidth, int32_t &lineHeight);

// The scrolled history as a window keeps it: the first line shown, the
// number of lines and of rows, and the thumb beside them.
struct LineScroll {
  int32_t &topLine;
  int32_t lineCount;
  int32_t visibleRows;
  Tzu_ScrollButton &thumb;
};
// The thumb's place for the first line shown; with nothing to scroll the
// first line is the top one and the thumb rests at its lowest place.
void SyncLineThumb(LineScroll s);
// The first line shown for the thumb's place.
void LineFromThumb(LineScroll s);

// Where a text longer than `limit` bytes is cut: after `limit` bytes, or one
// less when a double-byte character would straddle; 0 when it fits.
int32_t SplitPointAt(const std::string &text, int32_t limit);

} // namespace zu
