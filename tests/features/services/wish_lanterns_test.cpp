// The wishing lanterns of the lantern map (message 188 sub-codes 74 to 77),
// the wish editor and reader, and the notice marquee (188/66).
#include <string>
#include <vector>

#include "dispatch/zu_dispatch.h"
#include "features/services/tmox_importantmes.h"
#include "features/services/tmox_wishlight.h"
#include "features/services/tmox_wishwindows.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform2.h"
#include "hud/hud_fixture.h"

namespace zu::test {
namespace {

class WishLanterns : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    zu_SceneCtrl->SceneNo = Tmox_WhishLightHandler::kMap;
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
  }
  void TearDown() override {
    FreeWishWindows();
    FreeNoticeMarquee();
    HudTest::TearDown();
  }
  static bool M188(const std::string &payload) {
    return GuardedDispatch(MessageTable(), *zu_StageCtrl, 188, payload, -1);
  }
  static std::string Wish(int32_t wisher, int lantern, const std::string &text) {
    std::string p = BytesOf({74});
    PutI32LE(p, wisher);
    return p + static_cast<char>(lantern) + text;
  }
  static Tmox_WishLight &Lantern(int n) { return *mox_WhishLightHandler->Lantern(n); }
};

TEST_F(WishLanterns, TheSetIsCreatedKeptAndReset) {
  ASSERT_TRUE(M188(BytesOf({77, 1})));
  ASSERT_NE(mox_WhishLightHandler, nullptr);
  EXPECT_EQ(Lantern(1).X, 103);
  EXPECT_EQ(Lantern(36).Y, 656);
  ASSERT_TRUE(M188(Wish(20001, 3, "平安")));
  const Tmox_WhishLightHandler *before = mox_WhishLightHandler.get();
  // 1 keeps the set there is; another value starts a fresh one.
  ASSERT_TRUE(M188(BytesOf({77, 1})));
  EXPECT_EQ(mox_WhishLightHandler.get(), before);
  EXPECT_EQ(Lantern(3).HasWish, 1);
  ASSERT_TRUE(M188(BytesOf({77, 0})));
  ASSERT_NE(mox_WhishLightHandler, nullptr);
  EXPECT_EQ(Lantern(3).HasWish, 0);
  // 2 ends the lantern riddles and leaves the wishes.
  ASSERT_TRUE(M188(BytesOf({77, 2})));
  EXPECT_NE(mox_WhishLightHandler, nullptr);
}

TEST_F(WishLanterns, WishesNameTheWisherAndMarkTheOwnWish) {
  MakeOwnRole(10001);
  ASSERT_TRUE(M188(BytesOf({77, 1})));
  ASSERT_TRUE(M188(Wish(20001, 5, "愿天下太平")));
  EXPECT_EQ(Lantern(5).WisherName, "阿飞");
  EXPECT_EQ(Lantern(5).WishText, "愿天下太平");
  EXPECT_EQ(mox_WhishLightHandler->OwnWish, 0);
  // The list form: id, lantern, length and text per record.
  std::string list = BytesOf({75});
  PutI32LE(list, 999);
  list += BytesOf({7, 2}) + "ab";
  PutI32LE(list, 10001);
  list += BytesOf({36, 3}) + "xyz";
  ASSERT_TRUE(M188(list));
  EXPECT_EQ(Lantern(7).WisherName, "不在线上");
  EXPECT_EQ(Lantern(7).WishText, "ab");
  EXPECT_EQ(Lantern(36).WishText, "xyz");
  EXPECT_EQ(mox_WhishLightHandler->OwnWish, 1);
  // A lantern outside 1..36 changes nothing.
  ASSERT_TRUE(M188(Wish(20001, 37, "x")));
  ASSERT_TRUE(M188(Wish(20001, 0, "x")));
  int withWish = 0;
  for (int n = 1; n <= 36; ++n)
    withWish += Lantern(n).HasWish;
  EXPECT_EQ(withWish, 3);
}

TEST_F(WishLanterns, ClicksReadAWishRefuseASecondOneOrAskForTheEditor) {
  MakeOwnRole(10001);
  ASSERT_TRUE(M188(BytesOf({77, 1})));
  Lantern(9).Click();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({158, 63, 9})});
  ASSERT_TRUE(M188(Wish(10001, 4, "愿望")));
  Lantern(9).Click();
  EXPECT_EQ(LastSystemText(), "你今天许过愿了");
  EXPECT_TRUE(TakeQueued().empty());
  Lantern(4).Click();
  ASSERT_NE(mox_ReadWishMsg, nullptr);
  EXPECT_EQ(mox_ReadWishMsg->LanternNumber, 4);
  EXPECT_EQ(mh().ModalForm, mox_ReadWishMsg);
  canvas.texts.clear();
  mox_ReadWishMsg->Render(mh());
  ASSERT_FALSE(canvas.texts.empty());
  EXPECT_EQ(canvas.texts.back().text, "愿望");
  EXPECT_EQ(canvas.texts.back().x, 250 + 55);
  // Any click on the reader closes it.
  mox_ReadWishMsg->LeftDown({}, 300, 200);
  EXPECT_EQ(mox_ReadWishMsg, nullptr);
  Frame();
}

