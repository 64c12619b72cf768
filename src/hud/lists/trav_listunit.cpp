/*
 * Lets a player pick a top-ten board and shows one, and supplies scroll arithmetic and value
 * conversions for list windows. Open fills the names for one mode; a click is matched against the
 * same rectangles that Paint draws, turned into a request code and sent. A ten-board window is
 * built from its code, must then get its names and values, and copies them to its labels in Show.
 * Both windows take the modal lock when shown, and Close gives it back and queues them for
 * freeing, so a closed window must not be used again.
 */
#include "hud/lists/trav_listunit.h"

#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_npctable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"

namespace zu {

TRav_billboard *Rav_billboard = nullptr;
TRav_TenBoard *Rav_TenBoard = nullptr;

// Slot i holds the title of board code i + 1. Open copies slots 0 to 7 and 9 to 19, so the order
// must stay in step with RequestCodeOf and TitleOf.
const std::array<const char *, 20> kBoardNames{"十大恶人", "十大善人", "十大首富", "十大名人", "十大高手",
                                               "十大逃犯", "十大组织", "十大历练", "十大导师", "十大伐木",
                                               "十大工匠", "十大织布", "十大裁缝", "十大猎人", "十大采矿",
                                               "十大打铁", "十大铸剑", "十大农夫", "十大捕鱼", "十大厨师"};

namespace {

constexpr int32_t kSchoolBoards = 16;

Tzu_CloseButton *MakeCloseButton(Tzu_Form *owner, int32_t x, int32_t y) {
  auto *b = new Tzu_CloseButton(owner);
  b->SetBounds(x, y, 16, 16);
  b->Picture = GuiCanvas().PictureIndex("cls002");
  // The window frees itself in its handler; nothing is left to hide.
  b->HideOwnerOnRelease = false;
  return b;
}

// The lock and the focus are given up before the free is queued, so that the handler does not keep
// pointing at a window about to go.
void ReleaseAndFree(Tzu_Form *w) {
  if (!zu_MenuHandler)
    return;
  zu_MenuHandler->SetModal(false, w);
  if (zu_MenuHandler->Focus && zu_MenuHandler->Focus->Parent == w)
    zu_MenuHandler->SetFocus(nullptr);
  // Freed at the next frame: the pressed button belongs to the window.
  zu_MenuHandler->QueueFree(w);
}

void Need(const std::string &text, std::size_t bytes) {
  if (text.size() < bytes)
    throw ERangeError("list window bytes: text too short");
}

} // namespace

// ---- TRav_ScrollForm ----

TRav_ScrollForm::TRav_ScrollForm() {
  SetBorderWidth(8);
  UseFrameStyle2();
  UpButton = new Tzu_Button(this);
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tzu_Button(this);
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tzu_ScrollButton(this);
  Thumb->Axis = 1;
  Thumb->OnMove = [this] { ThumbMoved(); };
  // A dragged thumb can rest between two row positions; on release it snaps to the place that
  // belongs to FirstRow.
  Thumb->OnRelease = [this] { UpdateThumb(); };
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
}

void TRav_ScrollForm::ScrollUp() {
  if (FirstRow >= 1)
    --FirstRow;
  UpdateThumb();
}

void TRav_ScrollForm::ScrollDown() {
  if (FirstRow < RowCount - VisibleRows)
    ++FirstRow;
  UpdateThumb();
}

void TRav_ScrollForm::UpdateThumb() {
  if (RowCount <= VisibleRows) {
    Thumb->Top = Thumb->MinPos;
    return;
  }
  // With a track from 40 to 140, 25 rows, 10 visible and FirstRow 3, the thumb goes to 40 + 100 *
  // 3 / 15 = 60. The early return above keeps the divisor above zero.
  Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * FirstRow / (RowCount - VisibleRows);
}

// Inverse of UpdateThumb: on that track a thumb at 60 gives 20 * 15 / 100 = 3, and one at 59
// rounds down to 2.
void TRav_ScrollForm::ThumbMoved() {
  if (VisibleRows >= RowCount || Thumb->MaxPos == Thumb->MinPos)
    return;
  FirstRow = (Thumb->Top - Thumb->MinPos) * (RowCount - VisibleRows) / (Thumb->MaxPos - Thumb->MinPos);
}

// ---- TRav_billboard ----

TRav_billboard::TRav_billboard() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add010");
  UseFrameStyle2();
  CloseButton = MakeCloseButton(this, 223, 5);
  CloseButton->OnClick = [this] { Close(); };
}

