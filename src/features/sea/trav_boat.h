// The ships on a sea map: a player's ship, moved by the server's speed and
// steered by its captain's clicks, and a ship of the game, which the client
// the server names its controller also routes around its patrol area and
// fires from.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/tobject.h"

namespace zu {

struct TSeaRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Holds(int32_t x, int32_t y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
};

// Figure, frame period and glow group (0 small, 1 medium, 2 large) of a kind.
struct TShipKindRow {
  int32_t Figure;
  uint16_t FramePeriod;
  uint8_t GlowGroup;
};
extern const std::array<TShipKindRow, 9> ShipKindTable; // index kind 1..8

class Tzu_PlainPic;

// Stamps a glow into the night light mask with its top-left corner at a
// screen point: each pixel keeps the larger of mask and glow.
void SeaBlendMax(const Tzu_PlainPic &glow, int32_t left, int32_t top);
// The point lies in the polygon (winding rule).
bool SeaPointInPolygon(const int32_t (*points)[2], int count, int32_t x, int32_t y);

// The step of a movement origin by one 100 ms step of the server's speed.
int32_t SeaShipStep(int32_t origin, int32_t speed);

// What a player's ship and a ship of the game share: the place, course and
// speed, the kind with its figure and glow, the frames, the name and the
// durability.
class TSeaShip : public TObject {
public:
  int32_t Id = 0;
  int32_t X = 0, Y = 0;
  int32_t OriginX = 0, OriginY = 0;
  int32_t DestX = 0, DestY = 0;
  uint32_t StepTime = 0, FrameTime = 0, GlowTime = 0;
  uint8_t State = 0; // 0 idle, 1 sailing, 3 sinking
  uint8_t Facing = 7, Frame = 0, GlowFrame = 0, FrameCount = 4;
  uint16_t FramePeriod = 0;
  int32_t Figure = 0;
  uint8_t Kind = 0;
  uint8_t GlowFrameCount = 1;
  uint16_t GlowWidth = 0, GlowHeight = 0, GlowX = 0, GlowY = 0;
  std::string Name;
  int16_t Durability = 0, MaxDurability = 0;
  uint16_t Heading = 45;
  int32_t SpeedX = 0, SpeedY = 0;

  void SetState(uint8_t state);
  void BowPoint(int32_t &x, int32_t &y) const;
  static int32_t HeadingDegrees(int32_t facing, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void DrawLight(int32_t viewX, int32_t viewY);

protected:
  // A kind outside 1..lastKind is a range error, its message headed `what`.
  TSeaShip(uint8_t kind, uint8_t lastKind, const char *what);
  // The frame and the glow move on when their periods have passed.
  void Animate();
  void AnimateGlow();
  // After a step: a place past the west or north edge ends on it and stops
  // the ship; a bow on blocked water takes the speed (true then) while the
  // ship stays under sail.
  bool KeepToTheSea();
};

class TRav_Boat final : public TSeaShip {
public:
  // A kind outside 1..8 is a range error.
  explicit TRav_Boat(uint8_t kind);
  ~TRav_Boat() override;

  int32_t PrevDestX = 0, PrevDestY = 0;
  uint8_t InFort = 0;
  uint16_t RequestedFort = 0;
  uint8_t SeaWarSide = 0; // 0 none, 1 defender, 2 attacker
  uint8_t RamReported = 0;

  void SteerTo(int32_t x, int32_t y);
  void GoOnDeck();
  void Advance();
  int32_t Draw(int32_t viewX, int32_t viewY);
  void DrawName(int32_t viewX, int32_t viewY);
  void UpdateGates();
  static int32_t GateAreaOfPoint(int32_t x, int32_t y);
  void CheckRam(int32_t x, int32_t y);
};

class TRav_NpcBoat final : public TSeaShip {
public:
  // A kind outside 1..6 is a range error.
  explicit TRav_NpcBoat(uint8_t kind);

  // [row][gun]: row 0 is the controlling player's ship.
  std::array<std::array<int32_t, 3>, 3> TargetX{}, TargetY{};
  int32_t Controller = 0;
  TSeaRect Patrol, Attack;
  uint32_t SalvoTime = 0, TargetTime = 0;
  uint8_t Chase = 0;
  int32_t MarkerPicture = -1;
  uint32_t RouteTime = 0;
  std::array<TSeaRect, 13> Cells{}; // 1..12
  uint8_t Cell = 12;
  uint32_t SinkTime = 0;
  uint8_t RemoveFlag = 0;
  uint8_t GunCount = 1;
  uint8_t SalvoStage = 1;
  uint8_t SalvoDone = 0;
  uint8_t Blocked = 0;

  void BuildPatrolCells();
  void ClampCell();
  bool InPatrolArea(int32_t x, int32_t y) const;
  bool ChooseDestination();
  void SteerTo(int32_t x, int32_t y);
  void ChooseTargets();
  int32_t FiringElevation(int32_t x, int32_t y) const;
  void FireSalvoStep();
  void Advance();
  int32_t Draw(int32_t viewX, int32_t viewY);
  void DrawName(int32_t viewX, int32_t viewY);
};

} // namespace zu
