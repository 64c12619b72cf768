/*
 * Runs two modal picker windows, one for a child's head and body, one for a stall's carpet and
 * keeper. Both get the same eight controls from MakeStyleControls, and in both the style value is
 * the master: an arrow changes the value and then places the thumb, a dragged thumb is turned into
 * a value, and on release the thumb snaps to the place of that value. Confirm sends the two values
 * and closes; Cancel just closes. Closing only hides the window: the objects are made on first
 * use, reused by later openings and destroyed by FreeStylePickers.
 */
#include "features/services/tvex_faceoffform.h"

#include <string>

#include "base/errors.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"

namespace zu {

// Null until the first opening. A closed picker stays here hidden, so a non-null pointer does not
// mean that the window is on screen.
std::unique_ptr<TVex_FaceOffForm> Vex_FaceOffForm;
std::unique_ptr<TVex_FaceOffForm2> Vex_FaceOffForm2;

namespace {

// A is the upper row (head or carpet), B the lower one (body or keeper style); the constructors
// copy the pointers into their own named fields.
struct TStyleControls {
  Tzu_Button *prevA, *nextA, *prevB, *nextB;
  Tzu_ScrollButton *thumbA, *thumbB;
  Tzu_Button *confirm, *cancel;
};

// The eight controls both pickers place alike.
TStyleControls MakeStyleControls(Tzu_Form *w) {
  const auto button = [w](int32_t x, int32_t y, int32_t bw, int32_t bh, const char *picture) {
    Tzu_Button *b = formkit::MakeButton<Tzu_Button>(w, x, y, bw, bh, picture);
    b->SetEnabled(true);
    return b;
  };
  const auto thumb = [w](int32_t x, int32_t y, int32_t high) {
    auto *t = new Tzu_ScrollButton(w);
    t->SetBounds(x, y, 24, 20);
    t->Picture = GuiCanvas().PictureIndex("new009");
    t->Axis = 0;
    // The travel limits are the low and high that StyleFromThumb later divides by, so bounds and
    // formula must use the same constants.
    t->SetMinPos(x);
    t->SetMaxPos(high);
    t->SetEnabled(true);
    return t;
  };
  TStyleControls c{};
  c.prevA = button(62, 287, 20, 18, "new007");
  c.nextA = button(165, 287, 20, 18, "new008");
  c.thumbA = thumb(TVex_FaceOffForm::kHeadThumbLow, 286, TVex_FaceOffForm::kHeadThumbHigh);
  c.prevB = button(223, 318, 20, 18, "new007");
  c.nextB = button(326, 318, 20, 16, "new008");
  c.thumbB = thumb(TVex_FaceOffForm::kBodyThumbLow, 317, TVex_FaceOffForm::kBodyThumbHigh);
  c.confirm = button(100, 376, 56, 30, "Saf001");
  c.cancel = button(251, 376, 56, 30, "Saf002");
  // Both values begin at 1, where there is nothing to step back to; opening a picker sets all four
  // arrows anew from its values.
  c.prevA->SetEnabled(false);
  c.prevB->SetEnabled(false);
  return c;
}

// Thumb position to value: s + (p - lo) x (e - s) / (hi - lo).
int32_t StyleFromThumb(int32_t p, int32_t lo, int32_t hi, int32_t s, int32_t e) {
  // The division truncates: for heads 1..4 on 87..138, position 103 gives 1 + 16 x 3 / 51 = 1 and
  // 104 gives 1 + 17 x 3 / 51 = 2. The last style is reached only at the far end, 138. A travel of
  // no length yields the first style instead of a division by zero.
  return hi == lo ? s : s + (p - lo) * (e - s) / (hi - lo);
}
// Value to thumb position: lo + (hi - lo) x (v - s) / (e - s).
int32_t ThumbFromStyle(int32_t v, int32_t lo, int32_t hi, int32_t s, int32_t e) {
  // Truncates as well, so it is no exact inverse: body 2 of 1..8 goes to 248 + 51 x 1 / 7 = 255,
  // and 255 read back gives 1. Read a value from the thumb only after a drag.
  return e == s ? lo : lo + (hi - lo) * (v - s) / (e - s);
}

// Draws nothing until both the role drawer and a target surface exist, as both are dereferenced
// below.
void DrawStyleFigure(int32_t x, int32_t y, int32_t shape, const TStylePreview &p) {
  if (!mainrole || !GuiTarget())
    return;
  std::array<uint16_t, 3> parts{};
  mainrole->DrawRoleToSurface(x, y, shape, p.action, 4, p.frame, parts, *GuiTarget(), TRect{0, 0, 0, 0}, 0, 0);
}

// The form is not destroyed here, so the click handler that led to this call can still return
// through it.
void CloseStylePicker(Tzu_Form *w) {
  formkit::Modal(false, w);
  formkit::QueueHide(w);
}

// An arrow's step of a value 1..last: at the end of its way the arrow turns
// itself off, else the value moves; either way the opposite arrow is free.
void StepByArrow(uint8_t &value, int32_t step, uint8_t last, Tzu_Button *pressed, Tzu_Button *opposite) {
  // The end is noticed one click late: from 9 of 10, next moves to 10 and stays on, and the
  // following click only turns it off. The test is for equality, so value has to be within 1..last
  // on entry.
  if (value == (step > 0 ? last : 1))
    pressed->SetEnabled(false);
  else
    value = static_cast<uint8_t>(value + step);
  opposite->SetEnabled(true);
}

// The two arrows of a value 1..last, each off at its end.
void EnableArrows(uint8_t value, uint8_t last, Tzu_Button *prev, Tzu_Button *next) {
  prev->SetEnabled(value != 1);
  next->SetEnabled(value != last);
}

} // namespace

// ---- the child's head and body ----

TVex_FaceOffForm::TVex_FaceOffForm() {
  SetBounds(200, 10, 410, 476);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex("cfc001");
  const TStyleControls c = MakeStyleControls(this);
  PrevHead = c.prevA, NextHead = c.nextA, HeadThumb = c.thumbA;
  PrevBody = c.prevB, NextBody = c.nextB, BodyThumb = c.thumbB;
  ConfirmButton = c.confirm, CancelButton = c.cancel;
  PrevHead->OnClick = [this] { PrevHeadClick(); };
  NextHead->OnClick = [this] { NextHeadClick(); };
  PrevBody->OnClick = [this] { PrevBodyClick(); };
  NextBody->OnClick = [this] { NextBodyClick(); };
  HeadThumb->OnMove = [this] { HeadThumbMoved(); };
  HeadThumb->OnRelease = [this] { PlaceHeadThumb(); };
  BodyThumb->OnMove = [this] { BodyThumbMoved(); };
  BodyThumb->OnRelease = [this] { PlaceBodyThumb(); };
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton->OnClick = [this] { Cancel(); };
  SetVisible(true);
}

TVex_FaceOffForm::~TVex_FaceOffForm() = default;

// The ends come from the set the value lies in: head 4 turns next off just as 132 does, and 128
// turns previous off just as 1 does. Has to run after a change of Head or Body.
void TVex_FaceOffForm::ApplyArrows() {
  PrevHead->SetEnabled(Head != SetStart(Head));
  NextHead->SetEnabled(Head != HeadEnd(Head));
  PrevBody->SetEnabled(Body != SetStart(Body));
  NextBody->SetEnabled(Body != BodyEnd(Body));
}

// Takes both bytes unclamped; heads are expected in 1..4 or 128..132, bodies in 1..8 or 128..134,
// each choosing its set by itself. The fields are filled before arrows and thumbs are set, since
// those read them.
void TVex_FaceOffForm::Open(uint8_t head, uint8_t body, int32_t purpose) {
  Purpose = purpose;
  formkit::Focus(this);
  formkit::Modal(true, this);
  Head = head;
  Body = body;
  ApplyArrows();
  PlaceHeadThumb();
  PlaceBodyThumb();
}

// Stops at the end of the current set, so stepping never leads from 4 to 128.
void TVex_FaceOffForm::NextHeadClick() {
  if (Head >= HeadEnd(Head))
    return;
  ++Head;
  ApplyArrows();
  PlaceHeadThumb();
}

void TVex_FaceOffForm::PrevHeadClick() {
  if (Head <= SetStart(Head))
    return;
  --Head;
  ApplyArrows();
  PlaceHeadThumb();
}

void TVex_FaceOffForm::NextBodyClick() {
  if (Body >= BodyEnd(Body))
    return;
  // Styles 5 and 131 do not exist.
  Body = Body == 4 ? 6 : Body == 130 ? 132 : static_cast<uint8_t>(Body + 1);
  ApplyArrows();
  PlaceBodyThumb();
}

// Mirrors NextBodyClick over the gap: 6 goes to 4 and 132 to 130.
void TVex_FaceOffForm::PrevBodyClick() {
  if (Body <= SetStart(Body))
    return;
  Body = Body == 6 ? 4 : Body == 132 ? 130 : static_cast<uint8_t>(Body - 1);
  ApplyArrows();
  PlaceBodyThumb();
}

// SetStart and HeadEnd take the old Head, so a drag stays within its set: at 112 a head of
// 128..132 becomes 128 + 25 x 4 / 51 = 129. The thumb is not placed here, only on release.
void TVex_FaceOffForm::HeadThumbMoved() {
  Head = static_cast<uint8_t>(
      StyleFromThumb(HeadThumb->Left, kHeadThumbLow, kHeadThumbHigh, SetStart(Head), HeadEnd(Head)));
  ApplyArrows();
}

void TVex_FaceOffForm::BodyThumbMoved() {
  Body = static_cast<uint8_t>(
      StyleFromThumb(BodyThumb->Left, kBodyThumbLow, kBodyThumbHigh, SetStart(Body), BodyEnd(Body)));
  // The linear scale also hits the two missing styles: in set 1..8, positions 278..284 come out as
  // 5 and are folded down to 4.
  if (Body == 5)
    Body = 4;
  else if (Body == 131)
    Body = 130;
  ApplyArrows();
}

// Doubles as the release handler: in set 1..4 a thumb let go at 110 stands for head 2 and jumps
// back to 104.
void TVex_FaceOffForm::PlaceHeadThumb() {
  HeadThumb->SetLeft(ThumbFromStyle(Head, kHeadThumbLow, kHeadThumbHigh, SetStart(Head), HeadEnd(Head)));
}

void TVex_FaceOffForm::PlaceBodyThumb() {
  BodyThumb->SetLeft(ThumbFromStyle(Body, kBodyThumbLow, kBodyThumbHigh, SetStart(Body), BodyEnd(Body)));
}

// The body goes before the head in this call, the reverse of Open's order. The window closes even
// when there is no sender.
void TVex_FaceOffForm::Confirm() {
  if (zu_MsgSender)
    zu_MsgSender->SendFaceChange(Body, Head, 2);
  CloseStylePicker(this);
}

void TVex_FaceOffForm::Cancel() { CloseStylePicker(this); }

void TVex_FaceOffForm::Paint() {
  GuiCanvas().DrawPicture(Picture, false, Left, Top);
  Preview.Step(Body);
  DrawStyleFigure(Left + 285, Top + 238, Body, Preview);
  if (zu_CachePicDB) {
    try {
      // Heads of the second set count from 1 again in picture set 1: head 128 asks for number 1
      // and 132 for number 5.
      const int32_t set = Head >= 128 ? 1 : 0;
      GuiCanvas().DrawPicture(zu_CachePicDB->GetFacePicture(set, 0, Head >= 128 ? Head - 127 : Head), true, Left + 65,
                              Top + 142);
    } catch (const ERangeError &) {
      // A style without a head picture in the table shows none.
    }
  }
}

void TVex_FaceOffForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the stall's carpet and keeper ----

TVex_FaceOffForm2::TVex_FaceOffForm2() {
  SetBounds(250, 10, 410, 476);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex("cfc001");
  const TStyleControls c = MakeStyleControls(this);
  PrevCarpet = c.prevA, NextCarpet = c.nextA, CarpetThumb = c.thumbA;
  PrevStyle = c.prevB, NextStyle = c.nextB, StyleThumb = c.thumbB;
  ConfirmButton = c.confirm, CancelButton = c.cancel;
  PrevCarpet->OnClick = [this] { PrevCarpetClick(); };
  NextCarpet->OnClick = [this] { NextCarpetClick(); };
  PrevStyle->OnClick = [this] { PrevStyleClick(); };
  NextStyle->OnClick = [this] { NextStyleClick(); };
  CarpetThumb->OnMove = [this] { CarpetThumbMoved(); };
  CarpetThumb->OnRelease = [this] { PlaceCarpetThumb(); };
  StyleThumb->OnMove = [this] { StyleThumbMoved(); };
  StyleThumb->OnRelease = [this] { PlaceStyleThumb(); };
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton->OnClick = [this] { Cancel(); };
  // Looked up once here, Venda1 to Venda10, so that Paint only has to index the array with Carpet
  // - 1.
  for (uint8_t n = 1; n <= kCarpets; ++n)
    CarpetPictures[n - 1U] = GuiCanvas().PictureIndex("Venda" + std::to_string(n));
  SetVisible(true);
}

TVex_FaceOffForm2::~TVex_FaceOffForm2() = default;

// Both values have a single set that starts at 1, hence the fixed 1 in the thumb formulas below.
// They are taken unclamped and expected in 1..10 and 1..16.
void TVex_FaceOffForm2::Open(uint8_t carpet, uint8_t style) {
  formkit::Focus(this);
  formkit::Modal(true, this);
  Carpet = carpet;
  Style = style;
  EnableArrows(Carpet, kCarpets, PrevCarpet, NextCarpet);
  EnableArrows(Style, kStyles, PrevStyle, NextStyle);
  PlaceCarpetThumb();
  PlaceStyleThumb();
}

void TVex_FaceOffForm2::NextCarpetClick() {
  StepByArrow(Carpet, 1, kCarpets, NextCarpet, PrevCarpet);
  PlaceCarpetThumb();
}

void TVex_FaceOffForm2::PrevCarpetClick() {
  StepByArrow(Carpet, -1, kCarpets, PrevCarpet, NextCarpet);
  PlaceCarpetThumb();
}

void TVex_FaceOffForm2::NextStyleClick() {
  StepByArrow(Style, 1, kStyles, NextStyle, PrevStyle);
  PlaceStyleThumb();
}

void TVex_FaceOffForm2::PrevStyleClick() {
  StepByArrow(Style, -1, kStyles, PrevStyle, NextStyle);
  PlaceStyleThumb();
}

// Uses the head picker's limits because MakeStyleControls gave this thumb the same travel: at 104
// the carpet is 1 + 17 x 9 / 51 = 4. Unlike an arrow click, a drag turns an arrow off as soon as
// its end is reached.
void TVex_FaceOffForm2::CarpetThumbMoved() {
  Carpet = static_cast<uint8_t>(StyleFromThumb(CarpetThumb->Left, TVex_FaceOffForm::kHeadThumbLow,
                                               TVex_FaceOffForm::kHeadThumbHigh, 1, kCarpets));
  EnableArrows(Carpet, kCarpets, PrevCarpet, NextCarpet);
}

void TVex_FaceOffForm2::StyleThumbMoved() {
  Style = static_cast<uint8_t>(
      StyleFromThumb(StyleThumb->Left, TVex_FaceOffForm::kBodyThumbLow, TVex_FaceOffForm::kBodyThumbHigh, 1, kStyles));
  EnableArrows(Style, kStyles, PrevStyle, NextStyle);
}

void TVex_FaceOffForm2::PlaceCarpetThumb() {
  CarpetThumb->SetLeft(
      ThumbFromStyle(Carpet, TVex_FaceOffForm::kHeadThumbLow, TVex_FaceOffForm::kHeadThumbHigh, 1, kCarpets));
}

void TVex_FaceOffForm2::PlaceStyleThumb() {
  StyleThumb->SetLeft(
      ThumbFromStyle(Style, TVex_FaceOffForm::kBodyThumbLow, TVex_FaceOffForm::kBodyThumbHigh, 1, kStyles));
}

// Sends two raw bytes, carpet then style. The braces matter: in parentheses the two chars would be
// read as a count and a fill character.
void TVex_FaceOffForm2::Confirm() {
  if (zu_MsgSender)
    zu_MsgSender->SendStallCommand(45, std::string{static_cast<char>(Carpet), static_cast<char>(Style)});
  CloseStylePicker(this);
}

void TVex_FaceOffForm2::Cancel() { CloseStylePicker(this); }

void TVex_FaceOffForm2::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, false, Left, Top);
  c.DrawText(kFontLarge, Left + 100, Top + 46, 1, 0xFC00, 0, 250, 30, "请选择地毯与角色款式", true);
  Preview.Step(false);
  DrawStyleFigure(Left + 285, Top + 238, StyleShape(Style), Preview);
  // A carpet outside 1..10 would index past the ten pictures, so none is drawn for it.
  if (Carpet >= 1 && Carpet <= kCarpets)
    c.DrawPicture(CarpetPictures[Carpet - 1U], true, Left + 65, Top + 142);
}

