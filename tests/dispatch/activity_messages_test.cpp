// The activity message 169: the horse race's entrants (78) fill the start
// line and take the fee, its start (80) sets the route and sends the riders
// off, 183 keeps the two guardian gods, 209 brings socket records beside
// the zodiac game's answers, and 211 still brings a burst of items. Whatever the server's lengths
// and routes, nothing is read past the message and nothing half applied.
#include <bit>

#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "hud/controlbar/zu_controlform.h"
#include "world/map/thob_gushitem.h"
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

// 186 writes the hunt counter: a kind byte and a 16-bit remaining count. A
// payload too short for both, or a kind without a name on the bar, leaves
// the counter as it stood; kind 0 takes it off the bar.
TEST_F(ActivityMessages, TheHuntCounterTakesAWholeKindAndCount) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  struct Case {
    const char *what;
    std::string payload;
    bool read;
    uint8_t kind, shown;
    uint16_t remaining;
  } cases[] = {
      {"the contest's kind and a count", Bytes().u8(186).u8(3).u16(513), true, 3, 1, 513},
      {"bytes past the count are not read", Bytes().u8(186).u8(1).u16(7).u8(9), true, 1, 1, 7},
      {"kind 0 clears the counter", Bytes().u8(186).u8(0).u16(7), true, 0, 0, 0},
      {"a kind past 4", Bytes().u8(186).u8(5).u16(7), false, 2, 1, 40},
      {"the count cut to a byte", Bytes().u8(186).u8(3).u8(1), false, 2, 1, 40},
      {"no count", Bytes().u8(186).u8(3), false, 2, 1, 40},
      {"nothing after the sub-code", Bytes().u8(186), false, 2, 1, 40},
  };
  for (const Case &c : cases) {
    Tzu_ControlForm &bar = *zu_ControlForm;
    bar.HuntKind = 2;
    bar.HuntShown = 1;
    bar.HuntRemaining = 40;
    EXPECT_EQ(Dispatch(169, c.payload), c.read) << c.what;
    EXPECT_EQ(bar.HuntKind, c.kind) << c.what;
    EXPECT_EQ(bar.HuntShown, c.shown) << c.what;
    EXPECT_EQ(bar.HuntRemaining, c.remaining) << c.what;
  }
  zu_ControlForm.reset();
}

TEST_F(ActivityMessages, GuardianGodsAreCopiedWholeOrNotAtAll) {
  // One 24-byte record: kind, level, six points, experience, devotion, free
  // points, flowers, the ritual's date-time and the possession.
  auto god = [](int kind, int level, double ritual, uint32_t possession) {
    std::string r = Bytes().u8(kind).u8(level).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(70).u8(80).u8(9).u8(3).s;
    PutU64LE(r, std::bit_cast<uint64_t>(ritual));
    PutU32LE(r, possession);
    return r;
  };
  const std::string both = Bytes().u8(183).raw(god(3, 7, 46000.5, 0)).raw(god(250, 0, 0, 9)).s;
  EXPECT_TRUE(Dispatch(169, both));
  const Tzu_StageCtrl::TGuardianGod &first = zu_StageCtrl->GuardianGods[0];
  EXPECT_EQ(first.Kind, 3);
  EXPECT_EQ(first.Level, 7);
  EXPECT_EQ(first.EffectPoints, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(first.Experience, 70);
  EXPECT_EQ(first.Devotion, 80);
  EXPECT_EQ(first.FreePoints, 9);
  EXPECT_EQ(first.Flowers, 3);
  EXPECT_EQ(first.Ritual, 46000.5);
  EXPECT_TRUE(first.HasGod());
  EXPECT_FALSE(zu_StageCtrl->GuardianGods[1].HasGod()); // 249..254 name no god
  EXPECT_EQ(zu_StageCtrl->GuardianGods[1].Possession, 9u);
  // A message one byte short leaves both records as they were.
  EXPECT_TRUE(Dispatch(169, Bytes().u8(183).raw(god(1, 1, 0, 0)).raw(god(2, 2, 0, 0)).s.substr(0, 48)));
  EXPECT_EQ(zu_StageCtrl->GuardianGods[0].Kind, 3);
}

// 209 with whole 47-byte records fills the socket records, a record
// replacing the one of its key; the zodiac game's short answers still go
// to the game, and a cut record is nobody's.
TEST_F(ActivityMessages, SocketRecordsComeBesideTheZodiacGame) {
  ClearSuitEntries();
  // key, socket count at 5, the occupied marks of sockets 1..3 at 10, 14, 18
  auto socket = [](uint16_t key, uint8_t count, uint16_t first) {
    std::string r(47, '\0');
    SetU16LE(&r[0], key);
    r[5] = static_cast<char>(count);
    SetU16LE(&r[10], first);
    return r;
  };
  EXPECT_TRUE(Dispatch(169, Bytes().u8(209).raw(socket(4, 1, 0)).raw(socket(8, 2, 0)).s));
  ASSERT_EQ(FindSuitEntry(4), 1);
  ASSERT_EQ(FindSuitEntry(8), 2);
  EXPECT_EQ(zu_ItemTable->suitEntries[1].u8(5), 2);
  // The stone set into the first socket of key 4: the same record, filled.
  EXPECT_TRUE(Dispatch(169, Bytes().u8(209).raw(socket(4, 1, 61812)).s));
  EXPECT_EQ(FindSuitEntry(4), 1);
  EXPECT_EQ(zu_ItemTable->suitEntryCount, 2);
  EXPECT_EQ(zu_ItemTable->suitEntries[0].u16(10), 61812);
  // A record cut short is no record; the zodiac's pick result is the game's.
  EXPECT_TRUE(Dispatch(169, Bytes().u8(209).raw(socket(12, 1, 0).substr(0, 46)).s));
  EXPECT_EQ(FindSuitEntry(12), -1);
  EXPECT_TRUE(Dispatch(169, Bytes().u8(209).u8(1).u8(5).s));
  EXPECT_EQ(zu_ItemTable->suitEntryCount, 2);
  ClearSuitEntries();
}

} // namespace
} // namespace zu::test