TRav_billboard::~TRav_billboard() {
  if (Rav_billboard == this)
    Rav_billboard = nullptr;
}

// The position of a name in Names decides its code in RequestCodeOf, so the two must change
// together. An unknown mode leaves the list empty.
void TRav_billboard::Open(uint8_t mode) {
  BoardMode = mode;
  Names.clear();
  switch (mode) {
  case 1:
    for (int32_t i = 0; i < 8; ++i)
      Names.push_back(kBoardNames[static_cast<std::size_t>(i)]);
    Names.push_back("十大金头脑");
    Names.push_back("十大名官");
    break;
  case 2:
    for (int32_t i = 9; i < 20; ++i)
      Names.push_back(kBoardNames[static_cast<std::size_t>(i)]);
    break;
  case 3:
    for (int32_t row = 1; row <= kSchoolBoards; ++row)
      Names.push_back(SchoolNameAtRow(row));
    Names.push_back("无 门 派");
    break;
  default:
    break;
  }
  NameCount = static_cast<int32_t>(Names.size());
  EntryOffset = 0;
  FirstShown = 0;
  EndShown = NameCount < EntryOffset + 17 ? NameCount : 17;
  // The 17 names of mode 3 give 222 / (17 - 11) = 37; the limit of 12 keeps the divisor at 2 or
  // more.
  ScrollStep = NameCount <= 12 ? 222 : 222 / (NameCount - 11);
  Picked = -1;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
}

// A second call returns at once, so the window is not queued for freeing twice.
void TRav_billboard::Close() {
  if (closed_)
    return;
  closed_ = true;
  ReleaseAndFree(this);
  if (Rav_billboard == this)
    Rav_billboard = nullptr;
}

std::string TRav_billboard::Heading() const {
  switch (BoardMode) {
  case 1:
    return "观看十大金榜";
  case 2:
    return "观看十大技能";
  case 3:
    return "各大门派十大高手";
  default:
    return std::string();
  }
}

// Nine rows to a column of 130 pixels, each name centred at 9 pixels per byte. An 8-byte name is
// 72 wide and starts at Left + 29 in column 0 or Left + 159 in column 1. The index counts from
// FirstShown and is not checked here.
TRect TRav_billboard::EntryRect(int32_t index) const {
  const std::string &name = Names[static_cast<std::size_t>(FirstShown + index)];
  const int32_t column = index / 9, row = index % 9;
  const int32_t length = static_cast<int32_t>(name.size());
  const int32_t x = Left + ((2 * column + 1) * 130 - 9 * length) / 2;
  const int32_t y = Top + 55 + 22 * row;
  return {x, y, x + 9 * length, y + 16};
}

int32_t TRav_billboard::EntryAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < EndShown - FirstShown; ++i)
    if (PtInRectXY(EntryRect(i), x, y))
      return i;
  return -1;
}

// The index is a position in Names. The results differ from the codes of TitleOf: mode 1 gives 2
// to 8 for indexes 0 to 6, then 10, 40 and 41; mode 2 gives 12 to 22 and mode 3 gives 23 to 39.
int32_t TRav_billboard::RequestCodeOf(int32_t index) const {
  if (index < 0 || index >= NameCount)
    return -1;
  switch (BoardMode) {
  case 1:
    if (index <= 6)
      return index + 2;
    return index == 7 ? 10 : index == 8 ? 40 : 41;
  case 2:
    return index + 12;
  case 3:
    return index + 23;
  default:
    return -1;
  }
}

