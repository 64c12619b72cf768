// Followers: the kind table, the escort formation, the walk behind the owner
// at the owner's speed + 20 and the lines a passenger says.
#include <set>

#include "base/pascal_random.h"
#include "features/pets/tty_mercenaryform.h"
#include "world/people/zu_car.h"
#include "world_fixture.h"

namespace zu::test {
namespace {

// Tests Tzu_Car, the one class behind carts, mercenaries, passengers and other followers. SetKind
// derives category, figure and name from a number; FormationPlace and FormationOffset choose a
// spot around the owner's destination; WalkAfter starts the walk there and Update moves the
// follower by the time passed. Time stands still until a test raises zu_NowTime, so distances come
// out exact. Tests of spoken lines set RandSeed first, which makes the random picks of PickLine
// repeat in every run.
class FollowerTest : public WorldTest {};

// One row of expected SetKind results; kind is printed on failure to tell the rows apart.
struct KindCase {
  uint32_t kind;
  int32_t category;
  int32_t figure;
  const char *name;
};

TEST_F(FollowerTest, KindGivesCategoryFigureAndName) {
  const KindCase cases[] = {
      {43003, 7, 10215, ""},
      {47037, 1, 42101, "到江南的镖车"},
      {47049, 1, 42101, "到江南的镖车队"},
      {47061, 2, 42102, "到江南的镖车大队"},
      {47161, 2, 42102, "到江南的镖车大队"},
      {47085, 0, 42101, "从江南到塞北的贵重镖车大队"},
      {51019, 3, 10517, "少妇"},
      {51305, 4, 10382, "富豪"},
      {51501, 5, 10398, "官绅"},
      {51290, 6, 10398, "有钱官绅"},
      {12345, 0, 0, ""},
      // An NPC kind the NPC table does not hold.
      {59000, 9, -1, ""},
  };
  for (const KindCase &c : cases) {
    Tzu_Car car(own);
    // A value other than -1 beforehand, so that the check below proves SetKind resets the colour.
    car.NameColour = 5;
    car.SetKind(c.kind);
    EXPECT_EQ(car.Category, c.category) << c.kind;
    EXPECT_EQ(car.Figure, c.figure) << c.kind;
    EXPECT_EQ(car.Name, c.name) << c.kind;
    EXPECT_EQ(car.NameColour, -1) << c.kind;
  }
}

TEST_F(FollowerTest, CartAndMercenaryTakeTheirPlacesBehindTheDestination) {
  zu_SceneCtrl->Kind = 1;
  own->Facing = 4;
  own->AttachEscortCart(47037);
  // Both followers are attached before either walks, because a place depends on how many share the
  // formation.
  own->AttachMercenary(43001, "阿福");
  own->EscortCart->WalkAfter(1000, 1000);
  own->Mercenary->WalkAfter(1000, 1000);
  // (22, -38) and (-22, -38) from the destination; the snap to a free cell
  // never keeps the point's own cell and takes the first of ring 1, the
  // cell up and left (20-pixel cells).
  EXPECT_EQ(own->EscortCart->DestX, 1022 - 20);
  EXPECT_EQ(own->EscortCart->DestY, 962 - 20);
  EXPECT_EQ(own->Mercenary->DestX, 978 - 20);
  EXPECT_EQ(own->Mercenary->DestY, 962 - 20);
  EXPECT_EQ(own->EscortCart->Walking, 1);
}

TEST_F(FollowerTest, FourFollowersWalkToTheDestinationItself) {
  zu_SceneCtrl->Kind = 2; // no snapping to cells
  own->Facing = 4;
  own->AttachEscortCart(47037);
  own->AttachMercenary(43001, "阿福");
  own->AttachExtraFollower(10119);
  own->MountHorse(1);
  int32_t n = 0, p = 0;
  own->ExtraFollower->FormationPlace(n, p);
  EXPECT_EQ(n, 4);
  // Places count from 0, so the extra follower is third of the four.
  EXPECT_EQ(p, 2);
  // Nonzero on purpose: the zeros below must be written by FormationOffset, not left over.
  int32_t dx = 1, dy = 1;
  Tzu_Car::FormationOffset(1, 4, 4, 2, dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

// Offsets point away from the facing, with y growing downwards: facing 0 puts a lone follower 34
// below, facing 2 puts it 46 to the right. The kind column is a small number here, not the
// five-digit one SetKind takes, and kind 2 gives no offset even to a single follower.
TEST_F(FollowerTest, FormationTablesByKind) {
  struct Case {
    int32_t kind, facing, n, p, dx, dy;
  } cases[] = {
      {0, 0, 1, 0, 0, 34},   {0, 6, 3, 2, -28, 18}, {1, 3, 2, 0, 42, -16},
      {6, 7, 3, 1, -30, 30}, {8, 2, 1, 0, 46, 0},   {2, 0, 1, 0, 0, 0},
  };
  for (const Case &c : cases) {
    int32_t dx = 0, dy = 0;
    Tzu_Car::FormationOffset(c.kind, static_cast<uint8_t>(c.facing), c.n, c.p, dx, dy);
    EXPECT_EQ(dx, c.dx) << c.kind << "/" << c.facing;
    EXPECT_EQ(dy, c.dy) << c.kind << "/" << c.facing;
  }
}

TEST_F(FollowerTest, WalksAtTheOwnersSpeedPlusTwenty) {
  zu_SceneCtrl->Kind = 2;
  Tzu_Car car(own);
  car.SetKind(47037);
  car.PlaceAt(400, 300);
  car.WalkAfter(700, 300);
  zu_NowTime += 1000;
  car.Update();
  // 280 pixels per 2 s while the owner walks 260.
  EXPECT_EQ(car.X, 540);
  // Three seconds at 140 pixels per second would reach 820, so the walk is held at its destination
  // of 700 and ends.
  zu_NowTime += 2000;
  car.Update();
  EXPECT_EQ(car.X, 700);
  EXPECT_EQ(car.Walking, 0);
}

TEST_F(FollowerTest, AFollowerAheadOfItsStepReBasesInsteadOfSteppingBack) {
  Tzu_Car car(own);
  // Set by hand to put the follower 200 pixels past the start of its step. After 100 ms the step
  // would place it at 414, behind where it stands, so Update keeps 600 and restarts the step from
  // there.
  car.X = 600;
  car.Y = 300;
  car.StepStartX = 400;
  car.StepStartY = 300;
  car.DestX = 700;
  car.DestY = 300;
  car.StepStartTime = zu_NowTime;
  car.Walking = 1;
  zu_NowTime += 100;
  car.Update();
  EXPECT_EQ(car.X, 600);
  EXPECT_EQ(car.StepStartX, 600);
  EXPECT_EQ(car.StepStartTime, zu_NowTime);
  zu_NowTime += 500;
  car.Update();
  // 500 ms at 140 pixels per second add 70 to the new start of 600.
  EXPECT_EQ(car.X, 670);
}

TEST_F(FollowerTest, AFarDestinationIsJumpedTo) {
  Tzu_Car car(own);
  car.PlaceAt(100, 100);
  car.DestX = 3100;
  car.Walking = 1;
  // A gap of 3000 pixels is closed in a single Update, without walking it.
  car.Update();
  EXPECT_EQ(car.X, 3100);
  EXPECT_EQ(car.Walking, 0);
}

TEST_F(FollowerTest, TheBubbleGoesAfterTwoSeconds) {
  Tzu_Car car(own);
  car.Say("今天天气真好！");
  EXPECT_EQ(car.BubbleOffsetX, -83);
  EXPECT_EQ(car.BubbleOffsetY, -118);
  // The limit is exclusive: at exactly 2000 ms the bubble still shows, and one more millisecond
  // removes it.
  zu_NowTime += 2000;
  car.Update();
  EXPECT_EQ(car.BubbleShown, 1);
  zu_NowTime += 1;
  car.Update();
  EXPECT_EQ(car.BubbleShown, 0);
  EXPECT_TRUE(car.BubbleText.empty());
}

// The own passenger whose escort item is in state 2 is in a hurry.
TEST_F(FollowerTest, TheOwnPassengerInAHurryAsksHowLongItTakes) {
  constexpr uint32_t kind = 51022; // destination 0, comes from destination 1
  own->AttachEscortCart(kind);
  zu_Role->Bags[3][0].ItemId = kind;
  zu_Role->Bags[3][0].State = 2;
  // The count decides how much of the bag is searched; an item beyond it is not seen, which the
  // end of this test relies on.
  zu_Role->UsedCount[3] = 1;
  RandSeed = 7;
  std::set<std::string> lines;
  int32_t asking = 0;
  for (int i = 0; i < 900; ++i) {
    const std::string line = own->EscortCart->PickLine();
    lines.insert(line);
    if (line == "还有多久到江南？我有要紧事啊")
      ++asking;
  }
  const std::set<std::string> expected = {"",
                                          "还有多久到江南？我有要紧事啊",
                                          "我来自塞北",
                                          "今天天气真好！",
                                          "你看起来很强的样子，值得人信赖",
                                          "走得好累啊，真想休息一下",
                                          "真想早点到达目的地"};
  // Comparing whole sets catches a missing line as well as an unexpected one; the empty entry is
  // the passenger staying silent.
  EXPECT_EQ(lines, expected);
  // The bounds surround 300, a third of the 900 draws.
  EXPECT_GT(asking, 200);
  EXPECT_LT(asking, 400);
  // Without the item the asking line is not said.
  zu_Role->UsedCount[3] = 0;
  for (int i = 0; i < 90; ++i)
    EXPECT_EQ(own->EscortCart->PickLine().find("还有多久"), std::string::npos);
}

TEST_F(FollowerTest, AnothersMercenarySaysWhoseBodyguardItIs) {
  Tzu_Man &other = Other(200002, 600, 300);
  // The name goes into the mercenary's line, so the owner needs one before the lines are drawn.
  other.SetName("张三");
  other.AttachMercenary(43002, "阿福");
  RandSeed = 11;
  std::set<std::string> lines;
  for (int i = 0; i < 200; ++i)
    lines.insert(other.Mercenary->PickLine());
  EXPECT_TRUE(lines.count("我是张三的保镖"));
  // Unlike the passenger above, this mercenary says something at every draw.
  EXPECT_FALSE(lines.count(""));
}

// An attached mercenary is not enough: with 0 selected, the command returns without creating the
// form.
TEST_F(FollowerTest, TheMercenaryCommandNeedsASelectedMercenary) {
  own->AttachMercenary(43001, "阿福");
  zu_Role->SelectedMercenary = 0;
  own->Mercenary->OpenMercenaryCommand();
  EXPECT_EQ(ty_MercenaryForm, nullptr);
}

// Kind is assigned directly, as the answer depends on it alone. The pairs 47084/47085,
// 47146/47147, 51050/51051 and 51296/51297 sit on either side of a range's edge.
TEST_F(FollowerTest, ValuableEscorts) {
  Tzu_Car car(own);
  for (uint32_t k : {47085u, 47090u, 47147u, 47161u, 51051u, 51283u, 51296u}) {
    car.Kind = k;
    EXPECT_TRUE(car.IsValuableEscort()) << k;
  }
  for (uint32_t k : {47084u, 47146u, 51050u, 51297u}) {
    car.Kind = k;
    EXPECT_FALSE(car.IsValuableEscort()) << k;
  }
}

} // namespace
} // namespace zu::test
