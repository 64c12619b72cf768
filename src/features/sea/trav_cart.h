// One running cart or ferry of a scheduled line: where it stands or runs
// along its path segment, how it is drawn and captioned on the map, its
// departure countdown, its 20 seats and what a click on it does. Carts are
// made, placed and freed by the cart manager from the server's messages;
// between them each cart moves by itself once a frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/tobject.h"

namespace zu {

// The facing of a step (0 up, counter-clockwise to 7 up-right); a step of
// length 0 faces 4 (down).
uint8_t StageFacingOfStep(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

class TRav_Cart : public TObject {
public:
  TRav_Cart();
  ~TRav_Cart() override = default;

  uint32_t CountdownTick = 0;
  int32_t Countdown = 0;
  int32_t CartId = 0;
  uint8_t Run = 0;
  uint8_t Line = 0;
  int32_t Figure = 0;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t Speed = 0;
  uint32_t StepClock = 0;
  uint32_t AnimClock = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Moving = 0;
  uint8_t Facing = 3, Frame = 0, FrameCount = 8;
  uint16_t FrameInterval = 30;
  uint8_t FromWaypoint = 0, ToWaypoint = 0;
  int8_t PointCounter = 0;
  uint8_t Station = 0;
  uint8_t MapStopCounter = 0;
  uint8_t AtStation = 1;
  uint8_t NotTerminal = 1;
  std::array<int32_t, 21> Seats{}; // seats 1..20; 0 empty

  // Figure and speed of the line (others unchanged).
  void SetLineLook();
  int32_t OccupiedSeats() const;
  // The first seat holding a role id, 21 when none.
  uint8_t SeatOf(int32_t roleId) const;

  void MoveStep();
  // Draws the cart and runs its countdown while it stands at a station.
  void Paint(int32_t viewX, int32_t viewY);
  void PaintEntry(int32_t viewX, int32_t viewY) { Paint(viewX, viewY); }
  void DrawCaption(int32_t viewX, int32_t viewY);
  // The four caption lines (the last empty when no countdown is shown).
  std::array<std::string, 4> CaptionLines() const;
  bool HasFreeSeat() const;
  void OnClick() { TryBoardOrAlight(); }
  void TryBoardOrAlight();

  void BeginStep(uint32_t packedPoint);
  bool NextPoint();
  // The segment number of the cart's pair on its line, 0 when none.
  int SegmentOfPair() const;
  bool NextPointOfSegment(int segment);
  void EndOfSegment();
};

} // namespace zu
