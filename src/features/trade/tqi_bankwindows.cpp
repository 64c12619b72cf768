// The bank's windows: the bank item window (its cells, tabs, the store
// click and the confirmed storing), the text list of the take-out and claim
// windows, and the two list windows.
#include "features/trade/tqi_bankwindows.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/trade/tqi_backhandle.h"
#include "features/trade/tqi_bankhandle.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr uint16_t kBeltPouchItem = 40943;
constexpr uint32_t kBankTooltipMs = 400;

} // namespace

// ---- the bank item window ----

TQI_BankItemImage::TQI_BankItemImage(TQI_BankItemForm *owner, int32_t column, int32_t row)
    : TBagGridCell(owner, column, row) {}

// An item leaves by a click, not by dragging. The left button asks to store the clicked piece
// itself.
void TQI_BankItemImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  if (Empty)
    return;
  // Set before StoreClickedItem, which reads it to choose whose quality the fee inquiry carries.
  BankStoreOnePiece = 1;
  static_cast<TQI_BankItemForm *>(Parent)->StoreClickedItem(*this);
  Hover.hovering = false;
  Tzu_Image::LeftDown(shift, x, y);
  // Comes after the base handler, so this value stands whatever that handler left.
  if (zu_Cursor)
    zu_Cursor->DragIconShown = 0;
}

// The right button asks the fee for the piece of the lowest quality instead of the clicked one.
void TQI_BankItemImage::RightDown(TShiftState shift, int32_t x, int32_t y) {
  if (Empty)
    return;
  BankStoreOnePiece = 0;
  static_cast<TQI_BankItemForm *>(Parent)->StoreClickedItem(*this);
  Hover.hovering = false;
  Tzu_Image::RightDown(shift, x, y);
}

TQI_BankItemForm::TQI_BankItemForm() {
  Tzu_Form::SetBounds(150, 30, 523, 458);
  ID = 1;
  TGuiCanvas &canvas = GuiCanvas();
  picture_ = canvas.PictureIndex("frm004");
  // The last callback makes the grid's cells TQI_BankItemImage objects, which is how a click in
  // the grid arrives at StoreClickedItem.
  BuildGrid([](int32_t n) { return "tab00" + std::to_string(n); }, [this] { SelectTab(); },
            [this](int32_t c, int32_t r) { return new TQI_BankItemImage(this, c, r); }, 166 - 2 * 20);
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = canvas.PictureIndex("cls002");
  CloseButton->SetBounds(440, 65, 16, 16);
  CloseButton->Visible = true;
  // Goes through the global instead of capturing this, since the pointer is null once the bank
  // handle is gone.
  CloseButton->OnClick = [] {
    if (QI_BankItemForm)
      QI_BankItemForm->CloseClick();
  };
}

TQI_BankItemForm::~TQI_BankItemForm() {
  // GetBankHandle may already have made a newer window; the comparison keeps this destructor from
  // clearing the pointer to it.
  if (QI_BankItemForm == this)
    QI_BankItemForm = nullptr;
}

void TQI_BankItemForm::UpdateScrollRanges() {
  CountRows(false);
  ShowScrollRange();
}

void TQI_BankItemForm::SelectTab() {
  MarkCurrentTab();
  ShowScrollRange();
}

void AddBankCandidate(uint16_t code, uint16_t value, uint8_t quality) {
  if (!QI_BankHandle)
    return;
  TQI_BankHandle &bank = *QI_BankHandle;
  // A piece goes to the front when the list is empty or its quality is below the front's,
  // otherwise to the second place. So the front always has the lowest quality, but the rest
  // follows no fixed order: 10, 20, 30 become 10, 30, 20. The same position is used in all three
  // lists, which keeps one index valid across them.
  const std::size_t at = bank.CandidateCodes.empty() ? 0 : quality < bank.CandidateQualities.front() ? 0 : 1;
  bank.CandidateCodes.insert(bank.CandidateCodes.begin() + static_cast<long>(at), code);
  bank.CandidateValues.insert(bank.CandidateValues.begin() + static_cast<long>(at), value);
  bank.CandidateQualities.insert(bank.CandidateQualities.begin() + static_cast<long>(at), quality);
}

