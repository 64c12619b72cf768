// The main block: opens the game window (or runs headless) and turns the
// 20 ms loop. For now each frame draws a test pattern; the game window takes
// the frame over as it arrives.
//
// Headless, the number of frames comes from LANYU_FRAMES or "--frames N";
// without either the loop runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/pstring.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/system.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

long FramesWanted(int argc, char **argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--frames") == 0)
      return std::strtol(argv[i + 1], nullptr, 10);
  if (const char *f = std::getenv("LANYU_FRAMES"))
    return std::strtol(f, nullptr, 10);
  return 0;
}

// Colour bars, a grid, a box that moves one pixel a frame and a status line.
void DrawTestPattern(zu::TDirectDrawSurface &s, uint32_t frame, const std::string &status) {
  static const uint16_t bars[] = {zu::RGB565(255, 255, 255), zu::RGB565(255, 255, 0), zu::RGB565(0, 255, 255),
                                  zu::RGB565(0, 255, 0),     zu::RGB565(255, 0, 255), zu::RGB565(255, 0, 0),
                                  zu::RGB565(0, 0, 255),     zu::RGB565(0, 0, 0)};
  const int32_t w = s.Width(), h = s.Height();
  for (int i = 0; i < 8; ++i)
    s.FillRect(zu::Rect(i * w / 8, 0, (i + 1) * w / 8, h / 2), bars[i]);
  s.FillRect(zu::Rect(0, h / 2, w, h), zu::RGB565(24, 24, 32));
  for (int32_t x = 0; x < w; x += 50)
    s.FillRect(zu::Rect(x, h / 2, x + 1, h), zu::RGB565(80, 80, 96));
  for (int32_t y = h / 2; y < h; y += 50)
    s.FillRect(zu::Rect(0, y, w, y + 1), zu::RGB565(80, 80, 96));
  int32_t bx = static_cast<int32_t>(frame % static_cast<uint32_t>(w - 40));
  s.FillRect(zu::Bounds(bx, h * 3 / 4 - 20, 40, 40), zu::RGB565(255, 160, 0));
  s.FillRect(zu::Rect(0, 0, w, 1), 0xFFFF); // edges: every border pixel visible
  s.FillRect(zu::Rect(0, h - 1, w, h), 0xFFFF);
  s.FillRect(zu::Rect(0, 0, 1, h), 0xFFFF);
  s.FillRect(zu::Rect(w - 1, 0, w, h), 0xFFFF);
  s.TextOut(8, h / 2 + 8, "LANYU TEST PATTERN  frame " + zu::IntToStr(frame), 0xFFFF);
  s.TextOut(8, h / 2 + 20, status, zu::RGB565(160, 255, 160));
}

} // namespace

int main(int argc, char **argv) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const long frames = FramesWanted(argc, argv);

  zu::TDXDraw draw;
  draw.SetCaption("澜屿逐风录Online");
  if (!draw.Initialize())
    return 1;

  std::string status = "move the mouse or type";
  auto &in = zu::Input();
  in.OnMouseMove = [&](zu::TShiftState, int32_t x, int32_t y) {
    status = "mouse " + zu::IntToStr(x) + "," + zu::IntToStr(y);
  };
  in.OnMouseDown = [&](zu::TMouseButton b, zu::TShiftState s, int32_t x, int32_t y) {
    status = "button " + zu::IntToStr(b) + ((s & zu::ssDouble) ? " double" : "") + " at " + zu::IntToStr(x) + "," +
             zu::IntToStr(y);
  };
  in.OnKeyDown = [&](uint16_t &key, zu::TShiftState) {
    status = "key " + zu::IntToHex(key, 2);
    if (key == zu::VK_F11)
      draw.SetFullScreen(!draw.FullScreen());
  };

  zu::Application.AddPoll([] {
    if (gStop)
      zu::Application.Terminate();
  });

  uint32_t frame = 0;
  zu::TDXTimer timer;
  timer.Interval = 20;
  timer.OnTimer = [&](int32_t) {
    ++frame;
    DrawTestPattern(*draw.Surface(), frame, status);
    draw.Flip();
    if (draw.Headless() && frames > 0 && frame >= static_cast<uint32_t>(frames))
      zu::Application.Terminate();
  };
  timer.SetEnabled(true);
  zu::Application.Run();

  draw.Finalize();
  if (draw.Headless())
    std::fprintf(stderr, "ran %u frames headless\n", frame);
  return 0;
}
