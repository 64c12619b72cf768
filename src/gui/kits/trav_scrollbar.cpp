/*
 * Turns button clicks, presses on the track and thumb drags into one number, FirstRow, and keeps
 * the thumb's place in step with it. Relayout derives the track, the thumb's range and VisibleRows
 * from where the two buttons stand, and SetItemCount supplies the row count that limits the
 * stepping. A press on the track sets a held flag, which Render reads on later frames to repeat
 * the step.
 */
#include "gui/kits/trav_scrollbar.h"

#include "base/clock.h"
#include "base/errors.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"

namespace zu {

TRav_ScrollBar::TRav_ScrollBar(Tzu_GrBasic *owner) : Tzu_GrBasic(nullptr) {
  TrackPicture = GuiCanvas().PictureIndex("cwugon21");
  BackgroundPicture = GuiCanvas().PictureIndex("vscrBG");

  UpButton = new Tzu_Button(owner);
  UpButton->SetBounds(230, 60, 15, 15);
  UpButton->Picture = GuiCanvas().PictureIndex("cwugon22");
  UpButton->OnClick = [this] { ScrollUp(); };

  // Provisional places from the bar's own height, still 0 here.
  DownButton = new Tzu_Button(owner);
  DownButton->SetBounds(230, 60 + Height - 15, 15, 15);
  DownButton->Picture = GuiCanvas().PictureIndex("cwugon23");
  DownButton->OnClick = [this] { ScrollDown(); };

  Thumb = new Tzu_ScrollButton(owner);
  Thumb->SetBounds(231, 78, 13, 13);
  Thumb->Picture = GuiCanvas().PictureIndex("cwugon24");
  Thumb->Axis = 1;
  Thumb->SetMinPos(78);
  // With Height 0 this gives 32, less than the minimum of 78; Relayout replaces both limits once
  // the buttons have real places.
  Thumb->SetMaxPos(60 + Height - 15 - 13);
  // A move turns the thumb's place into a row, and the release turns that row back into a place,
  // so the thumb settles where its row belongs.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumbFromRow(); };
  Thumb->Visible = true;

  if (owner)
    owner->AddChild(this);
}

// The buttons and the thumb hold places relative to the owner, so mouse tests add this corner;
// without a parent it is 0, 0.
TPoint TRav_ScrollBar::OwnerCorner() const { return Parent ? TPoint{Parent->Left, Parent->Top} : TPoint{}; }

void TRav_ScrollBar::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tzu_GrBasic::SetBounds(left, top, width, height);
  UpButton->Left = left;
  UpButton->Top = top;
  DownButton->Left = left;
  DownButton->Top = top + height - DownButton->Height;
  Relayout();
}

void TRav_ScrollBar::PlaceUpButton(int32_t left, int32_t top, int32_t width, int32_t height) {
  UpButton->SetBounds(left, top, width, height);
  Relayout();
}

void TRav_ScrollBar::PlaceDownButton(int32_t left, int32_t top, int32_t width, int32_t height) {
  DownButton->SetBounds(left, top, width, height);
  Relayout();
}

void TRav_ScrollBar::PlaceThumb(int32_t left, int32_t top, int32_t width, int32_t height) {
  // Relayout overwrites Left and Top and reads the height for MaxPos, so a new height changes the
  // range only at the next Relayout.
  Thumb->SetBounds(left, top, width, height);
}

void TRav_ScrollBar::SetUpButtonPicture(const std::string &name) { UpButton->Picture = GuiCanvas().PictureIndex(name); }
void TRav_ScrollBar::SetDownButtonPicture(const std::string &name) {
  DownButton->Picture = GuiCanvas().PictureIndex(name);
}
void TRav_ScrollBar::SetThumbPicture(const std::string &name) { Thumb->Picture = GuiCanvas().PictureIndex(name); }
void TRav_ScrollBar::SetTrackPicture(const std::string &name) { TrackPicture = GuiCanvas().PictureIndex(name); }
void TRav_ScrollBar::SetBackgroundPicture(const std::string &name) {
  BackgroundPicture = GuiCanvas().PictureIndex(name);
}

void TRav_ScrollBar::Relayout() {
  const int32_t upBottom = UpButton->Top + UpButton->Height;
  Thumb->Left = UpButton->Left;
  Thumb->Top = upBottom + 3;
  Thumb->MinPos = Thumb->Top;
  // With the up button ending at 75 and the down button at 195, the length is 116. A thumb 13 high
  // then runs from 78 to 180, and rows of 20 give 116 / 20 = 5 visible rows.
  TrackLength = static_cast<uint16_t>(DownButton->Top - upBottom - 4);
  Thumb->MaxPos = upBottom + TrackLength + 2 - Thumb->Height;
  if (TrackLength > 20 && TrackLength < TrackPictureHeight) {
    TrackTopPart = static_cast<uint16_t>(TrackLength - 20);
    TrackBottomSource = 180;
  } else {
    TrackTopPart = 180;
    TrackBottomSource = static_cast<uint16_t>(TrackPictureHeight + 180 - TrackLength);
  }
  TrackX = UpButton->Left;
  TrackY = upBottom + 2;
  if (RowHeight == 0)
    throw Exception("Division by zero");
  VisibleRows = (DownButton->Top - 2 - upBottom - 2) / RowHeight;
  SetItemCount(0);
}

void TRav_ScrollBar::SetItemCount(int32_t n) {
  RowCount = n;
  if (n >= FirstRow + VisibleRows)
    ShownRows = VisibleRows;
  else if (VisibleRows >= n)
    ShownRows = n;
  else
    ShownRows = VisibleRows;
  if (n >= 0 && n <= 10)
    RepeatInterval = 200;
  else if (n >= 11 && n <= 20)
    RepeatInterval = 150;
  else if (n >= 21 && n <= 30)
    RepeatInterval = 100;
  else
    RepeatInterval = 60;
}

