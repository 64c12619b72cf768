/*
 * Draws and runs a pop-up list of texts, and a combo box that joins an entry, a drop button and
 * one such list. The list holds the texts, and the combo box passes additions and lookups on to
 * it. A row click or Select stores the index and the text and then calls OnSelect, which by
 * default copies the text into the entry. FirstVisible is the scroll state: the scroll buttons
 * change it and place the thumb from it, while a drag moves the thumb and works FirstVisible out
 * from that. The list is a top-level window in screen coordinates, unlike the button and the
 * entry, which are placed inside the owner.
 */
#include "gui/wkit/tw_combobox.h"

#include <algorithm>

#include "base/pmath.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/wkit/tw_image.h"

namespace zu {

// ---- TW_SelectForm ----

TW_SelectForm::TW_SelectForm() {
  SetBounds(0, 32, 140, 199);
  Picture = GuiCanvas().PictureIndex("hsu001");
  Enabled = true;
  // Relative to the list's corner: row 3 is {8, 68, 138, 88}. RowAt and Paint index this array up
  // to VisibleRows, which therefore must not exceed nine.
  for (int32_t i = 0; i < 9; ++i)
    RowRects[static_cast<size_t>(i)] = {8, 8 + kRowHeight * i, 138, 28 + kRowHeight * i};

  ThumbImage = new TW_Image(this);
  ThumbImage->Picture = GuiCanvas().PictureIndex("cwugon24");
  ThumbImage->SetBounds(140, 15, 13, 13);
  ThumbImage->OnLeftDown = [this](int32_t) {
    ThumbDragging = true;
    // Keeps the distance from the thumb's top to the mouse, so the thumb does not jump when
    // grabbed: list at 100, thumb at 15 and mouse at 120 give 5, and Paint gets back 120 - 5 - 100
    // = 15.
    GrabOffset = (zu_MenuHandler ? zu_MenuHandler->MouseY : 0) - Top - ThumbImage->Top;
  };
  ThumbImage->OnLeftUp = [this](int32_t) { ThumbDragging = false; };

  UpButton = new Tzu_Button(this);
  UpButton->Picture = GuiCanvas().PictureIndex("cwugon22");
  UpButton->SetBounds(140, 0, 15, 15);
  UpButton->Visible = true;
  UpButton->OnClick = [this] { ScrollUp(); };

  DownButton = new Tzu_Button(this);
  DownButton->Picture = GuiCanvas().PictureIndex("cwugon23");
  DownButton->SetBounds(140, 185, 15, 15);
  DownButton->Visible = true;
  DownButton->OnClick = [this] { ScrollDown(); };

  TrackImage = new TW_Image(this);
  TrackImage->Picture = GuiCanvas().PictureIndex("cwugon21");
  TrackImage->SetBounds(140, 0, 15, 200);

  // A spare part without a picture, never drawn.
  SpareImage = new TW_Image(this);
  SpareImage->SetBounds(143, 180, 10, 10);
}

void TW_SelectForm::AddItem(const std::string &text) { Items.push_back(text); }

// OnSelect is not called, so an entry filled from this list keeps its text.
void TW_SelectForm::Clear() {
  Items.clear();
  FirstVisible = 0;
  SelectedText.clear();
  SelectedIndex = -1;
}

std::string TW_SelectForm::GetItem(int32_t index) const {
  if (index < 0 || index >= Count())
    return {};
  return Items[static_cast<size_t>(index)];
}

int32_t TW_SelectForm::IndexOf(const std::string &text) const {
  // Compares whole texts exactly; of equal items the first is found.
  auto it = std::find(Items.begin(), Items.end(), text);
  return it == Items.end() ? -1 : static_cast<int32_t>(it - Items.begin());
}

void TW_SelectForm::Select(int32_t index) {
  // The index counts from the start of the list, not from the first visible row: with FirstVisible
  // 3 and nine rows, 3 to 11 can pass. Other values leave the selection alone and call nothing.
  if (index < FirstVisible || index >= FirstVisible + VisibleRows || index >= Count())
    return;
  SelectedIndex = index;
  SelectedText = Items[static_cast<size_t>(index)];
  if (OnSelect)
    OnSelect();
}

void TW_SelectForm::SetListHeight(int32_t h) {
  // With h = 106 the limit is 106 + 15 - 30 = 91, so the thumb, 13 high, ends at 104, just above
  // the down button. An h below 30 would put this limit above the top one, which the clamp in
  // Paint does not allow.
  ThumbBottomLimit = h + ThumbTopLimit - 30;
  DownButton->SetBounds(140, h, DownButton->Width, DownButton->Height);
  TrackImage->SetBounds(140, 0, 15, h);
  SpareImage->SetBounds(140, 0, 15, h);
}

void TW_SelectForm::PlaceThumb() {
  // A list that fits has nothing to scroll, and returning here also keeps the divisor below above
  // zero.
  if (Count() <= VisibleRows)
    return;
  // With 15 items, nine rows, limits 15 and 91 and FirstVisible 2, the offset is 2 * 76 / 6 =
  // 25.3, rounded to 25, and the thumb's top becomes 40.
  const int32_t top =
      ThumbTopLimit + static_cast<int32_t>(Round(static_cast<double>(FirstVisible) *
                                                 (ThumbBottomLimit - ThumbTopLimit) / (Count() - VisibleRows)));
  ThumbImage->Top = std::min(top, ThumbBottomLimit);
}

void TW_SelectForm::ScrollUp() {
  // FirstVisible is unsigned, so stepping below 0 would wrap to 65535.
  if (Count() < VisibleRows || FirstVisible == 0)
    return;
  --FirstVisible;
  PlaceThumb();
}

void TW_SelectForm::ScrollDown() {
  // Stops when the last item is in the last row: with 15 items and nine rows FirstVisible ends at
  // 6.
  if (Count() < VisibleRows || FirstVisible + VisibleRows >= Count())
    return;
  ++FirstVisible;
  PlaceThumb();
}

int32_t TW_SelectForm::RowAt(int32_t x, int32_t y) const {
  // The result is a row of the window, not an item index; callers add FirstVisible. Rows past the
  // last item do not count.
  for (int32_t i = 0; i < VisibleRows && FirstVisible + i < Count(); ++i) {
    const TRect &r = RowRects[static_cast<size_t>(i)];
    if (PtInRectXY({Left + r.Left, Top + r.Top, Left + r.Right, Top + r.Bottom}, x, y))
      return i;
  }
  return -1;
}

void TW_SelectForm::Paint() {
  if (Height >= kPictureHeight) {
    GuiCanvas().DrawPictureRect(Picture, true, {0, 0, Width, Height}, Left, Top);
  } else {
    // A short list keeps the picture's lower edge: its top part, then its
    // bottom rows from 20 pixels below the top.
    GuiCanvas().DrawPictureRect(Picture, true, {0, 0, Width, Height}, Left, Top);
    // At height 120 this takes picture rows 99 to 199 and lays them from 20 to 120, over the lower
    // part of the first drawing.
    GuiCanvas().DrawPictureRect(Picture, true, {0, kPictureHeight - (Height - 20), Width, kPictureHeight}, Left,
                                Top + 20);
  }
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  const int32_t hovered = RowAt(mx, my);
  for (int32_t i = 0; i < VisibleRows && FirstVisible + i < Count(); ++i) {
    const TRect &r = RowRects[static_cast<size_t>(i)];
    const bool hot = i == hovered;
    GuiCanvas().DrawText(kFontSmall, Left + r.Left, Top + r.Top, 0, TextColor, hot ? HoverBackColor : NormalBackColor,
                         kRowWidth, kRowHeight, Items[static_cast<size_t>(FirstVisible + i)], !hot);
  }
  // A drag is followed here, at each paint, rather than by mouse move events. The rows are already
  // drawn, so a changed FirstVisible shows at the next paint.
  if (ThumbDragging && zu_MenuHandler) {
    ThumbImage->Top = std::clamp(zu_MenuHandler->MouseY - GrabOffset - Top, ThumbTopLimit, ThumbBottomLimit);
    // The reverse of PlaceThumb: limits 15 and 91, thumb at 53 and 15 items give 38 / 76 * 6 = 3.
    // The test keeps the division away from zero; in a list that fits the thumb moves but nothing
    // scrolls.
    if (Count() > VisibleRows && ThumbBottomLimit > ThumbTopLimit)
      FirstVisible = static_cast<uint16_t>(Round(static_cast<double>(ThumbImage->Top - ThumbTopLimit) /
                                                 (ThumbBottomLimit - ThumbTopLimit) * (Count() - VisibleRows)));
  }
}

void TW_SelectForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void TW_SelectForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0)
    return;
  // Row 2 with FirstVisible 3 is item 5. Index and text are both stored before OnSelect, whose
  // handlers read them from the list.
  SelectedIndex = FirstVisible + row;
  SelectedText = Items[static_cast<size_t>(SelectedIndex)];
  if (OnSelect)
    OnSelect();
}

