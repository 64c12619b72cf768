/*
 * Runs the roasting window of a campfire: it shows the player's roastable bag items in a scrolling
 * grid and the items on the grill in a ring of slots. HandleBarbecueMessage creates the window on
 * sub-code 26 and feeds later grill changes into it. Open must run after the window is registered,
 * since it fills the grill list, finds the campfire, scans the bag and then takes the focus.
 * Dragging a cell ends in Roast and clicking a grill slot ends in LeftDown; both send a request
 * and leave the grill list as it is until a message changes it. The grid cells hold no items of
 * their own and look up Entries through FirstRow at each paint.
 */
#include "features/sea/trav_barbecue.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_listbox.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_Barbecue *Rav_Barbecue = nullptr;

namespace {

constexpr int32_t kLeft = 110, kTop = 50;

// Half-open test: the right and bottom edges are outside, so two rectangles that share an edge
// never both claim a point.
bool PointIn(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  return x >= l && x < r && y >= t && y < b;
}

} // namespace

// ---- grid cells ----

TRav_BarbeImage::TRav_BarbeImage(TRav_Barbecue *window, int32_t column, int32_t row)
    : Tzu_Image(window), Column(column), Row(row), window_(window) {
  // Cells are 36 pixels wide on a 40 pixel pitch, which leaves 4 pixels between them. Column 4,
  // row 3 therefore starts at (460, 250).
  SetBounds(300 + 40 * column, 130 + 40 * row, 36, 36);
  Visible = true;
  Enabled = true;
  // The drop itself is handled in LeftUp.
  OnDrop = [](Tzu_Image *, TObject *) {};
}

// Scrolling moves whole rows, so with FirstRow 2 the cell at row 1, column 3 shows entry (2 + 1) *
// 5 + 3 = 18. The result can lie past EntryCount, so callers have to check it.
int32_t TRav_BarbeImage::EntryIndex() const { return (window_->FirstRow + Row) * 5 + Column; }

void TRav_BarbeImage::Paint() {
  // The cell counts as empty until an icon has really been drawn. Each early return below thus
  // leaves a cell that LeftUp refuses to roast from.
  SetEmpty(true);
  const int32_t i = EntryIndex();
  if (i < 0 || i >= window_->EntryCount)
    return;
  const TRav_Barbecue::TRoastable &e = window_->Entries[static_cast<std::size_t>(i)];
  if (e.ItemId == 0 || e.Flag != 1 || (e.State & 0x7F) >= 16)
    return;
  const TPoint o = Origin();
  const int32_t sx = o.X + Left, sy = o.Y + Top;
  GuiCanvas().DrawItemIcon(sx, sy, true, e.ItemId);
  SetEmpty(false);
  Picture = e.ItemId;
  if (Hover.Due(false))
    ShowItemInfo(e.ItemId, e.Value, e.Quality, sx, sy, -1);
}

void TRav_BarbeImage::MouseEnter() { Hover.Enter(); }

void TRav_BarbeImage::MouseLeave() { Hover.Leave(); }

void TRav_BarbeImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_Image::LeftDown(shift, x, y);
  Hover.hovering = false;
}

void TRav_BarbeImage::LeftUp(TShiftState shift, int32_t x, int32_t y) {
  // The drag flag is copied before the base handler runs, so the test below does not depend on
  // what that handler does to it.
  const bool dragged = Dragging;
  Tzu_Image::LeftUp(shift, x, y);
  if (!dragged || Empty)
    return;
  // A grill slot, or the fire (right and bottom edges excluded).
  if (window_->GrillSlotAt(x, y) != 0 || TRav_Barbecue::OnFire(x, y))
    window_->Roast(EntryIndex());
}

// ---- the window ----

