// The ship manager: everything afloat on a sea map. It holds the player and
// NPC ships, the cannon shots and their impact effects, the fires on the deck
// of a burning own ship, the sea rain and the sea-zone facilities; the ship
// messages feed it, the scene steps it once a frame and the map draws its
// ships in depth order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/rav_seaboat.h"

namespace zu {

class TRav_Boat;
class TRav_NpcBoat;
class TRav_Ammunition;
class TRav_AmmuFire;
class TRav_BoatFire;
class TRav_SeaRain;
class Tmox_SeaZoneEqu;
class Tmox_SeaZoneMark;
class Tzu_MrgFile;
class Tzu_PlainPic;

class TRav_BoatManager {
public:
  static constexpr int32_t kShipSlots = 2400;
  static constexpr int32_t kNpcSlots = 50;
  static constexpr int32_t kEffectSlots = 1000;
  static constexpr int32_t kShotSlots = 1000;
  static constexpr int32_t kFireSlots = 28;
  static constexpr int32_t kRainSheets = 15;
  static constexpr int32_t kFacilitySlots = 1000;

  TRav_BoatManager();
  ~TRav_BoatManager();
  TRav_BoatManager(const TRav_BoatManager &) = delete;
  TRav_BoatManager &operator=(const TRav_BoatManager &) = delete;

  int32_t CurrentShipId = 0; // the ship the own character is aboard
  uint8_t OnDeck = 0;        // the own character walks the deck map
  std::array<std::unique_ptr<TRav_Boat>, kShipSlots> Ships;
  int32_t ShipMark = 0;
  std::array<std::unique_ptr<TRav_NpcBoat>, kNpcSlots> NpcShips;
  int32_t NpcMark = 0;
  std::array<TNpcShipRec, kNpcShipRecMax> NpcShipTable;
  int32_t NpcShipCount = 0;
  std::array<std::unique_ptr<TRav_AmmuFire>, kEffectSlots> Effects;
  int32_t EffectMark = 0;
  uint8_t EffectsActive = 0;
  std::array<std::unique_ptr<TRav_Ammunition>, kShotSlots> Shots;
  int32_t ShotMark = 0; // every shot lies below it (AddShot raises it past the one it places)
  std::array<std::unique_ptr<TRav_BoatFire>, kFireSlots> DeckFires;
  std::array<std::unique_ptr<TRav_SeaRain>, kRainSheets> Rain;
  uint8_t RainActive = 0;
  int32_t RainLeft = 0, RainTop = 0, RainRight = 0, RainBottom = 0;
  uint8_t Sailing = 0; // the own ship is out at sea
  std::vector<TShipPartRec> ShipParts;
  // Lantern glows: A for large ships and deck fires, B medium, C small.
  std::unique_ptr<Tzu_PlainPic> AFire1, AFire2, BFire1, BFire2, CFire1, CFire2;
  std::unique_ptr<Tzu_MrgFile> ShipPackage, ShipPackage01; // RavShip, RavShip01
  // The impact effects' strips last decoded, one per effect kind, kept while
  // the sea lasts: a battle's impacts come and go all the time, and a strip
  // no effect held would otherwise be decoded again by the next impact.
  std::array<std::shared_ptr<const void>, 22> EffectStrips;
  uint8_t Burning = 0, FiresLit = 0;
  uint8_t Shaking = 0, ShakeCount = 0;
  uint32_t ShakeTime = 0;
  uint32_t EngageTime = 0;
  std::string ZoneCaption;
  TRav_Boat *OwnShip = nullptr;
  std::string CaptainName;
  float EncounterDistance = 0;
  int32_t PrevSteerX = 0, PrevSteerY = 0; // the previous steering target
  // The screen's mouse position as the ship control panel last drew it; the
  // deck's fishing spots are looked for there.
  int32_t MouseX = 0, MouseY = 0;
  std::vector<std::unique_ptr<Tmox_SeaZoneEqu>> Facilities;
  std::unique_ptr<Tmox_SeaZoneMark> Mark;
  uint8_t FacilityEffectsActive = 0;

