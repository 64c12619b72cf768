/*
 * Builds and runs the three recharge windows. The choice window leads either to the card entry,
 * which checks a card number and password and sends them, or to the QR window, which shows the
 * picture that QRcodeManager has loaded for the chosen channel. Each window lives in a global that
 * its destructor clears, and a null global makes the next opening create a new one. The small
 * helpers below pass registration, focus and modal state to the window manager and cope with its
 * absence.
 */
#include "shell/recharge/zu_rechargeforms.h"

#include "assistant/tform4.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "shell/recharge/tqrcodemanager.h"
#include "shell/stage/zu_stage.h"
#include "world/role/zu_role.h"

namespace zu {

Tzu_SelectRechargeForm *zu_SelectRechargeForm = nullptr;
Tzu_UsePointCardForm *zu_UsePointCardForm = nullptr;
Tzu_PhoneRechargeForm *zu_PhoneRechargeForm = nullptr;
TqiTime_New RechargeRefreshTimer;
TqiTime_New RechargePictureTimer;

namespace {

constexpr uint16_t kTextColour = 0x0841;
constexpr uint16_t kNoPointsColour = 0xF800;
// One waiting time in milliseconds for both timers: presses of the refresh button and the picture
// retry in Paint.
constexpr uint32_t kRetryMs = 5000;

// Both timers run from the unit's start.
const bool kTimersStarted = [] {
  // The timers are defined earlier in this unit, so they are already constructed when this
  // initialiser runs; moving them below it would break that.
  RechargeRefreshTimer.Start();
  RechargePictureTimer.Start();
  return true;
}();

// The three windows share their frame: border 8, frame style 3 and the
// background picture "add002".
void SetupWindow(Tzu_Form &w, int32_t left, int32_t top, int32_t width, int32_t height) {
  w.SetBounds(left, top, width, height);
  w.SetBorderWidth(8);
  w.UseFrameStyle3();
  w.Picture = GuiCanvas().PictureIndex("add002");
  // A new window starts hidden until its Open brings it up through Focus.
  w.SetVisible(false);
}

// B must be constructible from its owner. The height is fixed at 20, and the caller attaches the
// click handler.
template <class B> B *MakeButton(Tzu_Form *owner, int32_t x, int32_t y, int32_t w, const char *picture) {
  auto *b = new B(owner);
  b->SetBounds(x, y, w, 20);
  b->Picture = GuiCanvas().PictureIndex(picture);
  return b;
}

void SetupCardEntry(Tzu_Editor &e, int32_t top) {
  e.SetBounds(58, top, 152, 32);
  e.Picture = GuiCanvas().PictureIndex("cwugon26");
  e.SetMaxLength(Tzu_UsePointCardForm::kEntryMax);
  e.SetFontSize(0);
  e.CaretPicture = GuiCanvas().PictureIndex("crt007");
  e.SetFontColor(0xFFE0);
  e.SetBackColor(0);
}

// dx and dy count from the window's corner, so the text follows the window when its position
// changes.
void Text(const Tzu_Form &w, int32_t dx, int32_t dy, const std::string &text, uint8_t font = kFontSmall,
          uint16_t colour = kTextColour) {
  GuiCanvas().DrawText(font, w.Left + dx, w.Top + dy, 0, colour, 0, 400, 16, text, true);
}

// The background picture and its right part (180, 0)-(260, 240) at screen
// x 480, as the two wider windows draw it.
void DrawWideBackground(const Tzu_Form &w) {
  GuiCanvas().DrawPicture(w.Picture, true, w.Left, w.Top);
  GuiCanvas().DrawPictureRect(w.Picture, true, {180, 0, 260, 240}, 480, w.Top);
}

void Register(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(w);
}

// Without a window manager there is no focus to give, so the control is merely made visible.
void Focus(Tzu_GrBasic *control) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(control);
  else
    control->SetVisible(true);
}

void Modal(bool on, Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(on, w);
}

void SystemLine(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

void Box(const std::string &text) { StageMessageBox(text); }

// The bits are tested against the window modes: 6 opens both channels, 4 only kWeChatMode.
uint16_t PaymentFlags() { return FeatureBits; }

} // namespace

void OpenRechargeChoice() {
  if (!zu_SelectRechargeForm) {
    zu_SelectRechargeForm = new Tzu_SelectRechargeForm();
    Register(zu_SelectRechargeForm);
  }
  zu_SelectRechargeForm->Open();
}

void FreeRechargeWindows() {
  // The list copies the three pointers before the loop begins, so the destructors can clear the
  // globals without disturbing it.
  for (Tzu_GrBasic *w :
       {static_cast<Tzu_GrBasic *>(zu_SelectRechargeForm), static_cast<Tzu_GrBasic *>(zu_UsePointCardForm),
        static_cast<Tzu_GrBasic *>(zu_PhoneRechargeForm)}) {
    if (!w)
      continue;
    if (zu_MenuHandler) {
      // The manager must let go of the window before the delete, or it would be left with a
      // dangling pointer.
      zu_MenuHandler->UnregisterForm(w);
      zu_MenuHandler->ForgetObject(w);
    }
    delete w; // clears its global
  }
}

// ---- Tzu_SelectRechargeForm ----

Tzu_SelectRechargeForm::Tzu_SelectRechargeForm() {
  SetupWindow(*this, 242, 188, 150, 50);
  PointCardButton = MakeButton<Tzu_ModalButton>(this, 20, 160, 48, "dianka");
  PointCardButton->OnClick = [this] { PointCardClick(); };
  AlipayButton = MakeButton<Tzu_ModalButton>(this, 86, 160, 65, "an_zhifubao");
  AlipayButton->OnClick = [this] { ChannelClick(kAlipayMode); };
  WeChatButton = MakeButton<Tzu_ModalButton>(this, 168, 160, 48, "an_weixin");
  WeChatButton->OnClick = [this] { ChannelClick(kWeChatMode); };
}

Tzu_SelectRechargeForm::~Tzu_SelectRechargeForm() {
  // The global is cleared only if it still names this window, so destroying one never drops the
  // pointer to another.
  if (zu_SelectRechargeForm == this)
    zu_SelectRechargeForm = nullptr;
}

void Tzu_SelectRechargeForm::Open() {
  Focus(this);
  Focus(AlipayButton);
  Modal(true, this);
}

void Tzu_SelectRechargeForm::PointCardClick() {
  // After Cancel the hidden window is still held and is used again; after a card was sent the
  // global is null and a new one is made.
  if (!zu_UsePointCardForm) {
    zu_UsePointCardForm = new Tzu_UsePointCardForm();
    Register(zu_UsePointCardForm);
  }
  zu_UsePointCardForm->Open();
}

void Tzu_SelectRechargeForm::ChannelClick(uint8_t mode) {
  // The mode doubles as the channel's bit, so a single value both checks the permission and
  // selects the picture.
  if (!(PaymentFlags() & mode)) {
    SystemLine(mode == kAlipayMode ? "支付宝充值功能暂时未开放" : "微信充值功能暂时未开放");
    return;
  }
  if (!zu_PhoneRechargeForm) {
    zu_PhoneRechargeForm = new Tzu_PhoneRechargeForm();
    Register(zu_PhoneRechargeForm);
  }
  // Set before Open because Paint picks heading and picture by it. A window that still exists is
  // switched to the new channel this way.
  zu_PhoneRechargeForm->Mode = mode;
  zu_PhoneRechargeForm->Open();
}

void Tzu_SelectRechargeForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  Text(*this, 60, 70, "充 值 选 择", kFontLarge);
}

