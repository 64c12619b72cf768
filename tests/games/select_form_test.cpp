/*
 * Checks the selection window: Show lays out a title and its choices, hovering sets Chosen, and a
 * click closes the window and passes the choice to the callback. Entry 0 is the title, so Chosen 0
 * doubles as "nothing chosen". The tests read the form's entries and the text calls recorded by
 * the canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/table/thob_selectform.h"
#include "gui/gui_fixture.h"

namespace zu::test {
namespace {

class SelectFormTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    form = new THob_SelectForm();
    mh().RegisterForm(form);
  }
  void TearDown() override {
    delete form;
    GuiTest::TearDown();
  }

  // Returns the first match, so the canvas must be cleared before a redraw whose colours are to be
  // read. Clearing it also ends the use of a returned pointer.
  const TextCall *TextOf(const std::string &text) const {
    for (const TextCall &t : canvas.texts)
      if (t.text == text)
        return &t;
    return nullptr;
  }

  THob_SelectForm *form = nullptr;
  const std::string longText = std::string(26, 'x') + "很长的选项名字写不下一行"; // 50 bytes
};

TEST_F(SelectFormTest, LaysOutTheTitleAndChoicesAndWrapsALongOne) {
  form->Show({"请选择", "甲", longText, "乙"}, nullptr);
  ASSERT_EQ(form->Entries.size(), 4u);
  // Entries are centred on x 97 (73 + 48 / 2, 12 + 170 / 2), and each y is the previous y plus its
  // height: 80 + 40 = 120.
  const struct {
    int32_t x, y, width, height;
    int32_t colour;
  } want[] = {
      {73, 40, 48, 20, 0x001F}, // the title in blue
      {89, 60, 16, 20, 0x0841},
      {12, 80, 170, 40, 0x0841}, // two lines
      {89, 120, 16, 20, 0x0841}, // pushed down by the wrap
  };
  for (size_t i = 0; i < 4; ++i) {
    const THob_StrList &e = form->Entries[i];
    EXPECT_EQ(e.X, want[i].x) << i;
    EXPECT_EQ(e.Y, want[i].y) << i;
    EXPECT_EQ(e.Width, want[i].width) << i;
    EXPECT_EQ(e.Height, want[i].height) << i;
    EXPECT_EQ(e.Color, want[i].colour) << i;
  }
  EXPECT_EQ(mh().ModalForm, form);
  EXPECT_EQ(mh().Focus, form);
}

TEST_F(SelectFormTest, HoverChoosesAnEntryButNeverTheTitleAndAClickAnswers) {
  int answers = 0;
  bool chosen = false;
  uint8_t index = 0;
  form->Show({"请选择", "甲", "乙"}, [&](bool ok, uint8_t i) {
    ++answers;
    chosen = ok;
    index = i;
  });
  HoverAt(300 + 80, 200 + 45); // the title
  EXPECT_EQ(form->Chosen, 0);
  form->LeftDown(0, 380, 245);
  EXPECT_TRUE(form->Shown);    // nothing chosen yet: the click does nothing
  HoverAt(300 + 92, 200 + 85); // "乙"
  EXPECT_EQ(form->Chosen, 2);
  canvas.Clear();
  HoverAt(300 + 20, 200 + 150); // inside the window, on no entry
  EXPECT_EQ(form->Chosen, 2);   // the last choice stays
  const TextCall *t = TextOf("乙");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->fontColor, 0x07E0);
  EXPECT_EQ(t->backColor, 0xF800);
  EXPECT_EQ(t->x, 389);
  EXPECT_EQ(TextOf("请选择")->fontColor, 0x001F);
  EXPECT_EQ(TextOf("甲")->fontColor, 0x0841);
  // This point lies on no entry: the click answers with the remembered Chosen, not with what is
  // under the mouse.
  form->LeftDown(0, 320, 350);
  EXPECT_FALSE(form->Shown);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(mh().ModalForm, nullptr);
  canvas.Clear();
  Frame();
  EXPECT_EQ(TextOf("甲"), nullptr); // hidden: nothing drawn
}

} // namespace
} // namespace zu::test
