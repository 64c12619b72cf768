// A raised child for the accounts whose name starts with "kid": the own
// character's child arrives with its detail record (message 191 sub-code 68)
// right of its parent, carrying a seed, a farm tool and an axe; after a while
// it starts working (sub-code 76, state 1) and is called back (sub-code 77).
// A new name from its menu (164/12) is the child's name at once (sub-code
// 65), and its skill list asked for (164/13) comes back as its four life
// skills (sub-code 73), which open the child window's skill page. The
// child's requests (164) go to the transcript like every request.
#include <cstring>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kChildIdOffset = 30000000;

void PutEntry(std::string &r, size_t at, uint16_t id, uint16_t value, uint8_t quality) {
  zu::SetU16LE(&r[at], id);
  zu::SetU16LE(&r[at + 2], value);
  r[at + 4] = static_cast<char>(quality);
}

// Sub-code 68 and the 1777-byte detail record of the own child at (x, y).
std::string OwnChildDetail(const Session &s, uint16_t x, uint16_t y) {
  std::string r(1777, '\0');
  zu::SetU32LE(&r[11], static_cast<uint32_t>(s.roleId + kChildIdOffset));
  zu::SetU32LE(&r[15], static_cast<uint32_t>(s.roleId));
  r[28] = 1; // look
  r[29] = 3; // a boy
  zu::SetU16LE(&r[38], x);
  zu::SetU16LE(&r[40], y);
  zu::SetU16LE(&r[42], static_cast<uint16_t>(kSampleTownScene));
  const char *name = "小宝";
  r[44] = static_cast<char>(std::strlen(name));
  std::memcpy(&r[45], name, std::strlen(name));
  r[78] = static_cast<char>(s.roleName.size() > 16 ? 16 : s.roleName.size());
  std::memcpy(&r[79], s.roleName.data(), static_cast<size_t>(r[78]));
  PutEntry(r, 144, 44201, 0, 10); // a seed
  PutEntry(r, 149, 45014, 0, 50); // a hoe
  PutEntry(r, 154, 45010, 0, 40); // an axe
  zu::SetU32LE(&r[1754], 300);    // feeds its parent below 300
  return std::string(1, static_cast<char>(68)) + r;
}

std::string ChildState(const Session &s, uint8_t sub, int state) {
  std::string p(1, static_cast<char>(sub));
  zu::PutI32LE(p, s.roleId + kChildIdOffset);
  if (state >= 0)
    zu::PutU8(p, static_cast<uint8_t>(state));
  return p;
}

void OwnChild(Session &s) {
  if (s.account.rfind("kid", 0) != 0)
    return;
  // The client sets the child down at a free spot 60 pixels up and to the
  // right of the point it is sent; from this point the child stands right
  // of its parent and a little below, where its name reads apart from the
  // parent's title and name and both clear the townsfolk (the grocer stands
  // left of the arrival point, the swordswoman further right).
  s.Send(191, OwnChildDetail(s, kSampleTownX + 50, kSampleTownY + 70));
  s.SendAfter(5200, 191, ChildState(s, 76, 1));
  s.SendAfter(8200, 191, ChildState(s, 77, -1));
}

// [164][12][name]: the own child's new name, as typed.
bool RenameOwnChild(Session &s, Request &r) {
  if (r.bytes.size() < 3)
    return false;
  const std::string name = r.bytes.substr(2, 16);
  s.Log("child renamed " + name);
  std::string named(1, static_cast<char>(65));
  zu::PutI32LE(named, s.roleId + kChildIdOffset);
  s.Send(191, named + name);
  return true;
}

// [164][13]: the child's four life skills (woodcutting, fishing, mining and
// farming), each a level and its practice; the child carries an axe and a
// farm tool, so those two stand highest.
void SendOwnChildSkills(Session &s) {
  s.Log("child skills asked");
  static constexpr uint8_t kLevels[4] = {5, 1, 2, 4};
  s.Send(191, ChildSkills(kLevels, 120));
}

bool OwnChildRequest(Session &s, Request &r) {
  if (s.account.rfind("kid", 0) != 0)
    return false;
  if (r.sub == 12)
    return RenameOwnChild(s, r);
  if (r.sub == 13) {
    SendOwnChildSkills(s);
    return true;
  }
  return false;
}

} // namespace

DEVGATE_FEATURE(Children) {
  OnFirstSceneReady(OwnChild);
  OnRequest(164, OwnChildRequest);
}

} // namespace devgate
