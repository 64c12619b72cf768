/*
 * Asks for a typed answer in a modal window that can show a code as pictures instead of text. Ask
 * resets the state, keeps the prompt and the callback, and has RenderCode draw the code glyph by
 * glyph into pixel cells, each in a random colour with its rows pushed sideways. Paint copies the
 * cells to surfaces made on demand. Enter and the OK button both lead to Submit, which passes the
 * text to the callback and closes the window once the answer is accepted or the tries are used up.
 * Cells are numbered from 1 and stored from 0.
 */
#include "items/windows/thob_passform.h"

#include <cmath>

#include "base/pascal_random.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/system/zu_formkit.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"

namespace zu {

THob_PassForm *Hob_PassForm = nullptr;

namespace {

// 5-6-5 colours, chosen with Random(10), so the table must keep ten entries. None may be 0, the
// value of an empty pixel and the surface's colour key.
constexpr std::array<uint16_t, 10> kCodeColours = {0xF800, 0x07E0, 0x001F, 0xF81F, 0xFD55,
                                                   0xFFE0, 0xFE04, 0x07FF, 0x8410, 0xFC00};
constexpr int32_t kLastGlyphIndex = 13909;

// The raw bits of one large glyph: kind 4 the half-width glyph of a byte, 3
// the full-width glyph of an index. Without a loaded font the bits stay 0.
std::array<uint8_t, kLargeFullBytes> LargeGlyphBits(bool wide, int32_t glyph) {
  std::array<uint8_t, kLargeFullBytes> bits{};
  if (!TextRenderer)
    return bits;
  // The position handed over is that of the glyph's last byte: its start plus the glyph size minus
  // 1. Full-width glyphs are counted from kLargeFullOffset.
  if (wide)
    TextRenderer->GetGlyphBits(bits.data(), kLargeFullOffset + glyph * kLargeFullBytes + kLargeFullBytes - 1, 3);
  else
    TextRenderer->GetGlyphBits(bits.data(), glyph * kLargeHalfBytes + kLargeHalfBytes - 1, 4);
  return bits;
}

} // namespace

THob_PassForm::THob_PassForm() {
  SetBounds(300, 200, 194, 195);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add001");
  Enabled = true;
  Editor = new Tzu_Editor(this);
  Editor->SetBounds(20, 107, 140, 32);
  Editor->SetFontColor(0xFFE0);
  Editor->CaretPicture = GuiCanvas().PictureIndex("crt007");
  Editor->Picture = GuiCanvas().PictureIndex("yes003");
  Editor->SetMaxLength(16);
  Editor->Visible = Editor->Enabled = true;
  Editor->OnEnter = [this](uint16_t &, TShiftState) { Submit(); };
  OkButton = new Tzu_Button(this);
  OkButton->Picture = GuiCanvas().PictureIndex("yes001");
  OkButton->SetBounds(30, 149, 48, 20);
  OkButton->SetFontColor(0xFFE0);
  OkButton->Visible = OkButton->Enabled = true;
  OkButton->OnClick = [this] { Submit(); };
  CancelButton = new Tzu_ModalButton(this);
  CancelButton->Picture = GuiCanvas().PictureIndex("yes002");
  CancelButton->SetBounds(112, 149, 48, 20);
  CancelButton->SetFontColor(0xFFE0);
  CancelButton->Visible = CancelButton->Enabled = true;
  CancelButton->OnClick = [this] { Cancel(); };
}

// A closed window is freed later, when EnsurePassForm may already have stored a new one; the
// comparison protects that one.
THob_PassForm::~THob_PassForm() {
  if (Hob_PassForm == this)
    Hob_PassForm = nullptr;
}

THob_PassForm &EnsurePassForm() {
  if (!Hob_PassForm) {
    Hob_PassForm = new THob_PassForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Hob_PassForm);
  }
  return *Hob_PassForm;
}

