// The recharge windows: the point card's length rule and request 120, the
// channels that the payment flags open, the refresh's five seconds, and
// what the QR window draws.
#include <gtest/gtest.h>

#include "assistant/tform4.h"

#include "gui/gui_fixture.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "net/qitime.h"
#include "net/zu_commute.h"
#include "shell/recharge/tqrcodemanager.h"
#include "shell/recharge/zu_rechargeforms.h"
#include "shell/stage/zu_stage.h"
#include "support/payload.h"
#include "support/stage_harness.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

// The clock lives outside the fixture because the lambda that reads it captures nothing. It is not
// reset between tests; they only move it forward.
int64_t fakeLocalMs = 1'000'000'000;

// Gives each test empty request queues, a fresh role, closed payment flags and a note window that
// collects the system lines. The tests then open the windows through OpenRechargeChoice and read
// the results from the harness, the note window and the global form pointers.
class RechargeForms : public ::testing::Test {
protected:
  void SetUp() override {
    SetTimerClocks(nullptr, [] { return fakeLocalMs; });
    zu_Commute->ClearQueues();
    zu_Role = std::make_unique<Tzu_Role>();
    note = std::make_unique<Tzu_NoteForm>();
    zu_NoteForm = note.get();
    FeatureBits = 0;
  }
  void TearDown() override {
    // A window that a test has already closed or sent has a null global and is skipped; the others
    // are handed to the menu handler to be freed.
    for (Tzu_GrBasic *w :
         std::initializer_list<Tzu_GrBasic *>{zu_SelectRechargeForm, zu_UsePointCardForm, zu_PhoneRechargeForm})
      if (w)
        zu_MenuHandler->QueueFree(w);
    // The global only borrows the note window, so it is cleared before the owner frees it.
    zu_NoteForm = nullptr;
    note.reset();
    FeatureBits = 0;
    QRcodeManager.reset();
    SetTimerClocks(nullptr, nullptr);
  }
  std::string LastSystem() const { return note->systemLines.empty() ? "" : note->systemLines.back().text; }
  // A text in a request is its byte count in 16 bits followed by the bytes, so "ab" takes four
  // bytes.
  static std::string Str16(const std::string &s) { return U16(static_cast<uint16_t>(s.size())) + s; }

  StageHarness harness;
  std::unique_ptr<Tzu_NoteForm> note;
};

TEST_F(RechargeForms, APointCardOfTenToTwentyBytesIsSent) {
  // The longest case has 18 bytes, which is the MaxLength of both entries. The first case fails by
  // the card alone and the second by the password alone.
  const struct {
    std::string card, password;
    bool sent;
  } cases[] = {{"123456789", "1234567890", false}, // 9 bytes
               {"1234567890", "", false},          // no password
               {"1234567890", "abcdefghij", true}, // both 10
               {std::string(18, '7'), std::string(18, 'x'), true}};
  for (const auto &c : cases) {
    zu_Commute->ClearQueues();
    harness.boxes.clear();
    OpenRechargeChoice();
    zu_SelectRechargeForm->PointCardClick();
    Tzu_UsePointCardForm *w = zu_UsePointCardForm;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Visible);
    EXPECT_EQ(zu_MenuHandler->ModalForm, w);
    w->CardNumberEntry->SetText(c.card);
    w->CardPasswordEntry->SetText(c.password);
    w->OkClick();
    if (c.sent) {
      // For two texts of ten bytes the request is 26 bytes long: the id, 2 + 10 for the card, 2 +
      // 10 for the password and a closing zero byte.
      EXPECT_EQ(harness.QueuedRequests(), std::vector<std::string>{U8(120) + Str16(c.card) + Str16(c.password) + U8(0)})
          << c.card;
      EXPECT_EQ(zu_UsePointCardForm, nullptr); // the next press makes a new window
      zu_MenuHandler->ProcessQueues();
    } else {
      EXPECT_TRUE(harness.QueuedRequests().empty()) << c.card;
      EXPECT_EQ(harness.boxes, std::vector<std::string>{"卡片资料错误，请重新输入"});
      // After a refusal the same window stays current, so the player can correct the entries.
      EXPECT_EQ(zu_UsePointCardForm, w);
    }
  }
}

