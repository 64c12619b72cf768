/*
 * Shows the harbour menus: the shipyard's choices, a harbour's choices, or the list of ships for
 * sale, selected by Kind. OpenHarbourMenu builds and registers the window, and FillAndOpen fills
 * the rows and takes the modal lock. A click goes from LeftDown through IndexAt to one of the Act
 * methods, which send a ship command or open a further window. For the sale list Entries and
 * SaleRows run in parallel, so both must change together. CloseAndFree empties the global pointer
 * first and queues the window for freeing, so it can be called from the window's own handlers.
 */
#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listwindow.h"
#include "hud/system/zu_formkit.h"
#include "text/typed_text.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

using namespace sailing;

std::unique_ptr<TRav_MainSelForm> Rav_MainSelForm;

namespace {

// Indexed by harbour type. Entry 0 is not used, as the constructor gives types outside 1 to 5 a
// pitch of 21.
constexpr uint8_t kHarbourRowPitch[6] = {0, 21, 63, 47, 95, 38};

// While no check is installed in the stage links, names are refused rather than let through.
bool AcceptableShipName(const std::string &text) {
  return StageLinks().isAcceptableName && StageLinks().isAcceptableName(text);
}

// Reads one sale record; false (nothing read) for a malformed one.
bool ReadSaleRecord(ByteReader &r, TRav_SaleRow &row) {
  // The reads must keep the order of the record, and the length byte must come right before the
  // name. After a false result the row may be partly filled, so both callers drop it.
  row.ShipByte = r.u8();
  row.Kind = r.u8();
  row.Price = r.i32();
  const uint8_t n = r.u8();
  row.Name = r.bytes(n);
  return r.ok() && row.Kind >= 1 && row.Kind <= 8 && row.Price >= 0;
}

} // namespace

void OpenHarbourMenu(uint8_t kind, uint8_t harbourType, const std::string &payload) {
  // A second menu closes the first, so its modal lock and registration go
  // with it.
  TRav_MainSelForm::CloseAndFree();
  Rav_MainSelForm = std::make_unique<TRav_MainSelForm>(kind, harbourType);
  formkit::Register(Rav_MainSelForm.get());
  Rav_MainSelForm->FillAndOpen(payload);
}

// Gives types 2 to 5. Type 1, which makes a sale list clickable, does not come from here.
uint8_t TRav_MainSelForm::HarbourTypeOfCommand(int32_t command, int32_t scene) {
  if (command == 63)
    return 2;
  if (command == 69)
    return 4;
  return scene == 66 ? 5 : 3;
}

TRav_MainSelForm::TRav_MainSelForm(uint8_t kind, uint8_t harbourType) : Kind(kind), HarbourType(harbourType) {
  SetBorderWidth(0);
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = Canvas().PictureIndex("cls002");
  // The button must not hide the window itself, because CloseAndFree does that and also lifts the
  // modal lock.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseAndFree(); };
  const char *background = kind == 1 ? "seaf01" : kind == 2 ? "seaf06" : "seaf17";
  if (kind == 3) {
    SetBounds(280, 15, 399, 507);
    CloseButton->SetBounds(296, 1, 23, 23);
    CloseButton->Picture = Canvas().PictureIndex("seaf20");
    NormalColour = 0xFFFF;
    ScrollBar = new TRav_ScrollBar(this);
    ScrollBar->RowHeight = 21;
    ScrollBar->SetBounds(360, 87, 15, 360);
    ScrollBar->PlaceUpButton(360, 87, 15, 15);
    ScrollBar->PlaceDownButton(360, 432, 15, 15);
    ScrollBar->PlaceThumb(360, 102, 15, 15);
    // Must fit the pitch of 21: 16 rows from offset 100 end at 431, level with the top of the down
    // button at 432.
    ScrollBar->VisibleRows = 16;
    ScrollBar->SetUpButtonPicture("cwugon22");
    ScrollBar->SetDownButtonPicture("cwugon23");
    ScrollBar->SetThumbPicture("cwugon24");
    ScrollBar->SetVisibleAll(true);
  } else {
    SetBounds(280, 45, 335, 436);
    CloseButton->SetBounds(296, 1, 23, 23);
    CloseButton->Picture = Canvas().PictureIndex("seaf08");
    NormalColour = kind == 1 ? 0x001F : 0x07FF;
  }
  background_ = Canvas().PictureIndex(background);
  Picture = background_;
  // A shipyard of type 2 gets a pitch of 63, so its three rows start at offsets 135, 198 and 261.
  RowPitch = harbourType >= 1 && harbourType <= 5 ? kHarbourRowPitch[harbourType] : 21;
  RowTop = kind == 3 ? 100 : 135;
  Enabled = true;
  SetVisible(true);
}

