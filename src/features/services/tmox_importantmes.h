// The notice marquee: important notices from the server scroll along a
// line beside the HUD's message windows, one character at a time, and the
// last notice runs again while nothing new arrives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tmox_floatform.h"

namespace zu {

class Tmox_ImportantMes : public Tmox_FloatForm {
public:
  struct TNotice {
    std::string text;
    int32_t tag = 0; // lead spaces x 256 + colour index
    int32_t Lead() const { return tag / 256; }
    int32_t Colour() const { return tag % 256; }
  };
  // A piece of the line as drawn: x from the text's start, text, colour.
  struct TPiece {
    int32_t x = 0;
    std::string text;
    int32_t colour = 0;
  };

  explicit Tmox_ImportantMes(bool movable);
  ~Tmox_ImportantMes() override;

  int32_t ScrollPos = 0;
  uint32_t StepTime = 0;
  int32_t VisibleChars = 0;
  uint8_t LineHeight = 15;
  std::vector<TNotice> Queue;
  // The most notices the queue holds: past it the oldest waiting one gives
  // way to the new one (notices may come far faster than they scroll).
  static constexpr std::size_t kQueueLimit = 100;
  int32_t StepPeriod = 250;
  int32_t TextX = 84, TextY = 10;
  bool Shown = true;
  std::string LastNotice;
  // The last step queued the last notice again: nothing shows this frame.
  bool Refilled = false;
  int32_t PostPicture = -1;

  void AddNotice(const std::string &text, int32_t colour);
  // The longest prefix of at most n bytes that keeps double-byte
  // characters whole.
  static std::string ClipText(const std::string &text, int32_t n);
  // One scroll step when due, the frame's step of a shown marquee taken
  // before the windows paint, whether the frame is composed or not: false
  // when the queue had run empty and the last notice was queued again, which
  // shows nothing in this frame.
  bool Step();
  // The pieces of the queued notices that fit the line after the last step.
  std::vector<TPiece> Pieces() const;
  // Whether the marquee takes its step in this frame: it is painted.
  bool StepsWithFrame() const { return Visible && Shown; }
  void ScrollAndDraw();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern std::unique_ptr<Tmox_ImportantMes> mox_ImportantMes;

// Entering the world: the marquee is made, registered and shown.
void CreateNoticeMarquee();
// Leaving the world.
void FreeNoticeMarquee();
// The marquee comes and goes with the screen-edge windows.
void QueueNoticeMarquee(bool show);
// 188/66: an important notice from the server.
void ShowImportantNotice(const std::string &text);

} // namespace zu