TEST_F(WishLanterns, OnlyTheLanternMapDrawsAndTheViewEdgeCounts) {
  ASSERT_TRUE(M188(BytesOf({77, 1})));
  // Lantern 1 stands at x 103: the camera at 198 sees it (95 to its
  // right), at 199 it does not.
  const auto listed = [](int32_t cameraX) {
    zu_MapCtrl->ClearDrawList();
    mox_WhishLightHandler->AddToDrawList(cameraX, 600);
    for (int32_t i = 0; i < zu_MapCtrl->EntryCount(); ++i)
      if (zu_MapCtrl->Entry(i).Object == &Lantern(1))
        return true;
    return false;
  };
  EXPECT_TRUE(listed(198));
  EXPECT_FALSE(listed(199));
  zu_SceneCtrl->SceneNo = 2807;
  EXPECT_FALSE(listed(0));
  EXPECT_EQ(zu_MapCtrl->EntryCount(), 0);
}

TEST_F(WishLanterns, TheEditorSendsTheJoinedLinesAfterTheLanternByte) {
  ASSERT_TRUE(M188(BytesOf({77, 1})));
  ASSERT_TRUE(M188(BytesOf({76, 42})));
  ASSERT_NE(mox_EditWishMsg, nullptr);
  EXPECT_EQ(mh().ModalForm, mox_EditWishMsg);
  TRav_Memo &memo = *mox_EditWishMsg->WishMemo;
  // Nothing written yet.
  mox_EditWishMsg->OkButton->OnClick();
  EXPECT_EQ(LastSystemText(), "你还没许愿啊");
  EXPECT_TRUE(TakeQueued().empty());
  memo.Lines = {"first", "", "third"};
  memo.CaretLine = 2;
  memo.CurrentLine = "third";
  mox_EditWishMsg->OkButton->OnClick();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({158, 62, 42}) + "firstthird"});
  EXPECT_EQ(mox_EditWishMsg, nullptr);
  Frame();
}

// The memo's six lines hold more than the 100 bytes a wish carries: the
// wish sent is cut there on a character's edge, whichever byte the cut
// falls on.
TEST_F(WishLanterns, ALongWishIsCutToItsHundredBytesOnACharactersEdge) {
  struct Case {
    std::string lead;
    std::size_t sentBytes;
  } cases[] = {{"", 100}, {"a", 99}, {"ab", 100}};
  for (const Case &c : cases) {
    ASSERT_TRUE(M188(BytesOf({77, 1})));
    ASSERT_TRUE(M188(BytesOf({76, 6})));
    ASSERT_NE(mox_EditWishMsg, nullptr);
    TRav_Memo &memo = *mox_EditWishMsg->WishMemo;
    // Four lines of fourteen characters after the lead: 112 bytes and more.
    const std::string line = "愿天下有情人终成眷属岁岁平安";
    memo.Lines = {c.lead + line, line, line, line};
    memo.CaretLine = 3;
    memo.CurrentLine = line;
    mox_EditWishMsg->OkButton->OnClick();
    const std::vector<std::string> sent = TakeQueued();
    ASSERT_EQ(sent.size(), 1u) << c.lead;
    const std::string wish = sent[0].substr(3);
    EXPECT_EQ(wish.size(), c.sentBytes) << c.lead;
    EXPECT_EQ(wish, (c.lead + line + line + line + line).substr(0, c.sentBytes)) << c.lead;
  }
}

class NoticeMarquee : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    CreateNoticeMarquee();
  }
  void TearDown() override {
    FreeNoticeMarquee();
    HudTest::TearDown();
  }
  static Tmox_ImportantMes &m() { return *mox_ImportantMes; }
  // One frame's step of the line, then the pieces it shows.
  static std::vector<Tmox_ImportantMes::TPiece> StepAndShow() {
    m().Step();
    return m().Pieces();
  }
};

TEST_F(NoticeMarquee, LeadSpacesDependOnWhatIsStillPending) {
  EXPECT_EQ(m().VisibleChars, 29);
  m().AddNotice("abc", 1);
  ASSERT_EQ(m().Queue.size(), 1u);
  EXPECT_EQ(m().Queue[0].Lead(), 29);
  EXPECT_EQ(m().Queue[0].Colour(), 1);
  m().Queue.clear();
  m().AddNotice(std::string(11, 'x'), 0); // 29 + 11 = 40 bytes pending
  m().AddNotice("next", 0);
  EXPECT_EQ(m().Queue[1].Lead(), 6);
  // With 20 of them scrolled out, 20 are pending: the next starts 9 later.
  m().Queue.pop_back();
  m().ScrollPos = 20;
  m().AddNotice("next", 0);
  EXPECT_EQ(m().Queue[1].Lead(), 9);
}

// Notices far faster than they scroll keep the queue at its limit: the one
// that scrolls stays, the newest wait behind it.
TEST_F(NoticeMarquee, AFloodOfNoticesKeepsTheScrollingOneAndTheNewest) {
  for (int i = 0; i < 3000; ++i)
    m().AddNotice("notice " + std::to_string(i), 0);
  ASSERT_EQ(m().Queue.size(), Tmox_ImportantMes::kQueueLimit);
  EXPECT_EQ(m().Queue.front().text, "notice 0");
  EXPECT_EQ(m().Queue.back().text, "notice 2999");
}

