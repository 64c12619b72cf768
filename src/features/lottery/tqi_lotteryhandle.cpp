/*
 * Shows a small window that takes three numbers from 0 to 31 and sends them as a lottery entry.
 * Confirm checks the money, then the fields, and sends only when everything passes; a refusal
 * leaves the window open for correction. Both buttons end in CloseWindow, which detaches the
 * window from the global pointer and queues it for freeing.
 */
#include "features/lottery/tqi_lotteryhandle.h"

#include "base/chat_out.h"
#include "base/pstring.h"
#include "gui/gui_types.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

TQI_LotteryHandle *QI_LotteryHandle = nullptr;

namespace {

constexpr const char *kWishPrompt = "请输入介于0-31数字";

// A whole decimal number in 0..31, or -1 for anything else (empty text,
// letters, a sign).
int32_t WishNumberOf(const std::string &text) {
  // Two characters at most keep the value below 100, so the sum cannot overflow. "07" gives 7,
  // while "007" is refused for its length.
  if (text.empty() || text.size() > 2)
    return -1;
  int32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return -1;
    v = v * 10 + (c - '0');
  }
  return v <= 31 ? v : -1;
}

} // namespace

TQI_LotteryHandle::TQI_LotteryHandle() {
  Tzu_Form::SetBounds(350, 150, 200, 100);
  background_ = GuiCanvas().PictureIndex("flw001");
  static constexpr std::array<int32_t, 3> kEditorX = {33, 78, 122};
  for (std::size_t i = 0; i < 3; ++i) {
    Tzu_Editor *e = formkit::MakeEditor<Tzu_Editor>(this, kEditorX[i], 32, 30, 20, "", 2);
    e->Visible = true;
    e->Enabled = true;
    Editors[i] = e;
  }
  // A second loop, because each handler needs the next editor to exist already. Enter moves the
  // focus 0, 1, 2 and back to 0.
  for (std::size_t i = 0; i < 3; ++i) {
    Tzu_Editor *next = Editors[(i + 1) % 3];
    Editors[i]->OnEnter = [next](uint16_t &, TShiftState) { formkit::Focus(next); };
  }
  const bool simplified = IsSimplifiedText(false);
  OKButton = formkit::MakeButton<Tzu_Button>(this, 39, 70, 48, 20, simplified ? "flw002s" : "flw002");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 95, 70, 48, 20, simplified ? "flw003s" : "flw003");
  CancelButton->OnClick = [this] { Cancel(); };
  for (Tzu_Button *b : {OKButton, CancelButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
  Prompt = new Tzu_FixedLabel(this);
  Prompt->SetBounds(20, 55, 200, 15);
  Prompt->Visible = true;
}

// Leaves the pointer alone if it already names a newer window, as it can after CloseWindow has
// queued this one for freeing.
TQI_LotteryHandle::~TQI_LotteryHandle() {
  if (QI_LotteryHandle == this)
    QI_LotteryHandle = nullptr;
}

void TQI_LotteryHandle::Open() {
  formkit::EnsureWindow(QI_LotteryHandle).Visible = true;
  formkit::Focus(QI_LotteryHandle->Editors[0]);
}

// A missing role is treated like too little money.
void TQI_LotteryHandle::Confirm() {
  if (!zu_Role || zu_Role->Money < kPrice) {
    SystemNote("钱不够");
    return;
  }
  // Checked in editor order; the first bad field (out of range or not a
  // number) stops the click with the range line.
  for (std::size_t i = 0; i < 3; ++i) {
    const int32_t v = WishNumberOf(Editors[i]->Text);
    if (v < 0) {
      SystemNote("请于每个栏位输入 0 - 31 的数字");
      return;
    }
    // Stored field by field, so a refusal at the second field has already replaced Numbers[0].
    // That does no harm to the request, which is built only after the loop has accepted all three.
    Numbers[i] = v;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendLotteryNumbers(Numbers[0], Numbers[1], Numbers[2]);
  CloseWindow();
}

void TQI_LotteryHandle::Cancel() { CloseWindow(); }

// Runs inside the click handler of a button this window owns, so the window is queued for freeing
// rather than deleted on the spot.
void TQI_LotteryHandle::CloseWindow() {
  if (QI_LotteryHandle == this)
    QI_LotteryHandle = nullptr;
  formkit::Modal(false, this);
  formkit::Unregister(this);
  formkit::Hide(this);
  formkit::QueueFree(this);
}

// Modal is set again on each visible frame. The background and prompt are drawn before the
// children, which would otherwise be covered.
void TQI_LotteryHandle::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  formkit::Modal(true, this);
  GuiCanvas().DrawPicture(background_, true, Left, Top);
  GuiCanvas().DrawText(kFontSmall, Left + 18, Top + 5, 0, 0xFFE0, 0, 200, 30, kWishPrompt, true);
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

} // namespace zu
