// The pet window: feeding by food and species (also far down the feed
// list), the grid's rows, the care buttons' refusals, renaming and the
// growth points window.
#include "features/pets/tty_petpointform.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "pet_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Calls the pet window's handlers directly and compares the last queued request, the last system
// line or the window's own fields. The window reads the pet from slot 1 of zu_Role, so tests
// change that slot and then act. Lists and the points window hold their own copy, which is why
// RefreshFeedList or Open must follow a change to the bag or the pet's values. PetPoints builds on
// the same set-up and opens the growth points window from the pet window.
class PetForm : public PetTest {
protected:
  void SetUp() override {
    PetTest::SetUp();
    OpenPetForm();
    ASSERT_NE(ty_PetForm, nullptr);
    form = ty_PetForm;
  }
  Tty_PetForm *form = nullptr;
};

TEST_F(PetForm, OpeningAsksForTheWindowAndLoadsThePet) {
  EXPECT_EQ(Last(), Request151({25}));
  EXPECT_EQ(form->Name, "小宝");
  EXPECT_EQ(form->Species, kSpecies);
  EXPECT_EQ(form->FigureId, Tzu_Role::PetSpeciesToFigure(kSpecies));
  EXPECT_EQ(form->GrowthPoints, 5);
}

TEST_F(PetForm, TheCommandIsRefusedWithoutAFollowingPet) {
  // This comes before the detaching, since own->Pet is null afterwards. The two states give
  // different refusals.
  own->Pet->Out = 1;
  EXPECT_EQ(PetCommandRefusal(), "Q宝外出或修行去,无法使用此指令");
  ManDetachPet(*own);
  EXPECT_EQ(PetCommandRefusal(), "目前无Q宝跟随,无法使用此指令");
}

TEST_F(PetForm, FoodIsFedGivenOrRefusedBySpecies) {
  // The food decides the request: 13 feeds and 15 gives, both with the food's id, while 14 goes
  // without one. Species matters too: 54002 is fed to 52009 but refused for 52003.
  const struct {
    uint16_t food;
    int32_t species;
    std::string sent; // empty: refused
  } cases[] = {
      {54001, 52003, Bytes().u8(151).u8(13).u16(54001)},
      {54002, 52009, Bytes().u8(151).u8(13).u16(54002)},
      {54002, 52003, ""},
      {54009, 52003, Bytes().u8(151).u8(15).u16(54009)},
      {54010, 52003, Request151({14})},
      {54015, 52018, Bytes().u8(151).u8(13).u16(54015)},
      {54008, 52002, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.food);
    zu_Role->Pets[1].Species = c.species;
    // Bag and used count are reset together, so the new food becomes entry 0 of the rebuilt list.
    zu_Role->Bags[3] = {};
    zu_Role->UsedCount[3] = 0;
    Give(c.food, 3, 0);
    form->RefreshFeedList();
    zu_Commute->ClearQueues();
    note->systemLines.clear();
    form->FeedEntry(0);
    if (c.sent.empty()) {
      EXPECT_TRUE(Queued().empty());
      EXPECT_EQ(LastSystem(), "你喂错饲料啦....");
    } else {
      EXPECT_EQ(Last(), c.sent);
    }
  }
}