TRav_Barbecue::TRav_Barbecue() {
  SetBounds(kLeft, kTop, 599, 422);
  ID = 4;
  Picture = GuiCanvas().PictureIndex("merc02");
  // Cells are stored row by row, in the same order in which EntryIndex numbers the entries.
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c)
      Cells[static_cast<std::size_t>(r * 5 + c)] = new TRav_BarbeImage(this, c, r);
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 555, 28, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  CloseButton->SetVisible(true);
  CloseButton->SetEnabled(true);
  ScrollBar = new Tzu_ScrollBar(this);
  ScrollBar->SetBounds(501, 128, 26, 166);
  ScrollBar->UpPicture = GuiCanvas().PictureIndex("scr001");
  ScrollBar->DownPicture = GuiCanvas().PictureIndex("scr002");
  ScrollBar->ThumbPicture = GuiCanvas().PictureIndex("scr003");
  ScrollBar->Orientation = 1;
  ScrollBar->ArrowStep = 4;
  ScrollBar->TrackLength = 111;
  ScrollBar->OnChange = [this] { ScrollChanged(); };
  ScrollBar->SetVisible(true);
  ScrollBar->SetEnabled(true);
}

TRav_Barbecue::~TRav_Barbecue() {
  // Only the window the global still points to may clear it; a newer window that has taken its
  // place keeps its pointer.
  if (Rav_Barbecue == this)
    Rav_Barbecue = nullptr;
}

