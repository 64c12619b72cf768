// The lotto characters: the collection list and its allocation column, the
// rules and groups of the gift exchanges, the golden-tool prompt, the
// king-card choice, and the trade with another player through the server's
// messages and the own prompts.
#include "dispatch/world_messages_fixture.h"
#include "features/lottery/tw_changegiftform.h"
#include "features/lottery/tw_changewordform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_image.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "shell/login/zu_newroleform.h"

namespace zu::test {
namespace {

class LottoCharacters : public WorldMessagesTest {
protected:
  // The tests use both dialogs without a null check. A failed assertion in SetUp makes the test
  // framework skip the test body, so a missing dialog is reported instead of crashing.
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_Commute->ClearQueues();
    ASSERT_TRUE(zu_OKCancelForm && zu_TextInputForm);
  }
  void TearDown() override {
    TW_ChooseWordForm::CloseAndFree();
    TW_ChangeWordForm::CloseAndFree();
    if (Rav_TextInputForm)
      Rav_TextInputForm->Close();
    if (W_ChangeGiftForm) {
      // The menu handler has to let go of the window before it is deleted, first as the modal form
      // and then as a registered one; otherwise it would keep a dangling pointer.
      zu_MenuHandler->SetModal(false, W_ChangeGiftForm);
      zu_MenuHandler->UnregisterForm(W_ChangeGiftForm);
      delete W_ChangeGiftForm;
    }
    zu_MenuHandler->ProcessQueues();
    zu_MsgSender.reset();
    WorldMessagesTest::TearDown();
  }
  // A fatal assertion in a helper leaves just the helper, so the test goes on after a rejected
  // message and may report further failures.
  void Cards(const std::string &payload) { ASSERT_TRUE(Dispatch(151, payload)); }
  // The collection window with the allocation column set as given
  // (character number -> count): the counts arrive, then move over.
  TW_ChangeGiftForm &Allocated(const std::vector<std::pair<int, int>> &allocation) {
    // Characters are numbered from 1 in messages and from 0 in the window, hence the c - 1 below.
    // Afterwards the counts are 0 and the allocation holds the given numbers. The table test
    // reuses one window, so a new list must also clear what the case before left allocated.
    // CardExchangeFlag must not be 1, or the list goes to the trade window.
    Bytes list;
    list.u8(11);
    for (const auto &[c, n] : allocation)
      list.u8(c).u16(n);
    Dispatch(151, list);
    TW_ChangeGiftForm &w = *W_ChangeGiftForm;
    for (const auto &[c, n] : allocation)
      for (int i = 0; i < n; ++i)
        w.MoveToAllocation(c - 1);
    return w;
  }
  // Both ends are included: Each(8, 14, 1) gives seven pairs.
  static std::vector<std::pair<int, int>> Each(int from, int to, int n) {
    std::vector<std::pair<int, int>> v;
    for (int c = from; c <= to; ++c)
      v.emplace_back(c, n);
    return v;
  }
  // Builds the expected exchange request. Groups stay in the given order and repeated characters
  // are not merged, which gift 0 depends on.
  static std::string Groups(uint8_t kind, const std::vector<std::pair<int, int>> &groups) {
    Bytes b;
    b.u8(162).u8(2).u8(kind);
    for (const auto &[c, n] : groups)
      b.u8(c).u16(n);
    return b;
  }
  void ClickGift(int32_t gift) {
    TW_ChangeGiftForm &w = *W_ChangeGiftForm;
    // The gift rows are 20 pixels apart, so gift 11 is clicked at Top + 280.
    w.LeftDown({}, w.Left + 320, w.Top + 60 + 20 * gift);
  }
};

TEST_F(LottoCharacters, TheListFillsTheCountsAndSkipsWhatIsNotACharacter) {
  // With flag 0 the list opens the collection window; with 1 the same message fills the trade
  // window.
  zu_Role->CardExchangeFlag = 0;
  // Character 0, character 23 and a trailing short group are ignored.
  Cards(Bytes().u8(11).u8(1).u16(5).u8(0).u16(7).u8(22).u16(300).u8(23).u16(9).u8(3).u8(1));
  ASSERT_TRUE(W_ChangeGiftForm);
  TW_ChangeGiftForm &w = *W_ChangeGiftForm;
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.CountOf(0), 5);
  EXPECT_EQ(w.CountOf(21), 300);
  EXPECT_EQ(w.CountOf(2), 0);
  for (int32_t row = 0; row < 22; ++row)
    EXPECT_EQ(w.AllocationOf(row), 0);
  // Rows 0..6 on the first page; the last page holds one row.
  EXPECT_TRUE(w.Rows[6].Count->Visible);
  EXPECT_FALSE(w.Rows[7].Count->Visible);
  // Twenty-two rows at seven to a page make pages 0 to 3, so page 9 is cut back to 3, whose first
  // and only row is 21.
  w.ShowPage(9);
  EXPECT_EQ(w.Page, 3);
  EXPECT_TRUE(w.Rows[21].Up->Visible);
  EXPECT_FALSE(w.Rows[20].Up->Visible);

