// Scripted input for demos and end-to-end runs of the whole client: a file
// of timed events that the main loop delivers as if the player had typed and
// clicked. One event per line, times in milliseconds from the loop's start:
//
//   500  key 32          # a key press and release (Windows virtual-key code)
//   600  key 77 ctrl     # the same with modifiers held (ctrl, shift, alt)
//   800  text 少侠        # typed text (UTF-8)
//   1200 click 288 395   # a left click at window pixels
//   1300 move 100 100    # the mouse moves
//   1400 rclick 200 200  # a right click
//   1500 down 200 200    # the left button goes down (a drag starts) ...
//   1600 up 300 300      # ... and comes up elsewhere
//   1700 hold 17         # a key goes down and stays down (17: Ctrl) ...
//   1800 release 17      # ... until it is released
//   8000 dump shot.png   # the last drawn frame is written as a PNG (UTF-8 path)
//   9000 quit            # the loop ends
//
// '#' starts a comment. The loop reads the file named by LANYU_INPUT_SCRIPT.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu {

struct ScriptedInput {
  uint32_t at = 0; // ms after the start
  enum class Kind { Key, Text, Click, Move, Dump, Quit, RightClick, Down, Up, Hold, Release } kind = Kind::Key;
  int32_t a = 0, b = 0; // key code and modifiers (1 ctrl, 2 shift, 4 alt), or x and y
  std::string text;     // typed text, or the file of a dump
};

// Parses a script; false with the first bad line in `error`.
bool ParseInputScript(const std::string &script, std::vector<ScriptedInput> &out, std::string &error);

// Reads LANYU_INPUT_SCRIPT (when set) and has the main loop play it. A script
// that cannot be read or parsed is reported on stderr and ignored.
void InstallInputScriptFromEnvironment();

} // namespace zu
