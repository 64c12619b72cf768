/*
 * Shows a modal window that lists, for five facility items, the overall number and the number in
 * stock. The placed counts are taken once, in the constructor, from the command form's layout
 * text. The stock arrives later as a payload, and SetStock joins both into the text lines that
 * Paint draws. AskDepotStock has to come first, because ShowDepotStock turns a payload away while
 * there is no window.
 */
#include "features/sea/tnal_inquiredepotform.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"

namespace zu {

TNAL_InquireDepotForm *NAL_InquireDepotForm = nullptr;

namespace {

// Left-aligned in at least `width` bytes.
std::string PadRight(const std::string &s, std::size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

} // namespace

TNAL_InquireDepotForm::TNAL_InquireDepotForm() {
  // The picture's size; the window manager's hover test uses it.
  SetBounds(101, 45, 600, 400);
  Picture = GuiCanvas().PictureIndex("alf001");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 559, 25, 17, 17, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  PageUpButton = formkit::MakeButton<Tzu_Button>(this, 516, 85, 17, 20, "Scr001");
  // Page is only ever 0 or 1, which keeps Paint's index 10 * Page + i within the 20 lines.
  PageUpButton->OnClick = [this] { Page = 0; };
  PageDownButton = formkit::MakeButton<Tzu_Button>(this, 516, 307, 17, 20, "Scr002");
  PageDownButton->OnClick = [this] { Page = 1; };
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(CloseButton), static_cast<Tzu_GrBasic *>(PageUpButton),
                         static_cast<Tzu_GrBasic *>(PageDownButton)}) {
    b->SetVisible(true);
    b->SetEnabled(true);
  }
  Caption = new Tzu_Label(this);
  Caption->SetBounds(130, 88, 320, 16);
  Caption->SetFontColor(0xFFE0);
  Caption->SetBackColor(0);
  Caption->SetCaption("物品名称        全部数量       剩余数量");
  Caption->SetVisible(true);
  for (std::size_t i = 0; i < kNames.size(); ++i)
    Lines[i] = kNames[i];
  CountPlaced(zu_CommandForm ? zu_CommandForm->SeaZoneLayoutText : std::string());
}

TNAL_InquireDepotForm::~TNAL_InquireDepotForm() {
  // Close has already cleared the pointer before the queued free, so by now it may name a newer
  // window, which must stay registered.
  if (NAL_InquireDepotForm == this)
    NAL_InquireDepotForm = nullptr;
}

void TNAL_InquireDepotForm::CountPlaced(const std::string &layout) {
  for (TRow &r : Rows)
    r.Placed = 0;
  // Below two bytes there is no count field, and the unsigned size() - 2 would wrap. A 20-byte
  // text that claims 3 records gives (20 - 2) / 9 = 2.
  if (layout.size() < 2)
    return;
  // The records present, never more than the list says.
  const std::size_t count = std::min<std::size_t>(GetU16LE(layout.data()), (layout.size() - 2) / 9);
  for (std::size_t i = 0; i < count; ++i) {
    const uint8_t kind = static_cast<uint8_t>(layout[2 + 9 * i]);
    for (std::size_t row = 0; row < kKinds.size(); ++row)
      if (kKinds[row] == kind && Rows[row].Placed < 0xFFFF)
        ++Rows[row].Placed;
  }
}

void TNAL_InquireDepotForm::SetStock(const std::string &payload) {
  for (std::size_t at = 0; at + 7 <= payload.size(); at += 7) {
    const uint16_t id = GetU16LE(payload.data() + at);
    // The ids run in row order, so 49055 lands in row 2. Other ids are skipped, and a repeated id
    // overwrites the earlier count.
    if (id >= 49053 && id <= 49057)
      Rows[static_cast<std::size_t>(id - 49053)].Stock = GetU16LE(payload.data() + at + 5);
  }
  BuildLines();
}

void TNAL_InquireDepotForm::BuildLines() {
  for (std::size_t row = 0; row < Rows.size(); ++row) {
    TRow &r = Rows[row];
    // The sum is computed as int, so it cannot wrap before the cap: 65000 placed and 1000 in stock
    // give 65535.
    r.Total = static_cast<uint16_t>(std::min(0xFFFF, r.Placed + r.Stock));
    // A row without any items keeps its present text, at first the bare name from the constructor.
    if (r.Total == 0)
      continue;
    Lines[row] = PadRight(kNames[row], 20) + PadRight(IntToStr(r.Total), 14) + PadRight(IntToStr(r.Stock), 14);
  }
}

void TNAL_InquireDepotForm::Open() {
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TNAL_InquireDepotForm::Close() {
  formkit::Modal(false, this);
  formkit::Unregister(this);
  NAL_InquireDepotForm = nullptr;
  formkit::QueueFree(this);
}

void TNAL_InquireDepotForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  for (int32_t i = 0; i < 10; ++i)
    formkit::DrawAt(*this, 130, 110 + 22 * i, Lines[static_cast<std::size_t>(10 * Page + i)], 0xFFFF, 320);
}

void TNAL_InquireDepotForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void AskDepotStock() {
  formkit::EnsureWindow(NAL_InquireDepotForm);
  if (zu_MsgSender)
    zu_MsgSender->SendCategory166Command(6, std::string());
}

bool ShowDepotStock(const std::string &payload) {
  if (!NAL_InquireDepotForm)
    return false;
  // The lines are built before the window becomes visible.
  NAL_InquireDepotForm->SetStock(payload);
  NAL_InquireDepotForm->Open();
  return true;
}

} // namespace zu
