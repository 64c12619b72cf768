// The frame's rest: when nothing on the screen changed since the last frame
// that was drawn (no input, no message, no window shown or moved, no timed
// look due), the 20 ms frame runs its logic and timers but does not compose
// and show the screen again. Only screens whose every drawn piece is known
// to change through those causes alone rest; any other screen composes
// every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rect.h"

namespace zu {

struct TFrameRestHooks {
  // The stage draws every pixel of the back surface itself (the world's
  // composed scene): the frame need not clear it first.
  std::function<bool()> stageCoversFrame;
  // The stage and every window it shows may rest. Called once per drawn
  // frame; a change of what it looks at since its last call answers false.
  std::function<bool()> screenAtRest;
  // What the screen's drawing once changed as it drew (hover, timed steps
  // of what is shown), done as the frame's own step: before a composition
  // (the hover step forgets the hovered control, which painting finds
  // again, so a resting frame skips it) and right after the stage's part of
  // it, which a resting frame takes too. Composing a frame twice then
  // changes nothing and gives the same picture.
  std::function<void()> beforeCompose;
  std::function<void()> afterStageCompose;
  // What the shown world steps before it would be drawn (its effects,
  // people, weather, fireworks, greetings), taken every frame whether it is
  // composed or rests, before the rest is decided: a step that changes
  // what shows tells it (MarkScreenChanged).
  std::function<void()> beforeFrame;
  // What the windows once did as they painted (the chat window's repeated
  // state notices), taken every frame at the windows' place, whether they
  // were painted or the frame rests.
  std::function<void()> afterWindows;
  // A frame that may not rest because only pieces of the world changed
  // (figures, NPCs, animated parts of the ground) or timed looks with areas
  // came due (FrameRest.dueAreas), and nothing was told: the rectangles to
  // compose again, the rest of the frame kept. False composes the whole.
  std::function<bool(std::vector<TRect> &)> changedRects;
  // After a composition in part: what the changed pieces now cover outside
  // the rectangles composed.
  std::function<void(const std::vector<TRect> &, std::vector<TRect> &)> uncoveredRects;
  // A composition of the stage begins and has ended (whole or in part):
  // what the next frame compares with.
  std::function<void()> compositionBegins;
  std::function<void()> compositionEnded;
};
extern TFrameRestHooks FrameRestHooks;

// Why a frame was composed whole, counted for whoever measures the rest
// (the checked runs name the counts as they end).
enum TWholeCause : uint8_t {
  wcTold,     // input, a message, a window or a socket told a change
  wcTimed,    // a timed look without an area came due (a hint, a button)
  wcBusy,     // the screen shows something not known to rest
  wcLook,     // the look outside the world changed (windows, clock, mouse)
  wcView,     // the world's view, light or bones changed
  wcGround,   // the ground steps as a whole (water)
  wcNewPiece, // a piece not drawn in the last composition
  wcLimits,   // too many or too large rectangles
  wcLine,     // a scrolling line without a band of its own
  wcClip,     // a composition in part could not keep inside its rectangles
  wcOther,    // not the world's screen, the first frame, the rest off
  wcCount
};
const char *WholeCauseName(TWholeCause cause);

struct TFrameRest {
  bool enabled = true;
  // Composes the frames that would rest too and compares them with the
  // frame shown (LANYU_REST_CHECK=1, for the end-to-end runs): a frame that
  // differs is a change nobody told, named in the error log.
  bool checking = false;
  uint64_t composedAtChange = ~uint64_t{0};
  uint32_t restedFrames = 0;
  uint32_t composedFrames = 0;
  uint32_t untoldChanges = 0;
  // Frames composed in part, and of those (checking) the ones whose
  // rectangles missed a change the whole frame shows.
  uint32_t partFrames = 0;
  uint32_t missedParts = 0;
  bool lastRested = false; // the last drawn frame's answer
  bool lastInPart = false; // the last drawn frame was composed in part
  // Something told a change since the last composed frame (the last
  // FrameMayRest's finding): such a frame composes whole.
  bool toldChange = false;
  // The areas of the timed looks that came due (a caret's blink), the last
  // FrameMayRest's finding: a frame that may be composed in part composes
  // them with what changed.
  std::vector<TRect> dueAreas;
  // Off: every frame that may not rest composes the whole
  // (LANYU_REST_PARTS=0).
  bool partsEnabled = true;
  // The cause of the frame under way should it compose whole, and the
  // counts of the whole frames by cause.
  TWholeCause wholeCause = wcOther;
  uint32_t wholeBy[wcCount] = {};
};
extern TFrameRest FrameRest;

// The rectangle a frame composed in part composes while the windows paint
// into it (nullptr otherwise).
extern const TRect *FramePartRect;
class Tzu_GrBasic;
// The screen extent a window of a resting screen draws in (the whole screen
// for a window not known to rest): a window outside the rectangle composed
// need not draw.
TRect FrameRestWindowExtent(const Tzu_GrBasic &w);

// Whether the windows, painted now into `area` alone, cover every pixel of
// it: they are painted there over two unlike fills and show the same over
// both, so nothing under them shows. The frame on the back surface is kept
// as it was.
bool WindowsCoverArea(const TRect &area);

// Whether the frame at frame-clock time `now` may rest; a false answer
// starts a composed frame (the change count restarts and the told times
// that came are forgotten).
bool FrameMayRest(uint32_t now);
// The game's side of the rest, installed with the stage's hooks.
void BindFrameRestHooks();

} // namespace zu
