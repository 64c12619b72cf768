// The account "orgwar": an invitation into an organisation (84) comes soon
// after the world stands, with the bidding standings of a headquarters
// (180/1) and the headquarters ranking (181/34, its organisations named
// first by message 68); its answer (79) is followed by the war news
// (173/10), after an acceptance by the joining (68, 85) that makes the
// card's 青龙会 the own organisation, whose war the news then show. Its
// officers (81/2 → 88), rules (81/3 → 89) and online members (81/4 → 92), the guard's
// siege times (148/8 → 181/9), the booking window (148/9 → 181/11), the
// booking of a slot (148/10 → 181/12) and the tournament queries (155/3 →
// 169/5) are answered too. The headquarters' owners (157/6) come at world
// entry. The guard of 白虎总坛 in the sample town serves "orgwar" as well as
// "orghead", the head of 白虎堂, which owns that headquarters: the head's
// guard talk offers the booking.
#include <cstring>
#include <string>

#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

bool OrgWar(const Session &s) { return Starts(s, "orgwar"); }

std::string OrgLe64(int64_t v) { return I32(v & 0xFFFFFFFF) + I32(v >> 32); }

std::string OrgDouble(double d) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &d, 8);
  return s;
}

std::string InvitationCard() {
  std::string c = ShortField("青龙会", 20);
  const char *officers[15] = {"行者", "白展堂", "燕南天", "青衫客", "药师", "", "", "镖头", "渔娘"};
  for (const char *o : officers)
    c += ShortField(o ? o : "", 16);
  c += I32(35) + I32(3) + OrgLe64(5000000);
  const char *rules[15] = {"帮众须同心协力，不得内斗。", "遇敌来犯，全帮共御。", "每月须向总坛捐献物资。"};
  for (const char *r : rules)
    c += ShortField(r ? r : "", 100);
  return c;
}

// The thirty names are the own organisation's allies, each shown as 结盟
// under the war's row: the one it asked for help and one more, never the
// organisation itself nor the one at war with it.
std::string WarNews() {
  std::string r;
  const char *names[30] = {"朱雀门", "玄武帮"};
  for (const char *n : names)
    r += ShortField(n ? n : "", 20);
  return r + ShortField("白虎堂", 22) + ShortField("青龙会", 22) + ShortField("朱雀门", 22) + I32(3000);
}

std::string Bidding() {
  std::string p = "\x01\x03";
  const std::pair<const char *, int64_t> bids[] = {{"青龙会", 1234567}, {"白虎堂", 880000}, {"朱雀门", 50000}};
  for (const auto &[name, bid] : bids)
    p += std::string(1, static_cast<char>(std::strlen(name))) + name + OrgLe64(bid);
  return p;
}

// The organisations the ranking names besides the sample one (id 3, named
// at world entry): the client shows only organisations it has been told of,
// and "无" for the rest, so the server names them first (message 68).
std::string RankedOrganisations() {
  std::string p;
  const std::pair<uint16_t, const char *> orgs[] = {{1, "白虎堂"}, {2, "朱雀门"}};
  for (const auto &[id, name] : orgs)
    p += U16(id) + std::string(15 * 4, '\0') + std::string(1, static_cast<char>(std::strlen(name))) + name;
  return p;
}

std::string Ranking() {
  std::string p = "\x22";
  const int64_t rows[][2] = {{1, 980}, {2, 760}, {3, 420}};
  for (const auto &row : rows)
    p += I32(row[0]) + I32(row[1]);
  return p;
}

// The organisation of the invitation's card, as the server knows it.
constexpr uint16_t kInvitingOrg = 4;

bool AnswerInvitation(Session &s, Request &r) {
  if (!OrgWar(s))
    return false;
  const uint8_t answer = Byte(r, 1);
  s.Log("org: invitation answered " + std::to_string(answer));
  if (answer == 1) {
    // The new member learns of the organisation and of its joining (85),
    // which makes it the own one: the war news then tell its war.
    const std::string name = "青龙会";
    s.Send(68, U16(kInvitingOrg) + std::string(15 * 4, '\0') + std::string(1, static_cast<char>(name.size())) + name);
    s.Send(85, I32(s.roleId) + U8(1) + U16(kInvitingOrg));
  }
  s.Send(173, "\x0A" + WarNews());
  return true;
}

