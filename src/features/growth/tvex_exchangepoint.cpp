/*
 * Runs a skill window with five add buttons and a small confirmation window that serves several
 * kinds of question. An add click checks the role's learning points and the skill's ceiling, then
 * opens the confirmation as kind 0; the yes queues a request and changes no points locally. Both
 * windows live in global unique_ptrs, are created on demand, registered with the form kit and
 * freed through CloseAndFreeWindow. Each claims the modal state again while it renders, so the
 * skill window stands back as long as the confirmation exists.
 */
#include "features/growth/tvex_exchangepoint.h"

#include "base/clock.h"
#include "base/pstring.h"
#include "features/growth/tzu_infoform.h"
#include "features/growth/tzu_randompath.h"
#include "features/lottery/tvex_laba.h"
#include "features/services/attribute_panels.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_addbutton.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

// A non-null pointer also means that the window exists: AddClicked and KeepModal test
// vex_OkCancelForm to see whether a question is open.
std::unique_ptr<Tvex_ExchangePoint> vex_ExchangePoint;
std::unique_ptr<Tvex_OkCancelForm> vex_OkCancelForm;

namespace {
namespace exchange {

void Note(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// The left and top edges count as inside, the right and bottom edges do not: Left 150 with Width
// 523 covers x 150 to 672.
bool Inside(const Tzu_GrBasic &w, int32_t x, int32_t y) {
  return x >= w.Left && x < w.Left + w.Width && y >= w.Top && y < w.Top + w.Height;
}

} // namespace exchange
} // namespace

// ---- Tvex_ExchangePoint ----

Tvex_ExchangePoint::Tvex_ExchangePoint() {
  SetBounds(150, 30, 523, 458);
  Picture = GuiCanvas().PictureIndex("inf007");
  WanderPath = std::make_unique<Tzu_RandomPath>();
  WanderPath->Speed = 0.004f;
  WanderPath->Start();
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 432, 70, 16, 16, "cls002");
  // With this off, OnClick alone ends the window, by freeing it through Close.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  CloseButton->SetEnabled(true);
  CloseButton->SetVisible(true);
  NameLabel = new Tzu_FixedLabel(this);
  NameLabel->SetBounds(71, 202, 128, 15);
  NameLabel->SetFontColor(0xFFFF);
  NameLabel->SetBackColor(0);
  NameLabel->SetAlignment(1);
  // The name is read once, at construction; without a man manager or an own man the caption stays
  // empty.
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  NameLabel->SetCaption(own ? own->GetName() : std::string());
  NameLabel->SetVisible(true);
  // Skills count from 1 and the array from 0. The rows are 20 pixels apart, so j = 1 sits at y 167
  // and j = 5 at y 247. Each lambda copies its own j.
  for (int32_t j = 1; j <= 5; ++j) {
    auto *b = formkit::MakeButton<Tzu_AddButton>(this, 385, 147 + 20 * j, 11, 11, "lottery2");
    b->ID = j;
    b->OnClick = [this, j] { AddClicked(j); };
    b->SetEnabled(true);
    b->SetVisible(true);
    AddButtons[static_cast<std::size_t>(j - 1)] = b;
  }
}

// Defaulted here and not in the header, because the unique_ptr member needs the complete
// Tzu_RandomPath to destroy it.
Tvex_ExchangePoint::~Tvex_ExchangePoint() = default;

const char *Tvex_ExchangePoint::SkillName(int32_t skill) { return ResistanceName(skill); }

void Tvex_ExchangePoint::Close() {
  formkit::CloseAndFreeWindow(this, vex_ExchangePoint); // frees this window: nothing may follow
}

// Only decides whether the question may be asked; the request itself is queued in
// Tvex_OkCancelForm::Confirm.
void Tvex_ExchangePoint::AddClicked(int32_t skill) {
  if (!zu_Role || skill < 1 || skill > 5)
    return;
  // Exactly 16300 learning points are enough, 16299 are not.
  if (zu_Role->LearningPoints < kLearningPointsPerPoint) {
    exchange::Note("学点不足");
    return;
  }
  // A skill at 79 can still be raised, one at 80 cannot.
  if (zu_Role->SpecialSkillPoints[static_cast<std::size_t>(skill - 1)] >= kSkillCeiling) {
    exchange::Note("此绝技点数已达上限！");
    return;
  }
  // A question that is already open keeps its kind and value; opening again would overwrite them.
  if (vex_OkCancelForm)
    return;
  OpenOkCancelForm(0, skill);
}