void TVex_FaceOffForm2::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// Registers only on creation, so reopening does not register the form twice. It is made visible
// each time because closing hid it.
void OpenChildStylePicker(uint8_t head, uint8_t body, int32_t purpose) {
  if (!Vex_FaceOffForm) {
    Vex_FaceOffForm = std::make_unique<TVex_FaceOffForm>();
    formkit::Register(Vex_FaceOffForm.get());
  }
  Vex_FaceOffForm->SetVisible(true);
  Vex_FaceOffForm->Open(head, body, purpose);
}

void OpenStallStylePicker() {
  if (!Vex_FaceOffForm2) {
    Vex_FaceOffForm2 = std::make_unique<TVex_FaceOffForm2>();
    formkit::Register(Vex_FaceOffForm2.get());
  }
  Vex_FaceOffForm2->SetVisible(true);
  Vex_FaceOffForm2->Open(1, 1);
}

void FreeStylePickers() {
  // The casts give the list one element type; a picker that was never opened is null and passed
  // over.
  for (Tzu_Form *w : {static_cast<Tzu_Form *>(Vex_FaceOffForm.get()), static_cast<Tzu_Form *>(Vex_FaceOffForm2.get())})
    if (w) {
      // Lock and registration are dropped while the form is still alive. The resets after the loop
      // destroy it and leave null, so the next opening builds a new one.
      formkit::Modal(false, w);
      formkit::Unregister(w);
    }
  Vex_FaceOffForm.reset();
  Vex_FaceOffForm2.reset();
}

} // namespace zu
