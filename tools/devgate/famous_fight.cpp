// The clan battle (名门之战) for every account, as the server runs it: ten
// match slots, of which the town's people hold two when the session starts
// (match 2 opened by 青衫客, who waits on side one with 镖头, 渔娘 on side
// three; match 5 opened by 药师 and already fighting). Its requests are
// 49 sub-codes 22 to 28:
// - 28 01 (the envoy's first line) lists the matches (50/31);
// - 22 opens a match for the own character (50/32), seated on side one
//   (50/34), 行者 joining side two a moment later, so that the opener can
//   start it;
// - 23 joins a match's screen (50/33), 24 takes a side (50/34: a full side
//   is refused), 25 leaves it (50/35), 26 changes the opener's battlefield
//   (50/36), 27 01 closes the opener's match (50/37) and 27 02 starts it:
//   the system line announces the fight, and its end a while later pays
//   the fighters' war gold;
// - 28 02 hires a famous fighter and 28 03 buys an item of the war-gold
//   shop, each paid in war gold (50/39, the bought piece into the bag);
//   28 06 (the envoy's fourth line) reports the war gold.
// The role-play fight's pick (155/26) is taken with a line on the system
// line. The war gold (500 to begin with) is sent once the town stands.
// Where the server's own answer is a plain line, it goes to the system line
// (message 20, kind 3).
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kFfWalker = 20001, kFfSwordsman = 20002, kFfApothecary = 20003, kFfEscortHead = 20004,
                  kFfFisherwoman = 20005;
constexpr uint16_t kFfSecondsBeforeFight = 300;
constexpr int32_t kFfStartWarGold = 500, kFfWarGoldWon = 50;
constexpr std::size_t kFfSideSeats = 8;

// The hire prices of the twenty fighters (NPCs 58000..58019), in war gold.
constexpr std::array<uint8_t, 20> kFfFighterPrices = {200, 200, 200, 200, 200, 150, 150, 200, 200, 120,
                                                      120, 120, 200, 200, 200, 150, 200, 200, 250, 150};
// The war-gold shop's eight items and their prices.
constexpr std::array<std::pair<uint16_t, uint16_t>, 8> kFfShop = {
    {{28055, 50}, {28056, 50}, {28168, 150}, {28173, 150}, {28170, 200}, {28202, 300}, {28171, 150}, {28172, 100}}};

struct FfMatch {
  int32_t opener = 0; // 0: the slot is free
  bool fighting = false;
  std::vector<std::pair<int32_t, uint8_t>> members; // id, side 1..3
  size_t OnSide(uint8_t side) const {
    return static_cast<size_t>(
        std::count_if(members.begin(), members.end(), [side](const auto &m) { return m.second == side; }));
  }
};

struct FfState {
  bool seeded = false;
  int32_t warGold = kFfStartWarGold;
  std::array<FfMatch, 11> matches; // 1..10
};

FfState &Ff(Session &s) {
  FfState &st = s.State<FfState>();
  if (!st.seeded) {
    st.seeded = true;
    st.matches[2].opener = kFfSwordsman;
    st.matches[2].members = {{kFfSwordsman, 1}, {kFfEscortHead, 1}, {kFfFisherwoman, 3}};
    st.matches[5].opener = kFfApothecary;
    st.matches[5].fighting = true;
    st.matches[5].members = {{kFfApothecary, 1}, {kFfWalker, 2}};
  }
  return st;
}

void FfLine(Session &s, const std::string &text) { s.Send(20, Notice(3, text)); }

void FfSendWarGold(Session &s) {
  std::string m(1, '\x27');
  zu::PutU16LE(m, static_cast<uint16_t>(std::clamp(Ff(s).warGold, 0, 65535)));
  s.Send(50, m);
}

// 50/31: every opened match, nine bytes each.
void FfSendMatchList(Session &s) {
  FfState &st = Ff(s);
  std::string list(1, '\x1F');
  for (uint8_t k = 1; k <= 10; ++k) {
    const FfMatch &m = st.matches[k];
    if (m.opener == 0)
      continue;
    list += static_cast<char>(k);
    zu::PutI32LE(list, m.opener);
    for (uint8_t side = 1; side <= 3; ++side)
      list += static_cast<char>(m.OnSide(side));
    list += static_cast<char>(m.fighting ? 1 : 0);
  }
  s.Send(50, list);
}

