/*
 * Builds the errand windows and turns their clicks into requests or into calls on the handle that
 * runs the errand. The three escort windows work with QI_BodyGaurdHandle, the post office window
 * with QI_PostOfficeHandle; either can be null, so clicks check first. A window does not free
 * itself: closing it, collecting goods or taking a job ends the errand, and the handle then queues
 * the window for freeing. Ending the errand can free the handle too, so that call comes last in a
 * click.
 */
#include "features/social/tqi_bodygaurdforms.h"

#include <algorithm>

#include "features/social/tqi_bodygaurdhandle.h"
#include "features/social/tqi_bodygaurdlistbox.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

TQI_BodyGaurdItemForm *QI_BodyGaurdItemForm = nullptr;
TQI_BodyGaurdReciveObjForm *QI_BodyGaurdReciveObjForm = nullptr;
TQI_BodyGaurdListCanSendForm *QI_BodyGaurdListCanSendForm = nullptr;
TQI_PostOfficeWorkForm *QI_PostOfficeWorkForm = nullptr;

namespace {

constexpr uint8_t kEscortBeltPouchBag = 3;
constexpr uint16_t kEscortBeltPouchItem = 40943;

// The errand's windows stand on the screen only while the frame that drew
// them is over; a button of the window may be what ends it.
void CloseEscortErrand() {
  // CloseWindows may free the handle it is called on, so the handle must not be used after this
  // call.
  if (QI_BodyGaurdHandle)
    QI_BodyGaurdHandle->CloseWindows();
}

} // namespace

// ---- the consignment item window ----

TQI_BodyGaurdItemImage::TQI_BodyGaurdItemImage(TQI_BodyGaurdItemForm *owner, int32_t column, int32_t row)
    : TBagGridCell(owner, column, row) {}

void TQI_BodyGaurdItemImage::Pick(uint8_t countMode) {
  if (Empty)
    return;
  // Stored before the click is passed on, because ChooseItem reads it: 1 goes straight to the
  // price question with one unit, 2 asks for a number first.
  EscortCountMode = countMode;
  static_cast<TQI_BodyGaurdItemForm *>(Parent)->ItemClicked(*this);
  // The click may have ended the errand and queued this window's freeing;
  // the cell itself lives until the frame is over.
  Hover.hovering = false;
}

void TQI_BodyGaurdItemImage::LeftDown(TShiftState, int32_t, int32_t) { Pick(1); }
void TQI_BodyGaurdItemImage::RightDown(TShiftState, int32_t, int32_t) { Pick(2); }

TQI_BodyGaurdItemForm::TQI_BodyGaurdItemForm() {
  Tzu_Form::SetBounds(150, 30, 523, 458);
  ID = 1;
  TGuiCanvas &canvas = GuiCanvas();
  const bool simplified = IsSimplifiedText(false);
  picture_ = canvas.PictureIndex(simplified ? "frm004s" : "frm004");
  // The first callback names a tab's picture: n = 2 gives "tab002", or "tab002s" for simplified
  // text. The last one must make cells of this type, since Cell and Pick cast to the matching
  // classes.
  BuildGrid([simplified](int32_t n) { return "tab00" + std::to_string(n) + (simplified ? "s" : ""); },
            [this] { TabClick(); }, [this](int32_t c, int32_t r) { return new TQI_BodyGaurdItemImage(this, c, r); },
            110);
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = canvas.PictureIndex("cls002");
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
  // The errand does the hiding and freeing, along with dropping the picked units and allowing the
  // inventory again, so the button must not hide the window by itself.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseEscortErrand(); };
}

TQI_BodyGaurdItemForm::~TQI_BodyGaurdItemForm() {
  // A newer window may already be in the global when this one is finally freed, so it is cleared
  // only if it still points here.
  if (QI_BodyGaurdItemForm == this)
    QI_BodyGaurdItemForm = nullptr;
}

void TQI_BodyGaurdItemForm::Fill() {
  CountRows(false);
  ShowScrollRange();
}

void TQI_BodyGaurdItemForm::TabClick() {
  MarkCurrentTab();
  RefreshSlots();
  ShowScrollRange();
}

