// The player-founded schools, the raised children and the couples' notices
// (messages 190 and 191). Accounts whose name starts with "school": after the
// world entry two players become known, one founds a school, a tracking
// report comes, and the other asks the own character for support; a yes
// brings the votes and the name prompt, and a name sent founds the own
// school. Accounts starting with "parent" get a birth and the naming prompt
// of the child; the name sent comes back as the child's name. Accounts
// starting with "couple" see their partner beside them and get the child
// question and, once it is answered, her intimacy request, whose yes lifts
// the couple off together; the answers are logged. Any other sub-code can be
// sent from a script ("at 2000 send 191 <sub-code and fields in hex>").
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kFounder = 20031;
constexpr int32_t kFriend = 20032;
constexpr uint16_t kFoundedSchool = 120;
constexpr uint16_t kOwnSchool = 121;

std::string ChildSub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

std::string SubId(uint8_t sub, int32_t id) {
  std::string p = ChildSub(sub);
  zu::PutI32LE(p, id);
  return p;
}

void SchoolDay(Session &s) {
  if (s.account.rfind("school", 0) != 0)
    return;
  s.Log("schools: founding and children");
  s.Send(64, KnownPlayer(kFounder, "白眉") + KnownPlayer(kFriend, "小昭"));
  std::string founded = SubId(1, kFounder);
  zu::PutU16LE(founded, kFoundedSchool);
  founded += '\0';
  s.Send(191, founded + "白眉教");
  std::string tracked = SubId(17, kFriend);
  zu::PutU16LE(tracked, 9507);
  zu::PutI32LE(tracked, 300);
  zu::PutI32LE(tracked, 200);
  s.Send(190, tracked);
  s.Send(191, SubId(38, kFriend));
}

void ParentDay(Session &s) {
  if (s.account.rfind("parent", 0) != 0)
    return;
  s.Log("children: a birth");
  std::string born = ChildSub(61);
  born += '\2';
  s.Send(191, born);
  std::string naming = ChildSub(85);
  zu::PutU16LE(naming, 1);
  s.Send(191, naming);
}

// The couple's partner, standing beside the own character's place in the
// town, her plate clear of the own one and of the escort head's.
std::string PartnerAppears() {
  return Appearance(kFriend, static_cast<uint16_t>(kSampleTownScene), kSampleTownX + 60, kSampleTownY + 10, 4, "小昭",
                    128, 11001, 0, 0);
}

void CoupleDay(Session &s) {
  if (s.account.rfind("couple", 0) != 0)
    return;
  s.Log("couples: child question");
  s.Send(64, KnownPlayer(kFriend, "小昭"));
  // The partner stands beside the own character, so that the pair the
  // intimacy request's yes makes is seen on the map.
  s.Send(2, PartnerAppears());
  s.Send(190, ChildSub(13));
}

// Request 161 sub-code 32: the support answer; a yes brings ten votes and
// with them the name prompt.
bool SupportAnswer(Session &s, Request &r) {
  if (r.sub != 32 || s.account.rfind("school", 0) != 0)
    return false;
  r.reader.ReadByte();
  const int32_t asker = r.reader.ReadInt();
  const uint8_t answer = r.reader.ReadByte();
  s.Log("schools: support answer " + std::to_string(answer) + " for " + std::to_string(asker));
  std::string votes = SubId(41, asker);
  votes += '\0';
  zu::PutU16LE(votes, 7);
  s.Send(191, votes);
  if (answer == 1) {
    std::string enough = ChildSub(39);
    zu::PutU16LE(enough, 10);
    s.Send(191, enough);
  }
  return true;
}

// Request 161 sub-code 1: the name of the own new school.
bool SchoolName(Session &s, Request &r) {
  if (r.sub != 1 || s.account.rfind("school", 0) != 0)
    return false;
  const std::string name = r.bytes.substr(2);
  s.Log("schools: founding " + name);
  std::string founded = SubId(1, s.roleId);
  zu::PutU16LE(founded, kOwnSchool);
  founded += '\3'; // the school's kind picks its starting features
  s.Send(191, founded + name);
  return true;
}

// Request 164 sub-code 23: the child's name comes back as the child's name.
bool ChildName(Session &s, Request &r) {
  if (r.sub != 23)
    return false;
  const std::string name = r.bytes.size() > 4 ? r.bytes.substr(4) : std::string();
  s.Log("children: named " + name);
  s.Send(191, SubId(65, s.roleId + 30000000) + name);
  return true;
}

// Request 163 sub-codes 12 and 10: the child answer brings the partner's
// intimacy request, whose yes pairs the couple on the map; sub-code 11, the
// own landing, ends the pair.
bool CoupleAnswer(Session &s, Request &r) {
  if (r.sub == 11 && s.account.rfind("couple", 0) == 0) {
    // The own character has landed: the pair's end (190/15, action 3) lets
    // the partner, who rose without a time of her own, stand again.
    s.Log("couples: lift over");
    std::string end(1, '\x0f');
    zu::PutI32LE(end, s.roleId);
    zu::PutI32LE(end, kFriend);
    end += '\3';
    s.Send(190, end);
    // She stops wherever her circle left her: she comes into view again
    // where the server keeps her, beside the own character.
    s.Send(2, PartnerAppears());
    return true;
  }
  if (r.sub != 10 && r.sub != 12)
    return false;
  const uint8_t answer = r.bytes.size() > 2 ? static_cast<uint8_t>(r.bytes[2]) : 0;
  s.Log(std::string(r.sub == 10 ? "couples: intimacy answer " : "couples: child answer ") + std::to_string(answer));
  if (r.sub == 12) {
    s.Log("couples: intimacy request");
    s.Send(190, SubId(11, kFriend));
  } else if (answer == 1) {
    // The accepted request names the partner the own character rises with.
    std::string yes = SubId(12, kFriend);
    yes += '\1';
    s.Send(190, yes);
  }
  return true;
}

} // namespace

DEVGATE_FEATURE(SchoolsAndChildren) {
  OnFirstSceneReady(SchoolDay);
  OnFirstSceneReady(ParentDay);
  OnFirstSceneReady(CoupleDay);
  OnRequest(161, SupportAnswer);
  OnRequest(161, SchoolName);
  OnRequest(164, ChildName);
  OnRequest(163, CoupleAnswer);
}

} // namespace devgate