void TQI_BankItemForm::StoreClickedItem(const TQI_BankItemImage &cell) {
  if (!QI_BankHandle || !zu_Role)
    return;
  TQI_BankHandle &bank = *QI_BankHandle;
  const int32_t bag = CurrentTab(), e = EntryOf(cell.Column, cell.Row);
  if (e < 0 || e >= kBagEntries)
    return;
  // A copy, so the comparisons below do not depend on the bag entry staying unchanged.
  const TRoleItemEntry clicked = zu_Role->Bags[bag][e];
  if (clicked.ItemId == 0)
    return;
  if (bag == 3 && clicked.ItemId == kBeltPouchItem && zu_Role->BeltPouchHasItems()) {
    SystemNote("请先卸下霹雳腰包上的东西");
    return;
  }
  // Each click starts a new list: what an earlier click (still waiting for
  // its fee, or refused) collected is never stored with this item.
  bank.ClearCandidates();
  const int32_t used = BagGridUsedEntries(bag);
  int32_t count = 0;
  for (int32_t i = 0; i < used; ++i) {
    const TRoleItemEntry &x = zu_Role->Bags[bag][i];
    // Quality is not compared, so the candidates may mix qualities; ConfirmStore splits them into
    // runs for that reason.
    if (x.ItemId == clicked.ItemId && x.Value == clicked.Value) {
      ++count;
      AddBankCandidate(x.ItemId, x.Value, x.Extra);
    }
  }
  if (BankStoreOnePiece) {
    bank.RequestStoreFee(clicked.ItemId, clicked.Value, clicked.Extra);
  } else {
    // Looks for the lowest quality below 255. The comparison is strict, so the first of equals
    // wins: qualities 80, 255, 40, 40 at entries 0 to 3 give entry 2.
    int32_t lowest = -1;
    for (int32_t i = 0; i < used; ++i) {
      const TRoleItemEntry &x = zu_Role->Bags[bag][i];
      if (x.ItemId == clicked.ItemId && x.Extra < 255 && (lowest < 0 || x.Extra < zu_Role->Bags[bag][lowest].Extra))
        lowest = i;
    }
    if (lowest < 0)
      return;
    const TRoleItemEntry &low = zu_Role->Bags[bag][lowest];
    bank.RequestStoreFee(clicked.ItemId, low.Value, low.Extra);
  }
  // Only this count stops at 255; the candidate lists keep every matching piece.
  BankCandidateCount = std::min(count, 255);
}

void TQI_BankItemForm::ConfirmStore(bool ok, int32_t n) {
  // Done ahead of every return, so the window is modal again after a cancelled or refused answer
  // too.
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(true, this);
  if (!QI_BankHandle)
    return;
  TQI_BankHandle &bank = *QI_BankHandle;
  if (!ok) {
    bank.ClearCandidates();
    return;
  }
  // Multiplied in 64 bits: 255 pieces at a fee of 10000000 cost 2550000000, more than a signed
  // 32-bit number holds.
  const int64_t fee = int64_t{n} * BankStoreFee;
  if (fee > static_cast<int64_t>(zu_Role ? zu_Role->Money : 0)) {
    SystemNote("您的钱不够喔");
    bank.ClearCandidates();
    return;
  }
  // Never more than was collected: an answer of 9 with 4 candidates stores 4. Zero or negative
  // numbers end at the next test, so the code below can rely on a first candidate.
  const int32_t take = std::min<int32_t>(n, static_cast<int32_t>(bank.CandidateCodes.size()));
  if (take <= 0) {
    bank.ClearCandidates();
    return;
  }
  // One message describes a whole run by its first candidate, which is why a run may contain only
  // one quality.
  auto send = [&](int32_t first, int32_t count) {
    if (zu_MsgSender)
      zu_MsgSender->SendBankItem(0, bank.CandidateCodes[first], bank.CandidateValues[first],
                                 bank.CandidateQualities[first], count);
  };
  // Neighbours of equal quality are joined: 10, 10, 30 give a run of 2 starting at 0 and a run of
  // 1 starting at 2. The loop sends a run when the quality changes, so the last one is always
  // still open afterwards and is sent below.
  int32_t runStart = 0, runCount = 1;
  for (int32_t i = 1; i < take; ++i) {
    if (bank.CandidateQualities[i] == bank.CandidateQualities[runStart]) {
      ++runCount;
      continue;
    }
    send(runStart, runCount);
    runStart = i;
    runCount = 1;
  }
  PortableBankStep();
  send(runStart, runCount);
  // The item use may have closed nothing, but the handle is looked up again
  // all the same.
  if (QI_BankHandle)
    QI_BankHandle->ClearCandidates();
}

