/*
 * Runs the window in which a player sets ship supplies row by row, then buys them or gives them to
 * another ship. Mode decides the payload layout, the limits and the message sent; in mode 3 the
 * rows count what is given away, not what is aboard. FillAndOpen loads the starting values, the
 * editors and buttons change the text, ClampRow pulls it back within limits, and Confirm sends the
 * increases. The editor texts are the live quantities, read back through Quantity. Rav_SeaSupply
 * holds the one current window, and CloseAndFree takes it down.
 */
#include "base/chat_out.h"
#include "base/pstring.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_invitmangetonship.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_addbutton.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/windows/trav_bonus.h"

namespace zu {

using namespace sailing;

std::unique_ptr<TRav_SeaSupply> Rav_SeaSupply;

// Indexed by row number, so entry 0 is unused. There is no entry for row 8, which exists only in
// mode 3, where no cost is worked out.
const std::array<uint16_t, 8> SupplyUnitPrices = {0, 10, 500, 200, 400, 600, 700, 800};

namespace {

// Rows count from 1, so entry 0 is filler. The three tables place the text, the editor and the
// buttons of the same row and have to change together.
constexpr std::array<int32_t, 9> kSupplyRowY = {0, 82, 117, 155, 190, 230, 265, 303, 337};
constexpr std::array<int32_t, 9> kSupplyEditorTop = {0, 81, 116, 154, 189, 230, 265, 303, 337};
constexpr std::array<int32_t, 9> kSupplyButtonTop = {0, 79, 116, 152, 190, 229, 265, 302, 338};

int32_t PendingValue() { return zu_CommandForm ? zu_CommandForm->PendingShipValue : 0; }
void SetPendingValue(int32_t v) {
  if (zu_CommandForm)
    zu_CommandForm->PendingShipValue = v;
}
uint8_t PanelShipKind() { return Rav_CtrlBoat ? Rav_CtrlBoat->ShipKind : 0; }
// Zero-based: slot 0 limits row 1, slot 1 limits row 2, and slot 2 is the room that rows 3 to 7
// share.
int32_t PanelCapacity(std::size_t i) { return Rav_CtrlBoat ? Rav_CtrlBoat->CapacitySums[i] : 0; }
std::string SupplyName(int32_t row) {
  return row >= 1 && row <= 8 ? SupplyItemNames[static_cast<std::size_t>(row)] : std::string();
}

} // namespace

// An earlier window is closed before its pointer is replaced, because plain assignment would
// delete it without the hide and queue steps of CloseAndFree.
void OpenSeaSupply(uint8_t mode, const std::string &payload) {
  TRav_SeaSupply::CloseAndFree();
  Rav_SeaSupply = std::make_unique<TRav_SeaSupply>(mode);
  formkit::Register(Rav_SeaSupply.get());
  Rav_SeaSupply->FillAndOpen(payload);
}

TRav_SeaSupply::TRav_SeaSupply(uint8_t mode) : Mode(mode), RowCount(mode == 3 ? 8 : 7) {
  SetBounds(200, 25, 399, 507);
  SetBorderWidth(0);
  background_ = Canvas().PictureIndex("seaf10");
  Picture = background_;
  for (int32_t i = 1; i <= RowCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    auto *e = formkit::MakeEditor<TRav_Editor>(this, 170, kSupplyEditorTop[k], 64, 18, "", 7);
    e->Picture = -1;
    e->ID = i;
    // The press makes this the edited row of the supply window in use.
    e->OnPressed = [this](int32_t id) {
      if (Rav_SeaSupply.get() == this)
        EditorClicked(id);
    };
    e->SetText("0");
    e->SetVisible(true);
    Editors[k] = e;
    auto *plus = formkit::MakeButton<Tzu_AddButton>(this, 244, kSupplyButtonTop[k], 15, 15, "seaf13");
    plus->ID = i;
    plus->OnClick = [this, i] { Increase(i); };
    plus->SetVisible(true);
    PlusButtons[k] = plus;
    auto *minus = formkit::MakeButton<Tzu_AddButton>(this, 263, kSupplyButtonTop[k], 15, 15, "seaf14");
    minus->ID = i;
    minus->OnClick = [this, i] { Decrease(i); };
    minus->SetVisible(true);
    MinusButtons[k] = minus;
  }
  OkButton = formkit::MakeButton<Tzu_Button>(this, 115, 387, 64, 28, "seaf11");
  OkButton->OnClick = [this] { Confirm(); };
  OkButton->SetVisible(true);
  ResetButton = formkit::MakeButton<Tzu_Button>(this, 225, 387, 64, 28, "seaf12");
  ResetButton->OnClick = [this] { ResetQuantities(); };
  ResetButton->SetVisible(true);
  // Mode 1 has no close button, so the player leaves through OK, and Finish then moves on to the
  // next step of sailing out.
  if (Mode != 1) {
    CloseButton = new Tzu_CloseButton(this);
    CloseButton->SetBounds(317, 5, 23, 23);
    CloseButton->Picture = Canvas().PictureIndex("seaf20");
    CloseButton->HideOwnerOnRelease = false;
    CloseButton->OnClick = [this] { Finish(); };
  }
  Enabled = true;
  SetVisible(true);
}

TRav_SeaSupply::~TRav_SeaSupply() = default;

// Blank or non-numeric text counts as 0, and so does a row whose editor is null. A row beyond the
// array makes at() throw.
int32_t TRav_SeaSupply::Quantity(int32_t row) const {
  const TRav_Editor *e = Editors.at(static_cast<std::size_t>(row));
  return e ? StrToIntDef(Trim(e->Text), 0) : 0;
}

void TRav_SeaSupply::SetQuantity(int32_t row, int32_t value) {
  if (TRav_Editor *e = Editors.at(static_cast<std::size_t>(row)))
    e->SetText(IntToStr(value));
}

int32_t TRav_SeaSupply::PanelQuantity(int32_t row) const {
  if (!Rav_CtrlBoat)
    return 0;
  if (row == 1)
    return Rav_CtrlBoat->Provisions;
  if (row == 2)
    return Rav_CtrlBoat->Sailors;
  // Rows 3 to 8 map to Ammunition 1 to 6, so row 5 reads Ammunition[3].
  return row >= 3 && row <= 8 ? Rav_CtrlBoat->Ammunition[row - 2] : 0;
}

// Ammunition rows share one room, so the first non-zero limit among rows 3 to 7 stands for all of
// them. Limits of 0, 0, 300, 300, 0 give 300; if all are 0 the room is 0.
void TRav_SeaSupply::SetAmmunitionRoom() {
  AmmunitionRoom = 0;
  for (int32_t i = 3; i <= 7; ++i)
    if (Limit[static_cast<std::size_t>(i)] != 0) {
      AmmunitionRoom = Limit[static_cast<std::size_t>(i)];
      return;
    }
}

// Mode 4 takes its start values from Rav_CtrlBoat and ignores the payload. The other modes read
// records of an item byte and one 16-bit value (mode 1, 3 bytes) or two (modes 2 and 3, 5 bytes).
// A tail shorter than a record is left unread, and an item outside 1 to 8 ends the reading.
void TRav_SeaSupply::FillAndOpen(const std::string &payload) {
  ByteReader r(payload);
  if (Mode == 4) {
    for (int32_t i = 1; i <= 7; ++i) {
      const auto k = static_cast<std::size_t>(i);
      BaseQuantity[k] = PanelQuantity(i);
      PreviousQuantity[k] = static_cast<uint16_t>(BaseQuantity[k]);
      SetQuantity(i, BaseQuantity[k]);
    }
  } else {
    const std::size_t size = Mode == 1 ? 3 : 5;
    while (r.remaining() >= size) {
      const uint8_t item = r.u8();
      const uint16_t first = r.u16();
      const uint16_t second = Mode == 1 ? 0 : r.u16();
      if (item < 1 || item > 8)
        break;
      const auto k = static_cast<std::size_t>(item);
      // Aid starts from zero, so these values go into the limits and base only and the editors
      // keep their "0".
      if (Mode == 3) {
        Limit[k] = first;
        BaseQuantity[k] = second;
        continue;
      }
      // These modes have seven rows, so item 8 has no editor to fill. Its bytes are already
      // consumed, which keeps the next record aligned.
      if (item == 8)
        continue;
      const uint16_t quantity = Mode == 1 ? first : second;
      if (Mode == 2)
        Limit[k] = first;
      BaseQuantity[k] = quantity;
      PreviousQuantity[k] = quantity;
      SetQuantity(item, quantity);
    }
    if (Mode == 3)
      for (int32_t i = 1; i <= 8; ++i)
        OwnRemaining[static_cast<std::size_t>(i)] = PanelQuantity(i);
    if (Mode == 2 || Mode == 3)
      SetAmmunitionRoom();
  }
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Empty text is not a number here, and a sign or a space also fails, so the buttons put such a row
// back to 0 before any arithmetic.
bool TRav_SeaSupply::IsDigits(const std::string &text) {
  if (text.empty())
    return false;
  for (char c : text)
    if (c < '0' || c > '9')
      return false;
  return true;
}

// A ship kind outside 1 to 8 has a minimum of 0. Returning true means the player has already been
// told why.
bool TRav_SeaSupply::LacksSailors(int32_t count) {
  const uint8_t kind = PanelShipKind();
  const int32_t minimum = kind >= 1 && kind <= 8 ? ShipMinSailors[kind] : 0;
  if (count >= minimum)
    return false;
  SystemNote("水手数不足(或水手室不够)，最小需要" + IntToStr(minimum));
  return true;
}

// Holding the plus button at a limit would repeat the same line, so a row stays silent until a
// different row has warned.
void TRav_SeaSupply::WarnOnce(int32_t row, const std::string &line) {
  if (row == LastWarnedRow)
    return;
  LastWarnedRow = static_cast<uint8_t>(row);
  SystemNote(line);
}

int32_t TRav_SeaSupply::SumOtherAmmunition(int32_t row, int32_t last) const {
  int32_t sum = 0;
  for (int32_t j = 3; j <= last; ++j)
    if (j != row)
      sum += Quantity(j);
  return sum;
}

// Typed text is not checked while it is entered. Pressing another row clamps the one just left,
// and Confirm clamps the last one, which no further press would reach.
void TRav_SeaSupply::EditorClicked(int32_t row) {
  if (LastEditedRow >= 1 && LastEditedRow != row)
    ClampRow(LastEditedRow);
  LastEditedRow = row;
}

// Outside mode 3 a row stays between its base quantity and the room left, since goods already
// aboard cannot be taken off here. In mode 3 the amount is checked against the other ship's room
// first and then against the own stock.
void TRav_SeaSupply::ClampRow(int32_t i) {
  if (i < 1 || i > RowCount)
    return;
  const auto k = static_cast<std::size_t>(i);
  if (Trim(Editors[k]->Text).empty())
    SetQuantity(i, 0);
  const int32_t q = Quantity(i);
  const std::string name = SupplyName(i);
  const int32_t base = BaseQuantity[k];
  if (Mode != 3) {
    if (q < base) {
      SetQuantity(i, base);
      return;
    }
    if (i <= 2) {
      const int32_t cap = Mode == 2 ? Limit[k] : PanelCapacity(i == 1 ? 0 : 1);
      if (q > cap) {
        // The base wins over a smaller cap, so a ship already above its limit keeps what it has.
        SetQuantity(i, cap < base ? base : cap);
        WarnOnce(i, name + "已超载，上限是" + IntToStr(cap));
      }
      return;
    }
    const int32_t room = Mode == 2 ? AmmunitionRoom : PanelCapacity(2);
    // With a room of 500 and 460 in the other ammunition rows, 40 is left, so an entry of 60 drops
    // to 40, or to the base if that is higher.
    const int32_t free = room - SumOtherAmmunition(i, 7);
    if (q > free) {
      SetQuantity(i, free < base ? base : free);
      WarnOnce(i, name + "已超载，弹药室总置入量是" + IntToStr(room));
    }
    return;
  }
  // Aid: what the other ship can take, and what the own ship has.
  const int32_t own = PanelQuantity(i);
  if (i <= 2) {
    // With a limit of 300 and 220 aboard the other ship, 80 fits. Asking for 100 resets the row to
    // 0 and shows the full own stock again.
    const int32_t room = Limit[k] - base;
    if (q > room) {
      SetQuantity(i, 0);
      OwnRemaining[k] = own;
      SystemNote("援助" + name + "，已超载对方能容纳的最大量");
    } else if (q > own) {
      SetQuantity(i, OwnRemaining[k]);
      OwnRemaining[k] = 0;
      SystemNote("援助" + name + "，已超载我方的最大量");
    } else {
      OwnRemaining[k] = own - q;
    }
    return;
  }
  const int32_t free = AmmunitionRoom - SumOtherAmmunition(i, 8);
  if (q > free) {
    SetQuantity(i, 0);
    OwnRemaining[k] = own;
    SystemNote("援助" + name + "已超载，上限是" + IntToStr(free));
  } else if (q > own) {
    SetQuantity(i, OwnRemaining[k]);
    OwnRemaining[k] = 0;
    SystemNote("援助" + name + "超过我方物资数量");
  } else {
    OwnRemaining[k] = own - q;
  }
}

void TRav_SeaSupply::Increase(int32_t i) {
  if (i < 1 || i > RowCount)
    return;
  if (i >= 3 && i <= 7 && (PendingValue() == 7 || (Rav_CtrlBoat && PanelShipKind() == 7))) {
    SystemNote("幽灵船不能补给弹药");
    return;
  }
  if (i >= 3 && i <= 7 && Rav_CtrlBoat && PanelShipKind() == 8) {
    SystemNote("爆炸船不能补给弹药");
    return;
  }
  if (!IsDigits(Editors[static_cast<std::size_t>(i)]->Text)) {
    SetQuantity(i, 0);
    return;
  }
  // Adding first and clamping after lets a large step land exactly on the limit: in mode 2 with a
  // limit of 250, 200 becomes 300 and then 250.
  SetQuantity(i, Quantity(i) + (i <= 2 ? 100 : 10));
  ClampRow(i);
}

void TRav_SeaSupply::Decrease(int32_t i) {
  if (i < 1 || i > RowCount)
    return;
  const auto k = static_cast<std::size_t>(i);
  const std::string &text = Editors[k]->Text;
  if (text == "0")
    return;
  if (!IsDigits(text)) {
    SetQuantity(i, 0);
    return;
  }
  const int32_t q = Quantity(i);
  // Steps of 10 are used while they stay at or above the floor, then steps of 1. From 38 with a
  // floor of 25 the row goes 28, 27, 26, 25 and stops.
  const int32_t floor = Mode == 3 ? 0 : BaseQuantity[k];
  int32_t next = q;
  if (q - 10 >= floor)
    next = q - 10;
  else if (q - 1 >= floor)
    next = q - 1;
  if (next == q)
    return;
  SetQuantity(i, next);
  // This path does not go through ClampRow, so the own remainder is brought up to date here.
  if (Mode == 3)
    OwnRemaining[k] = PanelQuantity(i) - next;
}

void TRav_SeaSupply::ResetQuantities() {
  for (int32_t i = 1; i <= RowCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (Mode == 3) {
      SetQuantity(i, 0);
      OwnRemaining[k] = PanelQuantity(i);
    } else {
      SetQuantity(i, BaseQuantity[k]);
    }
  }
}

// Checks come before sending, and a failed one closes through CloseAndFree instead of Finish, so
// mode 1 does not go on towards sailing.
void TRav_SeaSupply::Confirm() {
  if (LastEditedRow >= 1)
    ClampRow(LastEditedRow);
  int32_t zeros = 0;
  int64_t cost = 0;
  std::string data;
  for (int32_t i = 1; i <= RowCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (Trim(Editors[k]->Text).empty())
      SetQuantity(i, 0);
    if (Editors[k]->Text == "0")
      ++zeros;
    // Only the difference is charged and sent: row 3 raised from 30 to 50 costs 20 * 200 = 4000
    // and adds the row byte and a 16-bit 20.
    const int32_t d = Quantity(i) - PreviousQuantity[k];
    if (RowCount == 7)
      cost += static_cast<int64_t>(d) * SupplyUnitPrices[k];
    if (d > 0)
      data += U8(i) + U16(d);
  }
  if (Mode != 3 && static_cast<int64_t>(OwnMoney()) < cost) {
    SystemNote("钱不够");
    if (Mode == 1)
      SendShip(18, U8(2));
    CloseAndFree();
    return;
  }
  if ((Mode == 1 || Mode == 4) && LacksSailors(Quantity(2))) {
    if (Mode == 1)
      SendShip(18, U8(2));
    CloseAndFree();
    return;
  }
  if (!data.empty()) {
    if (Mode == 1 || Mode == 4) {
      SendShip(21, data);
    } else if (Mode == 2) {
      SendShip(26, data);
    } else {
      // The pending value has to be read before Finish, because CloseAndFree clears it.
      SendShip(44, I32(PendingValue()) + data);
      SetPendingValue(0);
    }
    Finish();
    return;
  }
  if (zeros == 7 && Mode != 3 && zu_OKCancelForm) {
    // The answer arrives later, when the window may be gone, so the callback looks it up again
    // instead of capturing this.
    zu_OKCancelForm->AskWithTag(0, "倘若不补给任何物资，船身会动不了，确定不补给吗？", [](bool ok, int32_t tag) {
      if (Rav_SeaSupply)
        Rav_SeaSupply->OnNoSupplyAnswer(ok, tag);
    });
    return;
  }
  Finish();
}

void TRav_SeaSupply::OnNoSupplyAnswer(bool ok, int32_t) {
  if (ok)
    Finish();
  else
    formkit::Modal(true, this);
}

// Mode and ship kind are copied first because the window must not be touched after CloseAndFree.
// Callers return straight after Finish for the same reason.
void TRav_SeaSupply::Finish() {
  const uint8_t mode = Mode;
  const uint8_t kind = PanelShipKind();
  CloseAndFree(); // frees this window
  if (mode != 1)
    return;
  if (kind != 1 && kind != 8) {
    OpenInvitManGetOnShip();
    return;
  }
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(927, "确定要出海吗？", [](bool yes, int32_t) {
      if (Rav_BoatManager)
        Rav_BoatManager->AnswerSetSail(yes);
    });
}

// The pending value is cleared before the null test, so opening a window resets it too. Releasing
// the pointer first makes a second call harmless, and QueueFree is used because the call can come
// from one of the window's own buttons.
void TRav_SeaSupply::CloseAndFree() {
  SetPendingValue(0);
  if (!Rav_SeaSupply)
    return;
  TRav_SeaSupply *w = Rav_SeaSupply.release();
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::QueueFree(w);
}

void TRav_SeaSupply::Paint() {
  Canvas().DrawPicture(background_, true, Left, Top);
  formkit::PutText(kFontSmall, Left + 65, Top + 59, 0, 0x07FF, 0, 64, 18, "补给品");
  if (Mode == 3) {
    formkit::PutText(kFontSmall, Left + 170, Top + 59, 0, 0x07FF, 0, 64, 18, "援助数量");
    formkit::PutText(kFontSmall, Left + 290, Top + 59, 0, 0x07FF, 0, 64, 18, "我船数量");
  } else {
    formkit::PutText(kFontSmall, Left + 180, Top + 59, 0, 0x07FF, 0, 64, 18, "数  量");
    formkit::PutText(kFontSmall, Left + 300, Top + 59, 0, 0x07FF, 0, 48, 18, "价  格");
  }
  for (int32_t i = 1; i <= RowCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int32_t y = Top + kSupplyRowY[k];
    formkit::PutText(kFontSmall, Left + 57, y, 0, 0xFFFF, 0, 64, 18, SupplyName(i));
    // The last column is worked out from the editor text at each paint, so it follows typing
    // before any clamp. It shows the own remainder in mode 3 and the price of the added goods
    // otherwise.
    const int64_t fourth =
        Mode == 3 ? OwnRemaining[k] : static_cast<int64_t>(Quantity(i) - PreviousQuantity[k]) * SupplyUnitPrices[k];
    formkit::PutText(kFontSmall, Left + 295, y, 0, 0xF800, 0, 64, 18, std::to_string(fourth));
  }
}

void TRav_SeaSupply::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