TRav_MainSelForm::~TRav_MainSelForm() = default;

// The name is padded to 16 bytes, and ActSaleRow cuts the name out of the row by that width.
// Change both together.
std::string TRav_MainSelForm::SaleRowText(const TRav_SaleRow &row) {
  return Format("%-16s", row.Name) + "  " + Format("%-10s", ShipKindName(row.Kind)) +
         Format("%10s", IntToStr(row.Price));
}

// The menu texts serve as keys too: ActShipyard and ActHarbour compare them literally, inner
// spaces included. A harbour type without a branch opens an empty menu.
void TRav_MainSelForm::FillAndOpen(const std::string &payload) {
  Entries.clear();
  SaleRows.clear();
  if (Kind == 1) {
    Entries = {"造 新 船", "改    造", "修    理"};
  } else if (Kind == 2) {
    if (HarbourType == 3)
      Entries = {"领船出海", "买    船", "卖    船", "补    给"};
    else if (HarbourType == 4)
      Entries = {"补    给", "修    理"};
    else if (HarbourType == 5)
      Entries = {"领船出海", "买    船", "卖    船", "补    给", "寄卖船只"};
  } else if (Kind == 3) {
    // A malformed record ends the list: what came before it stays.
    ByteReader r(payload);
    while (r.remaining() > 0) {
      TRav_SaleRow row;
      if (!ReadSaleRecord(r, row))
        break;
      // The text is made before the row is moved, since the move may empty the row's name.
      Entries.push_back(SaleRowText(row));
      SaleRows.push_back(std::move(row));
    }
    if (ScrollBar)
      ScrollBar->SetItemCount(static_cast<int32_t>(Entries.size()));
    PartTable = LoadShipPartFile();
  }
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TRav_MainSelForm::AddSaleRecord(const std::string &record) {
  if (Kind != 3)
    return;
  ByteReader r(record);
  TRav_SaleRow row;
  if (!ReadSaleRecord(r, row))
    return;
  Entries.push_back(SaleRowText(row));
  SaleRows.push_back(std::move(row));
  if (ScrollBar)
    ScrollBar->SetItemCount(static_cast<int32_t>(Entries.size()));
}

void TRav_MainSelForm::RemoveSaleRecord(const std::string &data) {
  if (Kind != 3 || data.empty())
    return;
  const auto shipByte = static_cast<uint8_t>(data[0]);
  for (std::size_t i = 0; i < SaleRows.size(); ++i) {
    if (SaleRows[i].ShipByte != shipByte)
      continue;
    SaleRows.erase(SaleRows.begin() + static_cast<std::ptrdiff_t>(i));
    Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(i));
    // Keeps the selection on the same ship: with row 4 selected, removing row 2 makes it 3, and
    // removing row 4 itself clears it to -1. Only the first row with the ship byte goes.
    if (SelectedIndex == static_cast<int32_t>(i))
      SelectedIndex = -1;
    else if (SelectedIndex > static_cast<int32_t>(i))
      --SelectedIndex;
    if (ScrollBar)
      ScrollBar->SetItemCount(static_cast<int32_t>(Entries.size()));
    return;
  }
}

std::string TRav_MainSelForm::PartName(uint8_t code) const {
  for (const TShipPartRec &r : PartTable)
    if (r.Code == code)
      return r.Name;
  return {};
}

void TRav_MainSelForm::CloseAndFree() {
  if (!Rav_MainSelForm)
    return;
  // Releasing first makes a second call harmless and lets a new menu take the pointer at once. The
  // window is queued instead of deleted, because the caller may be one of its own methods.
  TRav_MainSelForm *w = Rav_MainSelForm.release();
  if (w->Kind == 3 && w->HarbourType == 1)
    SendShip(69, std::string());
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::QueueFree(w);
}

int32_t TRav_MainSelForm::FirstVisibleRow() const { return Kind == 3 && ScrollBar ? ScrollBar->FirstRow : 0; }

