// The mercenary window's list and pages.
#include <gtest/gtest.h>

#include <memory>

#include "features/pets/tmox_petskillform.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/pets/tty_petlistform.h"
#include "gui/gui_canvas.h"
#include "hud/dialogs/tzu_dialogs.h"

namespace zu::test {
namespace {

TEST(MercenaryForm, OpeningSetsThePagesByMode) {
  Tty_MercenaryForm form;
  form.SetSingleEntry({7, "一二三四五六", 12, 300, 40, 50, 2});
  ASSERT_EQ(form.List.size(), 1u);
  EXPECT_EQ(form.List[0].name, "一二三四五"); // 10 bytes
  form.CurrentPage = 5;
  form.Open(0);
  EXPECT_EQ(form.Mode, 0);
  EXPECT_EQ(form.FirstPage, 0);
  EXPECT_EQ(form.LastPage, 0);
  EXPECT_EQ(form.CurrentPage, 0);
  form.CurrentPage = 12; // the house style the caller chose
  form.Open(6);
  EXPECT_EQ(form.FirstPage, 1);
  EXPECT_EQ(form.LastPage, 20);
  EXPECT_EQ(form.CurrentPage, 12);
  form.List.clear();
  form.Open(2);
  EXPECT_EQ(form.LastPage, 0);
}

TEST(MercenaryForm, TheGlobalIsClearedWhenTheWindowGoes) {
  auto *form = new Tty_MercenaryForm;
  ty_MercenaryForm = form;
  delete form;
  EXPECT_EQ(ty_MercenaryForm, nullptr);
}

// The pet and mercenary windows' close boxes stand at their places, shown
// and taking clicks as soon as the window is made.
TEST(MercenaryForm, ThePetWindowsCloseBoxesStandAtTheirPlaces) {
  Tty_ListForm picker("x");
  Tty_MercenaryForm mercenaries;
  Tty_PetListForm pets;
  Tmox_PetSkillForm skills;
  const struct {
    const char *name;
    Tzu_GrBasic *box;
    TRect at;
  } cases[] = {{"action picker", picker.CloseButton, Bounds(212, 10, 16, 16)},
               {"mercenaries", mercenaries.CloseButton, Bounds(552, 30, 16, 16)},
               {"pets", pets.CloseButton, Bounds(552, 30, 16, 16)},
               {"pet skills", skills.CloseButton, Bounds(220, 5, 16, 16)}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.box);
    EXPECT_EQ(Bounds(c.box->Left, c.box->Top, c.box->Width, c.box->Height), c.at);
    EXPECT_EQ(c.box->Picture, GuiCanvas().PictureIndex("cls002"));
    EXPECT_TRUE(c.box->Visible && c.box->Enabled);
  }
}

} // namespace
} // namespace zu::test