void THob_PassForm::Ask(const std::string &prompt, const std::string &code, TextCallback onText, uint8_t mode,
                        uint8_t maxTries) {
  Mode = mode;
  MaxTries = maxTries;
  Tries = 0;
  Editor->SetAlignment(0);
  Editor->SetInputMode(0);
  Editor->Clear();
  OnText = std::move(onText);
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(Editor);
    zu_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  // RenderCode writes only lit pixels, so without this wipe an earlier code would show through the
  // new one.
  for (CellPixels &cell : Pixels)
    for (auto &row : cell)
      row.fill(0);
  Prompt = prompt;
  Code = code;
  // Centres the prompt at 8 pixels a byte: 20 bytes in the 194-pixel window start at 97 - 80 = 17.
  PromptX = Width / 2 - 4 * static_cast<int32_t>(prompt.size());
  OkButton->State = 0;
  if (!Code.empty())
    RenderCode();
}

// i walks the bytes and p the cells: a two-byte glyph followed by a digit takes three bytes but
// two cells. Glyphs beyond kCells are not drawn.
void THob_PassForm::RenderCode() {
  const std::size_t n = Code.size();
  int32_t p = 1;
  for (std::size_t i = 0; i < n && p <= kCells; ++p) {
    const uint8_t a = static_cast<uint8_t>(Code[i]);
    // The last byte has no partner, so it gets kNoGlyph instead of a read past the end.
    const uint16_t index = i + 1 < n ? Tzu_Chinese::GlyphIndex(a, static_cast<uint8_t>(Code[i + 1])) : kNoGlyph;
    if (index <= kLastGlyphIndex) {
      DrawWideGlyph(p, index);
      i += 2;
    } else {
      DrawNarrowGlyph(p, a);
      i += 1;
    }
  }
}

