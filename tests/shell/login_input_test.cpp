/*
 * Drives the login, second-code and role-creation windows without a real server or display.
 * StageHarness supplies the socket, the message boxes and the clock: a test enters the login
 * stage, types, presses OK, lets the socket report its connection, then serves a reply and runs
 * frames so that it is handled. SentRequests returns the requests of the whole session, so a
 * second request is found at index 1 even after an earlier call. The windows write through to the
 * stage controller and the cursor, which the tests read back.
 */
#include <gtest/gtest.h>

#include "base/le.h"
#include "base/pstring.h"
#include "gui/manager/tzu_cursor.h"
#include "net/zu_commute.h"
#include "shell/login/zu_darkcodeform.h"
#include "shell/login/zu_loginform.h"
#include "shell/login/zu_newroleform.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/launcher.h"
#include "support/stage_harness.h"

using namespace zu;

TEST(LoginInput, LocalChecksInOrder) {
  // Both account checks come before the password checks, so "ABC" with no password is called too
  // simple, not missing a password. The shortest accepted lengths are 4 bytes for the account and
  // 5 for the password.
  struct Case {
    const char *account, *password, *refusal;
  } cases[] = {
      {"", "", "账号未填写"},     {"ABC", "", "账号或密码太简单,请重新输入"},
      {"ABCD", "", "密码未填写"}, {"ABCD", "1234", "账号或密码太简单,请重新输入"},
      {"ABCD", "12345", ""},      {"\xB0\xA1\xB0\xA1", "12345", ""}, // two double-byte characters are 4 bytes
  };
  for (const auto &c : cases)
    EXPECT_EQ(LoginInputRefusal(c.account, c.password), c.refusal) << c.account << "/" << c.password;
}

TEST(LoginInput, EntriesHoldTenBytesAndDoubleByteCharactersCountTwo) {
  EXPECT_EQ(AppendWithinLimit("", "ABCDEFGHIJKL", 10), "ABCDEFGHIJ");
  EXPECT_EQ(AppendWithinLimit("ABCDEFGHI", "\xB0\xA1", 10), "ABCDEFGHI"); // does not fit whole
  // Eight bytes and the two-byte character fill the ten, so the X is dropped.
  EXPECT_EQ(AppendWithinLimit("ABCDEFGH",
                              "\xB0\xA1"
                              "X",
                              10),
            "ABCDEFGH\xB0\xA1");
}

TEST(LoginWindow, FirstPressConnectsAndLogsInUpperCasedAccount) {
  StageHarness h;
  h.ToLoginStage();
  ASSERT_TRUE(zu_LoginForm);
  zu_LoginForm->SetCredentials("abcd", "secret1");
  zu_LoginForm->OkClick();
  EXPECT_TRUE(h.socket().opened);
  EXPECT_EQ(zu_StageCtrl->gatewayAddress, "127.1.0.1");
  EXPECT_EQ(zu_StageCtrl->account, "ABCD");
  EXPECT_EQ(zu_StageCtrl->password, "SECRET1");
  EXPECT_EQ(zu_StageCtrl->remembered.gateway, "127.1.0.1");
  EXPECT_TRUE(zu_LoginForm->busy);
  zu_LoginForm->OkClick(); // busy: ignored and not counted
  EXPECT_EQ(zu_LoginForm->pressCount, 1);
  // The press only opened the socket. The connection is reported here, and a single login request
  // is expected after it although OK was pressed twice.
  h.socket().FireConnect();
  auto sent = h.SentRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 1);
  // The builder lower-cases what the window upper-cased.
  EXPECT_NE(sent[0].find("abcd"), std::string::npos);
}

TEST(LoginWindow, RefusedPressKeepsTheAccountAndTheNextPressStillConnects) {
  StageHarness h;
  h.ToLoginStage();
  zu_LoginForm->SetCredentials("abc", "secret1");
  zu_LoginForm->OkClick();
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_EQ(h.boxes[0], "账号或密码太简单,请重新输入");
  EXPECT_FALSE(h.socket().opened);
  // Closing the box ends the busy state and empties the password but keeps the account. Typing "d"
  // therefore makes "abcd", which is long enough, while the password has to be typed again in
  // full.
  h.PressOk();
  EXPECT_FALSE(zu_LoginForm->busy);
  EXPECT_EQ(zu_LoginForm->AccountText(), "abc");
  EXPECT_EQ(zu_LoginForm->PasswordText(), "");
  zu_LoginForm->TypeAccount("d");
  zu_LoginForm->TypePassword("secret1");
  zu_LoginForm->OkClick();
  EXPECT_TRUE(h.socket().opened);
}

