/*
 * Runs the modal dialog in which a name and a value are entered and passed on as one text.
 * OpenOrgRankForm creates and registers the form, sets its mode and installs the callback; both
 * buttons end in Finish, which runs that callback at most once and queues the form for freeing. In
 * mode 2 a drop-down button opens a popup whose rows write a rank into the value field. The dialog
 * owns that popup, although it is registered as a form of its own.
 */
#include "features/social/tzu_orgrankform.h"

#include "base/pstring.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/system/zu_formkit.h"
#include "text/textmode.h"
#include "world/registries/tzu_orgmanager.h"

namespace zu {

Tzu_OrgRankForm *zu_OrgRankForm = nullptr;

namespace {

using namespace formkit;

constexpr uint16_t kGreen = 0x07E0, kNearBlack = 0x0841;

constexpr const char *kRankRows[] = {"第二位阶", "第三位阶", "第四位阶", "第五位阶"};

Tzu_Editor *MakeField(Tzu_GrBasic *owner, int32_t x, int32_t w) {
  auto *e = new Tzu_Editor(owner);
  e->SetBounds(x, 81, w, 17);
  e->SetFontSize(0);
  e->SetFontColor(0xFFFF);
  e->SetBackColor(0);
  e->CaretPicture = GuiCanvas().PictureIndex("crt002");
  e->Visible = true;
  e->Enabled = true;
  return e;
}

} // namespace

// ---- Tzu_RankPop ----

Tzu_RankPop::Tzu_RankPop(Tzu_OrgRankForm *dialog) : Dialog(dialog) {
  SetBounds(440, 280, 122, 122);
  Background = GuiCanvas().PictureIndex("org009");
  Enabled = true;
}

int32_t Tzu_RankPop::RowAt(int32_t x, int32_t y) const {
  for (int32_t row = 1; row <= 4; ++row) {
    // Rows lie 18 pixels apart: with Top at 280, row 2 starts at 306 and row 3 at 324. A point in
    // the gap under a click area gives 0.
    const int32_t top = Top + 8 + 18 * (row - 1);
    if (PtInRectXY({Left + 12, top, Left + 76, top + 11}, x, y))
      return row;
  }
  return 0;
}

void Tzu_RankPop::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Background, false, Left, Top);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  for (int32_t row = 1; row <= 4; ++row) {
    const int32_t top = Top + 8 + 18 * (row - 1);
    const bool lit = PtInRectXY({Left + 12, top, Left + 76, top + 20}, mx, my);
    c.DrawText(kFontSmall, Left + 12, top, 0, lit ? kGreen : kNearBlack, 0, 64, 18, kRankRows[row - 1], true);
  }
}

void Tzu_RankPop::Render(Tzu_MenuHandler &handler) { RenderWidget(handler); }

void Tzu_RankPop::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  // The list starts at the second rank, so row 1 writes 2 and row 4 writes 5; a click beside the
  // rows leaves the field as it is.
  if (row != 0 && Dialog && Dialog->ValueField)
    Dialog->ValueField->SetText(IntToStr(row + 1));
}

// ---- Tzu_OrgRankForm ----

Tzu_OrgRankForm::Tzu_OrgRankForm() {
  SetBounds(200, 230, 300, 450);
  SetBorderWidth(0);
  UseFrameStyle2();
  NameField = MakeField(this, 39, 147);
  NameField->SetMaxLength(16);
  NameField->OnEnter = [this](uint16_t &, TShiftState) { NameEntered(); };
  ValueField = MakeField(this, 226, 87);
  OkButton = MakeButton<Tzu_ModalButton>(this, 117, 117, 48, 20, TextModePictureName("org007").c_str());
  OkButton->OnClick = [this] { Ok(); };
  CancelButton = MakeButton<Tzu_ModalButton>(this, 186, 117, 48, 20, TextModePictureName("org008").c_str());
  CancelButton->OnClick = [this] { CancelClick(); };
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(OkButton), static_cast<Tzu_GrBasic *>(CancelButton)}) {
    b->Visible = true;
    b->Enabled = true;
  }
  RankPop = new Tzu_RankPop(this);
  Register(RankPop);
}

Tzu_OrgRankForm::~Tzu_OrgRankForm() {
  // Finish may have cleared the global already, and a newer dialog may be in it by the time the
  // queued free runs, so it is reset only when it still points here.
  if (zu_OrgRankForm == this)
    zu_OrgRankForm = nullptr;
  // The handler knows the popup separately from the dialog and has to drop it before the delete.
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(RankPop);
    zu_MenuHandler->ForgetObject(RankPop);
  }
  delete RankPop;
}

