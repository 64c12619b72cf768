/*
 * Maintains the widget tree, turns parent-relative positions into screen positions, and stores
 * widget fields as little-endian records. AddChild and RemoveChild keep the child list, ChildCount
 * and the child's Parent in step, and Parent decides who frees a widget. Screen positions are
 * found by walking up the parents through Origin and GetClientOrigin. WriteRecord and ReadRecord
 * must list the same fields in the same order, since the stream carries no field names.
 */
#include "gui/widgets/tzu_grbasic.h"

#include <algorithm>

#include "base/errors.h"
#include "gui/manager/tzu_menuhandler.h"

namespace zu {

// ---- Tzu_ZOrderList ----

Tzu_GrBasic *Tzu_ZOrderList::Get(int32_t index) const {
  if (index < 0 || index >= Count())
    return nullptr;
  return items_[static_cast<std::size_t>(index)];
}

int32_t Tzu_ZOrderList::Add(Tzu_GrBasic *widget) {
  items_.push_back(widget);
  return Count() - 1;
}

void Tzu_ZOrderList::Remove(Tzu_GrBasic *widget) {
  auto it = std::find(items_.begin(), items_.end(), widget);
  if (it != items_.end())
    items_.erase(it);
}

void Tzu_ZOrderList::Delete(int32_t index) {
  // A bad index is an error here, whereas Get and BringToFront tolerate it.
  if (index < 0 || index >= Count())
    throw ERangeError("List index out of bounds");
  items_.erase(items_.begin() + index);
}

void Tzu_ZOrderList::BringToFront(int32_t index) {
  if (index < 0 || index >= Count())
    return;
  // The pointer is saved before the erase; the other items keep their order, so index 0 of A, B, C
  // gives B, C, A.
  Tzu_GrBasic *w = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  items_.push_back(w);
}

int32_t Tzu_ZOrderList::IndexOf(const Tzu_GrBasic *widget) const {
  auto it = std::find(items_.begin(), items_.end(), widget);
  return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}

// ---- TWidgetStream ----

void TWidgetStream::WriteBytes(const void *p, std::size_t n) {
  // SetPosition may have moved past the end; the gap is filled with zero bytes.
  if (pos_ > data_.size())
    data_.resize(pos_);
  // Overwrites what exists and appends the rest: with 10 bytes stored and the position at 8,
  // writing 4 replaces 2 and grows the data to 12.
  data_.replace(pos_, std::min(n, data_.size() - pos_), static_cast<const char *>(p), n);
  pos_ += n;
}

void TWidgetStream::WriteI32(int32_t v) {
  uint8_t b[4];
  // Shifting the unsigned value gives the same bytes on every platform, lowest first: -2 becomes
  // FE FF FF FF.
  for (int i = 0; i < 4; ++i)
    b[i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
  WriteBytes(b, 4);
}

void TWidgetStream::WriteU16(uint16_t v) {
  uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  WriteBytes(b, 2);
}

void TWidgetStream::WriteU8(uint8_t v) { WriteBytes(&v, 1); }

void TWidgetStream::ReadBytes(void *p, std::size_t n) {
  // Comparing with the remaining bytes avoids the overflow that pos_ + n could have. A failed read
  // leaves the position unchanged.
  if (pos_ > data_.size() || n > data_.size() - pos_)
    throw EInOutError("Stream read error");
  std::copy_n(data_.data() + pos_, n, static_cast<char *>(p));
  pos_ += n;
}

int32_t TWidgetStream::ReadI32() {
  uint8_t b[4];
  ReadBytes(b, 4);
  // The top byte is widened to unsigned first, because a value of 0x80 or more would shift into
  // the sign bit of an int.
  return static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

uint16_t TWidgetStream::ReadU16() {
  uint8_t b[2];
  ReadBytes(b, 2);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint8_t TWidgetStream::ReadU8() {
  uint8_t b;
  ReadBytes(&b, 1);
  return b;
}

// Expects the caller to have read the length already; the text itself has no terminator in the
// stream.
std::string TWidgetStream::ReadText(int32_t n) {
  // A length from a file is checked against what is left before use.
  if (n < 0 || pos_ > data_.size() || static_cast<std::size_t>(n) > data_.size() - pos_)
    throw EInOutError("Stream read error");
  std::string s(static_cast<std::size_t>(n), '\0');
  ReadBytes(s.data(), s.size());
  return s;
}

// ---- Tzu_GrBasic ----

Tzu_GrBasic::Tzu_GrBasic(Tzu_GrBasic *owner) {
  // The derived part is not built yet, so an AddChild override may store the pointer but must not
  // rely on the child's own virtual methods.
  if (owner)
    owner->AddChild(this);
}

Tzu_GrBasic::~Tzu_GrBasic() {
  // Children last to first; each unlinks itself from this widget.
  while (Children.Count() > 0) {
    Tzu_GrBasic *child = Children.Get(Children.Count() - 1);
    // Deleting an owned child runs its destructor, which calls RemoveChild here and so shortens
    // the list; that is what ends the loop. An entry whose Parent is another widget is just
    // dropped, not freed.
    if (child->Parent == this) {
      delete child;
    } else {
      Children.Delete(Children.Count() - 1);
    }
    ChildCount = Children.Count();
  }
  if (Parent)
    Parent->RemoveChild(this);
  // No reference of the window manager may outlive the widget.
  if (zu_MenuHandler)
    zu_MenuHandler->ForgetObject(this);
}

int32_t Tzu_GrBasic::GetCursor() { return Cursor; }

// Showing a widget also shows children that were hidden one by one, so hide such a child again
// after showing its parent.
void Tzu_GrBasic::SetVisible(bool visible) {
  Visible = visible;
  if (!visible)
    Focused = false;
  for (int32_t i = 0; i < Children.Count(); ++i)
    Children.Get(i)->SetVisible(visible);
}

void Tzu_GrBasic::SetCursor(int32_t shape) { Cursor = shape; }

// Not pure virtual: a widget class without its own Paint compiles and fails when it is first
// drawn.
void Tzu_GrBasic::Paint() { throw Exception("Abstract error"); }

void Tzu_GrBasic::Render(Tzu_MenuHandler &) { throw Exception("Abstract error"); }

void Tzu_GrBasic::RenderWidget(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Each widget under the mouse overwrites Hover, so the one rendered last gets it.
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void Tzu_GrBasic::ShowHint() {}

void Tzu_GrBasic::MouseEnter() {
  // Calling an empty std::function would throw, hence the test.
  if (OnMouseEnter)
    OnMouseEnter();
}

void Tzu_GrBasic::MouseLeave() {
  if (OnMouseLeave)
    OnMouseLeave();
}

void Tzu_GrBasic::DblClick() {}
void Tzu_GrBasic::LeftDown(TShiftState, int32_t, int32_t) {}
void Tzu_GrBasic::LeftUp(TShiftState, int32_t, int32_t) {}
void Tzu_GrBasic::RightDown(TShiftState, int32_t, int32_t) {}
void Tzu_GrBasic::RightUp(TShiftState, int32_t, int32_t) {}
void Tzu_GrBasic::MouseMove(TShiftState, int32_t, int32_t) {}
void Tzu_GrBasic::Update() {}
void Tzu_GrBasic::KeyDown(uint16_t &, TShiftState) {}
void Tzu_GrBasic::KeyUp(uint16_t &, TShiftState) {}
void Tzu_GrBasic::KeyPress(uint8_t) {}

// Visible, Enabled and Picture are not part of the record. A caption of two bytes and no hint make
// 32 + 4 + 6 + 4 + 2 + 1 = 49 bytes.
void Tzu_GrBasic::WriteRecord(TWidgetStream &s) const {
  s.WriteI32(ID);
  s.WriteI32(Left);
  s.WriteI32(Top);
  s.WriteI32(Width);
  s.WriteI32(Height);
  s.WriteI32(CaptionX);
  s.WriteI32(CaptionY);
  s.WriteI32(Cursor);
  s.WriteBytes(Reserved.data(), Reserved.size());
  s.WriteU16(BackColor);
  s.WriteU16(FontColor);
  s.WriteU16(CaptionColor);
  s.WriteI32(static_cast<int32_t>(Caption.size()));
  s.WriteBytes(Caption.data(), Caption.size());
  // The flag tells the reader whether a hint length and text follow; without it, the Hint text is
  // not stored.
  s.WriteU8(HasHint ? 1 : 0);
  if (HasHint) {
    s.WriteI32(static_cast<int32_t>(Hint.size()));
    s.WriteBytes(Hint.data(), Hint.size());
  }
}

void Tzu_GrBasic::ReadRecord(TWidgetStream &s) {
  // Fields are assigned directly, so negative positions survive and the overridable setters do not
  // run.
  ID = s.ReadI32();
  Left = s.ReadI32();
  Top = s.ReadI32();
  Width = s.ReadI32();
  Height = s.ReadI32();
  CaptionX = s.ReadI32();
  CaptionY = s.ReadI32();
  Cursor = s.ReadI32();
  s.ReadBytes(Reserved.data(), Reserved.size());
  BackColor = s.ReadU16();
  FontColor = s.ReadU16();
  CaptionColor = s.ReadU16();
  Caption = s.ReadText(s.ReadI32());
  HasHint = s.ReadU8() != 0;
  // With the flag clear, Hint keeps whatever it held before.
  if (HasHint)
    Hint = s.ReadText(s.ReadI32());
}

void Tzu_GrBasic::LoadFromStream(TWidgetStream &stream) { ReadRecord(stream); }

void Tzu_GrBasic::SaveToStream(TWidgetStream &stream) { WriteRecord(stream); }

int32_t Tzu_GrBasic::AddChild(Tzu_GrBasic *child) {
  int32_t index = Children.Add(child);
  ChildCount = Children.Count();
  // The former parent's list is not touched, so call RemoveChild there before moving a child.
  child->Parent = this;
  return index;
}

void Tzu_GrBasic::RemoveChild(Tzu_GrBasic *child) {
  int32_t before = Children.Count();
  Children.Remove(child);
  // Parent is cleared only if the child was really in the list, so a widget of another parent
  // keeps its link. The child is not freed; from here on the caller owns it.
  if (Children.Count() != before)
    child->Parent = nullptr;
  ChildCount = Children.Count();
}

void Tzu_GrBasic::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

bool Tzu_GrBasic::Contains(const TObject *control) const {
  if (control == nullptr || control == this)
    return true;
  for (int32_t i = 0; i < Children.Count(); ++i)
    if (Children.Get(i)->Contains(control))
      return true;
  return false;
}

TPoint Tzu_GrBasic::GetClientOrigin() const {
  TPoint o = Origin();
  return {o.X + Left, o.Y + Top};
}

// Recurses with GetClientOrigin up to the root. Under a form with client origin (104, 74), a panel
// at (10, 5) holding a button at (3, 2) puts the button at (117, 81).
TPoint Tzu_GrBasic::Origin() const { return Parent ? Parent->GetClientOrigin() : TPoint{}; }

// Relative to the parent's client origin, unlike ScreenRect; the two agree for a widget without a
// parent.
TRect Tzu_GrBasic::GetBoundsRect() const { return {Left, Top, Left + Width, Top + Height}; }

TRect Tzu_GrBasic::ScreenRect() const {
  TPoint o = Origin();
  return {o.X + Left, o.Y + Top, o.X + Left + Width, o.Y + Top + Height};
}

void Tzu_GrBasic::SetLeft(int32_t v) { Left = std::max(v, 0); }
void Tzu_GrBasic::SetTop(int32_t v) { Top = std::max(v, 0); }
void Tzu_GrBasic::SetWidth(int32_t v) { Width = std::max(v, 0); }
void Tzu_GrBasic::SetHeight(int32_t v) { Height = std::max(v, 0); }

void Tzu_GrBasic::SetFocused(bool b) {
  // Focus on other widgets is not cleared here, so the caller must take it from the previous
  // holder.
  Focused = b;
  if (!b)
    for (int32_t i = 0; i < Children.Count(); ++i)
      Children.Get(i)->Focused = false;
}

} // namespace zu
