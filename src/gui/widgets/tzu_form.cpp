/*
 * Draws framed windows, saves and loads their child widgets, and runs the pop-up lists with their
 * scroll state. A window's render helper paints first, claims the hover for itself, then renders
 * the children, so that a child under the mouse can take the hover over. In the scrolling list,
 * FirstRow is the shared state: the buttons change it and PlaceThumb moves the thumb to match,
 * while a drag goes the other way through ThumbMoved. CreateScrollControls has to run before
 * UseNarrowScrollBar.
 */
#include "gui/widgets/tzu_form.h"

#include <algorithm>

#include "base/errors.h"
#include "base/pmath.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

namespace {

// Slots without a name keep 0, as the ninth does in frame style 1, which passes eight names. The
// index is not checked, so a list may hold nine names at most.
void LookUpFrame(std::array<int32_t, 9> &slots, std::initializer_list<const char *> names) {
  slots.fill(0);
  std::size_t i = 0;
  for (const char *n : names)
    slots[i++] = GuiCanvas().PictureIndex(n);
}

// Where a pop-up opens: when x and y are both non-zero it moves there
// (negative values become 0), else it stays where it was.
void MovePopup(Tzu_Form &popup, int32_t x, int32_t y) {
  // Zero in either coordinate means no position was given: (0, 40) leaves the pop-up in place,
  // while (-5, 40) moves it to (0, 40).
  if (x != 0 && y != 0) {
    popup.Left = std::max(x, 0);
    popup.Top = std::max(y, 0);
  }
}

} // namespace

Tzu_Form::Tzu_Form() : Tzu_GrBasic(nullptr) { UseFrameStyle1(); }

void Tzu_Form::UseFrameStyle1() {
  LookUpFrame(FramePictures, {"brd001", "brd003", "brd005", "brd007", "brd002", "brd004", "brd006", "brd008"});
}

void Tzu_Form::UseFrameStyle2() {
  LookUpFrame(FramePictures,
              {"brd201", "brd202", "brd203", "brd204", "brd205", "brd206", "brd207", "brd208", "brd211"});
}

void Tzu_Form::UseFrameStyle3() {
  LookUpFrame(FramePictures,
              {"brd301", "brd302", "brd304", "brd303", "brd305", "brd308", "brd307", "brd306", "brd309"});
}

void Tzu_Form::SetBorderWidth(int32_t w) { BorderWidth = std::max(w, 0); }

// Tzu_GrBasic::Paint throws, so this empty override is what lets RenderWindow run for a form
// without a background.
void Tzu_Form::Paint() {}

void Tzu_Form::Render(Tzu_MenuHandler &handler) { RenderChildren(handler); }

void Tzu_Form::RenderChildren(Tzu_MenuHandler &handler) {
  // Last added first, so the first-added child is drawn last and wins the
  // hover where siblings overlap. A child's Render may not add or remove
  // siblings; the index is re-checked in case it does.
  for (int32_t i = Children.Count() - 1; i >= 0; --i) {
    if (Tzu_GrBasic *child = Children.Get(i))
      child->Render(handler);
  }
}

void Tzu_Form::RenderWindow(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // The hover is set before the children render; set afterwards, it would take the mouse from the
  // child under it.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tzu_Form::RenderShapedWindow(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // The mouse position is made relative to the window's corner, because the picture is tested in
  // its own coordinates.
  if (GuiCanvas().PictureHitTest(Picture, handler.MouseX - Left, handler.MouseY - Top))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tzu_Form::SaveToStream(TWidgetStream &stream) {
  WriteRecord(stream);
  // AddChild and RemoveChild keep ChildCount equal to the list's length, so this number matches
  // the records that follow.
  stream.WriteI32(ChildCount);
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Tzu_GrBasic *child = Children.Get(i);
    // Labels are kind 1, text entries kind 2; any other child is written as
    // kind 0 with its record so that the count still matches.
    int32_t kind = dynamic_cast<Tzu_Label *>(child) ? 1 : dynamic_cast<Tzu_Editor *>(child) ? 2 : 0;
    stream.WriteI32(kind);
    child->SaveToStream(stream);
  }
}

void Tzu_Form::LoadFromStream(TWidgetStream &stream) {
  ReadRecord(stream);
  int32_t count = stream.ReadI32();
  if (count < 0)
    throw EFormatError("widget stream: negative child count");
  for (int32_t i = 0; i < count; ++i) {
    int32_t kind = stream.ReadI32();
    Tzu_GrBasic *child = nullptr;
    if (kind == 1)
      child = new Tzu_Label(this);
    else if (kind == 2)
      child = new Tzu_Editor(this);
    else
      throw EFormatError("widget stream: unknown child kind");
    // The constructor has already linked the child to this form, so if the read throws, the form
    // still owns the child and frees it. Stream order thus becomes child order, behind any
    // children the form already had.
    child->LoadFromStream(stream);
  }
}

TPoint Tzu_Form::GetClientOrigin() const { return {Left + BorderWidth, Top + BorderWidth + TitleHeight}; }

