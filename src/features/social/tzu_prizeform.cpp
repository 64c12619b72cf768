/*
 * Lets a top-three player rank three catalogue items by dragging icons and sends their ids in
 * place order. OnTournamentPrizes is the way in: it turns refusals into notes, or else makes the
 * window, empties its cells and has ShowPrizes fill the three places first and the grid with what
 * is left. From then on the cells hold the choice: a drop swaps two cells, so no item is doubled
 * or lost, and ConfirmClick reads the places. ClearCells has to run before ShowPrizes, which
 * writes only the cells it has an item for.
 */
#include "features/social/tzu_prizeform.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"

namespace zu {

// clang-format off
const std::array<std::array<uint16_t, 30>, 3> PrizeCatalogue = {{
    {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137},
    {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135},
    {12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
     14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847},
}};
// clang-format on

Tzu_PrizeForm *zu_PrizeForm = nullptr;

namespace {

using namespace formkit;

constexpr int32_t kPzOffered = 15;

} // namespace

bool InPrizeCatalogue(uint16_t itemId) {
  // Short catalogue rows are padded with 0, so without this test id 0 would be found.
  if (itemId == 0)
    return false;
  for (const auto &cls : PrizeCatalogue)
    if (std::find(cls.begin(), cls.end(), itemId) != cls.end())
      return true;
  return false;
}

// ---- Tzu_PrizeImage ----

Tzu_PrizeImage::Tzu_PrizeImage(Tzu_GrBasic *owner) : Tzu_Image(owner) {}

void Tzu_PrizeImage::PaintIcon(bool whileDragged) {
  if (ItemId == 0 || (Dragging && !whileDragged))
    return;
  const TRect r = ScreenRect();
  GuiCanvas().DrawItemIcon(r.Left, r.Top, true, ItemId);
  if (Hover.Due(false)) {
    const auto id = static_cast<uint16_t>(ItemId);
    int32_t extra = 0;
    // The table record is read only for an id with a nonzero index; any other id shows its tooltip
    // with 0 here.
    if (ItemIndexOf(id) != 0)
      extra = ItemRecordOf(id).u8(173);
    ShowItemInfo(id, 0, static_cast<uint8_t>(extra), r.Left, r.Top, -1);
  }
}

void Tzu_PrizeImage::Paint() { PaintIcon(false); }

void Tzu_PrizeImage::Render(Tzu_MenuHandler &handler) {
  // ShowPrizes and SwapCells change ItemId alone, so Picture is brought into step before the base
  // class uses it; LeftDown does the same.
  Picture = ItemId;
  Tzu_Image::Render(handler);
}

void Tzu_PrizeImage::MouseEnter() { Hover.Enter(); }

void Tzu_PrizeImage::MouseLeave() { Hover.Leave(); }

void Tzu_PrizeImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  Picture = ItemId;
  Tzu_Image::LeftDown(shift, x, y);
  // A press ends the hover, so the tooltip does not go on counting through a drag.
  Hover.hovering = false;
}

void Tzu_OrderImage::Paint() {
  // An item id written straight into the cell is enough to make it count as filled; an id of 0
  // leaves Empty as it was.
  if (ItemId != 0)
    Empty = false;
  PaintIcon(true);
}

// ---- Tzu_PrizeForm ----

Tzu_PrizeForm::Tzu_PrizeForm() {
  SetBounds(140, 60, 511, 413);
  Picture = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "gif001s" : "gif001");
  const auto drop = [this](Tzu_Image *dragged, TObject *target) { SwapCells(dragged, target); };
  for (int32_t c = 0; c < 6; ++c)
    for (int32_t r = 0; r < 3; ++r) {
      // Cells are stored column by column: column 2, row 1 is Cells[7] and stands at (208, 131).
      auto *cell = new Tzu_PrizeImage(this);
      cell->SetBounds(128 + 40 * c, 91 + 40 * r, 36, 36);
      Cells[3 * c + r] = cell;
    }
  for (int32_t p = 0; p < 3; ++p) {
    auto *cell = new Tzu_PrizeImage(this);
    cell->SetBounds(118 + 40 * p, 275, 36, 36);
    Cells[kChosenFirst + p] = cell;
  }
  for (Tzu_PrizeImage *cell : Cells)
    cell->OnDrop = drop;
  Thumb = new Tzu_ScrollButton(this);
  Thumb->SetBounds(369, 115, 24, 20);
  Thumb->Picture = GuiCanvas().PictureIndex("scr003");
  Thumb->Axis = 1;
  // Equal ends leave the thumb no travel; the 15 offered items fit the 18 grid cells.
  Thumb->SetMinPos(115);
  Thumb->SetMaxPos(115);
  UpButton = MakeButton<Tzu_Button>(this, 373, 91, 16, 18, "gif004");
  DownButton = MakeButton<Tzu_Button>(this, 373, 192, 16, 18, "gif005");
  OkButton = MakeButton<Tzu_Button>(this, 102, 337, 97, 30, "gif002");
  OkButton->OnClick = [this] { ConfirmClick(); };
  CancelButton = MakeButton<Tzu_ModalButton>(this, 316, 337, 97, 30, "gif003");
  // Runs after the widgets are made, since it reaches only the children that exist by now.
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
  ClearCells();
}