// The flag is cleared so that a bank opened later by other means is not preceded by an item use.
// Resetting the handle then gives up this window as well, so nothing may follow it that needs the
// window.
void TQI_BankItemForm::CloseClick() {
  if (Tzu_Man *own = Tzu_Role::OwnMan())
    own->PortableBank = 0;
  QI_BankHandle.reset();
}

void TQI_BankItemForm::Paint() {
  // The check may close the bank and give this window up, so drawing stops at once when it fails.
  if (!PortableBankStillHeld())
    return;
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, true, Left, Top);
  canvas.DrawText(kFontSmall, Left + 78, Top + 335, 0, colours::kYellow, 0, 180, 18, "按右键可输入数量", true);
}

// Turns false as soon as the bank handle's destructor clears the pointer, even while the form
// itself still awaits freeing.
bool TQI_BankItemForm::ShowsControls() const { return QI_BankItemForm == this; }

// ---- the text lists ----

TQI_BankListBox::TQI_BankListBox(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Visible = true;
  Enabled = true;
  SetBounds(38, 44, 320, 280);
}

// The selection goes too, because its index would point at an unrelated line after refilling.
void TQI_BankListBox::Clear() {
  Lines.clear();
  SelectedLine = -1;
}

void TQI_BankListBox::SetFontSize(uint8_t size) {
  // The size indexes the two measure tables, so a value beyond them is ignored and the old font
  // stays.
  if (size > kFontLarge)
    return;
  FontSize = size;
  CharWidth = kFontHalfWidth[size];
  LineHeight = kFontRowHeight[size];
}

void TQI_BankListBox::ScrollUp() {
  // Moves by a whole page or not at all, so the first shown line cannot become negative here.
  if (TopLine - kPageLines >= 0)
    TopLine -= kPageLines;
}

void TQI_BankListBox::ScrollDown() {
  if (LineCount() >= TopLine + kPageLines)
    TopLine += kPageLines;
}

// Returns the index in Lines, not the row on the page: with TopLine 20, the third row gives 22. A
// line is hit only over its own text, whose width is its byte count times CharWidth; the space to
// the right of it counts as a miss and gives -1.
int32_t TQI_BankListBox::LineAt(int32_t x, int32_t y) const {
  const TPoint o = Origin();
  const int32_t last = std::min(TopLine + kPageLines, LineCount());
  for (int32_t i = std::max(TopLine, 0); i < last; ++i) {
    // These offsets and the row height must match those in Render, or clicks and highlighting
    // would fall on another line than the one drawn.
    const int32_t lx = o.X + Left + 20, ly = o.Y + Top + 10 + (i - TopLine) * LineHeight;
    const TRect r{lx, ly, lx + static_cast<int32_t>(Lines[i].size()) * CharWidth, ly + LineHeight};
    if (r.Contains(x, y))
      return i;
  }
  return -1;
}

// Relies on the window showing the bank's lines in the same order, one for one. The outputs count
// only when the result is true.
bool TQI_BankListBox::TooltipOf(int32_t line, uint16_t &item, uint16_t &value, uint8_t &quality) const {
  if (!QI_BankHandle || line < 0 || line >= QI_BankHandle->LineCount)
    return false;
  const TBankLineRec &l = QI_BankHandle->Lines[line];
  item = l.ItemCode;
  value = l.Value;
  quality = l.Quality;
  return item != 0;
}

