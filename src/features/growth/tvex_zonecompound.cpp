/*
 * Runs the headquarters workshop: a menu whose options lead to crafting, the necklace upgrade, the
 * holy beast and weapon power, and the necklace upgrade window itself. A click goes through
 * OptionAt to Choose, which usually closes the menu before it opens the next window or queues a
 * request. In the upgrade window Fill offers the local headquarters' necklaces and stones, the
 * drop handlers record one of each, and Confirm sends the pair. Each window has one global pointer
 * that marks it as open and is reset as soon as it closes, before the object is freed.
 */
#include "features/growth/tvex_zonecompound.h"

#include <algorithm>

#include "data/session/holy_beasts.h"
#include "features/growth/tvex_newholy.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tvex_weappoweradd.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

namespace zu {

// Non-owning markers of the open windows. Close and the destructors reset a pointer only when it
// still names that same object, so a window freed late cannot wipe the pointer of its successor.
Tvex_ZoneCompound_Pop *vex_ZoneCompound_Pop = nullptr;
Tvex_ZoneCompound *vex_ZoneCompound = nullptr;

namespace {

using namespace formkit;

void WorkshopNote(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// Gives up modality and registration first, then queues the deletion instead of deleting at once,
// because this runs inside the window's own click handlers.
void WorkshopFreeWindow(Tzu_Form *w) {
  Modal(false, w);
  Unregister(w);
  QueueFree(w);
}

bool WorkshopIsNecklace(uint16_t id) { return id >= 24034 && id <= 24038; }
bool WorkshopIsStone(uint16_t id) { return id >= 44037 && id <= 44041; }

} // namespace

// Headquarters 5 to 8 share the fifth necklace: 3 gives 24036, while 5 and 7 both give 24038.
// Outside 1 to 8 the result is 0, which stands for no item.
uint16_t HeadquartersNecklace(int32_t headquarters) {
  if (headquarters < 1 || headquarters > 8)
    return 0;
  return static_cast<uint16_t>(24033 + std::min(headquarters, 5));
}

// Same mapping as the necklaces: 3 gives 44039, and 5 to 8 all give 44041.
uint16_t HeadquartersStone(int32_t headquarters) {
  if (headquarters < 1 || headquarters > 8)
    return 0;
  return static_cast<uint16_t>(44036 + std::min(headquarters, 5));
}

// ---- the workshop menu ----

Tvex_ZoneCompound_Pop::Tvex_ZoneCompound_Pop() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("ash002");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 223, 5, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  CloseButton->Visible = CloseButton->Enabled = true;
}

Tvex_ZoneCompound_Pop::~Tvex_ZoneCompound_Pop() {
  if (vex_ZoneCompound_Pop == this)
    vex_ZoneCompound_Pop = nullptr;
}

// The right edge follows the label's byte length, not its character count. An 8-byte label in row
// 1 covers Left + 18 to Left + 96 and Top + 67 to Top + 86. Returns -1 when no label is hit.
int32_t Tvex_ZoneCompound_Pop::OptionAt(int32_t x, int32_t y) const {
  int32_t found = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(kOptions.size()); ++i) {
    const auto bytes = static_cast<int32_t>(std::string(kOptions[static_cast<std::size_t>(i)]).size());
    if (PtInRectXY({Left + 18, Top + 42 + 25 * i, Left + 12 * bytes, Top + 61 + 25 * i}, x, y))
      found = i;
  }
  return found;
}

// Carries out one option. An index without a case, including the -1 of a click beside the labels,
// just closes the menu.
void Tvex_ZoneCompound_Pop::Choose(int32_t index) {
  switch (index) {
  case 0: {
    // Copied before Close, since the menu is handed over for deletion there and its members should
    // not be read afterwards.
    const int32_t kind = ObjectKind;
    Close();
    OpenCraftWindow(kind);
    // Close released the menu's modality, so the craft window has to claim it for itself.
    if (ComChooseForm2Ref)
      Modal(true, ComChooseForm2Ref);
    return;
  }
  case 1:
    Close();
    // An upgrade window that is already open is left alone, with the items chosen in it.
    if (!vex_ZoneCompound) {
      vex_ZoneCompound = new Tvex_ZoneCompound();
      Register(vex_ZoneCompound);
      vex_ZoneCompound->Open();
    }
    return;
  case 2:
    // Only rank 1 in the organisation sends the request, and the menu stays open in that case.
    // Others, or a missing organisation manager, get the note and the menu closes.
    if (zu_OrgManager && zu_OrgManager->GetOwnRank() == 1) {
      Queue(Bytes({155, 31, 3}));
    } else {
      WorkshopNote("您不是帮主,无法使用此指令");
      Close();
    }
    return;
  case 3: {
    const int32_t z = OwnHeadquarters();
    // Away from a headquarters there is no beast to index; the test also keeps z - 1 from going
    // negative below.
    if (z < 1)
      return;
    Close();
    const uint8_t branch = StageHolyBeasts[static_cast<std::size_t>(z - 1)].Branch;
    // Branch 0 means the beast has not been upgraded yet, so neither the request nor the window
    // follows.
    if (branch == 0) {
      WorkshopNote("圣兽尚未升级");
      return;
    }
    Queue(Bytes({155, 33}));
    OpenHolyBeastWindow();
    return;
  }
  case 4:
    Close();
    OpenWeapPowerAdd();
    return;
  default:
    Close();
    return;
  }
}