int32_t TRav_MainSelForm::VisibleRowCount() const {
  const int32_t rest = static_cast<int32_t>(Entries.size()) - FirstVisibleRow();
  if (Kind != 3)
    return static_cast<int32_t>(Entries.size());
  const int32_t shown = ScrollBar && ScrollBar->VisibleRows > 0 ? ScrollBar->VisibleRows : 16;
  // With 20 entries and the list scrolled to 10, ten rows remain. The lower bound covers a scroll
  // position past the end after rows were removed.
  return std::clamp(rest, 0, shown);
}

// Returns an index into Entries, with the scroll offset included, or -1. A row answers over 16
// pixels of its pitch, so the gap between rows hits nothing. In the sale list a click counts from
// offset 135, other queries from 40.
int32_t TRav_MainSelForm::IndexAt(int32_t x, int32_t y, bool click) const {
  int32_t found = -1;
  const int32_t first = FirstVisibleRow();
  for (int32_t i = 0; i < VisibleRowCount(); ++i) {
    const int32_t top = Top + RowTop + RowPitch * i;
    const bool hit = Kind == 3 ? Within(x, y, Left + (click ? 135 : 40), top, Left + 350, top + 16)
                               : Within(x, y, Left + 135, top, Left + 224, top + 16);
    if (hit)
      found = first + i;
  }
  return found;
}

void TRav_MainSelForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t index = IndexAt(x, y, true);
  // Set before the range check, so a click beside the rows clears the selection.
  SelectedIndex = index;
  if (index < 0 || index >= static_cast<int32_t>(Entries.size()))
    return;
  if (Kind == 3) {
    if (HarbourType == 1)
      ActSaleRow(index);
    return;
  }
  // Copied, because the Act methods close the window that owns Entries while they still need the
  // text.
  const std::string entry = Entries[static_cast<std::size_t>(index)];
  if (Kind == 1 && HarbourType == 2)
    ActShipyard(entry);
  else if (Kind == 2)
    ActHarbour(entry);
}

void TRav_MainSelForm::ActShipyard(const std::string &entry) {
  // After this the method uses only its argument and other windows, no members. Closing first also
  // lifts the menu's modal lock before the new window opens.
  CloseAndFree(); // frees this window
  if (entry == "造 新 船") {
    TRav_DoNewBoat::CloseAndFree();
    Rav_DoNewBoat = std::make_unique<TRav_DoNewBoat>(1);
    formkit::Register(Rav_DoNewBoat.get());
    Rav_DoNewBoat->FillAndOpen();
  } else if (entry == "改    造") {
    SendShip(9, std::string());
  } else if (entry == "修    理") {
    SendShip(22, std::string());
  }
}

void TRav_MainSelForm::ActHarbour(const std::string &entry) {
  if (HarbourType == 4) {
    if (entry == "补    给") {
      if (Rav_CtrlBoat)
        OpenSeaSupply(4, std::string());
      else
        SendShip(24, std::string());
    } else if (entry == "修    理") {
      SendShip(22, std::string());
    }
    CloseAndFree(); // frees this window
    return;
  }
  if (HarbourType != 3 && HarbourType != 5)
    return;
  if (entry == "领船出海") {
    // The first obstacle found gives the only note, and the command goes out when none applies.
    // The menu closes in either case.
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
    if (zu_Role && zu_Role->SelectedPet != 0)
      SystemNote("宠物不能带上船");
    else if (zu_Role && zu_Role->GetSelectedMercenaryId() != 0)
      SystemNote("佣兵不能带上船");
    else if (zu_Role && zu_Role->CarriesRestrictedGoods())
      SystemNote("运镖不能上船");
    else if (own && own->Horse)
      SystemNote("带马不能上船");
    else
      SendShip(11, std::string());
    CloseAndFree(); // frees this window
  } else if (entry == "买    船") {
    // Both conditions are tested before the name is asked for, and a refusal leaves the menu open.
    if (OwnMoney() < 200000) {
      SystemNote("钱不够");
    } else if (OwnBaseSkillLevel(10) < 5) {
      SystemNote("捕鱼技能不足");
    } else if (zu_TextInputForm) {
      // The answer comes later, when this menu may be gone, so the callback goes through the
      // global pointer instead of capturing the window.
      zu_TextInputForm->AskText("请输入船名", [](bool ok, const std::string &text) {
        if (Rav_MainSelForm)
          Rav_MainSelForm->OnShipNameEntered(ok, text);
      });
    }
  } else if (entry == "卖    船") {
    SendShip(27, std::string());
    CloseAndFree(); // frees this window
  } else if (entry == "补    给") {
    SendShip(24, std::string());
    CloseAndFree(); // frees this window
  } else if (entry == "寄卖船只" && HarbourType == 5) {
    // Closed before the list window opens, so lifting this menu's modal lock cannot touch the new
    // window.
    CloseAndFree(); // frees this window
    OpenListWindowForReply(255, 105, std::string());
  }
}

