// Aboard a ship, for accounts whose name starts with "helmsman": once the
// client stands in the sample sea, the own character is the captain of a
// dragon-class ship with a mast, two gun decks and a repair room, and two
// crew members. The ship is announced with its parts, the crew, supplies,
// ammunition and wind follow, and the ship puts out. The gateway then answers
// the panel's ship commands as a server would: job allotments come back as
// the assignment, a load starts the gun's reload, an aimed shot is reported
// to the ship, anchor, sails and rowing come back as the ship's state, and a
// melee target starts the melee; the field battle that follows ends by
// taking the character back to the sea.
// "sailor" accounts who agree to board the captain's ship are taken to the
// sample sea and aboard as crew once it stands: their panel replaces the
// control bar.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "mkdata/sea_data.h"

namespace devgate {

namespace {

constexpr int32_t kMateA = 20031, kMateB = 20032, kRival = 20033;
constexpr int32_t kSailorCaptain = 20011;
// Where the captain stands; his ship's point lies a little behind him and
// to his right.
constexpr uint16_t kShipX = 1000, kShipY = 1000;
// The ships' points, behind the people on their decks. A ship's name is
// written centred over its point (two characters: 16 pixels either side),
// so nobody stands at a point: a figure's 12 pixels either side of its
// feet clear the name at 30 pixels aside, the hull's ends. The captain
// stands at one end, the deck hands together at the other, one a step in
// front of the other.
constexpr uint16_t kDeckY = 6, kAside = 30, kRivalX = 1080, kRivalY = 1060;
// The rival's speedboat is smaller: 30 pixels aside lay past its stern's
// planks, on the water. Its captain stands on the stern, a little further
// in front of the point where the stern's deck lies, his figure as drawn
// (some 20 pixels wide) just clear of the name.
constexpr uint16_t kSmallAside = 24, kSmallDeckY = 5;
constexpr uint16_t kOwnShipX = kShipX + kAside;

struct Ship {
  std::string s;
  explicit Ship(int sub) { s += static_cast<char>(sub); }
  Ship &u8(int v) {
    s += static_cast<char>(v);
    return *this;
  }
  Ship &u16(int v) {
    zu::PutU16LE(s, static_cast<uint16_t>(v));
    return *this;
  }
  Ship &i32(int32_t v) {
    zu::PutI32LE(s, v);
    return *this;
  }
  Ship &name(const std::string &t) {
    s += static_cast<char>(t.size());
    s += t;
    return *this;
  }
};

// The scene change that sets a character down at (x, y) of the sample sea.
std::string SeaPlace(uint16_t x, uint16_t y) {
  std::string m;
  zu::PutU16LE(m, static_cast<uint16_t>(zu::mkdata::kSampleSeaScene));
  zu::PutU16LE(m, x);
  zu::PutU16LE(m, y);
  m += static_cast<char>(4);
  return m;
}

struct SailorState {
  bool boarding = false; // the yes went out and the move to the sea with it
  bool aboard = false;
};

struct HelmState {
  bool atSea = false; // the move to the sea went out
  bool announced = false;
  bool meleePending = false;
  uint16_t shots = 0;
  uint8_t loadedKind = 1;
};

bool IsHelmsman(const Session &s) { return s.account.rfind("helmsman", 0) == 0; }

// Someone in sight on a deck of the sample sea (message 2): facing 4, the
// plain shape, nothing worn.
std::string SeaFigure(int32_t id, uint16_t x, uint16_t y, const char *name) {
  return Appearance(id, static_cast<uint16_t>(zu::mkdata::kSampleSeaScene), x, y, 4, name, 1, 0, 0, 0);
}

// The crew's names come with the people in sight (message 2): two deck
// hands beside the captain and the rival ship's captain, each standing on
// the deck of the ship (the ship's point lies a little behind its people,
// so they are drawn over its hull). The client marks its own ship's crew
// aboard when the ship puts out; the rival's captain is marked aboard with
// the ship message 186/82, so no name plate stands over the sea for either.
void CrewInSight(Session &s) {
  const struct {
    int32_t id;
    const char *name;
    uint16_t x;
    uint16_t y;
  } people[] = {{kMateA, "阿舵", kOwnShipX + kAside, kShipY},
                {kMateB, "小炮", kOwnShipX + kAside + 10, kShipY + 4},
                {kRival, "海狼", kRivalX - kSmallAside, kRivalY + kSmallDeckY}};
  std::string payload;
  for (const auto &p : people)
    payload += SeaFigure(p.id, p.x, p.y, p.name);
  s.Send(2, payload);
}

void AnnounceShip(Session &s) {
  HelmState &st = s.State<HelmState>();
  if (!IsHelmsman(s) || !st.atSea || st.announced)
    return;
  st.announced = true;
  CrewInSight(s);
  // The ships in sight: the own dragon-class ship and a rival speedboat
  // within a melee's reach.
  s.Send(186, Ship(60)
                  .i32(s.roleId)
                  .u8(4)
                  .name("青龙")
                  .u16(500)
                  .u16(500)
                  .u16(kOwnShipX)
                  .u16(kShipY - kDeckY)
                  .i32(kRival)
                  .u8(2)
                  .name("白鲨")
                  .u16(120)
                  .u16(120)
                  .u16(kRivalX)
                  .u16(kRivalY)
                  .s);
  s.Send(186, Ship(82).i32(kRival).u8(1).s);
  // The own ship with its parts (position, part code, durability share):
  // a mast, two gun decks, a repair room and a cabin.
  s.Send(186, Ship(30)
                  .i32(s.roleId)
                  .u8(4)
                  .name("青龙")
                  .u8(4)
                  .u8(10)
                  .u8(200)
                  .u8(1)
                  .u8(21)
                  .u8(100)
                  .u8(2)
                  .u8(20)
                  .u8(100)
                  .u8(3)
                  .u8(50)
                  .u8(60)
                  .u8(7)
                  .u8(30)
                  .u8(40)
                  .s);
  s.Send(186, Ship(31).i32(kMateA).i32(kMateB).s);
  s.Send(186, Ship(32).u8(0).i32(kMateA).u8(0).i32(kMateB).s);
  s.Send(186, Ship(76).u16(20).u16(0).u16(5).u16(0).u16(0).u16(3).s);
  s.Send(186, Ship(74).u16(800).u16(60).u8(1).u16(500).s);
  s.Send(186, Ship(61).u16(100).s);
  s.Send(186, Ship(25).u8(1).s);
}

// The request's fields after the sub-code.
std::string Fields(const Request &r) { return r.bytes.size() > 2 ? r.bytes.substr(2) : std::string(); }

bool ShipCommand(Session &s, Request &r) {
  if (s.account.rfind("sailor", 0) == 0 && r.sub == 14) {
    const std::string f = Fields(r);
    SailorState &st = s.State<SailorState>();
    if (f.size() >= 5 && f[4] == 1 && !st.boarding) {
      // The captain's ship puts out with the sailor aboard: the server takes
      // him to the sea where it sails; the ship follows once the sea stands.
      st.boarding = true;
      s.Log("ship: the sailor goes aboard 飞鱼");
      s.Send(8, SeaPlace(kShipX, kShipY));
      s.Send(49, "");
    }
    return false;
  }
  if (!IsHelmsman(s))
    return false;
  HelmState &st = s.State<HelmState>();
  const std::string f = Fields(r);
  switch (r.sub) {
  case 15: {
    // The assignment as asked: result 1 and the entries back.
    Ship answer(20);
    answer.u8(1);
    answer.s += f;
    s.Send(186, answer.s);
    return true;
  }
  case 30:
    if (f.size() >= 6) {
      st.loadedKind = static_cast<uint8_t>(f[5]);
      s.Send(186, Ship(50).u8(f[4]).u8(1).s);
    }
    return true;
  case 31:
    if (f.size() >= 11) {
      const uint8_t gun = static_cast<uint8_t>(f[4]);
      const uint16_t x = zu::GetU16LE(f.data() + 5), y = zu::GetU16LE(f.data() + 7);
      s.Send(186, Ship(51).i32(s.roleId).u8(gun).u16(++st.shots).u16(x).u16(y).u8(f[9]).u8(st.loadedKind).u8(f[10]).s);
      s.Send(186, Ship(76).u16(20).u16(0).u16(4).u16(0).u16(0).u16(3).s);
    }
    return true;
  case 33:
    if (f.size() >= 4) {
      st.meleePending = true;
      s.Send(186, Ship(80).i32(s.roleId).i32(static_cast<int32_t>(zu::GetU32LE(f.data()))).s);
    }
    return true;
  case 40:
    s.Send(186, Ship(70).u8(!f.empty() && f[0] == 1 ? 1 : 0).s);
    if (st.meleePending) {
      // The melee's field battle (asked with request 48) is short: the
      // character is back on its ship a few seconds later.
      st.meleePending = false;
      s.After(4000, [](Session &back) {
        std::string m;
        zu::PutU16LE(m, static_cast<uint16_t>(zu::mkdata::kSampleSeaScene));
        zu::PutU16LE(m, kShipX);
        zu::PutU16LE(m, kShipY);
        m += static_cast<char>(4);
        back.Send(8, m);
        back.Send(49, "");
      });
    }
    return true;
  case 41:
    s.Send(186, Ship(71).u8(!f.empty() && f[0] == 1 ? 1 : 0).s);
    return true;
  case 42:
    s.Send(186, Ship(72).u8(!f.empty() && f[0] == 1 ? 1 : 0).s);
    return true;
  default:
    return false;
  }
}

// Aboard the captain's speedboat as a crew member, once the sea stands: the
// captain on its deck, the ship under the sailor's feet, the ship with its
// part list (the crew member's panel stands in for the control bar), the
// two of its crew and the wind, and the ship puts out.
void SailorAboard(Session &s) {
  SailorState &st = s.State<SailorState>();
  if (s.account.rfind("sailor", 0) != 0 || !st.boarding || st.aboard || s.scene != zu::mkdata::kSampleSeaScene)
    return;
  st.aboard = true;
  s.Send(2, SeaFigure(kSailorCaptain, kShipX + 20, kShipY, "船长"));
  s.Send(186, Ship(30).i32(kSailorCaptain).u8(1).name("飞鱼").u8(4).u8(10).u8(150).s);
  s.Send(186, Ship(60).i32(kSailorCaptain).u8(1).name("飞鱼").u16(300).u16(300).u16(kOwnShipX).u16(kShipY - kDeckY).s);
  s.Send(186, Ship(31).i32(s.roleId).s);
  s.Send(186, Ship(82).i32(kSailorCaptain).u8(1).i32(s.roleId).u8(1).s);
  s.Send(186, Ship(61).u16(300).s);
  s.Send(186, Ship(25).u8(1).s);
}

void ToTheShip(Session &s) {
  if (!IsHelmsman(s))
    return;
  s.After(1500, [](Session &sea) {
    std::string m;
    zu::PutU16LE(m, static_cast<uint16_t>(zu::mkdata::kSampleSeaScene));
    zu::PutU16LE(m, kShipX);
    zu::PutU16LE(m, kShipY);
    m += static_cast<char>(4);
    sea.State<HelmState>().atSea = true;
    sea.Send(8, m);
    sea.Send(49, "");
  });
}

} // namespace

DEVGATE_FEATURE(ShipPanel) {
  OnWorldEntered(ToTheShip);
  // The ship is announced once the sea stands.
  OnSceneReadyAnswered(AnnounceShip);
  OnSceneReadyAnswered(SailorAboard);
  OnRequest(156, ShipCommand);
}

} // namespace devgate
