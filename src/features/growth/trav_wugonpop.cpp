/*
 * Converts integers to and from byte strings and runs a scrolling drop-down list. In the list,
 * RowAt finds the visible slot under a point, and adding FirstRow turns that slot into an index in
 * the whole list. Render uses the slot for the hover colour, while LeftDown passes the index to
 * OnSelect.
 */
#include "features/growth/trav_wugonpop.h"

#include "base/errors.h"
#include "base/pstring.h"
#include "features/growth/trav_mainwugon.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"

namespace zu {

// ---- the byte codec ----

uint16_t WugonBytesToWord(const std::string &bytes) {
  if (bytes.size() < 2)
    throw ERangeError("a word needs 2 bytes");
  // The casts to uint8_t stop a signed char from spreading its sign bit into the other byte: bytes
  // 34 FF (hex) give 0xFF34.
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8);
}

int32_t WugonBytesToInt32(const std::string &bytes) {
  if (bytes.size() < 4)
    throw ERangeError("an integer needs 4 bytes");
  uint32_t v = 0;
  // Goes from the highest byte down, shifting in unsigned arithmetic; bytes 01 02 00 00 give 513.
  // Bytes past the fourth are ignored.
  for (int i = 3; i >= 0; --i)
    v = v << 8 | static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)]);
  return static_cast<int32_t>(v);
}

std::string WugonWordToBytes(uint16_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string WugonInt32ToBytes(int32_t value) {
  // Unsigned, so the shifts below bring in zeros for negative values too; -2 becomes FE FF FF FF.
  const auto v = static_cast<uint32_t>(value);
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xFF);
  return s;
}

// ---- the drop-down list ----

namespace {
constexpr uint16_t kRowColour = 0x001F, kHoverColour = 0x07E0, kLowLevelColour = 0xF800;
} // namespace

TRav_WugonPop::TRav_WugonPop(uint8_t listMode) : ListMode(listMode) {
  Tzu_Form::SetBounds(90, 50, 184, listMode == 1 ? 120 : 180);
  background_ = GuiCanvas().PictureIndex(listMode == 1 ? "cwugon6" : "cwugon29");
  Picture = background_;
  CreateScrollControls();
}

void TRav_WugonPop::CreateScrollControls() {
  TRav_PopForm::CreateScrollControls();
  UseNarrowScrollBar();
}

// Slots are 16 pixels high in steps of 20: 45 pixels below Top is slot 1, 40 falls in a gap and
// gives -1.
int32_t TRav_WugonPop::RowAt(int32_t x, int32_t y) const {
  const int32_t wx = x - Left, wy = y - Top;
  if (wx < 5 || wx > 132)
    return -1;
  for (int32_t i = 0; i < VisibleCount; ++i)
    if (wy >= 22 + 20 * i && wy < 22 + 20 * i + 16)
      return i;
  return -1;
}

void TRav_WugonPop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  TGuiCanvas &canvas = GuiCanvas();
  if (ListMode == 1)
    canvas.DrawPicture(background_, true, Left, Top);
  else
    canvas.DrawPictureRect(background_, true, {0, 0, 184, 180}, Left, Top);
  // The track is drawn in two pieces that meet at Top + Height - 29, so one picture fits both
  // window heights.
  canvas.DrawPictureRect(TrackPicture, true, {0, 0, 15, Height - 49}, Left + Width - 16, Top + 20);
  canvas.DrawPictureRect(TrackPicture, true, {0, 190, 15, 200}, Left + Width - 16, Top + Height - 29);
  const int32_t hover = RowAt(handler.MouseX, handler.MouseY);
  const std::vector<uint16_t> *levels = ListMode == 1 && Rav_MainWugon ? &Rav_MainWugon->ArtLevels : nullptr;
  for (int32_t i = 0; i < VisibleCount; ++i) {
    const int32_t row = FirstRow + i;
    if (row < 0 || row >= static_cast<int32_t>(Rows.size()))
      break;
    const auto k = static_cast<std::size_t>(row);
    canvas.DrawText(kFontSmall, Left + 5, Top + 22 + 20 * i, 0, i == hover ? kHoverColour : kRowColour, 0, 200, 15,
                    Rows[k], true);
    if (levels && !levels->empty() && k < levels->size())
      canvas.DrawText(kFontSmall, Left + 141, Top + 22 + 20 * i, 0, (*levels)[k] < 60 ? kLowLevelColour : kRowColour, 0,
                      128, 15, IntToStr((*levels)[k]), true);
  }
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TRav_WugonPop::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t visible = RowAt(x, y);
  if (visible < 0)
    return;
  const int32_t row = visible + FirstRow;
  // RowAt knows only slots, so a click in an empty slot below a short list gets this far and is
  // dropped here. With FirstRow 3, slot 2 means row 5.
  if (row >= ItemCount)
    return;
  if (OnSelect)
    OnSelect(row);
}

} // namespace zu