// Draws new row shifts on each call, so two equal characters rarely look the same. Pixels that are
// not lit leave the cell unchanged.
void THob_PassForm::PlaceWork(int32_t p, const WorkPicture &work, uint16_t colour) {
  BuildRowOffsets();
  CellPixels &cell = Pixels[static_cast<std::size_t>(p - 1)];
  for (int32_t r = 0; r < kCellSize; ++r)
    for (int32_t c = 0; c < kCellSize; ++c) {
      if (!work[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
        continue;
      // Pixels pushed past the right edge are dropped.
      const int32_t to = c + RowShift[static_cast<std::size_t>(r)];
      if (to < kCellSize)
        cell[static_cast<std::size_t>(r)][static_cast<std::size_t>(to)] = colour;
    }
}

void THob_PassForm::DrawNarrowGlyph(int32_t p, uint8_t ch) {
  if (p < 1 || p > kCells)
    return;
  WorkPicture work{};
  Cells[static_cast<std::size_t>(p - 1)].Used = p;
  if (Mode == 1) {
    // Each row is two bytes with the leftmost pixel in the top bit; the offset 6 puts the 16
    // columns at 6..21 of the cell.
    const auto bits = LargeGlyphBits(false, ch);
    for (int32_t r = 0; r < kCellSize; ++r)
      for (int32_t b = 0; b < 2; ++b)
        for (int32_t k = 0; k < 8; ++k)
          if (bits[static_cast<std::size_t>(r * 2 + b)] & (0x80 >> k))
            work[static_cast<std::size_t>(r)][static_cast<std::size_t>(6 + 8 * b + k)] = true;
  }
  const uint16_t colour = kCodeColours[static_cast<std::size_t>(Random(10))];
  // A zero is slashed, so it never reads as the letter O.
  if (ch == '0')
    for (int32_t r = 8; r <= 15; ++r) {
      // The slash runs down to the left: row 8 lights columns 14 and 13, row 15 gives 4.375,
      // rounded to 4, and lights 10 and 9.
      const int32_t x = static_cast<int32_t>(std::nearbyint((r - 8) * 0.625));
      work[static_cast<std::size_t>(r)][static_cast<std::size_t>(14 - x)] = true;
      work[static_cast<std::size_t>(r)][static_cast<std::size_t>(13 - x)] = true;
    }
  PlaceWork(p, work, colour);
}

void THob_PassForm::DrawWideGlyph(int32_t p, int32_t index) {
  if (p < 1 || p > kCells)
    return;
  WorkPicture work{};
  Cells[static_cast<std::size_t>(p - 1)].Used = p;
  if (Mode == 1) {
    // Three bytes a row fill 24 columns from the left edge, so unlike the narrow glyph no offset
    // is added.
    const auto bits = LargeGlyphBits(true, index);
    for (int32_t r = 0; r < kCellSize; ++r)
      for (int32_t b = 0; b < 3; ++b)
        for (int32_t k = 0; k < 8; ++k)
          if (bits[static_cast<std::size_t>(r * 3 + b)] & (0x80 >> k))
            work[static_cast<std::size_t>(r)][static_cast<std::size_t>(8 * b + k)] = true;
  }
  PlaceWork(p, work, kCodeColours[static_cast<std::size_t>(Random(10))]);
}

// Builds a wave in which a shift of v lasts v rows. With a peak of 3 the rows begin 1, 2, 2, 3, 3,
// 3, 2, 2, 1, then rise again. Peaks are 2..5, drawn anew at each turn; shift 0 takes no row, so
// the loop passes through it without advancing.
void THob_PassForm::BuildRowOffsets() {
  RowShift.fill(0);
  int32_t row = 0, v = 0, step = 1;
  int32_t peak = Random(4) + 2;
  while (row < kCellSize) {
    if (v >= peak) {
      peak = Random(4) + 2;
      step = -1;
    }
    if (v < 0)
      step = 1;
    if (v >= 1)
      for (int32_t k = 0; k < v && row < kCellSize; ++k)
        RowShift[static_cast<std::size_t>(row++)] = v;
    v += step;
  }
}

// A cell that never received a glyph has Used 0 and is skipped. The surface is created at first
// need, and again after AgeCells has released it.
void THob_PassForm::DrawCell(int32_t i) {
  if (i < 1 || i > kCells)
    return;
  PassCell &cell = Cells[static_cast<std::size_t>(i - 1)];
  if (cell.Used == 0)
    return;
  if (!cell.Surface) {
    cell.Surface = std::make_unique<Tzu_PlainPic>();
    cell.Surface->SetSize(kCellSize, kCellSize);
    cell.Surface->SetColorKey(0);
  }
  // Our surfaces are always 5-6-5: the pixels go in as they are.
  const CellPixels &px = Pixels[static_cast<std::size_t>(i - 1)];
  for (int32_t r = 0; r < kCellSize; ++r)
    for (int32_t c = 0; c < kCellSize; ++c)
      cell.Surface->Row(r)[c] = px[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  GuiCanvas().DrawMemPicture(*cell.Surface, {0, 0, kCellSize, kCellSize}, Left + 25 + 24 * i, Top + 70, false);
}

void THob_PassForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  for (int32_t i = 1; i <= kCells; ++i)
    DrawCell(i);
  GuiCanvas().DrawText(kFontSmall, Left + PromptX, Top + 30, 0, TextColor, BackColor, 160, 18, Prompt, true);
  // The code itself is never written out, not even for game masters: the
  // pictures are all the player gets to see.
}

void THob_PassForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// With MaxTries 3 the third call tells the callback it is the last and closes whatever the
// callback returns. If the editor is hidden or no callback is set, the window closes at once.
// CloseForm comes last, as it gives the window up.
void THob_PassForm::Submit() {
  ++Tries;
  bool accept = true;
  if (Editor->Visible && OnText)
    accept = OnText(true, Tries >= MaxTries, Editor->Text);
  if (accept || Tries >= MaxTries)
    CloseForm();
}

void THob_PassForm::Cancel() {
  // Lifts the lock only if this window holds it, and before the callback runs, so that a window
  // opened there can take the lock itself.
  if (zu_MenuHandler && zu_MenuHandler->ModalForm == this)
    zu_MenuHandler->SetModal(false, this);
  if (OnText)
    OnText(false, true, "");
}

void THob_PassForm::CloseForm() {
  THob_PassForm *w = Hob_PassForm;
  if (!w)
    return;
  // Cleared before the window is queued, so an EnsurePassForm call in the meantime builds a fresh
  // window instead of returning the dying one.
  Hob_PassForm = nullptr;
  formkit::CloseAndQueueFree(w);
}

// Age drops by one a call and stops at -1, where the surface is released. The picture itself stays
// in Pixels, so nothing is lost.
void THob_PassForm::AgeCells() {
  for (PassCell &cell : Cells)
    if (cell.Age > -1)
      --cell.Age;
  for (PassCell &cell : Cells)
    if (cell.Surface && cell.Age == -1)
      cell.Surface.reset();
}

} // namespace zu
