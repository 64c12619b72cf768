// The login road of the stage controller: connecting and logging in, the
// connection's callbacks, the quit paths and the referral prompt.
#include "base/clock.h"
#include "base/error_log.h"
#include "base/pstring.h"
#include "features/lottery/tvex_happypoke.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "shell/login/zu_loginform.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/tform1.h"

namespace zu {

namespace {

// Fillers of 10 characters that overwrite the credentials when they are
// wiped, so that no copy of them stays in the controller.
constexpr const char *kWipePassword = "*pw-wiped*";
constexpr const char *kWipeCode = "*cd-wiped*";
constexpr const char *kWipeAccount = "*ac-wiped*";

// The dialogs outlive any one call: their follow-ups reach the controller
// through its global, never through a pointer they kept.
void CloseGameAfterBox() {
  if (zu_StageCtrl)
    zu_StageCtrl->CloseAfterDisconnect();
}

// A connection that could not be made or broke off ends the process with a
// status a launcher can tell from a plain quit.
void FailedConnection() {
  if (Form1)
    Form1->exitStatus = 1;
}

void Disconnect() {
  if (zu_Commute && zu_Commute->connected)
    zu_Commute->Disconnect();
}

} // namespace

void Tzu_StageCtrl::ConnectAndLogin(const std::string &acc, const std::string &pw) {
  if (IsLoopbackGateway()) {
    StageMessageBox("请按正常方式执行游戏，游戏即将结束", CloseGameAfterBox);
    return;
  }
  zu_Commute->Connect(gatewayAddress, gatewayPort);
  account = acc;
  password = pw;
  zu_Commute->SetOnConnect([this](TClientSocket &) { OnConnected(); });
  zu_Commute->SetOnDisconnect([this](TClientSocket &) { OnDisconnected(); });
  zu_Commute->SetOnError([this](TClientSocket &, TErrorEvent kind, int32_t &code) {
    int c = code;
    OnSocketError(static_cast<int>(kind), c);
    code = c;
  });
  connecting = true;
  connectStart = zu_NowTime;
}

void Tzu_StageCtrl::LoginAgain(const std::string &acc, const std::string &pw) {
  account = acc;
  password = pw;
  if (zu_MsgSender)
    zu_MsgSender->SendLogin(account, password);
  loginAnswerAwaited = true;
  loginSentAt = zu_NowTime;
  connecting = true;
  connectStart = zu_NowTime;
}

void Tzu_StageCtrl::OnConnected() {
  zu_Commute->ClearQueues();
  connecting = false;
  zu_Commute->connected = true;
  if (!connectFailShown && zu_MsgSender) {
    zu_MsgSender->SendLogin(account, password);
    loginAnswerAwaited = true;
    loginSentAt = zu_NowTime;
  }
}

bool Tzu_StageCtrl::AutoReconnectApplies() {
  if (!autoReconnectOption || !autoReconnectOption() || autoReconnectExit)
    return false;
  if (!SaveActivityForResume())
    return false;
  autoReconnectExit = true;
  return true;
}

void Tzu_StageCtrl::OnDisconnected() {
  if (gameWindowClosing || (Form1 && Form1->closing)) {
    // The game window closes anyway: the disconnect it causes tells nobody.
    if (zu_Commute)
      zu_Commute->connected = false;
    return;
  }
  const int32_t transferKey = Form1 ? Form1->transferKey : 502183;
  if (transferKey != 0 && transferKey != 502183 && zu_Commute && !zu_Commute->transferBlocked) {
    zu_Commute->transferPending = true;
    return;
  }
  if (!kicked) {
    TVex_HappyPoke::QuitAndClose();
    FailedConnection();
    if (serverBrokenMode)
      ShowEndingBox("server connected broken. type: 12");
    else if (AutoReconnectApplies())
      CloseAfterDisconnect();
    else
      ShowEndingBox("server connected broken. type: 12");
  } else if (currentStage != stWorld) {
    if (AutoReconnectApplies())
      CloseAfterDisconnect();
    else
      ShowEndingBox("网路传输中断，游戏即将结束");
  }
  if (zu_Commute)
    zu_Commute->connected = false;
}

void Tzu_StageCtrl::ShowEndingBox(const std::string &text) {
  if (endingBoxShown)
    return;
  endingBoxShown = true;
  StageMessageBox(text, CloseGameAfterBox);
}

void Tzu_StageCtrl::OnSocketError(int kind, int &errorCode) {
  errorCode = 0;
  if (kind == 1 || kind == 2)
    ++socketErrorCount;
  if (socketErrorCount > 50) {
    FailedConnection();
    if (AutoReconnectApplies())
      CloseAfterDisconnect();
    else
      ShowEndingBox("网路传输错误，游戏即将结束");
    return;
  }
  if (kind == 4) {
    FailedConnection();
    if (AutoReconnectApplies())
      CloseAfterDisconnect();
    else
      ShowEndingBox("网路传输中断，游戏即将结束");
  }
  // Other kinds are left alone: a connect that fails is reported by the
  // login stage's time-out.
}

void Tzu_StageCtrl::LoginStageTimeout() {
  // A server that takes the connection but never answers the login would
  // leave the window waiting for ever: the answer gets the fifty seconds the
  // connection had, and ends as a connection that failed.
  const bool answerOverdue = !connecting && loginAnswerAwaited && zu_Commute && zu_Commute->connected &&
                             TicksBetween(loginSentAt, zu_NowTime) > 50000;
  if (!answerOverdue && (!connecting || TicksBetween(connectStart, zu_NowTime) <= 50000))
    return;
  // The player is always told: the record's silent-quit value was never set by
  // anything, which made a failed connection close the window without a word.
  if (connectFailShown)
    return;
  if (zu_LoginForm && zu_LoginForm->Visible) {
    connectFailShown = true;
    if (answerOverdue)
      LogError("login: the server did not answer the login request within 50 s");
    FailedConnection();
    StageMessageBox("connecting fail", CloseGameAfterBox);
  }
}

void Tzu_StageCtrl::WipeCredentials() {
  password = kWipePassword;
  secondCodeEntry = kWipeCode;
  account = kWipeAccount;
}

void Tzu_StageCtrl::Quit() {
  // Closing first: the disconnect below is ours and tells the player nothing.
  gameWindowClosing = true;
  WipeCredentials();
  Disconnect();
  if (closeGameWindow)
    closeGameWindow();
}

void Tzu_StageCtrl::CloseAfterDisconnect() {
  const bool alreadyClosing = gameWindowClosing;
  gameWindowClosing = true; // the disconnect below is ours and tells nobody
  Disconnect();
  bool keep = autoReconnectExit && autoReconnectOption && autoReconnectOption() && !remembered.account.empty() &&
              SaveActivityForResume() && !keepWindowOnReconnect && !alreadyClosing;
  if (!keep) {
    remembered.account.clear();
    remembered.password.clear();
    WipeCredentials();
  }
  if (closeGameWindow)
    closeGameWindow();
}

void Tzu_StageCtrl::AskReferral(bool answered, const std::string &text) {
  referralDone = false;
  if (!answered) {
    if (zu_MsgSender)
      zu_MsgSender->SendReferral(StrToIntDef(account, 0), referralValue);
    return;
  }
  // The seven two-letter account prefixes are not defined, so they are left
  // out: a prefixed text is refused as no number and asked again.
  int32_t n = 0;
  if (!TryStrToInt(text, n) || n <= 0) {
    AskReferralPrompt();
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendReferral(n, referralValue);
}

void Tzu_StageCtrl::AskReferralPrompt() {
  if (zu_TextInputForm)
    zu_TextInputForm->AskText("请输入给你正式版游戏光碟的玩家ID", [](bool ok, const std::string &text) {
      if (zu_StageCtrl)
        zu_StageCtrl->AskReferral(ok, text);
    });
}

void Tzu_StageCtrl::ConfirmRequest127(bool yes) {
  if (yes && zu_MsgSender)
    zu_MsgSender->SendRequest127(2);
}

void Tzu_StageCtrl::SendRoleNameCheck(const std::string &text) {
  if (roleSlot == 0)
    entryText1 = text;
  else if (roleSlot == 1)
    entryText2 = text;
  loginKind = static_cast<uint8_t>(roleSlot + 1);
  if (zu_MsgSender)
    zu_MsgSender->SendRoleName(loginKind, text);
}

void Tzu_StageCtrl::SendRoleEntry(uint8_t kind, const std::string &text) {
  loginKind = kind;
  if (!zu_MsgSender)
    return;
  zu_MsgSender->SendLoginReport();
  zu_MsgSender->SendRoleEntry(kind, text);
}

} // namespace zu