// In screen coordinates: a 200 by 100 form at (100, 50) with border 4 and title 20 gives (104, 74,
// 296, 146). The title height is taken off the top only.
TRect Tzu_Form::GetClientRect() const {
  return {Left + BorderWidth, Top + BorderWidth + TitleHeight, Left + Width - BorderWidth, Top + Height - BorderWidth};
}

void Tzu_Form::ContentScrolled() {}

void Tzu_Form::ModalCancel() {}

// ---- Tzu_PopForm ----

void Tzu_PopForm::PopupAt(int32_t x, int32_t y) {
  MovePopup(*this, x, y);
  if (zu_MenuHandler)
    zu_MenuHandler->SetPopup(this);
}

// ---- TRav_PopForm ----

void TRav_PopForm::CreateScrollControls() {
  // The positions below are computed once from this size, so set Width and Height before the call;
  // a later resize does not move the controls.
  const int32_t w = Width;
  const int32_t h = Height;
  Selected = -1;
  RowStart = 0;
  VisibleCount = 0;
  FirstRow = 0;
  TrackPicture = GuiCanvas().PictureIndex("ash011");

  UpButton = new Tzu_Button(this);
  UpButton->SetBounds(w - 18, 4, 15, 15);
  UpButton->Picture = GuiCanvas().PictureIndex("npg001");
  UpButton->OnClick = [this] { ScrollUp(); };

  DownButton = new Tzu_Button(this);
  DownButton->SetBounds(w - 18, h - 19, 15, 15);
  DownButton->Picture = GuiCanvas().PictureIndex("npg002");
  DownButton->OnClick = [this] { ScrollDown(); };

  Thumb = MakeListThumb(this, w - 15, 20, h - 31);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };

  // One row per 20 pixels, less two: a height of 200 gives 10 - 2 = 8 rows.
  RowsPerPage = CheckedCast<uint8_t>(Round(h / 20.0) - 2);
  ID = 0;
}

void TRav_PopForm::UseNarrowScrollBar() {
  TGuiCanvas &c = GuiCanvas();
  TrackPicture = c.PictureIndex("cwugon21");
  UpButton->SetBounds(Width - 16, 2, 15, 15);
  UpButton->Picture = c.PictureIndex("cwugon22");
  DownButton->SetBounds(Width - 16, Height - 17, 15, 15);
  DownButton->Picture = c.PictureIndex("cwugon23");
  Thumb->SetBounds(Width - 15, 20, 13, 13);
  Thumb->Picture = c.PictureIndex("cwugon24");
}

void TRav_PopForm::SetItemCount(int32_t n) {
  FirstRow = 0;
  ItemCount = n;
  // Uses RowsPerPage, so CreateScrollControls must have set it before the items are counted.
  VisibleCount = std::min<int32_t>(n, RowsPerPage);
}

void TRav_PopForm::PopupAt(int32_t x, int32_t y) {
  // A second press on the opener closes the list: the press has already
  // hidden it, and showing it again would leave no way to close it there.
  if (zu_MenuHandler && zu_MenuHandler->PopFormClosedByPress == this) {
    // Cleared at once so that just this one press is swallowed; the next call opens the list
    // again.
    zu_MenuHandler->PopFormClosedByPress = nullptr;
    return;
  }
  MovePopup(*this, x, y);
  if (zu_MenuHandler)
    zu_MenuHandler->SetPopForm(this);
}

void TRav_PopForm::ScrollUp() {
  if (FirstRow > 0) {
    --FirstRow;
    PlaceThumb();
  }
}

void TRav_PopForm::ScrollDown() {
  // The last allowed first row leaves a full page: 30 items at 8 per page stop at 22. With fewer
  // items than rows the limit is negative and nothing scrolls.
  if (FirstRow < ItemCount - RowsPerPage) {
    ++FirstRow;
    PlaceThumb();
  }
}

void TRav_PopForm::ThumbMoved() {
  if (!Thumb || RowsPerPage >= ItemCount)
    return;
  const int32_t span = Thumb->MaxPos - Thumb->MinPos;
  if (span <= 0)
    return;
  // Maps the thumb's offset to a row, rounding down: with a span of 100, 30 items and 8 rows,
  // offset 53 gives 53 * 22 / 100 = 11. The last row, 22, is reached only at the full offset of
  // 100.
  FirstRow = (Thumb->Top - Thumb->MinPos) * (ItemCount - RowsPerPage) / span;
}

// The inverse of ThumbMoved: in the same example row 11 puts the thumb at offset 100 * 11 / 22 =
// 50, so releasing it at 53 snaps it back to 50. Top is written directly, which leaves FirstRow
// untouched by the rounding. When all items fit, the thumb rests at MinPos, which also avoids
// dividing by zero.
void TRav_PopForm::PlaceThumb() {
  if (!Thumb)
    return;
  if (RowsPerPage >= ItemCount)
    Thumb->Top = Thumb->MinPos;
  else
    Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * FirstRow / (ItemCount - RowsPerPage);
}

} // namespace zu
