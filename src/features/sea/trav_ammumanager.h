// The projectile manager: a pool of flying projectiles and their impact
// effects apart from the ship manager's own (snowballs, the sea
// headquarters' shells and hits, and each battery's private pool), with the
// throw table that turns a throw's distance and bearing into an elevation.
// Beside it the deck fires and the sea rain the ship manager owns.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_Ammunition;
class TRav_AmmuFire;
class Tzu_Mem8bit;

class TRav_AmmuManager {
public:
  static constexpr int32_t kSlots = 1000;
  static constexpr int32_t kThrowRows = 360;
  static constexpr int32_t kRecordSize = 124;

  // Reads the throw table (an error for a malformed file) and fills the
  // shared sine table.
  TRav_AmmuManager();
  ~TRav_AmmuManager();
  TRav_AmmuManager(const TRav_AmmuManager &) = delete;
  TRav_AmmuManager &operator=(const TRav_AmmuManager &) = delete;

  int32_t EffectMark = 0, ShotMark = 0;
  int32_t EffectCount = 0, ShotCount = 0;
  uint8_t EffectsActive = 0;
  std::array<std::unique_ptr<TRav_Ammunition>, kSlots> Shots;
  std::array<std::unique_ptr<TRav_AmmuFire>, kSlots> Effects;
  std::array<std::array<uint16_t, 31>, kThrowRows> ThrowTable{};

  void LoadThrowTable();
  // The table of a snowlen.dat image; EFormatError for a malformed file.
  void ParseThrowTable(const std::string &bytes);
  int32_t FreeShotSlot() const;
  int32_t FreeEffectSlot() const;
  int32_t LaunchThrow(int32_t number, int32_t kind, int32_t elevation, int32_t startX, int32_t startY, int32_t targetX,
                      int32_t targetY, uint8_t ownFlag, uint8_t npcFlag, int32_t shooterClass, uint8_t ownThrow);
  void LaunchShell(int32_t number, int32_t kind, int32_t elevation, int32_t startX, int32_t startY, int32_t targetX,
                   int32_t targetY, uint8_t ownFlag, uint8_t npcFlag, int32_t shooterClass);
  int32_t AddEffect(int32_t number, int32_t kind, int32_t x, int32_t y, int32_t personId, uint8_t shake);
  void RemoveShots(int32_t number);
  void RemoveEffects(int32_t number);
  // Frees everything and the global instance.
  static void FreeAll();
  void Clear();
  void Advance();
  void DrawShots();
  void DrawEffects(int32_t viewX, int32_t viewY);
  void DrawAllEffects(int32_t viewX, int32_t viewY);
  std::string PersonAt(int32_t x, int32_t y) const;
  int32_t ThrowElevation(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY) const;
  static int32_t Bearing(int32_t octant, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY);
  static int32_t BearingSector(int32_t octant, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY);
  void HandleThrow(int32_t throwType, const std::string &payload);
  void HandleImpact(int32_t throwType, const std::string &payload);

private:
  void LowerShotMark();
  void LowerEffectMark();
};

// The global instance (created by its first user, freed at a map change).
extern std::unique_ptr<TRav_AmmuManager> Rav_AmmuManager;
// The global instance, created when missing (nil when the throw table does
// not load; the next user tries again).
TRav_AmmuManager *EnsureAmmuManager();

class TRav_BoatFire {
public:
  explicit TRav_BoatFire(int32_t kind);
  ~TRav_BoatFire();

  uint8_t Kind = 1;
  int32_t Number = 0;
  int32_t X = 0, Y = 0;
  uint16_t FrameWidth = 0, FrameHeight = 0;
  uint32_t FrameTime = 0, FlickerTime = 0;
  uint8_t Frame = 0, Flicker = 0, LastFrame = 0;
  std::shared_ptr<const Tzu_Mem8bit> Strip; // shared by the fires of one kind
  uint8_t Hidden = 0;

  void Step();
  void Draw(int32_t viewX, int32_t viewY);
  void DrawGlow(int32_t viewX, int32_t viewY);
};

class TRav_SeaRain {
public:
  TRav_SeaRain();
  ~TRav_SeaRain();

  int32_t X = 0, Y = 0; // screen
  uint32_t FrameTime = 0;
  uint8_t Frame = 0, LastFrame = 4;
  std::array<std::shared_ptr<const Tzu_Mem8bit>, 5> Frames; // shared by the sheets

  void Step();
  void Draw();
};

} // namespace zu