void TRav_MainSelForm::ActSaleRow(int32_t index) {
  // Needs an index valid in SaleRows, which holds because the sale list fills it in step with
  // Entries.
  const TRav_SaleRow &row = SaleRows[static_cast<std::size_t>(index)];
  ViewedShipByte = row.ShipByte;
  ViewedShipName = Trim(Entries[static_cast<std::size_t>(index)].substr(0, 16));
  SendShip(68, U8(row.ShipByte));
}

// The menu closes after a cancelled, refused or sent name alike.
void TRav_MainSelForm::OnShipNameEntered(bool ok, const std::string &text) {
  if (ok && !text.empty()) {
    if (AcceptableShipName(text))
      SendShip(51, TypedTextToServer(text, TypedTextForm::AsTyped));
    else
      SystemNote("请输入适当的文字");
  }
  CloseAndFree(); // frees this window
}

void TRav_MainSelForm::OnBoughtShipNamed(bool ok, const std::string &text) {
  if (!ok) {
    if (Rav_Form)
      formkit::Modal(true, Rav_Form);
    return;
  }
  if (Trim(text).empty())
    return;
  if (!AcceptableShipName(text)) {
    SystemNote("请输入适当的文字");
    return;
  }
  // The chosen row may have been removed while the name was typed. RemoveSaleRecord then leaves
  // -1, and nothing is bought.
  if (SelectedIndex < 0 || SelectedIndex >= static_cast<int32_t>(SaleRows.size()))
    return;
  const TRav_SaleRow &row = SaleRows[static_cast<std::size_t>(SelectedIndex)];
  // The old name carries its length, the new one does not and so must stay last, cut to 16 bytes.
  // The length fits one byte because it was read from one.
  SendShip(67, U8(row.ShipByte) + U8(static_cast<int32_t>(row.Name.size())) + row.Name + text.substr(0, 16));
  if (Rav_Form) {
    Rav_Form->CloseWindow();
    Rav_Form->CloseButton->Visible = true;
  }
  formkit::Modal(true, this);
}

void TRav_MainSelForm::Paint() {
  Canvas().DrawPicture(background_, true, Left, Top);
  if (Kind != 3)
    return;
  formkit::PutText(kFontSmall, Left + 40, Top + 60, 0, 0x07FF, 0, 200, 20, "船名");
  formkit::PutText(kFontSmall, Left + 182, Top + 60, 0, 0x07FF, 0, 200, 20, "等级");
  formkit::PutText(kFontSmall, Left + 310, Top + 60, 0, 0x07FF, 0, 200, 20, "价钱");
}

void TRav_MainSelForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t x = Kind == 3 ? Left + 40 : Left + 135;
  const int32_t width = Kind == 3 ? 350 : 144;
  const int32_t first = FirstVisibleRow();
  for (int32_t i = 0; i < VisibleRowCount(); ++i) {
    const int32_t index = first + i;
    const int32_t y = Top + RowTop + RowPitch * i;
    // The highlight follows the mouse from offset 40 in the sale list, wider than the area IndexAt
    // accepts for a click.
    const bool over = Kind == 3 ? Within(handler.MouseX, handler.MouseY, Left + 40, y, Left + 350, y + 16)
                                : Within(handler.MouseX, handler.MouseY, Left + 135, y, Left + 224, y + 16);
    const std::string &text = Entries[static_cast<std::size_t>(index)];
    if (over)
      formkit::PutText(kFontSmall, x, y, 0, HighlightFontColour, HighlightBackColour, width, 20, text);
    else
      formkit::PutText(kFontSmall, x, y, 0, NormalColour, 0, width, 20, text);
    if (index == SelectedIndex)
      formkit::PutText(kFontSmall, x, y, 0, HighlightFontColour, HighlightBackColour, width, 20, text);
  }
  // Set before the children are drawn, so a child that claims the hover in its own drawing has the
  // last word.
  if (Within(handler.MouseX, handler.MouseY, Left, Top, Left + Width, Top + Height))
    handler.Hover = this;
  RenderChildren(handler);
}

} // namespace zu