// Gives way while a confirmation exists, since taking focus and modal state each frame would pull
// them away from the question.
void Tvex_ExchangePoint::KeepModal() {
  if (vex_OkCancelForm)
    return;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// The background goes first, so that the figure and the numbers lie on top of it.
void Tvex_ExchangePoint::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  PaintCharacterFigure(*this, *WanderPath);
  PaintResistancePoints(510);
}

// Hover is set before the children run, so whatever a child writes there is not overwritten by the
// window.
void Tvex_ExchangePoint::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  KeepModal();
  if (exchange::Inside(*this, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- Tvex_OkCancelForm ----

Tvex_OkCancelForm::Tvex_OkCancelForm() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("ash002");
  OkButton = formkit::MakeButton<Tzu_Button>(this, 50, 80, 48, 20, "flw002");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 142, 80, 48, 20, "flw003");
  CancelButton->OnClick = [this] { Cancel(); };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 214, 8, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Cancel(); };
  // The casts give the three buttons one common pointer type, which the braced list needs.
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(OkButton), static_cast<Tzu_GrBasic *>(CancelButton),
                         static_cast<Tzu_GrBasic *>(CloseButton)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
}

Tvex_OkCancelForm::~Tvex_OkCancelForm() = default;

// Render calls this again on every visible frame with the form's own kind and value, so it must
// stay harmless to repeat.
void Tvex_OkCancelForm::Open(uint8_t newKind, int32_t newValue) {
  kind = newKind;
  value = newValue;
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
  // The slot machine does not draw itself (nor take the modal state back)
  // while its gamble question is open.
  if (kind == 2 && Vex_Laba)
    Vex_Laba->RenderFlag = 0;
}

// For kind 0 the value is the skill number 1 to 5. A missing control form reads as the mode being
// off, and any kind other than 0 and 1 gets the gamble question.
std::string Tvex_OkCancelForm::Line1() const {
  switch (kind) {
  case 0:
    return std::string("确定增加「") + Tvex_ExchangePoint::SkillName(value) + "」" + "属性" + "的点数" + "？";
  case 1:
    return zu_ControlForm && zu_ControlForm->BattleReinforceFlag == 1 ? "战斗中(增援)" : "战斗中(不增援)";
  default:
    return "赌大小输了将没收奖励！是否愿意「赌大小」？";
  }
}

std::string Tvex_OkCancelForm::Line2() const {
  if (kind != 1)
    return std::string();
  return zu_ControlForm && zu_ControlForm->ActiveActionFlag == 1 ? "行动状态(主动)" : "行动状态(被动)";
}

void Tvex_OkCancelForm::Free() {
  formkit::CloseAndFreeWindow(this, vex_OkCancelForm); // frees this window: nothing may follow
}

// Queues the request that belongs to the kind, then frees the window. Kind 0 for skill 3 sends the
// bytes 49, 30, 3.
void Tvex_OkCancelForm::Confirm() {
  switch (kind) {
  case 0:
    formkit::Queue(formkit::Bytes({49, 30, value & 0xFF}));
    if (zu_Cursor) {
      zu_Cursor->UseCursorFile(2, 102, "cursor\\cur29_02.ani");
      zu_Cursor->SetCommandMode(true);
    }
    if (zu_SceneCtrl) {
      zu_SceneCtrl->WorkStart = zu_NowTime;
      zu_SceneCtrl->WorkInProgress = 1;
    }
    break;
  case 1: {
    // The live flags are sent, not the saved copies, so the toggles made in LeftDown take effect.
    const uint8_t reinforce = zu_ControlForm ? zu_ControlForm->BattleReinforceFlag : 0;
    const uint8_t active = zu_ControlForm ? zu_ControlForm->ActiveActionFlag : 0;
    formkit::Queue(formkit::Bytes({155, 63, reinforce, active}));
    break;
  }
  default:
    formkit::Queue(formkit::Bytes({49, 65, value & 0xFF}));
    // The slot machine shows the gamble that the yes starts.
    if (Vex_Laba)
      Vex_Laba->RenderFlag = 1;
    break;
  }
  // Must come last: it destroys the object whose kind and value the switch has just read.
  Free();
}