  // ---- slots and look-ups ----
  int32_t FreeShipSlot() const;
  int32_t FreeNpcSlot() const;
  int32_t FreeEffectSlot() const;
  int32_t FreeShotSlot() const;
  int32_t FreeFireSlot() const;
  int32_t IndexOfShip(int32_t id) const;
  int32_t IndexOfNpcShip(int32_t id) const;
  TRav_Boat *ShipAt(int32_t slot) const;
  TRav_NpcBoat *NpcShipAt(int32_t slot) const;
  int32_t IndexOfShipPart(uint8_t code) const;
  int32_t IndexOfNpcShipRec(int32_t id) const;
  // The player ships and the NPC ships present.
  int32_t CountShips() const;
  int32_t CountNpcShips() const;
  // The ship's position, false when no ship has the id.
  bool PositionOfShip(int32_t id, int32_t &x, int32_t &y) const;

  // ---- fed by the ship messages ----
  int32_t AddShip(int32_t id, uint8_t kind, const std::string &name, int32_t x, int32_t y, int16_t current,
                  int16_t maximum);
  // A 14-byte record: id, current durability, x, y, controlling player.
  int32_t AddNpcShip(const std::string &record);
  int32_t AddNpcShipAtHome(int32_t id);
  void MoveShip(const std::string &payload);
  void FireShot(int32_t shipId, int32_t targetX, int32_t targetY, int32_t number, uint8_t kind, uint8_t elevation,
                uint8_t ownFlag, uint8_t shooterClass);
  void ShowShipHit(int32_t number, uint8_t struckKind, int32_t x, int32_t y, int32_t struckId, uint8_t hitStyle);
  void SetDurability(int32_t id, int16_t value);
  void UpdateShipPicture(TRav_Boat &ship, int32_t current, int32_t maximum);
  void UpdateNpcPicture(TRav_NpcBoat &ship, int32_t current, int32_t maximum);
  void SinkShip(int32_t id, int32_t x, int32_t y);
  void RemoveShip(int32_t id);
  void SetShipSailing(int32_t id, uint8_t flag);
  void SetNpcController(int32_t npcId, int32_t playerId);
  void ClearShips();
  void LeaveShip();
  void ReleaseCrewMarks();
  void EnterDeck();
  void LightDeckFires();
  void FreeDeckFires();
  void PlaceOwnShipAtCharacter();
  void SteerOwnShip(int32_t x, int32_t y);
  bool IsOwnShipMoving() const;
  // The panel's drawing hands over the mouse position of its render pass.
  void SetMousePos(int32_t x, int32_t y);
  bool MouseOnFishingSpot() const;
  void SendDeckWalk(int32_t x, int32_t y);
  void AnswerSetSail(bool yes);
  void CheckNpcEngagement();
  void MarkNpcChase();
  void ReleaseNpcShipsOf(int32_t playerId);
  static void PatrolRectAround(int32_t x, int32_t y, int32_t halfW, int32_t halfH, int32_t &l, int32_t &t, int32_t &r,
                               int32_t &b);

  // ---- shots, effects, fires and rain ----
  int32_t AddEffect(int32_t number, int32_t kind, int32_t x, int32_t y, int32_t shipId);
  int32_t AddShot(int32_t number, int32_t kind, int32_t elevation, int32_t startX, int32_t startY, int32_t targetX,
                  int32_t targetY, uint8_t ownFlag, uint8_t npcFlag, int32_t shooterClass);
  void AddDeckFire(int32_t number, int32_t kind, int32_t x, int32_t y);
  void RemoveShots(int32_t number);
  void TrimEffects();
  void StartRain();
  void CreateRain();
  void StopRain();
  void StartShake();

  // ---- frame ----
  bool IsNearView(int32_t x, int32_t y) const;
  void AddToDrawList(int32_t viewX, int32_t viewY);
  void Run();
  void DrawShots();
  void DrawEffects(int32_t viewX, int32_t viewY);
  void DrawDeckFires(int32_t viewX, int32_t viewY);
  void DrawOverlays(int32_t viewX, int32_t viewY);
  // The names of the ships in view, after the map.
  void DrawNames(int32_t viewX, int32_t viewY);
  std::string ShipsNear(int32_t x, int32_t y) const;
  std::string PlayerShipsNear(int32_t x, int32_t y) const;

  // The muzzle offset of a cannon shot of a ship of kinds 3..6.
  static void ShotMuzzleOffset(uint8_t kind, int32_t shipFacing, int32_t shotFacing, int32_t &dx, int32_t &dy);

private:
  std::vector<TRav_AmmuFire *> drawOrder_; // the effects of a frame, by strip and frame
};

extern std::unique_ptr<TRav_BoatManager> Rav_BoatManager;

// The boat battle's state byte (3-6 while two ships fight on board); the
// field battle's set-up reads it (0 outside a boat fight).
extern uint8_t BoatBattleState;

} // namespace zu