Tzu_PrizeForm::~Tzu_PrizeForm() {
  // The global is cleared only when it names this very window, so another instance's pointer
  // survives.
  if (zu_PrizeForm == this)
    zu_PrizeForm = nullptr;
}

// An id of 0 and the empty flag go together; SwapCells and ShowPrizes keep the two in step as
// well.
void Tzu_PrizeForm::ClearCells() {
  for (Tzu_PrizeImage *cell : Cells) {
    cell->ItemId = 0;
    cell->SetEmpty(true);
  }
}

// Places keep the order of ids. For class 1 and ids {12021, 12020}, place 0 gets 12021, place 1
// gets 12020, place 2 stays empty and the grid begins with 11025.
void Tzu_PrizeForm::ShowPrizes(const std::vector<uint16_t> &ids, int32_t cls) {
  if (cls < 1 || cls > 3)
    return;
  const auto &entries = PrizeCatalogue[static_cast<std::size_t>(cls - 1)];
  std::array<bool, kPzOffered> used{};
  int32_t place = 0;
  // With no choice yet, the first three catalogue entries are proposed.
  if (ids.empty()) {
    for (; place < 3; ++place) {
      Place(place)->ItemId = entries[place];
      used[place] = true;
    }
  } else {
    for (uint16_t id : ids) {
      if (place >= 3)
        break;
      for (int32_t e = 0; e < kPzOffered; ++e)
        if (!used[e] && entries[e] == id && id != 0) {
          used[e] = true;
          Place(place++)->ItemId = id;
          break;
        }
    }
  }
  int32_t cell = 0;
  for (int32_t e = 0; e < kPzOffered && cell < kGridCells; ++e) {
    if (used[e] || entries[e] == 0)
      continue;
    // The grid fills row by row although Cells is stored by column: cell 7 is column 1, row 1,
    // which is Cells[4].
    GridCell(cell % 6, cell / 6)->ItemId = entries[e];
    ++cell;
  }
  // The flags come last because the steps above set ids only.
  for (Tzu_PrizeImage *c : Cells)
    c->SetEmpty(c->ItemId == 0);
}

void Tzu_PrizeForm::SwapCells(Tzu_Image *dragged, TObject *target) {
  auto *from = dynamic_cast<Tzu_PrizeImage *>(dragged);
  auto *to = dynamic_cast<Tzu_PrizeImage *>(target);
  // A drop on anything but another prize cell changes nothing. A drop on an empty cell moves the
  // item, as the 0 and the empty flag travel back.
  if (!from || !to || from == to)
    return;
  std::swap(from->ItemId, to->ItemId);
  const bool e = from->Empty;
  from->SetEmpty(to->Empty);
  to->SetEmpty(e);
}

void Tzu_PrizeForm::ConfirmClick() {
  // One unfilled place stops the order, so what is sent is always three ids.
  for (int32_t p = 0; p < 3; ++p)
    if (Place(p)->Empty || Place(p)->ItemId == 0) {
      SystemNote("请设定前三顺位奖品");
      return;
    }
  std::string data;
  // Two bytes each, low byte first: 12020 goes out as F4 2E.
  for (int32_t p = 0; p < 3; ++p)
    PutU16LE(data, static_cast<uint16_t>(Place(p)->ItemId));
  if (zu_MsgSender)
    zu_MsgSender->SendContestCommand(6, data);
  QueueHide(this);
}

void Tzu_PrizeForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tzu_PrizeForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OnTournamentPrizes(uint8_t cls, uint8_t result, const std::vector<uint16_t> &ids) {
  if (result == 9) {
    SystemNote("选择奖品之时限已过");
    return;
  }
  if (result == 10) {
    SystemNote("你不是前三名");
    return;
  }
  // A class without a catalogue has nothing to offer.
  if (cls < 1 || cls > 3)
    return;
  // EnsureWindow leaves the window in the global, which the next two lines rely on.
  formkit::EnsureWindow(zu_PrizeForm).ClearCells();
  zu_PrizeForm->ShowPrizes(ids, cls);
  Focus(zu_PrizeForm);
}

} // namespace zu
