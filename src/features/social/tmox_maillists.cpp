/*
 * Runs two modal pick lists for the writing windows: friends' names, which a click adds to or
 * takes out of the recipient line, and saved mails, whose body a click puts into the memo. The
 * shared base does the scrolling, the modal state and the closing; each derived window supplies
 * its item count through ShowItems, draws its rows and turns a click into an item number. The
 * marks and the recipient line live outside the windows. The writing window is looked up through
 * its global at each use, since it can be gone while a list is open.
 */
#include "features/social/tmox_maillists.h"

#include <algorithm>

#include "data/settings/zu_gameset.h"
#include "features/social/tdul_editmailform.h"
#include "gui/colours.h"
#include "gui/memos/tdul_memo.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"

namespace zu {

// One byte per friend, 0 or 1, in the order of the friend window's Names; Fill sets them all back
// to 0.
std::vector<uint8_t> FriendListMarks;
Tmox_FriListForm *Mox_FriListForm = nullptr;
Tmox_MailListForm *Mox_MailListForm = nullptr;

namespace {

using namespace formkit;

constexpr uint16_t kSky = 0x07FF;

int32_t MouseX() { return zu_MenuHandler ? zu_MenuHandler->MouseX : -1; }
int32_t MouseY() { return zu_MenuHandler ? zu_MenuHandler->MouseY : -1; }

// The writing window a saved-mail list serves.
TDul_EditMailForm *Served(uint8_t mode) {
  switch (mode) {
  case 1:
    return Dul_EditMailForm;
  case 2:
    return Dul_OrgMailForm;
  case 3:
    return Dul_FactionMailForm;
  default:
    return Dul_LoveMailForm;
  }
}

} // namespace

// ---- TMailListWindow ----

TMailListWindow::TMailListWindow(int32_t rowsPerPage, int32_t upTop, int32_t thumbTop, int32_t thumbMin,
                                 int32_t thumbMax)
    : RowsPerPage(rowsPerPage) {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex("add010");
  TrackPicture = GuiCanvas().PictureIndex("scr004");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 223, 5, 16, 16, "cls002");
  // The button must not just hide the window: CloseAndFree also has to end the modal state and
  // tell the derived class.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  UpButton = MakeButton<Tzu_Button>(this, 230, upTop, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  // Height comes from the SetBounds call above, which therefore has to run first: 350 - 32 puts
  // the arrow at 318.
  DownButton = MakeButton<Tzu_Button>(this, 230, Height - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tzu_ScrollButton(this);
  Thumb->SetBounds(231, thumbTop, 10, 10);
  Thumb->Picture = GuiCanvas().PictureIndex("scr005");
  Thumb->Axis = 1;
  Thumb->SetMinPos(thumbMin);
  Thumb->SetMaxPos(thumbMax);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(CloseButton), static_cast<Tzu_GrBasic *>(UpButton),
                         static_cast<Tzu_GrBasic *>(DownButton), static_cast<Tzu_GrBasic *>(Thumb)}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

void TMailListWindow::ShowItems(int32_t count) {
  ItemCount = count;
  // With 12 rows per page and Top0 at 0, 5 items show 5 rows and 30 items show 12.
  RowsShown = Top0 + RowsPerPage > ItemCount ? ItemCount : RowsPerPage;
  Focus(this);
  // Paired with Modal(false, this) in CloseAndFree.
  Modal(true, this);
}

void TMailListWindow::ScrollUp() {
  if (Top0 >= 1)
    --Top0;
  PlaceThumb();
}

void TMailListWindow::ScrollDown() {
  // With 30 items and 12 rows Top0 runs from 0 to 18; a list that fits on one page does not move.
  if (Top0 < ItemCount - RowsPerPage)
    ++Top0;
  PlaceThumb();
}

void TMailListWindow::ThumbMoved() {
  const int32_t range = Thumb->MaxPos - Thumb->MinPos;
  // Converts thumb travel to a top row, rounding down. In the friend list the thumb runs from 78
  // to 300, so with 30 names a thumb at 152 gives 74 * 18 / 222 = 6.
  if (ItemCount > RowsPerPage && range > 0)
    Top0 = (Thumb->Top - Thumb->MinPos) * (ItemCount - RowsPerPage) / range;
}

void TMailListWindow::PlaceThumb() {
  // A list that fits has its thumb at the upper end, and the division below is kept from a zero
  // divisor. Otherwise top row 6 of 18 gives 78 + 222 * 6 / 18 = 152, the reverse of ThumbMoved.
  if (ItemCount <= RowsPerPage)
    Thumb->Top = Thumb->MinPos;
  else
    Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * Top0 / (ItemCount - RowsPerPage);
}

void TMailListWindow::CloseAndFree() {
  // Deletion is only queued, so a second close can arrive before it happens; the flag makes that
  // one do nothing.
  if (closed_)
    return;
  closed_ = true;
  Modal(false, this);
  Unregister(this);
  QueueFree(this);
  // Comes last, when the window is no longer modal or registered. The derived class updates the
  // writing window here and clears its own global, so that a new list can be opened.
  Closed();
}

void TMailListWindow::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Rows are drawn over the background and the buttons over the rows.
  DrawRows();
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- Tmox_FriListForm ----

namespace {

constexpr int32_t kFriendRowTop = 80, kFriendRowStep = 21;

TRect FriendRowRect(const Tzu_GrBasic &w, int32_t slot) {
  // Slot 2 starts at 80 + 21 * 2 = 122 below the window's top. A row is 16 pixels high in steps of
  // 21, so a click in the gap between two rows hits neither.
  const int32_t y = w.Top + kFriendRowTop + kFriendRowStep * slot;
  return {w.Left + 10, y, w.Left + 224, y + 16};
}

} // namespace

Tmox_FriListForm::Tmox_FriListForm() : TMailListWindow(12, 60, 78, 78, 350 - 50) {}

Tmox_FriListForm::~Tmox_FriListForm() {
  // Closed has normally cleared the global already, and it may name a newer window by now, which
  // must not be wiped.
  if (Mox_FriListForm == this)
    Mox_FriListForm = nullptr;
}

void Tmox_FriListForm::Fill() {
  // The window keeps its own copy of the names, so row numbers and marks stay matched while it is
  // open even if the game's friend list changes.
  Names = zu_GameSet ? zu_GameSet->friendNames : std::vector<std::string>{};
  FriendListMarks.assign(Names.size(), 0);
  ShowItems(static_cast<int32_t>(Names.size()));
}

std::string Tmox_FriListForm::RemoveRecipient(const std::string &line, const std::string &name) {
  // Entries are whole: "AB" is not taken out of "ABCD,".
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t comma = line.find(',', start);
    const std::size_t end = comma == std::string::npos ? line.size() : comma;
    if (line.compare(start, end - start, name) == 0) {
      std::string out = line;
      // Takes the entry with its comma: removing "CD" from "AB,CD,EF," erases 3 bytes at 3 and
      // leaves "AB,EF,". A last entry without a comma is erased to the end of the line. Only the
      // first match goes.
      out.erase(start, std::min(end + 1, line.size()) - start);
      return out;
    }
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  return line;
}

void Tmox_FriListForm::RowClicked(int32_t item) {
  if (item < 0 || item >= static_cast<int32_t>(Names.size()))
    return;
  const std::size_t i = static_cast<std::size_t>(item);
  Selected = item;
  if (FriendListMarks.size() < Names.size())
    FriendListMarks.resize(Names.size(), 0);
  // Each click flips the mark, and AddOnSelect tells which state adds the name: with 1 the first
  // click adds and the second removes, with 0 the other way round. Without a writing window the
  // name is only ever removed.
  FriendListMarks[i] ^= 1;
  TDul_EditMailForm *w = Dul_EditMailForm;
  if (w && FriendListMarks[i] == w->AddOnSelect)
    MailRecipientLine += Names[i] + ",";
  else
    MailRecipientLine = RemoveRecipient(MailRecipientLine, Names[i]);
  if (w)
    w->RecipientEditor->SetText(MailRecipientLine); // the friends' names are GBK, as the list draws them
}

void Tmox_FriListForm::Closed() {
  // The recipient field is left open for typing only if it is empty when the list closes.
  if (Dul_EditMailForm)
    Dul_EditMailForm->RecipientEditor->Editable = Dul_EditMailForm->RecipientEditor->Text.empty();
  if (Mox_FriListForm == this)
    Mox_FriListForm = nullptr;
}

void Tmox_FriListForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawPictureRect(TrackPicture, true, {0, 0, 10, 40}, Left + 239, Top + 85);
  c.DrawPictureRect(TrackPicture, true, {0, 100, 10, 296}, Left + 239, Top + 125);
  c.DrawText(kFontLarge, Left + 76, Top + 15, 0, kSky, 0, 224, 18, "线上好友", true);
  c.DrawText(kFontSmall, Left + 64, Top + 50, 0, colours::kYellow, 0, 64, 18, "姓名", true);
}

