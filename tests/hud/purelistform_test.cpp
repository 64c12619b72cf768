// The prisoner list: the prison message fills it, the rows scroll, a pick
// in the rescue mode asks and then sends, the view mode only marks.
#include "base/le.h"
#include "dispatch/zu_dispatch.h"
#include "gui/widgets/tzu_button.h"
#include "hud/lists/tty_purelistform.h"
#include "hud_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class PrisonList : public HudTest {
protected:
  void TearDown() override {
    if (ty_PureListForm) {
      mh().SetModal(false, ty_PureListForm);
      mh().UnregisterForm(ty_PureListForm);
      delete ty_PureListForm;
    }
    HudTest::TearDown();
  }
  static Tty_PureListForm &list() { return PureListForm(); }
  // Message 175/1 with one record per (role id, release time).
  static void Receive(std::initializer_list<std::pair<int32_t, int32_t>> records) {
    std::string p = BytesOf({1, 0, 0});
    for (const auto &[id, time] : records) {
      PutI32LE(p, id);
      PutI32LE(p, time);
    }
    HandlePrisonMessage(p);
  }
  static void ReceiveMany(int32_t n) {
    std::string p = BytesOf({1, 0, 0});
    for (int32_t i = 0; i < n; ++i) {
      PutI32LE(p, 30000 + i);
      PutI32LE(p, i);
    }
    HandlePrisonMessage(p);
  }
  static void ClickRow(int32_t shownRow) { list().LeftDown(0, list().Left + 20, list().Top + 80 + 21 * shownRow + 5); }
  static std::string ListRequest(uint16_t map) { return BytesOf({139, 1}) + U16(map); }
};

TEST_F(PrisonList, ReleaseTimesAndPrisonMaps) {
  const struct {
    uint32_t t;
    const char *text;
  } times[] = {{0, " 1月 1日子时0刻"}, {34559, "12月30日亥时7刻"}, {2880 * 9 + 96 * 14 + 8 * 6 + 3, "10月15日午时3刻"}};
  for (const auto &c : times)
    EXPECT_EQ(Tty_PureListForm::ReleaseTimeText(c.t), c.text) << c.t;
  const std::pair<uint8_t, int32_t> maps[] = {{10, 2446}, {21, 10333}, {36, 5102}, {13, -1},
                                              {34, -1},   {55, -1},    {9, 0},     {56, 0}};
  for (const auto &[kind, map] : maps)
    EXPECT_EQ(Tty_PureListForm::PrisonMapOfKind(kind), map) << int(kind);
}

TEST_F(PrisonList, TheNpcAsksForItsPrisonsListOrSaysItCannot) {
  OpenPrisonList(32, 10);
  EXPECT_EQ(list().Mode, 0);
  EXPECT_EQ(list().PrisonMap, 2446);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{ListRequest(2446)});
  OpenPrisonList(34, 13);
  EXPECT_EQ(list().Mode, 2);
  EXPECT_TRUE(TakeQueued().empty()) << "a prison without its own map is not asked for";
  EXPECT_FALSE(LastSystemText().empty());
}

TEST_F(PrisonList, RescuePickAsksAndOkSendsTheRescue) {
  OpenPrisonList(32, 10);
  TakeQueued();
  Receive({{20001, 0}, {20002, 96}});
  ASSERT_TRUE(list().Visible);
  EXPECT_EQ(list().NameColumn, (std::vector<std::string>{"阿飞", "Lina"}));
  EXPECT_EQ(list().TimeColumn[1], " 1月 2日子时0刻");
  ClickRow(1);
  EXPECT_EQ(zu_OKCancelForm->Question, "是否花费十万银两救出Lina");
  zu_OKCancelForm->Cancel();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(list().SelectedRow, 1) << "cancel keeps the selection";
  ClickRow(1);
  zu_OKCancelForm->Confirm();
  std::string rescue = BytesOf({139, 2}) + U16(2446);
  PutI32LE(rescue, 20002);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{rescue});
  // The result names the picked prisoner and asks for the list again.
  std::string result = BytesOf({2, 0, 0});
  PutI32LE(result, 77777);
  result += BytesOf({3});
  HandlePrisonMessage(result);
  EXPECT_EQ(LastSystemText(), "Lina不在线上，救人失败！");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{ListRequest(2446)});
}

TEST_F(PrisonList, ViewModeOnlyMarksTheRow) {
  OpenPrisonList(34, 11);
  TakeQueued();
  Receive({{20001, 0}});
  zu_OKCancelForm->Question.clear();
  ClickRow(0);
  EXPECT_EQ(list().SelectedRow, 0);
  EXPECT_TRUE(zu_OKCancelForm->Question.empty());
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(PrisonList, LongListsScrollToTheLastPrisoner) {
  ReceiveMany(10);
  EXPECT_EQ(list().ShownRows, 10);
  list().DownButton->OnClick();
  list().UpButton->OnClick();
  EXPECT_EQ(list().ScrollOffset, 0);
  EXPECT_EQ(list().Thumb->Top, list().ThumbLowest());

  ReceiveMany(13);
  for (int i = 0; i < 5; ++i)
    list().DownButton->OnClick();
  EXPECT_EQ(list().ScrollOffset, 3) << "the last prisoner shows in the tenth row";
  EXPECT_EQ(list().Thumb->Top, list().ThumbHighest());
  list().UpButton->OnClick();
  list().Thumb->Top = list().ThumbHighest();
  list().ThumbMoved();
  EXPECT_EQ(list().ScrollOffset, 3);
  // A scrolled pick selects the record shown, not the one at the row's index.
  list().Mode = 2;
  ClickRow(0);
  EXPECT_EQ(list().SelectedRow, 3);
  // A shorter list keeps offset and selection inside it.
  ReceiveMany(2);
  EXPECT_EQ(list().ScrollOffset, 0);
  EXPECT_EQ(list().SelectedRow, -1);
}

TEST_F(PrisonList, TheMarkFollowsThePickedPrisonerIntoTheNextList) {
  OpenPrisonList(32, 10);
  Receive({{20001, 0}, {20002, 96}, {20003, 192}});
  ClickRow(1);
  zu_OKCancelForm->Confirm();
  // Freed, the picked prisoner leaves the list: the one who moved up into
  // his row was never picked.
  Receive({{20001, 0}, {20003, 192}});
  EXPECT_EQ(list().SelectedRow, -1);
  // A prisoner still held keeps the mark wherever his row now stands.
  ClickRow(1);
  zu_OKCancelForm->Cancel();
  Receive({{20004, 0}, {20001, 0}, {20003, 192}});
  EXPECT_EQ(list().SelectedRow, 2);
}

TEST_F(PrisonList, AnEmptyListHidesTheWindow) {
  Receive({{20001, 0}});
  ASSERT_TRUE(list().Visible);
  HandlePrisonMessage(BytesOf({1, 0, 0, 1, 2, 3}));
  EXPECT_FALSE(list().Visible);
  EXPECT_EQ(LastSystemText(), "目前无任何人在监狱里...");
}

} // namespace