void TQI_BankListBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  TGuiCanvas &canvas = GuiCanvas();
  const TPoint o = Origin();
  const TRect area{o.X + Left, o.Y + Top, o.X + Left + Width, o.Y + Top + Height};
  canvas.FillRect(area, 0x31E0);
  const int32_t under = LineAt(handler.MouseX, handler.MouseY);
  const int32_t last = std::min(TopLine + kPageLines, LineCount());
  for (int32_t i = std::max(TopLine, 0); i < last; ++i) {
    const int32_t x = o.X + Left + 20, y = o.Y + Top + 10 + (i - TopLine) * LineHeight;
    if (i == under)
      canvas.DrawText(FontSize, x, y, 0, colours::kGreen, colours::kRed, Width, LineHeight, Lines[i], true);
    else
      canvas.DrawText(FontSize, x, y, 0, colours::kWhite, 0, Width, LineHeight, Lines[i], true);
  }
  // Leaving the text or changing lines drops the popup and the timing. When the pointer went
  // straight to another line, the next block arms that line within the same call.
  if (under < 0 || (HoverArmed && under != HoveredLine))
    MouseLeave();
  if (under >= 0 && !HoverArmed) {
    HoverStart = zu_NowTime;
    HoverStarted = true;
    HoverArmed = true;
    HoveredLine = under;
  }
  // Clearing HoverStarted makes the popup a single request per hover. HoverArmed stays set, which
  // keeps the block above from starting the wait again while the pointer rests on the line.
  if (TooltipsOn && HoverStarted && TicksBetween(HoverStart, zu_NowTime) > kBankTooltipMs) {
    HoverStarted = false;
    uint16_t item = 0, value = 0;
    uint8_t quality = 0;
    if (TooltipOf(HoveredLine, item, value, quality))
      ShowItemInfo(item, value, quality, o.X + 440, o.Y + 170, -1);
  }
  // The whole box claims the hover, including the parts without text.
  if (area.Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void TQI_BankListBox::MouseLeave() {
  HoverStarted = false;
  HoverArmed = false;
  if (zu_MenuHandler)
    zu_MenuHandler->SetPopup(nullptr);
}

// One click takes out one piece. Clicks within a second of the last accepted one are ignored, so a
// double click takes a single piece.
void TQI_BankListBox::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!BankClickTimer.Idle() && !BankClickTimer.Expired(1000))
    return;
  const int32_t line = LineAt(x, y);
  // The same conditions as in TakeOnePiece, so the item use goes out only when a line can really
  // be taken.
  if (QI_BankHandle && line >= 0 && line < QI_BankHandle->LineCount && QI_BankHandle->Lines[line].ItemCode != 0)
    PortableBankStep();
  SelectedLine = line;
  if (QI_BankHandle)
    QI_BankHandle->TakeOnePiece(SelectedLine);
  // A click that hit no line starts the wait as well.
  BankClickTimer.Start();
}

void TQI_BankListBox::RightDown(TShiftState, int32_t x, int32_t y) {
  SelectedLine = LineAt(x, y);
  // TakeOutQuantity reads the line from the handle, not from this list, so it has to be stored
  // before the prompt opens.
  if (QI_BankHandle)
    QI_BankHandle->SelectedLine = SelectedLine;
  if (!zu_TextInputForm)
    return;
  // Tooltips stay off while the prompt is open; the callback turns them on again, whether the
  // answer was confirmed or cancelled.
  TooltipsOn = false;
  zu_TextInputForm->AskNumber("请输入欲提领之数量", 0, [](bool ok, int32_t n) {
    if (QI_BankHandle)
      QI_BankHandle->TakeOutQuantity(ok, n);
    // Tested after TakeOutQuantity and through the global, because the window may have gone while
    // the prompt was open.
    if (QI_BankReciveObjForm) {
      if (zu_MenuHandler)
        zu_MenuHandler->SetModal(true, QI_BankReciveObjForm);
      QI_BankReciveObjForm->List->TooltipsOn = true;
    }
  });
}

bool TQI_ListBoxBack::TooltipOf(int32_t line, uint16_t &item, uint16_t &value, uint8_t &quality) const {
  // Lines count from 0 here, entries from 1.
  if (!QI_BackHandle || line < 0 || line >= QI_BackHandle->HeldCount)
    return false;
  const uint32_t code = QI_BackHandle->Entries[line + 1].ItemCode;
  // Codes wider than 16 bits are refused before the cast could turn them into another item. A
  // claim entry carries no value word or quality, so both are given as 0.
  if (code == 0 || code > 65535)
    return false;
  item = static_cast<uint16_t>(code);
  value = 0;
  quality = 0;
  return true;
}

