/*
 * Shows a modal warning whose confirm button hands over to the password window and whose cancel
 * button only closes it. Both ways end in Close, which empties the global pointer at once and
 * leaves the freeing to a queue, because it runs inside a button's own OnClick.
 */
#include "features/growth/tmox_castrateinfo.h"

#include "gui/gui_canvas.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "hud/system/zu_formkit.h"
#include "text/textmode.h"

namespace zu {

Tmox_CastrateInfo *mox_CastrateInfo = nullptr;

namespace {

std::string CastrateButtonPicture(const char *name) {
  return IsSimplifiedText(false) ? std::string(name) + "s" : std::string(name);
}

} // namespace

Tmox_CastrateInfo::Tmox_CastrateInfo() {
  SetBounds(300, 200, 274, 184);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("cwugon1");
  ConfirmButton = formkit::MakeButton<Tzu_Button>(this, 45, 126, 48, 20, CastrateButtonPicture("flw002").c_str());
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 151, 126, 48, 20, CastrateButtonPicture("flw003").c_str());
  CancelButton->OnClick = [this] { Close(); };
}

Tmox_CastrateInfo::~Tmox_CastrateInfo() {
  if (mox_CastrateInfo == this)
    mox_CastrateInfo = nullptr;
}

void Tmox_CastrateInfo::Open() {
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tmox_CastrateInfo::Confirm() {
  // The password window has to exist before it is used, and the warning gives up the modal state
  // before that window takes it. Close comes last, since it queues this object for freeing.
  formkit::EnsureWindow(zu_DeleteRoleForm);
  formkit::Modal(false, this);
  zu_DeleteRoleForm->OpenForAction(4);
  formkit::Modal(true, zu_DeleteRoleForm);
  Close();
}

void Tmox_CastrateInfo::Close() {
  // A second call must not queue the same window for freeing twice.
  if (closed_)
    return;
  closed_ = true;
  if (mox_CastrateInfo == this)
    mox_CastrateInfo = nullptr;
  // The password window may hold the modal state by now: the kit gives up
  // only the own one.
  formkit::CloseAndQueueFree(this);
}

void Tmox_CastrateInfo::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  formkit::DrawAt(*this, 65, 60, "请慎重决定执行自宫后的后果及影响。", 0x0841, 136, 20);
}

void Tmox_CastrateInfo::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
