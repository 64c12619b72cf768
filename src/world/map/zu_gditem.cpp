/*
 * Handles the items and corpses lying on the map, from drawing and dragging to asking for a
 * pick-up. A drag hangs the object on the cursor; letting go over the figure in slot 0 sends the
 * request and marks the object as pending, which keeps it off the draw list until it is removed or
 * put back. The two managers own the objects in slot arrays that may have holes, and find an entry
 * by its values rather than by a number.
 */
#include "world/map/zu_gditem.h"

#include "base/chat_out.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "res/startup_pictures.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"
#include "world/map/thob_gushitem.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

void TakeOnCursor(TObject *object) {
  if (!zu_Cursor)
    return;
  zu_Cursor->SetDragging(true);
  zu_Cursor->DraggedObject = object;
  zu_Cursor->DragIconShown = 1;
}

void ReleaseFromCursor() {
  if (!zu_Cursor)
    return;
  zu_Cursor->SetDragging(false);
  zu_Cursor->DraggedObject = nullptr;
}

} // namespace

// Clears what the map controller, the menu handler and the cursor still hold of an object that is
// about to go. The cursor keeps a plain pointer, which would otherwise outlive it.
void ForgetWorldObject(const TObject *object) {
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(object);
  if (zu_MenuHandler)
    zu_MenuHandler->ForgetObject(object);
  if (zu_Cursor && zu_Cursor->DraggedObject == object) {
    zu_Cursor->DraggedObject = nullptr;
    zu_Cursor->SetDragging(false);
  }
}

void Tzu_GroundItem::StartDrag() {
  // From 21 up the item is stall goods and State - 20 is its stall slot: State 23 claims slot 3.
  // Such goods are claimed at once and not put on the cursor.
  if (State >= 21) {
    if (zu_GdItemManager)
      zu_GdItemManager->ClaimStallGood(Key, State - 20);
    return;
  }
  if (State != 0)
    return;
  dragged = 1;
  TakeOnCursor(this);
  if (zu_DXSurItemDB)
    zu_DXSurItemDB->PrepareDragIcon(ShownItemId());
}

// Every ground item of map 6461 shows the icon of item 40941.
uint16_t Tzu_GroundItem::ShownItemId() const { return WorldSceneNumber() == 6461 ? 40941 : ItemId; }

void Tzu_GroundItem::Draw(int32_t ox, int32_t oy) {
  if (!zu_DXSurItemDB)
    return;
  const int32_t mx = WorldMouseX(), my = WorldMouseY();
  // A dragged item is only drawn at the mouse. The return comes before the hover report, so the
  // item does not name itself as the hovered object while it is carried.
  if (dragged != 0) {
    if (zu_MapCtrl)
      zu_MapCtrl->DraggedGroundItem = this;
    DrawHeldItemIcon(*zu_DXSurItemDB, mx, my, ItemId);
    return;
  }
  const int32_t sx = X - ox - 18, sy = Y - oy - 18;
  const bool missed = WorldSceneKind() == 0 ? zu_DXSurItemDB->DrawSmallIconToScene(mx, my, sx, sy, ItemId)
                                            : zu_DXSurItemDB->DrawIconToScene(mx, my, sx, sy, ShownItemId());
  if (!missed)
    ReportHoveredObject(this);
  // While Ctrl is held every item shows its name, and the name answers the
  // mouse like the icon; the substituted icons of map 6461 show none.
  if (!WorldLinks().ctrlHeld || !WorldLinks().ctrlHeld() || WorldSceneNumber() == 6461)
    return;
  const std::string name = ItemRecordOf(ItemId).name();
  const int32_t nx = X - ox - 12, ny = Y - oy - 8;
  if (TextRenderer && ScenePicture && !name.empty())
    TextRenderer->DrawTextToPicture(nx, ny, 0, 0xFFFF, 0xF800, 200, 15, name, *ScenePicture, true);
  // The hit box counts 8 pixels per byte of the name, so a name of 6 bytes answers over 48 x 15
  // pixels.
  if (mx >= nx && mx < nx + 8 * static_cast<int32_t>(name.size()) && my >= ny && my < ny + 15)
    ReportHoveredObject(this);
}

