// Items lying on the ground and corpses on the map: the drag and drop of the
// cursor, the drawing of ground items and the two tables the server keeps in
// step.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/tobject.h"
#include "platform/input.h"

namespace zu {

// A world object that goes away leaves no reference in the window manager
// (hover) nor on the cursor (dragged object).
void ForgetWorldObject(const TObject *object);

class Tzu_GroundItem : public TObject {
public:
  ~Tzu_GroundItem() override { ForgetWorldObject(this); }
  uint16_t X = 0, Y = 0;
  uint8_t Quality = 0;
  // 0 lying; 1 the own pick-up requested (hidden); 16 the own drop not yet
  // confirmed; 21..255 a stall good.
  uint8_t State = 0;
  int32_t Key = 0; // the owner of a stall good
  uint16_t ItemId = 0;
  int16_t Value = 0;
  uint8_t dragged = 0;
  // A stall good is claimed; a lying item is taken on the cursor.
  void StartDrag();
  // The icon on the ground (the hovered object under the mouse), or at the
  // mouse while dragged; the name while names are shown.
  void Draw(int32_t ox, int32_t oy);
  // Ends the drag and hands the item to the object under the mouse.
  void Drop(TShiftState shift, int32_t x, int32_t y);
  // The item whose icon shows for this one (the drag icon, the icon on
  // 20-pixel maps).
  uint16_t ShownItemId() const;
  // Dropped on the own character the item is picked up: the weight check,
  // the pick-up request and the bag entry waiting in state 3.
  void DropOnto(TObject *target);
  // The name of the hovered item, centred above it (green, red for a stall
  // good), while the names of all items are not shown.
  void DrawHoverName();
};

class Tzu_Body : public TObject {
public:
  ~Tzu_Body() override { ForgetWorldObject(this); }
  // Stores the values; the name is the dead player's name + "的骸骨".
  void Init(int32_t owner, uint16_t itemId, uint16_t itemValue, uint16_t x, uint16_t y);
  int32_t Owner = 0;
  std::string Name;
  uint16_t X = 0, Y = 0;
  uint16_t ItemId = 0;
  uint16_t ItemValue = 0;
  uint8_t dragged = 0;
  uint8_t status = 0; // the state: 0 lying, 1 the own pick-up requested
  void StartDrag();
  // Ends the drag and hands the corpse to the object under the mouse.
  void Drop(TShiftState shift, int32_t x, int32_t y);
  // Dropped on the own character the corpse is looted: the pick-up request
  // and the corpse waits (hidden) for the answer; elsewhere it stays.
  void DropOnto(TObject *target);
  // The skeleton on the ground (drawn before the sorted pass; the low two
  // bits of the item id choose its frame).
  void Draw(int32_t ox, int32_t oy);
  // The corpse icon (the hovered object under the mouse); nothing while it
  // is dragged or waits for the own pick-up.
  void DrawIcon(int32_t ox, int32_t oy);
};

// Every item on the ground of the scene, in 10,000 slots (nil = free).
class Tzu_GdItemManager {
public:
  static constexpr int32_t kSlots = 10000;

  // The list is about to be resent: frees every item but the stall goods
  // (while stalls are shown); the own pending ones are settled as failed.
  void ClearAll();
  // A lying item in the first hole, else at the used count; nil when full.
  Tzu_GroundItem *AddItem(uint16_t itemId, int16_t value, uint16_t x, uint16_t y, uint8_t quality);
  // The own unconfirmed drop at the spot becomes lying; otherwise a new
  // lying item.
  Tzu_GroundItem *AddDroppedItem(int32_t ownerId, uint16_t itemId, int16_t value, uint8_t quality, uint16_t x,
                                 uint16_t y);
  // A ground item of the given kind; key -1 is the own drop, shown at once
  // in kind 16 until the server lists it.
  Tzu_GroundItem *AddKeyedItem(uint16_t itemId, uint16_t value, uint8_t kind, int32_t key, uint8_t quality, uint16_t x,
                               uint16_t y);
  // After the pick-up request: a lying item goes to the own pick-up (kind 1)
  // and waits in the bags.
  void MarkPickUpRequested(Tzu_GroundItem &item);
  // The own drop was refused: its first unconfirmed item goes.
  void RemoveOwnPendingDrop(uint16_t itemId, int16_t value, uint8_t quality);
  // Slot -1: every item of the key; else the stall good of that slot.
  void RemoveKeyed(int32_t key, int32_t slot);
  int32_t FindKeyed(int32_t key, int32_t slot) const;
  // A click on another's stall good asks the server for it (request 160,
  // sub-code 47).
  void ClaimStallGood(int32_t key, int32_t slot);
  void AddVisibleToDrawList(int32_t ox, int32_t oy);
  void RemoveAt(int32_t index);
  // The lying item, else the own pending pick-up (settled as failed), else
  // the matching flying item of a burst.
  void RemoveFromServer(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y);
  // As RemoveFromServer without the burst.
  void RemoveOrSettle(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y);
  // The own pick-up succeeded.
  void RemovePickedUp(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y);
  // The own pick-up was refused: the item lies again.
  void RevertPickUp(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y);
  int32_t Find(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y, uint8_t state) const;
  int32_t IndexOf(const Tzu_GroundItem *item) const;
  Tzu_GroundItem *Get(int32_t index) const;

  std::array<std::unique_ptr<Tzu_GroundItem>, kSlots> slots;
  int32_t liveCount = 0;
  int32_t usedCount = 0;

private:
  void TrimUsed();
};

// Every corpse of the scene, in 2800 slots (nil = free).
class Tzu_BodyManager {
public:
  static constexpr int32_t kSlots = 2800;

  void ClearAll();
  // Into the lowest hole, else at the used mark; nil when full.
  Tzu_Body *AddBody(int32_t owner, uint16_t itemId, uint16_t itemValue, uint16_t x, uint16_t y);
  // The lying corpse with these values, else the one waiting for the own
  // pick-up.
  void RemoveBody(uint16_t itemId, uint16_t itemValue, uint16_t x, uint16_t y);
  void RemoveAt(int32_t index);
  int32_t FindBody(uint16_t itemId, uint16_t itemValue, uint16_t x, uint16_t y, uint8_t state) const;
  int32_t IndexOf(const Tzu_Body *body) const;
  void MarkPending(Tzu_Body *body);
  // The own pick-up was refused: the corpse lies again, with the reason.
  void RefuseLoot(uint16_t itemId, uint16_t itemValue);
  Tzu_Body *Get(int32_t index) const;
  // Lists the corpses in view (not those waiting for the own pick-up).
  void AddToDrawList(int32_t ox, int32_t oy);

  int32_t Count = 0;
  std::array<std::unique_ptr<Tzu_Body>, kSlots> Slots;
  int32_t UsedSlots = 0;
};

// Created with the world, freed with it.
extern std::unique_ptr<Tzu_GdItemManager> zu_GdItemManager;
extern std::unique_ptr<Tzu_BodyManager> zu_BodyManager;

} // namespace zu
