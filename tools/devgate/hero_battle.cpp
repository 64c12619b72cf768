// A hero battle: for accounts starting with "herobattle" the gateway, once
// the client has answered the town's scene-ready message, seats the
// player and a team mate (message 252: the seat lists, then the roster that
// starts the battle on the first hero-battle map), gives both heroes their
// action interval and move range (213) and the own hero the go-ahead of its
// turn (252/40), an item and gold, moves the mate, lets it cast, brings in
// the first building and hits it, and lays an item on the ground. It
// answers the hero requests 209: using an item (sub-code 6) spends one,
// buying (3) puts the bought item into the first free slot and takes its
// price, a move (9) is walked by the client, whose report of the hero's
// arrival (12) brings the next go-ahead; after the first walk the mate
// brings the building down and the battle ends with the player back in
// the town.
// Accounts starting with "herofort" are first set down on the first
// hero-battle map, the governor's fort (scene 17001), and fight there: the
// mate's mark stands on the minimap, the fort's mansion reports its life
// (38), a skill leaves an area effect (31), and the own hero steps onto the
// shop spot, which opens the shop.
// Accounts starting with "heroport" are set down on a lot of the hero
// field (scene 17164) and the battle starts there with the own hero beside
// a column of the lot's teleport cells. The hero's arrival on a teleport
// cell takes it out of the battle on this lot (230) and onto the
// neighbouring lot (17165, message 8), where the server returns it to the
// battle (252/42) on the cell beside that lot's own teleport cells and
// gives it its next turn; a teleport cell there leads back. A walk on the
// second lot to any other cell ends the battle as above.
#include <string>

#include "base/le.h"
#include "base/pstring.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "mkdata/hero_battle.h"