void TRav_ScrollBar::ScrollToTop() {
  FirstRow = 0;
  Thumb->Top = UpButton->Top + UpButton->Height + 3;
}

void TRav_ScrollBar::ScrollUp() {
  if (FirstRow >= 1) {
    --FirstRow;
    PlaceThumbFromRow();
  }
}

void TRav_ScrollBar::ScrollDown() {
  // The last first row still fills the view: 30 rows with 10 visible stop at 20.
  if (FirstRow < RowCount - VisibleRows) {
    ++FirstRow;
    PlaceThumbFromRow();
  }
}

void TRav_ScrollBar::ScrollToBottom() {
  if (VisibleRows >= RowCount)
    return;
  FirstRow = 0;
  Thumb->Top = Thumb->MinPos;
  // Steps row by row; the thumb's rounded-down place equals MaxPos only at the last row.
  while (Thumb->Top != Thumb->MaxPos) {
    const int32_t before = FirstRow;
    ScrollDown();
    PlaceThumbFromRow();
    if (FirstRow == before)
      break; // the last row is reached even if the thumb cannot get there
  }
}

void TRav_ScrollBar::PlaceThumbFromRow() {
  if (VisibleRows >= RowCount)
    Thumb->Top = Thumb->MinPos;
  else
    Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * FirstRow / (RowCount - VisibleRows);
}

void TRav_ScrollBar::ThumbMoved() {
  const int32_t span = Thumb->MaxPos - Thumb->MinPos;
  // Only FirstRow changes here, so the thumb is not pulled away during a drag. A thumb without
  // room to move would divide by zero and is left out.
  if (VisibleRows < RowCount && span != 0)
    FirstRow = (RowCount - VisibleRows) * (Thumb->Top - Thumb->MinPos) / span;
}

void TRav_ScrollBar::SetVisibleAll(bool visible) {
  // The buttons and the thumb belong to the owner, not to this bar, so each is switched
  // separately.
  UpButton->SetVisible(visible);
  DownButton->SetVisible(visible);
  Thumb->SetVisible(visible);
  SetVisible(visible);
}

void TRav_ScrollBar::Paint() {
  if (!Visible || TrackPicture == -1)
    return;
  const TPoint o = Origin();
  GuiCanvas().DrawPictureRect(TrackPicture, true, {0, 0, TrackWidth, TrackTopPart}, o.X + TrackX, o.Y + TrackY);
  GuiCanvas().DrawPictureRect(TrackPicture, true, {0, TrackBottomSource, TrackWidth, TrackPictureHeight}, o.X + TrackX,
                              o.Y + TrackY + TrackTopPart);
}

void TRav_ScrollBar::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const TPoint c = OwnerCorner();
  const bool moreRows = VisibleRows < RowCount && BackgroundPicture != -1;
  if (UpperHeld) {
    // At most one step runs per frame, however late the frame is, and the wait starts again from
    // now.
    if (TicksBetween(LastRepeat, zu_NowTime) > RepeatInterval) {
      ScrollUp();
      LastRepeat = zu_NowTime;
    }
    if (moreRows)
      GuiCanvas().DrawPictureRect(BackgroundPicture, true,
                                  {0, 0, TrackWidth, Thumb->Top - (UpButton->Top + UpButton->Height)}, c.X + Left,
                                  c.Y + TrackY);
  }
  if (LowerHeld) {
    if (TicksBetween(LastRepeat, zu_NowTime) > RepeatInterval) {
      ScrollDown();
      LastRepeat = zu_NowTime;
    }
    if (moreRows)
      GuiCanvas().DrawPictureRect(
          BackgroundPicture, true,
          {0, Thumb->Top + BackgroundHeight - TrackLength - UpButton->Top - 4, TrackWidth, BackgroundHeight},
          c.X + Left, c.Y + Thumb->Top + Thumb->Height - 1);
  }
  const int32_t x0 = c.X + TrackX;
  const TRect above{x0, c.Y + TrackY, x0 + TrackWidth, c.Y + Thumb->Top - 2};
  const TRect below{x0, c.Y + Thumb->Top + Thumb->Height + 2, x0 + TrackWidth, c.Y + TrackY + TrackLength};
  // Hover is written only on a hit, so whatever was found before stays when the mouse is
  // elsewhere.
  if (above.Contains(handler.MouseX, handler.MouseY) || below.Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void TRav_ScrollBar::LeftDown(TShiftState, int32_t x, int32_t y) {
  const TPoint c = OwnerCorner();
  const int32_t x0 = c.X + TrackX;
  // Both areas are measured before a step moves the thumb, so one press counts for one side only.
  const TRect upper{x0, c.Y + TrackY, x0 + TrackWidth, c.Y + Thumb->Top};
  const TRect lower{x0, c.Y + Thumb->Top + Thumb->Height, x0 + TrackWidth, c.Y + TrackY + TrackLength};
  if (upper.Contains(x, y)) {
    ScrollUp();
    UpperHeld = true;
    // The press has already stepped once; starting the clock here makes the first repeat wait a
    // full interval.
    LastRepeat = zu_NowTime;
  } else if (lower.Contains(x, y)) {
    ScrollDown();
    LowerHeld = true;
    LastRepeat = zu_NowTime;
  } else {
    UpperHeld = false;
    LowerHeld = false;
  }
}

void TRav_ScrollBar::LeftUp(TShiftState, int32_t, int32_t) {
  // The release place is ignored, so letting go off the track also ends the repeat.
  UpperHeld = false;
  LowerHeld = false;
}

} // namespace zu