void TQI_ListBoxBack::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!ClickTimer.Expired(2000))
    return;
  // Started before the hit test, so a click beside the lines also uses up the two seconds.
  ClickTimer.Start();
  const int32_t hit = LineAt(x, y);
  SelectedLine = hit < 0 ? -1 : hit + 1;
  if (!QI_BackHandle || SelectedLine < 1 || SelectedLine > TQI_BackHandle::kPlaces ||
      SelectedLine > QI_BackHandle->HeldCount)
    return;
  // The entry remains in the list for now; ReceiveClaimed removes it when the server's message
  // arrives.
  QI_BackHandle->SendClaim(QI_BackHandle->Entries[SelectedLine].EntryId, SelectedLine);
}

// ---- the take-out window ----

TQI_BankCloseButton::TQI_BankCloseButton(Tzu_GrBasic *owner) : Tzu_Button(owner) {
  Cursor = -13;
  Visible = true;
  Enabled = true;
}

void TQI_BankCloseButton::Paint() {
  // The pressed picture stays for a quarter of a second. The window is hidden from here, at the
  // first paint after that time, rather than at the press.
  if (State == 1 && TicksBetween(PressTime, zu_NowTime) > 250) {
    State = 0;
    if (zu_MenuHandler && Parent)
      zu_MenuHandler->QueueHide(Parent);
  }
  TGuiCanvas &canvas = GuiCanvas();
  const TPoint o = Origin();
  // The states lie side by side in one picture: at a width of 16, state 1 is cut from 16 to 32.
  canvas.DrawPictureRect(Picture, true, {State * Width, 0, State * Width + Width, Height}, o.X + Left, o.Y + Top);
  // These texts stand at the button's own values, whatever the window's
  // place.
  const int32_t lines = QI_BankHandle ? QI_BankHandle->LineCount : 0;
  canvas.DrawText(kFontSmall, Left, Top + 80, 0, 0xFE04, 0, 180, 18, "按右键可输入数量", true);
  canvas.DrawText(kFontSmall, Left + 80, Top + 387, 0, colours::kGreen, 0, 180, 18, "目前已存放" + IntToStr(lines),
                  true);
  canvas.DrawText(kFontSmall, Left + 190, Top + 387, 0, colours::kGreen, 0, 180, 18, "种物品", true);
}

TQI_BankReciveObjForm::TQI_BankReciveObjForm() {
  Tzu_Form::SetBounds(230, 80, 232, 278);
  picture_ = GuiCanvas().PictureIndex("get003");
  List = new TQI_BankListBox(this);
  UpButton = formkit::MakeShownButton<Tzu_Button>(this, 357, 34, 18, 20, "Scr001");
  UpButton->FontColor = colours::kYellow;
  UpButton->OnClick = [this] { List->ScrollUp(); };
  DownButton = formkit::MakeShownButton<Tzu_Button>(this, 357, 313, 18, 20, "Scr002");
  DownButton->FontColor = colours::kYellow;
  DownButton->OnClick = [this] { List->ScrollDown(); };
  OkButton = formkit::MakeShownButton<Tzu_Button>(this, 175, 329, 48, 20, "bok002");
  // Close is static and copes with a missing handle, so this needs no check. It gives up this very
  // window, so nothing may come after it here.
  OkButton->OnClick = [] { TQI_BankHandle::Close(); };
  CloseButton = new TQI_BankCloseButton(this);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  CloseButton->SetBounds(376, 25, 16, 16);
  CloseButton->OnClick = [] { TQI_BankHandle::Close(); };
}

TQI_BankReciveObjForm::~TQI_BankReciveObjForm() {
  if (QI_BankReciveObjForm == this)
    QI_BankReciveObjForm = nullptr;
}

void TQI_BankReciveObjForm::Paint() {
  if (!PortableBankStillHeld())
    return;
  if (Visible)
    GuiCanvas().DrawPicture(picture_, true, Left, Top);
}

