/*
 * Drives the stage controller from the news through login, role creation and the world to the end
 * of the game, and checks what it sends, shows and changes. A test serves raw server messages to
 * the harness, runs frames so that they are handled, then reads the boxes, the sent requests and
 * the global controllers and windows. SentRequests returns everything sent since the harness was
 * made, so the login request stays at its head and some tests remember an earlier count. The world
 * stage is reached either by a full enter-world message or by setting nextStage and calling
 * LeaveStage.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "dispatch/zu_dispatch.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tzu_monthcardform3.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "shell/login/zu_darkcodeform.h"
#include "shell/login/zu_loginform.h"
#include "shell/login/zu_newroleform.h"
#include "shell/stage/tping.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"
#include "support/role_builders.h"
#include "support/stage_harness.h"
#include "support/step_until.h"
#include "support/trace_capture.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

// An accepted login reply: status 1, four anti-cheat bytes, the login text,
// then the account block (name, seven bytes, the role id, the server kind).
std::string LoginReply(const std::string &text, const std::string &name = "Hero", int32_t roleId = 4242, int kind = -1,
                       bool newAccount = false) {
  std::string p = Hex("01 00 00 00 00");
  // The length is one byte, so the text can have at most 255 bytes; the name below follows the
  // same rule.
  p.push_back(static_cast<char>(text.size()));
  p += text;
  p.push_back(static_cast<char>(name.size()));
  p += name;
  // The values differ so that a shifted read shows: the first, 0A, must arrive in
  // newRoleAttributes[0] or the last, 10, in roleBytes[6], depending on the road.
  p += Hex("0A 0B 0C 0D 0E 0F 10");
  PutI32LE(p, roleId);
  // The default of -1 leaves the server kind out, which makes the reply end after the role id.
  if (kind >= 0) {
    if (newAccount)
      p.push_back('\0'); // the new-account roads skip a byte before the kind
    p.push_back(static_cast<char>(kind));
  }
  return p;
}

// The enter-world message with no items: clock, count 0, nine empty worn
// records, the 50-byte character record, the role block and the login tail.
std::string EnterWorld(const std::string &name, uint16_t scene, uint16_t x, uint16_t y) {
  std::string p;
  // The clock takes bytes 0 to 3, so the item count starts at byte 4.
  PutI32LE(p, 777);
  std::string r = RoleItemList({}) + RoleWornList({});
  std::string rec;
  PutI32LE(rec, 0);
  rec.push_back(static_cast<char>(name.size()));
  // The name field is padded to 16 bytes. A longer name would make the subtraction wrap round, so
  // callers must stay within 16.
  rec += name + std::string(16 - name.size(), '\0');
  rec.push_back(0);
  rec += std::string(16, '\0');
  // Scene and position are widened to 32 bits here, which brings the record to 4 + 1 + 16 + 1 + 16
  // + 12 = 50 bytes.
  PutI32LE(rec, scene);
  PutI32LE(rec, x);
  PutI32LE(rec, y);
  r += rec + SampleRoleBlock() + RoleLoginTailBytes({});
  return p + r;
}

// The role-left message: the role's id and the reason.
std::string RoleLeft(int32_t roleId, uint8_t reason) {
  std::string p;
  PutI32LE(p, roleId);
  p.push_back(static_cast<char>(reason));
  return p;
}

std::vector<uint8_t> Ids(const std::vector<std::string> &requests) {
  std::vector<uint8_t> ids;
  // A request's first byte is its id. The cast keeps ids above 127 from turning negative where
  // char is signed.
  for (const auto &r : requests)
    ids.push_back(static_cast<uint8_t>(r[0]));
  return ids;
}

} // namespace

TEST(StageMachine, NewsThenLoginOnAKeyOrClick) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  EXPECT_EQ(c.currentStage, stNews);
  EXPECT_EQ(c.nextStage, stLogin);
  // LeaveStage makes nextStage the current stage and sets the one to follow. The test calls it
  // directly in place of the key or click.
  c.LeaveStage();
  EXPECT_EQ(c.currentStage, stLogin);
  EXPECT_EQ(c.nextStage, stRoleCreation);
  // The change itself runs no step of the new stage; that waits for the next frame.
  EXPECT_FALSE(c.stepRan);
  EXPECT_TRUE(zu_MsgSender);
  ASSERT_TRUE(zu_LoginForm);
  EXPECT_TRUE(zu_LoginForm->Visible);
  ASSERT_TRUE(zu_DarkCodeForm);
  EXPECT_FALSE(zu_DarkCodeForm->Visible);
  h.Frames();
  EXPECT_TRUE(c.stepRan);
}

TEST(StageMachine, TruncatedEnterWorldLeavesTheStageAsItWas) {
  StageHarness h;
  Ping = std::make_unique<TPing>();
  h.LoginAndConnect();
  h.Serve(1, LoginReply("welcome", "Hero", 4242, 3));
  h.Frames();
  auto &c = *zu_StageCtrl;
  ASSERT_EQ(c.currentStage, stLogin);
  // Cut inside the character record, and a count of items the message cannot hold.
  std::string full = EnterWorld("Hero", 1305, 40, 50);
  std::string manyItems = full;
  // Byte 4 is the low byte of the item count, so the message now announces 255 items that it does
  // not contain.
  manyItems[4] = '\xFF';
  // The clock, the count and the worn records take 4 + 2 + 45 = 51 bytes, so a cut at 60 falls
  // nine bytes into the character record. A cut at 3 does not even leave the clock.
  for (const std::string &bad : {full.substr(0, 60), manyItems, full.substr(0, 3)}) {
    h.Serve(30, bad);
    h.Frames();
    EXPECT_EQ(c.currentStage, stLogin) << bad.size();
    EXPECT_EQ(c.enterWorld.name, "");
  }
  // The whole message is still accepted after three bad ones, so none of them left anything half
  // changed that would block the entry.
  h.Serve(30, full);
  h.Frames();
  EXPECT_EQ(c.currentStage, stWorld);
  EXPECT_EQ(c.enterWorld.name, "Hero");
}

TEST(StageMachine, OrdinaryLoginSendsChecksumsAndRoleEntryThenEntersTheWorld) {
  StageHarness h;
  Ping = std::make_unique<TPing>();
  h.LoginAndConnect();
  h.SentRequests();
  h.Serve(1, LoginReply("welcome", "Hero", 4242, 3));
  h.Frames();
  auto &c = *zu_StageCtrl;
  EXPECT_TRUE(c.loggedIn);
  EXPECT_TRUE(Ping->armed);
  EXPECT_EQ(c.roleName, "Hero");
  EXPECT_EQ(c.ownRoleId, 4242);
  EXPECT_EQ(c.roleBytes[6], 0x10);
  EXPECT_TRUE(ServerKindFlag(3));
  EXPECT_EQ(c.nextStage, stWorld);
  EXPECT_TRUE(c.roleDataAwaited);
  EXPECT_EQ(c.roleSlot, 1);
  // 68 bytes are seventeen checksums of four bytes, the size of the block that DataFileChecksums
  // returns.
  EXPECT_EQ(c.entryText1.size(), 68u);
  auto sent = h.SentRequests();
  // login, checksums of kind 2 and 1, the login report, the role entry
  EXPECT_EQ(Ids(sent), (std::vector<uint8_t>{1, 116, 116, 24, 25}));
  EXPECT_EQ(static_cast<uint8_t>(sent[1][1]), 2);
  EXPECT_EQ(static_cast<uint8_t>(sent[2][1]), 1);
  // Hex 19 is request 25, and the byte after it is the role slot set above.
  EXPECT_EQ(sent[4], Hex("19 01"));

  h.Serve(30, EnterWorld("Hero", 1305, 40, 50));
  h.Frames();
  EXPECT_EQ(c.currentStage, stWorld);
  EXPECT_EQ(c.nextStage, stQuit);
  EXPECT_FALSE(zu_LoginForm);
  EXPECT_EQ(c.enterWorld.clock, 777);
  EXPECT_EQ(c.enterWorld.name, "Hero");
  EXPECT_EQ(c.enterWorld.scene, 1305);
  EXPECT_EQ(c.enterWorld.x, 40);
  EXPECT_EQ(c.enterWorld.y, 50);
  EXPECT_EQ(c.enterWorld.roleData.size(), 2u + 45u + 879u + 22u);
  ASSERT_TRUE(zu_SceneCtrl);
  ASSERT_TRUE(zu_Role);
  EXPECT_EQ(zu_Role->RoleId, 4242);
  EXPECT_EQ(zu_Role->JingMax, 320);
  EXPECT_EQ(zu_Role->Money, 12345u);
  ASSERT_TRUE(zu_ManManager);
  Tzu_Man *own = zu_ManManager->GetMan(0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetName(), "Hero");
  EXPECT_EQ(own->Scene, 1305);
  EXPECT_EQ(own->GetX(), 40);
  EXPECT_EQ(own->GetY(), 50);
  EXPECT_EQ(own->RoleId, 4242);
  // A second world entry while in the world is dropped: it would free the
  // world and keep a character without one.
  Tzu_SceneCtrl *scene = zu_SceneCtrl.get();
  h.Serve(30, EnterWorld("Other", 1306, 60, 70));
  h.Frames(2);
  EXPECT_EQ(c.currentStage, stWorld);
  EXPECT_EQ(zu_SceneCtrl.get(), scene);
  EXPECT_EQ(zu_ManManager->GetMan(0)->GetName(), "Hero");
  EXPECT_FALSE(h.windowClosed);
  Ping.reset();
}

TEST(StageMachine, NewAccountGoesThroughSecondCodeAndRoleCreation) {
  StageHarness h;
  h.LoginAndConnect();
  h.SentRequests();
  // The end of the login text picks the road. With "#" the second code comes first and a role is
  // created afterwards; the two tests that follow use "2" and "3" for the other roads.
  h.Serve(1, LoginReply("@$kib~tumo*#", "", 99, 5, true));
  h.Frames();
  auto &c = *zu_StageCtrl;
  EXPECT_TRUE(c.newAccountSecondCode);
  EXPECT_EQ(c.newRoleAttributes[0], 0x0A);
  EXPECT_EQ(c.ownRoleId, 99);
  EXPECT_TRUE(ServerKindFlag(1)); // kind 5 sets flag 1 on this road
  EXPECT_FALSE(zu_LoginForm->Visible);
  EXPECT_TRUE(zu_DarkCodeForm->Visible);
  EXPECT_EQ(c.currentStage, stLogin);

  // Message 22 with the value 1 accepts the second code. Until it comes, the stage stays at login.
  h.Serve(22, Hex("01"));
  h.Frames();
  EXPECT_EQ(c.currentStage, stRoleCreation);
  ASSERT_TRUE(zu_NewRoleForm);
  // The value has travelled from the first of the seven account bytes through newRoleAttributes
  // into the new form.
  EXPECT_EQ(zu_NewRoleForm->values[0], 0x0A);
  EXPECT_EQ(zu_NewRoleForm->freePoints, 12);
}

TEST(StageMachine, SecondMarkerGoesStraightToRoleCreationAndTheNameCheckSendsTheRecord) {
  StageHarness h;
  h.LoginAndConnect();
  h.SentRequests();
  h.Serve(1, LoginReply("@$kib~tumo*2", "", 99));
  h.Frames();
  auto &c = *zu_StageCtrl;
  ASSERT_EQ(c.currentStage, stRoleCreation);
  auto &f = *zu_NewRoleForm;
  f.MapLeftDown(120, 520); // the second starting place
  EXPECT_EQ(f.startMap, 3304);
  f.TypeName("Hero");
  f.TypeNickname("Nick");
  for (int i = 0; i < 5; ++i)
    f.PlusClick(i);
  f.OkClick();
  EXPECT_TRUE(f.nameSent);
  auto sent = h.SentRequests();
  EXPECT_EQ(sent.back()[0], 32);
  EXPECT_EQ(c.loginKind, 1);
  // The last four bytes of the name request are kept in entryText1, so the request and the
  // controller must agree on them.
  EXPECT_EQ(c.entryText1, sent.back().substr(sent.back().size() - 4));

  // Message 37 answers the name check: 1 means taken and 0 means free. The refusal also clears
  // nameSent, without which the second OkClick could not be told from a repeated press.
  h.Serve(37, Hex("01"));
  h.Frames();
  EXPECT_EQ(h.boxes.back(), "此名字已有人使用");
  EXPECT_FALSE(f.nameSent);
  h.PressOk();
  f.OkClick();
  h.Serve(37, Hex("00"));
  h.Frames();
  sent = h.SentRequests();
  // This guards the index size() - 2 below, which would wrap round on a shorter list.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2][0], 24);
  EXPECT_EQ(sent.back().substr(0, 2), Hex("19 01"));
  // On this road the role entry carries the whole new role after its id and slot. An existing role
  // sends those two bytes alone.
  EXPECT_EQ(sent.back().substr(2), f.BuildRoleRecord());
}

TEST(StageMachine, ExistingRoleWithThirdMarkerEntersAfterTheSecondCode) {
  StageHarness h;
  h.LoginAndConnect();
  h.SentRequests();
  h.Serve(1, LoginReply("@$kib~tumo*3"));
  h.Frames();
  auto &c = *zu_StageCtrl;
  EXPECT_TRUE(c.existingRoleSecondCode);
  EXPECT_EQ(Ids(h.SentRequests()), (std::vector<uint8_t>{1})); // no checksums on this road
  h.Serve(22, Hex("01"));
  h.Frames();
  EXPECT_EQ(c.nextStage, stWorld);
  EXPECT_TRUE(c.roleDataAwaited);
  // The leading 1 is the login request sent earlier, because the list is cumulative. Only 24 and
  // 25 are new.
  EXPECT_EQ(Ids(h.SentRequests()), (std::vector<uint8_t>{1, 24, 25}));
}

TEST(StageMachine, AcceptedReplyOfThreeBytesChangesNothing) {
  StageHarness h;
  h.LoginAndConnect();
  h.Serve(1, Hex("01 02 03"));
  h.Frames();
  EXPECT_FALSE(zu_StageCtrl->loggedIn);
  // This is still the value that the change to the login stage set, so the short reply did not
  // redirect the game.
  EXPECT_EQ(zu_StageCtrl->nextStage, stRoleCreation);
}

TEST(StageMachine, RefusalCodesShowTheirBoxesAndEndTheGameOnlyWhereSaid) {
  // The field ends tells whether the game closes once the player confirms the box.
  struct Case {
    uint8_t code;
    const char *text;
    bool ends;
  } cases[] = {
      {1, "账号登录错误", false},
      {2, "用户名不存在", false},
      {3, "账号或密码太简单,请重新输入", false},
      {8, "密码错误", false},
      {11, "帐号密码错误", true},
      {15, "帐号已有人使用", false},
      {16, "账号封停,不能登录", false},
      {17, "同一ip登陆帐号数超过阀值", false},
      {20, "客户端版本与服务器版本不匹配！", true},
      {25, "连接不到服务器", true},
      {30, "连接不到服务器", false},
      {52, "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。", true},
      {53, "账号信息错误", true},
      {54, "您已有身份证信息", true},
      // Codes without a text of their own still tell the player.
      {5, "登录被拒绝（代码 5），请稍后再试", false},
      {99, "登录被拒绝（代码 99），请稍后再试", false},
  };
  for (const auto &c : cases) {
    // Each code gets its own harness because an ending code sets kicked and closes the window,
    // which would spoil the next case.
    StageHarness h;
    h.LoginAndConnect();
    // A leading zero byte marks a refusal and the next byte is its code, so code 20 is sent as 00
    // 14.
    std::string p = Hex("00");
    p.push_back(static_cast<char>(c.code));
    h.Serve(1, p);
    h.Frames();
    ASSERT_FALSE(h.boxes.empty()) << int(c.code);
    EXPECT_EQ(h.boxes.back(), c.text) << int(c.code);
    EXPECT_EQ(zu_StageCtrl->kicked, c.ends) << int(c.code);
    EXPECT_FALSE(zu_StageCtrl->connecting);
    // The closing waits for the player: kicked is set at once, but the window closes only after
    // the box is confirmed. The other codes free the login window for another try.
    h.PressOk();
    EXPECT_EQ(h.windowClosed, c.ends) << int(c.code);
    if (!c.ends) {
      EXPECT_FALSE(zu_LoginForm->busy);
    }
  }
}

TEST(StageMachine, ALoginThatAsksForTheRealNameOpensTheRegistrationWindow) {
  StageHarness h;
  h.LoginAndConnect();
  h.Serve(1, Hex("00 07"));
  h.Frames();
  ASSERT_NE(zu_MonthCardForm3, nullptr);
  EXPECT_TRUE(zu_MonthCardForm3->Visible);
  EXPECT_EQ(zu_MenuHandler->ModalForm, zu_MonthCardForm3);
  EXPECT_FALSE(zu_StageCtrl->connecting);
  EXPECT_EQ(zu_StageCtrl->currentStage, stLogin);
  // The handler holds the form as its modal window, so it must forget the pointer before the form
  // is deleted.
  zu_MenuHandler->UnregisterForm(zu_MonthCardForm3);
  delete zu_MonthCardForm3;
}

TEST(StageMachine, LoginRepliesTheClientCannotUseOpenTheLoginWindowAgain) {
  // The two cuts of this reply hit different fields. Eight bytes hold the five at the head, the
  // length 7 and only "we" of "welcome". Taking six from the end removes the kind, the role id and
  // the last of the seven account bytes.
  const std::string accepted = LoginReply("welcome", "Hero", 4242, 3);
  struct Case {
    const char *what;
    uint8_t id;
    std::string payload;
  } cases[] = {
      {"empty reply", 1, ""},
      {"refusal without its code", 1, Hex("00")},
      {"accepted reply cut in its login text", 1, accepted.substr(0, 8)},
      {"accepted reply cut in its account block", 1, accepted.substr(0, accepted.size() - 6)},
  };
  for (const auto &c : cases) {
    StageHarness h;
    h.LoginAndConnect();
    // The window must be busy beforehand, or the check after the reply would prove nothing.
    ASSERT_TRUE(zu_LoginForm->busy);
    h.Serve(c.id, c.payload);
    h.Frames();
    EXPECT_FALSE(zu_LoginForm->busy) << c.what;
    EXPECT_FALSE(zu_StageCtrl->connecting) << c.what;
    EXPECT_FALSE(h.windowClosed) << c.what;
    EXPECT_EQ(zu_StageCtrl->currentStage, stLogin) << c.what;
  }
  // Accepted, then a world-entry message too short for its character.
  StageHarness h;
  h.LoginAndConnect();
  // Connected, the request out: the window says that the client logs in.
  EXPECT_EQ(LoginWaitingText(), "正在登录，请稍候……");
  h.Serve(1, accepted);
  h.Frames();
  EXPECT_TRUE(zu_LoginForm->busy);
  // While the world's entry is awaited the window says so.
  EXPECT_EQ(LoginWaitingText(), "正在进入游戏，请稍候……");
  // Sixty bytes again end inside the character record. Here the failure must also end the waiting,
  // or the player would be left before a window that does not react.
  h.Serve(30, EnterWorld("Hero", 1305, 40, 50).substr(0, 60));
  h.Frames();
  EXPECT_FALSE(zu_LoginForm->busy);
  EXPECT_EQ(LoginWaitingText(), "");
  EXPECT_EQ(zu_StageCtrl->currentStage, stLogin);
}

TEST(StageMachine, ConnectTimeoutTellsThePlayerOnceAndALateConnectSendsNoLogin) {
  StageHarness h;
  h.ToLoginStage();
  zu_LoginForm->SetCredentials("abcd", "secret1");
  zu_LoginForm->OkClick();
  // Until the gateway answers the window says that the client is at work.
  EXPECT_EQ(LoginWaitingText(), "正在连接服务器，请稍候……");
  // The limit must be exceeded, not just reached: at exactly 50000 ms nothing is shown, and the
  // single frame run below passes it.
  h.Advance(50000);
  h.Frames(0);
  zu_StageCtrl->Step();
  EXPECT_TRUE(h.boxes.empty()); // exactly 50 s: not yet
  h.Frames(1);
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_EQ(h.boxes[0], "connecting fail");
  // Ten more frames past the limit must not bring a second box.
  h.Frames(10);
  EXPECT_EQ(h.boxes.size(), 1u);
  // The connection comes after the player was told of the failure, so the credentials must not go
  // out any more.
  h.socket().FireConnect();
  EXPECT_TRUE(h.SentRequests().empty());
  h.PressOk();
  EXPECT_TRUE(h.windowClosed);
  EXPECT_EQ(zu_StageCtrl->password, "*pw-wiped*");
  // A connection that was never made ends the process with status 1.
  EXPECT_EQ(Form1->exitStatus, 1);
}

TEST(StageMachine, LoopbackGatewayIsRefusedWithABox) {
  StageHarness h;
  // The address is checked before connecting, so the socket is never opened and no network error
  // can take the place of the box.
  Launcher.gwsIp = "127.0.0.1";
  h.ToLoginStage();
  zu_LoginForm->SetCredentials("abcd", "secret1");
  zu_LoginForm->OkClick();
  EXPECT_FALSE(h.socket().opened);
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_EQ(h.boxes[0], "请按正常方式执行游戏，游戏即将结束");
  h.PressOk();
  EXPECT_TRUE(h.windowClosed);
}

TEST(StageMachine, DisconnectWithoutKickShowsBrokenAndEnds) {
  StageHarness h;
  h.LoginAndConnect();
  h.socket().FireDisconnect();
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_EQ(h.boxes[0], "server connected broken. type: 12");
  EXPECT_FALSE(zu_Commute->connected);
  h.PressOk();
  EXPECT_TRUE(h.windowClosed);
}

TEST(StageMachine, AnnouncedTransferTurnsTheDisconnectIntoAPendingTransfer) {
  StageHarness h;
  h.LoginAndConnect();
  // A transfer key other than zero announces that the server will hand the client on. The same
  // disconnect then sets transferPending instead of showing the "broken" box of the test above.
  Form1->transferKey = 1234;
  h.socket().FireDisconnect();
  EXPECT_TRUE(zu_Commute->transferPending);
  EXPECT_TRUE(h.boxes.empty());
}

TEST(StageMachine, RoleLeftForOtherRolesAndForTheOwnRole) {
  StageHarness h;
  h.LoginAndConnect();
  zu_StageCtrl->ownRoleId = 4242;
  // Role 17 is somebody else, so its leaving neither shows a box nor ends the own game.
  h.Serve(5, RoleLeft(17, 2));
  h.Frames();
  EXPECT_TRUE(h.boxes.empty());
  EXPECT_FALSE(zu_StageCtrl->kicked);

  std::string own = RoleLeft(4242, 5);
  // With reason 5 a 16-bit number follows the message, and its 30 appears in the box as the
  // minutes to wait.
  PutU16LE(own, 30);
  h.Serve(5, own);
  h.Frames();
  EXPECT_TRUE(zu_StageCtrl->kicked);
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_EQ(h.boxes[0], "帐号被锁，请等待约30分钟再执行游戏");
}

TEST(StageMachine, RoleLeftWithReason3InTheLoginStageKeepsTheConnection) {
  StageHarness h;
  h.LoginAndConnect();
  zu_StageCtrl->ownRoleId = 4242;
  h.Serve(5, RoleLeft(4242, 3));
  h.Frames();
  EXPECT_TRUE(zu_Commute->connected);
  EXPECT_TRUE(h.boxes.empty());
  // The login window is hidden, although the stage and the connection remain.
  EXPECT_FALSE(zu_LoginForm->Visible);
}

TEST(StageMachine, QuitStageClosesTheWindowInItsFirstStep) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  // Setting nextStage by hand skips the stages in between. LeaveStage only switches to the quit
  // stage; its first step closes the window.
  c.nextStage = stQuit;
  c.LeaveStage();
  EXPECT_EQ(c.currentStage, stQuit);
  h.Frames();
  EXPECT_TRUE(h.windowClosed);
}

// The walk requests (id 6) among the requests: from x, y and target x, y.
std::vector<std::array<uint16_t, 4>> Walks(const std::vector<std::string> &requests) {
  std::vector<std::array<uint16_t, 4>> walks;
  // A walk is at least nine bytes long: the id and four 16-bit values. Shorter requests are passed
  // over, which keeps the reads inside the text.
  for (const auto &r : requests)
    if (static_cast<uint8_t>(r[0]) == 6 && r.size() >= 9)
      walks.push_back({GetU16LE(r.data() + 1), GetU16LE(r.data() + 3), GetU16LE(r.data() + 5), GetU16LE(r.data() + 7)});
  return walks;
}

// In the world stage with the own character standing at cell (3, 4).
void EnterWorldStandingAt(StageHarness &h, int32_t x, int32_t y) {
  h.LoginAndConnect();
  auto &c = *zu_StageCtrl;
  c.nextStage = stWorld;
  c.LeaveStage();
  // No enter-world message is served here, so the own character is put by hand into slot 0, the
  // place from which a walk takes its start.
  zu_ManManager = std::make_unique<Tzu_ManManager>();
  zu_ManManager->slots[0] = std::make_unique<Tzu_Man>();
  zu_ManManager->usedCount = 1;
  zu_ManManager->slots[0]->SetX(x);
  zu_ManManager->slots[0]->SetY(y);
  h.SentRequests();
}

TEST(StageMachine, WalkThrottleKeepsOneRequestPer600Ms) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  EnterWorldStandingAt(h, 3, 4);
  // The list also holds the login traffic, so the walks are looked for only behind this count.
  const std::size_t before = h.SentRequests().size();
  // Marking a send as just made closes the window, so even the first walk is held back.
  c.walkLastSent = zu_NowTime;
  c.RequestWalk(10, 10);
  h.Advance(300);
  c.RequestWalk(20, 20);
  EXPECT_TRUE(c.walkPending);
  // A frame lasts 20 ms, so ten of them after the 300 ms make 500. The six that follow reach 620
  // and pass the limit of 600.
  h.Frames(10); // 500 ms after the last send: still held
  EXPECT_TRUE(c.walkPending);
  h.Frames(6);
  EXPECT_FALSE(c.walkPending);
  auto sent = h.SentRequests();
  auto walks = Walks({sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()});
  // Two held walks become one request: the target of the first is remembered as the start of the
  // second, and no request for the first leg goes out.
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(walks[0], (std::array<uint16_t, 4>{10, 10, 20, 20})); // from the first target to the second

  c.RequestWalk(40, 30);
  h.Advance(100);
  c.ClearPendingWalk();
  EXPECT_FALSE(c.walkPending);
  // A start of -1 means that no leg is remembered, so the next walk has to take its start from the
  // character.
  EXPECT_EQ(c.walkStartX, -1);
}

TEST(StageMachine, WalksWithoutARememberedLegStartWhereTheOwnCharacterStands) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  EnterWorldStandingAt(h, 3, 4);
  const std::size_t before = h.SentRequests().size();
  h.Advance(1000);
  c.RequestWalk(7, 8); // outside the window: sent at once
  h.Advance(100);
  // The character moves between the two walks, which tells the possible starts apart: where it
  // stands now is (5, 4), where it stood was (3, 4), and the first target was (7, 8).
  zu_ManManager->slots[0]->SetX(5);
  c.RequestWalk(9, 9); // one walk inside the window: sent when it ends
  const auto walksSent = [&] {
    const auto all = h.SentRequests();
    return Walks({all.begin() + static_cast<std::ptrdiff_t>(before), all.end()});
  };
  // The list is read afresh after each single frame, since the held walk leaves only when enough
  // time has passed.
  ASSERT_TRUE(test::StepUntil([&] { h.Frames(1); }, [&] { return walksSent().size() >= 2; }, 200,
                              "the held walk sent once the window ended"));
  const auto walks = walksSent();
  ASSERT_EQ(walks.size(), 2u);
  EXPECT_EQ(walks[0], (std::array<uint16_t, 4>{3, 4, 7, 8}));
  EXPECT_EQ(walks[1], (std::array<uint16_t, 4>{5, 4, 9, 9}));
}

TEST(StageMachine, HourlyNoticesComeAt50MinutesAndRepeatTheLastText) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  c.nextStage = stWorld;
  c.LeaveStage();
  ASSERT_TRUE(zu_NoteForm);
  c.worldEntryTime = zu_NowTime;
  // Fifty minutes are 3000000 ms. At exactly that time no notice comes; one millisecond later the
  // first one does.
  h.Advance(3000000);
  c.HourlyNotices();
  EXPECT_EQ(c.hourlyNotices, 0);
  h.Advance(1);
  c.HourlyNotices();
  EXPECT_EQ(c.hourlyNotices, 1);
  // Eight further hours bring the total to nine notices. The sixth text, at index 5, is the last
  // new one, and the ninth notice repeats it.
  for (int i = 0; i < 8; ++i) {
    h.Advance(3600000);
    c.HourlyNotices();
  }
  EXPECT_EQ(c.hourlyNotices, 9);
  const auto &lines = zu_NoteForm->MessageTexts;
  ASSERT_EQ(zu_NoteForm->MessageCount, 9);
  EXPECT_EQ(lines[0], "系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！");
  EXPECT_EQ(zu_NoteForm->LineRecords[0].kind, 12);
  EXPECT_EQ(lines[5], "系统讯息: 明天再继续玩吧，我好想睡觉喔.....");
  EXPECT_EQ(lines[8], lines[5]);
}

TEST(StageMachine, PlayCounterCountsFiveSecondUnits) {
  StageHarness h;
  auto &c = *zu_StageCtrl;
  c.playCounterRunning = true;
  c.playCounterMark = zu_NowTime;
  // 12480 ms hold two whole units of 5000. The remaining 2480 must stay in the mark, or every step
  // would lose play time.
  h.Advance(12480);
  c.Step();
  EXPECT_EQ(c.playCounter, 2);
  EXPECT_EQ(zu_NowTime - c.playCounterMark, 2480u);
  // Started by the server near the top of its range, it stops there.
  c.playCounter = std::numeric_limits<int32_t>::max() - 1;
  // At least two units have passed but only one fits below the maximum, so a plain addition would
  // overflow the signed counter.
  h.Advance(12480);
  c.Step();
  EXPECT_EQ(c.playCounter, std::numeric_limits<int32_t>::max());
  h.Advance(5000);
  c.Step();
  EXPECT_EQ(c.playCounter, std::numeric_limits<int32_t>::max());
}

TEST(StageMachine, ReferrerPromptCancelledSendsTheReferralWithTheAccountNumber) {
  StageHarness h;
  h.LoginAndConnect("12345678", "SECRET1");
  h.SentRequests();
  std::string p;
  PutI32LE(p, 7);
  // The byte after the value decides: 1 opens the prompt, while 0, served at the end, marks the
  // referral as done.
  p.push_back(1);
  h.Serve(148, p);
  h.Frames();
  EXPECT_EQ(zu_StageCtrl->referralValue, 7);
  ASSERT_TRUE(zu_TextInputForm);
  zu_TextInputForm->CancelPrompt();
  auto sent = h.SentRequests();
  ASSERT_EQ(sent.size(), 2u);
  // Hex 79 is request 121. The four bytes after it are 00BC614E read from low to high, which is
  // 12345678, the account used to log in.
  EXPECT_EQ(sent[1], Hex("79 4E 61 BC 00 0C 00 00 00"));

  std::string q;
  PutI32LE(q, 9);
  q.push_back(0);
  h.Serve(148, q);
  h.Frames();
  EXPECT_TRUE(zu_StageCtrl->referralDone);
}

TEST(StageMachine, ReferrerPromptAnsweredSendsTheTypedIdAndAsksAgainForNoNumber) {
  StageHarness h;
  h.LoginAndConnect("12345678", "SECRET1");
  h.SentRequests();
  std::string p;
  PutI32LE(p, 7);
  p.push_back(1);
  h.Serve(148, p);
  h.Frames();
  ASSERT_TRUE(zu_TextInputForm);
  ASSERT_TRUE(zu_TextInputForm->Visible);
  const std::size_t before = h.SentRequests().size();

  // No number: nothing is sent and the prompt is asked again.
  zu_TextInputForm->Editor->SetText("abc");
  // After text that holds no number the prompt stays modal with an emptied editor, so the player
  // has to answer again or cancel.
  zu_TextInputForm->PressConfirm();
  EXPECT_EQ(h.SentRequests().size(), before);
  EXPECT_EQ(zu_MenuHandler->ModalForm, zu_TextInputForm);
  EXPECT_TRUE(zu_TextInputForm->Editor->Text.empty());

  zu_TextInputForm->Editor->SetText("42");
  zu_TextInputForm->PressConfirm();
  auto sent = h.SentRequests();
  ASSERT_EQ(sent.size(), before + 1);
  // The typed 42, hex 2A, takes the place that the account number has when the prompt is
  // cancelled. The rest of the request is the same.
  EXPECT_EQ(sent.back(), Hex("79 2A 00 00 00 0C 00 00 00"));
  EXPECT_EQ(zu_MenuHandler->ModalForm, nullptr);
}

TEST(StageMachine, DisconnectWhileTheWindowClosesShowsNothing) {
  StageHarness h;
  h.LoginAndConnect();
  // Once the window is closing, a disconnect is expected and needs no box, but connected must
  // still be cleared.
  Form1->closing = true;
  h.socket().FireDisconnect();
  EXPECT_TRUE(h.boxes.empty());
  EXPECT_FALSE(zu_Commute->connected);
}

// A step of a stage change that fails is dropped so the change completes, but
// what failed reaches the error log, each time: a stage left half set up says
// why, even after an earlier change failed the same way.
TEST(StageMachine, AFailedStageStepIsNamedInTheErrorLog) {
  StageHarness h;
  zu::test::TraceCapture trace;
  auto &c = *zu_StageCtrl;
  int closings = 0;
  // Each call throws a different file name, so the log can show that the second failure was
  // written too and not dropped as a repeat of the first.
  c.closeGameWindow = [&closings] {
    ++closings;
    throw EInOutError("pic\\Stage" + std::to_string(closings) + ".mrg: its index is cut short");
  };
  c.nextStage = stQuit;
  c.LeaveStage();
  // The callback runs once in each of the two frames, because the failed closing is tried again.
  // The exception does not leave Frames.
  h.Frames(2);
  EXPECT_EQ(c.currentStage, stQuit);
  ASSERT_EQ(closings, 2);
  for (const char *file : {"pic\\Stage1.mrg", "pic\\Stage2.mrg"})
    EXPECT_NE(trace.Errors().find(std::string(file) + ": its index is cut short"), std::string::npos) << trace.Errors();
}

TEST(StageMachine, TheRealNameVerdictAndTheLoginAnswerInOneFrameLeadOn) {
  // The server accepts the registration (code 50) and logs in at once: both
  // replies can arrive in one read, and the login still goes on.
  StageHarness h;
  Ping = std::make_unique<TPing>();
  h.LoginAndConnect();
  h.Serve(1, Hex("00 07"));
  h.Frames();
  ASSERT_NE(zu_MonthCardForm3, nullptr);
  h.SentRequests();
  // Both replies are queued before a frame runs. Code 50, hex 32, must close the registration
  // window without undoing the login that follows it.
  h.Serve(1, Hex("00 32"));
  h.Serve(1, LoginReply("", "Hero", 4242, 1));
  h.Frames(2);
  auto &c = *zu_StageCtrl;
  EXPECT_TRUE(c.loggedIn);
  EXPECT_FALSE(c.connecting);
  EXPECT_EQ(zu_MonthCardForm3, nullptr);
  EXPECT_EQ(c.nextStage, stWorld);
  // After the login request: the checksums, the login report, the role entry.
  const std::vector<uint8_t> ids = Ids(h.SentRequests());
  // The last four ids are compared because the login request comes before them. The size check
  // keeps ids.end() - 4 inside the list.
  ASSERT_GE(ids.size(), 4u);
  EXPECT_EQ(std::vector<uint8_t>(ids.end() - 4, ids.end()), (std::vector<uint8_t>{116, 116, 24, 25}));
}