  // Up moves one over while the count lasts; down moves it back; reset
  // returns every allocation.
  for (int i = 0; i < 7; ++i)
    w.MoveToAllocation(0);
  // Seven moves on a count of 5 stop at 0; the last two change neither column.
  EXPECT_EQ(w.CountOf(0), 0);
  EXPECT_EQ(w.AllocationOf(0), 5);
  w.MoveToCount(0);
  EXPECT_EQ(w.AllocationOf(0), 4);
  w.MoveToAllocation(21);
  w.ResetAllocation();
  EXPECT_EQ(w.CountOf(0), 5);
  EXPECT_EQ(w.CountOf(21), 300);
  EXPECT_EQ(w.AllocationOf(0), 0);

  // A second list in mode 0 refills the same window with fresh counts.
  Cards(Bytes().u8(11).u8(2).u16(1));
  EXPECT_EQ(W_ChangeGiftForm, &w);
  // Character 1 is not in the new list, so its old count of 5 has to vanish: a list replaces the
  // counts and does not add to them.
  EXPECT_EQ(w.CountOf(0), 0);
  EXPECT_EQ(w.CountOf(1), 1);
}

TEST_F(LottoCharacters, ExchangeGroupsFollowEachGiftsRule) {
  struct Case {
    const char *what;
    std::vector<std::pair<int, int>> allocation;
    // The gift is the row in the list, from 0. The kind byte sent for it follows no simple offset:
    // gift 4 sends 04, gift 8 sends 18 and gift 11 sends 10, both in hex.
    int32_t gift;
    std::vector<std::pair<int, int>> groups; // empty: refused
    uint8_t kind;
  };
  // Gift 0 takes twenty characters: 1 to 14 once, then 1 to 6 again as separate groups. From two
  // of each, one of each of 7 to 14 is left over.
  std::vector<std::pair<int, int>> gift0 = Each(1, 14, 1);
  for (int c = 1; c <= 6; ++c)
    gift0.emplace_back(c, 1);
  // Surplus characters show what a rule picks. Gift 6 needs six in all: four of character 4 leave
  // two places, filled from 1 and 2 in ascending order, so 9 stays. Runs of five may wrap from 14
  // to 1, so 13, 14, 1, 2, 3 counts, while 12, 13, 14, 2, 3 lacks the 1. Gift 9 takes the four
  // lowest different characters and leaves 14. Gift 10 may repeat one: three of character 3 and a
  // single 9.
  const std::vector<Case> cases = {
      {"the couplet twice over: fourteen, then six extras", Each(1, 14, 2), 0, gift0, 0x01},
      {"the couplet once", Each(1, 14, 1), 1, Each(1, 14, 1), 0x02},
      {"the couplet once is not enough for gift 0", Each(1, 14, 1), 0, {}, 0},
      {"the four ends of the lines", {{6, 1}, {7, 1}, {13, 1}, {14, 1}}, 2, {{6, 1}, {7, 1}, {13, 1}, {14, 1}}, 0x03},
      {"the first line", Each(1, 7, 1), 4, Each(1, 7, 1), 0x04},
      {"the second line", Each(8, 14, 1), 5, Each(8, 14, 1), 0x05},
      {"four of the fourth and three others", {{4, 4}, {1, 1}, {2, 1}, {9, 1}}, 6, {{4, 4}, {1, 1}, {2, 1}}, 0x06},
      {"six of the fourth leave the others", {{4, 6}, {1, 1}, {2, 1}}, 6, {{4, 6}}, 0x06},
      {"two of the fourth are not enough", {{4, 2}, {1, 3}, {2, 3}}, 6, {}, 0},
      {"a run across the couplet's end",
       {{13, 1}, {14, 1}, {1, 1}, {2, 1}, {3, 1}, {8, 1}},
       7,
       {{13, 1}, {14, 1}, {1, 1}, {2, 1}, {3, 1}},
       0x07},
      {"a run in the first line", Each(2, 6, 1), 8, Each(2, 6, 1), 0x18},
      {"a broken run", {{12, 1}, {13, 1}, {14, 1}, {2, 1}, {3, 1}}, 7, {}, 0},
      {"four different", {{2, 1}, {6, 3}, {10, 1}, {14, 1}, {11, 1}}, 9, {{2, 1}, {6, 1}, {10, 1}, {11, 1}}, 0x08},
      {"any four", {{3, 3}, {9, 2}}, 10, {{3, 3}, {9, 1}}, 0x09},
      {"the blade", {{15, 1}}, 11, {{15, 1}}, 0x10},
      {"the long-distance finder", {{22, 2}}, 18, {{22, 1}}, 0x17},
      {"the blade needs a blade", {{16, 1}}, 11, {}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A refused case expects no request at all, so the one sent by the case before must not
    // linger.
    zu_Commute->ClearQueues();
    TW_ChangeGiftForm &w = Allocated(c.allocation);
    // CanExchange and the click have to agree, because the click below runs into the same rule.
    EXPECT_EQ(w.CanExchange(c.gift), !c.groups.empty());
    ClickGift(c.gift);
    if (c.groups.empty()) {
      EXPECT_EQ(LastSystem(), "兑换球数不足");
      EXPECT_TRUE(Requests().empty());
      continue;
    }
    // The click just asks; the request goes out on Confirm.
    ASSERT_EQ(zu_OKCancelForm->Question, "确定要兑换" + LottoGiftName(static_cast<std::size_t>(c.gift)));
    zu_OKCancelForm->Confirm();
    EXPECT_EQ(LastRequest(), Groups(c.kind, c.groups));
    // What was sent leaves the allocation column; the counts stay.
    for (const auto &[ch, n] : c.groups) {
      int32_t before = 0;
      for (const auto &[a, m] : c.allocation)
        if (a == ch)
          before = m;
      // Summed over the groups because a character can occur twice. For gift 0, character 1 has 2
      // allocated and 1 + 1 sent, leaving 0, while character 7 keeps 2 - 1 = 1.
      int32_t sent = 0;
      for (const auto &[g, k] : c.groups)
        if (g == ch)
          sent += k;
      EXPECT_EQ(w.AllocationOf(ch - 1), before - sent) << "character " << ch;
      (void)n;
    }
  }
}

TEST_F(LottoCharacters, GoldenToolsAreNamedThroughThePrompt) {
  TW_ChangeGiftForm &w = Allocated({{6, 1}, {7, 1}, {13, 1}, {14, 1}});
  ClickGift(3);
  ASSERT_TRUE(Rav_TextInputForm);
  TRav_TextInputForm *prompt = Rav_TextInputForm;
  EXPECT_EQ(prompt->Prompt, "黄金工具组");
  EXPECT_EQ(prompt->Suggestions.size(), 6u);
  // A second click while the prompt is open does nothing.
  ClickGift(3);
  EXPECT_EQ(Rav_TextInputForm, prompt);
  // A name that is no tool asks nothing.
  prompt->Editor->Text = "金锄头";
  prompt->ConfirmPrompt();
  // The dialog is shared and may still hold an older question, so either no text or a hidden
  // dialog counts as not asked.
  EXPECT_TRUE(zu_OKCancelForm->Question.empty() || !zu_OKCancelForm->Visible);
  EXPECT_TRUE(Requests().empty());
  // Opens a new prompt, since the refused name closed the first one; the old pointer is not used
  // again.
  ClickGift(3);
  ASSERT_TRUE(Rav_TextInputForm);
  Rav_TextInputForm->PickSuggestion(2);
  Rav_TextInputForm->ConfirmPrompt();
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要兑换黄金斧头");
  // The tag carries the choice to the confirmation: suggestion 2 gives 102, and the request then
  // goes out with kind 0C.
  EXPECT_EQ(zu_OKCancelForm->Tag, 102);
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(LastRequest(), Groups(0x0C, {{6, 1}, {7, 1}, {13, 1}, {14, 1}}));
  EXPECT_EQ(w.AllocationOf(5), 0);
}

TEST_F(LottoCharacters, TopUpsAddACharacterOrOfferTheKingCard) {
  Cards(Bytes().u8(11).u8(18).u16(2));
  Cards(Bytes().u8(12).u8(1).u8(5));
  EXPECT_EQ(W_ChangeGiftForm->CountOf(4), 1);
  EXPECT_EQ(LastSystem(), "储值成功，您得到一个「" + LottoCharacter(4) + "」");
  Cards(Bytes().u8(12).u8(2).u8(5));
  EXPECT_EQ(LastSystem(), "彩球卡储值失败");
  // The king card opens the choice and changes no count.
  Cards(Bytes().u8(12).u8(1).u8(18));
  ASSERT_TRUE(W_ChooseWordForm);
  EXPECT_EQ(W_ChangeGiftForm->CountOf(17), 2);
  // One entry fewer than the 22 characters.
  EXPECT_EQ(W_ChooseWordForm->Characters->List->Items.size(), 21u);
  W_ChooseWordForm->Confirm();
  EXPECT_EQ(LastSystem(), "请选择所要的字");
  EXPECT_TRUE(Requests().empty());
  W_ChooseWordForm->Characters->SetText(LottoCharacter(2));
  W_ChooseWordForm->Confirm();
  EXPECT_EQ(LastRequest(), std::string("\xA2\x03\x03", 3));
  // The king card is taken off as soon as the request is sent, without waiting for the server's
  // reply.
  EXPECT_EQ(W_ChangeGiftForm->CountOf(17), 1);
  EXPECT_FALSE(W_ChooseWordForm);
  Cards(Bytes().u8(14).u8(1));
  EXPECT_EQ(LastSystem(), "兑奖成功");
  Cards(Bytes().u8(14).u8(2));
  EXPECT_EQ(LastSystem(), "兑奖失败");
}

TEST_F(LottoCharacters, ATradeFromTheInvitationToItsEnd) {
  Known(200, "对手");
  // An invitation is looked up among the players on the map, so knowing the name is not enough;
  // the figure has to stand there too.
  Other(200, 420, 300).Player = zu_PlayerManager->FindPlayer(200);
  // Someone invites: the answer goes back with the inviter's id.
  Cards(Bytes().u8(15).i32(200));
  EXPECT_EQ(zu_OKCancelForm->Question, "对手想与你换彩球卡，是否同意？");
  zu_OKCancelForm->Confirm();
  const auto sent = Requests();
  // Guards the index size() - 2 below, which would wrap round with fewer than two requests.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], Bytes().u8(162).u8(5).i32(200).u8(1).s);
  EXPECT_EQ(sent.back(), std::string("\xA2\x01", 2));
  // Set before the requested list arrives, so that the list goes to the trade window.
  EXPECT_EQ(zu_Role->CardExchangeFlag, 1);
  zu_Commute->ClearQueues();

  // The own invitation accepted: the trade window with the partner's name.
  zu_Role->CardExchangeFlag = 0;
  Cards(Bytes().u8(16).i32(200).u8(1));
  ASSERT_TRUE(W_ChangeWordForm);
  TW_ChangeWordForm &w = *W_ChangeWordForm;
  EXPECT_EQ(zu_Role->CardExchangeFlag, 1);
  EXPECT_EQ(w.NameLabels[1]->Caption, "对手");
  EXPECT_EQ(LastRequest(), std::string("\xA2\x01", 2));
  // In trade mode the own list fills the held counts.
  Cards(Bytes().u8(11).u8(3).u16(4).u8(15).u16(1).u8(30).u16(5));
  EXPECT_EQ(W_ChangeWordForm, &w);
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Held[2], 4);
  EXPECT_EQ(w.Held[14], 1);

  // Counts above the held number are refused; 0 stays out of the offer.
  zu_Commute->ClearQueues();
  // AskCount remembers which character the next OnCountEntered is for. It holds after a refused
  // number too: 5 is over the 4 held, and the 3 that follows still goes to the same character.
  w.AskCount(2);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入《" + LottoCharacter(2) + "》字的数量(0~4)");
  w.OnCountEntered(true, 5);
  EXPECT_EQ(LastSystem(), "数字已超过上限");
  EXPECT_TRUE(Requests().empty());
  w.OnCountEntered(true, 3);
  EXPECT_EQ(w.Lists[0]->GetItem(2).name, LottoCharacter(2) + "x 3");
  EXPECT_EQ(LastRequest(), Bytes().u8(162).u8(6).u8(3).u16(3).s);
  w.AskCount(14);
  w.OnCountEntered(true, 1);
  // Every change sends the whole offer again, not just the new entry.
  EXPECT_EQ(LastRequest(), Bytes().u8(162).u8(6).u8(3).u16(3).u8(15).u16(1).s);
  w.AskCount(2);
  w.OnCountEntered(true, 0);
  // The list still shows the character with 0 although the request leaves it out.
  EXPECT_EQ(w.Lists[0]->GetItem(2).name, LottoCharacter(2) + "x 0");
  EXPECT_EQ(LastRequest(), Bytes().u8(162).u8(6).u8(15).u16(1).s);

  // Money up to the own money.
  zu_Role->Money = 500;
  w.AskMoney();
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入金钱(0~500)");
  w.OnMoneyEntered(true, 501);
  EXPECT_EQ(LastSystem(), "数字已超过上限");
  w.OnMoneyEntered(true, 120);
  EXPECT_EQ(w.MoneyLabels[0]->Caption, "120");
  EXPECT_EQ(LastRequest(), Bytes().u8(162).u8(11).i32(120).s);

  // The partner's offer: characters outside 1..22 are skipped.
  Cards(Bytes().u8(17).u8(1).u16(2).u8(0).u16(9).u8(23).u16(9).u8(22).u16(1));
  EXPECT_EQ(w.Lists[1]->GetItem(0).name, LottoCharacter(0) + "x 2");
  EXPECT_EQ(w.Lists[1]->GetItem(21).name, LottoCharacter(21) + "x 1");
  Cards(Bytes().u8(22).i32(777));
  EXPECT_EQ(w.MoneyLabels[1]->Caption, "777");

  // Confirming: the offer, then the trade; the partner's marks.
  w.ConfirmOffer(0);
  EXPECT_EQ(LastRequest(), std::string("\xA2\x07", 2));
  EXPECT_TRUE(TW_ChangeWordForm::Pressed(*w.ConfirmImages[0]));
  EXPECT_FALSE(w.Lists[0]->Enabled);
  EXPECT_TRUE(w.TradeImages[0]->Enabled);
  Cards(Bytes().u8(20).i32(200));
  EXPECT_TRUE(TW_ChangeWordForm::Pressed(*w.ConfirmImages[1]));
  EXPECT_EQ(LastSystem(), "对方已经确认了");
  w.ConfirmTrade(0);
  EXPECT_EQ(LastRequest(), std::string("\xA2\x08", 2));
  // The button goes dead after one use, so the trade is not confirmed twice.
  EXPECT_FALSE(w.TradeImages[0]->Enabled);
  Cards(Bytes().u8(18));
  EXPECT_EQ(LastSystem(), "对方已经再度确认了");
  EXPECT_TRUE(TW_ChangeWordForm::Pressed(*w.TradeImages[1]));
  Cards(Bytes().u8(19).u8(1));
  // The window is freed here, so w must not be used any more.
  EXPECT_FALSE(W_ChangeWordForm);
  EXPECT_EQ(LastSystem(), "交易成功");
}