void Tzu_OrgRankForm::SetMode(uint8_t mode) {
  Mode = mode;
  SetBounds(220, 180, 352, 160);
  Picture = GuiCanvas().PictureIndex(TextModePictureName(mode == 1 ? "org013" : "org012"));
  NameField->SetBounds(39, 81, 147, 17);
  ValueField->SetBounds(226, 81, 87, 17);
  // A title may be up to 10 long, a rank is a single digit.
  ValueField->SetMaxLength(mode == 1 ? 10 : 1);
  OkButton->SetBounds(mode == 1 ? 117 : 137, 117, 48, 20);
  CancelButton->SetBounds(mode == 1 ? 186 : 206, 117, 48, 20);
  // Made once, on the first switch to mode 2; Render hides it in other modes.
  if (mode == 2 && !DropDownButton) {
    DropDownButton = MakeButton<Tzu_Button>(this, 320, 80, 16, 20, "org010");
    DropDownButton->OnClick = [this] { DropDownClick(); };
    DropDownButton->Visible = true;
    DropDownButton->Enabled = true;
  }
}

void Tzu_OrgRankForm::ShowWithCallback(int32_t, TCallback callback) {
  for (Tzu_Editor *e : {NameField, ValueField}) {
    e->SetAlignment(0);
    e->SetInputMode(0);
    e->Clear();
  }
  Focus(NameField);
  Modal(true, this);
  Callback = std::move(callback);
}

// Name and value follow each other without a separator, so the leading byte count tells where the
// name ends: "Bob" with rank 3 gives "3@#@Bob3".
std::string Tzu_OrgRankForm::CallbackText() const {
  const std::string name = Trim(NameField->Text);
  return IntToStr(static_cast<int64_t>(name.size())) + "@#@" + name + Trim(ValueField->Text);
}

void Tzu_OrgRankForm::NameEntered() {
  // Moves on only while the name field still has the focus, so a late Enter does not pull it away
  // from another control.
  if (!zu_MenuHandler || zu_MenuHandler->Focus == NameField)
    Focus(ValueField);
}

void Tzu_OrgRankForm::DropDownClick() { RankPop->PopupAt(0, 0); }

void Tzu_OrgRankForm::Finish(bool flag, const std::string &text) {
  if (closed_)
    return;
  // Set before anything else, so a second click ahead of the queued free does nothing.
  closed_ = true;
  if (zu_OrgRankForm == this)
    zu_OrgRankForm = nullptr;
  Modal(false, this);
  // The copy keeps the function alive while it runs, even if the member is replaced meanwhile. The
  // global is already clear by then, so the callback may open a new dialog.
  TCallback callback = Callback;
  if (callback)
    callback(flag, text);
  Unregister(this);
  // Freed later, because this runs inside the OnClick of a button belonging to the form.
  QueueFree(this);
}

void Tzu_OrgRankForm::Ok() { Finish(true, CallbackText()); }

void Tzu_OrgRankForm::CancelClick() { Finish(false, std::string()); }

void Tzu_OrgRankForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tzu_OrgRankForm::Render(Tzu_MenuHandler &handler) {
  if (DropDownButton)
    DropDownButton->Visible = Mode == 2;
  RenderWindow(handler);
}

Tzu_OrgRankForm *OpenOrgRankForm(uint8_t mode) {
  auto *w = new Tzu_OrgRankForm();
  zu_OrgRankForm = w;
  Register(w);
  w->SetMode(mode);
  // The lambda holds just the mode and looks the manager up when called. Cancel arrives here too,
  // with flag false and an empty text.
  w->ShowWithCallback(0, [mode](bool flag, const std::string &text) {
    if (!zu_OrgManager)
      return;
    if (mode == 1)
      zu_OrgManager->OnGiveTitle(flag, text);
    else
      zu_OrgManager->OnChangeRank(flag, text);
  });
  return w;
}

void FreeOrgRankForm() {
  Tzu_OrgRankForm *w = zu_OrgRankForm;
  if (!w)
    return;
  // Deletes at once and without running the callback, so the handler must let go of the form
  // first.
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(w);
    zu_MenuHandler->ForgetObject(w);
  }
  delete w; // clears its global
}

} // namespace zu