// 81: the organisation's queries. 2 the ranks window (88: members, funds,
// a third value, then the officers with their ranks and titles), 3 its
// rules (89), 4 the members online (92).
bool AnswerOrgQuery(Session &s, Request &r) {
  if (!OrgWar(s))
    return false;
  const auto text = [](const std::string &t) { return std::string(1, static_cast<char>(t.size())) + t; };
  if (r.sub == 2) {
    std::string p = U16(35) + OrgLe64(5000000) + U16(3);
    const std::pair<const char *, int> officers[] = {{"行者", 1}, {"白展堂", 2}, {"燕南天", 2}, {"青衫客", 3},
                                                     {"药师", 3}, {"镖头", 4},   {"渔娘", 4}};
    const char *titles[] = {"", "帮主", "护法", "堂主", "香主"};
    for (const auto &[name, rank] : officers)
      p += text(name) + U8(static_cast<uint8_t>(rank)) + text(titles[rank]);
    s.Send(88, p);
    return true;
  }
  if (r.sub == 3) {
    const char *rules[] = {"帮众须同心协力，不得内斗。", "遇敌来犯，全帮共御。", "每月须向总坛捐献物资。"};
    std::string p;
    for (int n = 0; n < 3; ++n)
      p += U8(static_cast<uint8_t>(n + 1)) + text(rules[n]);
    s.Send(89, p);
    return true;
  }
  if (r.sub != 4)
    return false;
  std::string p;
  const char *members[] = {"行者", "白展堂", "青衫客", "药师"};
  int rank = 1;
  for (const char *m : members) {
    p += text(m) + std::string(1, static_cast<char>(rank)) + text("长老");
    rank = rank < 4 ? rank + 1 : 4;
  }
  s.Send(92, p);
  return true;
}

// The head of 白虎堂 (mail.cpp), organisation 9, owner of 白虎总坛.
bool OrgHead(const Session &s) { return s.account == "orghead"; }

// 157/6: the owners of the eight headquarters: for "orgwar" 白虎堂 (1) holds
// 白虎总坛 and 朱雀门 (2) the fifth, the two with siege times; for
// "orghead" its own organisation holds 白虎总坛.
std::string HeadquartersOwners(const Session &s) {
  const uint16_t war[8] = {0, 1, 0, 0, 2, 0, 0, 0}, head[8] = {0, kHeadOrg, 0, 0, 0, 0, 0, 0};
  std::string p = U8(6) + U8(8);
  for (uint16_t owner : OrgHead(s) ? head : war)
    p += U16(owner);
  return p;
}

bool AnswerHeadquarters(Session &s, Request &r) {
  if (!OrgWar(s) && !OrgHead(s))
    return false;
  if (r.sub == 8) {
    std::string times = "\x09";
    for (int n = 1; n <= 8; ++n)
      times += std::string(1, '\0') + OrgDouble(n == 2 || n == 5 ? 46000.875 + n : 0);
    s.Send(181, times);
    return true;
  }
  if (r.sub == 9) {
    s.Send(181, std::string("\x0B") + "\xB0\xB3" + "\x02\x03");
    return true;
  }
  if (r.sub == 10) {
    s.Log("org: siege slot " + std::to_string(Byte(r, 2)));
    s.Send(181, std::string("\x0C") + static_cast<char>(Byte(r, 2)) + "\x01");
    return true;
  }
  return false;
}

bool AnswerTournament(Session &s, Request &r) {
  if (!OrgWar(s) || r.sub != 3)
    return false;
  s.Send(169, std::string("\x05\x00\x04", 3) + ShortField("青衫客", 6) + std::string("\x03\x01\x02\x00", 4));
  return true;
}

} // namespace

DEVGATE_FEATURE(OrgSieges) {
  OnWorldEntered([](Session &s) {
    if (OrgWar(s) || OrgHead(s))
      s.SendAfter(1000, 157, HeadquartersOwners(s));
    if (!OrgWar(s))
      return;
    s.SendAfter(3000, 84, I32(20001) + InvitationCard());
    s.SendAfter(3000, 180, Bidding());
    s.SendAfter(3000, 68, RankedOrganisations());
    s.SendAfter(3000, 181, Ranking());
  });
  OnRequest(79, AnswerInvitation);
  OnRequest(81, AnswerOrgQuery);
  OnRequest(148, AnswerHeadquarters);
  OnRequest(155, AnswerTournament);
}

} // namespace devgate
