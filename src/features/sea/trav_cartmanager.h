// The scheduled carts and ferries of the current world: up to 100 carts in
// slots, made, placed, started, stopped and removed by the server's cart
// messages (185, sub-codes 1..11), moved and drawn every frame; the
// alighting request, and the inside view of the vehicle the own character
// rides (the inside scene with every passenger in a seat, the two cart
// buttons and chat to the fellow passengers).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/sea/trav_cart.h"

namespace zu {

class Tzu_Man;

class TRav_CartManager {
public:
  static constexpr int32_t kSlots = 100;

  // Loads the line tables; inside view and boarding pending start cleared.
  TRav_CartManager();
  ~TRav_CartManager();
  TRav_CartManager(const TRav_CartManager &) = delete;
  TRav_CartManager &operator=(const TRav_CartManager &) = delete;

  int32_t CartCount = 0;
  float DistanceSum = 0;
  std::array<std::unique_ptr<TRav_Cart>, kSlots> Slots;
  int32_t SavedMapWidth = 0, SavedMapHeight = 0, SavedLimitX = 0, SavedLimitY = 0;
  int32_t Mark = 0;
  uint8_t InsideView = 0;
  uint8_t Rolling = 0;
  int32_t OwnCartX = 0, OwnCartY = 0;
  uint8_t BoardingPending = 0;

  // ---- slots ----
  // The slot a new cart takes; -1 when all 100 are taken.
  int32_t FindFreeSlot() const;
  int32_t IndexOfCart(int32_t cartId) const;
  TRav_Cart *CartAt(int32_t slot) const;
  int32_t SeatOccupant(int32_t slot, int32_t seat) const;
  void RemoveCart(int32_t cartId);
  void Clear();
  // The cart the own character rides, nullptr when none.
  TRav_Cart *OwnCart() const;

  // ---- frame ----
  void RunFrame();
  void AddVisibleCartsToDrawList(int32_t viewX, int32_t viewY);

  // ---- messages: the payload starts with the sub-code ----
  void HandleMessage(const std::string &payload);

  // ---- the line tables (the timetable placement) ----
  static void LoadStationsAndRoutes();
  static void LoadPaths();
  static int32_t IndexOfStation(uint16_t id);
  static uint16_t StationOfSequence(int32_t sequence, int32_t line);
  static uint8_t SequenceOfStation(uint16_t id, int32_t line, int32_t mapStopCounter);
  static uint8_t MapStopOfStation(int32_t line, int32_t sequence, int32_t ordinal);
  void PlaceCartUnderway(int32_t line, int32_t slot, int32_t sequence);
  void PlaceCartOnSegment(int32_t slot, int32_t sequence, float distance);
  void PlaceCartAtStation(int32_t slot, int32_t ordinal);
  void SetCartSequence(int32_t slot, int32_t sequence);
  void PlaceCartOnCurrentMap(int32_t slot);

  // ---- passengers and the inside view ----
  // The count byte and the role ids (i32 LE) of the own cart's other
  // passengers present on the map.
  std::string GetFellowPassengerIds() const;
  void SeatPassengersInside();
  void LeaveInsideView();
  // 1: the ferry's deck view bounds; 2: the map's own again.
  void SetFerryViewBounds(int32_t mode);
  void AskAlight();
  void ConfirmAlight(bool yes);
  void SendAlight();
  // A member of the own party drags an escort cart.
  static bool PartyHasEscortCart();

private:
  int32_t SetUpCart(int32_t cartId);
  void PlacePassenger(TRav_Cart &cart, int32_t roleId, uint8_t seat);
  void DropPassenger(TRav_Cart &cart, int32_t roleId, int32_t x, int32_t y);
  void ArriveAtStation(int32_t slot, uint8_t station);
  void DropPassengers(int32_t slot, const std::string &entries, std::size_t at);
  void ShowArrivalLine(const TRav_Cart &cart);
  void CartArrivesUnseen(int32_t cartId, uint8_t station, const std::string &entries, std::size_t at);
  void OnCartList(const std::string &p);
  void OnCartArrives(const std::string &p);
  void OnCartDeparts(const std::string &p);
  void OnPassengersBoard(const std::string &p);
  void OnPassengersLeave(const std::string &p);
  void OnCartEntersMap(const std::string &p);
  void OnCartRemoved(const std::string &p);
};

extern std::unique_ptr<TRav_CartManager> Rav_CartManager;

// The own character's riding cart id (0 none).
uint16_t OwnRidingCart();
// The two cart buttons of the world HUD: queued to show or hide, and the
// alight button's caption ("下车" or "下船").
void ShowCartButtons();
void HideCartButtons();
void SetCartAlightCaption(const std::string &caption);

} // namespace zu