TEST_F(LottoCharacters, TradeEndsAndRefusals) {
  Known(200, "对手");
  Other(200, 420, 300).Player = zu_PlayerManager->FindPlayer(200);
  struct Case {
    uint8_t result;
    const char *line;
  };
  for (const Case &c : {Case{0, "交易取消"}, Case{2, "交易取消"}, Case{3, ""}}) {
    // Result 3 closes the window without a word; the line from the case before would hide that.
    note->systemLines.clear();
    // The partner's money opens the trade window by itself if none is open, a short way to get one
    // here.
    Cards(Bytes().u8(22).i32(1));
    ASSERT_TRUE(W_ChangeWordForm);
    Cards(Bytes().u8(19).u8(c.result));
    EXPECT_FALSE(W_ChangeWordForm);
    EXPECT_EQ(LastSystem(), c.line);
  }
  Cards(Bytes().u8(16).i32(200).u8(2));
  EXPECT_EQ(LastSystem(), "拒绝与你换彩球卡");
  // Nobody of that id on the map: nothing.
  note->systemLines.clear();
  Cards(Bytes().u8(16).i32(999).u8(2));
  Cards(Bytes().u8(15).i32(999));
  EXPECT_TRUE(note->systemLines.empty());
  // The partner's marks need an open window.
  Cards(Bytes().u8(18));
  Cards(Bytes().u8(20).i32(200));
  EXPECT_TRUE(note->systemLines.empty());
  // The close button leaves the trade.
  Cards(Bytes().u8(22).i32(1));
  zu_Commute->ClearQueues();
  // Closing by hand tells the server with a request of its own, unlike the endings above, which
  // the server announced.
  W_ChangeWordForm->CloseButton();
  EXPECT_FALSE(W_ChangeWordForm);
  EXPECT_EQ(LastRequest(), std::string("\xA2\x09", 2));
}