namespace devgate {

namespace {

constexpr int32_t kMateId = 10077;
constexpr int32_t kBuildingId = 100000000 + 5 * 100000 + 60328;
constexpr uint16_t kPotion = 20001;
// The heroes' action interval (ms per gauge point: a full gauge of 43
// points in under a second) and how many cells they walk in a turn.
constexpr uint8_t kHeroInterval = 20;
constexpr uint8_t kHeroMoveRange = 4;

struct HeroState {
  bool planned = false;
  bool travelled = false;
  bool moving = false;  // a move of the own hero under way
  bool porting = false; // on the way to the other lot of the hero field
  bool ported = false;  // has been on the other lot
  bool won = false;
  int32_t gold = 800;
  uint16_t items[7] = {0, kPotion, 0, 0, 0, 0, 0};
  uint8_t counts[7] = {0, 3, 0, 0, 0, 0, 0};
};

std::string Status(uint8_t level, uint8_t hero, uint8_t camp, int32_t gold, uint8_t points) {
  std::string b(48, '\0');
  b[0] = static_cast<char>(level);
  b[1] = static_cast<char>(hero);
  b[2] = static_cast<char>(camp);
  b[3] = 4;
  const uint16_t values[7] = {38, 52, 6, 22, 18, 15, 0};
  for (int k = 0; k < 7; ++k)
    zu::SetU16LE(b.data() + 8 + 2 * k, values[k]);
  zu::SetU16LE(b.data() + 20, 6); // damage bonus
  zu::SetU32LE(b.data() + 30, 450);
  zu::SetU32LE(b.data() + 34, 1000);
  zu::SetU32LE(b.data() + 38, static_cast<uint32_t>(gold));
  b[42] = 1; // skill 1 learnt
  b[43] = 1; // skill 2 learnt
  b[47] = static_cast<char>(points);
  return b;
}

std::string Bars(int32_t life, int32_t maxLife, int32_t mana, int32_t maxMana) {
  return I32(life) + I32(maxLife) + I32(mana) + I32(maxMana);
}

void SendSlot(Session &s, int slot) {
  HeroState &h = s.State<HeroState>();
  s.Send(252, U8(26) + I32(s.roleId) + U8(static_cast<uint8_t>(slot)) + U16(h.items[slot]) + U8(h.counts[slot]));
}

// The hero field's two lots: the cell where a hero coming from the other
// lot returns to the battle, and the blocks of teleport cells (rows r1-r2,
// columns c1-c2) that lead to the other lot. The team mate stays behind on
// the first lot.
struct HeroLot {
  int32_t scene;
  uint16_t arrivalRow, arrivalCol;
  struct Cells {
    uint16_t r1, r2, c1, c2;
  } teleports[2];
};
constexpr HeroLot kHeroLots[2] = {
    {zu::mkdata::kHeroPortScene, 40, 41, {{37, 39, 43, 43}, {20, 21, 29, 31}}},
    {zu::mkdata::kHeroPortNextScene, 38, 45, {{35, 37, 46, 47}, {45, 45, 34, 37}}},
};

const HeroLot *LotOf(int32_t scene) {
  for (const HeroLot &lot : kHeroLots)
    if (lot.scene == scene)
      return &lot;
  return nullptr;
}

bool IsLotTeleport(const HeroLot &lot, uint16_t row, uint16_t col) {
  for (const HeroLot::Cells &c : lot.teleports)
    if (row >= c.r1 && row <= c.r2 && col >= c.c1 && col <= c.c2)
      return true;
  return false;
}

// The battle starts on the first hero-battle map (mode 1) or on the own
// scene (mode 2) with the own hero on the given cell.
void StartHeroBattle(Session &s, uint8_t mode = 1, uint16_t row = 42, uint16_t col = 40, uint16_t mateRow = 41,
                     uint16_t mateCol = 42) {
  HeroState &h = s.State<HeroState>();
  s.Log("hero battle");
  // Seats 1 and 2: the player with hero 2, the mate with hero 5.
  s.Send(252, U8(3) + U8(3) + U8(2) + I32(s.roleId) + U8(2) + I32(kMateId) + U8(5) + U8(0));
  s.Send(252, U8(4) + U8(mode) + I32(s.roleId) + Status(3, 2, 1, h.gold, 1) + Bars(420, 600, 90, 150) + U16(row) +
                  U16(col) + I32(0) + I32(kMateId) + Status(2, 5, 1, 300, 0) + Bars(380, 500, 60, 100) + U16(mateRow) +
                  U16(mateCol) + I32(0));
  // Every hero's action interval (ms per gauge point) and move range (213),
  // then the go-ahead of the own hero's first turn: the battle is a
  // synchronised one, whose own commands wait on the server.
  s.Send(213, U16(2) + I32(s.roleId) + U8(kHeroInterval) + U8(kHeroMoveRange) + I32(kMateId) + U8(kHeroInterval) +
                  U8(kHeroMoveRange));
  s.Send(252, U8(40));
  SendSlot(s, 1);
}

void BringTheMateAndBuilding(Session &s) {
  // The mate walks, casts at a cell, the first building stands on the
  // field and is hit, and an item lies on the ground.
  s.Send(252, U8(22) + I32(kMateId) + U16(41) + U16(42) + U16(40) + U16(43));
  s.Send(252, U8(24) + I32(kMateId) + U16(4083) + U16(38) + U16(44) + U16(38) + U16(44));
  std::string building = U8(35) + I32(kBuildingId) + U8(2) + U8(38) + U8(41) + U8(0) + U8(0) + U8(3) + I32(0);
  building += I32(3000) + I32(0) + I32(3000) + std::string(8, '\0');
  s.Send(252, building);
  s.Send(252, U8(8) + I32(kBuildingId) + I32(2100));
  s.Send(252, U8(27) + U16(kPotion) + U16(43) + U16(39) + U8(1));
}

// The fort's part of the battle: the mate's minimap mark, the life of all
// buildings (the mansion hit down to half), an area effect of the mate's
// skill, and the own hero on the shop spot before the mansion.
void FightAtTheFort(Session &s) {
  s.Log("hero battle at the fort");
  s.Send(252, U8(44) + I32(kMateId) + U16(60) + U16(62) + U8(1));
  s.Send(252, U8(38) + I32(kBuildingId) + I32(1500) + I32(0) + I32(3000) + std::string(8, '\0'));
  s.Send(252, U8(31) + U16(40) + U16(44) + U16(4102) + U8(2));
  s.Send(252, U8(22) + I32(s.roleId) + U16(42) + U16(40) + U16(74) + U16(45));
}

// Once the own hero has walked, the battle is won: the mate strikes the
// building (33), which falls (8) and leaves the field (30); the server says
// so, takes the own hero out of the battle (230) and sets the player down
// in the town again (8, 49), which gives the control bar back. The move to
// the town goes out with the leave: the client ends the battle on the
// leave and stands in the town at once, but only the map change frees the
// hero panel, which would otherwise stand over the town until it came.
// On the hero field no building stands: the server only says the battle is
// won.
void WinTheBattle(Session &s) {
  s.Log("hero battle won");
  if (Starts(s, "heroport")) {
    s.SendAfter(1000, 20, std::string(1, '\x03') + "你方赢得了英雄之战");
  } else {
    s.SendAfter(1500, 252, U8(33) + I32(kMateId) + U16(38) + U16(41) + U8(1));
    s.SendAfter(2100, 252, U8(8) + I32(kBuildingId) + I32(0));
    s.SendAfter(2700, 252, U8(30) + I32(kBuildingId));
    s.SendAfter(3000, 20, std::string(1, '\x03') + "总督府已被攻破，你方赢得了英雄之战");
  }
  const std::string change = SceneChange(kSampleTownScene, kSampleTownX, kSampleTownY);
  s.After(4000, [change](Session &session) {
    session.Send(230, I32(session.roleId));
    session.Send(8, change);
    session.Send(49, "");
  });
}

void ToTheFort(Session &s) {
  const std::string change =
      SceneChange(zu::mkdata::kHeroFortScene, zu::mkdata::kHeroFortArrivalX, zu::mkdata::kHeroFortArrivalY);
  s.Log("to the fort");
  s.Send(8, change);
  s.Send(49, "");
}

// The hero's arrival on a teleport cell of a lot: it leaves the battle
// there and goes to the other lot, where it returns to the battle once that
// scene stands.
void TeleportToTheOtherLot(Session &s, const HeroLot &from) {
  const HeroLot &to = &from == &kHeroLots[0] ? kHeroLots[1] : kHeroLots[0];
  s.State<HeroState>().porting = true;
  s.State<HeroState>().ported = true;
  s.Log("hero teleports to " + std::to_string(to.scene));
  s.Send(230, I32(s.roleId));
  SendSceneChange(s, to.scene, zu::mkdata::kHeroPortArrivalX, zu::mkdata::kHeroPortArrivalY);
}

void ReturnOnTheLot(Session &s, const HeroLot &lot) {
  s.State<HeroState>().porting = false;
  s.Log("hero returns on " + std::to_string(lot.scene) + " at " + std::to_string(lot.arrivalRow) + " " +
        std::to_string(lot.arrivalCol));
  s.Send(252, U8(42) + U16(lot.arrivalRow) + U16(lot.arrivalCol) + U8(0));
  // The battle on this lot has the hero anew: its action interval and move
  // range, then the go-ahead of its turn.
  s.Send(213, U16(1) + I32(s.roleId) + U8(kHeroInterval) + U8(kHeroMoveRange));
  s.Send(252, U8(40));
}

void ToTheLot(Session &s) {
  s.Log("to the hero field");
  SendSceneChange(s, zu::mkdata::kHeroPortScene, zu::mkdata::kHeroPortArrivalX, zu::mkdata::kHeroPortArrivalY);
}

bool HeroAccount(const Session &s) { return Starts(s, "herobattle") || Starts(s, "herofort") || Starts(s, "heroport"); }

} // namespace

DEVGATE_FEATURE(HeroBattle) {
  OnSceneReadyAnswered([](Session &s) {
    HeroState &state = s.State<HeroState>();
    if (!HeroAccount(s))
      return;
    if (Starts(s, "heroport")) {
      const HeroLot *lot = LotOf(s.scene);
      if (!state.travelled) {
        state.travelled = true;
        ToTheLot(s);
      } else if (lot && !state.planned) {
        state.planned = true;
        // The mate stands a few cells left of the own hero, clear of its
        // figure and of the teleport cells on its right.
        StartHeroBattle(s, 2, lot->arrivalRow, lot->arrivalCol, lot->arrivalRow + 2, lot->arrivalCol - 3);
      } else if (lot && state.porting) {
        ReturnOnTheLot(s, *lot);
      }
      return;
    }
    if (state.planned)
      return;
    const bool fort = Starts(s, "herofort");
    if (fort && !state.travelled) {
      state.travelled = true;
      ToTheFort(s);
      return;
    }
    if (fort && s.scene != zu::mkdata::kHeroFortScene)
      return;
    state.planned = true;
    StartHeroBattle(s);
    BringTheMateAndBuilding(s);
    if (fort)
      FightAtTheFort(s);
  });
  OnRequest(209, [](Session &s, Request &r) {
    if (!HeroAccount(s))
      return false;
    HeroState &h = s.State<HeroState>();
    const std::string &b = r.bytes;
    if (r.sub == 6 && b.size() >= 9) {
      const uint8_t slot = static_cast<uint8_t>(b[2]);
      if (slot >= 1 && slot <= 6 && h.counts[slot] > 0) {
        if (--h.counts[slot] == 0)
          h.items[slot] = 0;
        SendSlot(s, slot);
      }
      return true;
    }
    if (r.sub == 3 && b.size() >= 4) {
      const uint16_t item = zu::GetU16LE(b.data() + 2);
      for (int slot = 1; slot <= 6; ++slot)
        if (h.items[slot] == 0) {
          h.items[slot] = item;
          h.counts[slot] = 1;
          h.gold -= 50;
          SendSlot(s, slot);
          s.Send(252, U8(10) + I32(s.roleId) + I32(h.gold));
          break;
        }
      return true;
    }
    if (r.sub == 9 && b.size() >= 11 && static_cast<int32_t>(zu::GetU32LE(b.data() + 2)) == s.roleId) {
      // The own hero's move, granted by the last go-ahead: the hero walks
      // to the cell on its client.
      h.moving = true;
      s.Log("hero moves to " + std::to_string(zu::GetU16LE(b.data() + 6)) + " " +
            std::to_string(zu::GetU16LE(b.data() + 8)));
      return true;
    }
    if (r.sub == 12) {
      // The hero stands on its cell: the go-ahead of its next turn; the
      // first walk wins the battle. On the hero field a teleport cell takes
      // it to the other lot instead.
      if (h.moving && b.size() >= 6) {
        h.moving = false;
        const uint16_t row = zu::GetU16LE(b.data() + 2), col = zu::GetU16LE(b.data() + 4);
        s.Log("hero stands on " + std::to_string(row) + " " + std::to_string(col));
        const HeroLot *lot = Starts(s, "heroport") ? LotOf(s.scene) : nullptr;
        if (lot && IsLotTeleport(*lot, row, col)) {
          TeleportToTheOtherLot(s, *lot);
          return true;
        }
        s.Send(252, U8(40));
        // On the hero field the battle goes on until the hero has been on
        // the other lot.
        if (!h.won && (h.ported || !Starts(s, "heroport"))) {
          h.won = true;
          WinTheBattle(s);
        }
      }
      return true;
    }
    return r.sub == 5 || r.sub == 11 || r.sub == 13;
  });
}

} // namespace devgate