void TQI_BodyGaurdItemForm::ItemClicked(const TQI_BodyGaurdItemImage &cell) {
  if (!zu_Role || !QI_BodyGaurdHandle)
    return;
  const int32_t bag = CurrentBag(), e = EntryOf(cell.Column, cell.Row);
  if (e < 0 || e >= kBagEntries)
    return;
  // Read from the role's bag at the time of the click, not from the cell, so an entry that has
  // been emptied since is caught by the id check below.
  const TRoleItemEntry clicked = zu_Role->Bags[bag][e];
  if (clicked.ItemId == 0)
    return;
  // The pouch is refused only while it holds items; an empty one goes on like any other item.
  if (bag == kEscortBeltPouchBag && clicked.ItemId == kEscortBeltPouchItem && zu_Role->BeltPouchHasItems()) {
    SystemNote("请先卸下霹雳腰包上的东西");
    return;
  }
  // Extra is handed over as the quality and comes before the value here, while AddEscortUnit takes
  // the value first. Swapping them would still compile but cut the value to 8 bits.
  QI_BodyGaurdHandle->ChooseItem(bag, clicked.ItemId, clicked.Extra, clicked.Value);
}

void TQI_BodyGaurdItemForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, true, Left, Top);
  // Tells the player that a right click lets them enter a quantity, which is the path of Pick(2).
  canvas.DrawText(kFontSmall, Left + 78, Top + 335, 0, 0xFFE0, 0, 180, 18, "按右键可输入数量", true);
}

// ---- the goods window ----

TQI_BodyGaurdReciveObjForm::TQI_BodyGaurdReciveObjForm() {
  Tzu_Form::SetBounds(250, 100, 411, 368);
  picture_ = GuiCanvas().PictureIndex("get001");
  List = new TQI_BodyGaurdListBox(this, [](int32_t row) {
    if (QI_BodyGaurdHandle)
      QI_BodyGaurdHandle->GoodsSelectionChanged(row);
  });
  List->SetBounds(40, 70, 318, 232);
  UpButton = formkit::MakeShownButton<Tzu_Button>(this, 357, 67, 18, 20, "Scr001");
  UpButton->OnClick = [this] { PageUp(); };
  DownButton = formkit::MakeShownButton<Tzu_Button>(this, 357, 284, 18, 20, "Scr002");
  DownButton->OnClick = [this] { PageDown(); };
  CloseButton = formkit::MakeShownButton<Tzu_Button>(this, 378, 17, 16, 20, "cls002");
  CloseButton->OnClick = [] { CloseEscortErrand(); };
  ReceiveButton = formkit::MakeShownButton<Tzu_Button>(this, 180, 315, 50, 20, "get002");
  ReceiveButton->OnClick = [this] { ReceiveClick(); };
}

TQI_BodyGaurdReciveObjForm::~TQI_BodyGaurdReciveObjForm() {
  if (QI_BodyGaurdReciveObjForm == this)
    QI_BodyGaurdReciveObjForm = nullptr;
}

// Both page methods move by whole pages. Going up needs a full page above, so a start at row 0
// never becomes negative.
void TQI_BodyGaurdReciveObjForm::PageUp() {
  if (List->FirstShownRow >= TQI_BodyGaurdListBox::kPageRows)
    List->FirstShownRow -= TQI_BodyGaurdListBox::kPageRows;
}

// Moves only if at least one row lies beyond the page. If a page had 10 rows, 25 rows would give
// the starts 0, 10 and 20, and then stop.
void TQI_BodyGaurdReciveObjForm::PageDown() {
  if (List->FirstShownRow + TQI_BodyGaurdListBox::kPageRows < List->RowCount)
    List->FirstShownRow += TQI_BodyGaurdListBox::kPageRows;
}