void Tmox_FriListForm::DrawRows() {
  TGuiCanvas &c = GuiCanvas();
  auto draw = [&](int32_t slot, bool lit) {
    const std::size_t item = static_cast<std::size_t>(slot + Top0);
    c.DrawText(kFontSmall, Left + 18, Top + kFriendRowTop + kFriendRowStep * slot, 0,
               lit ? colours::kYellow : colours::kWhite, 0, 128, 20, Names[item], true);
  };
  const int32_t mx = MouseX(), my = MouseY();
  // RowsShown was worked out when the list was filled, so each row is also checked against Names
  // before it is read.
  for (int32_t s = 0; s < RowsShown && s + Top0 < static_cast<int32_t>(Names.size()); ++s) {
    const std::size_t item = static_cast<std::size_t>(s + Top0);
    const bool marked = item < FriendListMarks.size() && FriendListMarks[item] == 1;
    draw(s, PtInRectXY(FriendRowRect(*this, s), mx, my) || marked);
  }
  // The row last clicked shows its flag alone, not the mouse.
  const int32_t slot = Selected - Top0;
  // Drawn a second time over the first pass, and only while the clicked row is on the visible
  // page.
  if (slot >= 0 && slot < RowsShown && Selected < static_cast<int32_t>(Names.size())) {
    const std::size_t item = static_cast<std::size_t>(Selected);
    draw(slot, item < FriendListMarks.size() && FriendListMarks[item] == 1);
  }
}