void Tzu_SelectRechargeForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tzu_UsePointCardForm ----

Tzu_UsePointCardForm::Tzu_UsePointCardForm() {
  SetupWindow(*this, 242, 188, 150, 240);
  CardNumberEntry = new Tzu_Editor(this);
  SetupCardEntry(*CardNumberEntry, 80);
  CardPasswordEntry = new Tzu_PasswdEditor(this);
  SetupCardEntry(*CardPasswordEntry, 134);
  // Enter and Tab both lead from the number to the password; Tab there leads back.
  CardNumberEntry->OnEnter = CardNumberEntry->OnTab = [this](uint16_t &, TShiftState) { Focus(CardPasswordEntry); };
  CardPasswordEntry->OnTab = [this](uint16_t &, TShiftState) { Focus(CardNumberEntry); };
  // Enter in the password field runs an empty handler, so this handler does not send the card.
  CardPasswordEntry->OnEnter = [](uint16_t &, TShiftState) {};
  OKButton = MakeButton<Tzu_ModalButton>(this, 65, 186, 48, "yes001");
  OKButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 178, 186, 48, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
}

Tzu_UsePointCardForm::~Tzu_UsePointCardForm() {
  if (zu_UsePointCardForm == this)
    zu_UsePointCardForm = nullptr;
}

void Tzu_UsePointCardForm::Open() {
  // Both fields are emptied on every opening, since the window may be one that was used before.
  CardNumberEntry->Clear();
  CardPasswordEntry->Clear();
  Focus(this);
  Focus(CardNumberEntry);
  Modal(true, this);
}

// Hides the window without freeing it: it stays registered and in its global. The fields are
// emptied at once so that card data does not linger in the hidden window, and the modal state is
// given up first.
void Tzu_UsePointCardForm::Cancel() {
  CardNumberEntry->Clear();
  CardPasswordEntry->Clear();
  Modal(false, this);
  SetVisible(false);
}

