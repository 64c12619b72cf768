// The sea-zone edit window: the stock of facility items, add and demolish
// modes, confirm and cancel.
#include <algorithm>
#include <cstdio>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/sea/tnal_seazoneedit.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "text/textmode.h"
#include "world/map/zu_mapctrl.h"

namespace zu {

TSea_Build *Sea_Build = nullptr;

namespace {

constexpr uint16_t kDarkBlue = 0x0015, kYellow = 0xFFE0, kWhite = 0xFFFF, kRed = 0xF800, kBlue = 0x001F;

// Picks the picture by text mode: with simplified text "org015" becomes "org015s".
std::string ModePicture(const char *name) { return IsSimplifiedText(false) ? std::string(name) + "s" : name; }

// "%-16s" then "%4s" of the count, in GBK bytes.
std::string RowText(const std::string &name, int32_t count) {
  // A name over 16 bytes is not cut but pushes the count to the right; snprintf ends the whole
  // line at 63 bytes.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%-16s%4s", name.c_str(), IntToStr(count).c_str());
  return buffer;
}

} // namespace

TSea_Build::TSea_Build() {
  SetBounds(520, 85, 260, 350);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("seaedit");
  ConfirmButton = formkit::MakeButton<Tzu_Button>(this, 26, 300, 48, 20, "yes001");
  ConfirmButton->OnClick = [this] { Confirm(); };
  AddButton = formkit::MakeButton<Tzu_Button>(this, 74, 300, 48, 20, ModePicture("org015").c_str());
  AddButton->OnClick = [this] { AddMode(); };
  DemolishButton = formkit::MakeButton<Tzu_Button>(this, 122, 300, 48, 20, ModePicture("bok010").c_str());
  DemolishButton->OnClick = [this] { DemolishMode(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 170, 300, 48, 20, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
  NextButton = formkit::MakeButton<Tzu_Button>(this, 205, 240, 18, 20, "scr002");
  NextButton->OnClick = [this] { NextPage(); };
  PrevButton = formkit::MakeButton<Tzu_Button>(this, 205, 20, 18, 20, "scr001");
  PrevButton->OnClick = [this] { PrevPage(); };
  for (Tzu_Button *b : {ConfirmButton, AddButton, DemolishButton, CancelButton, NextButton, PrevButton}) {
    b->SetVisible(true);
    b->SetEnabled(true);
  }
  // Slots 0..9 of Texts are the shown page. The names go in from slot 10 on, so page 0 is kept in
  // 10..19 and page 1 in 20..29.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    Texts[10 + i] = kNames[i];
  CopyPage();
}

TSea_Build::~TSea_Build() {
  // Cleared on a match alone, so destroying an older window leaves the pointer to a newer one
  // intact.
  if (Sea_Build == this)
    Sea_Build = nullptr;
}

void TSea_Build::CopyPage() {
  // With Page 1, slot 23 is copied to slot 3; the kept names themselves do not change.
  for (std::size_t i = 0; i < 10; ++i)
    Texts[i] = Texts[10 + 10 * static_cast<std::size_t>(Page) + i];
}

void TSea_Build::Open() {
  formkit::Register(this);
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Undoes Open. Confirm runs this from its own button's handler, so the window is handed to
// QueueFree instead of being deleted on the spot.
void TSea_Build::CloseAndFree() {
  formkit::Modal(false, this);
  formkit::Unregister(this);
  Sea_Build = nullptr;
  formkit::QueueFree(this);
}

void TSea_Build::ShowAgain() {
  SetVisible(true);
  formkit::Focus(this);
}

// Reads records of 7 bytes: the item id in bytes 0-1 and the count in bytes 5-6. Other ids and a
// short tail are skipped, a repeated id keeps its last count, and a row the payload does not name
// keeps its old one.
void TSea_Build::SetStock(const std::string &payload) {
  for (std::size_t at = 0; at + 7 <= payload.size(); at += 7) {
    const uint16_t id = GetU16LE(payload.data() + at);
    if (id >= 49053 && id <= 49057)
      Stock[static_cast<std::size_t>(id - 49053)] = GetU16LE(payload.data() + at + 5);
  }
}

// Writes the record layout that SetStock reads, one record for each of the five rows even at count
// 0, so 35 bytes in all. The clamp stops a count from wrapping in its 16 bits.
std::string TSea_Build::StockText() const {
  std::string s;
  for (std::size_t row = 0; row < 5; ++row) {
    PutU16LE(s, static_cast<uint16_t>(49053 + row));
    PutU16LE(s, 0);
    s += static_cast<char>(200);
    PutU16LE(s, static_cast<uint16_t>(std::clamp(Stock[row], 0, 0xFFFF)));
  }
  return s;
}

void TSea_Build::ChooseFacility(int32_t row) {
  // Facility types in the order of item ids 49053..49057. Row 2 gives type 6, the water gate,
  // which LeftDown handles apart.
  static constexpr uint8_t kTypes[5] = {4, 5, 6, 2, 3};
  if (!NAL_SeaZoneEdit || row < 0 || row > 4)
    return;
  if (Stock[static_cast<std::size_t>(row)] > 0)
    NAL_SeaZoneEdit->Type = kTypes[row];
  else
    SystemNote("装置不足");
}

void TSea_Build::NextPage() {
  Page = 1;
  CopyPage();
}

void TSea_Build::PrevPage() {
  Page = 0;
  CopyPage();
}

void TSea_Build::AddMode() {
  if (NAL_SeaZoneEdit)
    NAL_SeaZoneEdit->Mode = 0;
}

void TSea_Build::DemolishMode() {
  if (!NAL_SeaZoneEdit)
    return;
  NAL_SeaZoneEdit->Mode = 1;
  NAL_SeaZoneEdit->Selected = -1;
}

// The layout is sent before the edit mode is left, and the remaining stock travels with it.
void TSea_Build::Confirm() {
  if (NAL_SeaZoneEdit)
    NAL_SeaZoneEdit->SendLayout(StockText());
  LeaveSeaZoneEditMode();
  CloseAndFree();
}

void TSea_Build::Cancel() { CancelSeaZoneEditing(); }

// Rows are 25 high and start 45 below the top: a point 100 below the top is in row 2, which covers
// 95..119.
int32_t TSea_Build::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 10; ++i)
    if (x >= Left + 40 && x < Left + 40 + Width && y >= Top + 45 + 25 * i && y < Top + 70 + 25 * i)
      return i;
  return -1;
}

// In add mode a click picks a facility and starts placing it. A click beside the rows keeps the
// row chosen before; with none chosen it does nothing.
void TSea_Build::LeftDown(TShiftState, int32_t x, int32_t y) {
  TNAL_SeaZoneEdit *edit = NAL_SeaZoneEdit.get();
  if (!edit || edit->Mode != 0)
    return;
  const int32_t row = RowAt(x, y);
  if (row >= 0)
    SelectedRow = row;
  if (SelectedRow < 0)
    return;
  // Stock exists for the first five rows of page 0; another row leaves the type alone and goes
  // straight to the test below.
  if (Page == 0 && SelectedRow <= 4)
    ChooseFacility(SelectedRow);
  // Type 0 means no facility is chosen, so the selection is dropped and the window stays up.
  if (edit->Type == 0) {
    SelectedRow = -1;
    edit->Placing = 0;
    ShowAgain();
    return;
  }
  edit->Placing = 1;
  formkit::Hide(this);
  if (edit->Type == 6) {
    // A water gate needs an answer first, so no ghost is drawn yet. Without the dialog the
    // question counts as answered no.
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "要新增或修复水闸门吗", [](bool ok, int32_t tag) {
        // Looked up again because the editing may have ended before the answer comes.
        if (NAL_SeaZoneEdit)
          NAL_SeaZoneEdit->AnswerGateQuestion(ok, tag);
      });
    else
      edit->AnswerGateQuestion(false, 0);
    return;
  }
  edit->DrawGhost(x, y, 1);
}

// Gives up the chosen facility and brings back the window that LeftDown hid; a water gate is not
// given up this way.
void TSea_Build::RightDown(TShiftState, int32_t, int32_t) {
  TNAL_SeaZoneEdit *edit = NAL_SeaZoneEdit.get();
  if (!edit || edit->Type == 6)
    return;
  edit->Type = 0;
  edit->Placing = 0;
  SelectedRow = -1;
  ShowAgain();
}

void TSea_Build::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  const TNAL_SeaZoneEdit *edit = NAL_SeaZoneEdit.get();
  const int32_t mx = edit ? edit->MouseX : 0, my = edit ? edit->MouseY : 0;
  const int32_t viewX = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, viewY = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  // Hidden first and shown again below the demolish branch, so demolish mode has no page buttons.
  NextButton->SetVisible(false);
  PrevButton->SetVisible(false);
  // Mouse position plus the view's origin gives the map position: mouse 100 with the view at 2000
  // shows 2100.
  formkit::DrawAt(*this, 40, 280, "座标：" + IntToStr(mx + viewX) + " " + IntToStr(my + viewY), kDarkBlue, 200);
  if (edit && edit->Mode == 1) {
    formkit::DrawAt(*this, 136, 25, "拆除模式", kYellow, 120);
    formkit::DrawAt(*this, 72, 45, "请点选设施来拆除", kYellow, 180);
    return;
  }
  formkit::DrawAt(*this, 136, 25, "新增模式", kYellow, 120);
  NextButton->SetVisible(true);
  PrevButton->SetVisible(true);
  for (int32_t i = 0; i < 10; ++i) {
    const std::string &name = Texts[static_cast<std::size_t>(i)];
    if (name.empty())
      continue;
    // Stock covers five rows of page 0, so the other named rows show 0.
    const int32_t count = Page == 0 && i < 5 ? Stock[static_cast<std::size_t>(i)] : 0;
    formkit::DrawAt(*this, 40, 45 + 25 * i, RowText(name, count), kWhite, 200);
  }
}

// Draws the names once more in add mode to mark the selected row in white on blue and the row
// under the mouse in red.
void TSea_Build::Render(Tzu_MenuHandler &handler) {
  RenderWindow(handler);
  const TNAL_SeaZoneEdit *edit = NAL_SeaZoneEdit.get();
  if (!Visible || !edit || edit->Mode != 0)
    return;
  const int32_t under = RowAt(handler.MouseX, handler.MouseY);
  for (int32_t i = 0; i < 10; ++i) {
    const std::string &name = Texts[static_cast<std::size_t>(i)];
    if (name.empty())
      continue;
    if (i == SelectedRow)
      formkit::PutText(kFontSmall, Left + 40, Top + 45 + 25 * i, 0, kWhite, kBlue, 200, 18, name, false);
    else
      formkit::DrawAt(*this, 40, 45 + 25 * i, name, i == under ? kRed : kWhite, 200);
  }
}

// Stock may arrive while Sea_Build is null, hence EnsureWindow.
void SetSeaBuildStock(const std::string &payload) { formkit::EnsureWindow(Sea_Build).SetStock(payload); }

} // namespace zu