void Tmox_FriListForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t s = 0; s < RowsShown; ++s)
    if (PtInRectXY(FriendRowRect(*this, s), x, y)) {
      // The slot on the page plus the scroll offset gives the index into Names; RowClicked checks
      // its range.
      RowClicked(s + Top0);
      return;
    }
}

// ---- Tmox_MailListForm ----

namespace {

constexpr int32_t kMailRowTop = 70, kMailRowStep = 20;

TRect MailRowRect(const Tzu_GrBasic &w, int32_t row, const std::string &title) {
  const int32_t y = w.Top + kMailRowTop + kMailRowStep * row;
  // The right edge grows by 10 pixels per title byte: an 8-byte title reaches from Left + 10 to
  // Left + 80, so the space behind a short title does not react.
  return {w.Left + 10, y, w.Left + 10 * static_cast<int32_t>(title.size()), y + 18};
}

} // namespace

Tmox_MailListForm::Tmox_MailListForm() : TMailListWindow(12, 32, 35, 45, 306) {}

Tmox_MailListForm::~Tmox_MailListForm() {
  if (Mox_MailListForm == this)
    Mox_MailListForm = nullptr;
}

void Tmox_MailListForm::Open(uint8_t mode) {
  Mode = mode;
  const TDul_EditMailForm *w = Served(mode);
  const int32_t count = w ? static_cast<int32_t>(w->SavedTitles.size()) : 0;
  // Becomes -1 with no served window or no saved mails, so the loops over the rows do not run.
  LastIndex = count - 1;
  ShowItems(count);
}

void Tmox_MailListForm::RowClicked(int32_t item) {
  TDul_EditMailForm *w = Served(Mode);
  // Tested against SavedBodies, not the titles that were drawn, because the body is what gets read
  // below.
  if (!w || w->SavedListShown != 1 || item < 0 || item >= static_cast<int32_t>(w->SavedBodies.size()))
    return;
  Selected = item;
  w->Memo->SetText(w->SavedBodies[static_cast<std::size_t>(item)]);
  // The new text can have another number of lines, so the writing window's own thumb has to be
  // placed again.
  w->PlaceThumb();
}

void Tmox_MailListForm::Closed() {
  if (TDul_EditMailForm *w = Served(Mode))
    w->SavedListShown = 0;
  if (Mox_MailListForm == this)
    Mox_MailListForm = nullptr;
}

void Tmox_MailListForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawPicture(TrackPicture, true, Left + 239, Top + 43);
  c.DrawText(kFontLarge, Left + 76, Top + 15, 0, kSky, 0, 224, 18, "存档信件", true);
}

void Tmox_MailListForm::DrawRows() {
  const TDul_EditMailForm *w = Served(Mode);
  if (!w)
    return;
  const int32_t mx = MouseX(), my = MouseY();
  // The saved mails can be reloaded while the list is open, so the end found by Open is limited to
  // the titles there are now. Rows start at the first title, and Top0 plays no part.
  const int32_t last = std::min(LastIndex, static_cast<int32_t>(w->SavedTitles.size()) - 1);
  for (int32_t i = 0; i <= last; ++i) {
    const std::string &title = w->SavedTitles[static_cast<std::size_t>(i)];
    const bool lit = PtInRectXY(MailRowRect(*this, i, title), mx, my);
    GuiCanvas().DrawText(kFontSmall, Left + 10, Top + kMailRowTop + kMailRowStep * i, 0,
                         lit ? colours::kYellow : colours::kWhite, 0, Width, 18, title, true);
  }
}

void Tmox_MailListForm::Render(Tzu_MenuHandler &handler) {
  // Nothing at all while the served window's saved list is switched off.
  const TDul_EditMailForm *w = Served(Mode);
  if (!w || w->SavedListShown == 0)
    return;
  TMailListWindow::Render(handler);
}

void Tmox_MailListForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const TDul_EditMailForm *w = Served(Mode);
  if (!w)
    return;
  // Uses the same limit and row rectangles as DrawRows, so a click reaches the title that lights
  // up under the mouse.
  const int32_t last = std::min(LastIndex, static_cast<int32_t>(w->SavedTitles.size()) - 1);
  for (int32_t i = 0; i <= last; ++i)
    if (PtInRectXY(MailRowRect(*this, i, w->SavedTitles[static_cast<std::size_t>(i)]), x, y)) {
      RowClicked(i);
      return;
    }
}

} // namespace zu