// Refuses while Form4 is busy, then checks the lengths, and only then sends and gives up the
// window. After a refusal the window stays open with its entries, so the player can correct them.
void Tzu_UsePointCardForm::OkClick() {
  // One recharge at a time: the batch window works or waits for an answer.
  if (Form4 && (Form4->Window.Visible() || Form4->IsWaitingForAnswer())) {
    Box("内挂正在进行充值操作");
    return;
  }
  const std::string &card = CardNumberEntry->Text;
  const std::string &password = CardPasswordEntry->Text;
  // Lengths are in bytes and both ends count: 9 is refused, 10 and 20 pass.
  const auto fits = [](const std::string &s) { return s.size() >= 10 && s.size() <= 20; };
  if (!fits(card) || !fits(password)) {
    Box("卡片资料错误，请重新输入");
    return;
  }
  // card and password refer to the text inside the entries, so they must be used before the window
  // is freed.
  SendPointCard(card, password, 0);
  // The next point-card press makes a new window.
  if (zu_UsePointCardForm == this)
    zu_UsePointCardForm = nullptr;
  if (zu_MenuHandler)
    zu_MenuHandler->QueueFree(this);
}

void Tzu_UsePointCardForm::Paint() {
  DrawWideBackground(*this);
  Text(*this, 90, 18, "设定储值点数", kFontLarge);
  Text(*this, 44, 70, "请输入储值卡卡号");
  Text(*this, 44, 124, "请输入储值卡密码");
}

void Tzu_UsePointCardForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tzu_PhoneRechargeForm ----

Tzu_PhoneRechargeForm::Tzu_PhoneRechargeForm() {
  SetupWindow(*this, 242, 188, 300, 240);
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(270, 10, 16, 16);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  // The window frees itself: the button must not hide it afterwards.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  RefreshButton = MakeButton<Tzu_Button>(this, 116, 196, 48, "shuaxin");
  RefreshButton->OnClick = [this] { Refresh(); };
}

Tzu_PhoneRechargeForm::~Tzu_PhoneRechargeForm() {
  if (zu_PhoneRechargeForm == this)
    zu_PhoneRechargeForm = nullptr;
}

void Tzu_PhoneRechargeForm::Open() {
  Focus(this);
  Modal(true, this);
}

// FirstRefresh belongs to the window but the timer to the unit, so a new window's first press goes
// through at once. A second press 2000 ms later only gets the notice.
void Tzu_PhoneRechargeForm::Refresh() {
  if (!FirstRefresh && !RechargeRefreshTimer.Expired(kRetryMs)) {
    SystemLine("还未到刷新时间");
    return;
  }
  FirstRefresh = false;
  RechargeRefreshTimer.Start();
  SendRechargeRefresh();
}

void Tzu_PhoneRechargeForm::Close() {
  Modal(false, this);
  // Cleared now rather than in the destructor, so a channel click before the queued free makes a
  // new window instead of reviving this one.
  if (zu_PhoneRechargeForm == this)
    zu_PhoneRechargeForm = nullptr;
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(this);
    // Freed after the press that closed it has run its course.
    zu_MenuHandler->QueueFree(this);
  } else {
    // Nothing may touch the object after this line.
    delete this;
  }
}

void Tzu_PhoneRechargeForm::Paint() {
  DrawWideBackground(*this);
  // Without a role the points count as 0, which selects the other text colour.
  const uint32_t points = zu_Role ? zu_Role->AccountPoints : 0;
  if (points != 0)
    Text(*this, 190, 206, "点数:" + IntToStr(points));
  else
    Text(*this, 190, 206, "点数:0", kFontSmall, kNoPointsColour);
  const bool alipay = Mode == kAlipayMode;
  if (alipay)
    Text(*this, 105, 15, "支 付 宝", kFontLarge);
  else if (Mode == kWeChatMode)
    Text(*this, 115, 15, "微   信", kFontLarge);
  // A missing manager is treated like a picture not yet loaded: 0 leads to the retry below.
  const int32_t picture = QRcodeManager ? QRcodeManager->PictureOfMode(Mode) : 0;
  if (picture != 0) {
    GuiCanvas().DrawPicture(picture, false, Left + 79, Top + 48);
    return;
  }
  // Without its picture the window asks for both again, at most every five
  // seconds while it is drawn.
  if (!RechargePictureTimer.Expired(kRetryMs))
    return;
  // Restarted before the attempt, so one that fails or is skipped also waits the full time instead
  // of encoding again on the next paint. Render works from the addresses already built; they are
  // not rebuilt here.
  RechargePictureTimer.Start();
  if (PaymentFlags() != 0 && QRcodeManager && QRcodeManager->Render() == 1)
    QRcodeManager->Load();
}

void Tzu_PhoneRechargeForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