// Packs the selection into a string with one byte per row, so rows 0 and 4 go out as the bytes 1
// and 5. With nothing selected the window stays open and no request is sent.
void TQI_BodyGaurdReciveObjForm::ReceiveClick() {
  std::string rows;
  for (int32_t r : List->SelectedRows())
    rows.push_back(static_cast<char>(r + 1)); // the rows count from 1 on the wire
  if (rows.empty())
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendEscortCollect(rows);
  // Hidden here first, because without a handle CloseEscortErrand does nothing and the window
  // would stay on the screen.
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(this, false);
  else
    SetVisible(false);
  CloseEscortErrand();
}

void TQI_BodyGaurdReciveObjForm::Paint() {
  if (Visible)
    GuiCanvas().DrawPicture(picture_, true, Left, Top);
}

void TQI_BodyGaurdReciveObjForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the agency's job list ----

TQI_BodyGaurdListCanSendForm::TQI_BodyGaurdListCanSendForm() {
  Tzu_Form::SetBounds(250, 100, 411, 368);
  picture_ = GuiCanvas().PictureIndex("get003");
  List = new TQI_BodyGaurdListBox(this, [this](int32_t row) { JobClicked(row); });
  List->SetBounds(38, 44, 320, 280);
  CloseButton = formkit::MakeShownButton<Tzu_Button>(this, 378, 17, 16, 20, "cls002");
  CloseButton->OnClick = [] { CloseEscortErrand(); };
}

TQI_BodyGaurdListCanSendForm::~TQI_BodyGaurdListCanSendForm() {
  if (QI_BodyGaurdListCanSendForm == this)
    QI_BodyGaurdListCanSendForm = nullptr;
}

// The row works as an index because ShowJobs adds one line per reward in the same order. The
// request names the job by list kind and reward, not by row, and a reward of 0 is ignored. Both
// are read before the errand is closed, as closing can free the handle.
void TQI_BodyGaurdListCanSendForm::JobClicked(int32_t row) {
  if (!QI_BodyGaurdHandle || row < 0 || row >= static_cast<int32_t>(QI_BodyGaurdHandle->JobRewards.size()))
    return;
  const int32_t reward = QI_BodyGaurdHandle->JobRewards[static_cast<std::size_t>(row)];
  if (reward == 0)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendEscortTakeJob(QI_BodyGaurdHandle->JobListKind, reward);
  CloseEscortErrand();
}

void TQI_BodyGaurdListCanSendForm::Paint() { GuiCanvas().DrawPicture(picture_, true, Left, Top); }

void TQI_BodyGaurdListCanSendForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the post office's job window ----

TQI_PostOfficeWorkForm::TQI_PostOfficeWorkForm() {
  Tzu_Form::SetBounds(250, 100, 411, 368);
  picture_ = GuiCanvas().PictureIndex("get003");
  List = new TQI_PostOfficeListBox(this, [this](int32_t row) { JobClicked(row); });
  List->SetBounds(38, 44, 320, 280);
  CloseButton = formkit::MakeShownButton<Tzu_CloseButton>(this, 378, 17, 16, 20, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseClick(); };
}

TQI_PostOfficeWorkForm::~TQI_PostOfficeWorkForm() {
  if (QI_PostOfficeWorkForm == this)
    QI_PostOfficeWorkForm = nullptr;
}

// Works like the escort list's JobClicked, but the kind is fixed at 1, whereas the escort
// dialogues set kinds 2 to 6.
void TQI_PostOfficeWorkForm::JobClicked(int32_t row) {
  if (!QI_PostOfficeHandle || row < 0 || row >= static_cast<int32_t>(QI_PostOfficeHandle->JobRewards.size()))
    return;
  const int32_t reward = QI_PostOfficeHandle->JobRewards[static_cast<std::size_t>(row)];
  if (reward == 0)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendEscortTakeJob(1, reward);
  QI_PostOfficeHandle.reset(); // frees this window with it
}

// Dropping the handle is what closes the window: its destructor empties the global and queues the
// window for freeing.
void TQI_PostOfficeWorkForm::CloseClick() { QI_PostOfficeHandle.reset(); }

void TQI_PostOfficeWorkForm::Paint() { GuiCanvas().DrawPicture(picture_, true, Left, Top); }

void TQI_PostOfficeWorkForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
