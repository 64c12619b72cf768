/*
 * Runs the account and password window from the first key to the connection request. OkClick sets
 * busy, checks the upper-cased texts, then has the stage connect on the first accepted press and
 * log in again on later ones. A refused press ends in a message box whose callback,
 * ClearAndUnlock, frees the form again. LoginWaitingText combines busy with the state of the stage
 * and the connection to choose the line Paint draws. The text limit, picture lookup and entry
 * set-up helpers also serve the second-code window.
 */
#include "shell/login/zu_loginform.h"

#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/windows/thob_forteststr.h"
#include "net/zu_commute.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/launcher.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<Tzu_LoginForm> zu_LoginForm;

// Adds whole characters until one does not fit, so a double-byte character is never cut in half.
// With 9 bytes held and a limit of 10, a double-byte character would make 11: it is dropped
// together with everything typed after it, even a single byte that would have fitted.
std::string AppendWithinLimit(const std::string &text, const std::string &typed, std::size_t maxBytes) {
  std::string out = text;
  std::size_t i = 0;
  while (i < typed.size()) {
    // A lead byte with nothing after it counts as one byte, which keeps n within the typed text.
    std::size_t n = static_cast<uint8_t>(typed[i]) >= 0x80 && i + 1 < typed.size() ? 2 : 1;
    if (out.size() + n > maxBytes)
      break;
    out.append(typed, i, n);
    i += n;
  }
  return out;
}

// An empty result means the input is accepted. The account is judged before the password, so one
// message is given at a time. Lengths are in bytes: at least 4 for the account and 5 for the
// password.
std::string LoginInputRefusal(const std::string &account, const std::string &password) {
  if (account.empty())
    return "账号未填写";
  if (account.size() < 4)
    return "账号或密码太简单,请重新输入";
  if (password.empty())
    return "密码未填写";
  if (password.size() < 5)
    return "账号或密码太简单,请重新输入";
  return std::string();
}

int32_t ModePicture(const std::string &name) { return GuiCanvas().PictureIndex(TextModePictureName(name)); }

Tzu_LoginForm::Tzu_LoginForm() {
  SetBounds(105, 170, 591, 284);
  Picture = ModePicture("log010");
  OKButton = new Tzu_Button(this);
  OKButton->SetBounds(159, 215, 48, 20);
  OKButton->Picture = ModePicture("log011");
  OKButton->OnClick = [this] { OkClick(); };
  ClearButton = new Tzu_Button(this);
  ClearButton->SetBounds(285, 215, 48, 20);
  ClearButton->Picture = ModePicture("log012");
  ClearButton->OnClick = [this] { ClearClick(); };
  CloseButton = new Tzu_DoCloseButton(this);
  CloseButton->SetBounds(409, 215, 48, 20);
  CloseButton->Picture = ModePicture("log013");
  CloseButton->OnClick = [this] { CloseClick(); };
  AccountEntry = new Tzu_Editor(this);
  SetupLoginEntry(*AccountEntry, 274, 92, 130, 26, kEntryMax);
  AccountEntry->OnEnter = [this](uint16_t &, TShiftState) { EnterKey(); };
  AccountEntry->OnTab = [this](uint16_t &, TShiftState) { TabKey(); };
  PasswordEntry = new Tzu_PasswdEditor(this);
  SetupLoginEntry(*PasswordEntry, 274, 152, 130, 26, kEntryMax);
  PasswordEntry->OnEnter = [this](uint16_t &, TShiftState) { EnterKey(); };
  PasswordEntry->OnTab = [this](uint16_t &, TShiftState) { TabKey(); };
  AccountEntry->Clear();
  // The launcher's values are read once, here, so they must be in place before the form is built.
  // Each is cut to kEntryMax bytes.
  SetCredentials(Launcher.account, Launcher.password);
  // The marker file is only looked at: no login is kept in a file.
  if (Hob_ForTeststr) {
    std::string unused;
    Hob_ForTeststr->TouchLoginFile(1, unused);
  }
}

Tzu_LoginForm::~Tzu_LoginForm() {
  // Keeps the global pointer from deleting the form a second time when its deletion came from
  // elsewhere.
  if (zu_LoginForm.get() == this)
    zu_LoginForm.release();
}

void Tzu_LoginForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  // While the gateway has not answered (the connect can take up to the
  // stage's time-out), the player sees that the client is at work.
  const std::string waiting = LoginWaitingText();
  if (!waiting.empty()) {
    const int32_t w = GuiCanvas().TextWidth(0, waiting, true);
    GuiCanvas().DrawText(0, Left + (Width - w) / 2, Top + 246, 1, 0xFFE0, 0, 800, 18, waiting, true);
  }
}

// Gives the line for the current stage of the login, or an empty text when there is nothing to
// wait for. It looks at the global form, and without busy there is no line, so unlocking the form
// also removes the text.
std::string LoginWaitingText() {
  if (!zu_StageCtrl || !zu_LoginForm || !zu_LoginForm->busy)
    return std::string();
  // An accepted login leaves the window up until the world's entry arrives
  // and is built: the player still waits, and is told for what.
  if (zu_StageCtrl->roleDataAwaited)
    return "正在进入游戏，请稍候……";
  // Without a connection, loginAnswerAwaited is not considered and only connecting decides: true
  // gives the line about reaching the server, false gives none.
  const bool connected = zu_Commute && zu_Commute->connected;
  if (connected && zu_StageCtrl->loginAnswerAwaited)
    return "正在登录，请稍候……";
  if (!zu_StageCtrl->connecting)
    return std::string();
  return connected ? "正在登录，请稍候……" : "正在连接服务器，请稍候……";
}

