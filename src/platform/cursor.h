// Mouse pointers from Windows cursor files: static .cur files and animated
// .ani files (RIFF "ACON"), read by our own small parser into 32-bit images
// and shown as colour cursors. Cursors live in numbered slots; slot 0, and any
// slot never loaded, shows the system arrow. Headless, files are still
// parsed and slots kept, but nothing is shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

// One frame: ARGB8888 pixels, rows top to bottom, with its hot spot.
struct TCursorImage {
  int32_t width = 0;
  int32_t height = 0;
  int32_t hotX = 0;
  int32_t hotY = 0;
  std::vector<uint32_t> pixels;
};

// A cursor as a file holds it: its frames and the steps of its animation
// (frame index and duration in 1/60 s); a static cursor has one step.
struct TCursorFile {
  std::vector<TCursorImage> frames;
  struct Step {
    uint32_t frame = 0;
    uint32_t jiffies = 0;
  };
  std::vector<Step> steps;
};

// Parses the bytes of a .cur (or .ico) file or of an .ani file. False for
// anything malformed or unsupported (embedded PNG images); every count,
// size and offset is checked against the data.
bool ParseCursorFile(std::string_view bytes, TCursorFile &out);

// Loads a cursor file (a client path: any letter case, backslashes) into a
// slot; false, with the slot left as it was, when it cannot be read or
// parsed.
bool LoadCursorFile(int32_t slot, std::string_view path);
// True when the slot holds a loaded cursor.
bool CursorSlotLoaded(int32_t slot);
// Shows the slot's cursor over the game window (the arrow for 0 and for
// empty slots).
void SetCursorShape(int32_t slot);
int32_t CurrentCursorShape();
// Advances an animated cursor to the frame of this moment (milliseconds).
void AnimateCursor(uint32_t nowMs);
// Forgets every slot (shut-down, tests).
void FreeCursors();

} // namespace zu