// A click beside the names leaves the window open. Close comes last because it hands this window
// over for freeing.
void TRav_billboard::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t entry = EntryAt(x, y);
  if (entry < 0)
    return;
  Picked = FirstShown + entry;
  const int32_t code = RequestCodeOf(Picked);
  if (code < 0)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendBillboardRequest(code);
  Close();
}

void TRav_billboard::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  const bool wide = BoardMode == 3;
  // Colour pairs are (back, text): a back colour of 0 leaves the picture
  // showing through.
  c.DrawText(kFontLarge, Left + (wide ? 32 : 48), Top + 15, 0, 0xFFE0, 0, wide ? 224 : 160, 20, Heading(), true);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  for (int32_t i = 0; i < EndShown - FirstShown; ++i) {
    const TRect r = EntryRect(i);
    const bool over = PtInRectXY(r, mx, my);
    c.DrawText(kFontSmall, r.Left, r.Top, 0, over ? 0xFFE0 : 2047, over ? 0xF800 : 0, r.Right - r.Left + 9, 16,
               Names[static_cast<std::size_t>(FirstShown + i)], !over);
  }
}

void TRav_billboard::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- TRav_TenBoard ----

std::string TRav_TenBoard::TitleOf(int32_t code) {
  // Codes count from 1: 20 reads slot 19, 21 asks for school row 1 and 36 for row 16. Code 38
  // falls through to the throw.
  if (code >= 1 && code <= 20)
    return kBoardNames[static_cast<std::size_t>(code - 1)];
  if (code >= 21 && code <= 36)
    return SchoolNameAtRow(code - 20);
  if (code == 37)
    return "无 门 派";
  if (code == 39)
    return "十大金头脑";
  if (code == 40)
    return "十大名官";
  throw ERangeError("top-ten board code " + IntToStr(code));
}

// TitleOf runs in the initialiser list, so a code without a title throws before any label or
// button is created.
TRav_TenBoard::TRav_TenBoard(int32_t boardCode) : Title(TitleOf(boardCode)) {
  SetBounds(220, 85, 735, 407);
  Picture = GuiCanvas().PictureIndex("ten001");
  for (int32_t i = 0; i < 10; ++i) {
    auto *l = new TRav_Label(this);
    // Labels 0 to 4 form the left column and 5 to 9 the right; label 5 gets 28 * 5 - 8 = 132,
    // level with label 0.
    l->SetBounds(i < 5 ? 77 : 297, i < 5 ? 132 + 28 * i : 28 * i - 8, 144, 20);
    l->Transparent = true;
    l->SetFontColor(0xFFFF);
    l->SetBackColor(0);
    l->SetFontSize(0);
    l->HasHint = true;
    Labels[static_cast<std::size_t>(i)] = l;
  }
  CloseButton = MakeCloseButton(this, 446, 29);
  CloseButton->OnClick = [this] { Close(); };
}

TRav_TenBoard::~TRav_TenBoard() {
  if (Rav_TenBoard == this)
    Rav_TenBoard = nullptr;
}

// Names and Values must be filled before this call, because the labels take their text here and
// not in Paint. A value of 0 gives an empty hint.
void TRav_TenBoard::Show() {
  for (int32_t i = 0; i < 10; ++i) {
    TRav_Label *l = Labels[static_cast<std::size_t>(i)];
    l->SetCaption(Names[static_cast<std::size_t>(i)]);
    const int64_t v = Values[static_cast<std::size_t>(i)];
    l->Hint = v == 0 ? std::string() : IntToStr(v);
  }
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
}

void TRav_TenBoard::Close() {
  if (closed_)
    return;
  closed_ = true;
  ReleaseAndFree(this);
  if (Rav_TenBoard == this)
    Rav_TenBoard = nullptr;
}

void TRav_TenBoard::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  const int32_t length = static_cast<int32_t>(Title.size());
  c.DrawText(kFontSmall, Left + 170 + (167 - 8 * length) / 2, Top + 90, 0, 0xFFFF, 0, 145, 20, Title, true);
}