TEST(LoginWindow, AfterAFailedReplyTheNextPressLogsInAgainOnTheOpenConnection) {
  StageHarness h;
  h.LoginAndConnect();
  h.SentRequests();
  // The second byte, 8, is the result code that ends up in lastResult and selects the message.
  h.Serve(1, Hex("00 08"));
  h.Frames();
  ASSERT_EQ(h.boxes.back(), "密码错误");
  EXPECT_EQ(zu_LoginForm->lastResult, 8);
  h.PressOk();
  EXPECT_EQ(zu_LoginForm->PasswordText(), "");
  zu_LoginForm->TypePassword("other99");
  h.socket().opened = false; // a reconnect would open it again
  zu_LoginForm->OkClick();
  EXPECT_FALSE(h.socket().opened);
  EXPECT_EQ(zu_LoginForm->pressCount, 2);
  auto sent = h.SentRequests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 1);
}

TEST(LoginWindow, ClearRestoresTheCommandLineAccountOnlyAfterCode2) {
  StageHarness h;
  Launcher.account = "LAUNCHED";
  h.ToLoginStage();
  zu_LoginForm->SetCredentials("typed", "pw");
  // The result code is set by hand, so no server reply is needed to compare the two cases.
  zu_LoginForm->lastResult = 1;
  zu_LoginForm->ClearClick();
  EXPECT_EQ(zu_LoginForm->AccountText(), "typed");
  zu_LoginForm->lastResult = 2;
  zu_LoginForm->ClearClick();
  EXPECT_EQ(zu_LoginForm->AccountText(), "LAUNCHED");
  EXPECT_EQ(zu_LoginForm->PasswordText(), "");
}

TEST(LoginWindow, KeysMoveBetweenTheEntries) {
  StageHarness h;
  h.ToLoginStage();
  zu_LoginForm->EnterKey();
  // Focus 0 is the account entry and 1 the password entry. Enter moves on from the account, and
  // Tab switches between the two.
  EXPECT_EQ(zu_LoginForm->focus, 1);
  zu_LoginForm->TabKey();
  EXPECT_EQ(zu_LoginForm->focus, 0);
  zu_LoginForm->TabKey();
  // Empty entries make the coming OK end in a visible refusal instead of a connection.
  zu_LoginForm->SetCredentials("", "");
  zu_LoginForm->EnterKey(); // OK from the password entry
  EXPECT_EQ(h.boxes.back(), "账号未填写");
}

TEST(SecondCode, ChecksInOrder) {
  using E = TDarkCodeError;
  // Entries 0 and 1 are the password and its repeat, 2 and 3 the code and its repeat. Differences
  // are reported before wrong lengths. Each text needs 6 to 10 bytes and the password no blank, so
  // three double-byte characters, 6 bytes, just pass.
  struct Case {
    std::array<std::string, 4> e;
    E want;
  } cases[] = {
      {{"ABCDEF", "ABCDEF", "123456", "123456"}, E::None},
      {{"ABCDEFGHIJ", "ABCDEFGHIJ", "1234567890", "1234567890"}, E::None},
      {{"ABCDEF", "ABCDEG", "123456", "123457"}, E::PasswordsDiffer}, // the first check wins
      {{"ABCDEF", "ABCDEF", "123456", "123457"}, E::CodesDiffer},
      {{"ABCDE", "ABCDE", "123456", "123456"}, E::PasswordScope},
      {{"ABCDEFGHIJK", "ABCDEFGHIJK", "123456", "123456"}, E::PasswordScope},
      {{"ABC DEF", "ABC DEF", "123456", "123456"}, E::PasswordScope},
      {{"ABCDEF", "ABCDEF", "12345", "12345"}, E::CodeScope},
      {{"\xB0\xA1\xB0\xA1\xB0\xA1", "\xB0\xA1\xB0\xA1\xB0\xA1", "123456", "123456"}, E::None},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CheckDarkCodes(c.e), c.want) << c.e[0] << "/" << c.e[2];
  EXPECT_EQ(DarkCodeErrorPicture(E::CodeScope, true), "dpsscops");
  EXPECT_EQ(DarkCodeErrorPicture(E::PasswordsDiffer, false), "pserr");
}

TEST(SecondCode, CaseIsIgnoredAndTheRequestCarriesLowerCase) {
  StageHarness h;
  h.LoginAndConnect();
  h.SentRequests();
  auto &f = *zu_DarkCodeForm;
  f.Type(0, "NewPass");
  f.Type(1, "newpass");
  f.Type(2, "Code123");
  f.Type(3, "code123");
  f.OkClick();
  EXPECT_TRUE(f.sent);
  // The stage controller keeps both texts in upper case, while the request below carries them in
  // lower case.
  EXPECT_EQ(zu_StageCtrl->secondCodeEntry, "NEWPASS");
  EXPECT_EQ(zu_StageCtrl->secondCode, "CODE123");
  auto sent = h.SentRequests();
  ASSERT_EQ(sent.size(), 2u);
  // After the leading byte 58 each text follows its 16-bit length, low byte first: 07 00 stands
  // before the seven bytes of "newpass".
  EXPECT_EQ(sent[1], Hex("58 07 00") + "newpass" + Hex("07 00") + "code123");
  f.OkClick(); // sent: ignored
  // The count still includes the login request, so 2 means that the second press added nothing.
  EXPECT_EQ(h.SentRequests().size(), 2u);
}