TEST_F(LottoCharacters, TheCommandAsksForTheCollection) {
  // Starts in trade mode to show that the command switches back, so the reply fills the collection
  // window.
  zu_Role->CardExchangeFlag = 1;
  RequestLottoCharacters();
  EXPECT_EQ(zu_Role->CardExchangeFlag, 0);
  EXPECT_EQ(LastRequest(), std::string("\xA2\x01", 2));
  // The names are indexed from 0, so 5, 6, 12 and 13 are characters 6, 7, 13 and 14, the same four
  // that gift 2 takes in the exchange table.
  EXPECT_EQ(LottoGiftRule(2), "收集「" + LottoCharacter(5) + "」、「" + LottoCharacter(6) + "」、「" +
                                  LottoCharacter(12) + "」、「" + LottoCharacter(13) + "」四个字各一个");
  EXPECT_EQ(LottoGiftRule(18), "收集一个「千」字");
}

TEST_F(LottoCharacters, OnlyThePartnerOfTheExchangeMarksIt) {
  Known(200, "对手");
  Other(200, 420, 300).Player = zu_PlayerManager->FindPlayer(200);
  Known(300, "路人");
  Other(300, 440, 300).Player = zu_PlayerManager->FindPlayer(300);
  Cards(Bytes().u8(16).i32(200).u8(1));
  ASSERT_TRUE(W_ChangeWordForm);
  TW_ChangeWordForm &w = *W_ChangeWordForm;
  EXPECT_EQ(zu_Role->CardExchangePartner, 200);
  // Someone else's acceptance and confirmation change nothing.
  zu_Commute->ClearQueues();
  note->systemLines.clear();
  // An acceptance from the real partner would rename the label and ask for the list again; this
  // one must do neither.
  Cards(Bytes().u8(16).i32(300).u8(1));
  EXPECT_EQ(w.NameLabels[1]->Caption, "对手");
  EXPECT_TRUE(Requests().empty());
  Cards(Bytes().u8(20).i32(300));
  EXPECT_FALSE(TW_ChangeWordForm::Pressed(*w.ConfirmImages[1]));
  EXPECT_TRUE(note->systemLines.empty());
  Cards(Bytes().u8(20).i32(200));
  EXPECT_TRUE(TW_ChangeWordForm::Pressed(*w.ConfirmImages[1]));
  // The end of the exchange forgets the partner.
  Cards(Bytes().u8(19).u8(1));
  // A partner id left over here would let a late message mark the next trade.
  EXPECT_EQ(zu_Role->CardExchangePartner, 0);
  // Without an exchange partner a re-confirmation is not shown.
  TW_ChangeWordForm::Open();
  // The window was opened directly, so it is the missing partner and not a missing window that
  // keeps the line away.
  note->systemLines.clear();
  Cards(Bytes().u8(18));
  EXPECT_TRUE(note->systemLines.empty());
}

} // namespace
} // namespace zu::test