void Tvex_ZoneCompound_Pop::Close() {
  if (vex_ZoneCompound_Pop == this)
    vex_ZoneCompound_Pop = nullptr;
  WorkshopFreeWindow(this);
}

void Tvex_ZoneCompound_Pop::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPictureRect(Picture, true, TRect{0, 0, Width, BandHeight}, Left, Top);
  // Takes the second band from the bottom end of the window's height and sets it directly below
  // the first.
  canvas.DrawPictureRect(Picture, true, TRect{0, Height - BandHeight, Width, Height}, Left, Top + BandHeight);
}

void Tvex_ZoneCompound_Pop::Render(Tzu_MenuHandler &handler) {
  // Being the current menu is enough to be drawn, even with Visible unset; only a hidden menu that
  // is no longer current is skipped.
  if (!Visible && vex_ZoneCompound_Pop != this)
    return;
  Paint();
  Focus(this);
  Modal(true, this);
  if (Mode == 0)
    for (int32_t i = 0; i < static_cast<int32_t>(kOptions.size()); ++i) {
      const std::string text = kOptions[static_cast<std::size_t>(i)];
      const int32_t y = Top + 45 + 25 * i;
      const bool under = PtInRectXY({Left + 18, y, Left + 12 * static_cast<int32_t>(text.size()), Top + 61 + 25 * i},
                                    handler.MouseX, handler.MouseY);
      GuiCanvas().DrawText(kFontSmall, Left + 18, y, 0, under ? 0x001F : 0x0841, under ? 0x07E0 : 0,
                           12 * static_cast<int32_t>(text.size()), 16, text, !under);
    }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tvex_ZoneCompound_Pop::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (Mode == 0)
    Choose(OptionAt(x, y));
}

// Does nothing while a menu or the item feeding window is open. ObjectKind is only used later,
// when the crafting option passes it on.
void OpenWorkshopMenu(uint16_t objectKind) {
  if (vex_ZoneCompound_Pop || vex_HolyGrowItem)
    return;
  vex_ZoneCompound_Pop = new Tvex_ZoneCompound_Pop();
  Register(vex_ZoneCompound_Pop);
  vex_ZoneCompound_Pop->ObjectKind = objectKind;
}

// ---- the necklace upgrade ----

Tvex_ZoneCompound::Tvex_ZoneCompound() {
  SetBounds(277, 24, 483, 363);
  Visible = true;
  Picture = GuiCanvas().PictureIndex("psn001");
  ConfirmButton = MakeButton<Tzu_Button>(this, 100, 385, 70, 30, "famark24");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton<Tzu_Button>(this, 200, 385, 70, 30, "advskl01");
  CancelButton->OnClick = [this] { Close(); };
  ConfirmButton->Visible = ConfirmButton->Enabled = CancelButton->Visible = CancelButton->Enabled = true;
  ItemGrid = new TRav_Grid(this);
  ItemGrid->SetBounds(64, 131, 272, 50);
  ItemGrid->Build(0, 0, 0, 0);
  ItemGrid->Visible = ItemGrid->Enabled = true;
  NecklaceSlot = TRav_Grid::MakeCell(this, 110, 322);
  StoneSlot = TRav_Grid::MakeCell(this, 204, 322);
  // The grid and the two slots form a cycle: dropping into a slot records the item for Confirm,
  // and dropping back on the grid forgets it.
  ItemGrid->OnDropQuery = [this](uint16_t id, uint16_t, uint8_t, uint8_t, uint16_t, const std::string &) {
    return ItemReturned(id);
  };
  NecklaceSlot->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t quality, uint8_t, uint16_t,
                                     const std::string &) { return NecklaceDropped(id, value, quality); };
  StoneSlot->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t quality, uint8_t, uint16_t,
                                  const std::string &) { return StoneDropped(id, value, quality); };
}

