// The own horse, for the accounts whose name starts with "rider": the horse
// record arrives after world entry; the server seats the rider when the
// horse has come to him (159/2 with 1) and takes him off on 159/2 with 2,
// answers a new name (172/2: the role's horse is called so) and a discard
// (172/5: the role's horse is gone). The account's stable, empty at first,
// lasts for the session: a door to a place where horses are stabled, or the
// stable keeper, puts the own horse in (159/4: an empty own horse record
// takes it off the map); the keeper's take-back (159/3) shows the stable
// list (172/8, nothing after the sub-code when it is empty), and the stable
// window's take-out (159/6 with the slot) charges the fee and gives the
// horse back (its own horse record, 172/9).
#include <algorithm>
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"
#include "text/gbk_cut.h"

namespace devgate {

namespace {

bool Rider(const Session &s) { return s.account.rfind("rider", 0) == 0; }

std::string ShortText(const std::string &text, std::size_t width) {
  std::string r(1, static_cast<char>(text.size()));
  r += text;
  r.resize(width + 1, '\0');
  return r;
}

// The 22 bytes of the own horse record: a leading byte, kind + 1, the name,
// the life, the food and its maximum, the attack value.
constexpr std::size_t kOwnHorseBytes = 22;
std::string OwnHorse() {
  std::string r(1, '\x01');
  r += '\x03';
  r += ShortText("乌孙马", 10);
  zu::PutI32LE(r, 52000);
  zu::PutU16LE(r, 800);
  zu::PutU16LE(r, 1000);
  r += '\x0C';
  return r;
}

// What every kind of horse costs to take out of the stable (the stable
// window checks the money against the same fee).
constexpr int64_t kTakeOutFee = 1000;
// The stable window shows at most four horses.
constexpr std::size_t kStableSize = 4;

struct StabledHorse {
  uint8_t slot = 0;
  std::string record; // the own horse record it came in with
};

// A stable list record: the slot, kind + 1, the name in 15 bytes, the food
// as the stamina with its maximum, the last byte as the tameness.
std::string StableRecord(const StabledHorse &h) {
  const std::string &r = h.record;
  std::string e(1, static_cast<char>(h.slot));
  e += r[1];
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(r[2]), 10);
  e += ShortText(r.substr(3, n), 14);
  e += r.substr(17, 4);
  e += r[21];
  return e;
}

std::string Seat(const Session &s, uint8_t riding) {
  std::string p(1, '\x03');
  zu::PutI32LE(p, s.roleId);
  p += static_cast<char>(riding);
  return p;
}

// A message about the own role's horse: the sub-code, the role id, the rest.
std::string OwnHorseNews(const Session &s, uint8_t sub, const std::string &rest) {
  std::string p(1, static_cast<char>(sub));
  zu::PutI32LE(p, s.roleId);
  return p + rest;
}

struct RiderState {
  std::string horse; // the own horse record, empty without a horse
  std::vector<StabledHorse> stable;
  uint8_t nextSlot = 1;
};

void OnArrival(Session &s) {
  if (!Rider(s))
    return;
  RiderState &st = s.State<RiderState>();
  st.horse = OwnHorse();
  s.SendAfter(500, 172, "\x09" + st.horse);
}

// Into the stable: the own horse record, emptied, takes the horse off the
// map (a door may have sent it while the rider was still seated: the
// dismount went first).
void StableOwnHorse(Session &s, RiderState &st) {
  if (st.horse.empty() || st.stable.size() >= kStableSize) {
    s.Log(st.horse.empty() ? "stable: no horse to put in" : "stable: full");
    return;
  }
  st.stable.push_back({st.nextSlot++, st.horse});
  st.horse.clear();
  s.Log("stable: horse in slot " + std::to_string(st.stable.back().slot));
  s.SendAfter(200, 172, "\x09" + std::string(kOwnHorseBytes, '\0'));
}

void ShowStable(Session &s, const RiderState &st) {
  std::string p(1, '\x08');
  for (const StabledHorse &h : st.stable)
    p += StableRecord(h);
  s.Log("stable: list of " + std::to_string(st.stable.size()));
  s.SendAfter(200, 172, p);
}

void TakeOut(Session &s, RiderState &st, uint8_t slot) {
  const auto h =
      std::find_if(st.stable.begin(), st.stable.end(), [slot](const StabledHorse &e) { return e.slot == slot; });
  int64_t &money = s.State<SampleMoney>().money;
  if (h == st.stable.end() || !st.horse.empty() || money < kTakeOutFee) {
    s.Log("stable: take-out of slot " + std::to_string(slot) + " refused");
    return;
  }
  money -= kTakeOutFee;
  st.horse = h->record;
  st.stable.erase(h);
  s.Log("stable: slot " + std::to_string(slot) + " taken out, money " + std::to_string(money));
  s.Send(123, std::string(1, '\x3c') + zu::Int5ToStr(money));
  s.SendAfter(200, 172, "\x09" + st.horse);
}

bool HorseRequest(Session &s, Request &r) {
  if (!Rider(s) || r.bytes.size() < 2)
    return false;
  switch (r.sub) {
  case 1: {
    // The name goes back as typed (the client sends the text as it shows
    // it), so that the horse's label shows it; the stable keeps the horse by
    // that name, cut on a character's edge to the record's ten bytes.
    const std::string name = r.bytes.substr(2);
    s.Log("horse renamed " + name);
    s.SendAfter(200, 172, OwnHorseNews(s, 2, name));
    std::string &horse = s.State<RiderState>().horse;
    if (!horse.empty())
      horse.replace(2, 11, ShortText(zu::CutGbkText(name, 10), 10));
    return true;
  }
  case 2: {
    if (r.bytes.size() < 3)
      return false;
    const uint8_t value = static_cast<uint8_t>(r.bytes[2]);
    s.Log(value == 1 ? "horse mounted" : "horse left");
    s.SendAfter(200, 172, Seat(s, value));
    return true;
  }
  case 3:
    ShowStable(s, s.State<RiderState>());
    return true;
  case 4:
    StableOwnHorse(s, s.State<RiderState>());
    return true;
  case 5:
    s.Log("horse discarded");
    s.State<RiderState>().horse.clear();
    s.SendAfter(200, 172, OwnHorseNews(s, 5, ""));
    return true;
  case 6:
    if (r.bytes.size() < 3)
      return false;
    TakeOut(s, s.State<RiderState>(), static_cast<uint8_t>(r.bytes[2]));
    return true;
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(Horses) {
  OnWorldEntered(OnArrival);
  OnRequest(159, HorseRequest);
}

} // namespace devgate