void TRav_Barbecue::Open(const std::string &list) {
  SetGrill(list);
  // The command form's pending object id is used up here: it is copied first and zeroed below, so
  // it serves this one opening.
  CampfireId = zu_CommandForm ? zu_CommandForm->PendingObjectId : 0;
  CampfireSlot = Rav_ItemNpcManager ? Rav_ItemNpcManager->IndexOfObject(CampfireId, mokCampfire) : -1;
  if (zu_CommandForm)
    zu_CommandForm->PendingObjectId = 0;
  ScanBag();
  UpdateScrollRange();
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TRav_Barbecue::SetGrill(const std::string &list) {
  GrillNames.clear();
  GrillItems.clear();
  // Each id takes two bytes, low byte first. The bound at + 2 drops an odd last byte, so a list of
  // 5 bytes yields two ids. GrillNames and GrillItems are filled in step and must keep the same
  // length and order.
  for (std::size_t at = 0; at + 2 <= list.size(); at += 2) {
    const uint16_t id = GetU16LE(list.data() + at);
    GrillItems.push_back(id);
    GrillNames.push_back(ItemRecordOf(id).name());
  }
}

void TRav_Barbecue::AddGrillItem(uint16_t itemId) {
  GrillItems.push_back(itemId);
  GrillNames.push_back(ItemRecordOf(itemId).name());
  ScanBag();
}

void TRav_Barbecue::RemoveGrillItem(uint16_t itemId) {
  const auto it = std::find(GrillItems.begin(), GrillItems.end(), itemId);
  if (it == GrillItems.end())
    return;
  // The index is taken before the erase, which invalidates the iterator, and then removes the
  // matching name. Only the first match goes, so a second item with the same id stays on the
  // grill.
  const auto i = it - GrillItems.begin();
  GrillItems.erase(it);
  GrillNames.erase(GrillNames.begin() + i);
}

void TRav_Barbecue::ScanBag() {
  // The scan starts from nothing, which also drops the Flag 2 marks left by Roast; the flags
  // afterwards come from the bag's State alone.
  Entries = {};
  EntryCount = 0;
  if (!zu_Role)
    return;
  // The count is clamped to the bag's array size, so a wrong UsedCount cannot lead the loop
  // outside it.
  const int32_t used = std::clamp(zu_Role->UsedCount[4], 0, kBagEntries);
  for (int32_t i = 0; i < used && EntryCount < kMaxEntries; ++i) {
    const TRoleItemEntry &b = zu_Role->Bags[4][i];
    if (b.ItemId == 0 || !TRav_ItemNpcManager::IsRoastable(b.ItemId))
      continue;
    TRoastable &e = Entries[static_cast<std::size_t>(EntryCount++)];
    e.ItemId = b.ItemId;
    e.Value = b.Value;
    e.Quality = b.Extra;
    e.State = b.State;
    // States 0 and 128 make an entry free to roast. With any other state it gets Flag 3 and keeps
    // its place in the list, but its cell stays empty.
    e.Flag = (b.State != 0 && b.State != 128) ? 3 : 1;
  }
}

void TRav_Barbecue::UpdateScrollRange() {
  // Rounds up to whole rows: 11 entries give (11 + 4) / 5 = 3 rows and MaxRow 2, so the last row
  // can be scrolled to the top of the grid.
  const int32_t rows = (EntryCount + 4) / 5;
  MaxRow = rows > 0 ? rows - 1 : 0;
  if (ScrollBar) {
    ScrollBar->SetMax(MaxRow);
    ScrollBar->SetPosition(FirstRow);
  }
}

void TRav_Barbecue::ScrollChanged() {
  if (ScrollBar)
    FirstRow = std::clamp(ScrollBar->Position, 0, MaxRow);
}

int32_t TRav_Barbecue::GrillSlotAt(int32_t x, int32_t y) const {
  // Slots are numbered from 1 so that 0 can mean none; callers subtract 1 to index GrillItems.
  // With the window at (110, 50), slot 1 covers x 242 to 285 and y 142 to 185. An unoccupied slot
  // is reported too.
  for (int32_t s = 0; s < kGrillSlots; ++s) {
    const int32_t l = Left + kSlotPositions[static_cast<std::size_t>(s)][0];
    const int32_t t = Top + kSlotPositions[static_cast<std::size_t>(s)][1];
    if (PointIn(x, y, l, t, l + 44, t + 44))
      return s + 1;
  }
  return 0;
}

bool TRav_Barbecue::OnFire(int32_t x, int32_t y) { return PointIn(x, y, 241, 186, 347, 329); }

void TRav_Barbecue::Roast(int32_t index) {
  if (GrillItems.size() >= kGrillSlots || index < 0 || index >= EntryCount)
    return;
  TRoastable &e = Entries[static_cast<std::size_t>(index)];
  // Flag 2 empties the cell at its next paint, so the same entry cannot be dragged again before
  // the bag is rescanned.
  e.Flag = 2;
  const TRav_ItemNpc *fire = Rav_ItemNpcManager ? Rav_ItemNpcManager->ObjectAt(CampfireSlot) : nullptr;
  if (fire)
    TRav_ItemNpcManager::SendRoast(fire->Id, e.ItemId, e.Value, e.Quality);
}

void TRav_Barbecue::Close() {
  // The command form keeps no work-item word of its own to clear here.
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(0x13, std::string());
  GrillNames.clear();
  GrillItems.clear();
  formkit::Modal(false, this);
  formkit::Unregister(this);
  // The global is dropped before the object goes to QueueFree, so a following sub-code 26 builds a
  // new window instead of filling this one.
  Rav_Barbecue = nullptr;
  formkit::QueueFree(this);
}

// ---- drawing ----

void TRav_Barbecue::DrawCampfire() {
  const TRav_ItemNpc *fire = Rav_ItemNpcManager ? Rav_ItemNpcManager->ObjectAt(CampfireSlot) : nullptr;
  if (!fire)
    return;
  TGuiCanvas &c = GuiCanvas();
  if (fire->State != 255)
    if (const Tzu_MemSur *strip = fire->FirePicture())
      c.DrawMemPicture(*strip, fire->FrameRect, 250, fire->State == 0 ? 210 : 258, true);
  // The grill is drawn after the fire and so lies over it. The value 255 in State or SubKind means
  // that part is not drawn.
  if (fire->SubKind != 255)
    if (const Tzu_MemSur *grill = fire->GrillPicture())
      c.DrawMemPicture(*grill, fire->SecondRect, 230, 180, true);
}

void TRav_Barbecue::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  DrawCampfire();
  c.DrawPictureRect(c.PictureIndex("merc08"), true, TRect{188, 32, 392, 200}, Left + 297, Top + 127);
  c.DrawPicture(c.PictureIndex("itmscrl"), true, Left + 500, Top + 127);
  const int32_t cell = c.PictureIndex("itmcell");
  for (const auto &p : kSlotPositions)
    c.DrawPicture(cell, true, Left + p[0], Top + p[1]);
}