TEST_F(NoticeMarquee, ClipTextNeverCutsADoubleByteCharacter) {
  const struct {
    std::string text;
    int32_t n;
    std::string clipped;
  } cases[] = {{"ab中", 3, "ab"}, {"ab中", 4, "ab中"}, {"ab中", 9, "ab中"},
               {"中文", 1, ""},   {"中文", 0, ""},     {"abc", -2, ""}};
  for (const auto &c : cases)
    EXPECT_EQ(Tmox_ImportantMes::ClipText(c.text, c.n), c.clipped) << c.n;
}

TEST_F(NoticeMarquee, SingleBytesStepAfter250MsDoubleBytesAfter500) {
  m().AddNotice("a中", 0);
  m().Queue[0].tag = 0; // no lead: the text starts at once
  StepAndShow();
  EXPECT_EQ(m().ScrollPos, 0);
  Advance(251);
  StepAndShow();
  EXPECT_EQ(m().ScrollPos, 1);
  Advance(251);
  StepAndShow();
  EXPECT_EQ(m().ScrollPos, 1);
  Advance(250);
  StepAndShow();
  // The last character scrolled out: the notice leaves the queue.
  EXPECT_TRUE(m().Queue.empty());
  EXPECT_EQ(m().ScrollPos, 0);
}

TEST_F(NoticeMarquee, TheLastNoticeRunsAgainWithTheFullLead) {
  ASSERT_TRUE(GuardedDispatch(MessageTable(), *zu_StageCtrl, 188, BytesOf({66}) + "二十个字节的一条公告", -1));
  EXPECT_EQ(m().LastNotice, "二十个字节的一条公告");
  ASSERT_EQ(m().Queue.size(), 1u);
  m().Queue.clear();
  StepAndShow();
  ASSERT_EQ(m().Queue.size(), 1u);
  EXPECT_EQ(m().Queue[0].text, "二十个字节的一条公告");
  EXPECT_EQ(m().Queue[0].Lead(), 29);
}

// The marquee steps in the frame's step; painting it shows the pieces of
// the last step and moves nothing, so a frame that is not painted misses no
// step and one painted twice shows the same.
TEST_F(NoticeMarquee, OnlyTheStepMovesItThePiecesShowWhereItStands) {
  m().AddNotice("hello", 1);
  m().Queue[0].tag = 1; // no lead
  Advance(251);
  ASSERT_TRUE(m().Step());
  const std::vector<Tmox_ImportantMes::TPiece> first = m().Pieces();
  Advance(251);
  const std::vector<Tmox_ImportantMes::TPiece> again = m().Pieces();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].text, first[0].text);
  EXPECT_EQ(m().ScrollPos, 1);
  ASSERT_TRUE(m().Step());
  EXPECT_EQ(m().Pieces()[0].text, "llo");
  // Run empty, the step queues the last notice again and nothing shows in
  // that frame.
  m().Queue.clear();
  EXPECT_FALSE(m().Step());
  EXPECT_TRUE(m().Pieces().empty());
  EXPECT_EQ(m().Queue.size(), 1u);
}

TEST_F(NoticeMarquee, PiecesEnterFromTheRightAndFollowEachOther) {
  m().AddNotice("hello", 1);
  std::vector<Tmox_ImportantMes::TPiece> p = StepAndShow();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].x, 29 * 8);
  EXPECT_EQ(p[0].text, "");
  Advance(251);
  p = StepAndShow();
  EXPECT_EQ(p[0].x, 28 * 8);
  EXPECT_EQ(p[0].text, "h");
  // Past its lead the first notice loses its head; the second follows six
  // blanks behind.
  m().AddNotice("world", 2);
  m().ScrollPos = 31;
  p = StepAndShow();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].x, 0);
  EXPECT_EQ(p[0].text, "llo");
  EXPECT_EQ(p[1].x, 3 * 8 + 6 * 8);
  EXPECT_EQ(p[1].text, "world");
  EXPECT_EQ(p[1].colour, 2);
}

TEST_F(NoticeMarquee, DrawnBesideTheSecondMessageWindowOrAtTheBottom) {
  m().AddNotice("hello", 0);
  m().Queue[0].tag = 0;
  zu_ControlForm->ChatViewState = 1;
  canvas.texts.clear();
  m().Paint();
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].y, 10 + 568);
  EXPECT_EQ(canvas.texts[0].x, 549 - 74 + 84);
  EXPECT_EQ(canvas.texts[0].backColor, 0xA800);
  zu_ControlForm->ChatViewState = 2;
  canvas.texts.clear();
  m().Paint();
  EXPECT_TRUE(canvas.texts.empty());
  zu_ControlForm->ChatViewState = 1;
  mh().WorldMapOpen = 1;
  m().Paint();
  mh().WorldMapOpen = 0;
  EXPECT_TRUE(canvas.texts.empty());
}

} // namespace
} // namespace zu::test