void TQI_BankReciveObjForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Paint may have closed the bank, which clears the pointer; the controls are then no longer
  // drawn.
  if (QI_BankReciveObjForm != this)
    return;
  Tzu_Form::Render(handler);
}

// ---- the claim window ----

TQI_BackFormReciveObj::TQI_BackFormReciveObj() {
  Tzu_Form::SetBounds(230, 80, 232, 278);
  SetBorderWidth(4);
  picture_ = GuiCanvas().PictureIndex("get003");
  // The derived list answers a left click with a claim instead of a take-out from the bank.
  List = new TQI_ListBoxBack(this);
  UpButton = formkit::MakeShownButton<Tzu_Button>(this, 357, 34, 18, 20, "Scr001");
  UpButton->FontColor = colours::kYellow;
  UpButton->OnClick = [this] { List->ScrollUp(); };
  DownButton = formkit::MakeShownButton<Tzu_Button>(this, 357, 313, 18, 20, "Scr002");
  DownButton->FontColor = colours::kYellow;
  DownButton->OnClick = [this] { List->ScrollDown(); };
  RefreshButton = formkit::MakeShownButton<Tzu_Button>(this, 140, 329, 48, 20, "yes001");
  RefreshButton->OnClick = [this] { RefreshClick(); };
  // Shared by both closing buttons. Unlike the bank's Close it only hides the window, which stays
  // with its handle for the next opening.
  auto close = [] {
    if (QI_BackHandle)
      QI_BackHandle->Close();
  };
  CloseButton = formkit::MakeShownButton<Tzu_Button>(this, 210, 329, 48, 20, "yes002");
  CloseButton->OnClick = close;
  CornerButton = formkit::MakeShownButton<Tzu_Button>(this, 370, 20, 16, 16, "cls002");
  CornerButton->OnClick = close;
}

TQI_BackFormReciveObj::~TQI_BackFormReciveObj() {
  // When the handle itself is being destroyed it has cleared its Window already, and nothing is
  // left to do here.
  if (QI_BackHandle && QI_BackHandle->Window == this)
    QI_BackHandle->Window = nullptr;
}

void TQI_BackFormReciveObj::RefreshClick() {
  // This timer belongs to the window and only spaces out clicks; the handle's own timer limits the
  // requests. A click ten seconds after a refresh passes here and is then turned down in Refresh.
  if (!RefreshTimer.Expired(2000)) {
    SystemNote("还未到刷新时间");
    return;
  }
  if (QI_BackHandle)
    QI_BackHandle->Refresh();
  RefreshTimer.Start();
}

std::string TQI_BackFormReciveObj::RefreshText() {
  const int64_t e = QI_BackHandle ? QI_BackHandle->RefreshTimer.Elapsed() : 0;
  if (e > TQI_BackHandle::kRefreshIntervalMs)
    return "刷新时间:可刷新";
  // Whole seconds left, rounded down but never shown below 1: after 12300 ms the text says 47, and
  // after 59500 ms the computed 0 is raised to 1.
  const int64_t seconds = std::max<int64_t>((TQI_BackHandle::kRefreshIntervalMs - e) / 1000, 1);
  return Format("刷新时间:%d秒", static_cast<int>(seconds));
}

void TQI_BackFormReciveObj::Paint() {
  if (!Visible)
    return;
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, true, Left, Top);
  const int32_t held = QI_BackHandle ? QI_BackHandle->HeldCount : 0;
  canvas.DrawText(kFontSmall, Left + 270, Top + 337, 0, colours::kGreen, 0, 180, 18, "已存放" + IntToStr(held), true);
  canvas.DrawText(kFontSmall, Left + 340, Top + 337, 0, colours::kGreen, 0, 180, 18, "种物品", true);
  canvas.DrawText(kFontSmall, Left + 20, Top + 337, 0, colours::kGreen, 0, 180, 18, RefreshText(), true);
}

void TQI_BackFormReciveObj::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Paint cannot give this window up, so the pointer test of the take-out window is not needed
  // before the controls are drawn.
  Paint();
  Tzu_Form::Render(handler);
}

} // namespace zu
