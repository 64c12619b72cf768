// Who the people in view are: after world entry the gateway names an
// organisation (message 68), tells the schools, organisations and parties of
// the players around the own character (message 64), a party (message 69)
// and the holder of the first world title (message 47 sub-code 4).
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/registries.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

struct Known {
  int32_t id;
  const char *name;
  uint16_t school, org, party;
  uint8_t shape;
};

// The people of people.cpp, with their affiliations.
constexpr Known kKnown[] = {
    {20001, "行者", 10, 0, 0, 1}, {20002, "青衫客", 19, 3, 7, 128}, {20003, "药师", 0, 3, 7, 1},
    {20004, "镖头", 25, 0, 0, 1}, {20005, "渔娘", 0, 0, 0, 128},
};
constexpr uint16_t kOrgId = 3;
constexpr const char *kOrgName = "青龙帮";
// The head of 白虎堂 ("orghead", mail.cpp) has the two officers its rank
// chart lists among the town's people: they belong to 白虎堂 there, not
// to 青龙帮, so that the head's rank changes and titles reach them.
uint16_t OrgSeenBy(const Session &s, const Known &k) {
  return s.account == "orghead" && k.org == kOrgId ? kHeadOrg : k.org;
}

std::string PlayerEntry(const Known &k, uint16_t org) {
  std::string e;
  zu::PutI32LE(e, k.id);
  e += Str8(k.name);
  e += Str8("");
  e += '\x01'; // look
  e += static_cast<char>(k.shape);
  zu::PutU16LE(e, k.school);
  zu::PutU16LE(e, org);
  zu::PutU16LE(e, k.party);
  return e;
}

std::string OrgEntry() {
  std::string e;
  zu::PutU16LE(e, kOrgId);
  for (int32_t officer : {20002, 20003, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
    zu::PutI32LE(e, officer);
  e += Str8(kOrgName);
  return e;
}

std::string PartyEntry() {
  std::string e;
  zu::PutU16LE(e, 7);
  zu::PutI32LE(e, 20002);
  e += Str8("同行");
  return e;
}

void NamePeople(Session &s) {
  s.SendAfter(150, 68, OrgEntry());
  std::string players;
  for (const Known &k : kKnown)
    players += PlayerEntry(k, OrgSeenBy(s, k));
  s.SendAfter(250, 64, players);
  s.SendAfter(260, 69, PartyEntry());
  std::string titles(1, '\x04');
  zu::PutI32LE(titles, 20004);
  s.SendAfter(270, 47, titles);
}

} // namespace

namespace {

struct TownNicknames {
  std::vector<std::pair<int32_t, std::string>> taken;
};

} // namespace

AppearanceTies TownPersonTies(Session &s, int32_t id) {
  AppearanceTies ties;
  for (const Known &k : kKnown)
    if (k.id == id) {
      ties.school = k.school;
      ties.org = OrgSeenBy(s, k);
      ties.party = k.party;
    }
  for (const auto &[who, nickname] : s.State<TownNicknames>().taken)
    if (who == id)
      ties.nickname = nickname;
  return ties;
}

void TakeTownNickname(Session &s, int32_t id, const std::string &nickname) {
  auto &taken = s.State<TownNicknames>().taken;
  for (auto &entry : taken)
    if (entry.first == id) {
      entry.second = nickname;
      return;
    }
  taken.emplace_back(id, nickname);
}

std::string TownPersonRecord(const Session &s, int32_t id) {
  for (const Known &k : kKnown)
    if (k.id == id)
      return PlayerEntry(k, OrgSeenBy(s, k));
  return {};
}

DEVGATE_FEATURE(Registries) { OnWorldEntered(NamePeople); }

} // namespace devgate
