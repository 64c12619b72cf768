// The sea's shared helpers and tables: the ship-part and NPC-ship tables,
// the byte codecs of the ship messages, the facing of a step, the tilted view
// of the sea, the harmless areas of the sea scenes and the sea-zone captions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zu {

// One part a ship can be fitted with (54 bytes of dat\ShipItem.dat).
struct TShipPartRec {
  uint8_t Code = 0;
  std::string Name; // GBK, at most 20 bytes
  uint8_t Durability = 0;
  std::array<uint16_t, 5> MaterialItem{};
  std::array<uint8_t, 5> MaterialCount{};
  std::array<uint8_t, 3> SkillIndex{};
  std::array<uint8_t, 3> SkillLevel{};
  int8_t Power = 0;
  uint8_t SlotKind = 0;
  uint8_t Load = 0;
};

// One NPC ship of dat\SerShip.Dat (31 bytes).
struct TNpcShipRec {
  int32_t Id = 0;
  std::string Name; // GBK, at most 22 bytes
  uint16_t HomeX = 0, HomeY = 0;
};

constexpr int32_t kShipPartRecSize = 54;
constexpr int32_t kNpcShipRecSize = 31;
constexpr int32_t kNpcShipRecMax = 500;

// The part records of a ShipItem.dat image: the count is taken only as far
// as whole records follow it, so a short file gives the records it holds.
std::vector<TShipPartRec> ParseShipParts(const std::string &bytes);
std::vector<TShipPartRec> LoadShipPartFile(); // empty when the file is missing
// The NPC-ship table of a SerShip.Dat image: 500 slots (the unused ones
// zero), the count is the whole records held, at most 500.
void ParseNpcShips(const std::string &bytes, std::array<TNpcShipRec, kNpcShipRecMax> &table, int32_t &count);
void LoadNpcShipFile(std::array<TNpcShipRec, kNpcShipRecMax> &table, int32_t &count);

// Little-endian codecs of the ship messages (range error when too short).
uint16_t SeaBytesToWord(const std::string &s);
int32_t SeaBytesToInt32(const std::string &s);
std::string SeaWordToBytes(uint16_t v);
std::string SeaInt32ToBytes(int32_t v);

// Octant 0..7 of a step (0 south, 2 east, 4 north, 6 west); a zero step is 0.
int32_t SeaOctantOfStep(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Facing of a step: 0 north, counter-clockwise, 4 south, 6 east.
int32_t SeaFacingOfStep(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

extern const float SeaTiltMatrix[3][3];
void SeaProjectPoint(float x, float y, float z, float &ox, float &oy, float &oz);
void SeaUnprojectPoint(float x, float y, float &ox, float &oy, float &oz);

struct TSeaSafeArea {
  int32_t Scene, Left, Top, Right, Bottom;
};
extern const std::array<TSeaSafeArea, 5> SeaSafeAreaTable;
// Inside the current scene's harmless area (right and bottom excluded).
bool SeaIsInSafeArea(int32_t x, int32_t y);
bool SeaIsInSafeAreaOf(int32_t scene, int32_t x, int32_t y);

// 1..10 for "一".."十", 0 for anything else.
int32_t SeaZoneNameIndex(const std::string &text);
// The caption of the current scene's sea zone ("" where there is none).
std::string SeaZoneCaption();
std::string SeaZoneCaptionOf(int32_t scene);

// 100 x tan(d) for d = 1..90 (index 0 unused).
extern const std::array<uint16_t, 91> SeaTangentTable;
// Whole degrees of a tangent ratio: the smallest d with ratio <= tan(d), 0
// when none.
int32_t SeaDegreesOfRatio(float ratio);
// The compass bearing (0 up, clockwise) of a step with its facing.
int32_t SeaBearing(int32_t facing, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
extern const std::array<uint8_t, 8> FacingCompassTable;

// -sin(i degrees) for i = 0..360, filled once.
extern std::array<double, 361> SeaMinusSine;
void SeaFillSineTable();

// The nearest integer of a single-precision value, halves to even.
int32_t SeaRound(double v);

} // namespace zu