void TRav_TenBoard::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- helpers ----

uint16_t MenuBytesToWord(const std::string &text) {
  Need(text, 2);
  // Bytes 0x34, 0x12 give 0x1234. The casts to uint8_t keep a byte above 0x7F from being
  // sign-extended where char is signed.
  return static_cast<uint16_t>(static_cast<uint8_t>(text[0]) | (static_cast<uint8_t>(text[1]) << 8));
}

int32_t MenuBytesToInt32(const std::string &text) { return MenuBytesToInt32At(text, 1); }

int32_t MenuBytesToInt32At(const std::string &text, int32_t position) {
  if (position < 1)
    throw ERangeError("list window bytes: position before the text");
  Need(text, static_cast<std::size_t>(position) + 3);
  uint32_t v = 0;
  for (int32_t i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<uint8_t>(text[static_cast<std::size_t>(position - 1 + i)]);
  return static_cast<int32_t>(v);
}

std::string MenuWordToBytes(uint16_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string MenuInt32ToBytes(int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                     static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}

// Eight ke make a period, 96 a day, 2880 a month and 34560 a year; years, months and days count
// from 1. So 37545 is year 2, month 2, day 2, period 丑, ke 1.
std::string MenuGameTimeText(int64_t t) {
  static const char *const kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
  if (t < 0)
    throw ERangeError("game time before the first year");
  const int64_t year = t / 34560 + 1;
  if (year > 255)
    throw ERangeError("game time beyond year 255");
  const int64_t month = (t % 34560) / 2880 + 1;
  const int64_t day = (t % 2880) / 96 + 1;
  return "澜屿" + IntToStr(year) + "年" + IntToStr(month) + "月" + IntToStr(day) + "日" + kBranches[(t % 96) / 8] +
         "时" + IntToStr(t % 8) + "刻";
}

// X is start minus target, Y is target minus start. With k close to the tangent of 22.5 degrees,
// the four signs tell on which side of the sector borders the target lies. Sector 0 points to
// larger y, 2 to larger x, 4 to smaller y, 6 to smaller x. From (0, 0) to (5, 1), s1 and s4 are
// negative, giving 2. Equal points match no case and give 0.
int32_t MenuDirection8(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const double X = static_cast<double>(x1) - x2, Y = static_cast<double>(y2) - y1;
  const double k = 0.41421;
  auto sign = [](double v) { return v > 0 ? 30000 : v < 0 ? -30000 : 0; };
  const int32_t s1 = sign(k * X - Y), s2 = sign(X - k * Y), s3 = sign(X + k * Y), s4 = sign(k * X + Y);
  int32_t d = 0;
  if (s3 >= 0 && s2 < 0)
    d = 0;
  if (s4 >= 0 && s3 < 0)
    d = 1;
  if (s1 <= 0 && s4 < 0)
    d = 2;
  if (s2 <= 0 && s1 > 0)
    d = 3;
  if (s3 <= 0 && s2 > 0)
    d = 4;
  if (s4 <= 0 && s3 > 0)
    d = 5;
  if (s1 >= 0 && s4 > 0)
    d = 6;
  if (s2 >= 0 && s1 < 0)
    d = 7;
  return d;
}

// Half a turn is four sectors, so 6 becomes 2; equal points give 4.
int32_t MenuOppositeDirection8(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return (MenuDirection8(x1, y1, x2, y2) + 4) % 8;
}

// These four filters split kinds 0 to 39 without overlap, with 34 taken out of the third one's
// range; kinds from 40 up match none.
bool IsWeaponKindItem(uint8_t kind) { return kind < 10; }
bool IsArmourKindItem(uint8_t kind) { return kind >= 10 && kind <= 17; }
bool IsOtherKindItem(uint8_t kind) { return (kind >= 18 && kind <= 33) || (kind >= 35 && kind <= 39); }
bool IsMaterialKindItem(uint8_t kind) { return kind == 34; }

} // namespace zu