TEST_F(RechargeForms, ThePointCardWaitsWhileTheBatchWindowWorks) {
  Form4 = std::make_unique<TForm4>();
  for (bool shown : {true, false}) {
    // Both conditions are cleared first so that exactly one holds in each pass: a visible window
    // that is stopped, then a hidden one that is waiting. Either alone must block the card.
    Form4->Window.Hide();
    Form4->State = TForm4::stStopped;
    if (shown)
      Form4->Window.Show();
    else
      Form4->State = TForm4::stWaiting;
    harness.boxes.clear();
    OpenRechargeChoice();
    zu_SelectRechargeForm->PointCardClick();
    // Both texts satisfy the length rule, so the box can only come from the batch window.
    zu_UsePointCardForm->CardNumberEntry->SetText("1234567890");
    zu_UsePointCardForm->CardPasswordEntry->SetText("abcdefghij");
    zu_UsePointCardForm->OkClick();
    EXPECT_TRUE(harness.QueuedRequests().empty()) << shown;
    EXPECT_EQ(harness.boxes, std::vector<std::string>{"内挂正在进行充值操作"});
  }
  // Form4 is a global and would block the point card in later tests if it stayed in its waiting
  // state.
  Form4.reset();
}

TEST_F(RechargeForms, TheEntriesHoldEighteenBytesAndCancelEmptiesThem) {
  OpenRechargeChoice();
  zu_SelectRechargeForm->PointCardClick();
  Tzu_UsePointCardForm *w = zu_UsePointCardForm;
  EXPECT_EQ(w->CardNumberEntry->MaxLength, 18);
  EXPECT_EQ(w->CardPasswordEntry->MaxLength, 18);
  w->CardNumberEntry->SetText("1234567890");
  // Cancel hides the window and keeps the object, whereas a sent card clears the global. The typed
  // number must not survive in the kept window.
  w->Cancel();
  EXPECT_EQ(w->CardNumberEntry->Text, "");
  EXPECT_FALSE(w->Visible);
  EXPECT_EQ(zu_UsePointCardForm, w); // kept for the next time
}

TEST_F(RechargeForms, TheChannelsFollowThePaymentFlags) {
  FeatureBits = 4; // only the second channel
  OpenRechargeChoice();
  EXPECT_EQ(zu_MenuHandler->Focus, zu_SelectRechargeForm->AlipayButton);
  zu_SelectRechargeForm->ChannelClick(kAlipayMode);
  EXPECT_EQ(LastSystem(), "支付宝充值功能暂时未开放");
  EXPECT_EQ(zu_PhoneRechargeForm, nullptr);
  zu_SelectRechargeForm->ChannelClick(kWeChatMode);
  ASSERT_NE(zu_PhoneRechargeForm, nullptr);
  EXPECT_EQ(zu_PhoneRechargeForm->Mode, kWeChatMode);
  EXPECT_TRUE(zu_PhoneRechargeForm->Visible);
  EXPECT_EQ(zu_MenuHandler->ModalForm, zu_PhoneRechargeForm);

  // The choice window was opened while the flags were 4, yet the click is now refused: the flags
  // are read at each click, not when the window opens.
  FeatureBits = 2;
  zu_SelectRechargeForm->ChannelClick(kWeChatMode);
  EXPECT_EQ(LastSystem(), "微信充值功能暂时未开放");
}

TEST_F(RechargeForms, TheRefreshWaitsFiveSecondsAfterTheFirstPress) {
  FeatureBits = 2;
  OpenRechargeChoice();
  zu_SelectRechargeForm->ChannelClick(kAlipayMode);
  Tzu_PhoneRechargeForm *w = zu_PhoneRechargeForm;
  const std::string query = U8(193) + U8(5);
  w->Refresh();
  EXPECT_EQ(harness.QueuedRequests(), std::vector<std::string>{query});
  // The refused press at 4999 ms does not restart the wait, since one millisecond later, at
  // exactly 5000, the query goes out again.
  fakeLocalMs += 4999;
  w->Refresh();
  EXPECT_EQ(LastSystem(), "还未到刷新时间");
  EXPECT_EQ(harness.QueuedRequests().size(), 1u);
  fakeLocalMs += 1;
  w->Refresh();
  EXPECT_EQ(harness.QueuedRequests().size(), 2u);
}

