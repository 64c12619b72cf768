// The pet shark and the fish arena, for the accounts whose name starts with
// "shark": the own shark arrives after world entry (172/14) and every care
// request is answered as the server would (feeding costs 10000 taels and
// raises the satiety, a training or a catching game raises the training
// degree, items are accepted). The arena keeps one table hosted by another player; joining
// it seats the own shark, and getting ready starts a scripted race of two
// sharks that the own shark wins. The account "sharkless" starts without a
// shark and is given one on the adopt request (159/8). Once the town and its
// people stand every shark account is set down in the shark pool, where
// the shark merchant, the keeper and the arena's steward stand.
#include <cstring>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"
#include "mkdata/shark_pool.h"
#include "net/netcommon.h"

namespace devgate {

namespace {

constexpr int32_t kArenaHost = 20001;
constexpr int64_t kSharkFeedPrice = 10000;

bool SharkKeeper(const Session &s) { return s.account.rfind("shark", 0) == 0; }

struct SharkState {
  bool owned = false;
  // What the shark is called, as the keeper last renamed it: the record and
  // the arena's seat show it.
  std::string name = "小蓝";
  uint8_t satiety = 30;
  uint16_t degree = 120;
  uint8_t trainings = 0, games = 0;
  bool seated = false;
};

std::string SharkNameField(const std::string &text, std::size_t width) {
  std::string r(1, static_cast<char>(text.size()));
  r += text;
  r.resize(width + 1, '\0');
  return r;
}

std::string SharkRecordOf(const SharkState &st) {
  std::string p(1, '\x0E');
  p += SharkNameField(st.name, 16);
  zu::PutI32LE(p, 9001);
  p += std::string{'\x32', '\x28', '\x1E', '\x19'}; // strength, speed, stamina, burst
  p += static_cast<char>(st.satiety);
  p += '\x02'; // blue
  zu::PutU16LE(p, st.degree);
  p += '\x03'; // free points
  p += std::string(2, '\0');
  p += static_cast<char>(st.trainings);
  p += static_cast<char>(st.games);
  p.resize(1 + 74, '\0');
  return p;
}

std::string SharkArenaRoom(uint16_t number, int32_t host, uint8_t players, uint8_t maximum, bool racing) {
  std::string r;
  zu::PutU16LE(r, number);
  r += racing ? '\x01' : '\x00';
  zu::PutI32LE(r, host);
  r += static_cast<char>(players);
  r += static_cast<char>(maximum);
  r += '\x01'; // money
  zu::PutI32LE(r, 1000);
  return r;
}

std::string SharkArenaSeat(int32_t id, const std::string &shark, uint16_t wins, uint16_t losses, uint8_t ready) {
  std::string r;
  zu::PutI32LE(r, id);
  r += SharkNameField(shark, 16);
  zu::PutU16LE(r, wins);
  zu::PutU16LE(r, losses);
  r += static_cast<char>(ready);
  return r;
}

std::string SharkArenaState(Session &s, uint8_t ownReady) {
  std::string p(1, '\x1D');
  p += SharkArenaRoom(2, kArenaHost, 2, 2, false);
  p += SharkArenaSeat(kArenaHost, "大白", 4, 3, 1);
  p += SharkArenaSeat(s.roleId, s.State<SharkState>().name, 1, 0, ownReady);
  p += std::string(3 * 26, '\0');
  return p;
}

std::string SharkRaceReal(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  std::string r;
  zu::PutU64LE(r, bits);
  return r;
}

std::string SharkRaceProgress(int32_t id, double speed, uint8_t segment, uint16_t position) {
  std::string r;
  zu::PutI32LE(r, id);
  r += SharkRaceReal(speed);
  r += static_cast<char>(segment);
  zu::PutU16LE(r, position);
  return r;
}

// The race: a five-second countdown on the client, then the sharks swim
// through segments 1 to 3 and the own shark finishes first.
void RunSharkRace(Session &s) {
  std::string start = std::string("\x1C\x01\x02\x03", 4);
  const int32_t ids[2] = {s.roleId, kArenaHost};
  for (int i = 0; i < 2; ++i) {
    start += static_cast<char>(i + 1);
    zu::PutI32LE(start, ids[i]);
    start += static_cast<char>(i == 0 ? 2 : 4);
    start += SharkRaceReal(i == 0 ? 45 : 38);
  }
  s.SendAfter(300, 172, start);
  for (uint32_t step = 0; step < 12; ++step) {
    const uint32_t at = 6000 + 400 * step;
    const uint8_t segment = static_cast<uint8_t>(1 + step / 4);
    const uint16_t own = static_cast<uint16_t>(100 + 150 * (step % 4)), other = static_cast<uint16_t>(own - 40);
    s.SendAfter(at, 172,
                "\x20" + SharkRaceProgress(s.roleId, 45, segment, own) +
                    SharkRaceProgress(kArenaHost, 38, segment, other));
    if (step == 5) {
      std::string bite("\x25");
      zu::PutI32LE(bite, kArenaHost);
      zu::PutI32LE(bite, s.roleId);
      s.SendAfter(at + 100, 172, bite);
    }
  }
  std::string result("\x21");
  zu::PutI32LE(result, s.roleId);
  zu::PutU16LE(result, 2);
  zu::PutU16LE(result, 0);
  zu::PutI32LE(result, kArenaHost);
  zu::PutU16LE(result, 4);
  zu::PutU16LE(result, 4);
  s.SendAfter(6000 + 400 * 12 + 600, 172, result);
}

void ToTheSharkPool(Session &s) {
  const std::string change =
      SceneChange(zu::mkdata::kSharkPoolScene, zu::mkdata::kSharkPoolArrivalX, zu::mkdata::kSharkPoolArrivalY);
  s.Log("to the shark pool");
  s.Send(8, change);
  s.Send(49, "");
}

void OnSharkArrival(Session &s) {
  if (!SharkKeeper(s))
    return;
  // The own shark's record, then the way to the pool.
  if (s.account.rfind("sharkless", 0) != 0) {
    SharkState &st = s.State<SharkState>();
    st.owned = true;
    s.Send(172, SharkRecordOf(st));
  }
  ToTheSharkPool(s);
}

bool SharkRequest(Session &s, Request &r) {
  const bool sharkless = s.account.rfind("sharkless", 0) == 0;
  if ((!SharkKeeper(s) && !sharkless) || r.bytes.size() < 2)
    return false;
  SharkState &st = s.State<SharkState>();
  switch (r.sub) {
  case 8:
    s.Log("shark adopted");
    st.owned = true;
    s.Send(172, SharkRecordOf(st));
    return true;
  case 9:
    s.Log("shark training started");
    ++st.trainings;
    return true;
  case 10:
    s.Log("shark touched a bomb");
    return true;
  case 11: {
    const uint8_t touched = Byte(r, 2);
    s.Log("shark training ended with " + std::to_string(touched) + " bombs");
    st.degree = static_cast<uint16_t>(st.degree + (touched < 10 ? 10 - touched : 1));
    std::string p("\x0F");
    zu::PutU16LE(p, st.degree);
    p += static_cast<char>(st.trainings);
    p += '\x03';
    s.Send(172, p);
    return true;
  }
  case 12: {
    // A feeding costs what the care window's question names.
    int64_t &money = s.State<SampleMoney>().money;
    if (money < kSharkFeedPrice) {
      s.Log("shark feeding refused, money " + std::to_string(money));
      s.Send(20, std::string(1, '\3') + "金钱不足，无法喂食");
      return true;
    }
    money -= kSharkFeedPrice;
    s.Log("shark fed");
    s.Send(123, std::string(1, '\x3c') + zu::Int5ToStr(money));
    st.satiety = static_cast<uint8_t>(st.satiety + 10 > 100 ? 100 : st.satiety + 10);
    s.Send(172, std::string("\x10") + static_cast<char>(st.satiety));
    return true;
  }
  case 13:
    s.Log("shark game started");
    ++st.games;
    return true;
  case 14:
    s.Log("shark caught " + std::to_string(Byte(r, 2)));
    return true;
  case 15: {
    s.Log("shark game ended with " + std::to_string(Byte(r, 2)) + " points");
    std::string p("\x13");
    st.degree = static_cast<uint16_t>(st.degree + 2);
    zu::PutU16LE(p, st.degree);
    p += static_cast<char>(st.games);
    p += '\x03';
    s.Send(172, p);
    return true;
  }
  case 16: {
    // A name field holds 16 bytes; a double-byte character is not split.
    std::string name = r.bytes.substr(2);
    std::size_t keep = 0;
    while (keep < name.size()) {
      const std::size_t width = static_cast<uint8_t>(name[keep]) >= 0x80 ? 2 : 1;
      if (keep + width > 16)
        break;
      keep += width;
    }
    name.resize(keep);
    s.Log("shark renamed " + name);
    st.name = name;
    s.Send(172, "\x14" + name);
    return true;
  }
  case 17:
    s.Log("shark abandoned");
    st.owned = false;
    s.Send(172, "\x11");
    return true;
  case 18:
  case 29:
    s.Log("shark points " + std::to_string(r.sub));
    if (r.sub == 29)
      s.Send(172, std::string("\x26\x00", 2));
    if (r.sub == 18 && r.bytes.size() >= 7)
      s.Send(172, "\x16" + r.bytes.substr(2, 5));
    else if (r.sub == 29 && r.bytes.size() >= 11)
      s.Send(172, "\x16" + r.bytes.substr(7, 4) + "\x03");
    return true;
  case 28:
    s.Log("shark item used");
    s.Send(172, std::string("\x26\x00", 2));
    return true;
  case 19: {
    s.Log("fish arena entered");
    std::string p("\x17");
    zu::PutU16LE(p, 1);
    p += SharkArenaRoom(2, kArenaHost, 1, 2, false);
    s.Send(172, p);
    return true;
  }
  case 20:
    s.Log("fish arena left");
    return true;
  case 21: {
    s.Log("fish table opened");
    std::string p("\x22");
    zu::PutU16LE(p, static_cast<uint16_t>(Byte(r, 2) | Byte(r, 3) << 8));
    s.Send(172, p);
    return true;
  }
  case 25:
    s.Log("fish table joined");
    st.seated = true;
    s.Send(172, SharkArenaState(s, 0));
    return true;
  case 23:
    s.Log(std::string("fish table ") + (Byte(r, 4) == 1 ? "ready" : "not ready"));
    s.Send(172, SharkArenaState(s, Byte(r, 4) == 1 ? 1 : 0));
    if (Byte(r, 4) == 1)
      s.After(400, RunSharkRace);
    return true;
  case 22:
  case 26:
    s.Log("fish table left");
    st.seated = false;
    return true;
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(PetShark) {
  // The scene change waits for the town's people and clock, so that none
  // of them lands in the new scene.
  OnFirstSceneReady([](Session &s) { s.AfterSent(2, [](Session &t) { t.AfterSent(51, OnSharkArrival); }); });
  OnRequest(159, SharkRequest);
}

} // namespace devgate