// ---- TW_ComboBox ----

TW_ComboBox::TW_ComboBox(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Visible = true;
  Enabled = true;
  // The button and the entry get the combo box's owner as their own owner, so their bounds count
  // from that window, and Render here deals with the list alone.
  DropButton = new Tzu_Button(owner);
  DropButton->Picture = GuiCanvas().PictureIndex("ivt005");
  DropButton->SetBounds(136, 6, 17, 20);
  DropButton->Visible = true;
  DropButton->OnClick = [this] { ToggleList(); };

  Entry = new Tzu_Editor(owner);
  Entry->SetBounds(5, 0, 150, 32);
  Entry->SetFontColor(0xFFE0);
  Entry->SetMaxLength(16);
  Entry->CaretPicture = GuiCanvas().PictureIndex("crt007");
  Entry->Picture = GuiCanvas().PictureIndex("yes003");
  Entry->Visible = true;
  Entry->Enabled = true;

  List = new TW_SelectForm();
  List->SetBounds(0, 32, List->Width, List->Height);
  // Whoever replaces this handler has to update the entry itself, as TW_ChooseForm::Setup does.
  List->OnSelect = [this] { Entry->SetText(List->SelectedText); };
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(List);
  TextColor = List->TextColor;
  NormalBackColor = List->NormalBackColor;
  HoverBackColor = List->HoverBackColor;
}

