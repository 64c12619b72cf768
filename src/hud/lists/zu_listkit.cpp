/*
 * Holds the shared steps behind the lists: Reader walks a payload by moving at_ forward, the field
 * functions build request bytes in the same little-endian layout, and Place, FillRows and
 * RemoveListRow work on the one window Rav_Form. Place must run before rows are added, and
 * Rav_Form must exist by then. Row numbers start at 1, so row 1 is index 0.
 */
#include "hud/lists/zu_listkit.h"

#include <algorithm>

#include "base/errors.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"

namespace zu::listkit {

void Reader::Need(std::size_t n) const {
  // The check runs before at_ moves, so a failed read leaves the position where it was.
  if (at_ + n > s_.size())
    throw ERangeError("list payload: record cut short");
}
uint8_t Reader::Byte() {
  Need(1);
  return static_cast<uint8_t>(s_[at_++]);
}
uint16_t Reader::Word() {
  Need(2);
  const uint16_t v = GetU16LE(s_.data() + at_);
  at_ += 2;
  return v;
}
int32_t Reader::Int32() {
  Need(4);
  const auto v = static_cast<int32_t>(GetU32LE(s_.data() + at_));
  at_ += 4;
  return v;
}
std::string Reader::Name() {
  const uint8_t n = Byte();
  return Bytes(n);
}
std::string Reader::ShortString(std::size_t room) {
  const uint8_t n = Byte();
  // The whole field is consumed whatever the length says: with room 8 and length 3, nine bytes are
  // read and three returned; a length of 200 is held to 8.
  std::string text = Bytes(room);
  text.resize(std::min<std::size_t>(n, room));
  return text;
}
std::string Reader::Bytes(std::size_t n) {
  Need(n);
  std::string v = s_.substr(at_, n);
  at_ += n;
  return v;
}

std::string ByteField(int32_t v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }
std::string WordField(uint16_t v) {
  std::string s;
  PutU16LE(s, v);
  return s;
}
std::string Int32Field(int32_t v) {
  std::string s;
  PutU32LE(s, static_cast<uint32_t>(v));
  return s;
}

std::string ItemName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

TRav_Form &Place(const Placement &p) {
  TRav_Form &f = *Rav_Form;
  if (f.Visible)
    f.CloseWindow();
  // A list that hid its close button (the guardian choice) does not take it
  // from the next one.
  f.CloseButton->Visible = true;
  f.SetBounds(p.left, p.top, p.width, p.height);
  f.Background = p.picture;
  return f;
}

void FillRows(TRav_Form &f, const MenuRows &rows, std::function<void(int32_t row)> onPick) {
  f.LineColor = rows.colour;
  f.LineX = rows.indent;
  for (const char *row : rows.rows)
    f.AddLine(row);
  const auto count = static_cast<int32_t>(rows.rows.size());
  f.OnChoose = [count, onPick = std::move(onPick)](int32_t row) {
    if (row >= 1 && row <= count && onPick)
      onPick(row);
  };
}

void RemoveListRow(TRav_Form &f, int32_t row) {
  if (row < 1)
    return;
  const auto i = static_cast<std::size_t>(row - 1);
  // Lists that a window does not fill are shorter than Lines or empty, so each is checked for its
  // own size: removing row 2 erases index 1 only where it exists.
  auto erase = [i](auto &list) {
    if (i < list.size())
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  };
  erase(f.Lines);
  erase(f.LineLefts);
  erase(f.LineObjects);
  erase(f.LineValues);
  erase(f.LineData);
  erase(f.LineValues2);
  erase(f.LineValues3);
  if (f.ScrollBar->FirstRow > 0)
    --f.ScrollBar->FirstRow;
  f.ScrollBar->SetItemCount(static_cast<int32_t>(f.Lines.size()));
}

void RetakeModalLock() {
  if (zu_MenuHandler && Rav_Form && Rav_Form->Visible)
    zu_MenuHandler->SetModal(true, Rav_Form);
}

} // namespace zu::listkit
