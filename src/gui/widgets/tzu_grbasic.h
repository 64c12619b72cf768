// The widget base of the in-game toolkit: the parent/child tree, bounds,
// colours and flags, caption and hint, and the virtual operations through
// which the window manager draws, hit-tests and feeds input to every widget.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/tobject.h"
#include "gui/gui_types.h"

namespace zu {

class Tzu_GrBasic;
class Tzu_MenuHandler;

// An ordered list of widget references; the end is the front. It does not
// own its items.
class Tzu_ZOrderList {
public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // The item at index, or nullptr outside 0..Count-1.
  Tzu_GrBasic *Get(int32_t index) const;
  int32_t Add(Tzu_GrBasic *widget);
  // Removes the first occurrence; nothing when absent.
  void Remove(Tzu_GrBasic *widget);
  void Delete(int32_t index);
  // Moves the item at index to the end; an index out of range does nothing.
  void BringToFront(int32_t index);
  int32_t IndexOf(const Tzu_GrBasic *widget) const;

private:
  std::vector<Tzu_GrBasic *> items_;
};

// A byte stream for the widget records: little-endian fields read and
// written at a position. Reading past the end throws EInOutError.
class TWidgetStream {
public:
  TWidgetStream() = default;
  explicit TWidgetStream(std::string bytes) : data_(std::move(bytes)) {}

  const std::string &Bytes() const { return data_; }
  std::size_t Position() const { return pos_; }
  void SetPosition(std::size_t p) { pos_ = p; }

  void WriteI32(int32_t v);
  void WriteU16(uint16_t v);
  void WriteU8(uint8_t v);
  void WriteBytes(const void *p, std::size_t n);
  int32_t ReadI32();
  uint16_t ReadU16();
  uint8_t ReadU8();
  void ReadBytes(void *p, std::size_t n);
  std::string ReadText(int32_t n);

private:
  std::string data_;
  std::size_t pos_ = 0;
};

class Tzu_GrBasic : public TObject {
public:
  // With an owner the new widget is linked at once (owner->AddChild), so an
  // owner's child order is the order of construction. A widget with an owner
  // is created with new: the owner frees it.
  explicit Tzu_GrBasic(Tzu_GrBasic *owner = nullptr);
  // Frees the children last to first, unlinks from the parent and makes the
  // window manager forget every reference to this widget.
  ~Tzu_GrBasic() override;

  // Fields (a new widget is invisible and disabled).
  Tzu_GrBasic *Parent = nullptr;
  Tzu_ZOrderList Children; // owned through the widget: destroying it frees them
  int32_t ChildCount = 0;
  int32_t Picture = 0; // picture index, -1 none; item icons keep an icon number
  bool Transparent = false;
  int32_t BorderWidth = 0;
  int32_t ID = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t BackColor = 0;
  uint16_t FontColor = 0;
  bool Enabled = false;
  bool HasHint = false;
  bool Visible = false;
  bool Focused = false;
  int32_t Cursor = 0;
  std::array<uint8_t, 4> Reserved{};
  std::string Hint;
  std::string Caption;
  int32_t CaptionX = 0;
  int32_t CaptionY = 0;
  uint16_t CaptionColor = 0;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;

  // Virtual operations.
  virtual int32_t GetCursor();
  // Sets Visible (hiding clears Focused), then the same on every child.
  virtual void SetVisible(bool visible);
  virtual void SetCursor(int32_t shape);
  // Draws the widget; every drawn widget provides it (the base throws).
  virtual void Paint();
  // Paints and hit-tests in one pass (the base throws).
  virtual void Render(Tzu_MenuHandler &handler);
  // The screen rectangle that the window's next Render overwrites whole,
  // whatever lies beneath (empty: none): the world under it need not be
  // drawn in that frame. Asked of the registered windows just before the
  // stage is composed beneath them.
  virtual TRect OpaqueArea() const { return {}; }
  virtual void ShowHint();
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void DblClick();
  virtual void LeftDown(TShiftState shift, int32_t x, int32_t y);
  virtual void LeftUp(TShiftState shift, int32_t x, int32_t y);
  virtual void RightDown(TShiftState shift, int32_t x, int32_t y);
  virtual void RightUp(TShiftState shift, int32_t x, int32_t y);
  virtual void MouseMove(TShiftState shift, int32_t x, int32_t y);
  virtual void Update();
  virtual void KeyDown(uint16_t &key, TShiftState shift);
  virtual void KeyUp(uint16_t &key, TShiftState shift);
  // One typed byte (GBK text arrives byte by byte); text entries take it.
  virtual void KeyPress(uint8_t c);
  // True for the text entries (one-line editors and memos): the keyboard
  // routing gives them editing keys and typed characters.
  virtual bool AcceptsText() const { return false; }
  virtual void LoadFromStream(TWidgetStream &stream);
  virtual void SaveToStream(TWidgetStream &stream);
  virtual int32_t AddChild(Tzu_GrBasic *child);
  // Stores the four values unchanged, without clamping.
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  // True for nil, this widget or any widget of its subtree.
  virtual bool Contains(const TObject *control) const;
  // The screen point a child's (Left, Top) counts from. Forms give their
  // client origin; another widget used as a parent gives its own corner.
  virtual TPoint GetClientOrigin() const;

  // Non-virtual operations.
  void RemoveChild(Tzu_GrBasic *child);
  TRect GetBoundsRect() const;
  // The parent's client origin, or (0, 0) without a parent.
  TPoint Origin() const;
  // The widget's rectangle on the screen.
  TRect ScreenRect() const;
  // Setters store the value (a negative position or size becomes 0); the
  // text widgets re-centre or re-align their caption after them.
  virtual void SetLeft(int32_t v);
  virtual void SetTop(int32_t v);
  virtual void SetWidth(int32_t v);
  virtual void SetHeight(int32_t v);
  virtual void SetBackColor(uint16_t c) { BackColor = c; }
  virtual void SetFontColor(uint16_t c) { FontColor = c; }
  virtual void SetCaption(const std::string &s) { Caption = s; }
  void SetEnabled(bool b) { Enabled = b; }
  void SetHasHint(bool b) { HasHint = b; }
  void SetHint(const std::string &s) { Hint = s; }
  // Clearing also clears Focused on the direct children (one level).
  void SetFocused(bool b);

  // The stream record of the base fields.
  void WriteRecord(TWidgetStream &stream) const;
  void ReadRecord(TWidgetStream &stream);

protected:
  // The usual Render of a widget that draws no children: nothing when
  // hidden; Paint; hovered while the mouse lies in its screen rectangle.
  void RenderWidget(Tzu_MenuHandler &handler);
};

} // namespace zu
