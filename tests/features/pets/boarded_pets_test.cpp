// The boarded pets: the calendar texts of a game time, the days a pet was
// boarded with the fee and the gains they bring, the window's pages and
// claim, and the message that stores the pets and opens the window.
#include <gtest/gtest.h>

#include "features/pets/tty_petlistform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "pet_fixture.h"
#include "scene/zu_scene.h"

using namespace zu;
using namespace zu::test;

namespace {

// A game time from a 0-based year and a 1-based month and day.
uint32_t BoardedOn(int32_t year, int32_t month, int32_t day) {
  return static_cast<uint32_t>(year * 34560 + (month - 1) * 2880 + (day - 1) * 96);
}

class BoardedPets : public PetTest {
protected:
  void TearDown() override {
    if (ty_PetListForm) {
      zu_MenuHandler->UnregisterForm(ty_PetListForm);
      delete ty_PetListForm;
    }
    zu_MenuHandler->ProcessQueues();
    GameKe = 0;
    PetTest::TearDown();
  }
  // One record of the boarded pets message.
  static Bytes &Record(Bytes &b, uint16_t species, const std::string &name, uint8_t tameness, uint8_t mood,
                       uint8_t health, int32_t boarded) {
    b.u8(0).u16(species).u8(static_cast<int>(name.size())).raw(name);
    b.u8(tameness).i32(7000).u8(30).u8(20).u8(10).u8(40).u8(41).u8(42).u8(mood).u8(health).u8(3);
    b.i32(boarded).i32(450);
    for (int s = 1; s <= 6; ++s)
      b.i32(s * 10);
    return b.i32(0);
  }
};

TEST(GameCalendar, TextsOfAGameTime) {
  EXPECT_EQ(TwoDigitText(7), " 7");
  EXPECT_EQ(TwoDigitText(12), "12");
  EXPECT_EQ(GameTimeText(0, 1), " 1月 1日");
  EXPECT_EQ(GameTimeText(0, 0), " 1月 1日子时0刻");
  // Month 3, day 12, period 6 (午), quarter 5.
  const uint32_t t = BoardedOn(1, 3, 12) + 6 * 8 + 5;
  EXPECT_EQ(GameTimeText(t, 7), " 3月12日午时5刻");
  EXPECT_EQ(GameTimeText(t, 2), "1");
  EXPECT_EQ(GameTimeText(t, 3), " 3");
  EXPECT_EQ(GameTimeText(t, 4), "12");
  EXPECT_EQ(GameTimeText(t, 5), " 6");
  EXPECT_EQ(GameTimeText(t, 6), " 5");
  EXPECT_THROW(GameTimeToDate(256u * 34560u), ERangeError);
}

TEST(GameCalendar, DaysBoardedBorrowDaysAndMonths) {
  struct Case {
    uint32_t boarded, now;
    int32_t days;
  };
  const Case cases[] = {
      {BoardedOn(0, 3, 12), BoardedOn(0, 4, 2), 20},    // a month borrowed
      {BoardedOn(0, 12, 20), BoardedOn(1, 1, 5), 15},   // a year borrowed
      {BoardedOn(2, 6, 1), BoardedOn(2, 6, 1) + 95, 0}, // the same day
      {BoardedOn(1, 1, 2), BoardedOn(1, 1, 1), -1},     // after now
      {BoardedOn(3, 1, 1), BoardedOn(2, 12, 30), -1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(DaysBoarded(c.boarded, c.now), c.days) << c.boarded << " " << c.now;
}

TEST_F(BoardedPets, TheMessageStoresThePetsAndOpensTheWindowAtTheFirst) {
  Bytes b;
  b.u8(12).u8(3);
  Record(b, 52001, "阿黄", 20, 10, 0, static_cast<int32_t>(BoardedOn(0, 3, 12)));
  Record(b, 52002, "小黑", 55, 70, 1, 0);
  Record(b, 52004, "花花", 1, 1, 0, 0);
  ASSERT_TRUE(Dispatch(183, b));
  const TRolePet &first = zu_Role->Pets[1];
  EXPECT_EQ(first.Name, "阿黄");
  EXPECT_EQ(first.BoardingTime, static_cast<int32_t>(BoardedOn(0, 3, 12)));
  EXPECT_EQ(first.Present, 1);
  EXPECT_EQ(first.Emotion, 3); // mood 10: angry
  EXPECT_EQ(zu_Role->Pets[2].Health, 1);
  ASSERT_NE(ty_PetListForm, nullptr);
  Tty_PetListForm &w = *ty_PetListForm;
  EXPECT_EQ(w.Page, 1);
  EXPECT_EQ(w.Count, 3);
  EXPECT_EQ(w.FigureId, Tzu_Role::PetSpeciesToFigure(52001));
  for (int i = 0; i < 4; ++i)
    w.NextClick();
  EXPECT_EQ(w.Page, 3); // stops at 3/3
  EXPECT_EQ(w.FigureId, Tzu_Role::PetSpeciesToFigure(52004));
  w.PrevClick();
  EXPECT_EQ(w.Page, 2);

  // Sub-code 22 stores the pets without opening; a count of 0 changes
  // nothing. More records than the five slots are not read.
  zu_MenuHandler->UnregisterForm(ty_PetListForm);
  delete ty_PetListForm;
  Bytes more;
  more.u8(22).u8(7);
  for (int k = 0; k < 7; ++k)
    Record(more, 52003, "甲", 5, 5, 0, 0);
  ASSERT_TRUE(Dispatch(183, more));
  EXPECT_EQ(ty_PetListForm, nullptr);
  EXPECT_EQ(zu_Role->Pets[5].Name, "甲");
  ASSERT_TRUE(Dispatch(183, Bytes().u8(12).u8(0)));
  EXPECT_EQ(ty_PetListForm, nullptr);
}

TEST_F(BoardedPets, TheFeeAndTheGainsFollowTheDaysBoarded) {
  OpenBoardedPets();
  Tty_PetListForm &w = *ty_PetListForm;
  TRolePet &pet = zu_Role->Pets[1];
  pet.BoardingTime = static_cast<int32_t>(BoardedOn(0, 3, 12));
  struct Case {
    uint32_t now;
    uint8_t tameness, mood;
    int32_t fee, shownTameness, shownMood;
    uint8_t emotion;
  };
  const Case cases[] = {
      {BoardedOn(0, 4, 2), 20, 10, 200, 40, 30, 4},  // 20 days
      {BoardedOn(0, 5, 12), 20, 10, 600, 50, 65, 0}, // 60 days: capped
      {BoardedOn(0, 5, 12), 55, 10, 600, 55, 65, 0}, // above 49: as stored
      {BoardedOn(0, 3, 22), 20, 10, 100, 30, 20, 3}, // 10 days: mood 20, angry
      {BoardedOn(0, 4, 12), 20, 10, 300, 50, 40, 4}, // 30 days: mood 40, sad
      {BoardedOn(0, 3, 11), 20, 10, -1, 20, 10, 3},  // boarded "after" now
  };
  for (const Case &c : cases) {
    GameKe = c.now;
    pet.Tameness = c.tameness;
    pet.Mood = c.mood;
    EXPECT_EQ(w.ClaimFee(), c.fee) << c.now;
    EXPECT_EQ(w.ShownTameness(), c.shownTameness) << c.now;
    EXPECT_EQ(w.ShownMood(), c.shownMood) << c.now;
    EXPECT_EQ(PetEmotionFromMood(w.ShownMood()), c.emotion) << c.now;
  }
}

TEST_F(BoardedPets, TheClaimSendsTheShownSlotWhenTheMoneySuffices) {
  zu_Role->Pets[1].BoardingTime = static_cast<int32_t>(BoardedOn(0, 3, 12));
  GameKe = BoardedOn(0, 4, 2); // 20 days: 200
  struct Case {
    uint32_t money;
    bool sent;
  };
  const Case cases[] = {{200, true}, {199, false}};
  for (const Case &c : cases) {
    OpenBoardedPets();
    zu_Role->Money = c.money;
    zu_Commute->ClearQueues();
    ty_PetListForm->ClaimClick();
    const auto sent = Queued();
    if (c.sent) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], Request151({11, 1}));
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(LastSystem(), "银两不足,无法领取Q宝");
    }
  }
  // A boarding time after now claims without a money check.
  GameKe = BoardedOn(0, 3, 1);
  zu_Role->Money = 0;
  OpenBoardedPets();
  zu_Commute->ClearQueues();
  ty_PetListForm->ClaimClick();
  EXPECT_EQ(Queued().size(), 1u);
}

} // namespace
