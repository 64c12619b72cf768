// Whether the world's screen may rest: a frame over an unchanged town need
// not be composed again. The screen rests only while everything it shows is
// known to change through input, received messages or the steps its look
// follows: the ground with its water and animated parts, standing or
// walking figures without effects, NPCs and ground items.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rect.h"

namespace zu {

// False while anything else shows (timed effects, weather, particles,
// fireworks, sky lanterns, bursts, shots, vehicles, a figure with an effect,
// a bubble, an emote or a state icon...): such a screen composes every
// frame.
bool WorldScreenQuiet();
// The look of the world's screen as of this frame's step: the view, the
// steps of the ground's animations shown up to this frame's drawing, every
// figure and NPC near the view (place, pose, frame). Two frames with one
// look show the same.
uint64_t WorldScreenLook();
// Whether the windows as they now paint cover every pixel of `area` (screen
// pixels), so that nothing of the world under it shows; installed by the
// frame, which knows the windows (nullptr: nothing is hidden). A part of the
// ground that steps under such windows changes nothing shown.
extern bool (*WorldAreaHidden)(const TRect &area);
// One value folded into a screen's look (the FNV-1a step).
inline uint64_t RestLookMix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull; }

// A frame composed in part. Every piece of the world whose look follows its
// own state (a figure, an NPC, a hunter, an animated part of the ground)
// records the screen extent of what it draws; a frame in which only such
// pieces changed composes again only the rectangles they covered in the
// last frame and cover now, the rest of the screen kept as it was.

// While it lives, the writes onto the scene picture are the piece `id`'s:
// their extent is gathered for it, for the frame being composed.
class TWorldPieceDrawing {
public:
  explicit TWorldPieceDrawing(const void *id);
  ~TWorldPieceDrawing();
  TWorldPieceDrawing(const TWorldPieceDrawing &) = delete;
  TWorldPieceDrawing &operator=(const TWorldPieceDrawing &) = delete;

private:
  const void *id_;
  TRect area_{};
  TRect *outer_;
};

// While a frame is composed in part: whether the piece `id` (a figure, an
// NPC, a hunter) is left out of the rectangle being composed. It is when it
// did not change since the last composition, what it drew there lies
// outside the rectangle and the mouse is not over its extent (what it drew
// and where its hit tests answer); its extent is then kept as it was drawn.
bool WorldPieceLeftOut(const void *id);

// A composition of the world's screen begins: the extents gather anew.
void BeginWorldComposition();
// The composition ended (whole or in part): the looks of this frame's
// pieces and their extents are what the next frame compares with.
void EndWorldComposition();
// The rectangles to compose again when only the world's own pieces changed
// since the last composition (none when none changed): false when the whole
// must be composed (a piece without a known extent, the ground as a whole,
// too many or too large rectangles).
bool WorldChangedRects(std::vector<TRect> &rects);
// Why the last WorldChangedRects answered false, for the frame's counts of
// whole compositions.
enum class TWorldWhole : uint8_t {
  None,
  Unknown,  // no composition to compare with, or not a map of the town
  View,     // the view, the light or the bones changed
  Ground,   // the ground steps as a whole (water, flowing ground)
  NewPiece, // a piece or a stepping part of the ground not drawn before
  Limits,   // too many or too large rectangles
};
TWorldWhole LastWorldWhole();
// Whether the rectangles found for the composition in part under way (or
// the last one) hold a follower's change: an escort cart, a mercenary, a
// companion.
bool FollowerChangedInPart();
// Adds a rectangle to compose, joined with those it costs less to compose
// with than apart.
void AddComposedRect(std::vector<TRect> &rects, const TRect &r);
// Whether rectangles are few and small enough to be composed in part for
// less than the whole.
bool WithinComposedLimits(const std::vector<TRect> &rects);
// After a composition in part: the rectangles the changed pieces now cover
// outside `composed` (a piece that moved farther than foreseen), to be
// composed too. Empty when all is covered.
void WorldUncoveredRects(const std::vector<TRect> &composed, std::vector<TRect> &missing);

} // namespace zu
