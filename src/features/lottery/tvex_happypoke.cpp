/*
 * Shows a board of 100 cells and lets the player pay to poke them one at a time. OnBoard opens the
 * window and fills it; a click goes through AskPoke to a yes/no question, and OnPokeAnswer sends
 * the request. CanPoke then blocks further pokes until OnResult arrives. BoardId ties the counter
 * and result messages to the board on display.
 */
#include "features/lottery/tvex_happypoke.h"

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "text/textmode.h"

namespace zu {

TVex_HappyPoke *Vex_HappyPoke = nullptr;

namespace {

constexpr std::array<const char *, 3> kPokeResultTexts = {"铭谢惠顾..", "安慰奖..", "头奖.."};

// Payload byte at 1-based position `pos` after the sub-code (the payload
// still holds the sub-code at 0); missing bytes end the message.
uint8_t PokeByte(const std::string &p, std::size_t pos) {
  if (pos >= p.size())
    throw ERangeError("poke board message too short");
  return static_cast<uint8_t>(p[pos]);
}
// Little-endian value of four bytes; at position 3 the message must hold at least seven bytes.
uint32_t PokeDWord(const std::string &p, std::size_t pos) {
  if (pos + 4 > p.size())
    throw ERangeError("poke board message too short");
  return GetU32LE(p.data() + pos);
}
// Valid cells map to column * 10 + row = 11 to 110. This keeps them inside Board's 111 elements
// and clear of elements 0 to 2, which serve other purposes.
bool PokeCellValid(int32_t column, int32_t row) { return column >= 1 && column <= 10 && row >= 1 && row <= 10; }

} // namespace

TVex_HappyPoke::TVex_HappyPoke() {
  Tzu_Form::SetBounds(120, 10, 680, 520);
  SetBorderWidth(8);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("HaPoke1");
  const bool simplified = IsSimplifiedText(false);
  // Loads HaPoke2 to HaPoke6, with an "s" appended for simplified text.
  for (int32_t k = 0; k < 5; ++k)
    Pictures[static_cast<std::size_t>(k)] =
        canvas.PictureIndex("HaPoke" + std::to_string(k + 2) + (simplified ? "s" : ""));
  Board[0] = 40;
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 640, 12, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { QuitAndClose(); };
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
}

TVex_HappyPoke::~TVex_HappyPoke() {
  if (Vex_HappyPoke == this)
    Vex_HappyPoke = nullptr;
}

void TVex_HappyPoke::OnBoard(const std::string &p) {
  // The header is read before the window is created, so a message too short for it throws without
  // opening anything.
  const uint16_t kind = static_cast<uint16_t>(PokeByte(p, 1) | PokeByte(p, 2) << 8);
  const uint32_t id = PokeDWord(p, 3);
  formkit::EnsureWindow(Vex_HappyPoke);
  TVex_HappyPoke &w = *Vex_HappyPoke;
  // Column-major: board byte k is column k / 10 + 1, row k mod 10 + 1. A
  // short board leaves the missing cells unpoked.
  for (std::size_t k = 0; k < 100; ++k) {
    const std::size_t at = 7 + k;
    // For k = 57 this is column 6, row 8: element 60 + 7 + 1 = 68.
    w.Board[(k / 10 + 1) * 10 + k % 10 + 1] = at < p.size() ? static_cast<uint8_t>(p[at]) : 0;
  }
  w.BoardKind = kind;
  w.BoardId = id;
  w.ShowModal();
}

void TVex_HappyPoke::OnCounters(const std::string &p) {
  // Counters for another board are ignored, while OnResult closes the window in that case.
  if (!Vex_HappyPoke || PokeDWord(p, 3) != Vex_HappyPoke->BoardId)
    return;
  TVex_HappyPoke &w = *Vex_HappyPoke;
  const uint8_t column = PokeByte(p, 7), row = PokeByte(p, 8);
  // The cell bytes index the board: only cells of the board are marked.
  if (column != 0 && PokeCellValid(column, row))
    w.Board[static_cast<std::size_t>(column * 10 + row)] = 1;
  w.Board[0] = PokeByte(p, 9);
  w.WhiteCounter = PokeByte(p, 10);
  w.RedCounter = PokeByte(p, 11);
}

void TVex_HappyPoke::OnResult(const std::string &p) {
  if (!Vex_HappyPoke)
    return;
  if (PokeDWord(p, 3) != Vex_HappyPoke->BoardId) {
    QuitAndClose();
    return;
  }
  TVex_HappyPoke &w = *Vex_HappyPoke;
  // Every field is read before anything changes, so a short message throws with the board as it
  // was.
  const uint8_t column = PokeByte(p, 7), row = PokeByte(p, 8), result = PokeByte(p, 9);
  const uint16_t item = static_cast<uint16_t>(PokeByte(p, 10) | PokeByte(p, 11) << 8);
  const uint8_t count = PokeByte(p, 12);
  // Results 2 to 4 pick texts 0 to 2 and mark the cell. Result 5 reports too few points and leaves
  // the cell unpoked.
  if (result >= 2 && result <= 4) {
    if (PokeCellValid(column, row))
      w.Board[static_cast<std::size_t>(column * 10 + row)] = 1;
    SystemNote(kPokeResultTexts[static_cast<std::size_t>(result - 2)]);
  } else if (result == 5) {
    SystemNote("点数不足");
  }
  // Lifts the block set by OnPokeAnswer, whatever the result was.
  w.CanPoke = 1;
  if (item > 0)
    SystemNote("获得 " + ItemRecordOf(item).name() + "*" + std::to_string(count));
}

void TVex_HappyPoke::OnLeave() {
  if (Vex_HappyPoke)
    QuitAndClose();
}

void TVex_HappyPoke::ShowModal() {
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TVex_HappyPoke::AskPoke(int32_t x, int32_t y) {
  for (int32_t c = 1; c <= 10; ++c)
    for (int32_t r = 1; r <= 10; ++r) {
      // Screen areas with both edges included: column 3, row 2 covers x 270 to 324 and y 136 to
      // 174. A click in the gaps between cells matches nothing. Paint places the poked marks with
      // the same offsets.
      if (x < 65 * c + 75 || x > 65 * c + 129 || y < 40 * r + 56 || y > 40 * r + 94)
        continue;
      // A poked cell, or a request still waiting for its result, ends the click without a
      // question.
      if (Poked(c, r) || CanPoke != 1)
        return;
      // Parks the cell for OnPokeAnswer, which only receives yes or no.
      Board[1] = static_cast<uint8_t>(c);
      Board[2] = static_cast<uint8_t>(r);
      if (!zu_OKCancelForm)
        return;
      formkit::Hide(this);
      // The question takes the modal lock; either answer shows the board
      // again.
      zu_OKCancelForm->AskWithTag(0, "「戳戳乐」确定使用,游戏点数消费这一格？", [](bool ok, int32_t) {
        // The window may have been closed by a server message while the question was open.
        if (Vex_HappyPoke)
          Vex_HappyPoke->OnPokeAnswer(ok);
      });
      return;
    }
}

void TVex_HappyPoke::OnPokeAnswer(bool ok) {
  ShowModal();
  if (!ok)
    return;
  // Ten bytes: the two command bytes, board kind (2), board id (4), column and row.
  std::string request = formkit::Bytes({0x31, 0x46});
  PutU16LE(request, BoardKind);
  PutU32LE(request, BoardId);
  request += static_cast<char>(Board[1]);
  request += static_cast<char>(Board[2]);
  formkit::Queue(request);
  CanPoke = 0;
}

void TVex_HappyPoke::QuitAndClose() {
  TVex_HappyPoke *w = Vex_HappyPoke;
  if (!w)
    return;
  // Sent only when a window was open, so repeated calls send one leave request per window.
  formkit::Queue(formkit::Bytes({0x31, 0x47}));
  Vex_HappyPoke = nullptr;
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::Unregister(w);
  formkit::QueueFree(w);
}

void TVex_HappyPoke::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  canvas.DrawPictureRect(Pictures[0], true, {200, 0, 400, 50}, Left + 14, Top + 24);
  canvas.DrawPictureRect(Pictures[0], true, {400, 0, 560, 50}, Left + 344, Top + 24);
  canvas.DrawText(kFontLarge, Left + 200, Top + 39, 0, 0xFFFF, 0, 100, 12, std::to_string(WhiteCounter), true);
  canvas.DrawText(kFontLarge, Left + 510, Top + 39, 0, 0xF800, 0, 100, 12, std::to_string(RedCounter), true);
  for (int32_t c = 1; c <= 10; ++c)
    for (int32_t r = 1; r <= 10; ++r)
      if (Poked(c, r))
        canvas.DrawPicture(Pictures[4], true, 65 * c + 75, 40 * r + 56);
  // Claims the modal lock again with each paint.
  formkit::Modal(true, this);
}

void TVex_HappyPoke::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void TVex_HappyPoke::LeftDown(TShiftState, int32_t x, int32_t y) { AskPoke(x, y); }

} // namespace zu