TEST(SecondCode, ErrorPictureBlocksTheWindowForTwoSeconds) {
  StageHarness h;
  h.LoginAndConnect();
  auto &f = *zu_DarkCodeForm;
  f.Type(0, "short");
  f.Type(1, "short");
  // "short" has 5 bytes, one below the minimum. The empty code entries match each other, and their
  // length is not reported because the password's comes first.
  f.OkClick();
  EXPECT_TRUE(f.errorShown);
  EXPECT_EQ(f.error, TDarkCodeError::PasswordScope);
  // Exactly 2000 ms is not enough; the picture goes at 2001. Advance moves the clock, and the test
  // calls ExpireError itself to have the time checked.
  h.Advance(2000);
  f.ExpireError();
  EXPECT_TRUE(f.errorShown);
  h.Advance(1);
  f.ExpireError();
  EXPECT_FALSE(f.errorShown);
}

TEST(LoginWindow, CloseButtonWipesDisconnectsAndClosesWithoutABox) {
  StageHarness h;
  h.LoginAndConnect();
  zu_LoginForm->CloseClick();
  EXPECT_TRUE(h.windowClosed);
  EXPECT_TRUE(h.boxes.empty());
  EXPECT_FALSE(zu_Commute->connected);
  // The texts are overwritten with a marker, not emptied, so a wiped account or password cannot be
  // recognised by an empty string.
  EXPECT_EQ(zu_StageCtrl->password, "*pw-wiped*");
  EXPECT_EQ(zu_StageCtrl->account, "*ac-wiped*");
}

TEST(LoginWindow, BusyCursorFromAnAcceptedPressUntilTheLoginReply) {
  StageHarness h;
  h.ToLoginStage();
  zu_LoginForm->SetCredentials("abc", "secret1");
  zu_LoginForm->OkClick(); // refused here: no busy cursor
  EXPECT_EQ(zu_Cursor->Shape, 0);
  h.PressOk();
  // The password is set again because closing the refusal box cleared it. From here shape 11 is
  // the busy cursor and 0 the normal arrow.
  zu_LoginForm->SetCredentials("abcd", "secret1");
  zu_LoginForm->OkClick();
  EXPECT_EQ(zu_Cursor->Shape, 11);
  h.socket().FireConnect();
  h.Serve(1, Hex("00 08")); // refused by the server
  h.Frames();
  EXPECT_EQ(zu_Cursor->Shape, 0);
  h.PressOk();
  zu_LoginForm->TypePassword("other99");
  zu_LoginForm->OkClick();
  EXPECT_EQ(zu_Cursor->Shape, 11);
  std::string expired;
  // PutI32LE appends, so the order of these two lines fixes the body as four zero bytes followed
  // by 3.
  PutI32LE(expired, 0);
  expired.push_back(3); // the own role's time is up: the recharge road
  h.Serve(5, expired);
  h.Frames();
  EXPECT_EQ(zu_Cursor->Shape, 0);
}

TEST(LoginWindow, AutomaticLoginShowsTheBusyCursor) {
  StageHarness h;
  // The remembered login and the gateway must be in place before the stage is entered, since
  // entering it starts the login with no press of OK.
  zu_StageCtrl->remembered.account = "ABCD";
  zu_StageCtrl->remembered.password = "SECRET1";
  zu_StageCtrl->gatewayAddress = "127.1.0.1";
  h.ToLoginStage();
  EXPECT_TRUE(h.socket().opened);
  EXPECT_EQ(zu_Cursor->Shape, 11);
}

TEST(RoleCreation, MapClickOnAPlaceBringsTheArrowBack) {
  StageHarness h;
  Tzu_NewRoleForm f;
  zu_Cursor->SetShape(4); // the hover near a place showed the hand
  f.MapLeftDown(400, 300);
  EXPECT_EQ(zu_Cursor->Shape, 4); // away from the places the cursor stays
  // A fresh window is needed because the first click ended the map phase of f, even away from the
  // places. The cursor is shared, so it still has shape 4 here.
  Tzu_NewRoleForm g;
  g.MapLeftDown(125, 121);
  EXPECT_EQ(zu_Cursor->Shape, 0);
}
