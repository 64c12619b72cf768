/*
 * Drives the client's stage controller through a login and beyond without a network. The harness
 * builds the global objects, hands the connection two fake sockets and keeps a pointer to the
 * first, through which tests raise socket events and read the bytes sent. Requests go from the
 * connection's two queues to that socket's byte log, and are decoded back from there. Time is the
 * global clock, which moves here only when a harness method adds to it. Since the state is global,
 * one harness must be gone before the next is made.
 */
#include "support/stage_harness.h"

#include <cctype>

#include "base/clock.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "net/zu_framecodec.h"
#include "scene/zu_scene.h"
#include "shell/login/zu_darkcodeform.h"
#include "shell/login/zu_loginform.h"
#include "shell/login/zu_newroleform.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/gui_singletons.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

void FakeSocket::Close() {
  // Remembered before the flags drop, so closing a socket that never connected, or closing twice,
  // raises no disconnect event.
  bool was = isConnected;
  opened = false;
  isConnected = false;
  if (was && OnDisconnect)
    OnDisconnect(*this);
}

int32_t FakeSocket::SendBuf(const void *data, int32_t n) {
  if (!isConnected)
    return 0;
  sent.append(static_cast<const char *>(data), static_cast<std::size_t>(n));
  return n;
}

std::string FakeSocket::ReceiveText() {
  std::string s;
  // The swap leaves the buffer empty, so the same bytes are never delivered twice.
  s.swap(incoming);
  return s;
}

void FakeSocket::FireConnect() {
  isConnected = true;
  if (OnConnect)
    OnConnect(*this);
}

void FakeSocket::FireDisconnect() {
  isConnected = false;
  opened = false;
  if (OnDisconnect)
    OnDisconnect(*this);
}

void FakeSocket::FireError(int kind) {
  int32_t code = 10061;
  if (OnError)
    OnError(*this, static_cast<TErrorEvent>(kind), code);
}

StageHarness::StageHarness() {
  zu_NowTime = 1000000;
  Form1 = std::make_unique<TForm1>();
  CreateGuiSingletons();
  StageMessageBoxObserver = [this](const std::string &t) { boxes.push_back(t); };
  Launcher = TLauncherValues{};
  Launcher.gwsIp = "127.1.0.1";
  Launcher.gwsPort = 7000;
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  zu_StageCtrl->closeGameWindow = [this] { windowClosed = true; };
  auto first = std::make_unique<FakeSocket>();
  // Taken before the move below gives the socket to the connection; the pointer is valid only
  // while zu_Commute lives.
  socket1_ = first.get();
  zu_Commute = std::make_unique<Tzu_Commute>(std::move(first), std::make_unique<FakeSocket>());
}

StageHarness::~StageHarness() {
  zu_StageCtrl.reset();
  zu_SceneCtrl.reset();
  zu_Role.reset();
  zu_ManManager.reset();
  zu_LoginForm.reset();
  zu_DarkCodeForm.reset();
  zu_NewRoleForm.reset();
  // The observer captured this harness, so it must not outlive it.
  StageMessageBoxObserver = nullptr;
  FreeGuiSingletons();
  Form1.reset();
  // The login stage made the request builder and the harness the
  // connection; left behind, a later test of the same program would send
  // through a builder with no connection under it.
  zu_MsgSender.reset();
  zu_Commute.reset();
}

std::vector<std::string> StageHarness::SentRequests() {
  // Only a connected client puts its queues on the wire; without a connection
  // the pump would move them into the pending output, out of both captures,
  // so they stay where QueuedRequests sees them.
  if (zu_Commute && zu_Commute->connected) {
    // Pump until both queues are empty (the rate limit is passed by time).
    for (int i = 0; i < 200 && (!zu_Commute->priorityQueue.empty() || !zu_Commute->normalQueue.empty()); ++i) {
      zu_Commute->SendQueued();
      zu_Commute->SendPending();
      // Reading the requests therefore moves the test's clock: one second per round, up to 200
      // seconds.
      zu_NowTime += 1000;
    }
  }
  frames::OuterFrameReader reader;
  // Only the new bytes are decoded: with 40 bytes in wire_ and 65 sent, the last 25. The log must
  // only grow, so a test must not clear it.
  reader.Append(socket1_->sent.substr(wire_.size()));
  wire_ = socket1_->sent;
  std::string body, request;
  while (reader.Next(body))
    if (frames::DecodeClientFrame(body, request))
      sentRequests_.push_back(request);
  return sentRequests_;
}

std::vector<std::string> TakeQueuedRequests() {
  std::vector<std::string> out(zu_Commute->priorityQueue.begin(), zu_Commute->priorityQueue.end());
  out.insert(out.end(), zu_Commute->normalQueue.begin(), zu_Commute->normalQueue.end());
  // Emptied only after both queues are copied, so a second call returns just what was queued
  // since.
  zu_Commute->ClearQueues();
  return out;
}

std::vector<std::string> StageHarness::QueuedRequests() const {
  std::vector<std::string> out;
  if (!zu_Commute)
    return out;
  for (const auto &r : zu_Commute->priorityQueue)
    out.push_back(r);
  for (const auto &r : zu_Commute->normalQueue)
    out.push_back(r);
  return out;
}

void StageHarness::ServeFramed(uint8_t id, const std::string &payload) {
  zu_Commute->ReceiveBytes(frames::EncodeServerFrame(id, payload));
}

void StageHarness::Serve(uint8_t id, const std::string &payload) { zu_Commute->AddReceived(id, payload); }

void StageHarness::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The clock moves before the step and even without a controller: three frames always add 60
    // ms.
    zu_NowTime += 20;
    if (zu_StageCtrl)
      zu_StageCtrl->Step();
  }
}

void StageHarness::Advance(uint32_t ms) { zu_NowTime += ms; }

void StageHarness::PressOk() {
  if (zu_MessageForm)
    zu_MessageForm->CloseClick();
}

void StageHarness::ToLoginStage() { zu_StageCtrl->LeaveStage(); }

void StageHarness::LoginAndConnect(const std::string &account, const std::string &password) {
  if (zu_StageCtrl->currentStage == stNews)
    ToLoginStage();
  zu_LoginForm->SetCredentials(account, password);
  zu_LoginForm->OkClick();
  // The fake's Open only sets a flag, so the connect event has to be raised by hand.
  socket1_->FireConnect();
}

std::string Hex(const std::string &text) {
  std::string out;
  // Minus one means no first digit is waiting, since 0 is a valid digit.
  int hi = -1;
  for (char ch : text) {
    if (!std::isxdigit(static_cast<unsigned char>(ch)))
      continue;
    int v = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : (std::tolower(ch) - 'a' + 10);
    if (hi < 0) {
      hi = v;
    } else {
      // For "0A", hi is 0 and v is 10, giving byte 10. A last digit without a partner is dropped.
      out.push_back(static_cast<char>(hi << 4 | v));
      hi = -1;
    }
  }
  return out;
}

std::string HexText(const std::string &bytes) {
  static const char *const kDigits = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that the shift gives 0 to 15 for high bytes too: 0xAD picks digits 10 and 13,
  // "AD".
  for (unsigned char c : bytes) {
    if (!out.empty())
      out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

} // namespace zu
