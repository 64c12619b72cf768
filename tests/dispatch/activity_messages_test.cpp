// The activity message 169: the horse race's entrants (78) fill the start
// line and take the fee, its start (80) sets the route and sends the riders
// off, 183 keeps the two guardian gods, and 211 still brings a burst of
// items. Whatever the server's lengths
// and routes, nothing is read past the message and nothing half applied.
#include "world/thob_gushitem.h"
#include "world_messages_fixture.h"

namespace zu::test {
namespace {

constexpr int32_t kRider = 100000000 + 10002;

class ActivityMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    Fresh();
  }
  // The own role after an earlier race.
  void Fresh() {
    Tzu_Role &r = *zu_Role;
    r.Money = 1000;
    r.AspectRow = 3;
    r.AspectIndex = 9;
    r.SpriteSpread = 200;
    for (long k = 0; k < 7; ++k)
      r.EffectSprites[k] = {555, 5, 5};
    r.SpritesShown = 0;
    r.RouteRunning = 0;
  }
  void TearDown() override {
    Hob_GushItemMrg.reset();
    WorldMessagesTest::TearDown();
  }
  // 169 with sub-code 78 and `n` entrants: rider k is kRider + k with the
  // bytes k and 2k.
  static std::string Entrants(int n) {
    Bytes b;
    b.u8(78);
    for (int k = 0; k < n; ++k)
      b.i32(kRider + k).u8(k).u8(2 * k);
    return b;
  }
};

TEST_F(ActivityMessages, EntrantsFillTheStartLineAndTakeTheFee) {
  struct Case {
    const char *what;
    int listed;
    uint32_t money, moneyAfter;
  } cases[] = {
      {"a full line", 7, 1000, 700},
      {"two entrants: the other places are emptied", 2, 300, 0},
      {"nobody: an empty line, the fee all the same", 0, 1000, 700},
      {"nine entrants: the line has seven places", 9, 1000, 700},
      {"too little money: the fee is not taken", 7, 299, 299},
  };
  for (const Case &c : cases) {
    Fresh();
    zu_Role->Money = c.money;
    EXPECT_TRUE(Dispatch(169, Entrants(c.listed))) << c.what;
    for (int k = 0; k < 7; ++k) {
      const TRoleEffectSprite &e = zu_Role->EffectSprites[k];
      const bool listed = k < c.listed;
      EXPECT_EQ(e.SpriteId, listed ? kRider + k : 0) << c.what << ", place " << k;
      EXPECT_EQ(e.Param1, listed ? k : 0) << c.what << ", place " << k;
      EXPECT_EQ(e.Param2, listed ? 2 * k : 0) << c.what << ", place " << k;
    }
    EXPECT_EQ(zu_Role->AspectIndex, 1) << c.what;
    EXPECT_EQ(zu_Role->SpriteSpread, 0) << c.what;
    EXPECT_EQ(zu_Role->Money, c.moneyAfter) << c.what;
    EXPECT_EQ(zu_Role->AspectRow, 3) << c.what << ": the route waits for the start";
  }
}

TEST_F(ActivityMessages, ACutEntrantListChangesNothing) {
  std::string cut = Entrants(2);
  cut.pop_back();
  EXPECT_FALSE(Dispatch(169, cut));
  EXPECT_EQ(zu_Role->EffectSprites[0].SpriteId, 555);
  EXPECT_EQ(zu_Role->EffectSprites[6].SpriteId, 555);
  EXPECT_EQ(zu_Role->Money, 1000u);
  EXPECT_EQ(zu_Role->AspectIndex, 9);
  EXPECT_EQ(zu_Role->SpriteSpread, 200);
}

TEST_F(ActivityMessages, GuardianGodsAreKeptWholeOrNotAtAll) {
  zu_StageCtrl->guardianGods = {};
  std::string gods(1, static_cast<char>(183));
  for (uint8_t kind : {2, 5}) {
    std::string r(24, '\0');
    r[0] = static_cast<char>(kind);
    r[11] = 7;
    gods += r;
  }
  EXPECT_FALSE(Dispatch(169, gods.substr(0, 40)));
  EXPECT_EQ(zu_StageCtrl->guardianGods[0][0], 0) << "a cut message changes nothing";
  EXPECT_TRUE(Dispatch(169, gods));
  EXPECT_EQ(zu_StageCtrl->guardianGods[0][0], 2);
  EXPECT_EQ(zu_StageCtrl->guardianGods[1][0], 5);
  EXPECT_EQ(zu_StageCtrl->guardianGods[1][11], 7);
  zu_StageCtrl->guardianGods = {};
}

TEST_F(ActivityMessages, TheStartSetsTheRouteOnlyForARouteOfTheCourse) {
  struct Case {
    std::string payload;
    bool read;
    uint8_t row, index, running;
  } cases[] = {
      {Bytes().u8(80).u8(1), true, 1, 1, 1}, {Bytes().u8(80).u8(4), true, 4, 1, 1},
      {Bytes().u8(80).u8(0), true, 3, 9, 0}, {Bytes().u8(80).u8(5), true, 3, 9, 0},
      {Bytes().u8(80), false, 3, 9, 0},      {Bytes().u8(77).u8(1), true, 3, 9, 0},
      {std::string(), false, 3, 9, 0},
  };
  for (const Case &c : cases) {
    Fresh();
    EXPECT_EQ(Dispatch(169, c.payload), c.read) << c.payload.size() << " bytes";
    EXPECT_EQ(zu_Role->AspectRow, c.row);
    EXPECT_EQ(zu_Role->AspectIndex, c.index);
    EXPECT_EQ(zu_Role->RouteRunning, c.running);
    EXPECT_EQ(zu_Role->SpritesShown, c.running);
    EXPECT_EQ(zu_Role->SpriteSpread, 200) << "the riders gallop off from where they stand";
  }
}

TEST_F(ActivityMessages, AnItemBurstStillFliesOntoTheGround) {
  const std::string burst = Bytes().u8(211).u8(0).u16(500).u16(300).u16(20001).u16(1).u8(0).u16(560).u16(330);
  EXPECT_TRUE(Dispatch(169, burst));
  ASSERT_NE(Hob_GushItemMrg, nullptr);
  EXPECT_EQ(Hob_GushItemMrg->UsedCount, 1);
}

} // namespace
} // namespace zu::test
