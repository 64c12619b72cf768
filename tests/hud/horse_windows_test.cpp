// The own horse's menu and the stable window: the chosen option and what
// OK asks and sends, the page buttons, and the fee against the money.
#include "features/pets/tzu_horseform.h"
#include "hud_fixture.h"
#include "world/people/zu_horse.h"

namespace zu::test {
namespace {

class HorseWindows : public HudTest {
protected:
  void TearDown() override {
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{zu_HorseNameForm, zu_HorseForm})
      if (w) {
        mh().UnregisterForm(w);
        delete w;
      }
    HudTest::TearDown();
  }
  static std::string Stabled(uint8_t slot, uint8_t kind, const std::string &name) {
    std::string r = U8(slot) + U8(kind) + U8(static_cast<uint8_t>(name.size())) + name;
    r.resize(17, '\0');
    return r + U16(80) + U16(100) + U8(5);
  }
  void ClickOption(int32_t k) {
    zu_HorseNameForm->LeftDown(0, zu_HorseNameForm->Left + 44, zu_HorseNameForm->Top + 49 + 20 * k);
  }
};

TEST_F(HorseWindows, TheMenuOpensOnlyForTheOwnHorse) {
  Tzu_Man *other = zu_ManManager->GetMan(zu_ManManager->AddMan(20001));
  other->MountHorse(1);
  other->Horse->OpenRenameWindow();
  EXPECT_EQ(zu_HorseNameForm, nullptr);
  Own().MountHorse(1);
  Own().Horse->OpenRenameWindow();
  ASSERT_NE(zu_HorseNameForm, nullptr);
  EXPECT_TRUE(mh().IsRegistered(zu_HorseNameForm));
}

TEST_F(HorseWindows, TheMenuRenamesOrDiscardsAndKeepsItsChoice) {
  OpenHorseNameForm();
  Tzu_HorseNameForm &menu = *zu_HorseNameForm;
  EXPECT_EQ(menu.Choice, 0);
  menu.OkClick();
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入新名字");
  zu_TextInputForm->Editor->Text = "追风";
  zu_TextInputForm->ConfirmPrompt();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x9F\x01") + "追风"});

  // A click outside both options changes nothing.
  menu.LeftDown(0, menu.Left + 5, menu.Top + 5);
  EXPECT_EQ(menu.Choice, 0);
  ClickOption(1);
  EXPECT_EQ(menu.Choice, 1);
  menu.OkClick();
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要丢弃马匹吗？");
  zu_OKCancelForm->Cancel();
  EXPECT_TRUE(TakeQueued().empty());
  menu.OkClick();
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{"\x9F\x05"});

  // Opened again, the menu still shows the discard chosen.
  OpenHorseNameForm();
  EXPECT_EQ(zu_HorseNameForm->Choice, 1);
}

TEST_F(HorseWindows, TheStablePagesAndTheFee) {
  ShowStableList(Stabled(2, 2, "流云"));
  Tzu_HorseForm &stable = *zu_HorseForm;
  // One horse: 1/1, both page buttons do nothing.
  stable.NextPageClick();
  stable.PrevPageClick();
  EXPECT_EQ(stable.Page, 0);
  EXPECT_EQ(stable.LastPage, 0);

  zu_Role->Money = 999;
  stable.OkClick();
  EXPECT_EQ(LastSystemText(), "钱不够");
  EXPECT_TRUE(TakeQueued().empty());
  zu_Role->Money = 1000;
  stable.OkClick();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{"\x9F\x06\x02"});

  ShowStableList(Stabled(1, 1, "甲") + Stabled(4, 6, "乙") + std::string(5, '\1'));
  ASSERT_EQ(stable.Horses.size(), 2u); // the cut-off tail is not a horse
  stable.NextPageClick();
  stable.NextPageClick();
  EXPECT_EQ(stable.Page, 1);
  EXPECT_EQ(stable.Shown()->Name, "乙");
  // Every new list starts at the first horse.
  ShowStableList(Stabled(1, 1, "甲") + Stabled(4, 6, "乙"));
  EXPECT_EQ(stable.Page, 0);
}

TEST_F(HorseWindows, TheStableDrawsItsHorse) {
  ShowStableList(Stabled(2, 3, "乌孙"));
  canvas.texts.clear();
  Frame();
  for (const char *text : {"乌孙", "1/1", "领取费用", "1000"})
    EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(), [&](const TextCall &t) {
      return t.text == text;
    })) << text;
}

} // namespace
} // namespace zu::test