void Tzu_LoginForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// Taking the base editor by reference lets one set-up serve the plain account entry and the
// password entries alike. The limit is set on the control as well as applied by AppendWithinLimit,
// which covers text put in by code.
void SetupLoginEntry(Tzu_Editor &entry, int32_t left, int32_t top, int32_t width, int32_t height, int32_t maxBytes) {
  entry.SetBounds(left, top, width, height);
  entry.SetMaxLength(maxBytes);
  entry.SetFontSize(2);
  entry.CaretPicture = GuiCanvas().PictureIndex("crt007");
  entry.SetFontColor(0xFFE0);
  entry.SetBackColor(0);
}

const std::string &Tzu_LoginForm::AccountText() const { return AccountEntry->Text; }
const std::string &Tzu_LoginForm::PasswordText() const { return PasswordEntry->Text; }

void Tzu_LoginForm::TypeAccount(const std::string &typed) {
  AccountEntry->SetText(AppendWithinLimit(AccountEntry->Text, typed, kEntryMax));
}

void Tzu_LoginForm::TypePassword(const std::string &typed) {
  PasswordEntry->SetText(AppendWithinLimit(PasswordEntry->Text, typed, kEntryMax));
}

void Tzu_LoginForm::FocusEntry(int entry) {
  // The index is kept even while the window is hidden, so EnterKey and TabKey know their place;
  // the keyboard itself moves only when the window is visible. Any entry other than 0 means the
  // password.
  focus = entry;
  Tzu_GrBasic *control = entry == 0 ? static_cast<Tzu_GrBasic *>(AccountEntry) : PasswordEntry;
  if (zu_MenuHandler && Visible)
    zu_MenuHandler->SetFocus(control);
}

void Tzu_LoginForm::SetCredentials(const std::string &account, const std::string &password) {
  // Starting from an empty text replaces the old content, where TypeAccount and TypePassword add
  // to it.
  AccountEntry->SetText(AppendWithinLimit("", account, kEntryMax));
  PasswordEntry->SetText(AppendWithinLimit("", password, kEntryMax));
}

void Tzu_LoginForm::SetAccount(const std::string &text) {
  AccountEntry->SetText(AppendWithinLimit("", text, kEntryMax));
}

void Tzu_LoginForm::EnterKey() {
  if (focus == 0)
    FocusEntry(1);
  else
    OkClick();
}

void Tzu_LoginForm::TabKey() { FocusEntry(focus == 0 ? 1 : 0); }

void Tzu_LoginForm::OkClick() {
  if (busy)
    return;
  ++pressCount;
  // Set before the checks, so that a second press does nothing while the refusal box is open.
  busy = true;
  // The upper-cased texts are copies; the entries keep what the player typed.
  const std::string account = UpperCase(AccountText());
  const std::string password = UpperCase(PasswordText());
  std::string refusal = LoginInputRefusal(account, password);
  if (!refusal.empty()) {
    // A press refused here opened nothing: the next accepted press must still
    // connect rather than log in again on a connection that was never made.
    --pressCount;
    // The callback runs when the box is answered, by which time the form may be gone. It therefore
    // looks up the global pointer and does not capture this.
    StageMessageBox(refusal, [] {
      if (zu_LoginForm)
        zu_LoginForm->ClearAndUnlock();
    });
    return;
  }
  // The busy cursor until the login reply sets it back.
  if (zu_Cursor)
    zu_Cursor->SetShape(11);
  if (!zu_StageCtrl)
    return;
  // Refused presses were taken back above, so 1 means the first accepted press. The address and
  // port are put on the stage beforehand because ConnectAndLogin is handed just the account and
  // password.
  if (pressCount == 1) {
    zu_StageCtrl->gatewayAddress = Launcher.gwsIp;
    zu_StageCtrl->gatewayPort = Launcher.gwsPort;
    zu_StageCtrl->ConnectAndLogin(account, password);
  } else {
    zu_StageCtrl->LoginAgain(account, password);
  }
  // Copy counts from 1, so this keeps the first 15 characters at most. A longer address is
  // shortened here, while gatewayAddress holds it in full.
  zu_StageCtrl->remembered.gateway = Copy(Launcher.gwsIp, 1, 15);
  if (Hob_ForTeststr) {
    std::string unused;
    Hob_ForTeststr->TouchLoginFile(2, unused);
  }
}

// The password is always emptied and the focus returns to the account. The account text stays as
// typed unless lastResult is 2, when the launcher's account replaces it.
void Tzu_LoginForm::ClearClick() {
  if (lastResult == 2)
    SetAccount(Launcher.account);
  PasswordEntry->Clear();
  FocusEntry(0);
}

void Tzu_LoginForm::ClearAndUnlock() {
  ClearClick();
  // OkClick returns at once while busy is set, so this is what lets the next press through.
  busy = false;
}

void Tzu_LoginForm::CloseClick() {
  // The flag has to be set before Disconnect, so that it already holds when the disconnect is
  // handled. Quit follows once the connection has been told to close.
  if (zu_StageCtrl)
    zu_StageCtrl->gameWindowClosing = true; // the player leaves: no box for the disconnect
  if (zu_Commute)
    zu_Commute->Disconnect();
  if (zu_StageCtrl)
    zu_StageCtrl->Quit();
}

} // namespace zu