// For kind 1 this undoes the toggles by writing back the copies AskCompanionModes saved; for kind
// 2 it lets the slot machine draw again.
void Tvex_OkCancelForm::Cancel() {
  if (kind == 1 && zu_ControlForm) {
    zu_ControlForm->BattleReinforceFlag = savedReinforce;
    zu_ControlForm->ActiveActionFlag = savedActiveAction;
  }
  if (kind == 2 && Vex_Laba)
    Vex_Laba->RenderFlag = 1;
  Free();
}

// All edges are inclusive. Row 0 covers Top + 25 to Top + 41 and row 1 covers Top + 45 to Top +
// 61; the gap between them gives -1.
int32_t Tvex_OkCancelForm::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 2; ++i)
    if (x >= Left + 26 && x <= Left + 194 && y >= Top + 25 + 20 * i && y <= Top + 41 + 20 * i)
      return i;
  return -1;
}

void Tvex_OkCancelForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (kind != 1 || !zu_ControlForm)
    return;
  // The menu handler's mouse position is preferred, so that a click hits the same row that Render
  // highlights.
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : x;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : y;
  const int32_t row = RowAt(mx, my);
  // The flip changes the control form at once, before any yes; that is why Cancel needs the saved
  // copies.
  if (row == 0)
    zu_ControlForm->BattleReinforceFlag ^= 1;
  else if (row == 1)
    zu_ControlForm->ActiveActionFlag ^= 1;
}

void Tvex_OkCancelForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  // Two slices of one picture make a lower window: with Height 240, rows 0 to 50 are followed
  // directly by rows 160 to 240, drawn 130 pixels high in total.
  c.DrawPictureRect(Picture, true, Rect(0, 0, Width, Height - 190), Left, Top);
  c.DrawPictureRect(Picture, true, Rect(0, Height - 80, Width, Height), Left, Top + 50);
  c.DrawText(kFontSmall, Left + 26, Top + 25, 0, 0x0841, 0, 200, 20, Line1(), true);
  if (kind == 1)
    c.DrawText(kFontSmall, Left + 26, Top + 45, 0, 0x0841, 0, 200, 20, Line2(), true);
}

void Tvex_OkCancelForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Takes back focus and modal state each frame, and for kind 2 keeps the slot machine's
  // RenderFlag at 0.
  Open(kind, value);
  if (kind == 1) {
    // The row under the mouse is drawn a second time, in other colours, over the text from Paint.
    const int32_t row = RowAt(handler.MouseX, handler.MouseY);
    if (row >= 0)
      GuiCanvas().DrawText(kFontSmall, Left + 26, Top + 25 + 20 * row, 0, 0x001F, 0x07E0, 200, 20,
                           row == 0 ? Line1() : Line2(), false);
  }
  if (exchange::Inside(*this, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- openers ----

void OpenExchangePoint() {
  if (!zu_Role)
    return;
  // A total equal to the ceiling still opens the window: without ThirdTurnDone 209 passes and 210
  // is refused.
  const int32_t ceiling = zu_Role->ThirdTurnDone ? 249 : 209;
  if (zu_Role->GetSpecialSkillPoints() > ceiling) {
    exchange::Note("无剩余绝技点数");
    return;
  }
  if (!vex_ExchangePoint) {
    vex_ExchangePoint = std::make_unique<Tvex_ExchangePoint>();
    formkit::Register(vex_ExchangePoint.get());
  }
  vex_ExchangePoint->SetVisible(true);
  vex_ExchangePoint->KeepModal();
}

// An existing window is reused, and its kind and value are replaced.
void OpenOkCancelForm(uint8_t kind, int32_t value) {
  if (!vex_OkCancelForm) {
    vex_OkCancelForm = std::make_unique<Tvex_OkCancelForm>();
    formkit::Register(vex_OkCancelForm.get());
  }
  vex_OkCancelForm->Open(kind, value);
}

void AskCompanionModes() {
  if (!vex_OkCancelForm) {
    vex_OkCancelForm = std::make_unique<Tvex_OkCancelForm>();
    formkit::Register(vex_OkCancelForm.get());
  }
  // The copies must be taken before the window opens, because clicks on its rows change the live
  // flags.
  if (zu_ControlForm) {
    vex_OkCancelForm->savedReinforce = zu_ControlForm->BattleReinforceFlag;
    vex_OkCancelForm->savedActiveAction = zu_ControlForm->ActiveActionFlag;
  }
  vex_OkCancelForm->Open(1, 0);
}

} // namespace zu