void Tzu_GroundItem::DrawHoverName() {
  if (!zu_MapCtrl || !TextRenderer || !ScenePicture || (WorldLinks().ctrlHeld && WorldLinks().ctrlHeld()))
    return;
  const std::string name = ItemRecordOf(ItemId).name();
  if (name.empty())
    return;
  // Four pixels per byte is half the width, which centres the name on X: 6 bytes start 24 pixels
  // to the left.
  const int32_t x = X - zu_MapCtrl->ViewX - 4 * static_cast<int32_t>(name.size());
  const int32_t y = Y - 8 - zu_MapCtrl->ViewY;
  const uint16_t colour = State <= 20 ? 0x07E0 : 0xF800;
  TextRenderer->DrawTextToPicture(x, y, 0, colour, 0, 200, 15, name, *ScenePicture, true);
}

void Tzu_GroundItem::Drop(TShiftState, int32_t, int32_t) {
  // The drag ends before the target is looked at, so whichever test in DropOnto refuses, the item
  // simply lies where it was.
  dragged = 0;
  ReleaseFromCursor();
  DropOnto(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
}

void Tzu_GroundItem::DropOnto(TObject *target) {
  if (!target || !zu_ManManager || target != zu_ManManager->slots[0].get() || !zu_Role)
    return;
  if (ItemId == 40943 && WorldLinks().setItemWindowLayout) {
    // The belt pouch leaves the ground: the window shows the pouch cells.
    WorldLinks().setItemWindowLayout("Nfrm004", 1);
  }
  // The weight is counted afresh before the test. A load that exactly reaches the maximum passes:
  // with 100 allowed and 95 carried, an item of 5 is taken and one of 6 refused.
  zu_Role->CarriedWeight = static_cast<uint16_t>(zu_Role->GetCarriedWeight());
  if (zu_Role->GetMaxLoad() < zu_Role->CarriedWeight + ItemRecordOf(ItemId).weight()) {
    PrintSystemLine("负重不足", 0);
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendPickUpItem(ItemId, static_cast<uint16_t>(Value), Quality, X, Y);
  // Marking comes with the request: the item leaves the draw list, and StartDrag refuses it while
  // the answer is out.
  if (zu_GdItemManager)
    zu_GdItemManager->MarkPickUpRequested(*this);
}

void Tzu_Body::StartDrag() {
  if (status != 0)
    return;
  dragged = 1;
  TakeOnCursor(this);
  // Every corpse is carried as the icon of its belongings' bundle.
  if (zu_DXSurItemDB)
    zu_DXSurItemDB->PrepareDragIcon(40193);
}

void Tzu_Body::Drop(TShiftState, int32_t, int32_t) {
  dragged = 0;
  ReleaseFromCursor();
  DropOnto(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
}

void Tzu_Body::Draw(int32_t ox, int32_t oy) {
  if (!ScenePicture)
    return;
  // The picture holds four bone shapes side by side, chosen by the item number: ItemId 7 gives f
  // 3, so columns 480 to 640 of the large picture or 360 to 480 of the small one.
  const int32_t f = ItemId % 4;
  const int32_t kind = WorldSceneKind();
  if (kind == 0)
    ScenePicture->DrawRect(X - ox - 60, Y - oy - 28, BonePictureSmall, TRect{120 * f, 0, 120 * f + 120, 54}, true);
  else if (kind == 1 || kind == 6 || kind == 8)
    ScenePicture->DrawRect(X - ox - 80, Y - oy - 36, BonePicture, TRect{160 * f, 0, 160 * f + 160, 72}, true);
}

void Tzu_Body::DrawIcon(int32_t ox, int32_t oy) {
  if (dragged != 0 || status == 1 || !zu_DXSurItemDB)
    return;
  const int32_t kind = WorldSceneKind();
  const int32_t mx = WorldMouseX(), my = WorldMouseY(), x = X - 18 - ox, y = Y - 18 - oy;
  // Stays true in scene kinds that draw no icon, so the corpse is not reported as hovered there.
  bool missed = true;
  if (kind == 0)
    missed = zu_DXSurItemDB->DrawSmallIconToScene(mx, my, x, y, 40193);
  else if (kind == 1 || kind == 6 || kind == 8)
    missed = zu_DXSurItemDB->DrawIconToScene(mx, my, x, y, 40193);
  if (!missed)
    ReportHoveredObject(this);
}

// Unlike a ground item, a corpse is not weighed here; RefuseLoot handles a refusal and makes it
// lie again.
void Tzu_Body::DropOnto(TObject *target) {
  if (!target || !zu_ManManager || target != zu_ManManager->slots[0].get())
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendPickUpItem(ItemId, ItemValue, 0, X, Y);
  if (zu_BodyManager)
    zu_BodyManager->MarkPending(this);
}

} // namespace zu

namespace zu {

std::unique_ptr<Tzu_GdItemManager> zu_GdItemManager;
std::unique_ptr<Tzu_BodyManager> zu_BodyManager;

namespace {

// States of a ground item. Goods of a stall use 20 plus their slot instead, which is why tests for
// them ask for 21 and above.
constexpr uint8_t kLying = 0;
constexpr uint8_t kPickUpRequested = 1;
constexpr uint8_t kOwnDropPending = 16;

// The cursor lets go of an object the server took away, with the line that
// says so.
void EndDragOfTaken(const TObject *object) {
  if (!zu_Cursor || zu_Cursor->DraggedObject != object)
    return;
  zu_Cursor->SetDragging(false);
  zu_Cursor->DraggedObject = nullptr;
  PrintSystemLine("物品已被别人捡走", 0);
}

} // namespace

// ---- ground items ----

Tzu_GroundItem *Tzu_GdItemManager::Get(int32_t index) const {
  // An index of -1 answers null, so the result of Find or FindKeyed can be passed unchecked to
  // this method and to RemoveAt.
  if (index < 0 || index >= usedCount)
    return nullptr;
  return slots[static_cast<std::size_t>(index)].get();
}

// usedCount is one past the last filled slot; holes below it stay for AddItem. With slots 0 and 2
// filled it is 3, and emptying slot 2 brings it to 1, as slot 1 is empty too.
void Tzu_GdItemManager::TrimUsed() {
  while (usedCount > 0 && !slots[static_cast<std::size_t>(usedCount - 1)])
    --usedCount;
}

void Tzu_GdItemManager::ClearAll() {
  for (int32_t i = 0; i < usedCount; ++i) {
    auto &slot = slots[static_cast<std::size_t>(i)];
    if (!slot)
      continue;
    // The goods of a stall still standing on the map stay with it.
    if (slot->Key > 0 && WorldLinks().stallStands && WorldLinks().stallStands(slot->Key))
      continue;
    // An open request is settled with the role before the slot is emptied, since the item's own
    // fields say which request it was.
    if (zu_Role && slot->State == kPickUpRequested)
      zu_Role->SettlePickUp(slot->ItemId, static_cast<uint16_t>(slot->Value), false, slot->Quality);
    else if (zu_Role && slot->State == kOwnDropPending)
      zu_Role->SettleDrop(slot->ItemId, static_cast<uint16_t>(slot->Value), false, slot->Quality);
    slot.reset();
    --liveCount;
  }
  TrimUsed();
}

// Reuses the first hole before extending the used range. The manager owns the item; the returned
// pointer lasts until its slot is emptied, and is null when all slots are taken.
Tzu_GroundItem *Tzu_GdItemManager::AddItem(uint16_t itemId, int16_t value, uint16_t x, uint16_t y, uint8_t quality) {
  int32_t index = usedCount;
  for (int32_t i = 0; i < usedCount; ++i)
    if (!slots[static_cast<std::size_t>(i)]) {
      index = i;
      break;
    }
  if (index >= kSlots)
    return nullptr; // a full ground drops further items
  auto item = std::make_unique<Tzu_GroundItem>();
  item->ItemId = itemId;
  item->Value = value;
  item->Quality = quality;
  item->X = x;
  item->Y = y;
  item->State = kLying;
  Tzu_GroundItem *raw = item.get();
  slots[static_cast<std::size_t>(index)] = std::move(item);
  ++liveCount;
  if (index >= usedCount)
    usedCount = index + 1;
  return raw;
}

Tzu_GroundItem *Tzu_GdItemManager::AddDroppedItem(int32_t ownerId, uint16_t itemId, int16_t value, uint8_t quality,
                                                  uint16_t x, uint16_t y) {
  const bool own = zu_ManManager && zu_ManManager->OwnMan && zu_ManManager->OwnMan->RoleId == ownerId;
  // The own player's drop may already lie here as a pending item. Turning that one into a lying
  // item avoids a second copy; without a match a new item is added.
  if (own) {
    const int32_t i = Find(itemId, value, quality, x, y, kOwnDropPending);
    if (Tzu_GroundItem *item = Get(i)) {
      item->State = kLying;
      return item;
    }
  }
  return AddItem(itemId, value, x, y, quality);
}

Tzu_GroundItem *Tzu_GdItemManager::AddKeyedItem(uint16_t itemId, uint16_t value, uint8_t kind, int32_t key,
                                                uint8_t quality, uint16_t x, uint16_t y) {
  Tzu_GroundItem *item = AddItem(itemId, static_cast<int16_t>(value), x, y, quality);
  if (!item)
    return nullptr;
  item->Key = key;
  // Key -1 marks an own drop awaiting confirmation and overrides kind; otherwise kind is the state
  // itself, so goods in stall slot 3 need kind 23.
  item->State = key == -1 ? kOwnDropPending : kind;
  return item;
}

void Tzu_GdItemManager::MarkPickUpRequested(Tzu_GroundItem &item) {
  if (item.State != kLying)
    return;
  item.State = kPickUpRequested;
  if (zu_Role && zu_Role->AddPendingPickUp(item.ItemId, static_cast<uint16_t>(item.Value), item.Quality) == 0)
    zu_Role->ReportRefusedAdd("MarkPickUpRequested", item.ItemId, static_cast<uint16_t>(item.Value), item.Quality);
}

void Tzu_GdItemManager::RemoveAt(int32_t index) {
  Tzu_GroundItem *item = Get(index);
  if (!item)
    return;
  // Must come before the reset, which destroys the item the cursor may still point to.
  EndDragOfTaken(item);
  slots[static_cast<std::size_t>(index)].reset();
  --liveCount;
  TrimUsed();
}

void Tzu_GdItemManager::RemoveOrSettle(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y) {
  // A lying copy goes first. Only when there is none is an identical requested item given up, and
  // its request is settled before RemoveAt destroys the values needed for that.
  int32_t i = Find(itemId, value, quality, x, y, kLying);
  if (i < 0) {
    i = Find(itemId, value, quality, x, y, kPickUpRequested);
    Tzu_GroundItem *item = Get(i);
    if (item && zu_Role)
      zu_Role->SettlePickUp(item->ItemId, static_cast<uint16_t>(item->Value), false, item->Quality);
  }
  RemoveAt(i);
}

void Tzu_GdItemManager::RemoveFromServer(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y) {
  if (Find(itemId, value, quality, x, y, kLying) < 0 && Find(itemId, value, quality, x, y, kPickUpRequested) < 0) {
    if (Hob_GushItemMrg)
      Hob_GushItemMrg->Cancel(itemId, value, quality, x, y);
    return;
  }
  RemoveOrSettle(itemId, value, quality, x, y);
}

void Tzu_GdItemManager::RemovePickedUp(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y) {
  // Leaves the role untouched, unlike RemoveOrSettle. Only a requested item matches, so a lying
  // twin on the same spot stays.
  RemoveAt(Find(itemId, value, quality, x, y, kPickUpRequested));
}

void Tzu_GdItemManager::RevertPickUp(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y) {
  if (Tzu_GroundItem *item = Get(Find(itemId, value, quality, x, y, kPickUpRequested)))
    item->State = kLying;
}

// The search goes by values, so all six must agree. Of identical items the one in the lowest slot
// is taken.
int32_t Tzu_GdItemManager::Find(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y,
                                uint8_t state) const {
  for (int32_t i = 0; i < usedCount; ++i) {
    const Tzu_GroundItem *g = slots[static_cast<std::size_t>(i)].get();
    if (g && g->ItemId == itemId && g->Value == value && g->Quality == quality && g->X == x && g->Y == y &&
        g->State == state)
      return i;
  }
  return -1;
}

// The position is not compared; the first pending drop with these values goes, and just one per
// call.
void Tzu_GdItemManager::RemoveOwnPendingDrop(uint16_t itemId, int16_t value, uint8_t quality) {
  for (int32_t i = 0; i < usedCount; ++i) {
    const Tzu_GroundItem *g = slots[static_cast<std::size_t>(i)].get();
    if (g && g->State == kOwnDropPending && g->ItemId == itemId && g->Value == value && g->Quality == quality) {
      RemoveAt(i);
      return;
    }
  }
}

void Tzu_GdItemManager::RemoveKeyed(int32_t key, int32_t slot) {
  if (slot != -1) {
    RemoveAt(FindKeyed(key, slot));
    return;
  }
  // Slot -1 clears the whole stall. The sweep rebuilds usedCount from the last slot still filled:
  // with a lying item in slot 0 and this stall's goods in 1 and 2, last is 0 and usedCount becomes
  // 1. No drag is ended here, as StartDrag puts no goods on the cursor.
  int32_t last = -1;
  for (int32_t i = 0; i < usedCount; ++i) {
    auto &g = slots[static_cast<std::size_t>(i)];
    if (!g)
      continue;
    if (g->Key == key && g->State >= 21) {
      g.reset();
      --liveCount;
    } else {
      last = i;
    }
  }
  usedCount = last + 1;
}

int32_t Tzu_GdItemManager::FindKeyed(int32_t key, int32_t slot) const {
  for (int32_t i = 0; i < usedCount; ++i) {
    const Tzu_GroundItem *g = slots[static_cast<std::size_t>(i)].get();
    if (g && g->Key == key && g->State >= 21 && g->State == slot + 20)
      return i;
  }
  return -1;
}

void Tzu_GdItemManager::ClaimStallGood(int32_t key, int32_t slot) {
  if (key == OwnRoleId())
    return;
  if (zu_Role) {
    zu_Role->ClaimedStallKey = key;
    zu_Role->ClaimedStallSlot = static_cast<uint8_t>(slot);
  }
  std::string data;
  PutI32LE(data, key);
  data += static_cast<char>(static_cast<uint8_t>(slot));
  if (zu_MsgSender)
    zu_MsgSender->SendStallCommand(47, data);
}

void Tzu_GdItemManager::AddVisibleToDrawList(int32_t ox, int32_t oy) {
  if (!zu_MapCtrl)
    return;
  // The margin keeps items listed a little beyond the 800 x 540 view, so they do not vanish at its
  // edge: with ox 100 and m 18, X may run from 82 to 918.
  const int32_t m = WorldSceneKind() == 0 ? 14 : 18;
  for (int32_t i = 0; i < usedCount; ++i) {
    Tzu_GroundItem *g = slots[static_cast<std::size_t>(i)].get();
    if (!g || g->State == kPickUpRequested)
      continue;
    if (g->X >= ox - m && g->X <= ox + 800 + m && g->Y >= oy - m && g->Y <= oy + 540 + m)
      zu_MapCtrl->AddToDrawList(g, 0, g->X, g->Y);
  }
}

int32_t Tzu_GdItemManager::IndexOf(const Tzu_GroundItem *item) const {
  // Empty slots hold null, so without the test a null item would match the first hole.
  for (int32_t i = 0; i < usedCount; ++i)
    if (item && slots[static_cast<std::size_t>(i)].get() == item)
      return i;
  return -1;
}

// ---- corpses ----

void Tzu_Body::Init(int32_t owner, uint16_t itemId, uint16_t itemValue, uint16_t x, uint16_t y) {
  Owner = owner;
  ItemId = itemId;
  ItemValue = itemValue;
  X = x;
  Y = y;
  // The name is settled once, when the corpse is added. An owner the player manager cannot find is
  // named as somebody, or as nameless when the number is 0.
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(owner) : nullptr;
  if (p)
    Name = p->GetName() + "的骸骨";
  else
    Name = owner != 0 ? "某人的骸骨" : "无名骸骨";
}

Tzu_Body *Tzu_BodyManager::Get(int32_t index) const {
  if (index < 0 || index >= UsedSlots)
    return nullptr;
  return Slots[static_cast<std::size_t>(index)].get();
}

void Tzu_BodyManager::ClearAll() {
  for (int32_t i = 0; i < UsedSlots; ++i)
    Slots[static_cast<std::size_t>(i)].reset();
  UsedSlots = 0;
  Count = 0;
}

Tzu_Body *Tzu_BodyManager::AddBody(int32_t owner, uint16_t itemId, uint16_t itemValue, uint16_t x, uint16_t y) {
  int32_t index = UsedSlots;
  // UsedSlots equals Count exactly when there is no hole, so the search is skipped then. With 5
  // used and 4 counted, one slot is free for reuse.
  if (UsedSlots != Count) {
    for (int32_t i = 0; i < UsedSlots; ++i)
      if (!Slots[static_cast<std::size_t>(i)]) {
        index = i;
        break;
      }
  }
  if (index >= kSlots)
    return nullptr; // a full corpse table drops further corpses
  auto body = std::make_unique<Tzu_Body>();
  body->Init(owner, itemId, itemValue, x, y);
  Tzu_Body *raw = body.get();
  Slots[static_cast<std::size_t>(index)] = std::move(body);
  if (index == UsedSlots)
    ++UsedSlots;
  ++Count;
  return raw;
}

void Tzu_BodyManager::RemoveBody(uint16_t itemId, uint16_t itemValue, uint16_t x, uint16_t y) {
  int32_t i = FindBody(itemId, itemValue, x, y, 0);
  if (i < 0)
    i = FindBody(itemId, itemValue, x, y, 1);
  if (i >= 0)
    RemoveAt(i);
}

void Tzu_BodyManager::RemoveAt(int32_t index) {
  Tzu_Body *body = Get(index);
  if (!body)
    return;
  EndDragOfTaken(body);
  Slots[static_cast<std::size_t>(index)].reset();
  --Count;
  if (index == UsedSlots - 1)
    while (UsedSlots > 0 && !Slots[static_cast<std::size_t>(UsedSlots - 1)])
      --UsedSlots;
}

int32_t Tzu_BodyManager::FindBody(uint16_t itemId, uint16_t itemValue, uint16_t x, uint16_t y, uint8_t state) const {
  for (int32_t i = 0; i < UsedSlots; ++i) {
    const Tzu_Body *b = Slots[static_cast<std::size_t>(i)].get();
    if (b && b->ItemId == itemId && b->ItemValue == itemValue && b->X == x && b->Y == y && b->status == state)
      return i;
  }
  return -1;
}

int32_t Tzu_BodyManager::IndexOf(const Tzu_Body *body) const {
  for (int32_t i = 0; i < UsedSlots; ++i)
    if (body && Slots[static_cast<std::size_t>(i)].get() == body)
      return i;
  return -1;
}

void Tzu_BodyManager::MarkPending(Tzu_Body *body) {
  // IndexOf only compares pointers, so a null or already removed corpse is turned away before body
  // is read.
  if (IndexOf(body) >= 0 && body->status == 0)
    body->status = 1;
}

// No position is given, so the first corpse with these values is taken. Its status returns to 0,
// which lets it be drawn and dragged again. The line depends on the owner: too heavy for the own
// corpse, no right to it for another's.
void Tzu_BodyManager::RefuseLoot(uint16_t itemId, uint16_t itemValue) {
  for (int32_t i = 0; i < UsedSlots; ++i) {
    Tzu_Body *b = Slots[static_cast<std::size_t>(i)].get();
    if (!b || b->ItemId != itemId || b->ItemValue != itemValue)
      continue;
    if (b->status == 1)
      b->status = 0;
    const bool ownBody = zu_ManManager && zu_ManManager->OwnMan && zu_ManManager->OwnMan->RoleId == b->Owner;
    PrintSystemLine(ownBody ? "负重不足无法捡取" : "你无权捡取此尸体", 0);
    return;
  }
}

void Tzu_BodyManager::AddToDrawList(int32_t ox, int32_t oy) {
  const int32_t kind = WorldSceneKind();
  if (!zu_MapCtrl || (kind != 0 && kind != 1 && kind != 6 && kind != 8))
    return;
  const int32_t mx = kind == 0 ? 39 : 53, top = kind == 0 ? 15 : 20, bottom = kind == 0 ? 555 : 560;
  for (int32_t i = 0; i < UsedSlots; ++i) {
    Tzu_Body *b = Slots[static_cast<size_t>(i)].get();
    if (!b || b->status == 1)
      continue;
    if (b->X >= ox - mx && b->X < ox + 800 + mx && b->Y >= oy - top && b->Y < oy + bottom)
      zu_MapCtrl->AddToDrawList(b, 0, b->X, b->Y);
  }
}

} // namespace zu