// The match (1..10) a request names, or null when it names none that is
// open.
FfMatch *FfNamed(Session &s, const Request &r) {
  const uint8_t k = Byte(r, 2);
  if (k < 1 || k > 10 || Ff(s).matches[k].opener == 0)
    return nullptr;
  return &Ff(s).matches[k];
}

void FfSeat(Session &s, uint8_t match, int32_t id, uint8_t side) {
  Ff(s).matches[match].members.emplace_back(id, side);
  std::string joined{'\x22', '\1'};
  zu::PutI32LE(joined, id);
  joined += static_cast<char>(side);
  s.Send(50, joined);
}

void FfOpen(Session &s) {
  FfState &st = Ff(s);
  for (uint8_t k = 1; k <= 10; ++k)
    if (st.matches[k].opener == s.roleId) {
      s.Send(50, std::string{'\x20', '\3'}); // one open match per opener
      return;
    }
  uint8_t k = 1;
  while (k <= 10 && st.matches[k].opener != 0)
    ++k;
  if (k > 10) {
    s.Send(50, std::string{'\x20', '\2'});
    return;
  }
  st.matches[k] = FfMatch{s.roleId, false, {}};
  s.Log("clan battle opened " + std::to_string(k));
  std::string opened{'\x20', '\1', static_cast<char>(k)};
  zu::PutU16LE(opened, kFfSecondsBeforeFight);
  s.Send(50, opened);
  // The opener stands on side one of the match.
  FfSeat(s, k, s.roleId, 1);
  // The walker takes side two a moment later, while the match still waits.
  s.After(2000, [k](Session &s2) {
    FfMatch &m = Ff(s2).matches[k];
    if (m.opener == s2.roleId && !m.fighting && m.OnSide(2) == 0)
      FfSeat(s2, k, kFfWalker, 2);
  });
}

void FfJoin(Session &s, const Request &r) {
  const uint8_t k = Byte(r, 2);
  s.Log("clan battle join " + std::to_string(k));
  FfMatch *m = FfNamed(s, r);
  if (!m) {
    FfLine(s, "此场次尚未开启");
    return;
  }
  if (m->fighting) {
    FfLine(s, "此场次已开战");
    return;
  }
  std::string screen{'\x21', static_cast<char>(k)};
  zu::PutU16LE(screen, kFfSecondsBeforeFight);
  for (const auto &[id, side] : m->members) {
    zu::PutI32LE(screen, id);
    screen += static_cast<char>(side);
  }
  s.Send(50, screen);
}

void FfTakeSide(Session &s, const Request &r) {
  const uint8_t k = Byte(r, 2), side = Byte(r, 3);
  s.Log("clan battle side " + std::to_string(side) + " of match " + std::to_string(k));
  FfMatch *m = FfNamed(s, r);
  if (!m)
    return;
  if (side < 1 || side > 3) {
    FfLine(s, "请选择欲加入的阵营");
    return;
  }
  if (m->fighting) {
    s.Send(50, std::string{'\x22', '\3'});
    return;
  }
  if (std::any_of(m->members.begin(), m->members.end(), [&s](const auto &e) { return e.first == s.roleId; }))
    return;
  if (m->OnSide(side) >= kFfSideSeats) {
    s.Send(50, std::string{'\x22', '\2'});
    return;
  }
  FfSeat(s, k, s.roleId, side);
}

void FfLeave(Session &s, const Request &r) {
  s.Log("clan battle leave " + std::to_string(Byte(r, 2)));
  FfMatch *m = FfNamed(s, r);
  if (!m)
    return;
  std::erase_if(m->members, [&s](const auto &e) { return e.first == s.roleId; });
  std::string left(1, '\x23');
  zu::PutI32LE(left, s.roleId);
  s.Send(50, left);
}

void FfField(Session &s, const Request &r) {
  FfMatch *m = FfNamed(s, r);
  const uint16_t field = Word(r, 3);
  if (!m || m->opener != s.roleId || (field != 1750 && field != 1751))
    return;
  s.Log("clan battle field " + std::to_string(field));
  std::string changed(1, '\x24');
  zu::PutU16LE(changed, field);
  s.Send(50, changed);
}