TEST_F(PetForm, AFoodFarDownTheListIsTheOneFed) {
  // 300 portions of the common food, then a gift at place 300: an index
  // past 255 must still reach its own entry.
  for (int i = 0; i < 300; ++i)
    Give(54001, 1, 0);
  Give(54009, 1, 0);
  form->RefreshFeedList();
  ASSERT_EQ(form->FeedCount, 301);
  // Four foods make a row: 301 need 76 rows, and two more are added so the last one can scroll to
  // the top.
  EXPECT_EQ(form->RowCount, 76 + 2);
  zu_Commute->ClearQueues();
  // Cut to eight bits, 300 would become 44, a common food sent with 13 in place of the gift's 15.
  form->FeedEntry(300);
  EXPECT_EQ(Last(), std::string(Bytes().u8(151).u8(15).u16(54009)));
  // A place past the list feeds nothing.
  zu_Commute->ClearQueues();
  form->FeedEntry(301);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(PetForm, TheFeedGridScrollsUntilItsLastRowIsOnTop) {
  form->RefreshFeedList();
  EXPECT_EQ(form->RowCount, 2);
  form->RowDownClick();
  // An empty list still counts two rows, but there is nothing to scroll, so row and thumb stay
  // put.
  EXPECT_EQ(form->TopRow, 0);
  EXPECT_EQ(form->RowThumb->Top, 250);
  for (int i = 0; i < 12; ++i)
    Give(54001, 1, 0);
  form->RefreshFeedList();
  EXPECT_EQ(form->RowCount, 5);
  for (int i = 0; i < 5; ++i)
    form->RowDownClick();
  // Twelve foods fill three rows, so the top row stops at index 2 despite five clicks, with the
  // thumb at the end of its 58 pixel travel.
  EXPECT_EQ(form->TopRow, 2);
  EXPECT_EQ(form->RowThumb->Top, 250 + 58);
}

TEST_F(PetForm, ASickPetIgnoresScoldingAndPunishment) {
  zu_Role->Pets[1].Health = 1;
  form->ScoldClick();
  EXPECT_EQ(LastSystem(), "生病的Q宝,对你的责骂毫无反应");
  form->PunishClick();
  EXPECT_EQ(LastSystem(), "生病的Q宝,对你的处罚毫无反应");
  zu_Role->Pets[1].Health = 0;
  form->ScoldClick();
  EXPECT_EQ(Last(), Request151({17}));
  form->PunishClick();
  EXPECT_EQ(Last(), Request151({16}));
}

TEST_F(PetForm, AbandoningIsRefusedWhileThePetHoldsMoneyAndAskedOtherwise) {
  zu_Role->Pets[1].Money = 1;
  form->AbandonClick();
  EXPECT_EQ(LastSystem(), "目前Q宝还有金钱或物品,无法抛弃");
  zu_Role->Pets[1].Money = 0;
  form->AbandonClick();
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要抛弃小宝");
  // Stands in for pressing OK in the dialog; the click alone only asks.
  form->AbandonAnswered(true);
  EXPECT_EQ(Last(), Request151({12, 1}));
}

TEST_F(PetForm, ANewNameOfUpToTenBytesIsSent) {
  // Length is counted in bytes: five Chinese characters of two bytes each make exactly 10, and the
  // added letter makes 11. A refused name brings the prompt back with the reason, and cancelling
  // sends nothing.
  form->RenameEntered(true, "一二三四五");
  EXPECT_EQ(Last(), Request151({8}) + "一二三四五");
  zu_Commute->ClearQueues();
  form->RenameEntered(true, "一二三四五a");
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(zu_TextInputForm->Prompt, "名称最长五个中文字(十个英文字)!请输入新的名字");
  form->RenameEntered(true, "");
  EXPECT_EQ(zu_TextInputForm->Prompt, "名字不可为空白!请输入新的名字");
  form->RenameEntered(false, "");
  EXPECT_TRUE(Queued().empty());
}

TEST_F(PetForm, GoingOutToPlaySendsTheRequestAndDiscardsTheWindow) {
  // The window is discarded inside this call, so form must not be used afterwards; the outing flag
  // is read from the pet itself.
  form->OutingClick();
  EXPECT_EQ(Last(), Request151({35}));
  EXPECT_EQ(ty_PetForm, nullptr);
  EXPECT_EQ(own->Pet->PlayOuting, 1);
}

class PetPoints : public PetForm {
protected:
  void SetUp() override {
    PetForm::SetUp();
    form->GrowthPointsClick();
    ASSERT_NE(form->PointForm, nullptr);
    points = form->PointForm;
  }
  Tty_PetPointForm *points = nullptr;
};

TEST_F(PetPoints, PointsGoOutAndComeBackOnlyDownToTheOpeningValue) {
  for (int i = 0; i < 3; ++i)
    points->AddPoint(Tty_PetPointForm::kLearning);
  points->RemovePoint(Tty_PetPointForm::kLearning);
  points->RemovePoint(Tty_PetPointForm::kSpeed); // at its opening value
  // Learning opens at 10: three added and one taken back give 12, and 5 - 2 = 3 points are left.
  EXPECT_EQ(points->Now[0], 12);
  EXPECT_EQ(points->Now[3], 12);
  EXPECT_EQ(points->Points, 3);
  points->OkClick();
  // After 18 come pairs of value code and points added. The code is the index in Now plus one, so
  // learning is 1 and speed 4.
  EXPECT_EQ(Last(), Request151({18, 1, 2}));
  EXPECT_EQ(zu_Role->Pets[1].GrowthPoints, 3);
}

TEST_F(PetPoints, TwoValuesGoInOneRequestAndAValueAtTheLimitTakesNoMore) {
  zu_Role->Pets[1].Strength = 200;
  // Open reads the pet again; without it the window would keep the strength of 60 it opened with.
  points->Open();
  points->AddPoint(Tty_PetPointForm::kStrength);
  EXPECT_EQ(points->Now[1], 200);
  points->AddPoint(Tty_PetPointForm::kStamina);
  points->AddPoint(Tty_PetPointForm::kStamina);
  points->AddPoint(Tty_PetPointForm::kSpeed);
  points->OkClick();
  // The point refused by strength is not spent and strength gets no pair: only stamina (3) with 2
  // and speed (4) with 1 are sent.
  EXPECT_EQ(Last(), Request151({18, 3, 2, 4, 1}));
}

TEST_F(PetPoints, CancelSendsNothingAndKeepsThePetsPoints) {
  points->AddPoint(Tty_PetPointForm::kLearning);
  points->AddPoint(Tty_PetPointForm::kLearning);
  zu_Commute->ClearQueues();
  points->CancelClick();
  EXPECT_TRUE(Queued().empty());
  // Points are counted in the window and written to the pet on OK, so the slot still has all five.
  EXPECT_EQ(zu_Role->Pets[1].GrowthPoints, 5);
}

TEST_F(PetPoints, WithoutPointsOkSendsNothing) {
  zu_Role->Pets[1].GrowthPoints = 0;
  points->Open();
  points->AddPoint(Tty_PetPointForm::kLearning);
  zu_Commute->ClearQueues();
  points->OkClick();
  EXPECT_TRUE(Queued().empty());
}

} // namespace
