// The own horse, for the accounts whose name starts with "rider": the horse
// record arrives after world entry; the server seats the rider when the
// horse has come to him (159/2 with 1) and takes him off on 159/2 with 2,
// answers a new name (172/2: the role's horse is called so) and a discard
// (172/5: the role's horse is gone), and hands out the stable list after the
// first mount so the stable window can be seen.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"

namespace devgate {

namespace {

bool Rider(const Session &s) { return s.account.rfind("rider", 0) == 0; }

std::string ShortText(const std::string &text, std::size_t width) {
  std::string r(1, static_cast<char>(text.size()));
  r += text;
  r.resize(width + 1, '\0');
  return r;
}

// The own horse record: a leading byte, kind + 1, the name, the life, the
// food and its maximum, the attack value.
std::string OwnHorse() {
  std::string p(1, '\x09');
  p += '\x01';
  p += '\x03';
  p += ShortText("乌孙马", 10);
  zu::PutI32LE(p, 52000);
  zu::PutU16LE(p, 800);
  zu::PutU16LE(p, 1000);
  p += '\x0C';
  return p;
}

std::string StabledHorse(uint8_t slot, uint8_t kind, const std::string &name, uint16_t stamina) {
  std::string r(1, static_cast<char>(slot));
  r += static_cast<char>(kind);
  r += ShortText(name, 14);
  zu::PutU16LE(r, stamina);
  zu::PutU16LE(r, 1400);
  r += '\x50';
  return r;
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
  int mounts = 0;
};

void OnArrival(Session &s) {
  if (Rider(s))
    s.SendAfter(500, 172, OwnHorse());
}

bool HorseRequest(Session &s, Request &r) {
  if (!Rider(s) || r.bytes.size() < 2)
    return false;
  switch (r.sub) {
  case 1:
    // The name goes back as typed (the client sent it in the server's
    // encoding), so that the horse's label shows it.
    s.Log("horse renamed " + r.bytes.substr(2));
    s.SendAfter(200, 172, OwnHorseNews(s, 2, r.bytes.substr(2)));
    return true;
  case 2: {
    if (r.bytes.size() < 3)
      return false;
    const uint8_t value = static_cast<uint8_t>(r.bytes[2]);
    s.Log(value == 1 ? "horse mounted" : "horse left");
    s.SendAfter(200, 172, Seat(s, value));
    if (value == 1 && ++s.State<RiderState>().mounts == 1)
      s.SendAfter(2500, 172, "\x08" + StabledHorse(1, 1, "赤兔", 900) + StabledHorse(2, 6, "大宛", 1200));
    return true;
  }
  case 5:
    s.Log("horse discarded");
    s.SendAfter(200, 172, OwnHorseNews(s, 5, ""));
    return true;
  case 6:
    if (r.bytes.size() < 3)
      return false;
    s.Log("stable horse " + std::to_string(static_cast<uint8_t>(r.bytes[2])) + " taken out");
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