TW_ComboBox::~TW_ComboBox() {
  if (List) {
    // The list is hidden and unregistered before the delete so that the handler is not left with a
    // pointer to freed memory.
    List->SetVisible(false);
    if (zu_MenuHandler)
      zu_MenuHandler->UnregisterForm(List);
    delete List;
  }
}

void TW_ComboBox::AddItem(const std::string &text) { List->AddItem(text); }
void TW_ComboBox::Clear() { List->Clear(); }
std::string TW_ComboBox::GetItem(int32_t index) const { return List->GetItem(index); }
int32_t TW_ComboBox::IndexOf(const std::string &text) const { return List->IndexOf(text); }
std::string TW_ComboBox::GetText() const { return Entry->Text; }
void TW_ComboBox::SetText(const std::string &text) { Entry->SetText(text); }

void TW_ComboBox::MoveBy(int32_t dx, int32_t dy) {
  DropButton->SetBounds(DropButton->Left + dx, DropButton->Top + dy, DropButton->Width, DropButton->Height);
  Entry->SetBounds(Entry->Left + dx, Entry->Top + dy, Entry->Width, Entry->Height);
  // The owner's position goes into the list's on every call, so a caller that moves the combo box
  // again sets the list's bounds afterwards, as TW_ChooseForm::Setup does.
  const int32_t ownerLeft = Parent ? Parent->Left : 0;
  const int32_t ownerTop = Parent ? Parent->Top : 0;
  List->Left += dx + ownerLeft;
  List->Top += dy + ownerTop;
}

void TW_ComboBox::SetShown(bool shown) {
  Shown = shown;
  DropButton->SetVisible(shown);
  Entry->SetVisible(shown);
  // Hiding the combo box also takes an open list with it; showing it again does not open the list.
  if (!shown && List->Visible && zu_MenuHandler)
    zu_MenuHandler->QueueHide(List);
}

void TW_ComboBox::ToggleList() {
  if (List->Visible) {
    if (zu_MenuHandler)
      zu_MenuHandler->QueueHide(List);
    return;
  }
  List->PopupAt(Left, Top);
}

void TW_ComboBox::Render(Tzu_MenuHandler &handler) {
  if (List->Visible)
    List->Render(handler);
}

} // namespace zu
