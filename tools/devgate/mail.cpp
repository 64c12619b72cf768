// Mail and the organisation's ranks and rules as the server would keep them.
// Each character (by name) has a mailbox, filled at its first world entry
// with two mails; the account "mail" is told at entry that mail waits (63),
// and so is a "courier" account, whose box holds a third: the confession
// letter of 段誉 from the matchmaker's board, not yet answered.
// The mailbox is listed on request 56 (62), a mail read on 58 (70, and
// it counts as read) and marked mails deleted on 66. A sent mail (55) is
// put in each recipient's mailbox; the own character is told at once (63)
// and the result comes back (26 code 3, or 8 for names nobody has); a mail
// whose recipients run past its end is dropped. A confession letter told to
// the matchmaker's board first (confession_board.cpp) goes to one person
// only once the board takes it, and is put on the board once delivered. A
// mail to the customer service (199/3) is answered as sent to 客服中心.
// The account "orghead" heads an organisation of its own: its ranks (81/2
// → 88) and its fifteen rules (81/3 → 89) are served, and new rules (70)
// replace them. A rank change (72) of one of its officers in the town
// (青衫客 and 药师, members of it as registries.cpp tells the head) is
// answered with the change (81) and kept for the next rank chart; rank 5
// takes the officer off the chart.
#include <map>
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/confession_board.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

struct Mail {
  std::string sender, title, body;
  bool read = false;
};

// Every mailbox of the gateway, by character name.
std::map<std::string, std::vector<Mail>> &Mailboxes() {
  static std::map<std::string, std::vector<Mail>> boxes;
  return boxes;
}

struct OrgRules {
  std::map<int, std::string> rules = {{1, "帮众不得自相残杀"}, {2, "每月须缴帮费一百两"}, {6, "叛帮者逐出"}};
};

struct HeadOfficer {
  int32_t id;
  const char *name, *title;
  int rank;
};

// The organisation's officers besides the head, in chart order, with the
// rank each holds now.
struct HeadOfficers {
  std::vector<HeadOfficer> officers = {{20002, "青衫客", "左护法", 2}, {20003, "药师", "堂主", 3}};
};
// Characters that exist in the sample world beside the own one.
const char *const kKnownNames[] = {"青衫客", "药师", "行者", "镖头", "渔娘"};
// The confessors on the matchmaker's board of a "courier" account (confession_board.cpp):
// the second one's letter waits in its mailbox, to be answered from there.
const char *const kConfessors[] = {"萧峰", "段誉"};

bool CourierMail(const Session &s) { return Starts(s, "courier"); }

std::string Title30(const std::string &t) {
  return t.size() >= 30 ? t.substr(0, 30) : t + std::string(30 - t.size(), ' ');
}

std::vector<Mail> &BoxOf(Session &s) {
  auto [it, added] = Mailboxes().try_emplace(s.roleName);
  if (added) {
    if (CourierMail(s))
      it->second.push_back({"段誉", "情人节告白信", "神仙姐姐", false});
    it->second.push_back({"青衫客", "约战", "明日午时城外比武，不见不散。", false});
    it->second.push_back({"系统", "公告", "本周末双倍经验。", true});
  }
  return it->second;
}

bool ListMailbox(Session &s, Request &) {
  std::string p;
  for (const Mail &m : BoxOf(s))
    p += Str8(m.sender) + U8(m.read ? 1 : 0) + Title30(m.title);
  s.Send(62, p);
  return true;
}

bool ReadMail(Session &s, Request &r) {
  std::vector<Mail> &box = BoxOf(s);
  const std::size_t row = r.bytes.size() > 1 ? static_cast<uint8_t>(r.bytes[1]) : box.size();
  if (row >= box.size())
    return true;
  Mail &m = box[row];
  m.read = true;
  const std::string body = m.body.substr(0, 225);
  s.Send(70, Str8(m.sender) + U8(static_cast<int>(30 + body.size())) + Title30(m.title) + body);
  return true;
}

bool DeleteMails(Session &s, Request &r) {
  std::vector<Mail> &box = BoxOf(s);
  for (std::size_t i = r.bytes.size(); i-- > 1;) {
    const std::size_t row = static_cast<uint8_t>(r.bytes[i]);
    if (row < box.size())
      box.erase(box.begin() + static_cast<std::ptrdiff_t>(row));
  }
  return true;
}

bool IsCharacter(const Session &s, const std::string &name) {
  if (name == s.roleName || Mailboxes().count(name))
    return true;
  for (const char *known : kKnownNames)
    if (name == known)
      return true;
  if (CourierMail(s))
    for (const char *confessor : kConfessors)
      if (name == confessor)
        return true;
  return false;
}