void TRav_Barbecue::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  bool overGrill = false;
  const std::size_t shown = std::min<std::size_t>(GrillItems.size(), kGrillSlots);
  for (std::size_t i = 0; i < shown; ++i) {
    const int32_t x = Left + kSlotPositions[i][0], y = Top + kSlotPositions[i][1];
    if (PointIn(handler.MouseX, handler.MouseY, x, y, x + 44, y + 44)) {
      overGrill = true;
      // The item info is opened only when the pointer reaches another slot, not on each frame;
      // HoverIndex remembers the slot it was opened for.
      if (static_cast<int32_t>(i) != HoverIndex) {
        ShowItemInfo(GrillItems[i], 0, 200, x - 10, y - 144, -1);
        HoverIndex = static_cast<int32_t>(i);
      }
    }
    GuiCanvas().DrawItemIcon(x + 3, y + 3, true, GrillItems[i]);
  }
  // The popup is dropped once the pointer is off the grill items, except over the grid and its
  // scroll bar, where the cells open popups of their own.
  if (!overGrill && handler.Popup &&
      !PointIn(handler.MouseX, handler.MouseY, Left + 297, Top + 127, Left + 501, Top + 295)) {
    HoverIndex = -1;
    handler.SetPopup(nullptr);
  }
  if (PointIn(handler.MouseX, handler.MouseY, Left, Top, Left + Width, Top + Height))
    handler.Hover = this;
  RenderChildren(handler);
}

void TRav_Barbecue::LeftDown(TShiftState, int32_t x, int32_t y) {
  SelectedIndex = -1;
  const std::size_t shown = std::min<std::size_t>(GrillItems.size(), kGrillSlots);
  // The loop stops at the occupied slots, so a click on an empty slot selects nothing and no id is
  // read past the end of GrillItems.
  for (std::size_t i = 0; i < shown; ++i)
    if (GrillSlotAt(x, y) == static_cast<int32_t>(i) + 1) {
      SelectedIndex = static_cast<int32_t>(i);
      HoverIndex = -1;
      break;
    }
  if (SelectedIndex < 0 || !zu_Role)
    return;
  const uint16_t id = GrillItems[static_cast<std::size_t>(SelectedIndex)];
  const ItemTableRecord &rec = ItemRecordOf(id);
  // The weight is checked before the request is built, because the item would come back into the
  // player's load. A total equal to the maximum is still accepted.
  if (zu_Role->GetCarriedWeight() + rec.weight() > zu_Role->GetMaxLoad()) {
    SystemNote("负重不足");
    return;
  }
  if (!ItemKindInBag3(rec.kind()) || !zu_MsgSender)
    return;
  std::string d;
  PutI32LE(d, CampfireId);
  PutU16LE(d, id);
  zu_MsgSender->SendCategory152Command(0x15, d);
}

// ---- messages ----

void HandleBarbecueMessage(uint8_t sub, const std::string &data) {
  switch (sub) {
  case 26:
    if (!Rav_Barbecue) {
      Rav_Barbecue = new TRav_Barbecue();
      formkit::Register(Rav_Barbecue);
      Rav_Barbecue->Open(data);
    } else {
      // A window that is already open only gets its grill list replaced; its campfire, bag scan
      // and scroll position stay as they are.
      Rav_Barbecue->SetGrill(data);
    }
    break;
  case 27:
    // Needs an open window and a full two-byte id; a shorter payload is ignored.
    if (Rav_Barbecue && data.size() >= 2)
      Rav_Barbecue->AddGrillItem(GetU16LE(data.data()));
    break;
  case 28:
    if (Rav_Barbecue && data.size() >= 2)
      Rav_Barbecue->RemoveGrillItem(GetU16LE(data.data()));
    break;
  default:
    break;
  }
}

} // namespace zu
