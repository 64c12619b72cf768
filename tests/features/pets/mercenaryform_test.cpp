// The mercenary window's list and pages.
#include <gtest/gtest.h>

#include "features/pets/tty_mercenaryform.h"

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

} // namespace
} // namespace zu::test