bool SendMail(Session &s, Request &r) {
  // 55, 255, the count, the names (each with its length), then the text.
  const std::string &b = r.bytes;
  const bool confession = TakeConfessionNotice(s);
  if (b.size() < 3) {
    s.Log("mail of " + std::to_string(b.size()) + " bytes refused");
    return true;
  }
  std::size_t at = 2;
  const std::size_t count = static_cast<uint8_t>(b[at++]);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t n = at < b.size() ? static_cast<uint8_t>(b[at]) : 0;
    if (at >= b.size() || at + 1 + n > b.size()) {
      s.Log("mail with a recipient past its end refused");
      return true;
    }
    names.push_back(b.substr(at + 1, n));
    at += 1 + n;
  }
  const std::string text = b.substr(at);
  // A confession letter goes to one person, and only once the board takes
  // it; it is published once its mail went out.
  const bool published = confession && names.size() == 1 && IsCharacter(s, names[0]);
  if (published && !ConfessionAccepted(s, names[0]))
    return true;
  const Mail mail{s.roleName, text.substr(0, 30), text.size() > 30 ? text.substr(30) : std::string(), false};
  std::string sent, unknown;
  bool toSelf = false;
  for (const std::string &name : names) {
    if (!IsCharacter(s, name)) {
      unknown += name + " ";
      continue;
    }
    if (name == s.roleName)
      BoxOf(s).push_back(mail);
    else
      Mailboxes()[name].push_back(mail);
    sent += name + " ";
    toSelf = toSelf || name == s.roleName;
  }
  // The lines on who got it come first, then the bird of a mail to oneself.
  if (!sent.empty())
    s.Send(26, U8(3) + sent);
  if (!unknown.empty())
    s.Send(26, U8(8) + unknown);
  if (toSelf)
    s.Send(63, LeI32(s.roleId) + U8(1));
  if (published)
    PublishConfession(s, names[0], text);
  return true;
}

// A mail to the customer service (199/3) has no recipient in any mailbox:
// the service takes it, and the writer reads that it went out as after any
// mail, instead of a writing window that closes without a word.
bool ServiceMail(Session &s, Request &r) {
  if (r.sub != 3)
    return false;
  s.Log("service mail");
  s.Send(26, U8(3) + std::string("客服中心 "));
  return true;
}

// ---- the organisation's ranks and rules ----

void HeadEntersWorld(Session &s) {
  if (s.account == "mail" || CourierMail(s))
    s.Send(63, LeI32(0) + U8(1));
  if (s.account != "orghead")
    return;
  std::string org = LeU16(kHeadOrg);
  for (int32_t officer : {s.roleId, 20002, 20003, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
    org += LeI32(officer);
  org += Str8(kHeadOrgName);
  s.Send(68, org);
  // The own character's record with its organisation (as message 64 lists
  // the people in view).
  s.Send(64, LeI32(s.roleId) + Str8(s.roleName) + Str8("") + U8(1) + U8(1) + LeU16(0) + LeU16(kHeadOrg) + LeU16(0));
}

bool OrgQuery(Session &s, Request &r) {
  if (s.account != "orghead" || r.sub < 2 || r.sub > 3)
    return false;
  if (r.sub == 2) {
    std::string p = LeU16(12) + std::string(8, '\0') + LeU16(1);
    p[2] = static_cast<char>(0x40);
    p[3] = static_cast<char>(0x42);
    p[4] = static_cast<char>(0x0F); // 1,000,000 in funds
    p += Str8(s.roleName) + U8(1) + Str8("帮主");
    for (const HeadOfficer &o : s.State<HeadOfficers>().officers)
      if (o.rank < 5)
        p += Str8(o.name) + U8(static_cast<uint8_t>(o.rank)) + Str8(o.title);
    s.Send(88, p);
  } else {
    std::string p;
    for (const auto &[number, text] : s.State<OrgRules>().rules)
      p += U8(number) + Str8(text);
    s.Send(89, p);
  }
  return true;
}

bool NewRules(Session &s, Request &r) {
  if (s.account != "orghead")
    return false;
  std::map<int, std::string> rules;
  const std::string &b = r.bytes;
  for (std::size_t at = 1; at + 2 <= b.size();) {
    const int number = static_cast<uint8_t>(b[at]);
    const std::size_t n = static_cast<uint8_t>(b[at + 1]);
    if (at + 2 + n > b.size())
      break;
    if (number >= 1 && number <= 15 && n > 0)
      rules[number] = b.substr(at + 2, n);
    at += 2 + n;
  }
  s.State<OrgRules>().rules = rules;
  s.Log("RULES " + std::to_string(rules.size()));
  return true;
}

// The head changes an officer's rank (72: role id, rank, and a name only
// with role id 0). The server tells the change to the organisation (81);
// a name or id outside the organisation changes nothing.
bool ChangeRank(Session &s, Request &r) {
  if (s.account != "orghead")
    return false;
  const int32_t id = Long(r, 1);
  const int rank = Byte(r, 5);
  s.Log("org: rank " + std::to_string(id) + " " + std::to_string(rank));
  if (rank < 2 || rank > 5)
    return true;
  for (HeadOfficer &o : s.State<HeadOfficers>().officers)
    if (id == o.id || (id == 0 && r.bytes.size() > 6 && r.bytes.substr(6) == o.name)) {
      o.rank = rank;
      s.Send(81, LeI32(o.id) + U8(static_cast<uint8_t>(rank)) + LeU16(kHeadOrg));
      return true;
    }
  return true;
}

} // namespace

DEVGATE_FEATURE(MailAndOrgRules) {
  OnRequest(56, ListMailbox);
  OnRequest(58, ReadMail);
  OnRequest(66, DeleteMails);
  OnRequest(55, SendMail);
  OnRequest(199, ServiceMail);
  OnRequest(81, OrgQuery);
  OnRequest(70, NewRules);
  OnRequest(72, ChangeRank);
  OnFirstSceneReady(HeadEntersWorld);
}

} // namespace devgate