Tvex_ZoneCompound::~Tvex_ZoneCompound() {
  if (vex_ZoneCompound == this)
    vex_ZoneCompound = nullptr;
}

// Separate from the constructor so that the caller can register the window before it takes focus
// and modality.
void Tvex_ZoneCompound::Open() {
  Fill();
  Focus(this);
  Modal(true, this);
}

// Away from a headquarters, or with fewer than four pages, it returns before clearing, so the grid
// keeps what it had. Otherwise the pages are emptied first, so a repeated call does not list items
// twice.
void Tvex_ZoneCompound::Fill() {
  const int32_t z = OwnHeadquarters();
  if (z < 1 || ItemGrid->PageCells.size() < 4)
    return;
  ItemGrid->PageCells[0].clear();
  ItemGrid->PageCells[2].clear();
  ItemGrid->PageCells[1].clear();
  ItemGrid->PageCells[3].clear();
  if (!zu_Role)
    return;
  const auto take = [this](int32_t bag, int32_t page, uint16_t wanted) {
    // The used count is capped at kBagEntries so that an oversized count cannot read past the bag.
    const int32_t used = std::min<int32_t>(zu_Role->UsedCount[bag], kBagEntries);
    for (int32_t i = 0; i < used; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[bag][i];
      // The zero test keeps empty entries out when wanted is 0, the result for a headquarters
      // outside 1 to 8.
      if (e.ItemId != 0 && e.ItemId == wanted)
        ItemGrid->PutItemInPage(page, e.ItemId, e.Value, e.Extra, e.State);
    }
  };
  // Necklaces come from bag 2 and stones from bag 4, each onto the page of the same number, and
  // only the kind belonging to this headquarters.
  take(2, 2, HeadquartersNecklace(z));
  take(4, 4, HeadquartersStone(z));
}

// Checks the id against the whole necklace range, not just the local kind. A refused item leaves
// the earlier choice in place; an accepted one replaces it.
bool Tvex_ZoneCompound::NecklaceDropped(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (!WorkshopIsNecklace(itemId)) {
    WorkshopNote("属性不合");
    return false;
  }
  Necklace = TChosen{itemId, value, quality, 0};
  return true;
}

bool Tvex_ZoneCompound::StoneDropped(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (!WorkshopIsStone(itemId)) {
    WorkshopNote("属性不合");
    return false;
  }
  Stone = TChosen{itemId, value, quality, 0};
  return true;
}

// The record and the slot's cell are cleared together; otherwise Confirm would still send an item
// that no longer lies in the slot. Items of other kinds are accepted without any effect here.
bool Tvex_ZoneCompound::ItemReturned(uint16_t itemId) {
  if (WorkshopIsNecklace(itemId)) {
    Necklace = TChosen{};
    if (NecklaceSlot)
      NecklaceSlot->EmptyCells();
  } else if (WorkshopIsStone(itemId)) {
    Stone = TChosen{};
    if (StoneSlot)
      StoneSlot->EmptyCells();
  }
  return true;
}

// Sends nothing unless both items are chosen, but closes the window either way.
void Tvex_ZoneCompound::Confirm() {
  if (Necklace.ItemId != 0 && Stone.ItemId != 0) {
    std::string r = Bytes({150, 200});
    // Necklace first, then stone, five bytes each: id and value low byte first, then quality. Id
    // 24036 goes out as 0xE4 0x5D, and the whole request is 12 bytes.
    for (const TChosen &c : {Necklace, Stone}) {
      r.push_back(static_cast<char>(c.ItemId & 0xFF));
      r.push_back(static_cast<char>(c.ItemId >> 8));
      r.push_back(static_cast<char>(c.Value & 0xFF));
      r.push_back(static_cast<char>(c.Value >> 8));
      r.push_back(static_cast<char>(c.Quality));
    }
    Queue(r);
  }
  Close();
}

// The pointer is reset before the deletion is queued, so the menu can open a fresh window while
// this one still waits to be freed.
void Tvex_ZoneCompound::Close() {
  if (vex_ZoneCompound == this)
    vex_ZoneCompound = nullptr;
  WorkshopFreeWindow(this);
}

void Tvex_ZoneCompound::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  ItemGrid->Paint();
  canvas.DrawPicture(Picture, true, Left, Top);
  canvas.DrawText(kFontLarge, Left + 132, Top + 58, 0, 0xFE04, 0, 180, 18, "属性升级", true);
  canvas.DrawText(kFontSmall, Left + 115, Top + 302, 0, 0x001F, 0, 180, 12, "项链", true);
  canvas.DrawText(kFontSmall, Left + 200, Top + 302, 0, 0x07E0, 0, 180, 12, "属性石", true);
}

void Tvex_ZoneCompound::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