TEST_F(RechargeForms, CloseFreesTheQrWindow) {
  FeatureBits = 2;
  OpenRechargeChoice();
  zu_SelectRechargeForm->ChannelClick(kAlipayMode);
  Tzu_PhoneRechargeForm *w = zu_PhoneRechargeForm;
  w->Close();
  EXPECT_EQ(zu_PhoneRechargeForm, nullptr);
  // After Close the pointer serves only as a value to look up and is not dereferenced.
  EXPECT_FALSE(zu_MenuHandler->IsRegistered(w));
  EXPECT_EQ(zu_MenuHandler->ModalForm, nullptr);
  zu_MenuHandler->ProcessQueues();
}

class RechargePaint : public RechargeForms {
protected:
  void SetUp() override {
    RechargeForms::SetUp();
    SetGuiCanvas(&canvas);
  }
  // The canvas is a member of this class and is destroyed before the base part, so the GUI lets go
  // of it first.
  void TearDown() override {
    SetGuiCanvas(nullptr);
    RechargeForms::TearDown();
  }
  // Returns the first drawn text that starts with the prefix, or null. The pointer leads into
  // canvas.texts and is valid only until that list is cleared or grows.
  const TextCall *Text(const std::string &prefix) const {
    for (const TextCall &t : canvas.texts)
      if (t.text.rfind(prefix, 0) == 0)
        return &t;
    return nullptr;
  }
  RecordingCanvas canvas;
};

TEST_F(RechargePaint, PointsAreRedAtZeroAndTheCaptionFollowsTheMode) {
  FeatureBits = 4;
  OpenRechargeChoice();
  zu_SelectRechargeForm->ChannelClick(kWeChatMode);
  zu_PhoneRechargeForm->Paint();
  const TextCall *points = Text("点数:");
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->text, "点数:0");
  EXPECT_EQ(points->fontColor, 0xF800);
  EXPECT_EQ(points->x, 242 + 190);
  ASSERT_NE(Text("微   信"), nullptr);
  EXPECT_EQ(Text("微   信")->font, 2);

  // Without clearing, Text would return the "点数:0" of the first painting.
  canvas.texts.clear();
  // Three thousand million lies above the largest signed 32-bit value, 2147483647, so the test
  // also shows that the points are printed unsigned.
  zu_Role->AccountPoints = 3000000000u;
  zu_PhoneRechargeForm->Paint();
  ASSERT_NE(Text("点数:"), nullptr);
  EXPECT_EQ(Text("点数:")->text, "点数:3000000000");
  EXPECT_EQ(Text("点数:")->fontColor, 0x0841);
}

TEST_F(RechargePaint, AMissingPictureIsRetriedAtMostEveryFiveSeconds) {
  zu_StageCtrl->currentStage = stWorld;
  zu_StageCtrl->account = "abc";
  QRcodeManager = std::make_unique<TQRcodeManager>();
  FeatureBits = 2;
  OpenRechargeChoice();
  zu_SelectRechargeForm->ChannelClick(kAlipayMode);
  // No addresses yet: the retry renders nothing.
  RechargePictureTimer.Start();
  // Five seconds have passed, so this Paint tries and fails for want of addresses. The failed try
  // restarts the wait: the addresses built next are not used at 4999 ms, only at 5000.
  fakeLocalMs += 5000;
  zu_PhoneRechargeForm->Paint();
  EXPECT_EQ(QRcodeManager->loaded, 0);
  // Only the addresses are built here. The rendering and loading that set loaded to 1 happen
  // inside Paint.
  QRcodeManager->BuildAddresses();
  fakeLocalMs += 4999;
  zu_PhoneRechargeForm->Paint();
  EXPECT_EQ(QRcodeManager->loaded, 0); // too soon
  fakeLocalMs += 1;
  zu_PhoneRechargeForm->Paint();
  EXPECT_EQ(QRcodeManager->loaded, 1);
}

} // namespace
} // namespace zu::test