void FfCloseOrStart(Session &s, const Request &r) {
  const uint8_t k = Byte(r, 2);
  FfMatch *m = FfNamed(s, r);
  if (!m || m->opener != s.roleId)
    return;
  if (Byte(r, 3) == 1) {
    s.Log("clan battle closed " + std::to_string(k));
    *m = FfMatch{};
    s.Send(50, std::string(1, '\x25'));
    return;
  }
  if (Byte(r, 3) != 2 || m->fighting || m->OnSide(2) + m->OnSide(3) == 0)
    return;
  s.Log("clan battle started " + std::to_string(k));
  m->fighting = true;
  FfLine(s, "名门之战第" + std::to_string(k) + "场开战！");
  // The fight is the server's: it ends a while later and pays war gold to
  // every fighter, the slot free again.
  s.After(5000, [k](Session &s2) {
    FfState &st = Ff(s2);
    if (st.matches[k].opener != s2.roleId || !st.matches[k].fighting)
      return;
    st.matches[k] = FfMatch{};
    st.warGold += kFfWarGoldWon;
    FfLine(s2, "名门之战第" + std::to_string(k) + "场结束，获得战利金" + std::to_string(kFfWarGoldWon));
    FfSendWarGold(s2);
  });
}

// 28 02: the fighter NPC 58000..58019; 28 03: a shop item.
void FfPay(Session &s, const Request &r) {
  const uint8_t what = Byte(r, 2);
  const uint16_t id = Word(r, 3);
  FfState &st = Ff(s);
  int32_t price = -1;
  if (what == 2 && id >= 58000 && id <= 58019)
    price = kFfFighterPrices[id - 58000];
  if (what == 3)
    for (const auto &[item, cost] : kFfShop)
      if (item == id)
        price = cost;
  if (price < 0)
    return;
  s.Log(std::string(what == 2 ? "clan battle hire " : "clan battle buy ") + std::to_string(id));
  if (st.warGold < price) {
    FfLine(s, "战利金金额不足");
    return;
  }
  st.warGold -= price;
  FfSendWarGold(s);
  if (what == 3) {
    GiveCarried(s, id, 1);
    FfLine(s, "战利金兑换物品成功");
  } else {
    FfLine(s, "雇用名门高手成功");
  }
}

bool FfRequest(Session &s, Request &r) {
  switch (r.sub) {
  case 22:
    FfOpen(s);
    return true;
  case 23:
    if (r.bytes.size() < 3)
      return true;
    FfJoin(s, r);
    return true;
  case 24:
    if (r.bytes.size() < 4)
      return true;
    FfTakeSide(s, r);
    return true;
  case 25:
    if (r.bytes.size() < 3)
      return true;
    FfLeave(s, r);
    return true;
  case 26:
    if (r.bytes.size() < 5)
      return true;
    FfField(s, r);
    return true;
  case 27:
    if (r.bytes.size() < 4)
      return true;
    FfCloseOrStart(s, r);
    return true;
  case 28:
    if (r.bytes.size() < 3)
      return true;
    s.Log("clan battle request " + std::to_string(Byte(r, 2)));
    if (Byte(r, 2) == 1) {
      FfSendMatchList(s);
    } else if (Byte(r, 2) == 6) {
      FfSendWarGold(s);
      FfLine(s, "目前累计战利金:" + std::to_string(Ff(s).warGold));
    } else if (r.bytes.size() >= 5) {
      FfPay(s, r);
    }
    return true;
  default:
    return false;
  }
}

// 155/26: the role (1..21 with the side, or 41/42 for the bride's contest).
bool FfEminentPick(Session &s, Request &r) {
  if (r.sub != 26)
    return false;
  if (r.bytes.size() < 5)
    return true;
  const uint8_t role = Byte(r, 2), third = Byte(r, 3), last = Byte(r, 4);
  s.Log("eminent fight role " + std::to_string(role) + " " + std::to_string(third) + " " + std::to_string(last));
  if (last == 1 && role >= 1 && role <= 21 && (third == 1 || third == 2))
    FfLine(s, "名人扮演报名成功，请等候开战");
  else if (last == 2 && (role == 41 || role == 42))
    FfLine(s, "比武招亲报名成功，请等候开战");
  return true;
}

void FfWarGoldOnArrival(Session &s) {
  if (s.scenesReady == 1)
    FfSendWarGold(s);
}

} // namespace

DEVGATE_FEATURE(FamousFight) {
  OnSceneReadyAnswered(FfWarGoldOnArrival);
  OnRequest(49, FfRequest);
  OnRequest(155, FfEminentPick);
}

} // namespace devgate
